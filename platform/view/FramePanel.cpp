/*
 * Holds a panel's background texture and its slicing settings for the code that draws it.
 */
#include "platform/view/FramePanel.h"

#include "platform/store/Texture.h"
#include "platform/store/TextureStore.h"

namespace platform {

FramePanel* FramePanel::create()
{
    auto* p = new FramePanel();
    p->init();
    p->autorelease();
    return p;
}

FramePanel* FramePanel::create(const Extent2& size)
{
    FramePanel* p = create();
    p->setContentSize(size);
    return p;
}

FramePanel::FramePanel() { setAnchorPoint({0, 0}); }

void FramePanel::setBackgroundImage(const std::string& image, bool nineSlice, const Rect2& capInsets)
{
    // An empty name clears the background without asking the store.
    m_background = image.empty() ? nullptr : TextureStore::instance().get(image);
    m_nineSlice = nineSlice;
    m_capInsets = capInsets;
}

// Drops the texture alone: the slicing settings and any background colour stay as they were.
void FramePanel::removeBackgroundImage() { m_background.reset(); }

std::string FramePanel::describe() const { return m_background ? m_background->getName() : std::string(); }

}  // namespace platform
