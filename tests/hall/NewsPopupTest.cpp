/*
 * Drives NewsPopup and NewsBroad on a test screen with simulated touches and reads the outcome
 * from the view tree. The popup takes its rows from the shared list GVariables::m_vNewsData, so a
 * test fills that list with addNews() before it calls open(). The news board is reached through
 * SceneManager instead and shows its own fixed text whatever the list holds. The list and the
 * current scene number are global, so the fixture resets them around the tests.
 */
#include "hall/NewsPopup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GVariables.h"
#include "core/SceneManager.h"
#include "core/Singleton.h"
#include "hall/ItemNews.h"
#include "hall/NewsBroad.h"
#include "platform/host/ScreenHost.h"
#include "platform/testing/TestHost.h"
#include "platform/view/PushButton.h"
#include "platform/view/ScrollPane.h"
#include "platform/view/Sheet.h"
#include "platform/view/TextLabel.h"

using namespace platform;

namespace {

class NewsPopupTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet = Sheet::create();
        test.runScreen(sheet);
        // The list outlives a test, so records left by another suite would turn up here as extra
        // rows.
        GVariables::m_vNewsData->clear();
    }
    void TearDown() override
    {
        GVariables::m_vNewsData->clear();
        // The news board test switches the current scene to kSceneNews, and that number would
        // otherwise carry over into later tests.
        Singleton<SceneManager>::getInstance()->m_iCurrentScene = 0;
    }

    static void addNews(const std::string& numLink, const std::string& label, const std::string& linkTo)
    {
        NewsData* n = NewsData::create();
        n->numLink = numLink;
        n->label = label;
        n->linkTo = linkTo;
        GVariables::m_vNewsData->pushBack(n);
    }
    // Opens a popup on whatever the shared list holds at this moment. Half a second passes before
    // it is returned, so that touches are aimed at a popup that has had time to open.
    NewsPopup* open()
    {
        auto* popup = new NewsPopup();
        popup->onOpen();
        sheet->addChild(popup, 10);
        test.advance(0.5);
        return popup;
    }
    // Searches the whole screen and not one popup, so the result is empty once the popup is gone,
    // and it also works for the rows of NewsBroad.
    std::vector<std::string> titles() const
    {
        std::vector<std::string> out;
        for (ItemNews* row : test.findAllOfType<ItemNews>())
            out.push_back(row->getTitleLabel()->getString());
        return out;
    }

    platform::testing::TestHost test;
    Sheet* sheet = nullptr;
};

TEST_F(NewsPopupTest, RowsAreTitledByTheThirdChildAndTheArrowShowsTheSecond)
{
    addNews("1", "Nội dung một", "Tiêu đề một");
    addNews("2", "Nội dung hai", "Tiêu đề hai");
    addNews("3", "Nội dung ba", "");
    NewsPopup* popup = open();
    // A record with an empty title still gets its row, so rows and records stay in step.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Tiêu đề một", "Tiêu đề hai", ""}));
    // The first record's text is shown before anything is tapped. The taps below therefore start
    // with the second row, where a change can be seen.
    EXPECT_EQ(popup->getContentLabel()->getString(), "Nội dung một");
    EXPECT_EQ(popup->getContentLabel()->getName(), "title");

    std::vector<ItemNews*> rows = test.findAllOfType<ItemNews>();
    ASSERT_EQ(rows.size(), 3u);
    // World y grows upwards, so the larger value is the higher row.
    EXPECT_GT(rows[0]->getWorldCenter().y, rows[1]->getWorldCenter().y) << "stacked from the top";
    ASSERT_TRUE(test.tap(rows[1]->getArrow()));
    EXPECT_EQ(popup->getContentLabel()->getString(), "Nội dung hai");
    ASSERT_TRUE(test.tap(rows[0]->getArrow()));
    EXPECT_EQ(popup->getContentLabel()->getString(), "Nội dung một");
    float height = 0;
    for (ItemNews* row : rows)
        height += row->rowHeight();
    // The scrolled area is as tall as all rows together, but never shorter than the pane itself.
    EXPECT_FLOAT_EQ(popup->getList()->getInnerContainerSize().height,
                    std::max(height, popup->getList()->getContentSize().height));
}

