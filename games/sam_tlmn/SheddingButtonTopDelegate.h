#pragma once

// Listener of a table's top bar; the table scene implements it and outlives the bar.
template <class Rules>
class SheddingButtonTopDelegate {
public:
    virtual ~SheddingButtonTopDelegate() = default;

    virtual void onCapturePress() {}
    virtual bool onXinThoiPress() { return false; }  // true: the table changed its leave-after-hand state
    virtual void onShowTongKetPress() {}
    virtual void onSettingPress() {}
    virtual void onBackPress() {}
    virtual void onChatPress() {}
};
