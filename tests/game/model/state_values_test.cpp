// The small value operations of the records: knowledge of designs,
// destroyed facilities, turns to pay a cost and the name tables.

#include "game/model/cargo_kinds.h"
#include "game/model/colony.h"
#include "game/model/computer_player.h"
#include "game/model/empire_knowledge.h"
#include "game/model/message.h"
#include "game/numbers/resource_turns.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vastrel::game {
namespace {

// A design is held once, with the later of its turns: design 5 keeps 10 when seen again at 8,
// while design 2 goes from 4 up to 6. The negative id is ignored, so it is missing from the list
// and has no turn either.
TEST(EmpireKnowledge, SeenDesignsStaySortedWithTheirLatestTurn) {
    EmpireKnowledge knowledge;
    knowledge.markDesignSeen(5, 10);
    knowledge.markDesignSeen(2, 4);
    knowledge.markDesignSeen(9, 1);
    knowledge.markDesignSeen(-1, 3);
    knowledge.markDesignSeen(5, 8);   // an earlier sighting keeps the later turn
    knowledge.markDesignSeen(2, 6);
    EXPECT_EQ(knowledge.seenDesigns(), (std::vector<std::int32_t>{2, 5, 9}));
    EXPECT_EQ(knowledge.designSeenTurn(5), 10);
    EXPECT_EQ(knowledge.designSeenTurn(2), 6);
    EXPECT_TRUE(knowledge.hasSeenDesign(9));
    EXPECT_FALSE(knowledge.hasSeenDesign(3));
    EXPECT_FALSE(knowledge.designSeenTurn(-1).has_value());
}

TEST(Colony, DestroyedFacilitiesSortedOnePerFacility) {
    Colony colony;
    colony.addDestroyedFacility(7, 1);
    colony.addDestroyedFacility(2, 3);
    colony.addDestroyedFacility(7, 2);
    colony.addDestroyedFacility(4, 1);
    // The two calls for facility 7 end in one entry with 1 + 2 = 3, and the list is ordered by
    // facility, not by the order of the calls.
    std::vector<DestroyedFacility> const expected = {{2, 3}, {4, 1}, {7, 3}};
    EXPECT_EQ(colony.destroyed_facilities, expected);
    // Facility 4 already has a count of 1, so adding the largest value would overflow; the count
    // stops at the maximum instead. It is entry 1 of the sorted list.
    colony.addDestroyedFacility(4, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(colony.destroyed_facilities[1].count, std::numeric_limits<std::int32_t>::max());
}

TEST(Colony, TotalPopulationAddsEveryRaceAndSaturates) {
    Colony colony;
    EXPECT_EQ(colony.totalPopulation(), 0);
    colony.population = {{EmpireId{0}, 300}, {EmpireId{2}, 45}};
    EXPECT_EQ(colony.totalPopulation(), 345);
    // 345 plus the largest 64-bit value cannot be held, so the sum has to stop at the maximum
    // rather than wrap to a negative population.
    colony.population.push_back({EmpireId{3}, std::numeric_limits<std::int64_t>::max()});
    EXPECT_EQ(colony.totalPopulation(), std::numeric_limits<std::int64_t>::max());
}

TEST(TurnsAt, LongestResourceRoundedUp) {
    struct Case {
        Resources cost;
        Resources rate;
        std::int32_t turns;
    };
    std::int64_t const huge = std::numeric_limits<std::int64_t>::max();
    // The slowest resource decides: 10 at 3 a turn takes 4 turns and 7 at 7 takes one, so the
    // second case gives 4. A negative cost owes nothing, even at a rate of 0. Where the turns do
    // not fit in 32 bits, the result is held at the largest value.
    Case const cases[] = {
        {{0, 10, 0}, {0, 0, 5}, -1},  // owed organics never come in
        {{10, 0, 7}, {3, 0, 7}, 4},
        {{0, 0, 0}, {0, 0, 0}, 0},
        {{-5, 0, 0}, {0, 0, 0}, 0},
        {{9, 0, 0}, {3, 0, 0}, 3},
        {{huge, 0, 0}, {huge, 0, 0}, 1},  // no overflow in the rounding
        {{huge, 0, 0}, {1, 0, 0}, std::numeric_limits<std::int32_t>::max()},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(turnsAt(c.cost, c.rate), c.turns);
    }
}

TEST(NameTables, MessagesAndCargo) {
    EXPECT_EQ(messageTypeName(0), "General Message");
    EXPECT_EQ(messageTypeName(15), "Surrender");
    EXPECT_EQ(messageTypeName(34), "Refuse Demand");
    // 34 is the last number with a name here; the one after it gives a placeholder instead of
    // reading past the table.
    EXPECT_EQ(messageTypeName(35), "?");

    EXPECT_EQ(cargoKindName(0), "");
    EXPECT_EQ(cargoKindName(1), "Population");
    EXPECT_EQ(cargoKindName(7), "Weapon Platforms");
    EXPECT_EQ(cargoKindName(8), "");

    struct UnitCase {
        VehicleType type;
        std::uint8_t cargo;
        std::uint16_t code;
    };
    // Ships and bases are not carried as units, so they share kind 0 and code 0; the unit kinds
    // have codes that run on from 258 without a gap.
    UnitCase const units[] = {
        {VehicleType::Ship, 0, 0},
        {VehicleType::Base, 0, 0},
        {VehicleType::Fighter, kCargoFighters, 258},
        {VehicleType::Satellite, kCargoSatellites, 259},
        {VehicleType::Mine, kCargoMines, 260},
        {VehicleType::Troop, kCargoTroops, 261},
        {VehicleType::Drone, kCargoDrones, 262},
        {VehicleType::WeaponPlatform, kCargoWeaponPlatforms, 263},
    };
    for (UnitCase const& c : units) {
        EXPECT_EQ(cargoKindOfVehicleType(c.type), c.cargo);
        EXPECT_EQ(unitCargoCode(c.cargo), c.code);
    }
    // Values without a unit cargo give 0 instead of failing, here a type number past the listed
    // types, the population kind and a kind past the last name.
    EXPECT_EQ(cargoKindOfVehicleType(static_cast<VehicleType>(8)), 0);
    EXPECT_EQ(unitCargoCode(kCargoPopulation), 0);
    EXPECT_EQ(unitCargoCode(9), 0);
}

TEST(ComputerPlayer, TextFormsRoundTrip) {
    struct Case {
        char const* text;
        ComputerPlayerKind kind;
        char const* mod;
        char const* player;
        std::uint32_t slot;
        char const* written;
    };
    // It is the value that survives the round trip, not the spelling: "external:007" is read as
    // slot 7 and written back as "external:7". 4294967295 is the largest slot that 32 bits can
    // hold.
    Case const cases[] = {
        {"builtin", ComputerPlayerKind::BuiltIn, "", "", 0, "builtin"},
        {"external:3", ComputerPlayerKind::External, "", "", 3, "external:3"},
        {"external:007", ComputerPlayerKind::External, "", "", 7, "external:7"},
        {"external:4294967295", ComputerPlayerKind::External, "", "", 4294967295U, "external:4294967295"},
        {"galactica:admiral", ComputerPlayerKind::Script, "galactica", "admiral", 0, "galactica:admiral"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::optional<ComputerPlayer> const parsed = parseComputerPlayer(c.text);
        // Ends the test here on a failed parse, as the lines below read through the optional.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(parsed->kind, c.kind);
        EXPECT_EQ(parsed->mod, c.mod);
        EXPECT_EQ(parsed->player, c.player);
        EXPECT_EQ(parsed->slot, c.slot);
        EXPECT_EQ(computerPlayerText(*parsed), c.written);
    }
}

TEST(ComputerPlayer, TextsThatNameNoPlayer) {
    // A slot needs digits, without a sign, and must fit in 32 bits, which 4294967296 misses by
    // one. A script needs text on both sides of a single colon, and a trailing space is not
    // trimmed.
    for (char const* text : {"external:", ":player", "mod:", "mod:a:b", "external:-1", "external:4294967296",
                             "external:x", "builtin ", "", "plain"}) {
        EXPECT_FALSE(parseComputerPlayer(text).has_value()) << text;
    }
}

}  // namespace
}  // namespace vastrel::game
