#include "net/SFSLoginError.h"

SFSLoginError* SFSLoginError::create() { return platform::autoreleased<SFSLoginError>(); }
