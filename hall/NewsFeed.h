#pragma once

#include <string>
#include "core/NewsData.h"
#include "platform/base/CountedList.h"

namespace platform {
class WebResponse;
}

// Reading the publisher's news file. The fields are positional: the root's
// first child holds the items, and an item's first three child elements,
// whatever their names, are numLink, label and linkTo. The parser expands only
// the predefined and character entities; it neither loads a DTD nor resolves
// an entity of its own, so a hostile file cannot reach a file or the network.
class NewsFeed {
public:
    static constexpr const char* kPath = "/news.xml";
    static constexpr const char* kTag = "GET immediate config";  // the tag this request has always carried

    // Appends the file's items in order; false, appending nothing, when it is not XML.
    static bool parse(const std::string& xml, platform::CountedList<NewsData>& out);
    // Only a whole 2xx reply counts: an error page that happens to be XML is no news.
    static bool isUsable(const platform::WebResponse* response);
};
