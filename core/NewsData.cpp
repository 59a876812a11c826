/*
 * Builds an empty, autoreleased news item for its caller to fill.
 */
#include "core/NewsData.h"

NewsData* NewsData::create() { return platform::autoreleased<NewsData>(); }
