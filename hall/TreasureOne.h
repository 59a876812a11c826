#pragma once

#include <array>
#include <string>

#include "platform/base/CancelToken.h"
#include "platform/view/Sheet.h"

namespace platform {
class Picture;
class PushButton;
class WebResponse;
}  // namespace platform

class TreasureOneDelegate;

// One chest of the treasure popup. Closed at first; a play shows its amount
// (first play only), closes the lid, fades out and in and makes it tappable; a
// tap asks the service to open a chest, and the reply opens this one on the
// amount won.
class TreasureOne : public platform::Sheet {
public:
    static TreasureOne* create(long bid);              // autoreleased; closed, not tappable

    // The only amounts with a picture. Pictures never come from the server's text.
    struct Prize {
        const char* amount;
        const char* picture;
    };
    static constexpr std::array<Prize, 5> kPrizes{{{"50000", "QuaTang/50k.png"},
                                                   {"100000", "QuaTang/100k.png"},
                                                   {"200000", "QuaTang/200k.png"},
                                                   {"500000", "QuaTang/500k.png"},
                                                   {"1000000", "QuaTang/1m.png"}}};
    static const char* prizeImageOf(const std::string& value);  // none outside the table

    // --- a play
    void begin();                                      // shows the amount (first play), closes, then ready()
    void ready();                                      // the button shows and takes a tap
    void Choose(bool showAll);                         // opening animation, prize; showAll: the others too
    void onOpen();                                     // the prize of `value` grows into place
    void onChoose(platform::WebResponse* response);    // the open request's reply

    float chestHeight() const;                         // displayed height of the chest button

    long bid = 0;
    std::string value;                                 // the amount this chest stands for
    bool showPrizeOnStart = true;
    bool selectable = false;
    TreasureOneDelegate* listener = nullptr;           // the popup; not owned

    platform::PushButton* chestButton = nullptr;       // children, kept by the tree
    platform::Picture* chestPicture = nullptr;         // none while the button stands alone
    platform::ViewElement* prizePicture = nullptr;     // none until a reveal

    void onExit() override;                            // a reply after the popup closed is dropped
    const char* typeName() const override { return "TreasureOne"; }

protected:
    TreasureOne() = default;

private:
    void build(long chestId);
    void onTap();
    void addChestPicture(const std::string& image);
    void closeLid();
    platform::ViewElement* makePrize();                // the picture, or the amount in text outside the table

    platform::CancelToken m_token;
};
