#pragma once

// What the side menu of the Mậu binh and Tá lả tables reports; the table does the work.
class TALA_SettingMenuDelegate {
public:
    virtual ~TALA_SettingMenuDelegate() = default;
    virtual void onCapturePress() {}               // "Chụp màn hình"
    virtual void onXinThoiPress(bool leave) { (void)leave; }   // the leave-after-hand toggle, its new state
    virtual void onShowTongKetPress() {}           // "Kết quả ván chơi"
    virtual void onSettingPress() {}               // "Cài đặt bàn"
    virtual void onBackPress() {}                  // the menu never calls it
    virtual void onChatPress() {}                  // the chat button
};
