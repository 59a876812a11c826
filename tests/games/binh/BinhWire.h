#pragma once

// Byte fixtures of the Mậu binh table's messages, shared by the decoder tests and the
// check that keeps fuzz/corpus/binh_parse in step with them.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/room/PayloadBuffer.h"

namespace binh_test {

using Bytes = platform::PayloadBuffer::Bytes;

// Writes a message and notes the lengths at which a shorter message is still whole
// (the end of each element of a list read to the end).
class Wire {
public:
    Wire& i32(int32_t v) { m_buffer.writeInt(v); return *this; }
    Wire& i16(int16_t v) { m_buffer.writeShort(v); return *this; }
    Wire& flag(bool v) { m_buffer.writeBool(v); return *this; }
    Wire& f64(double v) { m_buffer.writeDouble(v); return *this; }
    Wire& text(std::string_view v) { m_buffer.writeText(v); return *this; }
    Wire& whole() { m_wholeAt.insert(m_buffer.length()); return *this; }

    // The player block of "100" and "103"; the carried values are fixed so a field read
    // in the wrong place shows.
    Wire& player(int32_t accountId, int32_t sfsId, std::string_view name, double money, int16_t seat,
                 int16_t vipTier, bool tournament, double tourMoney = 0)
    {
        i32(accountId).i32(sfsId).text(name).f64(money).i16(seat);
        i32(701).flag(true).i16(vipTier).i16(702).text("ta").text("tb");
        if (tournament)
            f64(tourMoney);
        return *this;
    }
    Wire& ids32(const std::vector<int32_t>& ids)
    {
        for (int32_t id : ids)
            i32(id);
        return *this;
    }
    // One player of "134": kind decides what follows.
    Wire& endBlock(int32_t sfsId, const std::vector<int32_t>& cards, int16_t kind)
    {
        i32(sfsId).i32(801).ids32(cards).i16(kind);
        if (kind == 1)
            i32(37);
        else if (kind == 2)
            i32(1).i32(2).i32(3);
        return *this;
    }

