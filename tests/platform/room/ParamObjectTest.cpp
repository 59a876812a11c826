/*
 * Checks the keyed store whose values carry a type. Getters do not convert or fail: a missing key
 * or another type reads as zero, empty or null, so typeOf and containsKey are what tell a real
 * zero from an absent value. Buffers and nested objects are held by shared pointer, yet equals
 * compares them by content. Keys stay unique and sorted as text however they were put in.
 */
#include "platform/room/ParamObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using platform::ParamObject;
using platform::PayloadBuffer;
using Type = ParamObject::Type;

TEST(ParamObject, WrongTypesAndMissingKeysReadAsZero)
{
    auto obj = ParamObject::create();
    obj->putText("t", "x");
    obj->putBool("b", true);
    obj->putInt("i", -5);
    obj->putLong("l", int64_t{1} << 40);
    obj->putDouble("f", 2.5);

    EXPECT_EQ(obj->getText("i"), "");
    EXPECT_FALSE(obj->getBool("t"));
    EXPECT_EQ(obj->getInt("f"), 0);
    EXPECT_EQ(obj->getDouble("i"), 0.0);        // integers are not converted
    EXPECT_EQ(obj->getObject("t"), nullptr);
    EXPECT_EQ(obj->getBuffer("missing"), nullptr);
    EXPECT_EQ(obj->getInt("l"), 0);             // outside int32
    // A 0 from getInt cannot tell a number that does not fit from a stored 0, so isInt32 answers
    // that separately.
    EXPECT_FALSE(obj->isInt32("l"));
    EXPECT_EQ(obj->getLong("l"), int64_t{1} << 40);
    EXPECT_EQ(obj->getInt("i"), -5);
    EXPECT_EQ(obj->typeOf("f"), Type::Double);
    EXPECT_EQ(obj->typeOf("nope"), Type::None);
    EXPECT_TRUE(obj->containsKey("b"));
    EXPECT_FALSE(obj->containsKey("B"));
}

TEST(ParamObject, BuffersAndObjectsAreSharedAndNullRemoves)
{
    auto obj = ParamObject::create();
    auto buf = PayloadBuffer::create();
    buf->writeInt(1);
    obj->putBuffer(ParamObject::kData, buf);
    // The buffer put under kData is found under "d", so the two name one key. Because it is
    // shared, later writes to `buf` show through the object as well.
    EXPECT_EQ(obj->getBuffer("d"), buf);        // the same buffer, not a copy
    obj->putBuffer("d", nullptr);
    EXPECT_FALSE(obj->containsKey("d"));

    auto inner = ParamObject::create();
    obj->putObject("o", inner);
    EXPECT_EQ(obj->getObject("o"), inner);
    obj->putObject("o", nullptr);
    EXPECT_EQ(obj->size(), 0u);
}

TEST(ParamObject, EqualsComparesDeeply)
{
    // Each call builds a new inner object and a new buffer, so two results share no pointers and
    // the first check below passes only if the contents are compared.
    auto make = [](int v, uint8_t byte) {
        auto obj = ParamObject::create();
        auto inner = ParamObject::create();
        inner->putInt("v", v);
        obj->putObject("o", inner);
        obj->putBuffer("d", PayloadBuffer::create({byte}));
        return obj;
    };
    EXPECT_TRUE(make(1, 2)->equals(*make(1, 2)));
    EXPECT_FALSE(make(1, 2)->equals(*make(3, 2)));
    EXPECT_FALSE(make(1, 2)->equals(*make(1, 3)));
    auto asLong = ParamObject::create();
    asLong->putInt("x", 1);
    auto asBool = ParamObject::create();
    asBool->putBool("x", true);
    // Both hold something like 1 under the same key, but a number and a bool are different types
    // and so not equal.
    EXPECT_FALSE(asLong->equals(*asBool));
}

// Small objects are scanned, larger ones searched: both must find every key, in order.
TEST(ParamObject, ManyKeysInAnyOrderStaySortedAndFound)
{
    for (int count : {1, 3, 8, 9, 40}) {
        SCOPED_TRACE(count);
        auto obj = ParamObject::create();
        std::vector<std::string> sorted;
        for (int i = 0; i < count; ++i) {
            // 7 shares no factor with any of the counts, so k takes each value once. For 9 the
            // order is 3, 1, 8, 6, 4, 2, 0, 7, 5. A count divisible by 7 would repeat keys and
            // break the size checks.
            const int k = (i * 7 + 3) % count;  // a fixed shuffle
            obj->putInt("k" + std::to_string(k), k);
            sorted.push_back("k" + std::to_string(i));
        }
        // The order is that of text, not of numbers: with 40 keys, "k10" comes before "k2".
        std::sort(sorted.begin(), sorted.end());
        EXPECT_EQ(obj->keys(), sorted);
        for (int i = 0; i < count; ++i)
            EXPECT_EQ(obj->getInt("k" + std::to_string(i)), i);
        // Near misses: "k" is the start of every stored key, and the next line asks for the number
        // just past the last.
        EXPECT_FALSE(obj->containsKey("k"));
        EXPECT_FALSE(obj->containsKey("k" + std::to_string(count)));

        obj->putText("k0", "again");  // an overwrite keeps one entry
        EXPECT_EQ(obj->size(), static_cast<size_t>(count));
        EXPECT_EQ(obj->typeOf("k0"), Type::Text);
        obj->remove(sorted.back());
        obj->remove("absent");
        EXPECT_EQ(obj->size(), static_cast<size_t>(count - 1));
        EXPECT_FALSE(obj->containsKey(sorted.back()));
        // With one key, the removal has emptied the object and sorted[1] does not exist. Otherwise
        // sorted[1] still holds its number, as "k0" sorts first and was the one overwritten with
        // text.
        if (count > 1) {
            EXPECT_EQ(obj->getInt(sorted[1]), std::stoi(sorted[1].substr(1)));
        }
    }
}
