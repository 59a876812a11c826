#pragma once

#include <string>

// Told the key of every entry the player picks in a Combobox.
class ComboboxDelegate {
public:
    virtual ~ComboboxDelegate() = default;
    virtual void onComboboxSelected(const std::string& key) { (void)key; }
};
