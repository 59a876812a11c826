#pragma once

#include "net/ListWaitingData.h"

// The Cờ úp table's name for the waiting list; the wire format is the shared one.
using CU_ListWaitingData = ListWaitingData;
