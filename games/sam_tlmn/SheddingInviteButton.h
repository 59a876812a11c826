#pragma once

#include "games/sam_tlmn/SheddingInviteButtonDelegate.h"
#include "platform/base/CancelToken.h"
#include "platform/input/Touch.h"
#include "platform/view/FramePanel.h"

// One invite button on each other seat's position. The table adds it under the seats (z 1
// against their 2), so an occupied seat covers its button and an empty one shows it; the
// widget itself never changes its buttons. Left at the origin, positions are screen positions.
template <class Rules>
class SheddingInviteButton : public platform::FramePanel {
public:
    using GameRules = Rules;
    using Delegate = SheddingInviteButtonDelegate<Rules>;

    static constexpr int kTournamentZone = 3;  // GVariables::m_iCurrentZone of the tournament hall

    static SheddingInviteButton* create();

    void setDelegate(Delegate* listener) { m_pListener = listener; }  // not owned
    // Nobody is invited into a game under way: hidden from the deal (or joining one in progress)
    // until the table is reset.
    void setGameRunning(bool running) { setVisible(!running); }
    // Never shown in the tournament zone, whoever asks: its tables are seated by the server.
    void setVisible(bool visible) override;

    const char* typeName() const override { return "InviteButton"; }

protected:
    SheddingInviteButton() = default;
    bool init() override;

private:
    void onInvitePress(platform::Widget* sender, platform::TouchPhase phase);  // touch-ended only

    Delegate* m_pListener = nullptr;
    platform::CancelToken m_token;  // a button's call-back may outlive the widget
};
