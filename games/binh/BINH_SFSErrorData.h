#pragma once

#include "net/ErrorData.h"

// "error_rs" at the Mậu binh table: the shared record, the same three fields.
using BINH_SFSErrorData = ErrorData;
