/*
 * Tests a drop-down list through taps on its box, arrow and rows, with a delegate that collects
 * the reported keys. A selection, tapped or made by onSelectedIdx(), marks every row with that
 * key, takes over the text of the last match, closes the list and reports the key unless it was
 * asked to be silent. Rows take touches only while the list is open, so a test has to tap the
 * arrow or the box before it taps a row.
 */
#include "ui/Combobox.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/DebugLog.h"
#include "platform/testing/TestHost.h"
#include "platform/view/Picture.h"
#include "platform/view/PushButton.h"
#include "platform/view/Sheet.h"

using namespace platform;

namespace {

struct Picks : ComboboxDelegate {
    std::vector<std::string> keys;
    void onComboboxSelected(const std::string& key) override { keys.push_back(key); }
};

// The table settings' turn-time list: three entries, the listener set.
class ComboboxTest : public ::testing::Test {
protected:
    // The sheet holds the combobox after release(), so combo is a borrowed pointer. Rows get a
    // label such as "10s" and the bare number as key, which lets the tests tell the shown text
    // from the reported key.
    void SetUp() override
    {
        Sheet* sheet = Sheet::create();
        combo = new Combobox("khung_trang.png", "nc_khungxam.png", "mui_ten.png", "bg_item_room_hit.png",
                             "gach_ngang.png", Rgb3::white(), Rgb3::yellow(), {200, 40});
        combo->setPosition(480, 560);
        sheet->addChild(combo);
        combo->release();
        for (const char* t : {"10", "15", "20"})
            combo->addItem(std::string(t) + "s", t);
        combo->setSelectedEvent(&picks);
        test.runScreen(sheet);
    }

    // Gives the marks in row order. It returns all of them instead of one index because no row, or
    // several with the same key, can be marked.
    std::vector<bool> chosen() const
    {
        std::vector<bool> out;
        for (size_t i = 0; i < combo->getItemCount(); ++i)
            out.push_back(combo->getItem(i)->isChoosed());
        return out;
    }
    // Works only on an open list. The result says whether the tap landed, so callers assert it
    // before looking at its effects.
    bool tapRow(size_t i) { return test.tap(combo->getItem(i)->getTouchButton()); }

    platform::testing::TestHost test;
    Combobox* combo = nullptr;
    Picks picks;
};

}  // namespace

