#pragma once

#include <array>
#include <functional>
#include <string>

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
    void cacheSpine();    // the four table skeletons, through the skeleton loader

    // --- reply handlers (the web client calls them; tests may too)
    void onVersionCompleted(platform::WebResponse* response);
    void onHttpRequestCompleted(platform::WebResponse* response);

    // --- skeleton preloading: the skeleton player plugs in here once it exists
    static constexpr std::array<const char*, 4> kSkeletonNames{
        "BINH_Resource/card_swap", "Anim Json/thang", "Anim Json/bocbai", "Anim Json/an"};
    using SkeletonLoader = std::function<void(int slot, const std::string& json, const std::string& atlas)>;
    static void setSkeletonLoader(SkeletonLoader loader);

    static constexpr const char* kVersionPath = "/clientadroind/version.txt";
    static constexpr const char* kConfigPath = "/config/orvanta_config.txt";
};
