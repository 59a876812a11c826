/*
 * Lays out the conversion form and turns the typed text into one "client_addchip" request. The
 * field starts with the whole balance, and both the OK button and the keyboard's return key lead
 * to the same send method. That method checks the text against the balance of that moment, sends,
 * registers the command with the store service and closes; a refused amount keeps the form open.
 * This code does not lower the balance itself.
 */
#include "store/PopupMarka.h"

#include <algorithm>

#include "core/GVariables.h"
#include "core/Utils.h"
#include "net/SFSConnection.h"
#include "platform/host/ScreenHost.h"
#include "platform/room/ParamObject.h"
#include "platform/room/PayloadBuffer.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "store/StoreService.h"

using namespace platform;

namespace {
const char* const kFont = "Arial Rounded MT Bold";
}  // namespace

PopupMarka::PopupMarka() = default;

void PopupMarka::onOpen()
{
    StoreForm::onOpen();
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float W = v.width, H = v.height;
    FramePanel* content = makeContent();

    const Rect2 back = addBackground(content, 9);
    const float bgWidth = back.size.width, bgHeight = back.size.height;
    // Heights grow upwards from the screen's bottom, so top is the origin plus the height. At 960
    // x 640 the background is 480 x 288 and starts at (240, 176), which puts top at 464.
    const float left = back.origin.x, top = back.origin.y + bgHeight, bottom = back.origin.y;

    TextLabel* title = TextLabel::create("NẠP CHIP", kFont, 30);
    title->setTextColor(Rgba4(255, 255, 255, 255));
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(W / 2, top - 5);
    content->addChild(title, 1);

    m_pMessage = TextLabel::create("Bạn đang có: " + Utils::AddCommas(GVariables::m_Marka) + " Marka", kFont, 26);
    m_pMessage->setAnchorPoint({0, 0.5f});
    m_pMessage->setPosition(left + 40, top - bgHeight * 0.3f);
    content->addChild(m_pMessage, 1);

    const float rowY = H / 2 - bgHeight * 0.05f;
    TextLabel* before = TextLabel::create("Nạp", kFont, 26);
    before->setAnchorPoint({0, 0.5f});
    before->setPosition(left + 40, rowY);
    content->addChild(before, 1);

    Picture* frame = Picture::create("khung_trang.png");
    const Extent2 f = frame->getImageSize();
    // Nine twentieths of the background's width: 480 gives 216, and a height of 288 gives 46.08.
    // An image without a size is left unscaled, and the box below then comes out empty.
    if (f.width > 0 && f.height > 0)
        frame->setScale(bgWidth * 9 / 20 / f.width, bgHeight * 3.2f / 20 / f.height);
    frame->setAnchorPoint({0, 0.5f});
    // The word is anchored at its left edge, so position plus width is its right edge; the frame
    // follows 15 further on, however wide the font draws it.
    const float frameX = before->getPosition().x + before->getContentSize().width + 15;
    frame->setPosition(frameX, rowY);
    content->addChild(frame, 1);
    const Extent2 box{f.width * frame->getScaleX(), f.height * frame->getScaleY()};

    // The text size is cut to a whole number: 0.6 * 46.08 = 27.648 becomes 27.
    m_pAmountField = TextInput::create("0", "", static_cast<float>(static_cast<int>(0.6f * box.height)));
    m_pAmountField->setContentSize({box.width - 20, box.height});
    m_pAmountField->setAnchorPoint({0, 0.5f});
    m_pAmountField->setPosition(frameX + 10, rowY);
    m_pAmountField->setTextColor(Rgba4(Rgb3::black()));
    // Not AddCommas as in the message above: this text goes back through is_number and the digit
    // loop when it is sent.
    const std::string balance = Utils::printDecimal(GVariables::m_Marka, 0);
    // Set before the text, so the balance goes in under its own limit. A balance of 12500 leaves
    // the limit at 15, one of 17 digits raises it to 17.
    m_pAmountField->setMaxLength(std::max(kMinLength, balance.size()));  // the whole balance fits, in one go
    m_pAmountField->setString(balance);  // ready to send
    m_pAmountField->setEventCallback([this](TextInput* sender, TextInput::Event event) {
        if (event == TextInput::Event::Attach || event == TextInput::Event::Detach)
            liftFor(sender, event == TextInput::Event::Attach);
    });
    // While the keyboard is up liftFor has both buttons off, so the return key is the way to send
    // from there.
    m_pAmountField->setReturnCallback([this] { onNapchipPopupMarkaLayer(); });
    content->addChild(m_pAmountField, 2);

    TextLabel* after = TextLabel::create("Marka", kFont, 26);
    after->setAnchorPoint({0, 0.5f});
    after->setPosition(frameX + box.width + 15, rowY);
    content->addChild(after, 1);

    addButtons(content, 1.1f, bottom, [this] { onClosePopupMarkaLayer(); }, [this] { onNapchipPopupMarkaLayer(); });

    // The content is handed over complete, and before the fade, which works on it.
    setContent(content);
    fadeInContent(1.0f);
}

// Sends at most once: the closed state set at the end stops a further call at the top. Text that
// is_number refuses leaves the form and its message as they were.
void PopupMarka::onNapchipPopupMarkaLayer()
{
    if (isClosed())
        return;  // a second touch in the frame that sent it: one conversion, one request
    const std::string& text = m_pAmountField->getString();
    if (!Utils::is_number(text))
        return;
    // Each digit shifts the sum one place: "2500" goes 2, 25, 250, 2500.
    double amount = 0;
    for (char digit : text)
        amount = amount * 10 + (digit - '0');  // exact up to 15 digits; past that the balance is no exact figure either
    // Read now, not at opening: the balance the hub asked for may have come in since.
    const double balance = GVariables::m_Marka;
    // Both bounds are included: with a balance of exactly 1000, an amount of 1000 is sent.
    if (amount >= kMinimum && amount <= balance) {
        PayloadBuffer::Ptr data = PayloadBuffer::create();
        data->writeDouble(amount);
        ParamObject::Ptr params = ParamObject::create();
        params->putBuffer(ParamObject::kData, data);
        Singleton<SFSConnection>::getInstance()->sendRequest("client_addchip", params);
        // The same name as in the request: the service matches the server's error to the awaited
        // command by this text.
        StoreService::instance().awaitServerAnswer("client_addchip");
        onClose();  // last: the form is on its way out
        return;
    }
    // With a balance of 5000, 6000 gets this message. With a balance of 500, 800 breaks both
    // bounds, and the second message replaces this one.
    if (amount > balance)
        m_pMessage->setString("Không nạp quá " + Utils::AddCommas(balance) + " Marka");
    if (amount < kMinimum)
        m_pMessage->setString("Nạp tối thiểu 1000 Marka");  // the one left when both apply
}

void PopupMarka::onClosePopupMarkaLayer() { onClose(); }  // the base takes the content down too
