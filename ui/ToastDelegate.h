#pragma once

// Told when a chat bubble that lived its full time goes away.
class ToastDelegate {
public:
    virtual ~ToastDelegate() = default;
    virtual void onRemoveToast() {}
};
