// The news file: any text in. A refused file leaves the list as it was; an
// accepted one appends whole items only, and reading it again gives the same.
#include <string>

#include "fuzz/FuzzCheck.h"
#include "hall/NewsFeed.h"
#include "platform/base/ReleasePool.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string xml(reinterpret_cast<const char*>(data), size);
    {
        platform::CountedList<NewsData> list;
        NewsData* kept = NewsData::create();
        kept->label = "kept";
        list.pushBack(kept);

        const bool read = NewsFeed::parse(xml, list);
        FUZZ_CHECK(list.size() >= 1 && list.at(0) == kept && kept->label == "kept");
        if (!read) {
            FUZZ_CHECK(list.size() == 1);
        } else {
            platform::CountedList<NewsData> again;
            FUZZ_CHECK(NewsFeed::parse(xml, again));
            FUZZ_CHECK(again.size() + 1 == list.size());
            for (size_t i = 0; i < again.size(); ++i) {
                const NewsData* a = again.at(i);
                const NewsData* b = list.at(i + 1);
                FUZZ_CHECK(a != nullptr && b != nullptr);
                FUZZ_CHECK(a->numLink == b->numLink && a->label == b->label && a->linkTo == b->linkTo);
            }
        }
    }
    platform::ReleasePool::instance().drain();
    return 0;
}
