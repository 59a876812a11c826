#include "games/binh/BINH_TableSeams.h"

#include "games/binh/BINH_GameScene.h"
#include "ui/ChatLayer.h"
#include "ui/ChatToast.h"
#include "ui/FinishPlayerData.h"
#include "ui/OVFinishPopup.h"
#include "ui/OVPassLockLayer.h"
#include "ui/TALA_SettingMenu.h"

using namespace platform;

BINH_TableSeams& BINH_TableSeams::instance()
{
    static BINH_TableSeams seams = standIns();
    return seams;
}

BINH_TableSeams BINH_TableSeams::standIns()
{
    BINH_TableSeams s;
    // The shared side menu and chat panel; the table is their listener.
    s.makeSideMenu = [](BINH_GameScene& scene) -> ViewElement* {
        auto* menu = new TALA_SettingMenu(&scene);
        menu->autorelease();  // the table's tree keeps it
        return menu;
    };
    s.resetLeaveToggle = [](ViewElement* menu) {
        if (auto* m = dynamic_cast<TALA_SettingMenu*>(menu))
            m->resetHetVanXinThoi();
    };
    s.makeChatPanel = [](BINH_GameScene& scene, const std::vector<std::string>& history) -> ViewElement* {
        return new ChatLayer(history, &scene);  // the host's reference is the one new gives
    };
    s.updateChatPanel = [](ViewElement* panel, const std::vector<std::string>& history) {
        if (auto* chat = dynamic_cast<ChatLayer*>(panel))
            chat->addMsg(history);
    };
    // The tables' password prompt; the host's reference is the one new gives.
    s.makePasswordPrompt = [](BINH_GameScene& scene) -> ViewElement* { return new OVPassLockLayer(&scene); };
    // The shared chat bubble; it goes by itself after its lifetime.
    s.makeBubble = [](const std::string& text, int side) -> ViewElement* {
        ChatToast* bubble = ChatToast::create(text, side);
        bubble->setName("chatBubble");
        return bubble;
    };
    // The shared end-of-hand summary; the host's reference is the one new gives.
    s.makeSummary = [](const std::vector<BINH_FinishRow>& rows) -> ViewElement* {
        std::vector<FinishPlayerData*> data;
        for (const BINH_FinishRow& row : rows)
            data.push_back(FinishPlayerData::create(row.name, row.detail, row.moneyChange));
        OVFinishPopup* popup = new OVFinishPopup(data);
        popup->setName("summary");
        return popup;
    };
    return s;
}
