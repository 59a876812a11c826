#pragma once

// What a row of the declaration list tells its popup.
class BINH_ItemBaoMBDelegate {
public:
    virtual ~BINH_ItemBaoMBDelegate() = default;
    virtual void onSelectMB(int code) { (void)code; }  // the row's tick box was tapped
};
