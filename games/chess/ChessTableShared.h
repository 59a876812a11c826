#pragma once

#include <cstdint>
#include <string>

#include "platform/host/ScreenHost.h"
#include "platform/store/TextureStore.h"

// What the chess table's files share; the class's own definition is split over them.
namespace chess_table {

inline constexpr const char* kMoveReplyKey = "moveReply";

inline bool isChariot(int32_t id) { return id == 401 || id == 402 || id == 481 || id == 482; }

inline platform::Extent2 visible() { return platform::ScreenHost::instance().getVisibleSize(); }

inline float pieceWidth() { return visible().width * 0.0525f; }

// The picture pressed shows; the sound button's pressed names were once written with a
// doubled extension, so a picture of that name is used only when it exists.
inline std::string pressedOf(const std::string& normal)
{
    const std::string doubled = normal + ".png";
    return platform::TextureStore::instance().has(doubled) ? doubled : normal;
}

}  // namespace chess_table
