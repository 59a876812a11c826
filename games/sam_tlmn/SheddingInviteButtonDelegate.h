#pragma once

// Listener of a table's invite buttons; the table scene implements it and outlives the buttons.
template <class Rules>
class SheddingInviteButtonDelegate {
public:
    virtual ~SheddingInviteButtonDelegate() = default;

    virtual void onSendGetListWaiting() {}  // fetch the players waiting to be invited
};
