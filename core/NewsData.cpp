#include "core/NewsData.h"

NewsData* NewsData::create()
{
    auto* item = new NewsData();
    item->autorelease();
    return item;
}
