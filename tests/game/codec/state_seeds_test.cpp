// The seeds of the fuzz_state target (fuzz/corpus/state/): small valid
// states in every format, as that target takes them (one byte choosing the
// format, then the payload). Like the golden files they are committed and
// compared here, and regenerated deliberately by running this test with
// VASTREL_REGENERATE_GOLDEN=1 in the environment.

#include "game/codec/game_state_codec.h"

#include "core/environment.h"
#include "state_compare.h"
#include "state_samples.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

struct Seed {
    std::string name;
    GameState state;
    std::uint32_t format;
};

std::vector<Seed> seeds() {
    std::vector<Seed> all;
    for (std::uint32_t format = kOldestFormat; format <= kCurrentFormat; ++format) {
        all.push_back(Seed{"golden_format" + std::to_string(format), test::goldenState(), format});
    }
    all.push_back(Seed{"empty_format11", GameState{}, kCurrentFormat});
    test::GeneratedSizes small;
    small.systems = 3;
    small.vehicles = 6;
    small.fleets = 2;
    small.messages = 2;
    small.battles = 1;
    all.push_back(Seed{"generated_format9", test::StateGenerator(9).generate(small), 9});
    all.push_back(Seed{"generated_format11", test::StateGenerator(11).generate(small), 11});
    return all;
}

// The target's input: the format's offset from the oldest, then the payload.
std::string seedBytes(Seed const& seed) {
    std::vector<std::uint8_t> const container = test::stateContainerAt(seed.state, seed.format);
    std::string bytes(1, static_cast<char>(seed.format - kOldestFormat));
    bytes.append(container.begin() + static_cast<long>(kContainerHeaderSize), container.end());
    return bytes;
}

TEST(FuzzStateSeeds, MatchTheCommittedCorpus) {
    std::filesystem::path const folder = std::filesystem::path(VASTREL_TEST_DATA) / ".." / ".." / "fuzz" / "corpus" / "state";
    bool const regenerate = core::environmentVariable("VASTREL_REGENERATE_GOLDEN").value_or("") == "1";
    for (Seed const& seed : seeds()) {
        SCOPED_TRACE(seed.name);
        ASSERT_EQ(validateGameState(seed.state, nullptr), "");
        std::filesystem::path const path = folder / (seed.name + ".bin");
        if (regenerate) {
            vastrel::test::writeFile(path, seedBytes(seed));
            continue;
        }
        EXPECT_TRUE(vastrel::test::readFile(path) == seedBytes(seed))
            << path << " is out of date; regenerate it (see the top of this test)";
    }
}

}  // namespace
}  // namespace vastrel::game
