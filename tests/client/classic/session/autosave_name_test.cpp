// The names a game's autosaves cycle through.

#include "client/classic/session/autosave_name.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

TEST(AutosaveName, TheTurnsLastDigitOnTurnsOfTheInterval) {
    struct Case {
        std::int32_t interval;
        std::uint32_t turn;
        std::optional<std::string> expected;
    };
    constexpr std::uint32_t kLastTurn = std::numeric_limits<std::uint32_t>::max();
    // The digit is the turn modulo ten, so turn 10 gives AutoSav0 and turn 29 gives AutoSav9. An
    // interval of zero or less gives no name, nor does a turn the interval does not divide, nor
    // turn 0 even at interval 1. The last two rows sit at the integer limits: 4294967295 would be
    // -1 in a signed 32-bit value, yet must end in 5.
    std::vector<Case> const cases = {
        {5, 5, "AutoSav5"},   {5, 10, "AutoSav0"}, {5, 15, "AutoSav5"},    {5, 7, std::nullopt},
        {0, 10, std::nullopt}, {0, 0, std::nullopt}, {-5, 10, std::nullopt}, {1, 0, std::nullopt},
        {1, 1, "AutoSav1"},   {1, 29, "AutoSav9"}, {3, 12, "AutoSav2"},
        {std::numeric_limits<std::int32_t>::max(), 2147483647U, "AutoSav7"},
        {1, kLastTurn, "AutoSav5"},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(autosaveName(c.interval, c.turn), c.expected) << c.interval << " " << c.turn;
    }
    for (std::uint32_t turn = 0; turn < 50; ++turn) EXPECT_EQ(autosaveName(0, turn), std::nullopt);
}

}  // namespace
}  // namespace vastrel::client::classic