TEST_F(NewsPopupTest, ThePopupShowsTheListAsItWasWhenItOpened)
{
    NewsPopup* empty = open();
    EXPECT_TRUE(titles().empty());
    EXPECT_EQ(empty->getContentLabel()->getString(), "");
    addNews("1", "Nội dung", "Tiêu đề");
    EXPECT_TRUE(titles().empty()) << "a snapshot";

    // The point is copied out once, so the touches below do not need the button again while its
    // popup closes.
    const Point2 back = empty->getBackButton()->getWorldCenter();
    test.press(back);
    test.release({0, 0});
    test.frame();
    EXPECT_NE(test.findByType<NewsPopup>(), nullptr) << "a touch that left the button does nothing";
    test.press(back);
    test.release(back);
    test.frame();
    EXPECT_EQ(test.findByType<NewsPopup>(), nullptr);

    NewsPopup* again = open();
    // The record added while the first popup was open appears now, because a new popup reads the
    // list afresh.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Tiêu đề"}));
    EXPECT_EQ(again->getContentLabel()->getString(), "Nội dung");
}

TEST_F(NewsPopupTest, TheContentWrapsAtSpacesAndSplitsOnlyAWordWiderThanALine)
{
    // No other word of the message contains an x, so the loop below can recognise pieces of this
    // one by that letter.
    const std::string longWord(80, 'x');
    addNews("1", "Tuần này nhận chip miễn phí khi nạp thẻ lần đầu, mời bạn bè cùng chơi để nhận thêm quà " + longWord,
            "Tiêu đề");
    NewsPopup* popup = open();
    TextLabel* text = popup->getContentLabel();
    const auto& lines = text->getLayout().lines();
    ASSERT_GT(lines.size(), 2u);
    std::string joined;
    for (const auto& line : lines) {
        SCOPED_TRACE(line.text);
        // The small margin allows for float rounding in the measured widths.
        EXPECT_LE(line.width, text->getLayout().size().width + 0.01f);
        // Rebuilds the message from its lines. A line without an x gets back the space lost at its
        // break, while a piece of the long word gets none, since cutting a word loses nothing. A
        // break inside an ordinary word would thus leave a space too many and fail the comparison.
        joined += line.text;
        if (line.text.find('x') == std::string::npos)
            joined += ' ';  // a break at a space drops that space
    }
    EXPECT_EQ(joined, text->getString()) << "every break of a word that fits falls at a space";
}

TEST_F(NewsPopupTest, TheNewsBoardIsFixedAndItsCloseComesBackToItself)
{
    addNews("1", "Nội dung", "Tiêu đề");
    int built = 0;
    // The replacement factory still builds the real board and only counts how often it is asked
    // to.
    SceneManager::overrideFactory(kSceneNews, [&built] {
        ++built;
        return NewsBroad::createScene();
    });
    SceneManager& scenes = *Singleton<SceneManager>::getInstance();
    scenes.switchScene(kSceneNews);
    test.frame();
    ASSERT_NE(test.findByType<NewsBroad>(), nullptr);
    // The shared list holds a record titled "Tiêu đề" at this point, yet the board shows only its
    // own title.
    EXPECT_EQ(titles(), (std::vector<std::string>{"Thông báo"})) << "no feed data";
    EXPECT_NE(test.findByText(NewsBroad::kText), nullptr);
    const Point2 close = test.findByType<NewsBroad>()->getCloseButton()->getWorldCenter();
    test.press(close);
    test.release(close);
    test.frame();
    // Once for the switch above and once for the close button, which leads to the same scene
    // again.
    EXPECT_EQ(built, 2);
    EXPECT_EQ(scenes.m_iCurrentScene, kSceneNews);
    // The lambda refers to the local counter, so it must not stay registered after this test
    // returns.
    SceneManager::overrideFactory(kSceneNews, nullptr);
}

}  // namespace
