// Jettisoning cargo, cloaking colonies and vehicles, and units launched or
// recovered at once.

#include "game/commands/handlers/units_now.h"
#include "game/turn/seams.h"

#include "vehicle_command_fixture.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace vastrel::game::actiontest {
namespace {

// The largest amounts an entry can hold, used to push sums of entries past the range of their
// type.
constexpr std::int64_t kMost64 = std::numeric_limits<std::int64_t>::max();
constexpr std::int32_t kMost32 = std::numeric_limits<std::int32_t>::max();

PopulationGroup people(std::int32_t race, std::int64_t amount) { return PopulationGroup{EmpireId{race}, amount}; }

// The fixture base is built before these members, and the members in the order written, so the
// designs and the hauler are in the state before a test body starts. The hauler begins as an
// ordinary ship whose hold each test fills for itself.
class JettisonTest : public ::testing::Test, protected VehicleCommandFixture {
protected:
    std::int32_t troop = design(kTroopHull, {kGun});
    std::int32_t fighter = design(kFighterHull, {kGun});
    VehicleId hauler = vehicle(design(kShipHull, {kArmor}));

    // Leaves the planet at its default, so the command is aimed at a vehicle. Tests for a colony
    // pass no vehicle and set the planet afterwards.
    static cmd::JettisonCargo from(VehicleId vehicle, PopulationGroups population,
                                   UnitStacks units = {}) {
        cmd::JettisonCargo command;
        command.vehicle = vehicle;
        command.population = std::move(population);
        command.units = std::move(units);
        return command;
    }

