#pragma once

#include <string>

#include "platform/base/CountedObject.h"

// A failed zone sign-in.
class SFSLoginError : public platform::CountedObject {
public:
    static SFSLoginError* create();
    // The server's error text is JSON: msg is its text member "msg", else empty.
    static SFSLoginError* fromErrorMessage(const std::string& errorMessage);

    std::string msg;  // the error's "msg", or empty
};
