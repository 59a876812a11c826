/*
 * Reads each seed file in a corpus folder, splits it into command and payload, and delivers it to
 * the protocol under test, which must post exactly one message named after the command. With the
 * environment variable set, the seeds are first written from the messages the tests share, so the
 * same run checks what it has just written.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/testing/TestHost.h"
#include "tests/games/chess/ChessProtocolTesting.h"

using namespace chess_protocol;

namespace {

// A seed is one response: 1 byte command length, the command text, then the payload.
Bytes seedOf(const Message& m)
{
    // One byte holds the length, so a command can have at most 255 characters. A 5-character
    // command with a 10-byte payload makes 16 bytes, with the payload starting at index 6.
    Bytes seed(1 + m.command.size() + m.payload.size());
    seed[0] = static_cast<uint8_t>(m.command.size());
    std::copy(m.command.begin(), m.command.end(), seed.begin() + 1);
    std::copy(m.payload.begin(), m.payload.end(), seed.begin() + 1 + static_cast<long>(m.command.size()));
    return seed;
}

template <class Proto>
std::filesystem::path corpusFolder()
{
    return std::filesystem::path(ORVANTA_SOURCE_DIR) / "fuzz" / "corpus" / (kCoUp<Proto> ? "cu_sfsresponse" : "ct_sfsresponse");
}

template <class Proto>
class ChessCorpus : public ::testing::Test {};

using Twins = ::testing::Types<CoTuongProtocol, CoUpProtocol>;
TYPED_TEST_SUITE(ChessCorpus, Twins);

}  // namespace

// The seeds are the decoder's byte fixtures (ORVANTA_WRITE_CORPUS=1 rewrites them);
// each must still be a whole message, or the fuzzer starts from dead ends.
TYPED_TEST(ChessCorpus, EverySeedIsAWholeMessage)
{
    const std::filesystem::path folder = corpusFolder<TypeParam>();
    if (std::getenv("ORVANTA_WRITE_CORPUS")) {
        std::filesystem::create_directories(folder);
        for (const Message& m : messages<TypeParam>()) {
            const Bytes seed = seedOf(m);
            // The temporary stream closes at the end of the statement, so each file is complete
            // before the folder is read below.
            std::ofstream(folder / m.seed, std::ios::binary)
                .write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
        }
    }
    platform::testing::TestHost host;
    size_t seeds = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        SCOPED_TRACE(entry.path().filename().string());
        std::ifstream in(entry.path(), std::ios::binary);
        const Bytes seed{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        // These two checks must come before the slicing: the first makes seed[0] readable, the
        // second makes sure the stated command length fits, or the iterators would run past the
        // end.
        ASSERT_FALSE(seed.empty());
        ASSERT_GE(seed.size(), 1u + seed[0]);
        const std::string command(seed.begin() + 1, seed.begin() + 1 + seed[0]);
        // A new log for each seed, made before delivery so that it catches the post; the count of
        // one then belongs to this seed alone.
        PostLog log;
        deliver<TypeParam>(command, Bytes(seed.begin() + 1 + seed[0], seed.end()));
        ASSERT_EQ(log.posts.size(), 1u);
        EXPECT_EQ(log.posts[0].name, command);
        ++seeds;
    }
    // The folder may hold seeds beyond those written here, so the count is a lower bound. It also
    // fails on an empty folder, where the loop would check nothing.
    EXPECT_GE(seeds, messages<TypeParam>().size());
}
