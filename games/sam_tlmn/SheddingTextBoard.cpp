/*
 * Turns a server type code into a picture path and shows that picture as the board's only child
 * until it removes itself. show() looks the path up first, so an unknown code returns before
 * anything on screen is touched. It then clears the board and runs one sequence on the new banner,
 * whose last step calls clearAll().
 */
#include "games/sam_tlmn/SheddingTextBoard.h"

#include <algorithm>

#include "games/sam_tlmn/SamRules.h"
#include "games/sam_tlmn/TlmnRules.h"
#include "platform/motion/CallbackStep.h"
#include "platform/motion/DelayMotion.h"
#include "platform/motion/ScaleMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/Picture.h"

namespace {

constexpr float kGrownScale = 2.0f;

struct Banner {
    int code;
    const char* file;  // under the game's picture folder
};

// Code 25 differs by game and comes from the rules; 15 to 19 and 27 have no banner.
constexpr Banner kBanners[] = {
    {12, "txt_chat3doithong.png"}, {13, "txt_chattuquy.png"},      {14, "txt_chat4doithong.png"},
    {20, "txt_tuquyba.png"},       {21, "txt_tuquyheo.png"},       {22, "txt_2tuquy.png"},
    {23, "txt_saudoi.png"},        {24, "txt_3doithong3bich.png"}, {26, "txt_5doithong.png"},
    {28, "txt_dongmau.png"},       {29, "txt_sanhrong.png"},       {30, "txt_sanhrongdonghoa.png"},
    {31, "txt_rongdenmatdo.png"},  {32, "txt_rongdomatden.png"},
};

// Keypad digits, turned about: 2 and 4 put the banner's top or right edge at the origin.
float anchorOf(int digit, int low, int high)
{
    // Any digit other than the two given centres that axis: vertical 8 with horizontal 5 gives the
    // anchor (0.5, 0), a banner standing centred above the origin.
    return digit == low ? 1.0f : digit == high ? 0.0f : 0.5f;
}

}  // namespace

template <class Rules>
SheddingTextBoard<Rules>* SheddingTextBoard<Rules>::create()
{
    auto* board = new SheddingTextBoard();
    board->init();
    board->autorelease();
    return board;
}

template <class Rules>
std::string SheddingTextBoard<Rules>::pictureOf(int code)
{
    // Tested apart from the table, and returned without the folder prefix because the rules hold
    // the whole path.
    if (code == 25)
        return Rules::kBanner25;
    for (const Banner& banner : kBanners)
        if (banner.code == code)
            return std::string(Rules::kPictureFolder) + banner.file;
    return {};
}

template <class Rules>
bool SheddingTextBoard<Rules>::show(int code, float growTime, float holdTime, int vertical, int horizontal, int)
{
    const std::string image = pictureOf(code);
    if (image.empty())
        return false;
    // A missing file still makes a placeholder picture, so from here the banner always shows.
    platform::Picture* banner = platform::Picture::create(image);
    clearAll();
    banner->setAnchorPoint({anchorOf(horizontal, 4, 6), anchorOf(vertical, 2, 8)});
    addChild(banner);

    const double grow = std::max(0.0f, growTime);
    const double hold = std::max(0.0f, holdTime);
    const platform::CancelToken::Watch watch = m_token.watch();
    // The delay counts the growing time a second time: with grow 0.5 and hold 2 the banner is full
    // size at 0.5 s and goes at 3.0 s.
    banner->runMotion(platform::Sequence::create({
        platform::ScaleMotion::to(grow, kGrownScale),
        platform::DelayMotion::create(grow + hold),
        platform::CallbackStep::create([this, watch] {
            // The step holds a bare pointer to the board, so the watch must be asked before any
            // member is used.
            if (watch.alive())
                clearAll();
        }),
    }));
    return true;
}

template <class Rules>
void SheddingTextBoard<Rules>::clearAll()
{
    removeAllChildren();
}

// The template bodies are in this .cpp, so a further rules type needs its own line here to link.
template class SheddingTextBoard<SamRules>;
template class SheddingTextBoard<TlmnRules>;
