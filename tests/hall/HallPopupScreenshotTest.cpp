// The hall's own popups drawn headless: the rankings, the history, the settings, the change of
// password and the news, at the design size and on a frame started at 16:9.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "hall/ChangePassDelegate.h"
#include "hall/ChangePassPopup.h"
#include "hall/HistoryLayer.h"
#include "hall/NewsPopup.h"
#include "hall/OVSettingLayer.h"
#include "hall/RankLayer.h"
#include "core/GVariables.h"
#include "net/DataHistoryPlayer.h"
#include "net/DataListHistoryPlayer.h"
#include "net/DataListRankPlayer.h"
#include "net/SFSUserInfoData.h"
#include "platform/testing/ScreenShot.h"
#include "tests/hall/HallPictures.h"
#include "platform/view/Sheet.h"
#include "ui/BasePopup.h"

namespace {

// Fills just the three fields set here and leaves the rest as create made them.
SFSUserInfoData* player(const std::string& name, int32_t level, double money)
{
    SFSUserInfoData* p = SFSUserInfoData::create();
    p->name = name;
    p->level = level;
    p->money = money;
    return p;
}

// Draws the five popups one after another on a single sheet. Both frame sizes save into the same
// folder, so the suffix keeps their files apart: ranks.png and ranks-wide.png.
void hallPopups(platform::Extent2 frame, const std::string& suffix)
{
    HallPictures pictures(frame, "hall-popups");
    // Without an offscreen renderer there is nothing to draw with, so the test fails here, before
    // the global news list has been touched.
    ASSERT_TRUE(pictures.renderer);
    platform::testing::TestHost& host = pictures.host;
    const std::filesystem::path& dir = pictures.dir;
    platform::Sheet* sheet = platform::Sheet::create();
    host.runScreen(sheet);

    DataListRankPlayer* ranks = DataListRankPlayer::create();
    ranks->richest.pushBack(player("Nguyễn Văn Hùng", 12, 123456789));
    ranks->richest.pushBack(player("Trần Thị Ánh", 9, 990000));
    ranks->richest.pushBack(player("Lan", 3, 500));
    ranks->byLevel.pushBack(player("Minh", 40, 20000));
    DataListHistoryPlayer* history = DataListHistoryPlayer::create();
    // The second action is much longer than the first, so the picture shows a short row and a long
    // one together.
    for (const auto& [date, action] :
         {std::pair{"01/02 10:00", "Thắng 5.000 ở bàn 3"},
          std::pair{"02/02 11:30", "Thắng ván Tiến lên miền Nam ở bàn 12 với ba đôi thông, được cộng 25.000 chip"}}) {
        DataHistoryPlayer* e = DataHistoryPlayer::create();
        e->date = date;
        e->action = action;
        history->entries.pushBack(e);
    }
    // In this data linkTo carries the title and label the text, whatever the field names suggest.
    // The list must be filled before the popups are made below, since the news popup does not pick
    // up later entries.
    for (const auto& [title, content] :
         {std::pair{"Khuyến mãi nạp thẻ", "Tuần này nhận thêm 50% chip khi nạp thẻ lần đầu, mời bạn bè cùng chơi để nhận thêm quà tặng hấp dẫn mỗi ngày."},
          std::pair{"Giải đấu cuối tuần", "Giải Tiến lên miền Nam mở cửa từ 20 giờ thứ bảy."}}) {
        NewsData* n = NewsData::create();
        n->linkTo = title;
        n->label = content;
        GVariables::m_vNewsData->pushBack(n);
    }
    // The popup gets only a pointer to it, so it has to live in this function until the loop has
    // closed the popup.
    ChangePassDelegate listener;
    // All five are created up front, but each joins the sheet only in its own round.
    const struct {
        const char* file;
        BasePopup* popup;
    } popups[] = {
        {"ranks", new RankLayer(ranks)},
        {"history", new HistoryLayer(history)},
        {"settings", new OVSettingLayer()},
        {"change-password", new ChangePassPopup(&listener)},
        {"news", new NewsPopup()},
    };
    for (const auto& p : popups) {
        SCOPED_TRACE(p.file);
        p.popup->onOpen();
        sheet->addChild(p.popup, 10);
        host.advance(1.1);  // the fade in ends
        EXPECT_GT(platform::testing::captureScreen(host, (dir / (p.file + suffix + ".png")).string()), 8u)
            << "a real picture, not a blank frame";
        // The second that follows lets the popup go away, so that it does not show in the next
        // picture.
        p.popup->onClose();
        host.advance(1.0);
    }

    // The list is shared by the whole process, and a chooser that finds it filled would not
    // download the news.
    GVariables::m_vNewsData->clear();
}

}  // namespace

TEST(HallPopupScreenshots, RanksHistorySettingsAndChangeOfPassword) { hallPopups({960, 640}, ""); }
// Started at 16:9, as a wide window or `--size 1280x720`.
TEST(HallPopupScreenshots, RanksHistorySettingsAndChangeOfPasswordWide) { hallPopups({1280, 720}, "-wide"); }
