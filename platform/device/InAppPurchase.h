#pragma once

#include <functional>
#include <string>

#include "platform/device/DeviceOutbox.h"

namespace platform {

// The store purchase of the Java side. The desktop stand-in writes the request
// it was handed to the outbox and answers once through the purchase entry point
// with the result it was given.
class InAppPurchase {
public:
    using Answer = std::function<void(const std::string& message, int code)>;  // the IAPCallback entry point

    InAppPurchase(DeviceOutbox& outbox, Answer answer) : m_outbox(outbox), m_answer(std::move(answer)) {}

    void setResult(int code, std::string message) { m_code = code; m_message = std::move(message); }
    void purchase(const std::string& request);  // the "paymentIAP" text, kept as it came

private:
    DeviceOutbox& m_outbox;
    Answer m_answer;
    int m_code = 1;
    std::string m_message;
};

}  // namespace platform
