// The golden state's bytes in every format the decoder reads, committed in
// tests/data/codec/, so that any change to the bytes of the state format
// fails here. When a change is deliberate (a new format, a fixed layout),
// regenerate the files by running this test once with
// VASTREL_REGENERATE_GOLDEN=1 in the environment, e.g.
//
//   VASTREL_REGENERATE_GOLDEN=1 vastrel_game_tests --gtest_filter='GoldenState*'
//
// and commit them with the change that made them differ.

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

using Bytes = std::vector<std::uint8_t>;

std::filesystem::path goldenPath(std::uint32_t version) {
    return std::filesystem::path(VASTREL_TEST_DATA) / "codec" / ("golden_state_format" + std::to_string(version) + ".bin");
}

Bytes goldenBytes(std::uint32_t version) {
    std::string const text = vastrel::test::readFile(goldenPath(version));
    return Bytes(text.begin(), text.end());
}

bool regenerating() { return core::environmentVariable("VASTREL_REGENERATE_GOLDEN").value_or("") == "1"; }

class GoldenState : public ::testing::TestWithParam<std::uint32_t> {};

TEST_P(GoldenState, EncodingMatchesTheCommittedFile) {
    std::uint32_t const version = GetParam();
    GameState const golden = test::goldenState();
    Bytes const encoded = version == kCurrentFormat ? encodeGameState(golden).value() : test::stateContainerAt(golden, version);
    if (regenerating()) {
        vastrel::test::writeFile(goldenPath(version), std::string(encoded.begin(), encoded.end()));
        GTEST_SKIP() << "wrote " << goldenPath(version);
    }
    Bytes const committed = goldenBytes(version);
    ASSERT_FALSE(committed.empty()) << "missing " << goldenPath(version);
    EXPECT_TRUE(encoded == committed) << "the format-" << version << " bytes of the golden state changed; if that is "
                                      << "deliberate, regenerate the files (see the top of this test)";
}

TEST_P(GoldenState, CommittedFileDecodesAndWritesBackTheSame) {
    std::uint32_t const version = GetParam();
    Bytes const committed = goldenBytes(version);
    auto const decoded = decodeGameState(committed);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    EXPECT_TRUE(test::stateContainerAt(decoded.value(), version) == committed);
    if (version == kCurrentFormat) {
        test::expectSameState(decoded.value(), test::goldenState());
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, GoldenState, ::testing::Values(7u, 8u, 9u, 10u, 11u),
                         [](auto const& info) { return "Format" + std::to_string(info.param); });

}  // namespace
}  // namespace vastrel::game
