// The combat piece report's column of facts over pieces written by hand:
// what a planet, a ship, a drone group and the members of a combat group
// say, supply amounts, damage and indices that lie outside their lists.

#include "client/classic/windows/combat/piece_facts.h"

#include "game/battle/battle_fixture.h"
#include "game/model/game_state.h"
#include "game/names/model_names.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::combat::PieceView;

// Checks the label and value rows that pieceDetailLines makes for one piece of a battle. The tests
// fill in plain PieceView values and ask for the rows again after each change, since nothing is
// kept between calls. The fixture supplies rules with one extra formation at a known last index,
// which gives both a valid index and the first invalid one.
class PieceFacts : public ::testing::Test {
protected:
    PieceFacts() {
        // The index is read before the push, when the list's size equals the place the new
        // formation will take. With 4 formations Wedge gets index 4, and 5 is the first index out
        // of range.
        ruleset::Ruleset set = *game::battletest::battleRules();
        game::Formation wedge;
        wedge.name = "Wedge";
        wedgeIndex = static_cast<std::int32_t>(set.formations.size());
        set.formations.push_back(wedge);
        rules = game::testing::makeRules(std::move(set));
    }

    std::vector<PieceFact> facts(std::size_t index = 0) const {
        return pieceDetailLines(pieces, index, state, *rules);
    }
    // The first row with this label counts. An absent row gives nullopt, which the tests keep
    // apart from a row whose value is "None".
    std::optional<std::string> fact(std::string const& label, std::size_t index = 0) const {
        for (PieceFact const& each : facts(index)) {
            if (each.label == label) return each.value;
        }
        return std::nullopt;
    }
    static std::vector<std::string> labels(std::vector<PieceFact> const& lines) {
        std::vector<std::string> out;
        for (PieceFact const& each : lines) out.push_back(each.label);
        return out;
    }

    std::shared_ptr<game::Rules const> rules;
    std::int32_t wedgeIndex = 0;  // the data set's last formation
    game::GameState state;
    // One piece with default values; tests that need a target or a group resize the list first.
    std::vector<PieceView> pieces = std::vector<PieceView>(1);
};

TEST(SupplyText, ThousandsOnlyAbove100000) {
    // The limit itself is still written out in full. Above it the amount is cut down to whole
    // thousands, so 100999 gives 100K and not 101K.
    EXPECT_EQ(supplyText(0), "0");
    EXPECT_EQ(supplyText(100000), "100000");
    EXPECT_EQ(supplyText(100999), "100K");
    EXPECT_EQ(supplyText(250000), "250K");
}

TEST_F(PieceFacts, APlanetShowsPopulationNeverSupplyAndItsPlague) {
    pieces[0].kind = 1;
    pieces[0].population = 12;
    pieces[0].plague = 2;
    std::vector<PieceFact> const lines = facts();
    // The order of the rows is checked too. A planet has no Movement row, and its Conditions row
    // disappears entirely once the plague is 0.
    EXPECT_EQ(labels(lines), (std::vector<std::string>{"Population", "Shields", "Damage", "Supply", "Max Targets",
                                                       "Combat Group", "Formation", "Conditions"}));
    EXPECT_EQ(fact("Population"), "12M");
    EXPECT_EQ(fact("Supply"), "Never");
    EXPECT_EQ(fact("Conditions"), "Plague 2");
    pieces[0].plague = 0;
    EXPECT_FALSE(fact("Conditions")) << "a healthy planet";
}

TEST_F(PieceFacts, ShipSupplyDamageAndFormation) {
    PieceView& ship = pieces[0];
    ship.movement = 2;
    ship.speed = 5;
    ship.supply = 250000;
    ship.supply_storage = 100000;
    ship.full_hit_points = 100;
    ship.hit_points = 40;
    ship.formation = wedgeIndex;
    EXPECT_EQ(fact("Movement"), "2/5");
    EXPECT_FALSE(fact("Population"));
    // Each half is shortened by itself: 250000 is above the limit and becomes 250K, while 100000
    // is not and stays as it is.
    EXPECT_EQ(fact("Supply"), "250K/100000");
    // Damage is what has been lost: 100 - 40 gives 60. With 140 hit points the difference would be
    // -40, and 0 is shown.
    EXPECT_EQ(fact("Damage"), "60/100");
    EXPECT_EQ(fact("Formation"), "Wedge");
    ship.hit_points = 140;
    EXPECT_EQ(fact("Damage"), "0/100") << "never below nothing lost";
    ship.formation = wedgeIndex + 1;
    EXPECT_EQ(fact("Formation"), "None") << "past the data set's formations";
    ship.own_power = true;
    EXPECT_EQ(fact("Supply"), "Endless");
    // own_power is still set here, so the kind has to be judged before it: otherwise the seeker
    // would show "Endless".
    ship.kind = 3;
    EXPECT_EQ(fact("Supply"), "None") << "a seeker";
}

TEST_F(PieceFacts, SatellitesNeverNeedSupply) {
    pieces[0].kind = 2;
    pieces[0].type = static_cast<std::uint8_t>(game::VehicleType::Satellite);
    EXPECT_EQ(fact("Supply"), "Never");
}

TEST_F(PieceFacts, ADroneGroupShowsItsTargetAndNoGroupOrFormation) {
    pieces.resize(2);
    pieces[0].kind = 2;
    pieces[0].type = static_cast<std::uint8_t>(game::VehicleType::Drone);
    // The target is an index into the same list of pieces. It has to lie inside the list and name
    // a living piece, or the row says "None".
    pieces[0].drone_target = 1;
    pieces[1].name = "Cruiser";
    EXPECT_EQ(labels(facts()),
              (std::vector<std::string>{"Movement", "Shields", "Damage", "Supply", "Max Targets", "Target"}));
    EXPECT_EQ(fact("Target"), "Cruiser");
    pieces[1].alive = false;
    EXPECT_EQ(fact("Target"), "None") << "destroyed";
    pieces[0].drone_target = 7;
    EXPECT_EQ(fact("Target"), "None") << "no such piece";
}

TEST_F(PieceFacts, TheLeaderAndAWingmanOfGroup3) {
    pieces.resize(3);
    pieces[0].group = 3;
    pieces[0].is_leader = true;
    pieces[1].group = 3;
    // The wingman points at its leader by index, here piece 0. The third piece keeps its default
    // group and so belongs to none.
    pieces[1].leader = 0;
    EXPECT_EQ(fact("Combat Group", 0), "Group 3 - Leader");
    EXPECT_EQ(fact("Combat Group", 1), "Group 3 - Wingman");
    EXPECT_EQ(fact("Combat Group", 2), "None");
}

TEST_F(PieceFacts, AnIndexPastThePiecesHasNoFacts) { EXPECT_TRUE(facts(5).empty()); }

}  // namespace
}  // namespace vastrel::client::classic
