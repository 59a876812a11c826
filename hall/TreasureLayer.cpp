/*
 * Runs the chest game in a popup. The constructor reads the list body, and onOpen() lays out the
 * panel with up to five chests. startPlay() makes the chests close and shuffle; the tapped chest
 * then sends the request itself and reports back through the delegate methods: DisSet() before
 * sending, then either OpenFailed(), or SetNum() followed by ShowAll() once its lid is open.
 * m_bRefreshOwed is true between the sending and the outcome, so that onClose() knows whether the
 * player's info must still be refreshed.
 */
#include "hall/TreasureLayer.h"

#include <algorithm>

#include "hall/TreasureApi.h"
#include "hall/TreasureOne.h"
#include "platform/base/RandomSource.h"
#include "platform/host/ScreenHost.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/MoveMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "ui/AlertPopup.h"

using namespace platform;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr const char* kTryAgain = "Có lỗi xảy ra, bạn vui lòng thử lại!";
constexpr const char* kShowStart = "showStart";
// The slot each chest passes through while shuffling; every chest comes back to its own.
constexpr std::array<size_t, TreasureLayer::kChests> kShuffleVia{2, 0, 4, 1, 3};

// A background 1200 wide on a screen 960 wide gives 0.8; a size of 0, as for an image without
// dimensions, gives 1.
float uniformScale(float target, float size) { return size > 0 ? target / size : 1.0f; }
}  // namespace

TreasureLayer::TreasureLayer(const std::string& body) : m_sBody(body)
{
    TreasureApi::TreasureList list;
    if (!TreasureApi::readTreasureList(body, list))
        return;
    dialNum = list.dialNum;
    // bids and values grow together, so one index names the same chest in both. An unreadable body
    // leaves them empty and dialNum at 0, which onOpen() answers with the error box.
    for (const TreasureApi::Chest& chest : list.chests) {
        bids.push_back(chest.bid);
        values.push_back(chest.value);
    }
}

void TreasureLayer::onOpen()
{
    BasePopup::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = makeContent();
    setContent(content);
    const Point2 c{v.width / 2, v.height / 2};  // the popup's centre in the panel

    background = Picture::create("QuaTang/bg.png");
    const Extent2 b = background->getImageSize();
    background->setScale(uniformScale(v.width, b.width) * 0.7f);
    background->setPosition(c);
    content->addChild(background, 0);
    const float gw = b.width * background->getScaleX(), gh = b.height * background->getScaleY();

    // A short list fills only the slots it has; one past five is never read.
    const size_t count = std::min(bids.size(), kChests);
    // The slots stand 0.18 of the background's width apart with the third in the centre: at 1000
    // wide the offsets are -360, -180, 0, 180 and 360. All five are set even for a short list,
    // because the shuffle may pass through a slot that has no chest: with three chests, the third
    // goes by way of slot 4.
    for (size_t i = 0; i < kChests; ++i)
        m_slots[i] = {c.x - 0.36f * gw + 0.18f * gw * static_cast<float>(i), c.y - 0.15f * gh};
    for (size_t i = 0; i < count; ++i) {
        TreasureOne* chest = TreasureOne::create(bids[i]);
        chest->value = values[i];
        chest->listener = this;
        chest->setPosition(m_slots[i]);
        content->addChild(chest, 1);
        chests.push_back(chest);
    }

    startButton = PushButton::create("QuaTang/batDau.png");
    startButton->setScale(uniformScale(gh, startButton->getNormalTextureSize().height) * 0.1f);
    startButton->setPosition(c.x, c.y + 0.2f * gh);
    startButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended && dialNum != 0)
            startPlay();
    });
    content->addChild(startButton, 2);

    const float y = c.y - 0.4f * gh, size = 0.05f * gh;
    TextLabel* before = TextLabel::create("Bạn có ", kFont, size);
    before->setAnchorPoint({1, 0.5f});
    before->setPosition(c.x - 0.025f * gw, y);
    content->addChild(before, 2);
    counterLabel = TextLabel::create(std::to_string(dialNum), kFont, size * 1.2f);
    counterLabel->setTextColor(Rgba4(255, 255, 0, 255));
    counterLabel->setPosition(c.x, y);
    content->addChild(counterLabel, 2);
    TextLabel* after = TextLabel::create(" lần mở rương", kFont, size);
    after->setAnchorPoint({0, 0.5f});
    after->setPosition(c.x + 0.025f * gw, y);
    content->addChild(after, 2);

    closeButton = PushButton::create("QuaTang/btn_close.png");
    const float small = uniformScale(v.width * 0.048f, closeButton->getNormalTextureSize().width);  // 46 points: a finger's size
    closeButton->setScale(small);
    closeButton->setPosition(c.x + 0.445f * gw, c.y + 0.41f * gh);
    closeButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onClose();
    });
    content->addChild(closeButton, 3);

    showStartButton();

    helpButton = PushButton::create("QuaTang/icon_huongDan.png");
    helpButton->setScale(small);
    helpButton->setPosition(c.x - 0.427f * gw, c.y + 0.252f * gh);
    // guidePicture is created further down; the callback reads the member at the time of the tap,
    // when it is set.
    helpButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            guidePicture->setVisible(!guidePicture->isVisible());
    });
    content->addChild(helpButton, 3);

    guidePicture = Picture::create("QuaTang/HuongdanNhiemVu.png");
    guidePicture->setScale(small);
    guidePicture->setAnchorPoint({0, 1});
    guidePicture->setPosition(c.x - 0.4f * gw, c.y + 0.32f * gh);
    guidePicture->setVisible(false);
    // An invisible button over the guide keeps its touches off the chests below.
    PushButton* shield = PushButton::create("QuaTang/HuongdanNhiemVu.png");
    shield->setAnchorPoint({0, 0});
    shield->setOpacity(0);
    guidePicture->addChild(shield, 0);
    content->addChild(guidePicture, 5);

    fadeInContent(1.0f);
    if (chests.empty())
        showBox(kTryAgain);  // nothing to play with
}

