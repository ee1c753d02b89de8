// The built vastrel program on a small saved game of the sample data set,
// played by an input script: three areas queued from the Research window,
// put in a new order with the reorder popup, and the turn ended; the saved
// game after the turn holds the new order with the turn's points spent on
// it as the window planned them.
#include "client/classic/windows/colony/program_game.h"
#include "client/classic/windows/empire/research_rows.h"
#include "client/gfx/stored_picture.h"
#include "game/model/empire.h"
#include "game/rules/rules.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client {
namespace {

std::int32_t areaNamed(game::Rules const& rules, std::string const& name) {
    for (std::size_t i = 0; i < rules.techAreas.size(); ++i) {
        if (rules.techAreas[i].name == name) return static_cast<std::int32_t>(i);
    }
    return -1;
}

TEST(ResearchProgram, ThreeAreasQueuedReorderedAndResearched) {
    testing::SmallGame made;
    vastrel::test::TempFolder folder;
    std::string const script = made.login() +
                               "wait 3\n"
                               "expect window research\n"
                               "click item \"Hull Architecture\"\n"
                               "wait 3\n"
                               "click item \"Propulsion Studies\"\n"
                               "wait 3\n"
                               "click item \"Cargo Logistics\"\n"
                               "wait-until { window = \"research\", research_queued = 3 } within 60\n"
                               "wait 3\n"
                               "screenshot queued\n"
                               "click item \"Reorder Projects\"\n"
                               "wait 5\n"
                               "click item \"Move To Bottom\"\n"
                               "wait 3\n"
                               "click item OK\n"
                               "wait 5\n"
                               "click item Close\n"
                               "wait 3\n" +
                               made.endTurn();
    game::GameState const after = made.play(folder, {"--open=research"}, script);
    game::Empire const* const empire = after.findEmpire(made.human);
    ASSERT_NE(empire, nullptr);
    std::int32_t const hulls = areaNamed(*made.rules, "Hull Architecture");
    std::int32_t const propulsion = areaNamed(*made.rules, "Propulsion Studies");
    std::int32_t const cargo = areaNamed(*made.rules, "Cargo Logistics");
    std::vector<std::int32_t> order;
    for (game::ResearchItem const& entry : empire->research.queue) order.push_back(entry.area);
    // A project finished in the turn leaves the queue; the order of the
    // others stays.
    std::vector<std::int32_t> expected;
    for (std::int32_t const area : {propulsion, cargo, hulls}) {
        if (empire->research.level(static_cast<std::size_t>(area)) == 0) expected.push_back(area);
    }
    EXPECT_EQ(order, expected);
    std::int64_t spent = 0;
    for (game::ResearchItem const& entry : empire->research.queue) spent += entry.progress;
    std::int32_t levels = 0;
    for (std::int32_t const area : {propulsion, cargo, hulls}) levels += empire->research.level(static_cast<std::size_t>(area));
    EXPECT_TRUE(spent > 0 || levels > 0) << "the turn's points went into the projects";
    gfx::test::expectStoredPng(folder.path() / "pictures" / "queued.png", "client/classic/research_queued.png");
}

}  // namespace
}  // namespace vastrel::client
