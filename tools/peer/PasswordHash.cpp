/*
 * Turns passwords into stored strings and checks them, on a SHA-256 written out here. make derives
 * a 32-byte key with pbkdf2Sha256 and joins scheme, iteration count, salt and hash with dollar
 * signs; verify splits such a string, derives again with the salt and count found in it, and
 * compares. pbkdf2Sha256 keys one Hmac and runs it repeatedly, and Hmac works on copies of two
 * Sha256 states that have already taken in the key. Raw bytes travel in std::string and become hex
 * only in the stored form.
 */
#include "tools/peer/PasswordHash.h"

#include <array>
#include <random>

namespace peer {

namespace {

constexpr std::array<uint32_t, 64> kRound = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

constexpr std::array<uint32_t, 8> kStart = {0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a,
                                            0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};

// n must lie between 1 and 31: with 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
constexpr uint32_t rotr(uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// SHA-256 kept open, so HMAC can start every round from its keyed state.
struct Sha256 {
    std::array<uint32_t, 8> h = kStart;
    std::array<unsigned char, 64> block{};
    // Bytes waiting in block; below 64 between calls to add, which compresses as soon as the block
    // is full.
    size_t used = 0;
    // Message length in bytes, without the padding; finish writes it into the last block as a
    // count of bits.
    uint64_t total = 0;

    void compress()
    {
        std::array<uint32_t, 64> w{};
        // The first 16 words are the block read big-endian, whatever the byte order of the
        // machine.
        for (int i = 0; i < 16; ++i)
            w[i] = (uint32_t(block[4 * i]) << 24) | (uint32_t(block[4 * i + 1]) << 16) |
                   (uint32_t(block[4 * i + 2]) << 8) | uint32_t(block[4 * i + 3]);
        for (int i = 16; i < 64; ++i) {
            const uint32_t s0 = rotr(w[i - 15], 7) ^ rotr(w[i - 15], 18) ^ (w[i - 15] >> 3);
            const uint32_t s1 = rotr(w[i - 2], 17) ^ rotr(w[i - 2], 19) ^ (w[i - 2] >> 10);
            w[i] = w[i - 16] + s0 + w[i - 7] + s1;
        }
        uint32_t a = h[0], b = h[1], c = h[2], d = h[3], e = h[4], f = h[5], g = h[6], k = h[7];
        for (int i = 0; i < 64; ++i) {
            // t1 and t2 need the old values of all eight variables, so both are computed before
            // the shift below, which runs from k back to a so that no value is overwritten before
            // it is copied.
            const uint32_t t1 = k + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) + ((e & f) ^ (~e & g)) + kRound[i] + w[i];
            const uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) + ((a & b) ^ (a & c) ^ (b & c));
            k = g;
            g = f;
            f = e;
            e = d + t1;
            d = c;
            c = b;
            b = a;
            a = t1 + t2;
        }
        h[0] += a, h[1] += b, h[2] += c, h[3] += d, h[4] += e, h[5] += f, h[6] += g, h[7] += k;
    }

    void add(std::string_view bytes)
    {
        for (const char c : bytes) {
            block[used++] = static_cast<unsigned char>(c);
            if (used == 64) {
                compress();
                used = 0;
            }
        }
        total += bytes.size();
    }

    std::string finish()
    {
        const uint64_t bits = total * 8;
        // The padding goes straight into block, not through add, so total keeps the message
        // length. With 55 bytes waiting, 0x80 makes 56 and the 8-byte length still fits; with 56
        // it makes 57, so this block is filled with zeros and the length goes into another one.
        // Call finish once, as the last step: used is left at 64.
        block[used++] = 0x80;
        if (used > 56) {
            while (used < 64)
                block[used++] = 0;
            compress();
            used = 0;
        }
        while (used < 56)
            block[used++] = 0;
        for (int shift = 56; shift >= 0; shift -= 8)
            block[used++] = static_cast<unsigned char>(bits >> shift);
        compress();
        std::string out;
        for (const uint32_t word : h)
            for (int shift = 24; shift >= 0; shift -= 8)
                out.push_back(static_cast<char>(word >> shift));
        return out;
    }
};

struct Hmac {
    Sha256 inner, outer;

    explicit Hmac(std::string_view key)
    {
        // HMAC wants a key of exactly one block: a longer one is replaced by its 32-byte hash, and
        // either kind is then filled up with zeros to 64.
        std::string k = key.size() > 64 ? PasswordHash::sha256(key) : std::string(key);
        k.resize(64, '\0');
        std::string ipad = k, opad = k;
        for (size_t i = 0; i < 64; ++i) {
            ipad[i] = static_cast<char>(ipad[i] ^ 0x36);
            opad[i] = static_cast<char>(opad[i] ^ 0x5c);
        }
        // Each pad is a full block, so it is compressed at once and the state waits with used at
        // 0. Copies of it in mac save hashing the pads again, two compressions for each call.
        inner.add(ipad);
        outer.add(opad);
    }

