// The window kinds' slugs, display names and the lookups of a kind by slug
// and by a free name.
#include "client/classic/kit/screen_id.h"

#include "learn/window_vocabulary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <string>

namespace vastrel::client::classic {
namespace {

// Checks the window kinds' names in both directions, from kind to text and from text back to kind.
// The lookup by free name forgives case and separators, while the lookup by slug wants the exact
// text. Kinds are numbered from 0 without gaps, which lets the loops cast each number below
// kScreenCount to a ScreenId. Text that matches nothing gives no kind, and a number past the last
// kind gives empty text.
TEST(ScreenNames, AFreeNameFindsItsKind) {
    struct Case {
        char const* name;
        std::optional<std::uint32_t> kind;
    };
    // Backslash, space and hyphen count alike, and some kinds have several names, as 45 does. Part
    // of a name is not enough: "Ships" is a name of 5, but "Ships Unit" finds nothing. Separators
    // alone count as no name, and an accented letter is not taken for its plain one.
    Case const cases[] = {
        {"Ships\\Units", 5},
        {"ships units", 5},
        {"SHIPS-UNITS", 5},
        {"Ships", 5},
        {"Status", 12},
        {"Empire Status", 12},
        {"Launch \\ Recover Units", 23},
        {"launch recover units", 23},
        {"Replay", 42},
        {"Replay Options", 48},
        {"Tactical Options", 45},
        {"Combat Options", 45},
        {"construction-queues", 6},
        {"Set Queue", 7},
        {"Ground", 51},
        {"Manual", 60},
        {"Computer Player Errors", 57},
        {"", std::nullopt},
        {" \\-_.,:", std::nullopt},
        {"Shipyard", std::nullopt},
        {"Ships Unit", std::nullopt},
        {"Sh\xc3\xadps", std::nullopt},
    };
    for (Case const& c : cases) {
        std::optional<ScreenId> const found = screenIdByName(c.name);
        std::optional<std::uint32_t> const kind =
            found ? std::optional<std::uint32_t>(static_cast<std::uint32_t>(*found)) : std::nullopt;
        EXPECT_EQ(kind, c.kind) << '"' << c.name << '"';
    }
}

TEST(ScreenNames, EveryDisplayNameFindsItsKindButTheTacticalLaunch) {
    for (std::uint32_t kind = 0; kind < kScreenCount; ++kind) {
        auto const id = static_cast<ScreenId>(kind);
        std::uint32_t const expected = id == ScreenId::TacticalLaunch ? 23 : kind;
        EXPECT_EQ(screenIdByName(screenDisplayName(id)), static_cast<ScreenId>(expected)) << screenDisplayName(id);
    }
}

TEST(ScreenNames, SlugsAreTheLearningContentsWindowWordsAndCompareExactly) {
    // ASSERT, because the loop indexes the learning contents by kind: they need the same length
    // and the same order.
    ASSERT_EQ(learn::windowInfos().size(), kScreenCount);
    for (std::uint32_t kind = 0; kind < kScreenCount; ++kind) {
        auto const id = static_cast<ScreenId>(kind);
        EXPECT_EQ(screenSlug(id), learn::windowInfos()[kind].id);
        EXPECT_EQ(screenIdFromSlug(screenSlug(id)), id);
        EXPECT_STRNE(screenDisplayName(id), "");
    }
    struct Case {
        ScreenId id;
        char const* slug;
        char const* name;
    };
    Case const named[] = {
        {ScreenId::GameMenu, "game-menu", "Game Menu"},
        {ScreenId::Ships, "ships", "Ships\\Units"},
        {ScreenId::CargoTransfer, "cargo-transfer", "Transfer Cargo"},
        {ScreenId::LaunchRecover, "launch-recover", "Launch \\ Recover Units"},
        {ScreenId::Rename, "rename", "Change Name"},
        {ScreenId::RaceReport, "race-report", "Race Report"},
        {ScreenId::TacticalLaunch, "tactical-launch", "Launch \\ Recover Units"},
        {ScreenId::PlayerErrors, "player-errors", "Computer Player Errors"},
        {ScreenId::Manual, "manual", "Manual"},
    };
    for (Case const& c : named) {
        EXPECT_EQ(screenSlug(c.id), c.slug);
        // Display names are C strings, so they are compared by content; EXPECT_EQ would compare
        // the pointers.
        EXPECT_STREQ(screenDisplayName(c.id), c.name);
    }

    EXPECT_EQ(screenIdFromSlug("game-menu"), ScreenId::GameMenu);
    EXPECT_EQ(screenIdFromSlug("Game-Menu"), std::nullopt);
    EXPECT_EQ(screenIdFromSlug("game-menu "), std::nullopt);
    EXPECT_EQ(screenIdFromSlug(""), std::nullopt);

    // The Manual is kind 60, so 61 and 62 lie just past the end, and the last is the largest
    // 32-bit number.
    for (std::uint32_t const beyond : {61u, 62u, 0xffffffffu}) {
        EXPECT_TRUE(screenSlug(static_cast<ScreenId>(beyond)).empty()) << beyond;
        EXPECT_STREQ(screenDisplayName(static_cast<ScreenId>(beyond)), "") << beyond;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