    // Looks the vehicle up on each call, so no reference is kept while a test adds further
    // vehicles.
    Cargo& hold() { return get(hauler).cargo; }
};

TEST_F(JettisonTest, EntriesForOneRaceAddUp) {
    hold().population = {people(0, 6)};
    // Each entry fits in the 6 aboard, but together they ask for 3 + 4 = 7, so the sum per race
    // has to be checked.
    expectRefused(from(hauler, {people(0, 3), people(0, 4)}), "Not that much population aboard");
    hold().population = {people(1, 2), people(0, 7), people(1, 5)};
    EXPECT_EQ(apply(from(hauler, {people(0, 3), people(0, 4)})), CommandResult::success());
    // Race 0 asked for exactly its 7, so its group disappears instead of staying with amount 0.
    // The two groups of race 1 keep their order and are not merged.
    EXPECT_EQ(hold().population, (PopulationGroups{people(1, 2), people(1, 5)}));
}

TEST_F(JettisonTest, HugeEntriesCannotWrapAroundTheSum) {
    hold().population = {people(0, 5)};
    hold().units = {UnitStack{troop, 10}};
    // The three amounts add up to 2 * (2^63 - 1) + 2 = 2^64, which is 0 in 64-bit arithmetic. A
    // plain sum would then look smaller than the 5 aboard and be accepted.
    expectRefused(from(hauler, {people(0, kMost64), people(0, kMost64), people(0, 2)}),
                  "Not that much population aboard");
    // The same trap in 32 bits: 2 * (2^31 - 1) + 2 = 2^32 wraps to 0, which would pass against the
    // 10 aboard.
    expectRefused(from(hauler, {}, {UnitStack{troop, kMost32}, UnitStack{troop, kMost32}, UnitStack{troop, 2}}),
                  "Not that many units aboard");
}

TEST_F(JettisonTest, ThrownUnitsCountAsLostAndPeopleCountNowhere) {
    hold().population = {people(0, 10)};
    hold().units = {UnitStack{fighter, 4}, UnitStack{troop, 3}};
    std::vector<Design> const designsBefore = state.designs;
    // The troop entries are split around the fighters on purpose: 1 + 1 = 2 of 3 go and one stays,
    // while all 4 fighters go and their stack is removed.
    EXPECT_EQ(apply(from(hauler, {people(0, 4)}, {UnitStack{troop, 1}, UnitStack{fighter, 4}, UnitStack{troop, 1}})),
              CommandResult::success());
    EXPECT_EQ(hold().population, (PopulationGroups{people(0, 6)}));
    EXPECT_EQ(hold().units, (UnitStacks{UnitStack{troop, 1}}));
    EXPECT_EQ(state.designs[static_cast<std::size_t>(fighter)].lost, 4);
    EXPECT_EQ(state.designs[static_cast<std::size_t>(troop)].lost, 2);
    // Designs not thrown are compared whole with the copy taken before, so a loss booked on a
    // wrong design, or the four people booked on one, would show.
    for (std::size_t i = 0; i < state.designs.size(); ++i) {
        if (i != static_cast<std::size_t>(fighter) && i != static_cast<std::size_t>(troop)) {
            EXPECT_EQ(state.designs[i], designsBefore[i]);
        }
    }
}

TEST_F(JettisonTest, AColonyThrowsAwayItsStoreAndNeverItsPeople) {
    Colony& world = colony({});
    world.population = {people(0, 50)};
    // The store holds the same race as the inhabitants, so taking from the wrong list would change
    // the 50.
    world.cargo.population = {people(0, 3)};
    world.cargo.units = {UnitStack{troop, 2}};
    cmd::JettisonCargo command = from(VehicleId::none(), {people(0, 3)}, {UnitStack{troop, 2}});
    command.planet = planet;
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_EQ(state.findColony(planet)->population, (PopulationGroups{people(0, 50)}));
    EXPECT_EQ(state.findColony(planet)->cargo, Cargo{});
    // The store is empty by now, and the 50 inhabitants do not count as aboard, so repeating the
    // command is refused.
    expectRefused(command, "Not that much population aboard");
}

TEST_F(JettisonTest, Refusals) {
    hold().population = {people(0, 5)};
    hold().units = {UnitStack{troop, 2}};
    VehicleId const foreign = vehicle(design(kShipHull, {kArmor}), kPlanetSector, 1);
    VehicleId const dead = vehicle(design(kShipHull, {kArmor}));
    get(dead).count = 0;
    VehicleId const group = vehicle(fighter, kPlanetSector, 0, 3);
    // Gets a copy of the hauler's cargo below, so that its status is the only thing left to refuse
    // it for.
    VehicleId const mothballed = vehicle(design(kShipHull, {kArmor}));
    get(mothballed).status = kVehicleMothballed;
    get(mothballed).cargo = hold();
    // Puts a colony of empire 1 on the planet, so the planet row fails on ownership and not
    // because nobody lives there.
    colony({}, 1);
    cmd::JettisonCargo onPlanet = from(VehicleId::none(), {people(0, 1)});
    onPlanet.planet = planet;
    struct Case {
        cmd::JettisonCargo command;
        char const* text;
    };
    // A zero or negative amount refuses the whole command even beside a good entry, as in the row
    // with 1 and 0. Asking for 6 of 5 people is refused although the unit in the same command is
    // there. A design index of -1 is answered like any design that is not aboard.
    Case const cases[] = {
        {onPlanet, "Not your planet"},
        {from(VehicleId::none(), {people(0, 1)}), "Not your planet"},
        {from(foreign, {people(0, 1)}), "Not your vehicle"},
        {from(dead, {people(0, 1)}), "Not your vehicle"},
        {from(VehicleId{999}, {people(0, 1)}), "Not your vehicle"},
        {from(group, {}, {UnitStack{fighter, 1}}), "Unit groups carry no cargo"},
        {from(mothballed, {people(0, 1)}), "A mothballed vehicle cannot jettison cargo"},
        {from(hauler, {}), "Nothing to jettison"},
        {from(hauler, {people(0, 1), people(0, 0)}), "Nothing to jettison"},
        {from(hauler, {people(0, -4)}, {UnitStack{troop, 1}}), "Nothing to jettison"},
        {from(hauler, {people(0, 1)}, {UnitStack{troop, -1}}), "Nothing to jettison"},
        {from(hauler, {people(1, 1)}), "Not that much population aboard"},
        {from(hauler, {people(0, 6)}, {UnitStack{troop, 1}}), "Not that much population aboard"},
        {from(hauler, {people(0, 1)}, {UnitStack{troop, 3}}), "Not that many units aboard"},
        {from(hauler, {}, {UnitStack{fighter, 1}}), "Not that many units aboard"},
        {from(hauler, {}, {UnitStack{-1, 1}}), "Not that many units aboard"},
    };
    for (Case const& entry : cases) {
        SCOPED_TRACE(entry.text);
        expectRefused(entry.command, entry.text);
    }
}

// Counts how often every empire's knowledge is recomputed.
class CountingSeams : public TurnSeams {
public:
    int knowledgeUpdates = 0;
    // Only counts: through this seam no knowledge is recomputed, so the cloak tests see just the
    // command's own changes to the state.
    void updateKnowledge(Rules const&, GameState&) override { ++knowledgeUpdates; }
};

class CloakTest : public ::testing::Test, protected VehicleCommandFixture {
protected:
    CountingSeams counting;
    // Has to come after the counter it is given. Members are destroyed in reverse order, so the
    // counter also outlives the installation.
    ScopedTurnSeams installed{counting};

