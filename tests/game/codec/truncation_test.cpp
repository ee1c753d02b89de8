// Damaged payloads of every record of the first half of the game state: cut
// at every offset, or with any one byte changed, they fail cleanly (the
// sanitizers watch for reads outside the bytes and for undefined behaviour).

#include "game/codec/empires.h"
#include "game/codec/galaxy.h"
#include "game/codec/options.h"

#include "codec_test_support.h"
#include "sample_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using test::Bytes;

// Options, galaxy and two empires, one after the other, as in a state.
struct Front {
    GameOptions options;
    Galaxy galaxy;
    std::vector<Empire> empires;

    friend bool operator==(Front const&, Front const&) = default;
};

template <class Io>
void describe(Io& io, Front& r) {
    io.record(r.options);
    io.record(r.galaxy);
    io.list(r.empires);
}

Front sampleFront() { return Front{test::sampleOptions(), test::sampleGalaxy(), {test::sampleEmpire(), Empire{}}}; }

class TruncationTest : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(TruncationTest, EveryCutFails) {
    std::uint32_t const version = GetParam();
    Bytes const full = test::encodeAt(sampleFront(), version);
    Front whole;
    ASSERT_EQ(test::decodeAt(full, version, whole), "");
    for (std::size_t size = 0; size < full.size(); ++size) {
        Bytes const cut(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(size));
        Front read;
        std::string const error = test::decodeAt(cut, version, read);
        ASSERT_FALSE(error.empty()) << size;
        std::string const tail = " (at byte ";
        std::size_t const at = error.rfind(tail);
        ASSERT_NE(at, std::string::npos) << error;
        EXPECT_LE(std::stoull(error.substr(at + tail.size())), size) << error;
    }
}

TEST_P(TruncationTest, AnyChangedByteIsReadOrRefusedWithoutHarm) {
    std::uint32_t const version = GetParam();
    Bytes const full = test::encodeAt(sampleFront(), version);
    for (std::size_t i = 0; i < full.size(); ++i) {
        for (std::uint8_t const value : {std::uint8_t{0x00}, std::uint8_t{0x02}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
            Bytes changed = full;
            changed[i] = value;
            Front read;
            (void)test::decodeAt(changed, version, read);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, TruncationTest, ::testing::Values(7u, 8u, 9u, 10u, 11u));

}  // namespace
}  // namespace vastrel::game
