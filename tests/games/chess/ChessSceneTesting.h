#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "games/chess/ChessConst.h"
#include "games/chess/Display.h"
#include "platform/store/TextureStore.h"
#include "platform/testing/TestHost.h"
#include "platform/view/ViewElement.h"

namespace chess_scene {

// A solid image under the name, so pictures get a real texture of a known size.
inline void addImage(const std::string& name, int width, int height)
{
    platform::DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width * height * 4), 0xff);
    platform::TextureStore::instance().addImage(name, std::move(image));
}

// Every piece picture, 40 x 44 so that scales and half-widths are visible in the numbers,
// except the names left out on purpose.
inline void addPiecePictures(const std::vector<std::string>& except = {})
{
    for (const char* side : {"dark_", "light_"})
        for (const char* kind : {"general", "advisor", "elephant", "chariot", "cannon", "horse", "solider"}) {
            const std::string name = std::string(side) + kind + ".png";
            if (std::find(except.begin(), except.end(), name) == except.end())
                addImage(name, 40, 44);
        }
    addImage("co/piece_up.png", 40, 44);
}

// The owner's view, roughly: file x at 100 + 60x, row y at 40 + 60y, with a fraction
// that the pictures must cut off.
template <class Board>
void layOut(Board& board)
{
    for (int x = 0; x < 9; ++x)
        for (int y = 0; y < 10; ++y) {
            Display* d = board.getDisplay(x, y);
            d->x = 100.0f + 60.0f * static_cast<float>(x) + 0.7f;
            d->y = 40.0f + 60.0f * static_cast<float>(y) + 0.4f;
        }
}

template <class T>
std::vector<T*> childrenOfType(const platform::ViewElement* parent)
{
    std::vector<T*> out;
    for (platform::ViewElement* child : parent->getChildren())
        if (auto* t = dynamic_cast<T*>(child))
            out.push_back(t);
    return out;
}

}  // namespace chess_scene
