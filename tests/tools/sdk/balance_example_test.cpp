// The example mod "balance" shows what it changes: in a game of the sample
// data set each figure its patch sets (a jubilant colony's production, the
// upkeep of the empires' ships, what a scrapped facility gives back) comes
// out otherwise with the mod than without it.
#include "game/ai/data/field_reads.h"
#include "game/galaxy/game_setup.h"
#include "game/model/empire.h"
#include "game/model/design.h"
#include "game/newgame/new_game.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/load_data_set.h"
#include "ruleset/load.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;

// Loads the sample data set twice, once as it is and once through withBalance with the mod
// enabled, and puts the same questions to both sets of rules. The game itself is made from the
// plain rules only. Both sets are then asked about that one state, so a difference in an answer
// comes from the rules and not from another galaxy.
fs::path const kSample = fs::path(VASTREL_TEST_DATA) / "classic";
fs::path const kBalance = fs::path(VASTREL_TEST_DATA) / ".." / ".." / "sdk" / "examples" / "balance";

// Returns null when the mod cannot be enabled or the data set yields no ruleset. Only the first
// case records a message of its own, so the caller has to test the pointer before using it.
std::unique_ptr<game::Rules const> withBalance(fs::path const& cache) {
    mods::EnableRequest request;
    request.requested.push_back(kBalance.string());
    request.cacheFolder = cache;
    mods::EnabledMods enabled = mods::enableMods(request);
    if (!enabled) {
        ADD_FAILURE() << enabled.error().front();
        return nullptr;
    }
    mods::LoadedDataSet loaded = mods::loadDataSet(kSample, {}, enabled.value(), nullptr, game::ai::aiFieldsNotRead);
    if (!loaded.ruleset) return nullptr;
    return std::make_unique<game::Rules const>(std::move(*loaded.ruleset), kSample);
}

TEST(BalanceExample, EveryFigureItChangesDiffersInAGame) {
    ruleset::LoadResult plainLoad = ruleset::loadRuleset(kSample / "Data");
    ASSERT_TRUE(plainLoad.ruleset);
    game::Rules const plain(std::move(*plainLoad.ruleset), kSample);
    // Declared before the balanced rules, so the folder holding their cache is removed only after
    // they are destroyed.
    test::TempFolder temp;
    std::unique_ptr<game::Rules const> const balanced = withBalance(temp.path() / "cache");
    ASSERT_NE(balanced, nullptr);

    game::GameSetup setup;
    setup.seed = 11;
    setup.options.systems = 8;
    game::NewGameExtras extras;
    for (std::uint8_t const kind : {game::kEmpireHuman, game::kEmpireComputer, game::kEmpireComputer}) {
        game::EmpireSetup empire;
        empire.kind = kind;
        // The index is taken before the empire is appended, so the size is the place it is about
        // to get: 0, 1 and 2 over the three passes.
        extras.designEmpires.push_back(static_cast<std::uint32_t>(setup.empires.size()));
        setup.empires.push_back(empire);
        extras.startingShips.push_back({"Attack Ship", "Attack Ship"});
    }
    auto made = game::newGame(plain, setup, extras);
    ASSERT_TRUE(made.ok()) << made.error();
    game::GameState const& state = made.value();

    EXPECT_NE(plain.moodModifier(game::Mood::Jubilant), balanced->moodModifier(game::Mood::Jubilant));
    EXPECT_NE(plain.settings.integer("Scrap Facility Percent Returned", 0),
              balanced->settings.integer("Scrap Facility Percent Returned", 0));
    // The upkeep of every ship and base design of the game.
    std::size_t designs = 0;
    for (game::Design const& design : state.designs) {
        game::Resources const before = plain.designMaintenance(state, design);
        // A design that costs nothing under the plain rules is passed over and not counted.
        if (before == game::Resources{}) continue;
        ++designs;
        EXPECT_NE(before, balanced->designMaintenance(state, design)) << design.name;
    }
    // Without this the loop could compare nothing and still pass.
    EXPECT_GT(designs, 0U);
    for (game::Empire const& empire : state.empires) {
        SCOPED_TRACE(empire.name);
        EXPECT_NE(plain.maintenancePercent(empire), balanced->maintenancePercent(empire));
    }
}

}  // namespace
}  // namespace vastrel::sdktool
