// The built vastrel program on a small saved game of the sample data set,
// played by an input script: a defence and a project against a planet of
// the empire met are queued from the Intelligence window, put in a new
// order with the reorder popup, and the turn ended; the saved game after
// the turn holds both in the new order, aimed as they were chosen.
#include "client/classic/windows/colony/program_game.h"
#include "client/classic/windows/empire/intel_targets.h"
#include "met_at_home.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

std::int32_t projectNamed(game::Rules const& rules, std::string const& name) {
    for (std::size_t i = 0; i < rules.intelProjects.size(); ++i) {
        if (rules.intelProjects[i].name == name) return static_cast<std::int32_t>(i);
    }
    return -1;
}

TEST(IntelligenceProgram, ADefenceAndAPlanetProjectQueuedAndReordered) {
    testing::SmallGame made;
    game::GameState& state = made.state;
    game::EmpireId them;
    for (game::Empire const& other : state.empires) {
        if (other.id != made.human) them = other.id;
    }
    ASSERT_TRUE(them.isSome());
    classic::testing::meetAtTheirHome(*made.rules, state, made.human, them);

    std::int32_t const defence = projectNamed(*made.rules, "Counter-Intelligence Net");
    std::int32_t const riots = projectNamed(*made.rules, "Incite Riots");
    ASSERT_GE(defence, 0);
    ASSERT_GE(riots, 0);
    game::IntelProjectOrder aimed;
    aimed.project = riots;
    aimed.target_empire = them.value;
    classic::TargetChoices const planets = classic::targetChoices(*made.rules, state, made.human.value, aimed, 1);
    ASSERT_GE(planets.rows.size(), 2U) << "their planets are in sight";
    aimed = planets.rows[1].entry;

    vastrel::test::TempFolder folder;
    std::string const script = made.login() +
                               "wait 3\n"
                               "expect window intelligence\n"
                               "click item \"Counter-Intelligence Net\"\n"
                               "wait 3\n"
                               "click item \"Incite Riots\"\n"
                               "wait 3\n"
                               "click tag intelligence:pick:1\n"
                               "wait 3\n"
                               "click tag intelligence:pick:2\n"
                               "wait-until { window = \"intelligence\", command = \"SetIntel\" } within 60\n"
                               "wait 3\n"
                               "click item \"Reorder Projects\"\n"
                               "wait 5\n"
                               "click item \"Move To Bottom\"\n"
                               "wait 3\n"
                               "click item OK\n"
                               "wait 5\n"
                               "click item Close\n"
                               "wait 3\n" +
                               made.endTurn();
    game::GameState const after = made.play(folder, {"--open=intelligence"}, script);
    game::Empire const* const empire = after.findEmpire(made.human);
    ASSERT_NE(empire, nullptr);
    game::IntelProjectOrder shield;
    shield.project = defence;
    std::vector<game::IntelProjectOrder> queue = empire->intelligence.queue;
    // The points of the turn go where the window planned them; only the
    // order and the aims are the player's.
    for (game::IntelProjectOrder& entry : queue) entry.progress = 0;
    EXPECT_EQ(queue, (std::vector<game::IntelProjectOrder>{aimed, shield}));
}

}  // namespace
}  // namespace vastrel::client
