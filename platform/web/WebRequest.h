#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/CancelToken.h"
#include "platform/base/CountedObject.h"

namespace platform {

class WebResponse;

// One HTTP request: method, URL, header lines, body, tag and the reply call-back.
// Counted like every record: the WebClient keeps it until its reply is handled.
class WebRequest : public CountedObject {
public:
    enum class Method { Get, Post };
    using Callback = std::function<void(WebResponse* response)>;  // main thread; never null

    static WebRequest* create();  // autoreleased

    // --- what is sent
    void setMethod(Method method) { m_method = method; }
    Method method() const { return m_method; }
    void setUrl(std::string url) { m_url = std::move(url); }
    const std::string& url() const { return m_url; }
    void setHeaders(std::vector<std::string> lines) { m_headers = std::move(lines); }  // "Name: value"
    const std::vector<std::string>& headers() const { return m_headers; }
    void setBody(std::string bytes) { m_body = std::move(bytes); }
    const std::string& body() const { return m_body; }
    void setTag(std::string tag) { m_tag = std::move(tag); }  // logged; never put a secret in it
    const std::string& tag() const { return m_tag; }

    // A password or a session id is inside: only https or a loopback host may receive it.
    void setHoldsSecret(bool secret) { m_holdsSecret = secret; }
    bool holdsSecret() const { return m_holdsSecret; }

    // --- the reply
    void setCallback(Callback callback) { m_callback = std::move(callback); }
    const Callback& callback() const { return m_callback; }
    void setOwner(const CancelToken& owner) { m_owner = owner.watch(); m_hasOwner = true; }  // reply dropped once it is cancelled
    bool ownerAlive() const { return !m_hasOwner || m_owner.alive(); }

    // --- helpers
    static std::string percentEncode(std::string_view value);  // every byte but A-Z a-z 0-9 - . _ ~
    // "k1=v1&k2=v2" with each value percent-encoded, in the order given.
    static std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

private:
    WebRequest() = default;

    Method m_method = Method::Get;
    std::string m_url;
    std::vector<std::string> m_headers;
    std::string m_body;
    std::string m_tag;
    Callback m_callback;
    CancelToken::Watch m_owner;
    bool m_hasOwner = false;
    bool m_holdsSecret = false;
};

}  // namespace platform
