// Design names as the designer checks and proposes them: the upgrade's
// numerals, and the name check that agrees with the engine's EditDesign.

#include "client/classic/windows/ships/design_names.h"
#include "client/classic/windows/parts/level_numeral.h"
#include "client/sample_game.h"
#include "game/commands/records/colony_design_commands.h"
#include "game/model/game_state.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Two empires; designs are added to either.
class DesignNames : public ::testing::Test {
protected:
    // An empire's place in this vector equals the number in its EmpireId, which add() relies on
    // when it sets the owner.
    DesignNames() { state.empires.resize(2); }

    // The id is the design's position in the table, so an id can be used to look the design up. It
    // is also entered in the list of the empire that owns it.
    std::int32_t add(std::size_t empire, std::string name) {
        auto const id = static_cast<std::int32_t>(state.designs.size());
        game::Design design;
        design.id = id;
        design.owner = game::EmpireId{static_cast<std::int32_t>(empire)};
        design.name = std::move(name);
        state.designs.edit().push_back(design);
        state.empires[empire].designs.push_back(id);
        return id;
    }
    [[nodiscard]] std::string upgraded(std::string_view name) const {
        return upgradedDesignName(state, state.empires[0], name);
    }

    game::GameState state;
};

TEST_F(DesignNames, UpgradeCountsOnFromTheNumeralAndPastXxxix) {
    add(0, "Attack Ship");
    // A name without a numeral counts as the first level, so the upgrade starts at II.
    EXPECT_EQ(upgraded("Attack Ship"), "Attack Ship II");
    EXPECT_EQ(upgraded("Attack Ship IV"), "Attack Ship V");
    EXPECT_EQ(upgraded("Attack Ship XXXIX"), "Attack Ship 40");
    // A numeral counts as a level only after a name. Here it is the whole name, so it gets a
    // numeral of its own.
    EXPECT_EQ(upgraded("IV"), "IV II");
    EXPECT_EQ(upgraded("Attack Ship XL"), "Attack Ship XL II");  // XL is no level numeral
    // Taken names are passed over, another empire's too.
    add(0, "Attack Ship II");
    add(1, "Attack Ship III");
    EXPECT_EQ(upgraded("Attack Ship"), "Attack Ship IV");
    add(1, "Attack Ship 40");
    // XXXIX leads to 40, which the other empire has just taken, so the count goes on to 41.
    EXPECT_EQ(upgraded("Attack Ship XXXIX"), "Attack Ship 41");
    // Together with II and III below, this takes the levels 2 to 39, so the search has to run
    // through the numerals and on to plain digits.
    for (std::int32_t n = 4; n <= 39; ++n) add(0, "Scout " + levelNumeral(n));
    add(0, "Scout II");
    add(0, "Scout III");
    EXPECT_EQ(upgraded("Scout"), "Scout 40");
}

TEST_F(DesignNames, TheEditedDesignIsLeftOutAndOtherEmpiresCount) {
    std::int32_t const own = add(0, "Raider");
    std::int32_t const foreign = add(1, "Lancer");
    game::Empire const& empire = state.empires[0];
    EXPECT_TRUE(designNameTaken(state, empire, "Raider"));
    EXPECT_FALSE(designNameTaken(state, empire, "raider"));  // letter case counts
    // The last argument is the design being edited, whose own name doesn't count against it.
    EXPECT_FALSE(designNameUsedByOther(state, empire, "Raider", own));
    EXPECT_TRUE(designNameUsedByOther(state, empire, "Lancer", own));
    EXPECT_FALSE(designNameUsedByOther(state, empire, "Lancer", foreign));
    // No design has the id 999, so none is left out and the name counts as used.
    EXPECT_TRUE(designNameUsedByOther(state, empire, "Raider", 999));
    state.empires[0].designs.push_back(999);  // an id beyond the table names nothing
    EXPECT_FALSE(designNameTaken(state, empire, ""));
}

// The window's check and the engine's EditDesign agree over a real game.
TEST(DesignNamesInPlay, KeepingTheNameOfAnEditedPrototypeIsAllowed) {
    using namespace testing;
    auto session = makeSession(sampleGame({kHuman, kComputer}, true), game::EmpireId{0});
    game::Empire const& empire = session->state.empires[0];
    ASSERT_FALSE(empire.designs.empty());
    game::Design copy = session->state.designs[static_cast<std::size_t>(empire.designs.front())];
    copy.name = "Edited Scout";
    // The design is made through the engine's own command, so the checks below run on the state
    // that the engine left behind.
    ASSERT_TRUE(session->submit(game::cmd::CreateDesign{copy}).ok);
    auto const made = static_cast<std::int32_t>(session->state.empires[0].designs.back());
    EXPECT_EQ(session->state.designs[static_cast<std::size_t>(made)].name, "Edited Scout");
    EXPECT_FALSE(designNameUsedByOther(session->state, session->state.empires[0], "Edited Scout", made));
    game::cmd::EditDesign edit{static_cast<std::uint32_t>(made), copy};
    // The engine accepts the unchanged name, just as the window's check did above.
    EXPECT_TRUE(session->submit(edit).ok);

    std::string const other = session->state.designs[static_cast<std::size_t>(empire.designs.front())].name;
    EXPECT_TRUE(designNameUsedByOther(session->state, session->state.empires[0], other, made));
    edit.new_design.name = other;
    // The engine refuses the name that the window's check reported as used, so both agree in this
    // case as well.
    EXPECT_EQ(session->submit(edit).text, "A design with that name exists");
}

}  // namespace
}  // namespace vastrel::client::classic
