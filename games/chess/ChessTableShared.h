#pragma once

#include <algorithm>
#include <cstdint>
#include <string>

#include "platform/host/ScreenHost.h"
#include "platform/store/TextureStore.h"

// What the chess table's files share; the class's own definition is split over them.
namespace chess_table {

inline constexpr const char* kMoveReplyKey = "moveReply";

inline bool isChariot(int32_t id) { return id == 401 || id == 402 || id == 481 || id == 482; }

inline platform::Extent2 visible() { return platform::ScreenHost::instance().getVisibleSize(); }

// The width the board and its pieces are sized by: the screen's own up to 3:2 and no more,
// so that on a wider screen the board stays as tall as the rows it holds.
inline float boardLayoutWidth()
{
    const platform::Extent2 v = visible();
    return std::min(v.width, v.height * 1.5f);
}

// The board picture's left edge: the board keeps the middle of its share of a wider screen.
inline float boardLeft()
{
    return visible().width * 3.25f / 20 + (visible().width - boardLayoutWidth()) * 0.521484f / 2;
}

inline float pieceWidth() { return boardLayoutWidth() * 0.0525f; }

// The picture pressed shows; the sound button's pressed names were once written with a
// doubled extension, so a picture of that name is used only when it exists.
inline std::string pressedOf(const std::string& normal)
{
    const std::string doubled = normal + ".png";
    return platform::TextureStore::instance().has(doubled) ? doubled : normal;
}

}  // namespace chess_table
