#pragma once

#include <cstddef>

#include "ui/PassLockLayerDelegate.h"
#include "ui/PassPrompt.h"

namespace platform {
class FramePanel;
class TextInput;
}  // namespace platform

// The lobby's prompt: a field in the popup over a picture.
struct LobbyPassTraits {
    using Delegate = PassLockLayerDelegate;
    using Field = platform::TextInput;
    static constexpr const char* kPlaceholder = "****";
    static constexpr size_t kMaxLength = 5;          // characters of any kind
    static constexpr bool kLift = true;
    static constexpr bool kCancelOnClose = false;    // "Đóng" only closes
    static Field* makeField(platform::FramePanel* panel, const platform::Point2& at, const platform::Extent2& size);
};

// The table lobby's password prompt, on a tap on a locked table.
class PassLockLayer : public PassPrompt<LobbyPassTraits> {
public:
    explicit PassLockLayer(PassLockLayerDelegate* listener = nullptr) : PassPrompt(listener) {}
    static PassLockLayer* create();

    const char* typeName() const override { return "PassLockLayer"; }
};