void TreasureLayer::onClose()
{
    if (isClosed())
        return;
    // The service may have paid for a tap whose reply this popup will now drop.
    const bool owed = m_bRefreshOwed;
    m_bRefreshOwed = false;
    // After this call just the local copy is used, so the refresh does not depend on the popup's
    // own state. The isClosed() test above keeps a second close from posting again.
    BasePopup::onClose();
    if (owed)
        NoticeBoard::instance().post("EVENT_REQUEST_MY_INFO");
}

void TreasureLayer::showStartButton()
{
    if (startButton)
        startButton->setVisible(dialNum > 0 && !chests.empty());
}

void TreasureLayer::startPlay()
{
    if (dialNum == 0 || chests.empty())
        return;
    // ShowAll() may have left a timer running that would bring the start button back in the middle
    // of this play.
    unschedule(kShowStart);
    startButton->setVisible(false);
    for (size_t i = 0; i < chests.size(); ++i) {
        TreasureOne* chest = chests[i];
        chest->begin();
        // Cosmetic: the chest is back in its own slot 0.01 s after the pass.
        chest->stopAllMotions();
        // Puts the chest back in its slot in case the stopped motion was a shuffle still under
        // way.
        chest->setPosition(m_slots[i]);
        // Times match the chest's own fade in begin(): the move runs from 0.75 to 1.25 s, and the
        // picture is fully faded from 1.15 to 1.35 s. The jump home at about 1.25 s is therefore
        // not seen. By kShuffleVia the chests 0 to 4 pass through slots 2, 0, 4, 1 and 3, so no
        // two share a slot and none stays in place.
        chest->runMotion(Sequence::create({
            DelayMotion::create(0.75),
            MoveMotion::to(0.5, m_slots[kShuffleVia[i]]),
            MoveMotion::to(0.01, m_slots[i]),
        }));
    }
}

// The start button is left alone here; showStartButton() reads the new count when it next runs.
void TreasureLayer::SetNum(long n)
{
    dialNum = static_cast<int32_t>(n);
    if (counterLabel)
        counterLabel->setString(std::to_string(dialNum));
}

void TreasureLayer::DisSet()
{
    // Locks the whole row, the tapped chest included, so that a second tap cannot send another
    // request while this one is open.
    for (TreasureOne* chest : chests)
        chest->selectable = false;
    m_bRefreshOwed = true;
}

void TreasureLayer::OpenFailed()
{
    m_bRefreshOwed = false;  // refused: nothing was paid
    for (TreasureOne* chest : chests)
        if (chest->chestButton->isVisible())  // still waiting for a tap
            chest->selectable = true;
    showStartButton();
    showBox(kTryAgain);
}

void TreasureLayer::ShowAll(long bid)
{
    m_bRefreshOwed = false;  // the chest posts the refresh right after this
    auto tapped = std::find_if(chests.begin(), chests.end(), [bid](TreasureOne* c) { return c->bid == bid; });
    // The tapped chest has already replaced its list value with the amount won, written as plain
    // digits, so it compares directly with the prize table.
    const std::string won = tapped != chests.end() ? (*tapped)->value : std::string();

    std::vector<std::string> candidates;
    for (const TreasureOne::Prize& prize : TreasureOne::kPrizes)
        if (won != prize.amount)
            candidates.emplace_back(prize.amount);
    std::vector<std::string> decoys;
    RandomSource& random = RandomSource::instance();
    // Draws up to three prizes without repeats by erasing each one taken; the first of those left
    // then makes a fourth, enough for the other four chests. With candidates A to E and draws of
    // B, D and A, the fourth decoy is C. A shorter prize table gives fewer decoys.
    for (int draw = 0; draw < 3 && !candidates.empty(); ++draw) {
        const size_t k = random.below(static_cast<uint32_t>(candidates.size()));
        decoys.push_back(candidates[k]);
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(k));
    }
    if (!candidates.empty())
        decoys.push_back(candidates.front());

    size_t next = 0;
    for (TreasureOne* chest : chests) {
        if (chest->bid == bid || next == decoys.size())
            continue;  // every chest holding the id counts as the tapped one
        // Set before Choose(), since the prize is made from value when the lid animation ends. A
        // chest skipped for want of a decoy stays as its locked button until the next begin().
        chest->value = decoys[next++];
        chest->Choose(false);
    }
    scheduleOnce(kShowStart, [this](float) { showStartButton(); }, 1.0f);
}

void TreasureLayer::showBox(const std::string& message)
{
    auto* box = new AlertPopup(message);  // ours until it closes
    box->onOpen();
    addChild(box, 20);
}
