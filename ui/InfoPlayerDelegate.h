#pragma once

// Told when the player asks for the top-up store from their own card.
class InfoPlayerDelegate {
public:
    virtual ~InfoPlayerDelegate() = default;
    virtual void onNapChipPress() {}
};
