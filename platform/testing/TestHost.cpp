#include "platform/testing/TestHost.h"

#include <cmath>

#include "platform/base/ReleasePool.h"
#include "platform/host/DisplayView.h"
#include "platform/notice/NoticeBoard.h"

namespace platform::testing {

TestHost::TestHost(Extent2 frameSize) : m_host(ScreenHost::instance())
{
    m_host.reset();
    NoticeBoard::instance().clear();
    auto view = DisplayView::create("Orvanta", frameSize, true);
    view->setContentScaleFactor(frameSize.height / 640.0f);
    view->setDesignResolution(960, 640, DisplayView::Policy::FixedHeight);
    m_host.setView(std::move(view));
}

TestHost::~TestHost()
{
    m_host.reset();
    NoticeBoard::instance().clear();
    ReleasePool::instance().drain();
}

void TestHost::advance(double seconds)
{
    // Rounded so that advance(1.0) is exactly 60 frames.
    const long frames = std::lround(seconds / kFrame);
    for (long i = 0; i < frames; ++i)
        m_host.tick(kFrame);
}

}  // namespace platform::testing
