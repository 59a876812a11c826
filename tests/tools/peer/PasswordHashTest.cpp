/*
 * Checks password hashing from the bottom up: first the digest and the key derivation against
 * known results, then the stored text built on them. That text has four parts split by "$": the
 * scheme, the round count, the salt in hex and the derived key in hex. A text that breaks this
 * form has to fail both the form check and the verification.
 */
#include "tools/peer/PasswordHash.h"

#include <gtest/gtest.h>

using peer::PasswordHash;

namespace {

TEST(PasswordHash, PrimitivesMatchTheirPublishedVectors)
{
    EXPECT_EQ(PasswordHash::hex(PasswordHash::sha256("")),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(PasswordHash::hex(PasswordHash::sha256("abc")),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // 1000 bytes cross several blocks; 56 bytes put the length in a block of its own.
    EXPECT_EQ(PasswordHash::hex(PasswordHash::sha256(std::string(1000, 'a'))),
              "41edece42d63e8d9bf515a9ba6932e1c20cbc9f5a5d134645adb5db1b9737ea3");
    // 56 bytes, one marker byte and the 8-byte length make 65, one more than a 64-byte block
    // holds.
    EXPECT_EQ(PasswordHash::hex(PasswordHash::sha256("abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq")),
              "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
    // 64 bytes of output need two SHA-256 results of 32 bytes, so the block counter is tested as
    // well.
    EXPECT_EQ(PasswordHash::hex(PasswordHash::pbkdf2Sha256("passwd", "salt", 1, 64)),
              "55ac046e56e3089fec1691c22544b605f94185216dde0465e68b9d57c20dacbc"
              "49ca9cccf179b645991664b39d77ef317c71b845b1e30bd509112041d3a19783");
    EXPECT_EQ(PasswordHash::hex(PasswordHash::pbkdf2Sha256("Password", "NaCl", 80000, 64)),
              "4ddcd8f60b98be21830cee5ef22701f9641a4418d04c0414aeff08876b34ab56"
              "a1d425a1225833549adb841b51c9b3176a272bdebba1d078478f62b397f33c8d");
}

TEST(PasswordHash, TheStoredFormVerifiesOnlyItsOwnPassword)
{
    const std::string stored = PasswordHash::make("mật khẩu");
    // Searching backwards from position 0 can only match at the very start, so this tests the
    // prefix.
    EXPECT_EQ(stored.rfind("pbkdf2-sha256$10000$", 0), 0u);
    EXPECT_EQ(stored.find("mật khẩu"), std::string::npos);
    EXPECT_TRUE(PasswordHash::wellFormed(stored));
    EXPECT_TRUE(PasswordHash::verify("mật khẩu", stored));
    EXPECT_NE(PasswordHash::make("mật khẩu"), stored) << "each hash has a salt of its own";
    for (const char* other : {"", "mật khẩ", "mật khẩu ", "MẬT KHẨU"}) {
        SCOPED_TRACE(other);
        EXPECT_FALSE(PasswordHash::verify(other, stored));
    }
    // The shipped lan account, as tools/peer/data/web holds it.
    EXPECT_TRUE(PasswordHash::verify(
        "lan-pass",
        "pbkdf2-sha256$10000$19c90230b04b6ec122d33c01c725ae6b$8483d739014be0110445212d3b8f0c8b8dde1c0e8d0db8136b7f2b6dd8a269b5"));

    // "salt" is 73616c74 in hex, the salt most of the broken texts below carry too.
    const std::string good = PasswordHash::make("p", "salt", 3);
    // The text with zero rounds borrows the good key, so the count is its only fault. The last one
    // has 130 hex digits, or 65 bytes, where the good key has 32.
    const std::string malformed[] = {
        "", "p", "plain-password", "pbkdf2-sha256$3$73616c74", "sha1$3$73616c74$00",
        "pbkdf2-sha256$0$73616c74$" + good.substr(good.rfind('$') + 1),
        "pbkdf2-sha256$x$73616c74$00", "pbkdf2-sha256$3$7361XX74$00", "pbkdf2-sha256$3$73616c74$",
        "pbkdf2-sha256$3$73616c74$0", "pbkdf2-sha256$99999999$73616c74$00",
        "pbkdf2-sha256$3$73616c74$" + std::string(130, 'a'),
    };
    for (const std::string& m : malformed) {
        SCOPED_TRACE(m);
        EXPECT_FALSE(PasswordHash::wellFormed(m));
        EXPECT_FALSE(PasswordHash::verify("p", m));
    }
    // The same password passes with the good text, so the failures above come from the form and
    // not from "p".
    EXPECT_TRUE(PasswordHash::verify("p", good));
}

}  // namespace
