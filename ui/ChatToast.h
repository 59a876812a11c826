#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "platform/view/ViewElement.h"
#include "ui/ToastDelegate.h"

// One chat message for three seconds: a bubble that pops in and removes
// itself. A message that is exactly an emoticon name plays that emoticon's
// looping skeleton instead, when its files are there; without them the name
// shows as an ordinary bubble.
class ChatToast : public platform::ViewElement {
public:
    static constexpr float kLifetime = 3.0f;          // seconds
    static constexpr size_t kMaxLines = 4;            // a longer message ends in "..."
    static const std::array<const char*, 8> defaultEmoticon;

    ChatToast(const std::string& message, int32_t side);   // side 1 grows right, 3 left, else centred
    ChatToast(const std::string& message, int32_t side, ToastDelegate* listener);
    static ChatToast* create(const std::string& message, int32_t side);

    static int getEmotion(const std::string& text);   // 0 .. 7 for a byte-exact name, else -1
    static std::string emoticonFile(int index, const char* extension);  // under the asset root

    void onEnter() override;
    void onExit() override;

    // --- what it shows (after entering)
    platform::ViewElement* getBubble() const { return m_pBubble; }   // the nine-slice, or the skeleton
    bool isEmoticon() const { return m_bEmoticon; }
    const std::string& getMessage() const { return m_sMessage; }

    const char* typeName() const override { return "ChatToast"; }

private:
    void buildText();
    bool buildEmoticon(int index);
    void onRemove(float seconds);

    std::string m_sMessage;
    int32_t m_iSide = 0;
    ToastDelegate* m_pListener = nullptr;             // not owned
    platform::ViewElement* m_pBubble = nullptr;       // a child, kept by the tree
    bool m_bEmoticon = false;
};
