/*
 * Checks the codec that turns a ParamObject into a length-prefixed frame and a frame's body back
 * into an object. Round trips cover the stored types, then depth and size limits are tried on
 * encoding. Decoding is fed malformed, foreign and random bodies: a malformed one gives null and
 * an error text, while a well-formed one with values the object cannot hold still decodes without
 * them. The last test ties both directions together by requiring equal objects to encode to equal
 * bytes.
 */
#include "platform/room/MessageCodec.h"

#include <gtest/gtest.h>
#include <random>

using platform::MessageCodec;
using platform::ParamObject;
using platform::PayloadBuffer;
using Bytes = std::vector<uint8_t>;

TEST(MessageCodec, RoundTripsEveryType)
{
    auto obj = ParamObject::create();
    obj->putText("t", "Bàn");
    obj->putBool("b", true);
    obj->putInt("i", -2);
    // This is -2^40, which does not fit an int32, so the round trip has to keep the full 64 bits
    // and the sign.
    obj->putLong("l", int64_t{-1} << 40);
    obj->putDouble("f", 0.5);
    auto inner = ParamObject::create();
    inner->putText("userName", "Lan");
    obj->putObject("o", inner);
    auto buf = PayloadBuffer::create({0, 1, 2});
    obj->putBuffer("d", buf);

    Bytes frame;
    ASSERT_TRUE(MessageCodec::encodeFrame(*obj, frame));
    ASSERT_GT(frame.size(), MessageCodec::kHeaderBytes);
    EXPECT_EQ(MessageCodec::bodyLength(frame.data()), frame.size() - MessageCodec::kHeaderBytes);
    // decodeBody takes the body alone, so the header is stepped over. The literal 4 has to stay
    // equal to kHeaderBytes.
    auto back = MessageCodec::decodeBody(frame.data() + 4, frame.size() - 4);
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->equals(*obj));
    // The decoded buffer must be ready to read from its first byte.
    EXPECT_EQ(back->getBuffer("d")->position(), 0u);
}

TEST(MessageCodec, RefusesTooDeepAndTooLongToEncode)
{
    auto root = ParamObject::create();
    auto at = root;
    // The root is level 1 and each turn adds one, so `at` ends on level kMaxDepth, the deepest
    // that still encodes. One more object below it tips the same tree over the limit.
    for (int i = 1; i < MessageCodec::kMaxDepth; ++i) {
        auto next = ParamObject::create();
        at->putObject("n", next);
        at = next;
    }
    Bytes out;
    EXPECT_TRUE(MessageCodec::encodeFrame(*root, out));
    at->putObject("n", ParamObject::create());
    EXPECT_FALSE(MessageCodec::encodeFrame(*root, out));

    auto big = ParamObject::create();
    // The payload alone fills the allowed body, so the map and key around it push the total over.
    // The limit is on the encoded body, not on a single value.
    big->putBuffer("d", PayloadBuffer::create(Bytes(MessageCodec::kMaxBodyBytes, 0)));
    EXPECT_FALSE(MessageCodec::encodeFrame(*big, out));
}

