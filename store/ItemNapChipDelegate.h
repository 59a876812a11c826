#pragma once

#include <string>

// Told when the player picks a row of the top-up hub.
class ItemNapChipDelegate {
public:
    virtual ~ItemNapChipDelegate() = default;
    virtual void onItemNapChip(const std::string& key) { (void)key; }
};
