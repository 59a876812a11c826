/*
 * Shows two rankings in one popup by stacking two scroll lists on the same spot and keeping one of
 * them visible. onOpen builds the panel, the headings, the tabs and the lists, and has fillList
 * turn each set of players into rows. The tabs only switch visibility: the rows are made once, on
 * opening, and do not follow later changes in the data. Without rank data the popup still opens,
 * with both lists empty.
 */
#include "hall/RankLayer.h"

#include <vector>

#include "core/SoundManager.h"
#include "hall/ItemRank.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextLabel.h"

using namespace platform;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr const char* kTabFont = "UTM American Sans";
}  // namespace

RankLayer::RankLayer(DataListRankPlayer* rankData) : m_pRankData(rankData) {}

void RankLayer::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = makeContent();

    Picture* bg = Picture::create("bg_xephang.png");
    const Extent2 b = bg->getImageSize();
    // Sizes and positions here are mostly twentieths of the visible area, so on a width of 1000
    // the panel is 550 wide. An image without a size keeps the scale 1 and avoids a division by
    // zero.
    const float sx = b.width > 0 ? v.width * 11 / 20 / b.width : 1;
    const float sy = b.height > 0 ? v.height * 17 / 20 / b.height : 1;
    bg->setScale(sx, sy);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(v.width / 2, v.height / 2);
    const float bgX = bg->getPosition().x, bgY = bg->getPosition().y;
    // The panel is anchored at its middle, so each edge lies half the drawn size away. On a height
    // of 600 it is 510 high around y 300, from 45 to 555.
    const float bgBottom = bgY - sy * b.height / 2, bgTop = bgY + sy * b.height / 2;
    const float bgRight = bgX + sx * b.width / 2;
    content->addChild(bg, 2);

    const float headerY = bgY + 5.0f / 20 * v.height;
    // x counts twentieths of the visible width. An anchorX of 0 starts the heading there, while
    // 0.5 centres it on that point.
    const struct {
        const char* text;
        float x;
        float anchorX;
    } headers[] = {{"Hạng", 6, 0.5f}, {"Tài khoản", 7, 0}, {"Điểm KN", 9.5f, 0}, {"Chip", 12.5f, 0}};
    for (const auto& h : headers) {
        TextLabel* label = TextLabel::create(h.text, kFont, 18);
        label->setTextColor(Rgba4(255, 255, 255, 255));
        label->setAnchorPoint({h.anchorX, 0.5f});
        label->setPosition(h.x / 20 * v.width, headerY);
        content->addChild(label, 2);
    }

    // Tabs answer every phase a touch reports: the click sounds per phase, as players know it.
    auto makeTab = [&](const char* title, float anchorX, float x, void (RankLayer::*press)()) {
        PushButton* tab = PushButton::create("bt_dangky.png", "bt_dangky.png");
        tab->setTouchEnabled(true);
        tab->setTitleText(title);
        tab->setTitleFontName(kTabFont);
        tab->setTitleFontSize(22);
        tab->setScale(0.9f);
        tab->setPressedActionEnabled(true);
        tab->setAnchorPoint({anchorX, 0});
        tab->setPosition(x, bgBottom + tab->getContentSize().height / 2);
        // this and press are captured by value because the callback runs long after onOpen has
        // returned and its locals are gone.
        tab->setTouchCallback([this, press](Widget*, TouchPhase phase) {
            if (phase == TouchPhase::Ended)
                (this->*press)();
        });
        content->addChild(tab, 2);
        return tab;
    };
    // One tab is anchored by its right edge and the other by its left, so they keep a gap of 20
    // around the panel's middle however wide their picture is.
    levelTab = makeTab("Cấp độ", 1, bgX - 10, &RankLayer::onBtnLevelRankLayer);
    richTab = makeTab("Đại gia", 0, bgX + 10, &RankLayer::onBtnMoneyRankLayer);

    closeButton = PushButton::create("btn_close.png", "btn_close.png");
    closeButton->setTouchEnabled(true);
    closeButton->setAnchorPoint({1, 1});
    const float half = closeButton->getContentSize().height / 2;
    closeButton->setPosition(bgRight - half, bgTop - half);
    closeButton->setPressedActionEnabled(true);
    closeButton->setScale(1.1f);
    closeButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onClose();
    });
    content->addChild(closeButton, 2);

    auto makeList = [&] {
        // A little wider to the right than the columns' own span, so a balance in the hundreds of
        // millions is not cut; its left edge, where the columns are told from, stays.
        ScrollPane* list = ScrollPane::create({9.6f / 20 * v.width, 10.0f / 20 * v.height});
        list->setDirection(ScrollPane::Direction::Vertical);
        list->setBounceEnabled(true);
        list->setAnchorPoint({0.5f, 0.5f});
        // On a width of 1000 the pane is 480 wide around x 515, so it runs from 275 to 755.
        list->setPosition(v.width / 2 + 0.3f / 20 * v.width, v.height / 2 - v.height / 20);
        content->addChild(list, 3);
        return list;
    };
    richList = makeList();
    levelList = makeList();
    if (m_pRankData) {
        fillList(richList, m_pRankData->richest);
        fillList(levelList, m_pRankData->byLevel);
    }
    // The lists lie exactly on each other, so one has to be hidden from the start.
    levelList->setVisible(false);

    setContent(content);
    fadeInContent(1.0f);
}

void RankLayer::fillList(ScrollPane* list, const CountedList<SFSUserInfoData>& players)
{
    // Built from the last player up, each row one pitch above the one before, so place 1 ends on top.
    float y = 0, sum = 0;
    std::vector<ItemRank*> rows;
    // The test comes before the decrement, so the unsigned index runs from size - 1 down to 0
    // without wrapping, and an empty list makes no rows.
    for (size_t i = players.size(); i-- > 0;) {
        SFSUserInfoData* p = players[i];
        ItemRank* row = ItemRank::create(static_cast<int32_t>(i + 1), p->name, p->level, p->money);
        // Raised before the row is placed: three rows with a pitch of 40 stand at 40, 80 and 120,
        // and sum ends at 120 too.
        y += row->getPitch();
        row->setPosition(0, y);
        list->addChild(row, 1);
        rows.push_back(row);
        sum += row->getPitch();
    }
    // With an inner height of 300 and those three rows, each moves up by 180 and place 1 ends at
    // 300. Rows that need more than the inner height make it grow instead and stay where they are.
    const float inner = list->getInnerContainerSize().height;
    if (inner < sum)
        list->setInnerContainerSize({0, sum});
    else  // a short list starts under the headings, not at the bottom of the pane
        for (ItemRank* row : rows)
            row->setPosition(0, row->getPosition().y + inner - sum);
}

void RankLayer::onBtnMoneyRankLayer()
{
    SoundManager::playSound("click");
    // Set outright, not toggled, so pressing the tab of the list already shown leaves it in view.
    richList->setVisible(true);
    levelList->setVisible(false);
}

void RankLayer::onBtnLevelRankLayer()
{
    SoundManager::playSound("click");
    richList->setVisible(false);
    levelList->setVisible(true);
}
