#pragma once

namespace platform {
class CountedObject;
}

// What a message box's OK calls, by the box's kind (AlertPopup). Hosts override
// the operations of the kinds they raise; the order below is the interface's.
class AlertDelegate {
public:
    virtual ~AlertDelegate() = default;
    virtual void onInviteConfirm(platform::CountedObject* data) { (void)data; }          // kind 1
    virtual void onLoginErrorConfirm() {}                                                 // kind 11
    virtual void onJoinRoomErrorConfirm() {}                                              // kind 12
    virtual void onCheckReconnectConfirm(platform::CountedObject* data) { (void)data; }  // kind 3
    virtual void onBackConfirm() {}                                                       // kind 2
    virtual void onSignUpConfirm() {}                                                     // kind 14
    virtual void onDisconnectConfirm() {}                                                 // kind 15
    virtual void onUpdateConfirm() {}                                                     // kind 16, the box stays
    virtual void onCheckNetworkConfirm() {}                                               // kind 17
    virtual void onQuestNewPlayerConfirm() {}                                             // kind 4
};
