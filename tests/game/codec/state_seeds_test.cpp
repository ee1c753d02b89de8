// The seeds of the fuzz_state target (fuzz/corpus/state/): small valid
// states in every format, as that target takes them (one byte choosing the
// format, then the payload); and those of fuzz_state_data_set
// (fuzz/corpus/state_data_set/), the same with the six table sizes of a data
// set the state fits between the two. Like the golden files they are
// committed and compared here, and regenerated deliberately by running this
// test with VASTREL_REGENERATE_GOLDEN=1 in the environment.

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
    all.push_back(Seed{"empty_format" + std::to_string(kCurrentFormat), GameState{}, kCurrentFormat});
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

// The six table sizes, each one byte: a data set every seed fits, and one
// of the smallest tables, against which the generated states do not.
std::string const kRoomySizes("\xff\xff\xff\xff\xff\xff", 6);
std::string const kTinySizes("\x03\x03\x03\x03\x03\x03", 6);

DataSetSizes sizesOf(std::string const& bytes) {
    auto const at = [&](std::size_t i) { return static_cast<std::size_t>(static_cast<unsigned char>(bytes[i])); };
    return DataSetSizes{at(0), at(1), at(2), at(3), at(4), at(5)};
}

void expectCorpus(std::string const& corpus, std::string const& name, std::string const& bytes) {
    std::filesystem::path const path =
        std::filesystem::path(VASTREL_TEST_DATA) / ".." / ".." / "fuzz" / "corpus" / corpus / (name + ".bin");
    if (core::environmentVariable("VASTREL_REGENERATE_GOLDEN").value_or("") == "1") {
        vastrel::test::writeFile(path, bytes);
        return;
    }
    EXPECT_TRUE(vastrel::test::readFile(path) == bytes)
        << path << " is out of date; regenerate it (see the top of this test)";
}

TEST(FuzzStateSeeds, MatchTheCommittedCorpus) {
    for (Seed const& seed : seeds()) {
        SCOPED_TRACE(seed.name);
        ASSERT_EQ(validateGameState(seed.state, nullptr), "");
        expectCorpus("state", seed.name, seedBytes(seed));
    }
}

TEST(FuzzStateSeeds, DataSetSeedsMatchTheCommittedCorpus) {
    for (Seed const& seed : seeds()) {
        // The generated states name data-set records at random.
        if (seed.name.starts_with("generated")) continue;
        SCOPED_TRACE(seed.name);
        std::string const bytes = seedBytes(seed);
        DataSetSizes const roomy = sizesOf(kRoomySizes);
        ASSERT_EQ(validateGameState(seed.state, &roomy), "");
        expectCorpus("state_data_set", seed.name, bytes.substr(0, 1) + kRoomySizes + bytes.substr(1));
    }
    Seed const generated = seeds().back();
    DataSetSizes const tiny = sizesOf(kTinySizes);
    ASSERT_NE(validateGameState(generated.state, &tiny), "");
    std::string const bytes = seedBytes(generated);
    expectCorpus("state_data_set", "too_small_data_set", bytes.substr(0, 1) + kTinySizes + bytes.substr(1));
}

}  // namespace
}  // namespace vastrel::game
