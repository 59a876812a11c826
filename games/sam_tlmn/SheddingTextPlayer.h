#pragma once

#include <string>

#include "games/sam_tlmn/SheddingTextPlayerDelegate.h"
#include "platform/base/CancelToken.h"
#include "platform/view/ViewElement.h"

// What a seat announces: a money change that fades in, rises and goes, or a result or pass
// picture that stays until the seat clears it. Codes come from the server; nothing here knows
// the rules.
template <class Rules>
class SheddingTextPlayer : public platform::ViewElement {
public:
    using GameRules = Rules;
    using Delegate = SheddingTextPlayerDelegate<Rules>;

    static constexpr int kMoney = 1;
    static constexpr int kWin = 52;
    static constexpr int kLose = 55;
    static constexpr int kCong = 56;
    static constexpr int kPass = 99;

    static SheddingTextPlayer* create();

    void setDelegate(Delegate* listener) { m_pListener = listener; }  // not owned
    Delegate* getDelegate() const { return m_pListener; }
    // Keypad digits for what shows next: vertical 2 bottom edge, 8 top edge; horizontal 4 left
    // edge, 6 right edge, all at the origin.
    void setAlign(int vertical, int horizontal);
    platform::Point2 getItemAnchor() const { return {m_fAnchorX, m_fAnchorY}; }

    // Code 1 shows `text` (a signed amount the table formatted) as a money change; 52, 55, 56
    // and 99 show a picture; anything else shows nothing. Callers pass a size of 0.
    void show(int code, float width, float height, const std::string& text) requires(!Rules::kFinishFlags);
    // The flags are the result's: a win or loss on both or on the first alone has its own picture.
    void show(int code, bool firstFlag, bool secondFlag, float width, float height, const std::string& text)
        requires(Rules::kFinishFlags);

    void clearAll();      // every child, pictures and money alike
    void onDeleteNode();  // a money text's end: it takes every other child with it

    const char* typeName() const override { return "TextPlayer"; }

protected:
    SheddingTextPlayer() = default;

private:
    void showItem(int code, bool firstFlag, bool secondFlag, float width, float height, const std::string& text);
    void showMoney(float width, float height, const std::string& text);
    static std::string pictureOf(int code, bool firstFlag, bool secondFlag);  // "" for a code without one
    static float tallestPicture();

    float m_fAnchorY = 0.5f;
    float m_fAnchorX = 0.5f;
    Delegate* m_pListener = nullptr;
    platform::CancelToken m_token;  // the money text's end call-back may outlive the seat text
};
