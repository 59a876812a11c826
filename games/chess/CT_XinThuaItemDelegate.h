#pragma once

// Reported by a chess widget to its table: the take-back dialog was answered: 0 agreed, 1 refused.
class CT_XinThuaItemDelegate {
public:
    virtual ~CT_XinThuaItemDelegate() = default;
    virtual void onXinThuaItemLayerIdx(int /*answer*/) {}
};

using CU_XinThuaItemDelegate = CT_XinThuaItemDelegate;  // the Cờ úp table's name; the same interface