TEST_F(ComboboxTest, SilentPreselectThenOneReportPerTappedRow)
{
    // The second argument makes the choice silent: the text and the mark change, but the delegate
    // hears nothing.
    combo->onSelectedIdx("15", true);
    EXPECT_TRUE(picks.keys.empty());
    EXPECT_EQ(combo->getBoxText(), "15s");
    EXPECT_EQ(chosen(), (std::vector<bool>{false, true, false}));

    ASSERT_TRUE(test.tap(combo->getArrowButton()));
    ASSERT_TRUE(combo->isListShown());
    // Starts after the preselection, so the lines found below come from the tap on the row.
    LogCapture log;
    ASSERT_TRUE(tapRow(2));
    EXPECT_EQ(picks.keys, std::vector<std::string>{"20"});
    EXPECT_EQ(combo->getBoxText(), "20s");
    EXPECT_EQ(combo->getSelectedKey(), "20");
    EXPECT_EQ(chosen(), (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(combo->isListShown()) << "a pick closes the list";
    EXPECT_TRUE(log.hasLine("Touch on Item 20"));
    EXPECT_TRUE(log.hasLine("SELECT COMBOBOX 20"));
}

TEST_F(ComboboxTest, KeysNoRowHasOrManyRowsHave)
{
    // Adds a fourth row whose key equals that of the second, which is why the expected marks have
    // four entries.
    combo->addItem("15 giây", "15");
    const struct {
        const char* key;
        std::vector<bool> marked;
        const char* label;
    } cases[] = {
        {"99", {false, false, false, false}, "10s"},     // unknown: all unmarked, the label stays
        {"15", {false, true, false, true}, "15 giây"},   // duplicates: all marked, the last one's text
        {"", {false, false, false, false}, "15 giây"},
    };
    combo->onSelectedIdx("10", true);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        picks.keys.clear();
        // Opens the list each time, as otherwise the checks that the selection closed it would
        // hold without it doing anything.
        test.tap(combo->getArrowButton());
        combo->onSelectedIdx(c.key, false);
        EXPECT_EQ(chosen(), c.marked);
        EXPECT_EQ(combo->getBoxText(), c.label);
        EXPECT_FALSE(combo->isListShown());
        EXPECT_FALSE(combo->getRowContainer()->isVisible());
        EXPECT_EQ(picks.keys, std::vector<std::string>{c.key}) << "told even of a key no row has";
    }
}

TEST_F(ComboboxTest, RowsHangBelowTheBoxAndClearAllKeepsTheListHeight)
{
    const float rowHeight = 40;
    Picture* list = combo->getListBackground();
    // The background is stretched to fit, so its visible height is the content height times the
    // vertical scale.
    auto listHeight = [&] { return list->getContentSize().height * list->getScaleY(); };
    for (size_t i = 0; i < combo->getItemCount(); ++i) {
        SCOPED_TRACE(i);
        ComboboxItem* row = combo->getItem(i);
        // Each row takes 42, its height plus a gap of 2, and the first starts one step below the
        // box: -42, -84, -126.
        EXPECT_FLOAT_EQ(row->getPosition().y, -(rowHeight + 2) * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(row->getContentSize().width, 180);
    }
    // The list is one step taller than its rows need: three rows give 4 times 42, or 168, and the
    // single row added at the end gives 84.
    EXPECT_FLOAT_EQ(listHeight(), 4 * (rowHeight + 2));

    combo->clearAll();
    EXPECT_EQ(combo->getItemCount(), 0u);
    EXPECT_EQ(combo->getRowContainer()->getChildrenCount(), 0u);
    EXPECT_FLOAT_EQ(listHeight(), 4 * (rowHeight + 2)) << "the old height until rows come again";
    ASSERT_TRUE(test.tap(combo->getArrowButton()));
    EXPECT_TRUE(combo->isListShown());
    combo->addItem("30s", "30");
    EXPECT_FLOAT_EQ(listHeight(), 2 * (rowHeight + 2));
}

TEST_F(ComboboxTest, ClosedRowsAndTouchesEndingOutsideDoNothing)
{
    // Read while the list is closed and used as a plain point, so the same spot can be touched in
    // both states.
    const Point2 row = combo->getItem(0)->getTouchButton()->getWorldCenter();
    test.tapAt(row);
    EXPECT_TRUE(picks.keys.empty()) << "the rows of a closed list take no touch";

    ASSERT_TRUE(test.tap(combo->getArrowButton()));
    // Moves off the row before lifting; the cancelled press that follows ends over the row but
    // must not count as a pick either.
    test.press(row);
    test.move({row.x, 5});
    test.release({row.x, 5});
    test.press(row);
    test.cancel(row);
    EXPECT_TRUE(picks.keys.empty());
    EXPECT_TRUE(combo->isListShown());

    const Point2 arrow = combo->getArrowButton()->getWorldCenter();
    test.press(arrow);
    test.release({5, 5});
    EXPECT_TRUE(combo->isListShown()) << "an arrow touch that ends outside toggles nothing";
}

// The delegate removes every row while the touch on one of them is still being handled, so the row
// must not be needed after the report.
TEST_F(ComboboxTest, HostClearingTheListInsideItsCallbackIsSafe)
{
    struct Clearing : ComboboxDelegate {
        Combobox* combo;
        void onComboboxSelected(const std::string&) override { combo->clearAll(); }
    } clearing;
    clearing.combo = combo;
    combo->setSelectedEvent(&clearing);
    test.tap(combo->getArrowButton());
    ASSERT_TRUE(tapRow(1));
    EXPECT_EQ(combo->getItemCount(), 0u);
    // Lets the work left for the end of the frame run as well. The text must then still be that of
    // the picked row, although the row itself is gone.
    test.frame();
    EXPECT_EQ(combo->getBoxText(), "15s");
}

TEST_F(ComboboxTest, TheWholeBoxOpensAndClosesTheList)
{
    // The box is 200 wide around x 480; the arrow sits past its right end.
    const struct { const char* why; float x; } points[] = {
        {"left end", 480 - 95}, {"left of the text", 480 - 50}, {"middle", 480}, {"right end", 480 + 95},
    };
    for (const auto& p : points) {
        SCOPED_TRACE(p.why);
        test.tapAt({p.x, 560});
        EXPECT_TRUE(combo->isListShown());
        // The second tap on the same point closes the list again, which also gives the next point
        // a closed list to start from.
        test.tapAt({p.x, 560});
        EXPECT_FALSE(combo->isListShown());
    }
    EXPECT_TRUE(picks.keys.empty()) << "opening picks nothing";
}
