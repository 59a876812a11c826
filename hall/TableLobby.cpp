/*
 * Draws one lobby table as a tile and passes taps on it to the lobby. create() builds the child
 * elements at sizes taken from the visible screen, with the marks hidden and the name and bet
 * texts empty. initInfo() fills them from a table record, keeps that record, and can be called
 * again to show another table. A tap on the invisible button reaches onTablePress(), which hands
 * the kept record's name and lock state to the delegate, so both must be set before a tap has an
 * effect.
 */
#include "hall/TableLobby.h"

#include <cstdio>

#include "core/Utils.h"
#include "hall/TableLobbyDelegate.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/view/Utf8.h"

using platform::Extent2;
using platform::Picture;
using platform::PushButton;
using platform::Rgba4;
using platform::TextLabel;
using platform::TouchPhase;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr size_t kNamePrefixBytes = 3;  // table names are "ban" + number
}  // namespace

TableLobby* TableLobby::create()
{
    auto* tile = new TableLobby();
    tile->build();
    tile->autorelease();
    return tile;
}

TableLobby::TableLobby() = default;

// The prefix is counted in bytes, not characters: "ban12" gives "12".
std::string TableLobby::tableNumber(const std::string& name)
{
    return platform::Utf8::dropPrefix(name, kNamePrefixBytes);
}

void TableLobby::build()
{
    const Extent2 v = platform::ScreenHost::instance().getVisibleSize();

    tablePicture = Picture::create("ban_choi.png");
    const Extent2 table = tablePicture->getContentSize();
    // The table is drawn 3.5/20 of the visible height: at 640 high, a picture 200 high gets 0.56
    // and stands 112 tall. The other pictures share this scale. A picture without height falls
    // back to 1 instead of dividing by zero.
    const float s = table.height > 0 ? 3.5f * v.height / (20.0f * table.height) : 1.0f;

    plate = Picture::create("ten_ban.png");
    const Extent2 plateSize = plate->getContentSize();
    plate->setAnchorPoint({0.5f, 0});
    plate->setScale(s);
    plate->setPosition(0, 0);
    addChild(plate, 0);

    const float tableY = s * plateSize.height + 2;
    tablePicture->setScale(s);
    tablePicture->setAnchorPoint({0.5f, 0});
    tablePicture->setPosition(0, tableY);
    addChild(tablePicture, 0);

    // Made from the table's own picture with the same scale, anchor and place, so the tap area
    // matches the drawn table.
    touchButton = PushButton::create("ban_choi.png");
    touchButton->setScale(s);
    touchButton->setAnchorPoint({0.5f, 0});
    touchButton->setPosition(0, tableY);
    touchButton->setOpacity(0);  // invisible, still takes the tap
    touchButton->setTouchCallback([this](platform::Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onTablePress();
    });
    addChild(touchButton, 0);

    const float tableTop = tableY + s * table.height;
    const float tableMid = tableY + s * table.height / 2;
    playingMark = Picture::create("dangchoi.png");
    playingMark->setScale(s);
    playingMark->setAnchorPoint({0.5f, 1});
    playingMark->setPosition(0, tableTop);
    playingMark->setVisible(false);
    addChild(playingMark, 1);

    jackpotMark = Picture::create("icon_jack_pot.png");
    jackpotMark->setScale(s);
    jackpotMark->setAnchorPoint({1, 0.5f});
    jackpotMark->setPosition(s * table.width / 2, tableMid);
    jackpotMark->setVisible(false);
    addChild(jackpotMark, 1);

    lockMark = Picture::create("lock.png");
    lockMark->setScale(s);
    lockMark->setAnchorPoint({0, 0.5f});
    lockMark->setPosition(-s * table.width / 2, tableMid);
    lockMark->setVisible(false);
    addChild(lockMark, 1);

    const float playersHeight = 2.0f / 20 * v.height;
    // Centred between the lock and jackpot marks, which stand inside the table's edges.
    playersLabel = TextLabel::create("0/4", kFont, playersHeight * 1.4f / 3, {2.0f / 20 * v.width, playersHeight},
                                     platform::HAlign::Center, platform::VAlign::Center);
    playersLabel->setTextColor(Rgba4(255, 255, 255, 255));
    playersLabel->setAnchorPoint({0.5f, 0.5f});
    playersLabel->setPosition(0, tableMid);
    addChild(playersLabel, 1);

    // The number above the bet, both centred on the plate and sized to their text, so
    // neither is cut nor drawn over the other; fitOnPlate() shrinks one wider than the plate.
    const float rowHeight = 1.0f / 20 * v.height;
    // On a plate drawn 50 high, the number is centred at 34 and the bet at 15.
    const float plateHeight = s * plateSize.height;
    nameLabel = TextLabel::create("", kFont, rowHeight * 0.63f);
    nameLabel->setTextColor(Rgba4(242, 193, 78, 255));  // the hall's gold: the table number reads on the plate
    nameLabel->setAnchorPoint({0.5f, 0.5f});
    nameLabel->setPosition(0, plateHeight * 0.68f);
    addChild(nameLabel, 1);

    betLabel = TextLabel::create("", kFont, rowHeight * 0.67f);
    betLabel->setTextColor(Rgba4(255, 255, 255, 255));
    betLabel->setAnchorPoint({0.5f, 0.5f});
    betLabel->setPosition(0, plateHeight * 0.3f);
    addChild(betLabel, 1);

    setContentSize({s * plateSize.width, s * table.height + s * plateSize.height + 5});
}

// Content sizes are unscaled, so the parts' scales are applied here. The width is the table's,
// whereas build() sets the tile's own content size from the plate's width.
Extent2 TableLobby::getTileSize() const
{
    const Extent2 table = tablePicture->getContentSize();
    const Extent2 plateSize = plate->getContentSize();
    return {table.width * tablePicture->getScaleX(),
            table.height * tablePicture->getScaleY() + plateSize.height * plate->getScaleY()};
}

void TableLobby::initInfo(SFSTableData* record)
{
    // Stored before the null test, so a null record drops the old one and makes taps do nothing,
    // while the old texts and marks stay on screen.
    m_pRecord = record;
    if (!record)
        return;
    nameLabel->setString("Bàn " + tableNumber(record->name));
    betLabel->setString(Utils::AddCommas(record->bet));
    // Fitted after the texts are set, since the scale depends on the new text's width.
    fitOnPlate(nameLabel);
    fitOnPlate(betLabel);
    char seats[32];
    std::snprintf(seats, sizeof seats, "%ld/%ld", static_cast<long>(record->playerCount),
                  static_cast<long>(record->maxPlayers));
    playersLabel->setString(seats);
    playingMark->setVisible(record->isPlaying);
    jackpotMark->setVisible(record->hasJackpot);
    lockMark->setVisible(record->isLocked);
}

void TableLobby::fitOnPlate(TextLabel* label)
{
    const float room = 0.92f * plate->getContentSize().width * plate->getScaleX();
    const float width = label->getContentSize().width;
    // A plate drawn 200 wide leaves room for 184, so a label 230 wide is scaled to 0.8. One that
    // fits goes back to 1, which undoes the shrinking left by an earlier, longer text.
    label->setScale(width > room && width > 0 ? room / width : 1.0f);
}

void TableLobby::onTablePress()
{
    if (!m_pListener || !m_pRecord)
        return;  // a tile never filled has no table to join
    m_pListener->onJoinTable(m_pRecord->name, m_pRecord->isLocked, "");
}
