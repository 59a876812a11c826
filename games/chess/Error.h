#pragma once

#include "net/ErrorData.h"

// "error_rs" at the chess tables, and the empty record of "UNDO": the shared wire
// format and fields (flag, command, message) under the tables' own name.
using Error = ErrorData;
using CU_Error = ErrorData;
