/*
 * Keeps the seed files on disk equal to the fixtures used for the decoder. Each fixture is packed
 * into one byte string, then either written to the file bearing its name or compared with it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/games/binh/BinhWire.h"

using namespace binh_test;

namespace {

// A seed: one byte of command length, the command, then the payload.
Bytes seedOf(const Fixture& f)
{
    Bytes seed;
    seed.push_back(static_cast<uint8_t>(f.command.size()));
    seed.insert(seed.end(), f.command.begin(), f.command.end());
    seed.insert(seed.end(), f.bytes.begin(), f.bytes.end());
    return seed;
}

const std::filesystem::path kCorpus = std::filesystem::path(ORVANTA_SOURCE_DIR) / "fuzz/corpus/binh_parse";

}  // namespace

// The fuzz seeds are the decoder's fixtures; ORVANTA_WRITE_CORPUS=1 rewrites them.
TEST(BINH_Corpus, SeedsMatchTheDecoderFixtures)
{
    // Only the presence of the variable counts, so setting it to 0 also rewrites the files.
    const bool write = std::getenv("ORVANTA_WRITE_CORPUS") != nullptr;
    if (write)
        std::filesystem::create_directories(kCorpus);
    for (const Fixture& f : fixtures()) {
        SCOPED_TRACE(f.name);
        // The length has to fit the seed's single leading byte; 256 would wrap to 0 in the cast.
        ASSERT_LT(f.command.size(), 256u);
        const Bytes seed = seedOf(f);
        const auto path = kCorpus / f.name;
        if (write) {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(seed.data()), static_cast<std::streamsize>(seed.size()));
            // A rewriting run compares nothing, so run again without the variable to check.
            continue;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in) << path;
        const Bytes onDisk{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        EXPECT_EQ(onDisk, seed);
    }
}
