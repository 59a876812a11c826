/*
 * Builds the top-up page and routes a tapped row to the form of its channel. Two web replies feed
 * it: the SMS options, asked for in the constructor and kept in m_vDataSMS until that row is
 * tapped, and the item list, fetched anew at each tap on the card row. Both callbacks hold a watch
 * on m_token, so a reply that outlives the hub does not touch it. The forms reach the screen
 * through onOpenPopupNapChip, which takes over the reference its caller made with new.
 */
#include "store/NapChipLayer.h"

#include <algorithm>
#include <tuple>

#include "core/GVariables.h"
#include "core/Loading.h"
#include "core/Singleton.h"
#include "games/sam_tlmn/SAM_GameScene.h"
#include "games/sam_tlmn/TLMN_GameScene.h"
#include "net/SFSConnection.h"
#include "platform/base/DebugLog.h"
#include "platform/host/ScreenHost.h"
#include "platform/room/ParamObject.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextLabel.h"
#include "platform/web/WebResponse.h"
#include "store/ChooseTypeNetwork.h"
#include "store/ItemNapChip.h"
#include "store/PopupMarka.h"
#include "store/PopupNapThe.h"
#include "store/StoreService.h"
#include "store/VisaPopup.h"

using namespace platform;

namespace {

constexpr const char* kFont = "Arial Rounded MT Bold";
// Text for the player: the factor of 10 is not used in a calculation here. By the formula a card
// of 50000 gives 500000 chips.
constexpr const char* kCardSubtitle = "Số chip = (Mệnh giá thẻ x10) Áp dụng cho tất cả mệnh giá thẻ";

// The issuer numbers the game server expects in "client_cashin"; 3 is not used.
const struct {
    // Both the text on the row and the key onItemNapChip looks up, so row and form cannot drift
    // apart.
    const char* title;
    int cardType;
} kCards[] = {
    {"NẠP BẰNG THẺ VIETTEL", 2}, {"NẠP BẰNG THẺ MOBIFONE", 0}, {"NẠP BẰNG THẺ VINAPHONE", 1},
    {"NẠP BẰNG THẺ VTC ONLINE", 4}, {"NẠP BẰNG THẺ FPT ONLINE", 5},
};

}  // namespace

// Asked for this early because the SMS row has no loading overlay: by the time it is tapped the
// options have usually had time to arrive.
NapChipLayer::NapChipLayer() { loadNapSMS(StoreService::smsPartnerBody()); }

// Each call of a factory makes a new hub, and whoever calls it receives the reference from new.
// The lambdas capture nothing, so they may stay installed for as long as the tables like.
void NapChipLayer::installInTables()
{
    SAM_GameScene::setTopUpFactory([] { return new NapChipLayer(); });
    TLMN_GameScene::setTopUpFactory([] { return new NapChipLayer(); });
}

void NapChipLayer::loadNapSMS(const std::string& body)
{
    // Copied into the callback and asked before `this` is used: the reply may come after the hub
    // is destroyed, and then even reading a member would be invalid.
    const CancelToken::Watch watch = m_token.watch();
    StoreService::instance().loadNapSMS(body, m_token, [this, watch](WebResponse* response) {
        if (watch.alive())
            onHttpRequestNapSMSCompleted(response);
    });
}

void NapChipLayer::loadConfigIAP(const std::string& url)
{
    const CancelToken::Watch watch = m_token.watch();
    StoreService::instance().loadConfigIAP(url, m_token, [this, watch](WebResponse* response) {
        if (watch.alive())
            onHttpRequestConfigIAPCompleted(response);
    });
}

// A null or failed reply may come in here: readSmsOptions adds nothing for it, the list stays as
// it was, and a tap on the SMS row then opens no form.
void NapChipLayer::onHttpRequestNapSMSCompleted(WebResponse* response)
{
    if (response && response->getResponseCode() == -1)
        DebugLog::warn("store: sms options unreachable: %s", response->getErrorBuffer().c_str());
    StoreService::readSmsOptions(response, m_vDataSMS);
}

