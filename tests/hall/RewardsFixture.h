/*
 * Gives tests of the rewards popups a signed-in player, a plain sheet and a web peer of their own.
 * SetUp starts the peer and points the mission address at it, show() puts a popup on the sheet,
 * and settleWeb() waits for replies before a test looks at the result. Settings and GVariables are
 * shared by the whole program, so TearDown puts them back for the next test.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/Settings.h"
#include "platform/base/RandomSource.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"
#include "platform/web/WebClient.h"
#include "tests/support/Dialogs.h"
#include "tools/peer/WebPeer.h"
#include "ui/AlertPopup.h"

namespace halltest {

// A rewards popup on a plain screen, its service the web peer on a port the system picked,
// the player signed in there.
class RewardsFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved = Settings::instance();
        WebPeer::Data data;
        std::string error;
        ASSERT_TRUE(WebPeer::Data::load(WebPeer::Data::defaultFolder(), data, error)) << error;
        web = std::make_unique<WebPeer>(data);
        ASSERT_GT(web->start(0), 0);
        // The address is known only once the peer runs, because port 0 lets the system choose one.
        Settings::instance().m_sMissionBase = web->baseUrl();
        GVariables::m_iPellavoId = 1002;
        GVariables::m_IdAppNapChip = 30;
        // The session comes from the peer itself and for the same id as m_iPellavoId, so the
        // service knows the player.
        GVariables::m_sSid = web->issueSession(1002, "Lan");
        sheet = platform::Sheet::create();
        test.runScreen(sheet);
    }
    void TearDown() override
    {
        // Requests still under way are dropped while the peer and the sheet exist, before anything
        // else is taken down.
        platform::WebClient::instance().dropAll();
        platform::NoticeBoard::instance().removeAllObservers(this);
        platform::RandomSource::install(nullptr);
        Settings::instance() = saved;
        GVariables::m_iPellavoId = 0;
        GVariables::m_IdAppNapChip = 0;
        GVariables::m_sSid.clear();
    }

    // Opens a popup made with new, past its pop-in.
    template <class Popup>
    Popup* show(Popup* popup)
    {
        popup->onOpen();
        sheet->addChild(popup, 10);
        test.advance(0.5);
        return popup;
    }
    void settleWeb()
    {
        // Waits at most five seconds for the web client, and the frame after it lets the screen
        // catch up with the replies.
        ASSERT_TRUE(platform::WebClient::instance().waitIdle(std::chrono::seconds(5)));
        test.frame();
    }
    std::vector<AlertPopup*> boxes() const { return testsupport::openBoxes(test); }

    platform::testing::TestHost test;
    std::unique_ptr<WebPeer> web;
    Settings saved;
    platform::Sheet* sheet = nullptr;
};

}  // namespace halltest
