#include "net/PublicMsgData.h"

PublicMsgData* PublicMsgData::create() { return platform::autoreleased<PublicMsgData>(); }
