#include "tools/peer/WebPeer.h"
