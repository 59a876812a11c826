#pragma once

#include <string>

#include "platform/base/CountedObject.h"
#include "platform/web/WebRequest.h"

namespace platform {

// The reply to one WebRequest, handed to its call-back on the main thread.
class WebResponse : public CountedObject {
public:
    static WebResponse* create(WebRequest* request);  // autoreleased

    // --- outcome
    bool isSucceed() const { return m_succeed; }            // a whole reply with a 2xx status
    long getResponseCode() const { return m_status; }       // -1 when no answer came
    const std::string& getResponseData() const { return m_body; }  // body bytes, maybe not text
    const std::string& getErrorBuffer() const { return m_error; }  // why it failed; empty on success
    WebRequest* getHttpRequest() const { return m_request.get(); }

    // --- filled by the client
    void setSucceed(bool succeed) { m_succeed = succeed; }
    void setResponseCode(long status) { m_status = status; }
    void setResponseData(std::string body) { m_body = std::move(body); }
    void setErrorBuffer(std::string error) { m_error = std::move(error); }

private:
    explicit WebResponse(WebRequest* request) : m_request(request) {}

    Retained<WebRequest> m_request;
    std::string m_body;
    std::string m_error;
    long m_status = -1;
    bool m_succeed = false;
};

}  // namespace platform