TEST(MessageCodec, HostileBodiesAreRefused)
{
    // A declared count is only a claim. Several of these bodies are a few bytes long yet announce
    // billions of items, so a decoder that reserved room from the count would try to allocate
    // gigabytes before noticing the end.
    const struct { const char* why; Bytes body; } cases[] = {
        {"empty", {}},
        {"not a map", {0x93, 1, 2, 3}},
        {"text at the top", {0xA1, 'x'}},
        {"map cut short", {0x82, 0xA1, 'k', 0x01}},
        {"map declaring 4 billion pairs", {0xDF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"array declaring 4 billion items", {0x81, 0xA1, 'a', 0xDD, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"nested huge arrays", {0x81, 0xA1, 'a', 0xDD, 0x00, 0x00, 0x00, 0x08, 0xDD, 0x00, 0x00, 0x00, 0x08, 1}},
        {"text declaring 4 GiB", {0x81, 0xA1, 'a', 0xDB, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"two maps", {0x80, 0x80}},
        {"reserved byte", {0x81, 0xA1, 'a', 0xC1}},
        {"too deep", {0x81, 0xA1, 'a', 0x81, 0xA1, 'a', 0x81, 0xA1, 'a', 0x81, 0xA1, 'a', 0x81, 0xA1, 'a',
                      0x81, 0xA1, 'a', 0x81, 0xA1, 'a', 0x81, 0xA1, 'a', 0x80}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        std::string error;
        EXPECT_EQ(MessageCodec::decodeBody(c.body.data(), c.body.size(), &error), nullptr);
        EXPECT_FALSE(error.empty());
    }
}

TEST(MessageCodec, ForeignValuesAreLeftOut)
{
    // {"n": nil, "a": [1], 7: "x", "big": 2^64-1, "ok": 1}
    const Bytes body = {0x85, 0xA1, 'n', 0xC0, 0xA1, 'a', 0x91, 0x01, 0x07, 0xA1, 'x',
                        0xA3, 'b', 'i', 'g', 0xCF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                        0xA2, 'o', 'k', 0x01};
    auto obj = MessageCodec::decodeBody(body.data(), body.size());
    ASSERT_TRUE(obj);
    // The accepted pair comes last, so it is found only if each value before it was skipped at its
    // exact length.
    EXPECT_EQ(obj->keys(), std::vector<std::string>{"ok"});
    EXPECT_EQ(obj->getInt("ok"), 1);
}

TEST(MessageCodec, RandomBytesNeverCrash)
{
    // A fixed seed makes a failing round repeatable. Lengths run from 1 to 40, never 0, because
    // odd rounds overwrite body[0].
    std::mt19937 rng(7);
    for (int round = 0; round < 20000; ++round) {
        Bytes body(1 + rng() % 40);
        for (auto& b : body)
            b = static_cast<uint8_t>(rng());
        if (round % 2)
            body[0] = static_cast<uint8_t>(0x80 | (rng() % 16));  // mostly maps, to go deeper
        // The result is ignored, since either null or an object is a fair answer to noise.
        MessageCodec::decodeBody(body.data(), body.size());
    }
}

TEST(MessageCodec, KeysInAnyOrderAndRepeatedReadAsPutsInTurn)
{
    // {"z": 1, "b": "x", "z": 2, "a": true, "b": nil, "m": {"y": 1, "x": 2, "y": 3}}: the last of a key
    // stays, a nil does not remove what came before it, and the object encodes as if built by puts.
    const Bytes body = {0x86, 0xA1, 'z', 0x01, 0xA1, 'b', 0xA1, 'x', 0xA1, 'z', 0x02, 0xA1, 'a', 0xC3,
                        0xA1, 'b', 0xC0, 0xA1, 'm', 0x83, 0xA1, 'y', 0x01, 0xA1, 'x', 0x02, 0xA1, 'y', 0x03};
    // A nil on the wire differs from a null passed to putObject or putBuffer, which removes the
    // key.
    auto obj = MessageCodec::decodeBody(body.data(), body.size());
    ASSERT_TRUE(obj);
    auto inner = ParamObject::create();
    inner->putInt("y", 3);
    inner->putInt("x", 2);
    auto expected = ParamObject::create();
    expected->putInt("z", 2);
    expected->putText("b", "x");
    expected->putBool("a", true);
    expected->putObject("m", inner);
    EXPECT_EQ(obj->keys(), (std::vector<std::string>{"a", "b", "m", "z"}));
    EXPECT_EQ(obj->getObject("m")->keys(), (std::vector<std::string>{"x", "y"}));
    EXPECT_TRUE(obj->equals(*expected));
    Bytes mine, theirs;
    ASSERT_TRUE(MessageCodec::encodeBody(*obj, mine));
    ASSERT_TRUE(MessageCodec::encodeBody(*expected, theirs));
    // `expected` was filled in another order, so equal bytes show that the encoding depends on the
    // content alone.
    EXPECT_EQ(mine, theirs);
}
