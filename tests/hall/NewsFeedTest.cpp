/*
 * Checks how NewsFeed::parse turns news XML into NewsData records and how NewsFeed::isUsable
 * judges a web reply. The parse tests hand a string and a CountedList to the parser, and read()
 * copies the resulting records into plain Items where whole lists are compared. parse reports
 * through its return value whether the document could be read, so the tests check both that value
 * and what the list holds afterwards. The last test feeds text rendered by the peer back into
 * parse, which ties the writer and the reader to one format.
 */
#include "hall/NewsFeed.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/TestHost.h"
#include "platform/web/WebRequest.h"
#include "platform/web/WebResponse.h"
#include "tools/peer/NewsFeed.h"

using platform::CountedList;

namespace {

// A plain copy of the three texts of a record, in child order: first, second, third. The defaulted
// == compares all three, so EXPECT_EQ can take whole vectors.
struct Item {
    std::string numLink, label, linkTo;
    bool operator==(const Item&) const = default;
};

std::vector<Item> read(const CountedList<NewsData>& list)
{
    std::vector<Item> out;
    for (NewsData* n : list)
        out.push_back({n->numLink, n->label, n->linkTo});
    return out;
}

// The records are autoreleased: a host drains its pool when the test ends.
class NewsFeedTest : public ::testing::Test {
protected:
    platform::testing::TestHost host;
};

TEST_F(NewsFeedTest, ItemsArePositionalChildrenOfTheRootsFirstChild)
{
    // Position decides the field, not the tag: in the second case <linkTo>9</linkTo> comes first,
    // so its 9 lands in numLink, and <label> comes third, so its text lands in linkTo.
    const struct {
        const char* why;
        std::string xml;
        std::vector<Item> items;
    } cases[] = {
        {"two whole items",
         "<news><items><item><a>1</a><b>Nội dung một</b><c>Tiêu đề một</c></item>"
         "<item><a>2</a><b>Nội dung hai</b><c>Tiêu đề hai</c></item></items></news>",
         {{"1", "Nội dung một", "Tiêu đề một"}, {"2", "Nội dung hai", "Tiêu đề hai"}}},
        {"names do not matter, a fourth child is ignored",
         "<r><l><x><linkTo>9</linkTo><numLink>body</numLink><label>title</label><z>more</z></x></l></r>",
         {{"9", "body", "title"}}},
        {"two children: no title", "<r><l><i><a>1</a><b>body</b></i></l></r>", {{"1", "body", ""}}},
        {"an empty child and no children", "<r><l><i><a/><b></b><c>t</c></i><i/></l></r>", {{"", "", "t"}, {"", "", ""}}},
        {"text, comments and attributes between elements are skipped",
         "<r>lead<!-- c --><l k=\"v\">x<i>y<a>1</a> <b>2</b><c>3</c></i></l><l><i><a>other list</a></i></l></r>",
         {{"1", "2", "3"}}},
        {"predefined and character entities are decoded",
         "<r><l><i><a>&amp;</a><b>&lt;b&gt; &quot;q&quot; &#7841;&#x1EA1;</b><c>A&amp;B</c></i></l></r>",
         {{"&", "<b> \"q\" ạạ", "A&B"}}},
        {"whitespace is kept", "<r><l><i><a> 1 </a><b>x\n y</b><c>t</c></i></l></r>", {{" 1 ", "x\n y", "t"}}},
        {"a root without a list", "<r/>", {}},
        {"a list without items", "<r><l/></r>", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        CountedList<NewsData> list;
        // A well-formed document counts as success even when it yields nothing: <r/> returns true
        // and leaves the list empty.
        EXPECT_TRUE(NewsFeed::parse(c.xml, list));
        EXPECT_EQ(read(list), c.items);
    }
}

TEST_F(NewsFeedTest, ABrokenFileAddsNothingAndKeepsWhatWasThere)
{
    // The third string holds a complete item and lacks only </r>. A parser that appended items
    // while reading would already have added that one before it met the error.
    const char* broken[] = {
        "", "not xml", "<r><l><i><a>1</a></i></l>", "<r><l><i><a>1</b></i></l></r>", "<html><body>404</body>",
    };
    for (const char* xml : broken) {
        SCOPED_TRACE(xml);
        CountedList<NewsData> list;
        // One record is put in first so that both mistakes show: a size of 0 would mean the list
        // was cleared, 2 that a partial result was added.
        list.pushBack(NewsData::create());
        EXPECT_FALSE(NewsFeed::parse(xml, list));
        EXPECT_EQ(list.size(), 1u);
    }
}

TEST_F(NewsFeedTest, NoDtdNoExternalEntityNoExpansion)
{
    const char* hostile[] = {
        // an external entity naming a local file
        "<!DOCTYPE r [<!ENTITY xxe SYSTEM \"file:///etc/hostname\">]><r><l><i><a>1</a><b>&xxe;</b><c>t</c></i></l></r>",
        // an external DTD
        "<!DOCTYPE r SYSTEM \"http://127.0.0.1:1/evil.dtd\"><r><l><i><a>1</a><b>&ent;</b><c>t</c></i></l></r>",
        // nested internal entities that would grow without bound
        "<!DOCTYPE r [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\">"
        "<!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">]><r><l><i><a>1</a><b>&c;</b><c>t</c></i></l></r>",
    };
    for (const char* xml : hostile) {
        SCOPED_TRACE(xml);
        CountedList<NewsData> list;
        NewsFeed::parse(xml, list);  // refused or kept literal: either way nothing was fetched or grown
        for (NewsData* n : list) {
            // A reference kept as text, such as &c; with its 3 characters, passes. Full expansion
            // would give 10 x 10 x 10 = 1000 letters, and the search below also catches a single
            // expanded &a;.
            EXPECT_LT(n->label.size(), 16u);
            EXPECT_EQ(n->label.find("aaaa"), std::string::npos);
        }
    }
    // Neither this run of 100000 opening brackets nor the tags built below form a complete
    // document, so parse has to return false for both, and it has to return at all.
    const std::string garbage(100000, '<');
    std::string nested;  // deeper than any feed: refused, not a stack overflow
    for (int i = 0; i < 20000; ++i)
        nested += "<e>";
    CountedList<NewsData> list;
    EXPECT_FALSE(NewsFeed::parse(nested, list));
    EXPECT_FALSE(NewsFeed::parse(garbage, list));
}

TEST_F(NewsFeedTest, OnlyAWhole2xxReplyIsUsable)
{
    const struct {
        long status;
        bool succeed;
        // The last row shows that the status alone does not decide: 200 with succeed false is
        // refused.
        bool usable;
    } cases[] = {
        {200, true, true}, {204, true, true}, {404, false, false}, {500, false, false},
        {-1, false, false}, {200, false, false},  // a reply cut short
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        platform::WebResponse* r = platform::WebResponse::create(platform::WebRequest::create());
        r->setResponseCode(c.status);
        r->setSucceed(c.succeed);
        EXPECT_EQ(NewsFeed::isUsable(r), c.usable);
    }
    // A null response is a valid argument and counts as not usable.
    EXPECT_FALSE(NewsFeed::isUsable(nullptr));
}

TEST_F(NewsFeedTest, ThePeersFileReadsBackAsWritten)
{
    std::vector<peer::NewsFeed::Item> items = peer::NewsFeed::defaultItems();
    // Markup characters in both texts force render to escape what parse decodes. Written raw, the
    // < in "a < b" would make the document malformed.
    items.push_back({"4", "a < b & \"c\" > d", "Ký tự <đặc biệt>"});
    CountedList<NewsData> list;
    ASSERT_TRUE(NewsFeed::parse(peer::NewsFeed::render(items), list));
    // This has to stop the test on a mismatch, because the loop indexes the parsed list by the
    // positions of items and would run past the end of a shorter one.
    ASSERT_EQ(list.size(), items.size());
    for (size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(i);
        // The parentheses around Item keep the macro from splitting its braces at the commas.
        EXPECT_EQ(read(list)[i], (Item{items[i].numLink, items[i].label, items[i].linkTo}));
    }
}

}  // namespace
