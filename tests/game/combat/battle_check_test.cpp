// The battle check from what each empire detects, the parties of a battle,
// where a vehicle came from this turn and the place names of battles.

#include "minefield_fixture.h"

namespace vastrel::game::minetest {
namespace {

using combat::BattleCheck;
using combat::battleHappens;
using combat::partiesAt;

// Changes to one basic scene: a ship of ours and a ship of theirs in the same sector, hostile to
// each other and uncloaked, with our second ship next door. The cases fill the fields by position,
// so their order matters.
struct BattleCase {
    std::string name;
    // Fog hides every vehicle of the sector from the plain sensors of ships.
    bool fog = false;
    bool theyOnlyMines = false;
    // We hold Non-Aggression toward them while they stay hostile to us.
    bool weArePeaceful = false;
    bool firstCloaked = false;
    bool withSecond = false;  // a plain ship of ours stands by too
    // Which of our ships move in: 0 the first, 1 the second.
    std::vector<int> movers;
    bool expected = false;
};

// The two cases with a second ship differ only in their movers. With {0} the sole mover is
// cloaked, so the enemy decides; it sees our plain ship and is hostile, and they fight. With {0,
// 1} a plain ship moves too, so the first mover's empire is asked instead. That is ours, which is
// not hostile, and nothing happens.
std::vector<BattleCase> battleCases() {
    return {
        {"hostile empires in plain sight fight", false, false, false, false, false, {}, true},
        {"neither hostile empire detects the other", true, false, false, false, false, {}, false},
        {"an empire present only with mines takes no part", false, true, false, false, false, {}, false},
        {"a cloaked mover the enemy cannot detect starts nothing", false, false, false, true, false, {0}, false},
        {"the same mover uncloaked fights: its empire sees the enemy", false, false, false, false, false, {0}, true},
        {"a mover whose empire is not hostile starts nothing", false, false, true, false, false, {0}, false},
        {"cloaked movers leave it to the enemy, who sees our plain ship", false, false, true, true, true, {0}, true},
        {"a cloaked first mover with a plain second asks the first's empire", false, false, true, true, true, {0, 1},
         false},
        {"movers that are elsewhere are no movers", false, false, false, false, false, {1}, false},
    };
}

using BattleCheckTest = MineTest;

TEST_F(BattleCheckTest, DueByDetection) {
    for (BattleCase const& c : battleCases()) {
        SCOPED_TRACE(c.name);
        // Ships, storms and treaties would otherwise carry over from one case to the next.
        state = freshState();
        if (c.fog) {
            Object storm;
            storm.kind = kObjectStorm;
            storm.sector = kHere.sector;
            storm.abilities = {testing::ability("Sector - Sight Obscuration", "2")};
            state.addObject(std::move(storm), kHere.system);
        }
        // Changes only our stance toward them; their relation to us is a separate entry and stays
        // hostile.
        if (c.weArePeaceful) state.empires[0].relations[1].treaty = static_cast<std::uint8_t>(Treaty::NonAggression);
        VehicleId const first = ship(kUs, {kPlate, kCloak}, "First");
        // The first ship carries a cloak in every case, but only this status hides it. The
        // uncloaked cases thus show that the component alone does not.
        if (c.firstCloaked) at(first).status = kVehicleCloaked;
        // The second ship is built in every case, so that mover 1 always names a real vehicle.
        // Left next door, it serves the case of a mover that is elsewhere.
        VehicleId const second = ship(kUs, {kPlate}, "Second", c.withSecond ? kHere : kNextDoor);
        if (c.theyOnlyMines) {
            mines(kThem, 4);
        } else {
            ship(kThem, {kPlate}, "Theirs");
        }
        BattleCheck check;
        for (int const m : c.movers) check.moving.push_back(m == 0 ? first : second);
        EXPECT_EQ(battleHappens(*rules, state, kHere, check), c.expected);
    }
}

TEST_F(BattleCheckTest, MinesAloneNeedNoDetection) {
    ship(kUs, {kPlate}, "Ours");
    mines(kThem, 3);
    // Mines alone are no party to a battle, yet the wider question on the next line counts them,
    // and without asking whether anyone detects them.
    EXPECT_FALSE(battleHappens(*rules, state, kHere, {}));
    EXPECT_TRUE(combat::combatExpectedAt(*rules, state, kHere, {}));
    // A system that does not exist, or no system at all, gives a plain no.
    EXPECT_FALSE(combat::combatExpectedAt(*rules, state, Location{SystemId{5}, kHere.sector}, {}));
    EXPECT_FALSE(battleHappens(*rules, state, Location{SystemId::none(), kHere.sector}, {}));
}

TEST_F(BattleCheckTest, PartiesWithoutCheckFillTheListsForOneEmpireAlone) {
    Object star;
    star.kind = kObjectStar;
    star.sector = kHere.sector;
    ObjectId const starId = state.addObject(std::move(star), kHere.system);
    Object planet;
    planet.kind = kObjectPlanet;
    planet.sector = kHere.sector;
    ObjectId const planetId = state.addObject(std::move(planet), kHere.system);
    Object far;
    far.kind = kObjectPlanet;
    far.sector = kNextDoor.sector;
    state.addObject(std::move(far), kHere.system);
    VehicleId const ours = ship(kUs, {kPlate}, "Ours");
    mines(kUs, 3);
    ship(kUs, {kPlate}, "Elsewhere", kNextDoor);

    // The last argument turns the battle check off, so the battle flag is set although only one
    // empire is present.
    combat::BattleParties const parties = partiesAt(*rules, state, kHere, {}, false);
    EXPECT_TRUE(parties.battle);
    EXPECT_EQ(parties.empires, std::vector<EmpireId>{kUs});
    // The mines are left out of the vehicles, and so is the ship next door.
    EXPECT_EQ(parties.vehicles, std::vector<VehicleId>{ours});
    EXPECT_TRUE(parties.colonisedPlanets.empty());
    // A planet without a colony is listed with the other objects, next to the star, in the order
    // they were added.
    EXPECT_EQ(parties.otherObjects, (std::vector<ObjectId>{starId, planetId}));

    // With the check on, one empire alone makes no battle, and the result is empty throughout
    // instead of listing who is there.
    combat::BattleParties const checked = partiesAt(*rules, state, kHere, {}, true);
    EXPECT_EQ(checked, combat::BattleParties{});
    EXPECT_EQ(partiesAt(*rules, state, Location{kHere.system, Sector{9, 9}}, {}, false), combat::BattleParties{});
}

TEST_F(BattleCheckTest, PartiesOfAFightListEveryEmpireOnce) {
    VehicleId const theirs = ship(kThem, {kPlate}, "Theirs");
    VehicleId const ours = ship(kUs, {kPlate}, "Ours");
    VehicleId const again = ship(kThem, {kPlate}, "Again");
    combat::BattleParties const parties = partiesAt(*rules, state, kHere, {}, true);
    EXPECT_TRUE(parties.battle);
    // Empires come in the order of their ids and vehicles in the order they were added. Their ship
    // was added first, yet we lead the list of empires, and their two ships name them only once.
    EXPECT_EQ(parties.empires, (std::vector<EmpireId>{kUs, kThem}));
    EXPECT_EQ(parties.vehicles, (std::vector<VehicleId>{theirs, ours, again}));
}

TEST_F(BattleCheckTest, AHostileColonyDetectedStartsABattle) {
    Object planet;
    planet.kind = kObjectPlanet;
    planet.sector = kHere.sector;
    ObjectId const planetId = state.addObject(std::move(planet), kHere.system);
    Colony colony;
    colony.owner = kThem;
    state.colonies[static_cast<std::size_t>(planetId.value)] = colony;
    VehicleId const ours = ship(kUs, {kPlate}, "Ours");
    EXPECT_TRUE(battleHappens(*rules, state, kHere, {}));
    combat::BattleParties const parties = partiesAt(*rules, state, kHere, BattleCheck{{ours}}, true);
    EXPECT_TRUE(parties.battle);
    EXPECT_EQ(parties.empires, (std::vector<EmpireId>{kUs, kThem}));
    // The colony moves the planet out of the other objects, so no object is listed twice.
    EXPECT_EQ(parties.colonisedPlanets, std::vector<ObjectId>{planetId});
    EXPECT_TRUE(parties.otherObjects.empty());

    // A colony cloaked beyond our sensors is not seen.
    state.colonies[static_cast<std::size_t>(planetId.value)]->cloak_levels = SensorLevels{{3, 3, 3, 3, 3}};
    // Only the colony's cloak has changed, so the battle above depended on our detecting it.
    EXPECT_FALSE(battleHappens(*rules, state, kHere, {}));
}

// Where a vehicle's last step began, the turn it was made in, and what must follow for a vehicle
// now at kHere, sector (3, 4).
struct StartCase {
    std::string name;
    std::int32_t turn;
    Location start;
    bool moved;
    bool changedSystem;
    // Points back to where the vehicle came from, as the sign of each difference: from (5, 4) to
    // (3, 4) the difference is 2 and 0, which gives {1, 0}. It is {0, 0} after a change of system,
    // where sectors cannot be compared.
    std::pair<std::int32_t, std::int32_t> direction;
};

TEST_F(BattleCheckTest, MovementStartOfThisTurn) {
    addOtherSystem();
    std::vector<StartCase> const cases = {
        {"a step from the sector above and left", 12, Location{SystemId{0}, Sector{2, 3}}, true, false, {-1, -1}},
        {"a step from the right", 12, Location{SystemId{0}, Sector{5, 4}}, true, false, {1, 0}},
        {"through a warp point", 12, Location{SystemId{1}, Sector{3, 4}}, true, true, {0, 0}},
        {"no step out of the sector", 12, kHere, false, false, {0, 0}},
        {"a start recorded in an earlier turn", 11, Location{SystemId{1}, Sector{0, 0}}, false, false, {0, 0}},
        {"no start system", 12, Location{SystemId::none(), Sector{0, 0}}, false, false, {0, 0}},
    };
    // One ship serves all cases, since each case overwrites both fields that the answers are read
    // from.
    VehicleId const id = ship(kUs, {kPlate}, "Mover");
    for (StartCase const& c : cases) {
        SCOPED_TRACE(c.name);
        at(id).step_turn = c.turn;
        at(id).previous_location = c.start;
        // A step counts only if it was recorded this turn, from a known system and from another
        // place: turn 11 fails the first condition, and a start at kHere the last.
        EXPECT_EQ(state.movedThisTurn(at(id)), c.moved);
        EXPECT_EQ(state.changedSystemThisTurn(at(id)), c.changedSystem);
        EXPECT_EQ(state.arrivalDirection(at(id)), c.direction);
    }
}

TEST_F(BattleCheckTest, LocationText) {
    EXPECT_EQ(combat::locationText(state, kHere), "Vela (3, 4)");
    // An unknown system is shown as a question mark, but the sector is still given.
    EXPECT_EQ(combat::locationText(state, Location{SystemId{7}, Sector{12, 0}}), "? (12, 0)");
    // A default Sector is (6, 6), not (0, 0).
    EXPECT_EQ(combat::locationText(state, Location{SystemId::none(), Sector{}}), "? (6, 6)");
}

}  // namespace
}  // namespace vastrel::game::minetest
