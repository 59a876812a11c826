#pragma once

// Reported by a chess widget to its table: control layer button, by its item index.
class LayerCTItemDelegate {
public:
    virtual ~LayerCTItemDelegate() = default;
    virtual void onSelectedItemLayerIdx(int /*item*/) {}
};

using CU_LayerCTItemDelegate = LayerCTItemDelegate;  // the Cờ úp table's name; the same interface
