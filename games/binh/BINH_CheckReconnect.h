#pragma once

#include "net/RemindData.h"

// "check_reconnect" at the Mậu binh table: the shared record, message and roomName.
using BINH_CheckReconnect = RemindData;
