#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "core/GVariables.h"
#include "core/NativeEntry.h"
#include "core/Settings.h"
#include "core/Singleton.h"
#include "net/SFSConnection.h"
#include "platform/device/DesktopJavaSide.h"
#include "platform/device/DeviceOutbox.h"
#include "platform/device/JavaBridge.h"
#include "platform/host/Screen.h"
#include "platform/notice/NoticeBoard.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/web/WebClient.h"
#include "store/ItemNapChip.h"
#include "store/NapChipLayer.h"
#include "store/StoreService.h"
#include "tests/support/Dialogs.h"
#include "tools/peer/WebPeer.h"
#include "ui/AlertPopup.h"

// The store against the web peer's top-up services and the desktop Java
// side, whose SMS and purchases land in an outbox file. The hub opens on a bare
// screen as the lobby opens it; game-server requests are only recorded.
class StoreFixture : public ::testing::Test {
protected:
    using Outbox = std::vector<std::pair<std::string, std::string>>;

    explicit StoreFixture(platform::Extent2 frame = {960, 640}) : test(frame) {}

    void SetUp() override
    {
        savedSettings = Settings::instance();
        std::string pattern = (std::filesystem::temp_directory_path() / "orvanta-store-XXXXXX").string();
        folder = ::mkdtemp(pattern.data());

        std::string error;
        WebPeer::Data data;
        ASSERT_TRUE(WebPeer::Data::load(WebPeer::Data::defaultFolder(), data, error)) << error;
        web = std::make_unique<WebPeer>(data);
        ASSERT_GT(web->start(0), 0);
        Settings::instance().m_sSmsTopupBase = web->baseUrl();
        Settings::instance().m_sItemListBase = web->baseUrl();

        GVariables::m_iPellavoId = 12;
        GVariables::m_IdAppNapChip = 30;
        GVariables::indexPartner = 0;
        SFSConnection::setRequestTap([this](const std::string& command, const platform::ParamObject::Ptr&) {
            requests.push_back(command);
        });
        for (const char* name : {"IAP_STARTPURCHASE", "IAP_SUCESSFULL", "IAP_ERROR"})
            platform::NoticeBoard::instance().addObserver(this, name, [this, name](platform::CountedObject*) {
                notices.push_back(name);
            });
        installJavaSide(1);
        test.runScreen();
    }

    void TearDown() override
    {
        platform::WebClient::instance().dropAll();
        StoreService::instance().reset();
        SFSConnection::setRequestTap(nullptr);
        platform::JavaBridge::instance().clear();
        test.host().reset();
        web.reset();
        Settings::instance() = savedSettings;
        GVariables::m_iPellavoId = 0;
        GVariables::m_IdAppNapChip = 0;
        GVariables::indexPartner = 0;
        std::filesystem::remove_all(folder);
    }

    // The desktop stand-ins, answering every purchase with this code.
    void installJavaSide(int purchaseResult)
    {
        platform::JavaBridge::instance().clear();
        platform::DesktopJavaSide::Values values;
        values.purchaseResult = purchaseResult;
        values.purchaseMessage = "receipt-7f3a";
        values.outboxPath = outboxPath();
        platform::DesktopJavaSide::EntryPoints entry;
        entry.purchaseResult = &NativeEntry::IAPCallback;
        platform::DesktopJavaSide::install(platform::JavaBridge::instance(), {GVariables::m_sAppPackage}, values, entry);
    }

    // A hub as its hosts open it: made with new, tagged, opened, added at z-order 10.
    // popIn false: no frame runs, so no reply can have arrived yet.
    NapChipLayer* openHub(bool popIn = true)
    {
        auto* hub = new NapChipLayer();
        hub->setTag(NapChipLayer::kTag);
        hub->onOpen();
        test.screen()->addChild(hub, 10);
        if (popIn)
            test.advance(0.5);
        return hub;
    }
    NapChipLayer* hub() const { return test.findByType<NapChipLayer>(); }
    // Scrolls the row to the middle of the channel list, then taps it.
    bool tapRow(const std::string& title)
    {
        for (ItemNapChip* row : hub()->getRows()) {
            if (row->getKey() != title)
                continue;
            platform::ScrollPane* list = hub()->getChannelList();
            const float away = list->getWorldBoundingBox().midY() - row->getWorldBoundingBox().midY();
            list->scrollBy({0, away});
            return test.tap(row->getTouchButton());
        }
        return false;
    }
    bool waitForSmsOptions() { return test.pumpUntil([this] { return hub() && !hub()->getDataSMS().empty(); }); }

    std::string outboxPath() const { return folder + "/outbox.jsonl"; }
    Outbox outbox() const { return platform::DeviceOutbox::readAll(outboxPath()); }
    std::vector<AlertPopup*> boxes() const { return testsupport::openBoxes(test); }
    // Frames until the web client has nothing left to deliver.
    bool settle()
    {
        return test.pumpUntil([] { return platform::WebClient::instance().unhandled() == 0; });
    }

    platform::testing::TestHost test;
    std::unique_ptr<WebPeer> web;
    Settings savedSettings;
    std::string folder;
    std::vector<std::string> requests;   // game-server commands
    std::vector<std::string> notices;    // the purchase notifications, in order
};
