/*
 * Draws one mission as a row and carries out its claim. build derives the positions from the drawn
 * size of the row's background and lets the status decide between a text and the claim button. A
 * press goes to onbtNhan, which sends the request; the reply goes to onComplete, which either
 * marks the row as claimed or has the QuestLayer above show a message. m_bClaiming blocks a second
 * request meanwhile, and m_token drops a reply that comes after onExit.
 */
#include "hall/QuestOne.h"

#include "games/xito/XITO_Utility.h"
#include "hall/QuestData.h"
#include "hall/QuestLayer.h"
#include "hall/TreasureApi.h"
#include "platform/host/ScreenHost.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextLabel.h"
#include "platform/web/WebResponse.h"

using namespace platform;

namespace {
constexpr const char* kFont = "Arial Rounded MT Bold";
constexpr const char* kClaimed = "Đã Nhận";
constexpr const char* kTryAgain = "Có lỗi xảy ra, bạn vui lòng thử lại!";

float ratio(float target, float size) { return size > 0 ? target / size : 1.0f; }
}  // namespace

QuestOne* QuestOne::create(int width, const QuestData* quest)
{
    auto* row = new QuestOne();
    // A null quest becomes one with all defaults, so build can rely on its reference. Its status
    // of -1 counts as claimed, and the row gets no visible button.
    row->build(width, quest ? *quest : *QuestData::create());
    row->autorelease();
    return row;
}

void QuestOne::build(int width, const QuestData& quest)
{
    bid = quest.bid;
    const Extent2 v = ScreenHost::instance().getVisibleSize();

    Picture* bg = Picture::create("QuaTang/list_nv.png");
    const Extent2 b = bg->getImageSize();
    bg->setAnchorPoint({0, 0});
    bg->setScale(ratio(static_cast<float>(width), b.width));
    // Has to follow the uniform setScale, which would overwrite it. The drawn height rh then comes
    // to an eighth of the visible height.
    bg->setScaleY(ratio(v.height, b.height) * 0.125f);
    const float rw = b.width * bg->getScaleX(), rh = b.height * bg->getScaleY();
    addChild(bg, 0);

    Picture* chest = Picture::create("QuaTang/chest.png");
    chest->setAnchorPoint({0.5f, 0});
    chest->setScale(ratio(rh, chest->getImageSize().height) * 0.9f);
    const float chestWidth = chest->getImageSize().width * chest->getScaleX();
    chest->setPosition(chestWidth * 0.5f, 0);
    addChild(chest, 0);

    // The chest is anchored at its middle, so this is its right edge: a chest 80 wide stands at x
    // 40 and the texts start at 80.
    const float textX = chest->getPosition().x + chestWidth * 0.5f, titleSize = rh * 0.23f;
    titleLabel = TextLabel::create(quest.name, kFont, titleSize);
    titleLabel->setTextColor(Rgba4(255, 180, 60, 255));
    titleLabel->setAnchorPoint({0, 0});
    titleLabel->setPosition(textX, rh * 0.65f);
    addChild(titleLabel, 0);

    const Rgba4 grey(166, 166, 166, 255);
    rewardLabel = TextLabel::create("Mức thưởng: " + XITO_Utility::ConvertMoneyS(quest.value), kFont, titleSize * 0.8f);
    rewardLabel->setTextColor(grey);
    rewardLabel->setAnchorPoint({0, 0.5f});
    rewardLabel->setPosition(textX, rh * 0.5f);
    addChild(rewardLabel, 0);

    // A login mission counts days, not things: no progress line for it.
    std::string progress;
    if (quest.unit.find("đăng nhập") == std::string::npos) {
        // Once the status has left 0, the target itself counts as done: with cost 10 and accum 7
        // the line gives 7 of 10 at status 0 and 10 of 10 afterwards.
        const long done = quest.status != 0 ? quest.cost : quest.accum;
        progress = "Đã thực hiện: " + XITO_Utility::ConvertMoneyS(done) + "/" +
                   XITO_Utility::ConvertMoneyS(static_cast<long>(quest.cost)) + " " + quest.unit;
    }
    progressLabel = TextLabel::create(progress, kFont, titleSize * 0.8f);
    progressLabel->setTextColor(grey);
    progressLabel->setAnchorPoint({0, 1});
    progressLabel->setPosition(textX, rh * 0.35f);
    addChild(progressLabel, 0);

    Picture* mark = Picture::create("QuaTang/chuaXong.png");
    const Extent2 m = mark->getImageSize();
    mark->setScale(ratio(rh, m.height) * 0.5f);
    const float mw = m.width * mark->getScaleX(), mh = m.height * mark->getScaleY();
    mark->setPosition(rw * 0.95f - mw * 0.5f, rh * 0.5f);
    addChild(mark, 0);

    // Status 1 has no text because the claim button takes the same spot.
    const char* status = quest.status == 0 ? "Chưa xong" : quest.status == 1 ? "" : kClaimed;
    statusLabel = TextLabel::create(status, kFont, mh * 0.4f);
    statusLabel->setPosition(mark->getPosition());
    addChild(statusLabel, 0);

    claimButton = PushButton::create("QuaTang/btn_nhanThuong.png");
    const Extent2 c = claimButton->getNormalTextureSize();
    // Stretched to the drawn size of the mark, which it covers. onComplete therefore only has to
    // hide the button to bring the mark and the status text into view.
    claimButton->setScale(ratio(mw, c.width), ratio(mh, c.height));
    claimButton->setPosition(mark->getPosition());
    claimButton->setVisible(quest.status == 1);
    claimButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onbtNhan();
    });
    addChild(claimButton, 0);

    setContentSize({0, rh});
}

void QuestOne::onbtNhan()
{
    if (m_bClaiming)
        return;
    m_bClaiming = true;
    const CancelToken::Watch watch = m_token.watch();
    // The watch is captured by value, so it can be asked whether the row still wants the reply
    // before anything is done through this.
    TreasureApi::send(TreasureApi::Call::ClaimMission, bid, m_token, [this, watch](WebResponse* response) {
        if (watch.alive())
            onComplete(response);
    });
    NoticeBoard::instance().post("START_REQUEST");
}

void QuestOne::onComplete(WebResponse* response)
{
    // Cleared for both outcomes, or a refused claim could not be tried again.
    m_bClaiming = false;
    NoticeBoard& board = NoticeBoard::instance();
    if (!TreasureApi::isGranted(response)) {
        // Refused or unreadable: the overlay goes now, not at its give-up, and the button stays for a retry.
        board.post("END_REQUEST");
        // Climbs from parent to parent until it meets the QuestLayer; a row placed outside one
        // shows no message.
        for (ViewElement* up = getParent(); up; up = up->getParent())
            if (auto* popup = dynamic_cast<QuestLayer*>(up)) {
                popup->showBox(kTryAgain);
                break;
            }
        return;
    }
    statusLabel->setString(kClaimed);
    claimButton->setVisible(false);
    board.post("END_REQUEST");
    board.post("EVENT_REQUEST_MY_INFO");
}

void QuestOne::onExit()
{
    Sheet::onExit();
    m_token.cancel();
    // onComplete does not run for a cancelled claim, so the flag has to be cleared here.
    m_bClaiming = false;
}
