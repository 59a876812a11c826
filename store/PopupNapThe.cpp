/*
 * Builds the two-field card form and sends what was typed as one "client_cashin" request. The
 * field table in onOpen fills the two member pointers, which the send method later reads; the OK
 * button and the return key of either field both end there. A missing entry puts a box over the
 * form and leaves it open, while a complete pair is sent, registered with the store service and
 * followed by closing. The content of the fields is checked for being present, not for its format.
 */
#include "store/PopupNapThe.h"

#include "net/SFSConnection.h"
#include "platform/host/ScreenHost.h"
#include "platform/room/ParamObject.h"
#include "platform/room/PayloadBuffer.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/TextInput.h"
#include "platform/view/TextLabel.h"
#include "store/StoreService.h"
#include "ui/AlertPopup.h"

using namespace platform;

// Nothing is built yet: the fields stay null until onOpen, so the send method must not run before
// it.
PopupNapThe::PopupNapThe(const std::string& title, int cardType) : m_sTitle(title), m_iCardType(cardType) {}

void PopupNapThe::onOpen()
{
    StoreForm::onOpen();
    const float W = ScreenHost::instance().getVisibleSize().width;
    FramePanel* content = makeContent();

    const Rect2 back = addBackground(content, 9.5f);
    const float bgWidth = back.size.width, bgHeight = back.size.height;
    const float left = back.origin.x, top = back.origin.y + bgHeight, bottom = back.origin.y;

    TextLabel* title = TextLabel::create(m_sTitle, "Arial Rounded MT Bold", 28);
    title->setTextColor(Rgba4(255, 255, 255, 255));
    title->setAnchorPoint({0.5f, 1});
    title->setPosition(W / 2, top - 5);
    content->addChild(title, 1);

    // Each row carries the address of the member its input is stored in, which lets one loop build
    // both. At 960 x 640 the background is 304 tall with its top at 472: the serial sits at 397
    // and the code 63.84 lower, at 333.16.
    const struct {
        const char* placeholder;
        float y;
        TextInput** field;
    } rows[] = {
        {"Số Serial", top - 75, &m_pSerialField},
        {"Mã số thẻ", top - 75 - bgHeight * 4.2f / 20, &m_pCodeField},
    };
    for (const auto& row : rows) {
        Picture* frame = Picture::create("khung_trang.png");
        const Extent2 f = frame->getImageSize();
        // Three quarters of the background's width: 480 gives 360, and a height of 304 gives
        // 48.64. Without an image size there is nothing to divide by and the scale stays.
        if (f.width > 0 && f.height > 0)
            frame->setScale(bgWidth * 15 / 20 / f.width, bgHeight * 3.2f / 20 / f.height);
        frame->setAnchorPoint({0, 0.5f});
        frame->setPosition(left + 40, row.y);
        content->addChild(frame, 1);
        const Extent2 box{f.width * frame->getScaleX(), f.height * frame->getScaleY()};

        TextInput* field = TextInput::create(row.placeholder, "", static_cast<float>(static_cast<int>(0.6f * box.height)));
        // Narrower than the frame by 20 and placed 10 to the right of its edge, so the text keeps
        // a margin of 10 on both sides.
        field->setContentSize({box.width - 20, box.height});
        field->setAnchorPoint({0, 0.5f});
        field->setPosition(left + 50, row.y);
        field->setTextColor(Rgba4(Rgb3::black()));
        field->setMaxLength(kMaxLength);
        // Events other than gaining or losing the keyboard do not move the form.
        field->setEventCallback([this](TextInput* sender, TextInput::Event event) {
            if (event == TextInput::Event::Attach || event == TextInput::Event::Detach)
                liftFor(sender, event == TextInput::Event::Attach);
        });
        // On both fields: return in the serial with the code still empty brings up the box that
        // names the code.
        field->setReturnCallback([this] { onPopupNapTheLayer(); });
        content->addChild(field, 2);
        *row.field = field;
    }
    // The code is what spends the card: masked, so neither the screen nor the keyboard's word list keeps it.
    m_pCodeField->setPasswordEnabled(true);
    // Must follow the loop, which is what sets m_pCodeField.
    m_pCodeField->setPasswordStyleText("*");

    addButtons(content, 1.35f, bottom, [this] { onClosePopupNapTheLayer(); }, [this] { onPopupNapTheLayer(); });

    setContent(content);
    fadeInContent(1.0f);
}

// Reads both fields as they stand. A space counts as filled in and is sent as typed, since the
// text is not trimmed.
void PopupNapThe::onPopupNapTheLayer()
{
    if (isClosed())
        return;  // a second touch in the frame that sent it: one card, one request
    const std::string& serial = m_pSerialField->getString();
    const std::string& code = m_pCodeField->getString();
    if (serial.empty() || code.empty()) {
        // The serial's field is the upper one: name the first one left empty.
        auto* box = new AlertPopup(serial.empty() ? kNoSerial : kNoCode);
        box->onOpen();
        // Added to the form itself, not to its content, so the box does not move with the lift for
        // the keyboard. With both fields empty it names the serial.
        addChild(box, 10);
        return;
    }
    PayloadBuffer::Ptr data = PayloadBuffer::create();
    // The values go in without names, so their order is the format: code, serial, issuer number.
    // The code comes first although its field is the lower one.
    data->writeText(code);
    data->writeText(serial);
    data->writeInt(m_iCardType);
    ParamObject::Ptr params = ParamObject::create();
    params->putBuffer(ParamObject::kData, data);
    Singleton<SFSConnection>::getInstance()->sendRequest("client_cashin", params);
    // Registered under the name just sent, so that an "error_rs" for this command ends the
    // waiting.
    StoreService::instance().awaitServerAnswer("client_cashin");
    onClose();  // last: the form is on its way out
}

void PopupNapThe::onClosePopupNapTheLayer() { onClose(); }  // the base takes the content down too