    std::string mac(std::string_view message) const
    {
        Sha256 i = inner, o = outer;
        i.add(message);
        o.add(i.finish());
        return o.finish();
    }
};

// Takes lower-case digits only, the form hex writes. Empty text succeeds with no bytes; after a
// failure out may hold the bytes read so far.
bool unhex(std::string_view text, std::string& out)
{
    auto nibble = [](char c) {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        return -1;
    };
    if (text.size() % 2)
        return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = nibble(text[i]), lo = nibble(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out.push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

constexpr std::string_view kScheme = "pbkdf2-sha256";

}  // namespace

std::string PasswordHash::sha256(std::string_view bytes)
{
    Sha256 s;
    s.add(bytes);
    return s.finish();
}

std::string PasswordHash::pbkdf2Sha256(std::string_view password, std::string_view salt, uint32_t iterations,
                                       size_t length)
{
    const Hmac prf(password);
    std::string out;
    // Each turn yields 32 bytes and the block number, from 1, goes after the salt as four
    // big-endian bytes. A length of 40 takes two turns, and the 64 bytes are cut to 40 at the end.
    for (uint32_t block = 1; out.size() < length; ++block) {
        std::string first(salt);
        for (int shift = 24; shift >= 0; shift -= 8)
            first.push_back(static_cast<char>(block >> shift));
        std::string u = prf.mac(first);
        std::string t = u;
        // Starts at 1 because the mac above counts as the first iteration; a count of 1 skips this
        // loop.
        for (uint32_t i = 1; i < iterations; ++i) {
            u = prf.mac(u);
            for (size_t j = 0; j < t.size(); ++j)
                t[j] = static_cast<char>(t[j] ^ u[j]);
        }
        out += t;
    }
    out.resize(length);
    return out;
}

std::string PasswordHash::hex(std::string_view bytes)
{
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out;
    for (const char c : bytes) {
        out.push_back(kDigits[static_cast<unsigned char>(c) >> 4]);
        out.push_back(kDigits[static_cast<unsigned char>(c) & 0xF]);
    }
    return out;
}

std::string PasswordHash::make(std::string_view password)
{
    std::random_device device;
    std::string salt;
    for (int i = 0; i < 16; ++i)
        salt.push_back(static_cast<char>(device() & 0xFF));
    return make(password, salt, kIterations);
}

std::string PasswordHash::make(std::string_view password, std::string_view salt, uint32_t iterations)
{
    return std::string(kScheme) + "$" + std::to_string(iterations) + "$" + hex(salt) + "$" +
           hex(pbkdf2Sha256(password, salt, iterations, 32));
}

namespace {

struct Stored {
    uint32_t iterations = 0;
    std::string salt;
    std::string hash;
};

bool split(std::string_view stored, Stored& out)
{
    std::string_view parts[4];
    for (size_t i = 0; i < 4; ++i) {
        // The first three parts end at a dollar sign and the fourth takes all that is left, so a
        // surplus dollar sign lands in the hash, where unhex refuses it.
        const size_t end = i < 3 ? stored.find('$') : stored.size();
        if (end == std::string_view::npos)
            return false;
        parts[i] = stored.substr(0, end);
        stored.remove_prefix(i < 3 ? end + 1 : end);
    }
    // Seven digits allow at most 9999999, so the sum below cannot overflow 32 bits and a stored
    // count cannot ask for more rounds than that.
    if (parts[0] != kScheme || parts[1].empty() || parts[1].size() > 7)
        return false;
    out.iterations = 0;
    for (const char c : parts[1]) {
        if (c < '0' || c > '9')
            return false;
        out.iterations = out.iterations * 10 + static_cast<uint32_t>(c - '0');
    }
    // An empty hash must fail here: verify would have no byte to compare and would accept any
    // password.
    return out.iterations > 0 && unhex(parts[2], out.salt) && unhex(parts[3], out.hash) && !out.hash.empty() &&
           out.hash.size() <= 64;
}

}  // namespace

bool PasswordHash::wellFormed(std::string_view stored)
{
    Stored s;
    return split(stored, s);
}

bool PasswordHash::verify(std::string_view password, std::string_view stored)
{
    Stored s;
    if (!split(stored, s))
        return false;
    // Derived to the length of the stored hash, so both strings have the same size in the loop
    // below.
    const std::string actual = pbkdf2Sha256(password, s.salt, s.iterations, s.hash.size());
    unsigned char differ = 0;  // compare every byte: the time says nothing about where they part
    for (size_t i = 0; i < s.hash.size(); ++i)
        differ |= static_cast<unsigned char>(actual[i] ^ s.hash[i]);
    return differ == 0;
}

}  // namespace peer
