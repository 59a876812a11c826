#pragma once

#include <cstdint>
#include <string>

#include "net/SFSUserInfoData.h"
#include "platform/base/CountedObject.h"
#include "ui/BasePopup.h"
#include "ui/InfoPlayerDelegate.h"

class ImageLoader;

namespace platform {
class Picture;
class PushButton;
class TextLabel;
}  // namespace platform

// A player's card at the table: avatar, VIP badge, name, level, chips, tier.
// On the player's own card, where the current game allows top-ups, a button
// closes the card and asks the host for the store.
class InfoPlayer : public BasePopup {
public:
    InfoPlayer(InfoPlayerDelegate* listener, SFSUserInfoData* user);
    explicit InfoPlayer(SFSUserInfoData* user);

    void onOpen() override;
    void onClose() override;

    // --- the tier table; other tiers are "Thường" without a badge
    static std::string tierText(int32_t tier);
    static std::string tierBadge(int32_t tier);    // "" for none
    static bool topUpAllowed();                    // the current game's first configuration entry says so

    const std::string& getInfo() const { return m_sInfo; }
    SFSUserInfoData* getUser() const { return m_pUser.get(); }
    platform::PushButton* getCloseButton() const { return m_pClose; }
    platform::PushButton* getNapButton() const { return m_pNap; }   // none unless shown
    platform::Picture* getBadge() const { return m_pBadge; }
    platform::TextLabel* getText() const { return m_pText; }
    ImageLoader* getAvatar() const { return m_pAvatar; }

    const char* typeName() const override { return "InfoPlayer"; }

private:
    void onTouchCloseBtn();
    void onTouchNapBtn();

    std::string m_sInfo;
    InfoPlayerDelegate* m_pListener = nullptr;            // not owned
    platform::Retained<SFSUserInfoData> m_pUser;          // kept: decoded records go with the frame
    platform::PushButton* m_pClose = nullptr;             // children, kept by the tree
    platform::PushButton* m_pNap = nullptr;
    platform::Picture* m_pBadge = nullptr;
    platform::TextLabel* m_pText = nullptr;
    ImageLoader* m_pAvatar = nullptr;
};
