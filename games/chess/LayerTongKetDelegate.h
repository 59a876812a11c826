#pragma once

// Reported by a chess widget to its table: the result screen was closed by the player.
class LayerTongKetDelegate {
public:
    virtual ~LayerTongKetDelegate() = default;
    virtual void onSelectedCloseTK() {}
};

using CU_LayerTongKetDelegate = LayerTongKetDelegate;  // the Cờ úp table's name; the same interface
