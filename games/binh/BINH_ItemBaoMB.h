#pragma once

#include <cstdint>
#include <string>

#include "platform/view/FramePanel.h"

class BINH_ItemBaoMBDelegate;

namespace platform {
class TickBox;
}

// One special hand of the declaration list: its name, its rule in words and a tick box.
class BINH_ItemBaoMB : public platform::FramePanel {
public:
    // u and v: a twentieth of the popup's width and height
    static BINH_ItemBaoMB* create(const std::string& name, const std::string& rule, int32_t code,
                                  BINH_ItemBaoMBDelegate* listener, float u, float v);

    int32_t getCode() const { return m_iCode; }
    platform::TickBox* getTickBox() const { return m_pTick; }

    const char* typeName() const override { return "BINH_ItemBaoMB"; }

    BINH_ItemBaoMB() = default;

private:
    void build(const std::string& name, const std::string& rule, float u, float v);

    int32_t m_iCode = -1;
    platform::TickBox* m_pTick = nullptr;          // a child, kept by the tree
    bool m_bFlag = false;                          // carried, never set
    BINH_ItemBaoMBDelegate* m_pListener = nullptr; // the popup, which owns the row
};