void NapChipLayer::onHttpRequestConfigIAPCompleted(WebResponse* response)
{
    // Hidden before the reply is looked at, so the overlay goes away after a failure or an empty
    // list too.
    if (m_pLoading)
        m_pLoading->hideLoading();
    if (response && response->getResponseCode() == -1)
        DebugLog::warn("store: item list unreachable: %s", response->getErrorBuffer().c_str());
    CountedList<DataConfigIAP> items;
    // The page may have closed while the list was on its way; then no popup is made, and there is
    // no reference to give back.
    if (StoreService::readItemList(response, items) == 0 || isClosed())
        return;
    onOpenPopupNapChip(new VisaPopup(items));
}

void NapChipLayer::onOpen()
{
    Singleton<SFSConnection>::getInstance()->sendRequest("client_getMarka", ParamObject::create());
    if (isOpened())
        return;  // the page is built once; every opening asks for the balance again
    BasePopup::onOpen();

    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float W = v.width, H = v.height;
    FramePanel* content = makeContent();
    setContent(content);

    Picture* bg = Picture::create("bg_chon_game.jpg");
    // The stretch is worked out per axis, so the picture fills the screen whatever its
    // proportions. An image without a size keeps its scale, which avoids dividing by zero.
    const Extent2 b = bg->getImageSize();
    if (b.width > 0 && b.height > 0)
        bg->setScale(W / b.width, H / b.height);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(W / 2, H / 2);
    content->addChild(bg, 0);

    // The anchor matches the edge: 0 at y = 0 puts the lower bar's bottom on the screen's bottom,
    // 1 at y = H puts the upper bar's top on the screen's top.
    for (const auto& [image, anchorY, y] : {std::tuple{"menu_ngang_down.png", 0.0f, 0.0f}, std::tuple{"menu_ngang_up.png", 1.0f, H}}) {
        Picture* bar = Picture::create(image);
        const Extent2 s = bar->getImageSize();
        if (s.width > 0)
            bar->setScaleX(W / s.width);
        bar->setAnchorPoint({0, anchorY});
        bar->setPosition(0, y);
        content->addChild(bar, 1);
    }

    Picture* plate = Picture::create("khung_ngang_den.png");
    plate->setAnchorPoint({0.5f, 0.5f});
    plate->setPosition(W / 2, H * 16.5f / 20);
    content->addChild(plate, 2);
    // Read after the plate is placed: the ornaments, the title and the list below take their
    // positions from this rectangle.
    const Rect2 p = plate->getBoundingBox();
    Picture* left = Picture::create("hoa_van.png");
    left->setAnchorPoint({0, 0.5f});
    left->setPosition(p.minX() + 5, p.midY());
    content->addChild(left, 3);
    Picture* right = Picture::create("hoa_van.png");
    right->setAnchorPoint({1, 0.5f});
    right->setPosition(p.maxX() - 5, p.midY());
    content->addChild(right, 3);

    m_pTitle = TextLabel::create("NẠP CHIP", kFont, p.size.height * 1.8f / 3);
    m_pTitle->setAnchorPoint({0.5f, 0.5f});
    m_pTitle->setPosition(p.midX(), p.midY());
    content->addChild(m_pTitle, 3);

    m_pBackButton = PushButton::create("back.png");
    m_pBackButton->setScale(1.1f);
    m_pBackButton->setAnchorPoint({0, 1});
    m_pBackButton->setPosition(10, H - m_pBackButton->getContentSize().height / 2 + 10);
    m_pBackButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onCloseNapChipLayer();
    });
    content->addChild(m_pBackButton, 10);

    m_vRows.clear();
    // The card row exists for partner 0 alone; the list is therefore 8 rows long there and 7
    // elsewhere.
    if (GVariables::indexPartner == 0)
        m_vRows.pushBack(ItemNapChip::create(kCardRow, "Nạp bằng thẻ tín dụng visa, master..."));
    m_vRows.pushBack(ItemNapChip::create(kMarkaRow, "Mỗi Marka nạp được 10chip, nạp tối thiểu 1000 Marka "));
    m_vRows.pushBack(ItemNapChip::create(kSmsRow, "(Viettel, Vinaphone, MobiFone)"));
    for (const auto& card : kCards)
        m_vRows.pushBack(ItemNapChip::create(card.title, kCardSubtitle));

    // The Marka row is added without a condition, so front() has a row to measure; the other rows
    // are taken to be as tall.
    const float rowHeight = m_vRows.front()->getContentSize().height;
    // At H = 640 and a plate 60 tall this is 448 - 90 = 358. The lower bound keeps room for one
    // row on a very low screen.
    const float paneHeight = std::max(rowHeight, H * 3.5f / 5 - p.size.height * 1.5f);
    m_pList = ScrollPane::create({W, paneHeight});
    m_pList->setDirection(ScrollPane::Direction::Vertical);
    m_pList->setBounceEnabled(true);
    m_pList->setAnchorPoint({0.5f, 1});
    m_pList->setPosition(W / 2, p.minY());
    content->addChild(m_pList, 10);
    const float step = 1.1f * rowHeight;
    // With rows 80 tall the step is 88, and 8 rows need 704, more than the 358 of the pane, so it
    // scrolls. The first row then sits at 704 - 44 = 660 and the last at 660 - 7 * 88 = 44, half a
    // step from either end. With few rows the inner height is the pane's own.
    const float inner = std::max(paneHeight, step * static_cast<float>(m_vRows.size()));
    m_pList->setInnerContainerSize({W, inner});
    float y = inner - step / 2;  // a row's origin is its middle
    for (ItemNapChip* row : m_vRows) {
        row->setDelegate(this);
        row->setPosition(0, y);
        m_pList->addChild(row, 0);
        y -= step;
    }
    m_pList->jumpToTop();

    m_pLoading = Loading::create(this);
    m_pLoading->setPosition(W / 2, H / 2);
    content->addChild(m_pLoading, 100);  // the tree keeps it

    fadeInContent(1.0f);
}

