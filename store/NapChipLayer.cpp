#include "store/NapChipLayer.h"

#include "net/SFSConnection.h"
#include "platform/host/ScreenHost.h"
#include "platform/room/ParamObject.h"
#include "platform/view/FramePanel.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextLabel.h"

using namespace platform;

NapChipLayer::NapChipLayer() = default;

void NapChipLayer::onOpen()
{
    BasePopup::onOpen();
    Singleton<SFSConnection>::getInstance()->sendRequest("client_getMarka", ParamObject::create());

    const Extent2 v = ScreenHost::instance().getVisibleSize();
    FramePanel* content = makeContent();

    Picture* bg = Picture::create("bg_chon_game.jpg");
    const Extent2 b = bg->getImageSize();
    if (b.width > 0 && b.height > 0)
        bg->setScale(v.width / b.width, v.height / b.height);
    bg->setAnchorPoint({0.5f, 0.5f});
    bg->setPosition(v.width / 2, v.height / 2);
    content->addChild(bg, 0);

    backButton = PushButton::create("back.png");
    backButton->setAnchorPoint({0, 1});
    const Extent2 back = backButton->getContentSize();
    backButton->setPosition(0.25f * back.width, v.height - 0.25f * back.height);
    backButton->setTouchCallback([this](Widget*, TouchPhase phase) {
        if (phase == TouchPhase::Ended)
            onClose();
    });
    content->addChild(backButton, 2);

    titleLabel = TextLabel::create("NẠP CHIP", "Arial Rounded MT Bold", 30);
    titleLabel->setTextColor(Rgba4(255, 255, 255, 255));
    titleLabel->setAnchorPoint({0.5f, 1});
    titleLabel->setPosition(v.width / 2, v.height - 0.25f * back.height);
    content->addChild(titleLabel, 2);

    channelList = ScrollPane::create({v.width * 0.9f, v.height * 0.7f});
    channelList->setDirection(ScrollPane::Direction::Vertical);
    channelList->setLayoutType(ScrollPane::Layout::Vertical);
    channelList->setAnchorPoint({0.5f, 0});
    channelList->setPosition(v.width / 2, v.height * 0.05f);
    content->addChild(channelList, 1);

    setContent(content);
}
