#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/TextInput.h"
#include "ui/AlertPopup.h"
#include "ui/PassLockLayer.h"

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

// The lobby's table password prompt, while it is open.
inline PassLockLayer* openPrompt(const platform::testing::TestHost& host)
{
    for (PassLockLayer* p : host.findAllOfType<PassLockLayer>())
        if (!p->isClosed())
            return p;
    return nullptr;
}

// Types into the open prompt and taps its OK once it has moved back down.
inline void enterPassword(platform::testing::TestHost& host, const std::string& password)
{
    PassLockLayer* prompt = openPrompt(host);
    ASSERT_NE(prompt, nullptr);
    ASSERT_TRUE(host.attach(prompt->getField()));
    host.type(password);
    host.detach();
    host.advance(0.3);  // the prompt moves back down before its buttons answer
    ASSERT_TRUE(host.tap(prompt->getOkButton()));
}

}  // namespace testsupport
