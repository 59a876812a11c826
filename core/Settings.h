#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// Where the client's peers are and how it treats them: every web base address,
// how each game server is reached, the short codes, the web timeouts, the allowed Java packages and the values
// the desktop stand-ins answer with. Read once at start from config/settings.json
// or the file that --settings or ORVANTA_SETTINGS names; a key left out keeps
// the value the shipped file has.
class Settings {
public:
    static Settings& instance();
    static std::string resolvePath(const std::string& flag);  // flag, else $ORVANTA_SETTINGS, else the shipped file

    bool load(const std::string& path, std::string& error);   // error: one line naming the file and the problem
    bool parse(const std::string& text, std::string& problem); // all or nothing: on failure nothing changes
    bool isAllowedPackage(const std::string& id) const;

    // --- game servers: their hosts and ports come with the remote configuration
    struct GameServer {
        bool tls = false;
        std::string certificateFile;  // PEM the server's certificate must chain to; empty: the system's trust store
    };
    // By "host:port", else by "host", else plain TCP (which only a loopback address may use).
    GameServer gameServer(const std::string& host, int32_t port) const;
    std::map<std::string, GameServer> m_mGameServers{{"127.0.0.1", {}}};

    // --- web services: scheme and host; the Parts fix what follows
    std::string m_sIdentityBase = "http://127.0.0.1:18480";
    std::string m_sConfigBase = "http://127.0.0.1:18480";
    std::string m_sVersionBase = "http://127.0.0.1:18480";
    std::string m_sNewsBase = "http://127.0.0.1:18480";
    std::string m_sAvatarBase = "http://127.0.0.1:18480/avatar/";  // ends with "/"
    std::string m_sMissionBase = "http://127.0.0.1:18480";        // treasure and missions
    std::string m_sSmsTopupBase = "http://127.0.0.1:18480";
    std::string m_sItemListBase = "http://127.0.0.1:18480";
    std::string m_sProbeUrl = "http://127.0.0.1:18480/ping";      // the connectivity probe, a whole URL

    // --- texts shown or sent
    std::string m_sServiceAddress = "orvanta.local";
    std::string m_sSupportEmail = "hotro@orvanta.local";         // the sign-in screen's contact line
    std::string m_sSupportPhone = "1900 0000";
    std::string m_sRecoveryShortCode = "8077";                   // the password-recovery SMS

    // --- web client
    double m_dConnectTimeout = 5.0;                               // seconds
    double m_dTotalTimeout = 15.0;
    int64_t m_iMaxReplyBytes = 8 << 20;

    // --- device
    std::string m_sPicturesFolder;                                // screenshots; empty: the data folder
    std::vector<std::string> m_vJavaPackages{"com.quellwork.ludora"};  // what "npck" may name

    // --- desktop stand-ins of the Java side and the social sign-in
    std::string m_sDeviceId = "desktop-device-0001";
    std::string m_sDeviceUid = "1001";
    std::string m_sDeviceUserName = "desktop";
    std::string m_sDeviceSid = "peer-device-session-0001";        // a session the local peer accepts
    int32_t m_iPurchaseResult = 1;                                // the IAPCallback code; 1 is success
    std::string m_sPurchaseMessage = "desktop purchase";
    std::string m_sSocialToken = "peer-social-token-0001";
    int32_t m_iSocialResult = 0;                                  // 0 signs in, anything else refuses
};
