#pragma once

#include <string>

#include "platform/base/CountedObject.h"

// A failed zone sign-in.
class SFSLoginError : public platform::CountedObject {
public:
    static SFSLoginError* create();

    std::string msg;  // the error's "msg", or empty
};
