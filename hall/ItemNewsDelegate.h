#pragma once

#include <string>

// Told the content of the news row whose arrow the player tapped.
class ItemNewsDelegate {
public:
    virtual ~ItemNewsDelegate() = default;
    virtual void onItemNews(const std::string& content) { (void)content; }
};
