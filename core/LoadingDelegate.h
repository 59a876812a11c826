#pragma once

// Told when the loading overlay gives up after ten seconds.
class LoadingDelegate {
public:
    virtual ~LoadingDelegate() = default;
    virtual void onLoadingError() {}
};
