/*
 * Makes autoreleased requests and escapes text for URLs and form bodies. formEncode joins the
 * pairs and leaves the escaping of each value to percentEncode.
 */
#include "platform/web/WebRequest.h"

namespace platform {

WebRequest* WebRequest::create()
{
    auto* request = new WebRequest();
    request->autorelease();
    return request;
}

std::string WebRequest::percentEncode(std::string_view value)
{
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(value.size() * 3);
    for (const char c : value) {
        // Unsigned first: a plain char may be negative, and its shift would index outside kHex.
        // The byte 0xE1 gives 14 and 1, so "%E1".
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') ||
                                (byte >= '0' && byte <= '9') || byte == '-' || byte == '.' || byte == '_' ||
                                byte == '~';
        if (unreserved) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(kHex[byte >> 4]);
            out.push_back(kHex[byte & 0x0F]);
        }
    }
    return out;
}

std::string WebRequest::formEncode(const std::vector<std::pair<std::string, std::string>>& fields)
{
    std::string out;
    for (const auto& [name, value] : fields) {
        if (!out.empty())
            out.push_back('&');
        // Names go out as they stand, so they must need no escaping.
        out += name;
        out.push_back('=');
        out += percentEncode(value);
    }
    return out;
}

}  // namespace platform
