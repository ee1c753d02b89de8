// The built vastrel program on a small saved game of the sample data set,
// played by an input script as a person plays it: from Empire Status the
// Strategies window adds a strategy, gives it a primary movement, puts a
// target type first and renames it; the game saved after the turn holds
// that strategy. The two pages' pictures are held against their stored ones.
#include "client/classic/windows/colony/program_game.h"
#include "client/gfx/stored_picture.h"
#include "game/combat/strategies.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <filesystem>
#include <string>

namespace vastrel::client {
namespace {

// Drives the program through a whole session with one input script, then judges it by the game
// saved after the turn and by two screenshots taken on the way. The script goes from Empire Status
// into Strategies, edits on both pages, closes the two windows and ends the turn. Its steps depend
// on each other: an item can be clicked only when the step before has brought it up, hence the
// waits.
TEST(StrategiesProgram, AStrategyAddedAndEditedInTheWindowIsSaved) {
    testing::SmallGame made;
    game::Empire const* const before = made.state.findEmpire(made.human);
    ASSERT_NE(before, nullptr);
    // Taken before the program runs, as the number that the saved game must exceed by one.
    std::size_t const count = before->strategies.size();
    vastrel::test::TempFolder folder;
    // The strategy is first named "Raiders" and renamed at the end. Ctrl+A selects the old name,
    // so the typed text replaces it and is not added to it.
    std::string const script = made.login() +
                               "key F11\n"
                               "wait 3\n"
                               "expect window empire-status\n"
                               "click item Strategies\n"
                               "wait 3\n"
                               "expect window strategies\n"
                               "click item Add\n"
                               "wait 3\n"
                               "text Raiders\n"
                               "key Enter\n"
                               "wait 3\n"
                               "click item \"##Primary Movement Strategy\"\n"
                               "wait 3\n"
                               "click item Ram\n"
                               "wait 3\n"
                               "screenshot movement\n"
                               "click item Firing\n"
                               "wait 3\n"
                               "click item \"Target Type Order\"\n"
                               "wait 3\n"
                               "click item \" 3. Planets\"\n"
                               "click item \"Move To Top\"\n"
                               "click item OK\n"
                               "wait 3\n"
                               "click item ##name\n"
                               "key Ctrl+A\n"
                               "text \"Planet Raiders\"\n"
                               "key Enter\n"
                               "wait 3\n"
                               "screenshot firing\n"
                               "click item Close\n"
                               "wait 3\n"
                               "click item Close\n"
                               "wait 3\n" +
                               made.endTurn();
    game::GameState const after = made.play(folder, {}, script);
    game::Empire const* const empire = after.findEmpire(made.human);
    ASSERT_NE(empire, nullptr);
    ASSERT_EQ(empire->strategies.size(), count + 1);
    // A new strategy goes to the end of the list, so the last one is the script's.
    game::Strategy const& saved = empire->strategies.back();
    EXPECT_EQ(saved.name, "Planet Raiders");
    game::combat::CombatStrategy const resolved = game::combat::resolveStrategy(saved);
    EXPECT_EQ(resolved.primaryMovement, game::combat::MovementStrategy::Ram);
    // The script never touches the secondary movement; this shows that choosing Ram left it alone.
    EXPECT_EQ(resolved.secondaryMovement, game::combat::MovementStrategy::OptimalWeaponsRange);
    using game::combat::TargetKind;
    // Planets started third, as the script's " 3. Planets" shows. Moved to the top it has rank 1,
    // and the two that stood above it each drop by one, to 2 and 3.
    EXPECT_EQ(resolved.typePriority[static_cast<std::size_t>(TargetKind::Planets)], 1);
    EXPECT_EQ(resolved.typePriority[static_cast<std::size_t>(TargetKind::Ships)], 2);
    EXPECT_EQ(resolved.typePriority[static_cast<std::size_t>(TargetKind::Bases)], 3);
    // An edit must change the setting already there. Adding a second one of the same kind would
    // make the list longer than a default strategy's.
    EXPECT_EQ(saved.settings.size(), game::combat::defaultStrategy("").settings.size()) << "no setting added twice";
    std::filesystem::path const pictures = folder.path() / "pictures";
    // The pictures lie in the temporary folder, so they are compared while it still exists.
    gfx::test::expectStoredPng(pictures / "movement.png", "client/classic/strategies_movement.png");
    gfx::test::expectStoredPng(pictures / "firing.png", "client/classic/strategies_firing.png");
}

}  // namespace
}  // namespace vastrel::client
