#include "net/SFSLoginError.h"

SFSLoginError* SFSLoginError::create()
{
    auto* record = new SFSLoginError();
    record->autorelease();
    return record;
}
