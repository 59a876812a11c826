#pragma once

#include <array>
#include <string>

#include "platform/base/CountedObject.h"
#include "platform/media/SkeletonData.h"

namespace platform {
class WebResponse;
}

// Fetches the version file and the remote configuration that steer a run.
// One instance through Singleton<ResourceManager>; replies run on the main thread.
class ResourceManager {
public:
    // --- loading
    void loadConfig();    // the version request, then the configuration request
    void loadVersion();   // the version request alone
    void cacheSpine();    // the four table skeletons, built by the skeleton player; a slot's old data is replaced

    // --- reply handlers (the web client calls them; tests may too)
    void onVersionCompleted(platform::WebResponse* response);
    void onHttpRequestCompleted(platform::WebResponse* response);

    // --- the skeletons the Mậu binh and Tá lả tables share, by slot
    static constexpr std::array<const char*, 4> kSkeletonNames{
        "BINH_Resource/card_swap", "Anim Json/thang", "Anim Json/bocbai", "Anim Json/an"};
    static std::array<platform::Retained<platform::SkeletonData>, 4> m_aSkeletonRendererCache;

    static constexpr const char* kVersionPath = "/clientadroind/version.txt";
    static constexpr const char* kConfigPath = "/config/orvanta_config.txt";
};
