#pragma once

#include "games/sam_tlmn/SheddingConfigData.h"

// Listener of the table settings popup; the table scene implements it.
template <class Rules>
class SheddingSettingDelegate {
public:
    virtual ~SheddingSettingDelegate() = default;

    virtual void onSendSetting(const SheddingConfigData<Rules>& config) { (void)config; }  // valid during the call
};
