#pragma once

#include <vector>

#include "platform/testing/TestHost.h"
#include "ui/AlertPopup.h"

namespace testsupport {

// The message boxes on the screen that have not closed yet, in tree order.
inline std::vector<AlertPopup*> openBoxes(const platform::testing::TestHost& host)
{
    std::vector<AlertPopup*> out;
    for (AlertPopup* box : host.findAllOfType<AlertPopup>())
        if (!box->isClosed())
            out.push_back(box);
    return out;
}

}  // namespace testsupport
