#pragma once

#include <string>

// Hands a chat line to the table, which sends it to the room and keeps the history.
class ChatLayerDelegate {
public:
    virtual ~ChatLayerDelegate() = default;
    virtual void onSendChat(const std::string& text) { (void)text; }   // valid only during the call
};
