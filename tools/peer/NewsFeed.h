#pragma once

#include <string>
#include <vector>

namespace peer {

// The news file the web peer serves at /news.xml: a root, one list element,
// and items of three children in the order the client reads them.
class NewsFeed {
public:
    struct Item {
        std::string numLink;
        std::string label;     // the content
        std::string linkTo;    // the title
    };

    static std::vector<Item> defaultItems();
    static std::string render(const std::vector<Item>& items);  // the texts escaped
    static std::string escape(const std::string& text);
};

}  // namespace peer
