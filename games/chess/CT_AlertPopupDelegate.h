#pragma once

// Reported by a chess widget to its table: the message box's answer: the scene to go to (1 sign-in, 6 lobby).
class CT_AlertPopupDelegate {
public:
    virtual ~CT_AlertPopupDelegate() = default;
    virtual void onAlertPopupDelegate(int /*target*/) {}
};

using CU_AlertPopupDelegate = CT_AlertPopupDelegate;  // the Cờ úp table's name; the same interface
