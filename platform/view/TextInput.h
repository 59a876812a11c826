#pragma once

#include <functional>
#include <string>

#include "platform/view/TextLayout.h"
#include "platform/view/Widget.h"

namespace platform {

// A one-field text entry. A tap attaches the keyboard (Attach); Return, the back
// key or a tap elsewhere detaches it (Detach); typed text arrives as Insert,
// erasing as Delete. The maximum length counts characters, not bytes, and an
// invalid UTF-8 byte counts as one (it is stored as U+FFFD).
class TextInput : public Widget {
public:
    enum class Event { Attach, Detach, Insert, Delete };
    using EventCallback = std::function<void(TextInput* sender, Event event)>;

    static TextInput* create(const std::string& placeholder = "", const std::string& font = "", float size = 20.0f);

    // --- text
    virtual void setString(const std::string& text);     // cut to the maximum length
    const std::string& getString() const { return m_text; }
    size_t getCharacterCount() const;
    void setPlaceholder(const std::string& text) { m_placeholder = text; }
    const std::string& getPlaceholder() const { return m_placeholder; }
    void setMaxLength(size_t characters) { m_maxLength = characters; }   // 0: no limit
    size_t getMaxLength() const { return m_maxLength; }
    void setPasswordEnabled(bool enabled) { m_password = enabled; }
    bool isPasswordEnabled() const { return m_password; }
    void setPasswordStyleText(const std::string& mask) { m_mask = mask; }
    std::string getDisplayedText() const;                  // masked when a password; "" when empty
    bool isShowingPlaceholder() const { return m_text.empty(); }

    // --- look
    void setFontName(const std::string& font) { m_font = font; }
    const std::string& getFontName() const { return m_font; }
    void setFontSize(float size) { m_size = size; }
    float getFontSize() const { return m_size; }
    void setTextColor(const Rgba4& color) { m_textColor = color; }
    const Rgba4& getTextColor() const { return m_textColor; }
    void setPlaceholderColor(const Rgba4& color) { m_placeholderColor = color; }
    const Rgba4& getPlaceholderColor() const { return m_placeholderColor; }
    void setTextHorizontalAlignment(HAlign align) { m_hAlign = align; }
    void setTextVerticalAlignment(VAlign align) { m_vAlign = align; }
    HAlign getTextHorizontalAlignment() const { return m_hAlign; }
    VAlign getTextVerticalAlignment() const { return m_vAlign; }
    TextLayout getLayout() const;                           // what is shown: the text or the placeholder

    // --- keyboard
    void setEventCallback(EventCallback callback) { m_event = std::move(callback); }
    // Return ends the editing and then runs this: the screen's or popup's main action.
    void setReturnCallback(std::function<void()> callback) { m_return = std::move(callback); }
    void keyboardReturn();   // the router's, after it let the field go
    void attachKeyboard();
    void detachKeyboard();
    bool isAttached() const { return m_attached; }
    virtual bool wantsLift() const { return true; }         // screens lift themselves over the keyboard

    // A desktop's own keyboard covers nothing: the screens' call-backs then hear no Attach or
    // Detach, so no screen or popup lifts itself and no button waits for the field to let go.
    static void setPhysicalKeyboard(bool physical);
    static bool hasPhysicalKeyboard();

    // --- the router's calls
    void keyboardAttached();
    void keyboardDetached();
    void keyboardInsert(const std::string& text);
    void keyboardDelete();

    void onExit() override;
    const char* typeName() const override { return "TextInput"; }
    std::string describe() const override;

protected:
    TextInput();
    void onClicked() override { attachKeyboard(); }
    virtual std::string filter(const std::string& text) const { return text; }  // what may be typed
    void emit(Event event);

private:
    std::string m_text;
    std::string m_placeholder;
    std::function<void()> m_return;
    std::string m_font;
    float m_size = 20.0f;
    size_t m_maxLength = 0;
    bool m_password = false;
    std::string m_mask = "*";
    Rgba4 m_textColor;
    Rgba4 m_placeholderColor{127, 127, 127, 255};
    HAlign m_hAlign = HAlign::Left;
    VAlign m_vAlign = VAlign::Center;
    EventCallback m_event;
    bool m_attached = false;
};

}  // namespace platform
