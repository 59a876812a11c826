#pragma once

#include <cstdint>

#include "platform/view/Geometry.h"

// What a seat reports while the owner drags it onto another seat.
class TALA_UserLayoutDelegate {
public:
    virtual ~TALA_UserLayoutDelegate() = default;
    virtual void onStartDragPlayer(int32_t sfsId) { (void)sfsId; }
    virtual void onEndDragPlayer(const platform::Point2& position) { (void)position; }
};
