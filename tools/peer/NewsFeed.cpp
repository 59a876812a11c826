/*
 * Builds the news XML as one string: render sets a fixed head and tail around the items and passes
 * each of their three texts through escape, so markup characters in a text cannot break the
 * elements.
 */
#include "tools/peer/NewsFeed.h"

namespace peer {

std::vector<NewsFeed::Item> NewsFeed::defaultItems()
{
    return {
        {"1", "Mừng khai trương: tặng 5.000 chip cho mọi tài khoản mới trong tuần này.", "Khai trương sảnh"},
        {"2", "Giải đấu Tiến lên miền Nam mở đăng ký từ 20 giờ tối thứ bảy.", "Giải đấu cuối tuần"},
        {"3", "Bảo trì máy chủ từ 2 giờ đến 3 giờ sáng, mong người chơi thông cảm.", "Lịch bảo trì"},
    };
}

std::string NewsFeed::escape(const std::string& text)
{
    std::string out;
    for (char c : text) {
        // One pass over the source bytes, so the ampersand of a replacement is not escaped a
        // second time; multi-byte UTF-8 text falls to the default and is copied byte by byte.
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default: out += c;
        }
    }
    return out;
}

std::string NewsFeed::render(const std::vector<Item>& items)
{
    std::string xml = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<news>\n<items>\n";
    for (const Item& item : items)
        xml += "<item><numLink>" + escape(item.numLink) + "</numLink><label>" + escape(item.label) +
               "</label><linkTo>" + escape(item.linkTo) + "</linkTo></item>\n";
    xml += "</items>\n</news>\n";
    return xml;
}

}  // namespace peer
