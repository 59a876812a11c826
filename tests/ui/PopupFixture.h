#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/CountedObject.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"
#include "ui/BasePopup.h"

namespace uitest {

// A record that says when it is freed, to see who keeps it.
class Tracked : public platform::CountedObject {
public:
    explicit Tracked(bool* freed) : m_freed(freed) {}
    ~Tracked() override { if (m_freed) *m_freed = true; }
    int value = 42;

private:
    bool* m_freed;
};

// A running host sheet that opens popups the way the tables do.
class PopupTest : public ::testing::Test {
protected:
    static constexpr int kPopupTag = 77;

    explicit PopupTest(platform::Extent2 frame = {960, 640}) : test(frame) {}

    void SetUp() override
    {
        sheet = platform::Sheet::create();
        test.runScreen(sheet);
    }

    // The host's side: one reference (from new), onOpen, a child at z-order 10.
    template <class P>
    P* open(P* popup)
    {
        popup->onOpen();
        sheet->addChild(popup, 10, kPopupTag);
        return popup;
    }
    bool popupShown() const { return sheet->getChildByTag(kPopupTag) != nullptr; }

    platform::testing::TestHost test;
    platform::Sheet* sheet = nullptr;
};

}  // namespace uitest
