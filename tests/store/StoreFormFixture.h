#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/Singleton.h"
#include "net/SFSConnection.h"
#include "platform/room/RoomServerClient.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextInput.h"
#include "store/StoreService.h"
#include "tools/peer/GamePeer.h"
#include "tools/peer/PeerScenario.h"

namespace storetest {

// A form on a plain screen, the session signed in to a local game server that only listens.
class StoreFormTest : public ::testing::Test {
protected:
    static constexpr int kFormTag = 97;

    void SetUp() override
    {
        SFSConnection::setRequestTap(nullptr);
        signIn();
        sheet = platform::Sheet::create();
        test.runScreen(sheet);
    }
    void TearDown() override
    {
        StoreService::instance().reset();
        SFSConnection::mClient.reset();
        server.stop();
        GVariables::m_iSfsId = 0;
        GVariables::m_Marka = 0;
    }

    // What the server answers; by default it only listens.
    virtual std::string scenarioFile() const { return ""; }

    // The session's own client, signed in.
    void signIn()
    {
        peer::PeerScenario scenario;
        std::string error;
        if (scenarioFile().empty())
            ASSERT_TRUE(peer::PeerScenario::parse(R"({"rules": []})", scenario, error)) << error;
        else
            ASSERT_TRUE(peer::PeerScenario::load(scenarioFile(), scenario, error)) << error;
        server.setScenario(std::move(scenario));
        server.addSession("sid-store-1", "me");
        const uint16_t port = server.start();
        ASSERT_NE(port, 0);
        SFSConnection& session = *Singleton<SFSConnection>::getInstance();
        session.initServer();
        session.connectToServer("127.0.0.1", port);
        ASSERT_TRUE(test.pumpUntil([&] {
            session.updateEvent();
            return SFSConnection::mClient->isConnected();
        }));
        GVariables::m_iSfsId = 0;
        session.login("sid-store-1", "", "zone");
        ASSERT_TRUE(test.pumpUntil([&] {
            session.updateEvent();
            return GVariables::m_iSfsId > 0;
        }));
    }

    // Opens a form made with new on the screen, past its pop-in.
    template <class Form>
    Form* show(Form* form)
    {
        form->onOpen();
        sheet->addChild(form, 10, kFormTag);
        test.advance(0.5);
        return form;
    }
    bool shown() const { return sheet->getChildByTag(kFormTag) != nullptr; }

    // Replaces what the field holds, then lets the form settle back and its buttons come back.
    void retype(platform::TextInput* field, const std::string& typed)
    {
        ASSERT_TRUE(test.attach(field));
        test.erase(static_cast<int>(field->getCharacterCount()));
        test.type(typed);
        test.detach();
        test.advance(0.3);
    }

    // The requests of `command` the server has, once it has also seen a marker sent after them.
    std::vector<peer::PeerRequest> sentSoFar(const std::string& command)
    {
        const std::string marker = "marker" + std::to_string(++markers);
        Singleton<SFSConnection>::getInstance()->sendRequest(marker);
        EXPECT_TRUE(server.waitFor([&](const std::vector<peer::PeerRequest>& all) {
            for (const auto& r : all)
                if (r.command == marker)
                    return true;
            return false;
        }));
        return server.requests(command);
    }

    platform::testing::TestHost test;
    peer::GamePeer server;
    platform::Sheet* sheet = nullptr;
    int markers = 0;
};

}  // namespace storetest
