/*
 * Writes the request to the outbox first and then answers before returning, so the preset result
 * is given only for a recorded request.
 */
#include "platform/device/InAppPurchase.h"

#include "platform/base/DebugLog.h"

namespace platform {

void InAppPurchase::purchase(const std::string& request)
{
    if (!m_outbox.append("paymentIAP", request)) {
        DebugLog::warn("iap: could not write the outbox %s", m_outbox.path().c_str());
        if (m_answer)
            m_answer("outbox not writable", 0);
        return;
    }
    if (m_answer)
        m_answer(m_message, m_code);
}

}  // namespace platform