    std::int32_t cloaker = design(kShipHull, {kEngine, kCloaker});

    // Fills in supply because a cloaking device without a reactor needs some; tests for the dry
    // case set it back to 0.
    VehicleId cloakable(Location where = kPlanetSector) {
        VehicleId const id = vehicle(cloaker, where);
        get(id).supply = 10;
        return id;
    }

    // The fleet takes its place from the first member, or the planet's sector when there is none.
    // The owner is set apart from the members, so a foreign fleet needs both a foreign vehicle and
    // the owner argument.
    FleetId fleetOf(std::vector<VehicleId> const& members, std::int32_t owner = 0) {
        Fleet made;
        made.owner = EmpireId{owner};
        made.location = members.empty() ? kPlanetSector : get(members.front()).location;
        FleetId const id = state.addFleet(made).id;
        for (VehicleId const member : members) state.fleet(id)->add(get(member));
        return id;
    }

    // With on set to false the same command decloaks. Vehicles and fleet can be given together,
    // and a default fleet id means that no fleet is named.
    static cmd::CloakVehicles cloakOf(std::vector<VehicleId> vehicles, bool on = true, FleetId fleet = FleetId{}) {
        return cmd::CloakVehicles{std::move(vehicles), fleet, on};
    }
};

TEST_F(CloakTest, AColonyCloaksOnlyWithAFacilityThatCanHideIt) {
    Colony& world = colony({kWeakCloakFacility});
    cmd::CloakColony command{planet, true};
    expectRefused(command, "No facility of this colony can cloak it");
    // The weak facility stays as it is; raising one of the five levels to 2 is enough to turn the
    // refusal into success.
    world.cloak_levels = {1, 1, 2, 1, 1};  // as the Veil's Psychic level 2 sets them
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_EQ(state.findColony(planet)->cloaked, 1);
    // The refusal before this did not count: only a command that takes effect recomputes
    // knowledge, and it does so once.
    EXPECT_EQ(counting.knowledgeUpdates, 1);
    expectRefused(command, "The colony is already cloaked");
    command.cloak = false;
    EXPECT_EQ(apply(command), CommandResult::success());
    EXPECT_EQ(state.findColony(planet)->cloaked, 0);
    EXPECT_EQ(counting.knowledgeUpdates, 2);
    expectRefused(command, "The colony is not cloaked");
    EXPECT_EQ(counting.knowledgeUpdates, 2);
}

TEST_F(CloakTest, OnlyTheEmpiresOwnColonyCloaks) {
    // The levels would be enough to cloak, which leaves the owner as the only reason to refuse.
    colony({kCloakFacility}, 1).cloak_levels = {1, 1, 2, 1, 1};
    expectRefused(cmd::CloakColony{planet, true}, "Not your planet");
    // A warp point and an id without an object get the same answer as a foreign colony, and the
    // warp point gets it for decloaking too.
    expectRefused(cmd::CloakColony{warpPoint, false}, "Not your planet");
    expectRefused(cmd::CloakColony{ObjectId{42}, true}, "Not your planet");
}

TEST_F(CloakTest, CloakingCapsMovementAndStopsTheYard) {
    VehicleId const ship = cloakable();
    get(ship).movement = 9;
    get(ship).orders = {Order{}};
    get(ship).queue.items = {QueueItem{}};
    get(ship).queue.repeat = 1;
    EXPECT_EQ(apply(cloakOf({ship})), CommandResult::success());
    EXPECT_EQ(get(ship).status, kVehicleCloaked);
    // The 9 left to move is cut to the speed worked out for the vehicle now that it is cloaked.
    // The next check proves that this speed is below 9, without which no cut would have been
    // shown.
    EXPECT_EQ(get(ship).movement, r().vehicleSpeed(state, get(ship)));
    EXPECT_LT(get(ship).movement, 9);
    EXPECT_TRUE(get(ship).queue.items.empty());
    // Only the queued items are dropped; the repeat setting and the movement orders outlast the
    // cloaking.
    EXPECT_EQ(get(ship).queue.repeat, 1);
    EXPECT_EQ(get(ship).orders, OrderList{Order{}});
    EXPECT_EQ(counting.knowledgeUpdates, 1);
}

TEST_F(CloakTest, AListedVehicleBringsItsFleetAlong) {
    VehicleId const leader = cloakable();
    VehicleId const mate = cloakable();
    VehicleId const lone = cloakable(sector(7, 7));
    VehicleId const weak = vehicle(design(kShipHull, {kWeakCloaker}));
    get(weak).supply = 10;
    fleetOf({leader, mate, weak});
    // Only the mate is listed, yet the leader cloaks too because they share a fleet. The weak
    // member of that fleet cannot cloak and is passed over without failing the command, while the
    // lone ship is reached by its own entry.
    EXPECT_EQ(apply(cloakOf({mate, lone})), CommandResult::success());
    for (VehicleId const id : {leader, mate, lone}) EXPECT_EQ(get(id).status, kVehicleCloaked);
    EXPECT_EQ(get(weak).status, kVehicleNormal);
}

TEST_F(CloakTest, SupplyOrAReactorIsNeeded) {
    VehicleId const dry = cloakable();
    get(dry).supply = 0;
    VehicleId const mothballed = cloakable();
    get(mothballed).status = kVehicleMothballed;
    // Naming the fleet instead of the vehicle must not get around the supply check.
    FleetId const fleet = fleetOf({dry});
    expectRefused(cloakOf({}, true, fleet), "No working cloaking device, or no supplies.");
    expectRefused(cloakOf({mothballed}), "No working cloaking device, or no supplies.");
    // This ship does not come from cloakable(); the reactor takes the place of the supply set
    // there.
    VehicleId const reactor = vehicle(design(kShipHull, {kCloaker, kReactor}));
    EXPECT_EQ(apply(cloakOf({reactor})), CommandResult::success());
    EXPECT_EQ(get(reactor).status, kVehicleCloaked);
}

TEST_F(CloakTest, DecloakingReportsEachSystemOnce) {
    VehicleId const first = cloakable();
    VehicleId const second = cloakable(sector(9, 9));
    // Was never cloaked: it is skipped as long as another listed vehicle can decloak, and does not
    // spoil the command.
    VehicleId const plain = cloakable();
    get(first).status = kVehicleCloaked;
    get(second).status = kVehicleCloaked;
    get(second).movement = 50;
    EXPECT_EQ(apply(cloakOf({first, second, plain}, false)), CommandResult::success());
    EXPECT_EQ(get(first).status, kVehicleNormal);
    EXPECT_EQ(get(second).status, kVehicleNormal);
    // Decloaking caps movement as cloaking does, so the 50 falls to the ship's speed.
    EXPECT_EQ(get(second).movement, r().vehicleSpeed(state, get(second)));
    // Two vehicles changed, but the command as a whole recomputes knowledge once.
    EXPECT_EQ(counting.knowledgeUpdates, 1);
    expectRefused(cloakOf({first, plain}, false), "Nothing here is cloaked.");
    FleetId const fleet = fleetOf({first});
    expectRefused(cloakOf({}, false, fleet), "Nothing here is cloaked.");
}

TEST_F(CloakTest, ADecloakedShipMeetsTheNeighboursItsOwnerAloneInASimultaneousGame) {
    Object world;
    world.kind = kObjectPlanet;
    world.sector = Sector{9, 9};
    ObjectId const ours = state.addObject(world, SystemId{0});
    // Colonies are indexed by object id, so the object has to be added first; planet and owner are
    // then filled in through the normal lookup.
    state.colonies[static_cast<std::size_t>(ours.value)] = Colony{};
    state.findColony(ours)->planet = ours;
    state.findColony(ours)->owner = EmpireId{0};
    colony({}, 1);
    // Detection is worked out from the colony and kept with it, so it must be refreshed after both
    // colonies are in place and before the ship decloaks.
    for (ObjectId const id : {ours, planet}) r().updateColonyDetection(*state.findColony(id));
    VehicleId const ship = cloakable();
    get(ship).status = kVehicleCloaked;

    state.options.simultaneous = true;
    EXPECT_EQ(apply(cloakOf({ship}, false)), CommandResult::success());
    EXPECT_TRUE(state.inContact(EmpireId{0}, EmpireId{1}));
    // While turns are simultaneous, contact is made on the side of the ship's owner only: empire 0
    // now knows empire 1, but not the other way round.
    EXPECT_FALSE(state.inContact(EmpireId{1}, EmpireId{0}));

    get(ship).status = kVehicleCloaked;
    // Empire 0's contact remains from the first half, so what the turn-based run adds is the
    // contact of empire 1 with empire 0.
    state.options.simultaneous = false;
    EXPECT_EQ(apply(cloakOf({ship}, false)), CommandResult::success());
    EXPECT_TRUE(state.inContact(EmpireId{1}, EmpireId{0}));
    // Exactly one entry also shows that the simultaneous run before wrote nothing to empire 1's
    // log.
    ASSERT_EQ(log(1).size(), 1u);
    EXPECT_EQ(log(1)[0].title, "First Contact");
}

TEST_F(CloakTest, Refusals) {
    VehicleId const ship = cloakable();
    VehicleId const foreign = vehicle(cloaker, kPlanetSector, 1);
    VehicleId const dead = cloakable();
    get(dead).count = 0;
    FleetId const foreignFleet = fleetOf({foreign}, 1);
    FleetId const emptyFleet = fleetOf({});
    // One's own good ship in the list does not save a command that names a foreign or unknown
    // fleet; it is refused as a whole.
    expectRefused(cloakOf({ship}, true, foreignFleet), "Not your fleet");
    expectRefused(cloakOf({ship}, true, FleetId{77}), "Not your fleet");
    expectRefused(cloakOf({ship, foreign}), "Not your vehicle");
    expectRefused(cloakOf({dead}), "Not your vehicle");
    expectRefused(cloakOf({VehicleId::none()}), "Not your vehicle");
    // An empty list and an existing fleet without members are told apart from vehicles that fail
    // to cloak: there is no candidate at all, whichever way the switch is set.
    expectRefused(cloakOf({}), "Nothing to cloak");
    expectRefused(cloakOf({}, false), "Nothing to cloak");
    expectRefused(cloakOf({}, true, emptyFleet), "Nothing to cloak");
    EXPECT_EQ(counting.knowledgeUpdates, 0);
}

TEST_F(CloakTest, OneVehicleListedManyTimesIsOneCandidate) {
    VehicleId const ship = cloakable();
    // Once the first entry has cloaked the ship, the other 4999 must not turn the result into a
    // refusal.
    std::vector<VehicleId> many(5000, ship);
    EXPECT_EQ(apply(cloakOf(many)), CommandResult::success());
    EXPECT_EQ(get(ship).status, kVehicleCloaked);
}

// The carrier has armor but no bay, so it passes the checks on the holder and fails only when
// something is to be moved. The group is 4 fighters in the planet's sector, which later launches
// can join.
class UnitsNowTest : public ::testing::Test, protected VehicleCommandFixture {
protected:
    std::int32_t fighter = design(kFighterHull, {kGun});
    VehicleId carrier = vehicle(design(kShipHull, {kArmor}));
    VehicleId group = vehicle(fighter, kPlanetSector, 0, 4);

