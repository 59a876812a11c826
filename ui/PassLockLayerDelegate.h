#pragma once

#include <string>

// The lobby's answer to its table password prompt (PassLockLayer).
class PassLockLayerDelegate {
public:
    virtual ~PassLockLayerDelegate() = default;
    virtual void cancelInputLock() {}
    virtual void acceptInputLock(const std::string& password) { (void)password; }
};
