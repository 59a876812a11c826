#pragma once

#include <cstddef>

#include "ui/OVPassLockLayerDelegate.h"
#include "ui/PassPrompt.h"

namespace platform {
class FramePanel;
class NativeEditBox;
}  // namespace platform

// The tables' prompt: the device's own numeric editor, which floats over the keyboard.
struct TablePassTraits {
    using Delegate = OVPassLockLayerDelegate;
    using Field = platform::NativeEditBox;
    static constexpr const char* kPlaceholder = "Mật khẩu";
    static constexpr size_t kMaxLength = 4;          // digits only
    static constexpr bool kLift = false;
    static constexpr bool kCancelOnClose = true;     // the table leaves its join state
    static Field* makeField(platform::FramePanel* panel, const platform::Point2& at, const platform::Extent2& size);
};

// The Mậu binh and Tá lả tables' password prompt.
class OVPassLockLayer : public PassPrompt<TablePassTraits> {
public:
    explicit OVPassLockLayer(OVPassLockLayerDelegate* listener = nullptr) : PassPrompt(listener) {}
    static OVPassLockLayer* create();

    const char* typeName() const override { return "OVPassLockLayer"; }
};
