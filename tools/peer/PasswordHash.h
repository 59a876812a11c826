#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace peer {

// How the peer keeps account passwords: PBKDF2-HMAC-SHA256 with a salt of
// their own, written "pbkdf2-sha256$<iterations>$<salt hex>$<hash hex>".
// The data files hold only that form, so a copied file gives no password away.
class PasswordHash {
public:
    static constexpr uint32_t kIterations = 10000;

    // --- the stored form
    static std::string make(std::string_view password);  // a fresh random salt
    static std::string make(std::string_view password, std::string_view salt, uint32_t iterations);
    static bool verify(std::string_view password, std::string_view stored);  // false for any malformed form
    static bool wellFormed(std::string_view stored);

    // --- the primitives, raw bytes in and out
    static std::string sha256(std::string_view bytes);
    static std::string pbkdf2Sha256(std::string_view password, std::string_view salt, uint32_t iterations,
                                    size_t length);
    static std::string hex(std::string_view bytes);
};

}  // namespace peer
