#pragma once

#include <string>

// The Mậu binh and Tá lả tables' answer to their password prompt (OVPassLockLayer).
class OVPassLockLayerDelegate {
public:
    virtual ~OVPassLockLayerDelegate() = default;
    virtual void cancelInputLock() {}
    virtual void acceptInputLock(const std::string& password) { (void)password; }
};