    static cmd::LaunchUnitsNow launch(VehicleId from, std::uint32_t designIndex, ObjectId planetId = ObjectId{}) {
        return cmd::LaunchUnitsNow{from, planetId, designIndex, -1};
    }
    // The design may be left out because the group already tells what to recover; a launch without
    // one is refused.
    static cmd::RecoverUnitsNow recover(VehicleId into, VehicleId unitGroup,
                                        std::uint32_t designIndex = cmd::kNoIndex) {
        return cmd::RecoverUnitsNow{into, ObjectId{}, unitGroup, designIndex, -1};
    }
};

TEST_F(UnitsNowTest, OnlyInTurnBasedGamesAndBeforeAnyIdIsLookedAt) {
    state.options.simultaneous = true;
    std::string const text = "Units are launched and recovered at once only in turn-based games";
    // Neither 999 nor 998 exists, so an id checked before the game mode would give a different
    // text.
    expectRefused(launch(VehicleId{999}, cmd::kNoIndex), text);
    expectRefused(recover(VehicleId{999}, VehicleId{998}), text);
}

TEST_F(UnitsNowTest, OnlyDuringTheEmpiresOwnPlayerTurn) {
    state.player_turn.empire = EmpireId{1};
    expectRefused(launch(carrier, static_cast<std::uint32_t>(fighter)), "It is not your turn");
    expectRefused(recover(carrier, group), "It is not your turn");
    state.player_turn.empire = EmpireId{0};
    // The check is called directly because a launch from this carrier would still be refused later
    // for want of a bay. It also passes when no empire holds the player turn, as the last lines
    // show.
    EXPECT_EQ(checkUnitsNowHolder(r(), state, EmpireId{0}, carrier, ObjectId{}), CommandResult::success());
    state.player_turn.empire = EmpireId::none();
    EXPECT_EQ(checkUnitsNowHolder(r(), state, EmpireId{0}, carrier, ObjectId{}), CommandResult::success());
}

TEST_F(UnitsNowTest, TheHolderIsTheEmpiresColonyOrShip) {
    colony({});
    EXPECT_EQ(checkUnitsNowHolder(r(), state, EmpireId{0}, VehicleId::none(), planet), CommandResult::success());
    VehicleId const foreign = vehicle(design(kShipHull, {kArmor}), kPlanetSector, 1);
    auto const fighterIndex = static_cast<std::uint32_t>(fighter);
    expectRefused(launch(VehicleId::none(), fighterIndex, warpPoint), "Not your planet");
    expectRefused(launch(foreign, fighterIndex), "Not your vehicle");
    expectRefused(launch(group, fighterIndex), "Unit groups carry no units");
    expectRefused(recover(group, group), "Unit groups carry no units");
    expectRefused(launch(carrier, cmd::kNoIndex), "Invalid unit design");
    expectRefused(launch(carrier, 4000), "Invalid unit design");
}

TEST_F(UnitsNowTest, RecoveryNeedsTheEmpiresLivingUnitGroup) {
    VehicleId const foreignGroup = vehicle(fighter, kPlanetSector, 1, 2);
    VehicleId const wiped = vehicle(fighter, kPlanetSector, 0, 0);
    expectRefused(recover(carrier, foreignGroup), "Not your unit group");
    expectRefused(recover(carrier, wiped), "Not your unit group");
    // The carrier is the empire's own and alive, but it is not a unit group. The group wiped out
    // above has the right kind and owner but a count of 0.
    expectRefused(recover(carrier, carrier), "Not your unit group");
    expectRefused(recover(carrier, VehicleId::none()), "Not your unit group");
    // A design index that is given is still checked, even though the group is valid: 4000 lies
    // past the list.
    expectRefused(recover(carrier, group, 4000), "Invalid unit design");
}

TEST_F(UnitsNowTest, LaunchesFollowTheLaunchRules) {
    auto const fighterIndex = static_cast<std::uint32_t>(fighter);
    expectRefused(launch(carrier, fighterIndex), get(carrier).name + " has nothing that can launch fighters.");
    expectRefused(recover(carrier, group), get(carrier).name + " has nothing that can recover fighters.");

    // A colony launches without any ability; the fighters join the group
    // already out there.
    colony({});
    state.findColony(planet)->cargo.units = {UnitStack{fighter, 3}};
    EXPECT_EQ(apply(launch(VehicleId::none(), fighterIndex, planet)), CommandResult::success());
    EXPECT_TRUE(state.findColony(planet)->cargo.units.empty());
    // Adds up every fighter the empire has in space: 3 launched and 4 already out make 7, so none
    // was lost or doubled on the way.
    std::int32_t fighters = 0;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == EmpireId{0} && vehicle.design == fighter) fighters += vehicle.count;
    }
    EXPECT_EQ(fighters, 7);
    ASSERT_EQ(state.player_turn.launches.size(), 1U);
    EXPECT_EQ(state.player_turn.launches.front().count, 3);

    // Another empire's colony is still refused, and nothing changes.
    state.findColony(planet)->cargo.units = {UnitStack{fighter, 3}};
    // The last argument gives the command as empire 1, for which the loaded colony is a foreign
    // one.
    expectRefused(launch(VehicleId::none(), fighterIndex, planet), "Not your planet", 1);
}

