/*
 * Checks pictures by their pixels, with no canvas or window: placeholders made from a file name,
 * playing cards whose name is first parsed and then drawn, and one image file that is shipped.
 * Placeholders and cards are made in the same box, so either can stand in for a missing picture
 * without changing its size. The card tests go from the name parser to the drawn face, since the
 * suit read from the name decides the ink.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/render/CardFaceArt.h"
#include "platform/render/PlaceholderArt.h"

using namespace platform;

TEST(PlaceholderArt, OneSizeAColourFromTheNameAndTheNameOnIt)
{
    const auto a = PlaceholderArt::make("bg_notice.png");
    // Made a second time from the same name, so the byte comparison below shows that the name
    // alone decides the picture.
    const auto again = PlaceholderArt::make("bg_notice.png");
    const auto b = PlaceholderArt::make("btn_close.png");
    // Too long to fit on the picture; the box must keep its size all the same.
    const auto long_ = PlaceholderArt::make("BINH_Resource/a_very_long_picture_name_that_cannot_fit_at_all.png");
    for (const auto& image : {a, b, long_}) {
        EXPECT_EQ(image->width(), PlaceholderArt::kWidth);
        EXPECT_EQ(image->height(), PlaceholderArt::kHeight);
        EXPECT_GT(image->distinctColours(), 4u) << "a fill, a border and written letters";
    }
    EXPECT_EQ(0, std::memcmp(a->data(), again->data(), static_cast<size_t>(a->pitch() * a->height())));
    EXPECT_NE(PlaceholderArt::colourFor("bg_notice.png"), PlaceholderArt::colourFor("btn_close.png"));
    // Column at the middle, row 4: this has to miss both the border and the letters, as it expects
    // the bare fill.
    EXPECT_EQ(a->pixel(PlaceholderArt::kWidth / 2, 4), PlaceholderArt::colourFor("bg_notice.png"));
    const Color8 c = PlaceholderArt::colourFor("x.png");
    // The channels are added as int, so the sum can pass 255; it must average more than 120 a
    // channel.
    EXPECT_GT(c.r + c.g + c.b, 3 * 120) << "light enough for the dark name";
}

TEST(CardFaceArt, ReadsTheCardNamesOfEveryTable)
{
    // The letter after the rank gives the suit: B is 0, T is 1, R is 2 and C is 3. A leading s, or
    // the small_ prefix, sets small. Names accepted without a face have an empty rank and suit -1.
    // In the rows with card false the last three values are not compared.
    const struct { const char* name; bool card; const char* rank; int suit; bool small; } cases[] = {
        {"Card/3B.png", true, "3", 0, false},
        {"Card/10R.png", true, "10", 2, false},
        {"Card/sKC.png", true, "K", 3, true},
        {"Card/AT.png", true, "A", 1, false},
        {"Card/0.png", true, "", -1, false},
        {"poker_52.png", true, "", -1, false},
        {"small_poker_52.png", true, "", -1, true},
        {"Card/1B.png", false, "", 0, false},
        {"Card/3X.png", false, "", 0, false},
        {"Card/B.png", false, "", 0, false},
        {"3B.png", false, "", 0, false},
        {"MyCard/3B.png", false, "", 0, false},
        {"Card/3B.jpg", false, "", 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto card = CardFaceArt::parse(c.name);
        ASSERT_EQ(card.has_value(), c.card);
        // A rejected name gives an empty optional, which must not be read.
        if (!card)
            continue;
        EXPECT_EQ(card->rank, c.rank);
        EXPECT_EQ(card->suit, c.suit);
        EXPECT_EQ(card->small, c.small);
    }
    // A name that is no card gives null and not a blank card, so the result needs a check before
    // use.
    EXPECT_EQ(CardFaceArt::make("btn_close.png"), nullptr);
}

TEST(CardFaceArt, RedSuitsInRedUprightInThePlaceholderBox)
{
    // Looks for at least one pixel of ink. The dark test also asks for full alpha, so that clear
    // pixels with zero colour do not pass for black ink.
    auto inked = [](const PixelImage& image, bool red) {
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x) {
                const Color8 c = image.pixel(x, y);
                if (red ? (c.r > 150 && c.g < 80) : (c.r < 60 && c.g < 60 && c.b < 60 && c.a == 255))
                    return true;
            }
        return false;
    };
    const auto heart = CardFaceArt::make("Card/QC.png");
    const auto spade = CardFaceArt::make("Card/QB.png");
    const auto small = CardFaceArt::make("Card/sQC.png");
    ASSERT_TRUE(heart && spade && small);
    EXPECT_TRUE(inked(*heart, true));
    EXPECT_FALSE(inked(*spade, true));
    EXPECT_TRUE(inked(*spade, false));
    for (const auto& card : {heart, small}) {
        EXPECT_EQ(card->width(), PlaceholderArt::kWidth) << "a missing card is the placeholder's size";
        EXPECT_EQ(card->height(), PlaceholderArt::kHeight);
    }
    // The card is kHeight * kAspect wide and centred, which makes left its first column. If the
    // box were 200 wide and the card 120, left would be 40 and the first probe would fall on
    // column 20, in the clear side.
    const int left = (PlaceholderArt::kWidth - static_cast<int>(PlaceholderArt::kHeight * CardFaceArt::kAspect)) / 2;
    EXPECT_EQ(heart->pixel(left / 2, PlaceholderArt::kHeight / 2).a, 0) << "clear sides: the card stands upright";
    // This pixel lies within the card's width and height, so rounding alone can leave it clear.
    EXPECT_EQ(heart->pixel(left, 0).a, 0) << "rounded corners";
    EXPECT_EQ(heart->pixel(PlaceholderArt::kWidth / 2, 2).a, 255);
}

TEST(ShippedImages, TheOverlayIsFourByFourBlack)
{
    // The loading overlay scales it by visible size / image size: the size is part of the layout.
    const auto overlay = PixelImage::load(std::string(ORVANTA_SOURCE_DIR) + "/assets/theblack_overlay.jpg");
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->width(), 4);
    EXPECT_EQ(overlay->height(), 4);
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) {
            const Color8 c = overlay->pixel(x, y);
            // JPEG is lossy, so black may come back a shade off; the three channels together may
            // reach 6.
            EXPECT_LE(c.r + c.g + c.b, 6) << x << "," << y;
            EXPECT_EQ(c.a, 255);
        }
}
