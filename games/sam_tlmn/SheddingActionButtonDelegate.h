#pragma once

// Listener of a table's play buttons; the table scene implements it and outlives the buttons.
// The báo-sâm answers exist only in the games that have that round.
template <class Rules, bool HasBao = Rules::kHasBao>
class SheddingActionButtonDelegate;

template <class Rules>
class SheddingActionButtonDelegate<Rules, false> {
public:
    virtual ~SheddingActionButtonDelegate() = default;

    virtual void onSendDanh() {}  // "Đánh bài": play the chosen cards
    virtual void onSendBo() {}    // "Bỏ lượt": pass
    virtual void onHa() {}        // "Bỏ chọn": drop the choice
};

template <class Rules>
class SheddingActionButtonDelegate<Rules, true> : public SheddingActionButtonDelegate<Rules, false> {
public:
    virtual void onSendBao() {}     // "Báo sâm": declare
    virtual void onSendHuyBao() {}  // "Bỏ báo": decline
};
