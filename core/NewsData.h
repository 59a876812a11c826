#pragma once

#include <string>

#include "platform/base/CountedObject.h"

// One news item of the feed, its texts in feed order.
class NewsData : public platform::CountedObject {
public:
    static NewsData* create();

    std::string numLink;  // not shown
    std::string label;    // the item's content
    std::string linkTo;   // the item's title
};
