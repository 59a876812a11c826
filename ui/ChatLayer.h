#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/input/Touch.h"
#include "ui/BasePopup.h"
#include "ui/ChatLayerDelegate.h"

namespace platform {
class PushButton;
class ScrollPane;
class TextInput;
class TextLabel;
class Widget;
}  // namespace platform

// The table's chat: the history on the upper half, a field with "Gửi" and
// "Đóng" across the middle, eight ready phrases below. It sends nothing
// itself; the host sends and keeps the history. Hosts tag it kTag.
class ChatLayer : public BasePopup {
public:
    static constexpr int kTag = 101;
    static constexpr size_t kMaxCharacters = 69;
    static const std::array<const char*, 8> kPhrases;

    ChatLayer(const std::vector<std::string>& history, ChatLayerDelegate* listener);
    ChatLayer();

    void onOpen() override;
    void onClose() override;
    void addMsg(const std::vector<std::string>& history);   // shows this list in place of the old one

    // --- parts
    platform::TextInput* getField() const { return m_pField; }
    platform::PushButton* getSendButton() const { return m_pSend; }
    platform::PushButton* getCloseButton() const { return m_pClose; }
    platform::PushButton* getPhraseButton(size_t index) const { return m_vPhrases.at(index); }  // 0 .. 7
    platform::ScrollPane* getHistoryList() const { return m_pHistoryList; }
    platform::TextLabel* getHistoryLabel() const;           // none for an empty history
    size_t historyCapacity() const;                         // lines the history area shows

    const char* typeName() const override { return "ChatLayer"; }

private:
    void onSendMsg(platform::Widget* button, platform::TouchPhase phase, int index);
    void onTouchCloseBtn();
    void onKeyboard(bool shown);

    ChatLayerDelegate* m_pListener = nullptr;               // not owned
    std::vector<std::string> m_vHistory;
    platform::ScrollPane* m_pHistoryList = nullptr;         // children, kept by the tree
    platform::TextInput* m_pField = nullptr;
    std::array<platform::PushButton*, 8> m_vPhrases{};
    platform::PushButton* m_pClose = nullptr;
    platform::PushButton* m_pSend = nullptr;
};
