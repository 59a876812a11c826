#pragma once

#include <string>

// The lobby's answer to a tap on a table tile.
class TableLobbyDelegate {
public:
    virtual ~TableLobbyDelegate() = default;
    virtual void onJoinTable(const std::string& name, bool locked, const std::string& password)
    {
        (void)name;
        (void)locked;
        (void)password;
    }
};
