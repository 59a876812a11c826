/*
 * Clears the previous announcement on each call, then adds a picture for the check kind only.
 */
#include "games/chess/CT_ShowEff.h"

#include "platform/motion/ScaleMotion.h"
#include "platform/motion/Sequence.h"
#include "platform/view/Picture.h"

using namespace platform;

CT_ShowEff* CT_ShowEff::create() { return platform::autoreleased<CT_ShowEff>(); }

void CT_ShowEff::ShowOff(int kind, float, float, float growTime, float holdTime, int, int, int)
{
    removeAllChildren();
    if (kind != kCheck)
        return;
    Picture* picture = Picture::create("co/chieutuong.png");
    picture->setAnchorPoint({0.5f, 0.5f});
    picture->setScale(0.35f);
    addChild(picture);
    // Scaling to the size already reached serves as the hold. The last step shrinks the picture to
    // nothing, but it stays a child until the next call.
    picture->runMotion(Sequence::create({ScaleMotion::to(growTime, 0.65f), ScaleMotion::to(holdTime, 0.65f),
                                         ScaleMotion::to(0, 0.0f)}));
}
