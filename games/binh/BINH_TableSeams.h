#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/view/Geometry.h"

class BINH_GameScene;

namespace platform {
class ViewElement;
}

// One row of the end-of-hand summary.
struct BINH_FinishRow {
    std::string name;             // empty for a player no longer at the table
    std::string detail;
    double moneyChange = 0;
};

// Where the table meets the shared widgets it does not own: the chat panel and bubble,
// the password prompt, the summary popup and the side menu. Each hook makes the shared
// widget; tests replace a hook to watch the table.
struct BINH_TableSeams {
    // The side menu, added at z 100; it calls the scene's onCapturePress, onXinThoiPress,
    // onShowTongKetPress, onSettingPress and onChatPress. None: no menu.
    std::function<platform::ViewElement*(BINH_GameScene& scene)> makeSideMenu;
    // Clears the menu's "Hết ván xin thôi" toggle.
    std::function<void(platform::ViewElement* menu)> resetLeaveToggle;
    // The chat panel over the history, newest last; it calls scene.onSendChat(text). None: no panel.
    std::function<platform::ViewElement*(BINH_GameScene& scene, const std::vector<std::string>& history)> makeChatPanel;
    std::function<void(platform::ViewElement* panel, const std::vector<std::string>& history)> updateChatPanel;
    // A chat bubble: side 1 anchors at its left edge, 3 at its right, any other at its centre.
    // It removes itself after a few seconds.
    std::function<platform::ViewElement*(const std::string& text, int side)> makeBubble;
    // The table password prompt; it calls scene.acceptInputLock(text) or scene.cancelInputLock().
    std::function<platform::ViewElement*(BINH_GameScene& scene)> makePasswordPrompt;
    // The summary popup of the rows.
    std::function<platform::ViewElement*(const std::vector<BINH_FinishRow>& rows)> makeSummary;

    static BINH_TableSeams& instance();   // starts with the stand-ins
    static BINH_TableSeams standIns();
};
