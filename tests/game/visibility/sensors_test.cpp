/*
 * Checks who detects what by setting five sensor levels against five obscuration values, kind by
 * kind; the first three kinds are EM Active, EM Passive and Psychic. Levels are the best that an
 * empire's sensor group has in one system, while obscuration starts at 1 and rises with cloaks,
 * storms and shrouds. Most tests place vehicles, colonies or treaties in the fixture's state and
 * ask the rules again after each change, so the order of statements within a test matters. Treaty
 * groups are also compared with a slow pair-by-pair calculation, and colony levels with the
 * facilities that produce them.
 */
#include "visibility_fixture.h"

#include "game/numbers/random.h"
#include "game/visibility/sensors.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace vastrel::game {
namespace {

using testing::VisibilityFixture;

class Sensors : public VisibilityFixture {};

TEST_F(Sensors, OnlyShipsBasesFightersSatellitesAndDronesCarrySensors) {
    EXPECT_TRUE(carriesSensors(VehicleType::Ship));
    EXPECT_TRUE(carriesSensors(VehicleType::Base));
    EXPECT_TRUE(carriesSensors(VehicleType::Fighter));
    EXPECT_TRUE(carriesSensors(VehicleType::Satellite));
    EXPECT_TRUE(carriesSensors(VehicleType::Drone));
    // An owned minefield therefore gives its empire neither levels nor sight of a system, which
    // later tests rely on.
    EXPECT_FALSE(carriesSensors(VehicleType::Mine));
    EXPECT_FALSE(carriesSensors(VehicleType::Troop));
    EXPECT_FALSE(carriesSensors(VehicleType::WeaponPlatform));
}

TEST_F(Sensors, WithoutASourceOfTheGroupNothingIsDetected) {
    explore(0);
    VehicleId const stranger = addVehicle(1, kScout);
    // Without a source even the basic EM Active 1 is missing. A level of 0 detects nothing, so the
    // stranger stays hidden although its obscuration is only 1.
    EXPECT_EQ(rules->sensorLevelsAt(state, EmpireId{0}, kHere), (SensorLevels{0, 0, 0, 0, 0}));
    EXPECT_FALSE(rules->groupHasSensorSource(state, EmpireId{0}, kHere));
    EXPECT_FALSE(detects(0, stranger));
    // Omnipresence lends EM Active 1 everywhere: enough for obscuration 1.
    state.options.omnipresent = true;
    EXPECT_EQ(rules->sensorLevelsAt(state, EmpireId{0}, kHere), (SensorLevels{1, 0, 0, 0, 0}));
    EXPECT_TRUE(rules->groupHasSensorSource(state, EmpireId{0}, kHere));
    EXPECT_TRUE(detects(0, stranger));
}

// Each kind takes the highest level among the sources and never a sum: EM Active 2 comes from the
// EM ship, EM Passive 3 from the watchtower and Psychic 4 from the psychic ship.
TEST_F(Sensors, SourcesCombineTheirBestLevelPerKind) {
    addVehicle(0, kEmShip);
    addVehicle(0, kPsychicShip);
    colonise(1, 0, {sight::kWatchtower});
    addVehicle(0, kMinefield);  // no source
    // A second psychic ship in another system must not count here; adding it in would turn Psychic
    // 4 into 8.
    addVehicle(0, kPsychicShip, Location{kThere, Sector{3, 3}});
    EXPECT_EQ(rules->sensorLevelsAt(state, EmpireId{0}, kHere), (SensorLevels{2, 3, 4, 0, 0}));
    EXPECT_EQ(rules->sensorLevelsAt(state, EmpireId{1}, kHere), (SensorLevels{0, 0, 0, 0, 0}));
    // An empire id outside the game yields zeros instead of failing.
    EXPECT_EQ(rules->sensorLevelsAt(state, EmpireId{7}, kHere), (SensorLevels{0, 0, 0, 0, 0}));
}

// A ship's cloak counts only while its status is cloaked, whereas units have theirs on at normal
// status. A working cloak replaces the basic 1 in its own kinds alone, so EM 3 and 3 gives {3, 3,
// 1, 1, 1}.
TEST_F(Sensors, ObscurationOfVehiclesByStatusAndKind) {
    struct Case {
        char const* name;
        std::int32_t design;
        std::uint8_t status;
        SensorLevels expected;
    };
    Case const cases[] = {
        {"cloaking device switched off", kCloaker, kVehicleNormal, {1, 1, 1, 1, 1}},
        {"cloaked ship", kCloaker, kVehicleCloaked, {3, 3, 1, 1, 1}},
        {"mothballed ship", kCloaker, kVehicleMothballed, {1, 1, 1, 1, 1}},
        {"fighter, always cloaked", kFighter, kVehicleNormal, {3, 3, 1, 1, 1}},
        {"mine, always cloaked", kMinefield, kVehicleNormal, {3, 3, 1, 1, 1}},
        {"psychic-only cloak", kPsychicCloaker, kVehicleCloaked, {1, 1, 3, 1, 1}},
        {"ship without a cloak", kScout, kVehicleCloaked, {1, 1, 1, 1, 1}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        VehicleId const id = addVehicle(1, c.design, Location{kThere, Sector{0, 0}}, c.status);
        EXPECT_EQ(rules->vehicleObscuration(state, vehicle(id)), c.expected);
        // Dropping the vehicle again keeps each case alone in its sector, so nothing from an
        // earlier row can affect the next.
        state.vehicles.pop_back();
    }
}

// One kind that reaches its obscuration is enough. The scout has just the basic EM Active 1, which
// meets the 1 left open by a cloak that raises Psychic alone.
TEST_F(Sensors, APsychicOnlyCloakIsStillSeenByAnySource) {
    addVehicle(0, kScout);
    VehicleId const hidden = addVehicle(1, kPsychicCloaker, kElsewhere, kVehicleCloaked);
    EXPECT_TRUE(detects(0, hidden));
    VehicleId const cloaked = addVehicle(1, kCloaker, kElsewhere, kVehicleCloaked);
    // Against {3, 3, 1, 1, 1} the scout fails in every kind: EM Active 1 is below 3, and its zeros
    // elsewhere do not meet even a 1.
    EXPECT_FALSE(detects(0, cloaked));
    addVehicle(0, kEmShip);  // EM Active 2 does not reach 3
    EXPECT_FALSE(detects(0, cloaked));
    addVehicle(0, kPsychicShip);  // Psychic 4 against 1
    EXPECT_TRUE(detects(0, cloaked));
}

TEST_F(Sensors, DamagedCloaksAndSensorsStopWorking) {
    VehicleId const cloaked = addVehicle(1, kCloaker, kElsewhere, kVehicleCloaked);
    // Damage equal to the structure, 10 here, destroys the component. The status still says
    // cloaked, but obscuration falls back to 1 throughout.
    vehicle(cloaked).component_damage = {sight::kComponentStructure};
    EXPECT_EQ(rules->vehicleObscuration(state, vehicle(cloaked)), (SensorLevels{1, 1, 1, 1, 1}));
    VehicleId const seer = addVehicle(0, kPsychicShip);
    // One point short of destruction, 9 of 10, the sensor still works at its full Psychic 4; there
    // is no gradual loss.
    vehicle(seer).component_damage = {sight::kComponentStructure - 1};
    EXPECT_EQ(rules->sensorLevelsAt(state, EmpireId{0}, kHere), (SensorLevels{1, 0, 4, 0, 0}));
    vehicle(seer).component_damage = {sight::kComponentStructure};
    // Losing the sensor does not stop the ship from being a source, so the basic EM Active 1
    // remains.
    EXPECT_EQ(rules->sensorLevelsAt(state, EmpireId{0}, kHere), (SensorLevels{1, 0, 0, 0, 0}));
}

TEST_F(Sensors, UnitGroupsCountEveryStackWhole) {
    // The further stacks count all their components, damaged or not.
    VehicleId const group = addVehicle(1, kFighter);
    vehicle(group).stacks = {UnitStack{kFighter, 2}, UnitStack{kSatellite, 1}};
    vehicle(group).component_damage = {sight::kComponentStructure};
    // The destroyed component removes the fighters' EM cloak, and the Psychic 3 comes from the
    // satellite stack, which the damage list does not reach.
    EXPECT_EQ(rules->vehicleObscuration(state, vehicle(group)), (SensorLevels{1, 1, 3, 1, 1}));
    // The caller supplies the starting levels and the call only raises them: EM Active goes from 1
    // to 2, not to 3.
    SensorLevels levels{1, 0, 0, 0, 0};
    rules->raiseLevelsByAbility(state, vehicle(group), AbilityType::SensorLevel, levels);
    EXPECT_EQ(levels, (SensorLevels{2, 0, 0, 0, 0}));
}

// A storm sets a floor for its whole sector, whoever owns what is in it. A vehicle without any
// cloak and the planet there both rise from 1 to 4 in all five kinds.
TEST_F(Sensors, AStormHidesItsSectorInEveryKind) {
    ObjectId const storm = addObject(kObjectStorm, kHere, Sector{3, 3});
    state.galaxy.objects.edit()[static_cast<std::size_t>(storm.value)].abilities = {
        sight::ability("Sector - Sight Obscuration", "4")};
    EXPECT_EQ(state.sectorObscuration(kAtPlanet), 4);
    EXPECT_EQ(state.sectorObscuration(kElsewhere), 1);
    // The same sector coordinates in another system are unaffected; system and sector must both
    // match.
    EXPECT_EQ(state.sectorObscuration(Location{SystemId{9}, Sector{3, 3}}), 1);
    VehicleId const inStorm = addVehicle(1, kScout, kAtPlanet);
    EXPECT_EQ(rules->vehicleObscuration(state, vehicle(inStorm)), (SensorLevels{4, 4, 4, 4, 4}));
    EXPECT_EQ(rules->planetObscuration(state, state.galaxy.objects[0]), (SensorLevels{4, 4, 4, 4, 4}));
    addVehicle(0, kEmShip);
    // EM Active 2 stays below 4. The psychic ship added next has exactly 4, and an equal level is
    // enough to detect.
    EXPECT_FALSE(detects(0, inStorm));
    addVehicle(0, kPsychicShip);
    EXPECT_TRUE(detects(0, inStorm));
}

// The caster need not be a friend: empire 2's ship hides empire 1's scout and the planet in the
// same sector, while the planet outside that sector keeps its 1.
TEST_F(Sensors, ShipsCastTheirShroudOverTheSector) {
    VehicleId const shroud = addVehicle(2, kShroudShip, kAtPlanet);
    VehicleId const neighbour = addVehicle(1, kScout, kAtPlanet);
    EXPECT_EQ(rules->vehicleSightObscuration(state, vehicle(shroud)), 6);
    EXPECT_EQ(rules->vehicleObscuration(state, vehicle(neighbour)), (SensorLevels{6, 6, 6, 6, 6}));
    EXPECT_EQ(rules->planetObscuration(state, state.galaxy.objects[0]), (SensorLevels{6, 6, 6, 6, 6}));
    EXPECT_EQ(rules->planetObscuration(state, state.galaxy.objects[1]), (SensorLevels{1, 1, 1, 1, 1}));
    // A hull can cast it too; units, mothballed and destroyed ships cast none.
    state.designs.edit()[kShroudShip].hull = sight::kShroudHull;
    // With the component entries gone, the 5 can only come from the hull; the component gave 6.
    state.designs.edit()[kShroudShip].entries.clear();
    EXPECT_EQ(rules->vehicleSightObscuration(state, vehicle(shroud)), 5);
    vehicle(shroud).status = kVehicleMothballed;
    // A vehicle that casts nothing answers 0, unlike total obscuration, which would still be 1.
    EXPECT_EQ(rules->vehicleSightObscuration(state, vehicle(shroud)), 0);
    // Status goes back to normal first, so that the next 0 is due to the count alone.
    vehicle(shroud).status = kVehicleNormal;
    vehicle(shroud).count = 0;
    EXPECT_EQ(rules->vehicleSightObscuration(state, vehicle(shroud)), 0);
    EXPECT_EQ(rules->vehicleSightObscuration(state, vehicle(addVehicle(2, kFighter))), 0);
}

// Mothballing switches off components but not the ship's role as a source. The psychic ship drops
// from Psychic 4 to the basic EM Active 1, and the shroud ship no longer hides itself, so that 1
// is enough to detect it.
TEST_F(Sensors, AMothballedShipSeesWithBaseLevelsAndHidesWithNone) {
    VehicleId const idle = addVehicle(0, kPsychicShip, kElsewhere, kVehicleMothballed);
    EXPECT_EQ(rules->sensorLevelsAt(state, EmpireId{0}, kHere), (SensorLevels{1, 0, 0, 0, 0}));
    EXPECT_TRUE(rules->groupHasSensorSource(state, EmpireId{0}, kHere));
    VehicleId const shroud = addVehicle(1, kShroudShip, kAtPlanet, kVehicleMothballed);
    EXPECT_EQ(rules->vehicleObscuration(state, vehicle(shroud)), (SensorLevels{1, 1, 1, 1, 1}));
    EXPECT_TRUE(detects(0, shroud));
    // The mothballed shroud is a source too: empire 1 sees the idle ship.
    EXPECT_TRUE(detects(1, idle));
}

// A treaty from 0 toward 1 lends 1's sensors to 0 and nothing in return. Ids outside the game get
// an empty group, not a group of one.
TEST_F(Sensors, PartnershipIsReadOneWay) {
    partnership(0, 1);
    EXPECT_EQ(state.sensorGroupMembers(EmpireId{0}), (std::vector<EmpireId>{EmpireId{0}, EmpireId{1}}));
    EXPECT_EQ(state.sensorGroupMembers(EmpireId{1}), (std::vector<EmpireId>{EmpireId{1}}));
    EXPECT_TRUE(state.sensorGroup(EmpireId{-1}).empty());
    EXPECT_TRUE(state.sensorGroup(EmpireId{3}).empty());
    explore(0);
    explore(1);
    addVehicle(1, kPsychicShip);
    VehicleId const ours = addVehicle(0, kEmShip);
    VehicleId const stranger = addVehicle(2, kCloaker, kElsewhere, kVehicleCloaked);
    EXPECT_TRUE(detects(0, stranger));   // with 1's Psychic sensor
    EXPECT_TRUE(detects(1, stranger));
    EXPECT_TRUE(detects(1, ours));       // 1's own sensors see 0's ship
    // The first vehicle added is 1's psychic ship. With its count at 0 the group keeps only EM
    // Active 2, which does not reach the cloaker's 3.
    vehicle(state.vehicles[0].id).count = 0;
    EXPECT_FALSE(detects(0, stranger));
}

TEST_F(Sensors, PartnershipChainsMakeOneGroup) {
    // 0-1 and 1-2, both ways: all three share, over more than one step.
    partnership(0, 1);
    partnership(1, 0);
    partnership(1, 2);
    partnership(2, 1);
    // Row j belongs to empire j, and its flag k tells whether j uses the sensors of k.
    std::vector<EmpireFlags> const groups = state.sensorGroups();
    for (EmpireFlags const& group : groups) EXPECT_EQ(group, (EmpireFlags{true, true, true}));
    // Only 2 toward 1 and 1 toward 0: 2 reaches 0 through 1, 0 reaches nobody.
    for (Empire& empire : state.empires)
        for (Relation& relation : empire.relations) relation.treaty = static_cast<std::uint8_t>(Treaty::None);
    partnership(2, 1);
    partnership(1, 0);
    EXPECT_EQ(state.sensorGroup(EmpireId{2}), (EmpireFlags{true, true, true}));
    EXPECT_EQ(state.sensorGroup(EmpireId{1}), (EmpireFlags{true, true, false}));
    EXPECT_EQ(state.sensorGroup(EmpireId{0}), (EmpireFlags{true, false, false}));
}

// Five passes over every ordered pair, each row joined with its partner's
// in place, one empire at a time.
std::vector<EmpireFlags> groupsPairByPair(GameState const& state) {
    std::size_t const count = state.empires.size();
    std::vector<EmpireFlags> rows(count, EmpireFlags(count, false));
    // Every empire starts in its own group, so a row is never empty even without treaties.
    for (std::size_t j = 0; j < count; ++j) rows[j][j] = true;
    // Joining in place makes the order matter. In a chain 0 to 1 to 2 and so on upward, row 0 is
    // joined before row 1 has grown, so it gains one step a pass and stops five steps out. A chain
    // running downward is complete after one pass, because each partner's row is already finished.
    for (int pass = 0; pass < 5; ++pass)
        for (std::size_t j = 0; j < count; ++j)
            for (std::size_t k = 0; k < count; ++k) {
                std::vector<Relation> const& relations = state.empires[j].relations;
                // The size check must come before the lookup, since a relation list may be shorter
                // than the number of empires.
                if (j == k || k >= relations.size() ||
                    relations[k].treaty != static_cast<std::uint8_t>(Treaty::Partnership))
                    continue;
                for (std::size_t m = 0; m < count; ++m)
                    if (rows[k][m]) rows[j][m] = true;
            }
    return rows;
}

TEST(SensorGroups, AgreeWithJoiningPairByPairOnSeededPartnerships) {
    // Long one-way chains test the depth of five passes; more than 64
    // empires take rows of more than one word; short relation lists read
    // as no treaty.
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        SCOPED_TRACE(seed);
        RandomState random = RandomState::fromSeed(seed);
        // Every fourth seed builds 60 to 79 empires, the others 1 to 12, so both the smallest game
        // and rows beyond 64 flags can occur.
        std::size_t const count = seed % 4 == 0 ? 60 + static_cast<std::size_t>(random.below(20))
                                                : 1 + static_cast<std::size_t>(random.below(12));
        GameState state;
        state.empires.resize(count);
        for (std::size_t j = 0; j < count; ++j) {
            state.empires[j].id = EmpireId{static_cast<std::int32_t>(j)};
            // About one empire in four gets a list cut to a random length, possibly empty; the
            // rest have an entry for everyone.
            state.empires[j].relations.resize(random.below(4) == 0 ? static_cast<std::size_t>(random.below(count + 1))
                                                                   : count);
        }
        std::uint64_t const percent = 2 + random.below(30);
        for (std::size_t j = 0; j < count; ++j) {
            std::vector<Relation>& relations = state.empires[j].relations;
            for (std::size_t k = 0; k < relations.size(); ++k)
                if (random.below(100) < percent) relations[k].treaty = static_cast<std::uint8_t>(Treaty::Partnership);
            // A chain from the last empire down to the first, one step each.
            if (seed % 3 == 0 && j > 0 && j - 1 < relations.size())
                relations[j - 1].treaty = static_cast<std::uint8_t>(Treaty::Partnership);
        }
        // Whole tables are compared, so a single differing flag in any row fails the seed.
        EXPECT_EQ(state.sensorGroups(), groupsPairByPair(state));
    }
}

// Sensor levels and sight are separate conditions. The partner's scout makes the group a source
// here, yet empire 0 detects nothing until it has a colony of its own in the system.
TEST_F(Sensors, SightOfASystemNeedsTheEmpiresOwnPresence) {
    partnership(0, 1);
    addVehicle(1, kScout);
    EXPECT_FALSE(rules->systemInSight(state, EmpireId{0}, kHere));
    EXPECT_TRUE(rules->groupHasSensorSource(state, EmpireId{0}, kHere));
    VehicleId const stranger = addVehicle(2, kScout);
    EXPECT_FALSE(detects(0, stranger));
    addVehicle(0, kMinefield);  // no source: still out of sight
    EXPECT_FALSE(rules->systemInSight(state, EmpireId{0}, kHere));
    colonise(1, 0);
    EXPECT_TRUE(rules->systemInSight(state, EmpireId{0}, kHere));
    EXPECT_TRUE(detects(0, stranger));
    EXPECT_FALSE(rules->systemInSight(state, EmpireId{0}, SystemId{5}));
    EXPECT_FALSE(rules->systemInSight(state, EmpireId{5}, kHere));
}

TEST_F(Sensors, DetectingAVehicleRejectsWhatDoesNotExist) {
    state.options.omnipresent = true;
    VehicleId const ours = addVehicle(0, kCloaker, Location{SystemId{9}, Sector{0, 0}}, kVehicleCloaked);
    VehicleId const theirs = addVehicle(1, kScout);
    // Ownership is enough, so neither the cloak nor the remote system matters. The other empire's
    // vehicle, moved to the same system 9 below, is not detected even with omnipresence.
    EXPECT_TRUE(detects(0, ours));  // its own, wherever it is
    EXPECT_TRUE(detects(0, theirs));
    EXPECT_FALSE(detects(-1, theirs));
    EXPECT_FALSE(detects(3, theirs));
    EXPECT_FALSE(detects(0, VehicleId{99}));
    vehicle(theirs).location.system = SystemId{9};
    EXPECT_FALSE(detects(0, theirs));
    // The vehicle returns to a place where it was detected, so the last refusal is due to its
    // count of 0 alone.
    vehicle(theirs).location.system = kHere;
    vehicle(theirs).count = 0;
    EXPECT_FALSE(detects(0, theirs));
}

TEST_F(Sensors, SeeingAPlanetNeedsNoSensorButDetectingOneDoes) {
    explore(0);
    EXPECT_TRUE(rules->seesPlanet(state, EmpireId{0}, ObjectId{0}));
    EXPECT_FALSE(rules->detectsPlanet(state, EmpireId{0}, ObjectId{0}));
    EXPECT_FALSE(rules->seesPlanet(state, EmpireId{0}, ObjectId{2}));  // system 1 is out of sight
    // A veiled colony hides from sight too, until a sensor reaches it.
    Colony& veiled = colonise(0, 1, {sight::kVeil});
    veiled.cloaked = 1;
    EXPECT_FALSE(rules->seesPlanet(state, EmpireId{0}, ObjectId{0}));
    addVehicle(0, kScout);
    // The scout's EM Active 1 is below the veil's 3, so the planet stays hidden although a source
    // is now present.
    EXPECT_FALSE(rules->seesPlanet(state, EmpireId{0}, ObjectId{0}));
    EXPECT_FALSE(rules->detectsPlanet(state, EmpireId{0}, ObjectId{0}));
    EXPECT_TRUE(rules->seesPlanet(state, EmpireId{0}, ObjectId{1}));
    EXPECT_TRUE(rules->detectsPlanet(state, EmpireId{0}, ObjectId{1}));
    // A cloak of Psychic 2 only: seen (EM Active 1 stays below 2), and
    // detected once a source is there.
    Colony& psychic = colonise(1, 1, {sight::kPsychicVeil});
    psychic.cloaked = 1;
    EXPECT_TRUE(rules->seesPlanet(state, EmpireId{0}, ObjectId{1}));
    EXPECT_TRUE(rules->detectsPlanet(state, EmpireId{0}, ObjectId{1}));
    EXPECT_TRUE(rules->seesPlanet(state, EmpireId{1}, ObjectId{0}));  // its own
    EXPECT_FALSE(rules->seesPlanet(state, EmpireId{-1}, ObjectId{0}));
    EXPECT_FALSE(rules->seesPlanet(state, EmpireId{0}, ObjectId{40}));
}

TEST_F(Sensors, ColonyLevelsComeFromItsFacilities) {
    // The ids -3 and 77 match no facility and must be skipped. The levels are expected to be
    // filled in as soon as the colony is made, with no separate update.
    Colony& colony = colonise(0, 0, {sight::kWatchtower, sight::kShed, -3, 77, sight::kPsychicVeil});
    EXPECT_EQ(colony.sensor_levels, (SensorLevels{1, 3, 0, 0, 0}));
    EXPECT_EQ(colony.cloak_levels, (SensorLevels{1, 1, 2, 1, 1}));
    EXPECT_TRUE(colony.canCloak());
    colony.facilities = {sight::kShed};
    // The cloak level drops from 2 to 1, yet the answer is false: it reports an active cloak being
    // lost, not a change of levels.
    EXPECT_FALSE(rules->updateColonyDetection(colony));
    EXPECT_EQ(colony.sensor_levels, (SensorLevels{1, 0, 0, 0, 0}));
    EXPECT_EQ(colony.cloak_levels, (SensorLevels{1, 1, 1, 1, 1}));
    EXPECT_FALSE(colony.canCloak());
}

TEST_F(Sensors, AColonyLosesItsCloakExactlyOnce) {
    Colony& colony = colonise(0, 0, {sight::kVeil});
    colony.cloaked = 1;
    EXPECT_FALSE(rules->updateColonyDetection(colony));
    EXPECT_EQ(colony.cloaked, 1);
    colony.facilities.clear();
    // Only the update that clears the flag answers true. Repeating it answers false, so a caller
    // can treat true as a one-time event.
    EXPECT_TRUE(rules->updateColonyDetection(colony));
    EXPECT_EQ(colony.cloaked, 0);
    EXPECT_FALSE(rules->updateColonyDetection(colony));
    colony.cloaked = 1;
    colonise(2, 1, {sight::kVeil}).cloaked = 1;
    // One colony losing its cloak makes the answer true for the whole state, while the colony that
    // still has its veil stays cloaked.
    EXPECT_TRUE(rules->updateAllColonyDetection(state));
    EXPECT_FALSE(rules->updateAllColonyDetection(state));
    EXPECT_EQ(state.colonies[2]->cloaked, 1);
}

TEST(SensorLevelsDetects, OneKindIsEnoughAndZeroNeverSees) {
    struct Case {
        SensorLevels sensors;
        SensorLevels obscuration;
        bool detected;
    };
    // Equality detects, as 5 against 5 in the last kind shows, but a level of 0 fails even against
    // 0. An obscuration below zero is no obstacle to a positive level.
    Case const cases[] = {
        {{1, 0, 0, 0, 0}, {1, 1, 1, 1, 1}, true},
        {{0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, false},
        {{0, 0, 0, 0, 5}, {9, 9, 9, 9, 5}, true},
        {{4, 4, 4, 4, 4}, {5, 5, 5, 5, 5}, false},
        {{2, 0, 0, 0, 0}, {-3, 1, 1, 1, 1}, true},
    };
    for (Case const& c : cases) EXPECT_EQ(c.sensors.detects(c.obscuration), c.detected);
}

}  // namespace
}  // namespace vastrel::game
