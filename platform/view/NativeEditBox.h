#pragma once

#include <string>

#include "platform/view/TextInput.h"

namespace platform {

class NineSlice;

// An edit box of a fixed size over a nine-slice background. It behaves like a
// TextInput, but the device's editor floats over the keyboard, so screens do
// not lift themselves for it. The numeric mode drops everything but digits.
class NativeEditBox : public TextInput {
public:
    enum class InputMode { Any, Numeric };

    static NativeEditBox* create(const Extent2& size, const std::string& background);
    static NativeEditBox* create(const Extent2& size, NineSlice* background);

    void setText(const std::string& text) { setString(text); }
    const std::string& getText() const { return getString(); }
    void setInputMode(InputMode mode);
    InputMode getInputMode() const { return m_mode; }
    void setFontColor(const Rgba4& color) { setTextColor(color); }
    NineSlice* getBackground() const { return m_background; }

    bool wantsLift() const override { return false; }
    const char* typeName() const override { return "NativeEditBox"; }

protected:
    NativeEditBox() = default;
    std::string filter(const std::string& text) const override;

private:
    NineSlice* m_background = nullptr;   // a child, kept by the tree
    InputMode m_mode = InputMode::Any;
};

}  // namespace platform
