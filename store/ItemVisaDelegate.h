#pragma once

#include <string>

// Told when the player taps an in-app product.
class ItemVisaDelegate {
public:
    virtual ~ItemVisaDelegate() = default;
    virtual void onItemVisa(const std::string& key) { (void)key; }
};
