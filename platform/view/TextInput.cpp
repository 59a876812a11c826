/*
 * Holds the text of a field as UTF-8 and edits it in whole code points. attachKeyboard and
 * detachKeyboard only ask the host's input; the attached state changes when keyboardAttached or
 * keyboardDetached is called. Inserts and deletes change the text first and then emit their event,
 * whereas setString changes it silently.
 */
#include "platform/view/TextInput.h"

#include "platform/host/ScreenHost.h"
#include "platform/view/Utf8.h"

namespace platform {

TextInput* TextInput::create(const std::string& placeholder, const std::string& font, float size)
{
    auto* t = new TextInput();
    t->init();
    t->m_placeholder = placeholder;
    t->m_font = font;
    t->m_size = size;
    t->autorelease();
    return t;
}

TextInput::TextInput() { setTouchEnabled(true); }

void TextInput::setString(const std::string& text)
{
    // Filters first, then replaces invalid bytes, so whatever a filter override returns is stored
    // as valid UTF-8.
    const std::string clean = Utf8::sanitize(filter(text));
    m_text = m_maxLength ? Utf8::prefix(clean, m_maxLength) : clean;
}

size_t TextInput::getCharacterCount() const { return Utf8::length(m_text); }

std::string TextInput::getDisplayedText() const
{
    if (!m_password)
        return m_text;
    std::string masked;
    // One mask per code point, not per byte, so "é" shows a single mask.
    for (size_t i = 0, n = getCharacterCount(); i < n; ++i)
        masked += m_mask;
    return masked;
}

TextLayout TextInput::getLayout() const
{
    TextLayout::Options o;
    o.font = m_font;
    o.size = m_size;
    o.box = getContentSize();
    o.hAlign = m_hAlign;
    o.vAlign = m_vAlign;
    // The placeholder is chosen on the stored text and is never masked. No wrap width is set, so
    // only a newline starts another line.
    return TextLayout::layout(m_text.empty() ? m_placeholder : getDisplayedText(), o);
}

void TextInput::attachKeyboard() { ScreenHost::instance().input().attachKeyboard(this); }

void TextInput::detachKeyboard()
{
    // Does nothing for a field that is not attached, so it cannot end another field's editing.
    if (m_attached)
        ScreenHost::instance().input().detachKeyboard();
}

void TextInput::emit(Event event)
{
    // Calls a copy, so a callback may replace itself while it runs.
    if (EventCallback callback = m_event)
        callback(this, event);
}

namespace {
bool g_physicalKeyboard = false;
}  // namespace

void TextInput::setPhysicalKeyboard(bool physical) { g_physicalKeyboard = physical; }

bool TextInput::hasPhysicalKeyboard() { return g_physicalKeyboard; }

void TextInput::keyboardAttached()
{
    m_attached = true;
    // The flag above is updated even when the event is held back, so isAttached stays true to the
    // state.
    if (!g_physicalKeyboard)
        emit(Event::Attach);
}

void TextInput::keyboardDetached()
{
    m_attached = false;
    if (!g_physicalKeyboard)
        emit(Event::Detach);
}

void TextInput::keyboardReturn()
{
    if (std::function<void()> action = m_return)  // a copy: the action may replace or drop it
        action();
}

void TextInput::keyboardInsert(const std::string& text)
{
    const std::u32string typed = Utf8::decode(filter(text));
    if (typed.empty())
        return;
    const size_t have = getCharacterCount();
    // With a maximum of 10 and 8 characters present, room is 2 and a paste of 5 keeps its first 2.
    // The count can exceed the maximum, since setMaxLength does not cut existing text; testing for
    // that keeps the unsigned subtraction from wrapping.
    const size_t room = m_maxLength == 0 ? typed.size() : (have >= m_maxLength ? 0 : m_maxLength - have);
    if (room == 0)
        return;  // full: nothing was inserted, so no event
    m_text += Utf8::encode(std::u32string_view(typed).substr(0, room));
    emit(Event::Insert);
}

void TextInput::keyboardDelete()
{
    if (m_text.empty())
        return;
    // Decoding first makes the erase remove one whole code point instead of leaving part of a byte
    // sequence. A letter followed by a combining mark takes two deletes.
    std::u32string cps = Utf8::decode(m_text);
    cps.pop_back();
    m_text = Utf8::encode(cps);
    emit(Event::Delete);
}

void TextInput::onExit()
{
    // Lets go of the keyboard while the field is still on its screen, before the base class
    // handles the exit.
    detachKeyboard();
    Widget::onExit();
}

std::string TextInput::describe() const
{
    return m_text.empty() ? "placeholder \"" + m_placeholder + "\"" : "\"" + getDisplayedText() + "\"";
}

}  // namespace platform
