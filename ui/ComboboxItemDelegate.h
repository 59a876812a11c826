#pragma once

#include <string>

// How a drop-down row reports a tap to its list (Combobox).
class ComboboxItemDelegate {
public:
    virtual ~ComboboxItemDelegate() = default;
    virtual void onSelectedIdx(const std::string& key, bool silent) { (void)key; (void)silent; }
};
