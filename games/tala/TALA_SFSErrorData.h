#pragma once

#include "net/ErrorData.h"

// "error_rs" at the Tá lả table: the shared error record under the table's own name,
// so a kick can hand it on as the lobby's ErrorData.
class TALA_SFSErrorData : public ErrorData {
public:
    static TALA_SFSErrorData* create();  // autoreleased
};
