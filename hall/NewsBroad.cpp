/*
 * Builds a static notice page: a stretched background, a close button, a one-row list on the left
 * and the same fixed sentence as a wide label on the right. Everything is laid out once in the
 * constructor from the visible size, and the close button's callback is the only thing that acts
 * afterwards.
 */
#include "hall/NewsBroad.h"

#include "core/SceneManager.h"
#include "core/ScreenOf.h"
#include "core/Singleton.h"
#include "hall/ItemNews.h"
#include "platform/host/ScreenHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextLabel.h"

using namespace platform;

platform::Screen* NewsBroad::createScene() { return screenOf<NewsBroad>(); }

NewsBroad::NewsBroad()
{
    const Extent2 v = ScreenHost::instance().getVisibleSize();
    const float W = v.width, H = v.height;

    // Each axis gets its own scale, so the picture fills the screen whatever its proportions.
    Picture* board = Picture::create("bg_thongbao.png");
    const Extent2 b = board->getImageSize();
    board->setScale(W / b.width, H / b.height);
    board->setAnchorPoint({0.5f, 0.5f});
    board->setPosition(W / 2, H / 2);
    addChild(board, 0);

    m_pClose = PushButton::create("btn_close.png");
    const Extent2 c = m_pClose->getNormalTextureSize();
    m_pClose->setAnchorPoint({0.5f, 0.5f});
    m_pClose->setPosition(W - c.width, H - c.height);
    m_pClose->setTouchCallback([](Widget*, TouchPhase phase) {
        // Back to the current scene, which is this board: the board has never led anywhere.
        if (phase == TouchPhase::Ended) {
            SceneManager* scenes = Singleton<SceneManager>::getInstance();
            scenes->switchScene(scenes->m_iCurrentScene);
        }
    });
    addChild(m_pClose, 10);

    // On a screen 1000 wide the list is 350 wide around x 235, so it ends at 410, clear of the
    // text that starts at 450.
    ScrollPane* list = ScrollPane::create({W * 7 / 20, H * 11 / 20});
    list->setLayoutType(ScrollPane::Layout::Vertical);
    list->setAnchorPoint({0.5f, 0.5f});
    list->setPosition(W * 4.7f / 20, H * 8.7f / 20);
    list->addChild(ItemNews::create("Thông báo", kText));
    addChild(list, 2);

    m_pText = TextLabel::create(kText, "Arial Rounded MT Bold", 24);
    m_pText->setTextColor(Rgba4(Rgb3::white()));
    m_pText->setAnchorPoint({0, 0.5f});
    m_pText->setPosition(W * 9 / 20, H * 11 / 20);
    m_pText->setWidth(W * 0.45f);
    addChild(m_pText, 10);
}
