#pragma once

#include "platform/view/Geometry.h"

// Listener of a seat; the table scene implements it and outlives its seats.
template <class Rules>
class SheddingPlayerDelegate {
public:
    virtual ~SheddingPlayerDelegate() = default;

    virtual void onSendInfo(int serverUserId) { (void)serverUserId; }      // the info button
    virtual void onSendKick(int serverUserId) { (void)serverUserId; }      // the owner's kick button
    virtual bool onChooseCard(int cardId) { (void)cardId; return false; }  // true: the card must not toggle itself
    virtual void onEndFinish() {}
    virtual void onStartDragPlayer(int serverUserId) { (void)serverUserId; }
    virtual void onEndDragPlayer(const platform::Point2& position) { (void)position; }
    virtual void onCancelDragPlayer() {}                                   // the system took the touch away
};
