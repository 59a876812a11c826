#pragma once

#include <cstdint>
#include <string>

// The core's entry points that the Java side calls, on whatever thread it
// likes. Each only hands its values to the main-thread queue; the state is set
// and the notification posted there, in the next frame.
class NativeEntry {
public:
    static void onNativeLoginSucceed(const std::string& sid);     // m_sSid, then "DEVICE_ID_SUCCEED"; "" posts "DEVICE_ID_FAILED"
    static void onNativeSetDeviceID(const std::string& id);       // m_sDeviceID
    static void onNativeSetUID(const std::string& uid, const std::string& name);  // m_iPellavoId (atoi rules), m_sUserName
    static void IAPCallback(const std::string& message, int code);  // "IAP_SUCESSFULL" for 1, else "IAP_ERROR"
    static void onNativeAvatarChanged();                          // "changeAvatar"
};
