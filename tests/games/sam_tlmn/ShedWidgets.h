#pragma once

#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

#include "games/sam_tlmn/Card.h"
#include "games/sam_tlmn/CardManager.h"
#include "games/sam_tlmn/SAM_ActionButton.h"
#include "games/sam_tlmn/SAM_InviteButton.h"
#include "games/sam_tlmn/TLMN_ActionButton.h"
#include "games/sam_tlmn/TLMN_Card.h"
#include "games/sam_tlmn/TLMN_CardManager.h"
#include "games/sam_tlmn/TLMN_InviteButton.h"
#include "games/sam_tlmn/TLMN_TextBoard.h"
#include "games/sam_tlmn/TLMN_TextPlayer.h"
#include "games/sam_tlmn/TextBoard.h"
#include "games/sam_tlmn/TextPlayer.h"
#include "platform/store/TextureStore.h"
#include "platform/view/Geometry.h"

namespace shedtest {

// The display classes of each table under the system's own names.
struct SamTwin {
    using Rules = SamRules;
    using Card = ::Card;
    using CardManager = ::CardManager;
    using ActionButton = SAM_ActionButton;
    using InviteButton = SAM_InviteButton;
    using TextPlayer = ::TextPlayer;
    using TextBoard = ::TextBoard;
    static constexpr bool kSam = true;
};

struct TlmnTwin {
    using Rules = TlmnRules;
    using Card = TLMN_Card;
    using CardManager = TLMN_CardManager;
    using ActionButton = TLMN_ActionButton;
    using InviteButton = TLMN_InviteButton;
    using TextPlayer = TLMN_TextPlayer;
    using TextBoard = TLMN_TextBoard;
    static constexpr bool kSam = false;
};

struct TwinNames {
    template <class T>
    static std::string GetName(int)
    {
        return T::kSam ? "Sam" : "Tlmn";
    }
};

// An image of a known size under `name`, so scales and edges come out in exact numbers.
inline void addImage(const std::string& name, int width, int height)
{
    platform::DecodedImage image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<size_t>(width) * height * 4, 0xFF);
    platform::TextureStore::instance().addImage(name, std::move(image));
}

// Sâm's seat text takes no result flags; this passes them only where they exist.
template <class TextPlayer>
void showCode(TextPlayer* text, int code, bool first, bool second, float width, float height,
              const std::string& money = "")
{
    if constexpr (TextPlayer::GameRules::kFinishFlags)
        text->show(code, first, second, width, height, money);
    else
        text->show(code, width, height, money);
}

}  // namespace shedtest
