/*
 * Builds a popup that shows the products in a two-column scrolling list and passes a tap on one to
 * the store service. Whether a purchase is pending is known only to the service, so a popup opened
 * during one starts with its items disabled. A started purchase disables the items as well, and
 * the service's watcher enables them again when it ends. Layout runs from the window size to the
 * scaled background, whose bounding box then places the title, close button and list.
 */
#include "store/VisaPopup.h"

#include "core/Utils.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextLabel.h"
#include "store/ItemVisa.h"
#include "store/StoreService.h"
#include "ui/AlertPopup.h"

using namespace platform;

VisaPopup::VisaPopup(const CountedList<DataConfigIAP>& items) : m_vData(items) {}

void VisaPopup::onOpen()
{
    // A second call would build another set of children and append their items to m_vItems again.
    if (isOpened())
        return;
    BasePopup::onOpen();
    FramePanel* content = makeContent();
    setContent(content);
    const Extent2 win = ScreenHost::instance().getWindowSize();

    Picture* bg = Picture::create("bg_iap.png");
    const Extent2 b = bg->getImageSize();
    // An image without a size would divide by zero, so it keeps its own scale. Width and height
    // scale separately, so the picture may stretch.
    if (b.width > 0 && b.height > 0)
        bg->setScale(win.width * 0.7f / b.width, win.height * 0.75f / b.height);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(win.width / 2, win.height / 2);
    content->addChild(bg, 0);
    // Read after scale, anchor and position are set, since everything below is placed from the
    // final box.
    const Rect2 box = bg->getBoundingBox();

    TextLabel* title = TextLabel::create("Chọn Mức Nạp Tiền", "Arial Rounded MT Bold", 26);
    title->setAnchorPoint({0.5f, 0.5f});
    title->setPosition(box.midX(), box.maxY() - 35);
    content->addChild(title, 1);

    m_pCloseButton = PushButton::create("btn_close.png", "btn_close.png");
    m_pCloseButton->setPressedActionEnabled(true);
    m_pCloseButton->setAnchorPoint({1, 1});
    m_pCloseButton->setPosition(box.maxX() - 10, box.maxY() - 15);
    m_pCloseButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onCloseVisaPopup();
    });
    content->addChild(m_pCloseButton, 2);

    const Extent2 listSize{box.size.width, box.size.height * 6 / 7};
    m_pList = ScrollPane::create(listSize);
    m_pList->setDirection(ScrollPane::Direction::Vertical);
    m_pList->setBounceEnabled(true);
    m_pList->setAnchorPoint({0.5f, 0.5f});
    // The list is six sevenths of the box high, so lowering its centre by a fourteenth puts its
    // bottom edge on the box's and leaves the top seventh for the title.
    m_pList->setPosition(win.width / 2, win.height / 2 - box.size.height / 7 / 2);
    content->addChild(m_pList, 10);

    // Two columns filled from the bottom row up; built last to first so the first lies on top.
    const size_t n = m_vData.size();
    std::vector<ItemVisa*> built(n, nullptr);
    // The test comes before the decrement, so the unsigned index stops at 0 and an empty list
    // skips the loop.
    for (size_t k = n; k-- > 0;) {
        DataConfigIAP* data = m_vData.at(k);
        ItemVisa* item = ItemVisa::create(Utils::AddCommas(data->usd), Utils::AddCommas(data->money), data->item_id);
        item->setAnchorPoint({0, 0.5f});
        item->setDelegate(this);
        const Extent2 s = item->getContentSize();
        if (s.width > 0 && s.height > 0)
            item->setScale(listSize.width / s.width * 9.3f / 20, win.height * 3.5f / 20 / s.height);
        const float w = s.width * item->getScaleX(), h = s.height * item->getScaleY();
        const float column = static_cast<float>(k % 2), row = static_cast<float>(k / 2 + 1);
        // With w 300, h 100 and a list 400 high, k = 3 gives column 1, row 2 and lands at (333,
        // 190).
        item->setPosition(column * w + 33, row * h - listSize.height * 0.025f);
        m_pList->addChild(item, 0);
        built[k] = item;
    }
    // Children were added in reverse, so this second pass restores list order for getItems.
    for (ItemVisa* item : built)
        m_vItems.pushBack(item);
    m_pList->setInnerContainerSize({win.width, 0});  // grown back to the list's own size
    if (StoreService::instance().isPurchasePending())
        waitForPurchase();  // reopened while the last one is unanswered: nothing to buy yet

    fadeInContent(1.0f);
}

void VisaPopup::onItemVisa(const std::string& itemId)
{
    switch (StoreService::instance().startPurchase(itemId)) {
    case StoreService::Purchase::Started: waitForPurchase(); break;
    case StoreService::Purchase::Busy: break;  // one purchase at a time
    // The items stay enabled here, as no purchase began and no watcher would turn them back on.
    case StoreService::Purchase::NoMethod: {
        auto* box = new AlertPopup(StoreService::kFailed);
        box->onOpen();
        addChild(box, 10);
        break;
    }
    }
}

bool VisaPopup::isPurchasePending() const { return StoreService::instance().isPurchasePending(); }

void VisaPopup::waitForPurchase()
{
    // Disabling comes before the watcher is registered, so its enabling call is always the later
    // one.
    setItemsEnabled(false);
    StoreService::instance().watchPurchase(m_token, [this] { setItemsEnabled(true); });  // only while this popup lives
}

void VisaPopup::setItemsEnabled(bool enabled)
{
    for (ItemVisa* item : m_vItems)
        item->setEnabled(enabled);
}

// Nothing after onClose: it takes the popup down and gives up the host's reference.
void VisaPopup::onCloseVisaPopup() { onClose(); }