// Finds the channel by comparing the title's text, so a row must be created with the same constant
// that is tested here.
void NapChipLayer::onItemNapChip(const std::string& title)
{
    if (title == kCardRow) {
        // Shown before the request goes out; onHttpRequestConfigIAPCompleted takes it down again.
        m_pLoading->showLoading();
        loadConfigIAP(StoreService::itemListUrl());
        return;
    }
    if (title == kMarkaRow) {
        onOpenPopupNapChip(new PopupMarka());
        return;
    }
    // The title also becomes the form's heading: the VIETTEL row, for instance, opens PopupNapThe
    // with that title and issuer number 2.
    for (const auto& card : kCards) {
        if (title == card.title) {
            onOpenPopupNapChip(new PopupNapThe(title, card.cardType));
            return;
        }
    }
    if (!m_vDataSMS.empty())  // any other title is the SMS row; it waits for the options
        onOpenPopupNapChip(new ChooseTypeNetwork(m_vDataSMS));
}

// Takes over the popup's reference on both paths, so a caller must not release it or use it
// afterwards.
void NapChipLayer::onOpenPopupNapChip(BasePopup* popup)
{
    FramePanel* content = getContent();
    if (!content) {
        popup->release();  // the hub has closed: the form is never shown
        return;
    }
    // The form builds its content before it joins the tree. It goes into the hub's content, not
    // the hub itself, and so leaves together with the page.
    popup->onOpen();
    content->addChild(popup, 10);
}

// Nothing after onClose: it takes the page down and gives up the host's reference.
void NapChipLayer::onCloseNapChipLayer() { onClose(); }
