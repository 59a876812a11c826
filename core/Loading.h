#pragma once

#include "core/LoadingDelegate.h"
#include "platform/view/ViewElement.h"

namespace platform {
class Picture;
class PushButton;
}

// The modal busy overlay: dims the screen, swallows every touch, spins an icon,
// and after 10 s without an answer hides itself and tells its listener. The
// host keeps it as a child for the screen's life.
class Loading : public platform::ViewElement {
public:
    static Loading* create(LoadingDelegate* listener);  // autoreleased, hidden; the listener is not owned
    explicit Loading(LoadingDelegate* listener);        // prefer create(): the caller owns what new gives

    void showLoading();
    void hideLoading();
    void onLoadingError();                        // the give-up

    platform::PushButton* overlayButton = nullptr;
    platform::Picture* spinner = nullptr;
    LoadingDelegate* listener = nullptr;
};
