// Damaged payloads of every record of the first half of the game state: cut
// at every offset they fail cleanly; with any one byte changed they fail
// cleanly or read as values that write the same bytes again (the sanitizers
// watch for reads outside the bytes and for undefined behaviour).

#include "game/codec/empires.h"
#include "game/codec/galaxy.h"
#include "game/codec/options.h"

#include "codec_test_support.h"
#include "sample_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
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

// Formats before 10 keep victory durations in years, and a count of years
// beyond what 32 bits of turns hold reads as the longest duration: the one
// value a reader changes on purpose.
bool saturatedDuration(Front const& front, std::uint32_t version) {
    if (version >= 10) return false;
    VictoryConditions const& v = front.options.victory;
    for (std::int32_t const turns : {v.years_turns, v.peace_turns, v.delay_turns}) {
        if (turns == std::numeric_limits<std::int32_t>::max() || turns == std::numeric_limits<std::int32_t>::min()) {
            return true;
        }
    }
    return false;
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
    // A changed byte is either refused with a message, or it was a value the
    // record carries as it is: what is read then writes the very same bytes.
    std::uint32_t const version = GetParam();
    Bytes const full = test::encodeAt(sampleFront(), version);
    std::size_t refused = 0;
    for (std::size_t i = 0; i < full.size(); ++i) {
        for (std::uint8_t const value : {std::uint8_t{0x00}, std::uint8_t{0x02}, std::uint8_t{0x80}, std::uint8_t{0xFF}}) {
            Bytes changed = full;
            changed[i] = value;
            Front read;
            std::string const error = test::decodeAt(changed, version, read);
            if (!error.empty()) {
                EXPECT_NE(error.find(" (at byte "), std::string::npos) << error;
                ++refused;
                continue;
            }
            if (saturatedDuration(read, version)) continue;
            Bytes const again = test::encodeAt(read, version);
            auto const differ = std::mismatch(again.begin(), again.end(), changed.begin(), changed.end());
            ASSERT_TRUE(again == changed) << "byte " << i << " set to " << int{value} << " writes "
                                          << (differ.first == again.end() ? -1 : int{*differ.first}) << " at byte "
                                          << (differ.first - again.begin());
        }
    }
    EXPECT_GT(refused, 0u);
}

INSTANTIATE_TEST_SUITE_P(Formats, TruncationTest, ::testing::Values(7u, 8u, 9u, 10u, 11u));

}  // namespace
}  // namespace vastrel::game