    Bytes bytes() const { return m_buffer.bytes(); }
    std::set<size_t> wholeAt() const
    {
        std::set<size_t> all = m_wholeAt;
        all.insert(m_buffer.length());
        return all;
    }

private:
    platform::PayloadBuffer m_buffer;
    std::set<size_t> m_wholeAt;
};

inline std::vector<int32_t> handIds() { return {0, 5, 10, 15, 20, 25, 30, 35, 40, 45, 50, 51, 1}; }

// One message as the server sends it, in the context it needs.
struct Fixture {
    std::string name;         // also the seed's file name
    std::string command;
    Bytes bytes;
    std::set<size_t> wholeAt; // lengths that decode whole (the full length among them)
    std::string notice;
    int32_t zone = 0;
    int32_t numUser = 0;      // GVariables::m_iNumUser before the message
};

constexpr int32_t kOwnSfsId = 11;  // GVariables::m_iSfsId in every fixture

inline Fixture fixture(std::string name, std::string command, const Wire& wire, std::string notice,
                       int32_t zone = 0, int32_t numUser = 0)
{
    return {std::move(name), std::move(command), wire.bytes(), wire.wholeAt(), std::move(notice), zone, numUser};
}

inline std::vector<Fixture> fixtures()
{
    std::vector<Fixture> all;
    {
        Wire w;  // no hand running: a starter, no id list; own player second of three
        w.flag(false).i32(12).i32(1000).i32(60).flag(true).flag(false).whole();
        w.player(9001, 12, "Lan", 5000, 0, 2, false).whole();
        w.player(9002, kOwnSfsId, "Nguyễn Thị Hồng", 2500.5, 1, 5, false).whole();
        w.player(9003, 13, "Bảo", 0, 3, 0, false);
        all.push_back(fixture("100_waiting", "100", w, "NOTI_BINH_USERDATA"));
    }
    {
        Wire w;  // a hand running: seconds and the players done, both optional Shorts
        w.flag(true).i32(42).i16(2).i32(12).i32(13).i32(2000).i32(90).flag(false).flag(true).i16(5).i16(6).whole();
        w.player(9002, kOwnSfsId, "Hồng", 100, 0, 1, false).whole();
        w.player(9001, 12, "Lan", 200, 2, 3, false);
        all.push_back(fixture("100_playing", "100", w, "NOTI_BINH_USERDATA"));
    }
    {
        Wire w;  // the tournament zone: every player carries its chips last
        w.flag(false).i32(12).i32(500).i32(60).flag(false).flag(false).whole();
        w.player(9001, 12, "Lan", 5000, 0, 2, true, 1500).whole();
        w.player(9002, kOwnSfsId, "Hồng", 2500, 1, 5, true, 750.25);
        all.push_back(fixture("100_tournament", "100", w, "NOTI_BINH_USERDATA", 3));
    }
    {
        Wire w;  // own cards right after the own player block
        w.i32(kOwnSfsId).i32(3000).i32(45).flag(true).flag(false).i32(30).i16(1).i32(12).i32(0).whole();
        w.player(9001, 12, "Lan", 5000, 0, 2, false).whole();
        w.player(9002, kOwnSfsId, "Hồng", 2500, 1, 5, false).ids32(handIds()).whole();
        w.player(9003, 13, "Bảo", 10, 2, 4, false);
        all.push_back(fixture("103_reconnect", "103", w, "NOTI_BINH_ONRECONNECT"));
    }
    {
        Wire w;
        w.i32(5000).i32(75).flag(true).flag(false).flag(true);
        all.push_back(fixture("110_newconfig", "110", w, "NOTI_BINH_NEWCONFIG"));
    }
    {
        Wire w;
        w.i32(100).i32(30).flag(false).flag(false).flag(false);
        all.push_back(fixture("140_reconfig", "140", w, "NOTI_BINH_RECONFIG"));
    }
    {
        Wire w;
        w.i32(100).i32(50000);
        all.push_back(fixture("115_minmax", "115", w, "NOTI_BINH_MINMAX"));
    }
    {
        Wire w;
        w.text("deal").whole();
        for (int32_t id : handIds())
            w.i16(static_cast<int16_t>(id)).whole();
        all.push_back(fixture("122_deal", "122", w, "NOTI_BINH_SENDCARDLIST"));
    }
    {
        Wire w;  // the foul flag is the optional last byte
        w.i32(12).flag(true).whole().flag(true);
        all.push_back(fixture("128_xepxong", "128", w, "NOTI_BINH_XEPXONG"));
    }
    {
        Wire w;
        w.i32(13).i16(35);
        all.push_back(fixture("131_maubinh", "131", w, "NOTI_BINH_MAUBINH"));
    }
    all.push_back(fixture("132_fulltime", "132", Wire(), "NOTI_BINH_FULLTIME"));
    {
        Wire w;
        w.whole().i32(kOwnSfsId).i32(0).i32(-1).text("Thua 1 chi").whole();
        w.i32(12).i32(0).i32(1).text("Thắng 1 chi");
        all.push_back(fixture("133_showendgame", "133", w, "NOTI_BINH_SHOWENDGAME"));
    }
    {
        Wire w;  // three players, one of each kind
        w.endBlock(kOwnSfsId, handIds(), 0);
        w.endBlock(12, {2, 6, 11, 16, 21, 26, 31, 36, 41, 46, 49, 3, 7}, 1);
        w.endBlock(13, {4, 8, 12, 17, 22, 27, 32, 37, 42, 47, 48, 9, 14}, 2);
        w.text(R"([{"idx1":11,"idx2":12,"soChi":"2, -1, 0"},{"idx1":11,"idx2":13,"soChi":"-3, 3, 1"}])");
        w.text(R"([{"sfsId":12,"thuacalang":false,"thangcalang":true,"xinthuacalang":false}])");
        all.push_back(fixture("134_userdataend", "134", w, "NOTI_BINH_USERDATAEND", 0, 3));
    }
    {
        Wire w;
        w.i32(12).i32(44);
        all.push_back(fixture("101_newsfsid", "101", w, "NOTI_BINH_NEWSFSID"));
    }
    {
        Wire w;
        w.flag(true).text("client_joinroom").text("Bàn đã đủ người");
        all.push_back(fixture("error_rs", "error_rs", w, "NOTI_BINH_ERORR"));
    }
    {
        Wire w;
        w.text("Quay lại bàn cũ?").text("binh_12");
        all.push_back(fixture("check_reconnect", "check_reconnect", w, "NOTI_BINH_CHECKRECONNECT"));
    }
    {
        Wire w;
        w.text("Lan").f64(5000).i32(1).i32(3).i32(2).i32(7).i32(9001).i32(12).i32(2);
        all.push_back(fixture("info_player_rs", "info_player_rs", w, "NOTI_BINH_USERINFO"));
    }
    {
        Wire w;  // the second entry leaves its two values out
        w.whole().text("Lan").f64(5000).i32(12).i32(9001).i32(0).flag(false).i32(4).i32(5).whole();
        w.text("Bảo").f64(10).i32(13).i32(9003).i32(0).flag(true);
        all.push_back(fixture("list_waiting", "client_listWaitingHandlerRs", w, "NOTI_BINH_LISTWATING"));
    }
    {
        Wire w;
        w.i32(1).f64(3599.5);
        all.push_back(fixture("timetour_rs", "timetour_rs", w, "NOTI_BINH_TIMETOUR"));
    }
    all.push_back(fixture("108_keepalive", "108", Wire(), ""));
    return all;
}

}  // namespace binh_test
