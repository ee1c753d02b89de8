// The seeds of the fuzz_saved_game target (fuzz/corpus/saved_game/): saved
// games of the golden state in every format and of an empty game, as that
// target takes them (one byte choosing the format, then the payload). They
// are committed and compared here, and regenerated deliberately by running
// this test with VASTREL_REGENERATE_GOLDEN=1 in the environment.

#include "game/codec/container.h"
#include "game/codec/saved_game.h"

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

// The header the encoder writes for the state, with every other field set.
SavedGameHeader headerFor(GameState const& state) {
    SavedGameHeader header;
    header.gameName = "Long War";
    header.dataSet = "Farcourt/Data#0123456789abcdef";
    header.turn = state.turn;
    for (Empire const& empire : state.empires) header.empireNames.push_back(empire.name);
    header.gameId = 0xFEEDFACE12345678ULL;
    header.playerNames = {"ann", "", "bob"};
    header.masterVerifier = "v1$salt$check";
    header.mods = state.mods;
    header.autosaved = true;
    return header;
}

// The target's input: the format's offset from the oldest, then the payload.
std::string seedBytes(Seed const& seed) {
    std::vector<std::uint8_t> payload;
    ByteWriter writer(payload, seed.format);
    writeSavedGameHeader(writer, headerFor(seed.state));
    writer.writeBytes(test::stateContainerAt(seed.state, seed.format));
    std::string bytes(1, static_cast<char>(seed.format - kOldestFormat));
    bytes.append(payload.begin(), payload.end());
    return bytes;
}

TEST(FuzzSavedGameSeeds, MatchTheCommittedCorpus) {
    std::filesystem::path const folder =
        std::filesystem::path(VASTREL_TEST_DATA) / ".." / ".." / "fuzz" / "corpus" / "saved_game";
    bool const regenerate = core::environmentVariable("VASTREL_REGENERATE_GOLDEN").value_or("") == "1";
    std::vector<Seed> seeds;
    for (std::uint32_t format = kOldestFormat; format <= kCurrentFormat; ++format) {
        seeds.push_back(Seed{"golden_format" + std::to_string(format), test::goldenState(), format});
    }
    seeds.push_back(Seed{"empty_format" + std::to_string(kCurrentFormat), GameState{}, kCurrentFormat});
    for (Seed const& seed : seeds) {
        SCOPED_TRACE(seed.name);
        std::string const bytes = seedBytes(seed);
        // Every seed is a saved game the decoder takes.
        std::vector<std::uint8_t> container =
            makeContainer(kSavedGameMagic, std::vector<std::uint8_t>(bytes.begin() + 1, bytes.end()));
        for (std::size_t i = 0; i < 4; ++i) container[8 + i] = static_cast<std::uint8_t>(seed.format >> (8 * i));
        auto const decoded = decodeSavedGame(container);
        ASSERT_TRUE(decoded.ok()) << decoded.error();
        std::filesystem::path const path = folder / (seed.name + ".bin");
        if (regenerate) {
            vastrel::test::writeFile(path, bytes);
            continue;
        }
        EXPECT_TRUE(vastrel::test::readFile(path) == bytes)
            << path << " is out of date; regenerate it (see the top of this test)";
    }
}

}  // namespace
}  // namespace vastrel::game