// A carrier with a fighter bay (4 a turn): the empire's own launches
// through the command, another empire's carrier is refused.
TEST_F(UnitsNowTest, TheEmpiresOwnCarrierLaunchesItsFighters) {
    ruleset::Ruleset set = vehicleCommandRuleset();
    // Taken before the part is appended, so it is the index the bay will have. Appending leaves
    // the earlier parts' indexes alone, and the fighter design made from them stays valid under
    // the new rules.
    std::int32_t const bay = static_cast<std::int32_t>(set.components.size());
    set.components.push_back(part("Bay", 1, {Ability{"Launch/Recover Fighters", {}, "1", "4"}}));
    rules = actionRules(std::move(set));
    std::int32_t const carrierDesign = design(kShipHull, {bay});
    VehicleId const own = vehicle(carrierDesign);
    get(own).cargo.units = {UnitStack{fighter, 6}};
    auto const fighterIndex = static_cast<std::uint32_t>(fighter);

    EXPECT_EQ(apply(launch(own, fighterIndex)), CommandResult::success());
    // Four of six: the bay's capacity this turn; they join the group out there.
    EXPECT_EQ(get(own).cargo.units, (UnitStacks{UnitStack{fighter, 2}}));
    // The 4 launched fighters join the 4 already there.
    EXPECT_EQ(get(group).count, 8);
    auto const fighters = static_cast<std::uint16_t>(AbilityType::LaunchRecoverFighters);
    // This entry is what the bay has spent this turn: 4 of 4. The next launch is therefore refused
    // although 2 fighters are still aboard.
    EXPECT_EQ(state.player_turn.launches, (std::vector<Launch>{Launch{own.value, -1, fighters, 4}}));
    // The bay is used up for the turn.
    expectRefused(launch(own, fighterIndex), "Nothing could be launched");

    // Another empire's carrier, however loaded, is still refused.
    VehicleId const foreign = vehicle(carrierDesign, kPlanetSector, 1);
    get(foreign).cargo.units = {UnitStack{fighter, 6}};
    expectRefused(launch(foreign, fighterIndex), "Not your vehicle");
}

TEST(UnitsNowResult, SomeUnitsMovedIsSuccessWhateverTheReasons) {
    struct Case {
        TransferOutcome outcome;
        CommandResult expected;
    };
    // Any count above 0 is a success and its reasons are dropped. With 0 or less the reasons are
    // joined by spaces, and the fallback text is used only when there are none; -2 is treated like
    // 0.
    Case const cases[] = {
        {{3, {"The hold is full."}}, CommandResult::success()},
        {{1, {}}, CommandResult::success()},
        {{0, {}}, CommandResult::refused("Nothing could be launched")},
        {{0, {"No launch bay left.", "The hold is full."}},
         CommandResult::refused("No launch bay left. The hold is full.")},
        {{-2, {"Odd."}}, CommandResult::refused("Odd.")},
    };
    for (Case const& entry : cases) {
        EXPECT_EQ(unitsNowResult(entry.outcome, "Nothing could be launched"), entry.expected);
    }
}

}  // namespace
}  // namespace vastrel::game::actiontest
