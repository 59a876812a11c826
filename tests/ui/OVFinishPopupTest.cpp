/*
 * Opens the summary popup with lists of finished players and checks the labels of each row, the
 * height of the scrolled area, who keeps the row records alive and how the popup closes. Rows are
 * read as the direct children of the list's inner container, and each row's labels by their
 * position. The popup takes hold of the records when it is constructed but builds the labels when
 * it opens, and the tests step between those two moments.
 */
#include "ui/OVFinishPopup.h"

#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/TextLabel.h"
#include "tests/ui/PopupFixture.h"

using namespace platform;

namespace {

class OVFinishPopupTest : public uitest::PopupTest {
protected:
    // The texts of a row element: name, detail, money.
    static std::vector<std::string> texts(ViewElement* row)
    {
        std::vector<std::string> out;
        // The cast is unchecked, so this holds only while every child of a row is a TextLabel.
        for (ViewElement* child : row->getChildren())
            out.push_back(static_cast<TextLabel*>(child)->getString());
        return out;
    }
    std::vector<ViewElement*> rows(OVFinishPopup* popup) const
    {
        return popup->getList()->getInnerContainer()->getChildren();
    }
};

// Sets the caller's flag when it is destroyed, so the flag must outlive the row.
struct TrackedRow : FinishPlayerData {
    bool* freed;
    explicit TrackedRow(bool* f) : freed(f) {}
    ~TrackedRow() override { *freed = true; }
};

}  // namespace

TEST_F(OVFinishPopupTest, RowsShowTheCutNameTheDetailAndTheSignedChange)
{
    const struct {
        const char* name;
        double money;
        const char* shownName;
        const char* shownMoney;
    } cases[] = {
        {"abcdefghij", 1500, "abcdefghij", "1.500"},          // exactly 10 bytes: whole
        {"abcdefghijk", -1500, "abcdefgh...", "-1.500"},      // 11 bytes: the first 8 and "..."
        {"Lê Thị Hồng", 0, "Lê Th...", "0"},                 // byte 8 falls inside "ị"
    };
    std::vector<FinishPlayerData*> list;
    for (const auto& c : cases)
        list.push_back(FinishPlayerData::create(c.name, "Ù khan", c.money));
    auto* popup = open(new OVFinishPopup(list));
    ASSERT_EQ(rows(popup).size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_EQ(texts(rows(popup)[i]), (std::vector<std::string>{cases[i].shownName, "Ù khan", cases[i].shownMoney}));
    }
    // Child 1 is the detail, between the name and the money.
    auto* detail = static_cast<TextLabel*>(rows(popup)[0]->getChildren()[1]);
    EXPECT_EQ(detail->getTextColor(), Rgba4(Rgb3::yellow()));
    // 960 * 0.75 is 720, and half of that is 360.
    EXPECT_FLOAT_EQ(detail->getDimensions().width, 960 * 0.75f / 2) << "half the background's shown width";
}

TEST_F(OVFinishPopupTest, KeepsItsRowsWhenTheTableDropsOrChangesItsList)
{
    bool freed = false;
    auto* row = new TrackedRow(&freed);
    row->name = "Lan";
    row->detail = "Móm";
    row->moneyChange = -200;
    row->autorelease();  // the table kept nothing
    auto* popup = new OVFinishPopup({row});
    // This frame drains the pool before the popup opens, so the constructor must already have
    // taken its own reference. Taking it in onOpen would be too late.
    test.frame();
    EXPECT_FALSE(freed);
    open(popup);
    // The labels hold text made at opening, so a later change to the record doesn't reach them.
    row->name = "changed later";
    EXPECT_EQ(texts(rows(popup)[0]), (std::vector<std::string>{"Lan", "Móm", "-200"})) << "built when it opened";
    ASSERT_TRUE(test.tap(popup->getCloseButton()));
    test.frame();
    EXPECT_TRUE(freed) << "given up with the popup";
}

TEST_F(OVFinishPopupTest, InnerHeightCountsEachNameTwice)
{
    auto* popup = open(new OVFinishPopup({FinishPlayerData::create("a", "x", 1), FinishPlayerData::create("b", "y", 2)}));
    float rowsHeight = 0, names = 0;
    for (ViewElement* row : rows(popup)) {
        rowsHeight += row->getContentSize().height;
        names += row->getChildren()[0]->getContentSize().height;
    }
    const float inner = popup->getList()->getInnerContainerSize().height;
    // A row's height already covers its name, so adding the names once more leaves room below the
    // last row. The height doesn't go under 640 * 8 / 20, which is 256, however few rows there
    // are.
    EXPECT_FLOAT_EQ(inner, std::max(rowsHeight + names, 640 * 8 / 20.0f)) << "the blank space at the bottom is kept";
}

TEST_F(OVFinishPopupTest, EmptyListAndCloseWhenTheTouchEndsOnIt)
{
    // Made without a list, the popup must still open and give a working close button.
    auto* popup = open(new OVFinishPopup());
    EXPECT_TRUE(rows(popup).empty());
    const Point2 close = popup->getCloseButton()->getWorldCenter();
    test.press(close);
    EXPECT_FALSE(popup->isClosed()) << "nothing as the finger lands";
    test.release({0, 0});
    EXPECT_FALSE(popup->isClosed()) << "a touch that left the button does nothing";
    test.press(close);
    test.release(close);
    EXPECT_TRUE(popup->isClosed());
    test.frame();
    EXPECT_FALSE(popupShown());
}
