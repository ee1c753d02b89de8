/*
 * Checks when an empire detects a planet: the system must be in sight, a sensor source must be
 * there, and some sensor level must hold against the colony's cloak and any obscuration. The
 * fixture's constructor builds a tiny ruleset and a state of two systems, three empires, two
 * planets and four designs. Each test then adds vehicles, colonies, storms or treaties and asks
 * detects(), often changing one thing between two questions. Objects and designs are addressed by
 * their position in creation order, so the constructor's order of calls has to match the indices
 * the tests use.
 */
#include "../rules/rules_fixture.h"

namespace vastrel::game {
namespace {

using testing::ability;
using testing::component;

// Empire 0 looks at planet 0 of system 0; empires 1 and 2 help or own things.
class DetectsPlanet : public ::testing::Test {
protected:
    // These are indices into the state's designs and hold only while the constructor adds the
    // designs in this same order.
    static constexpr std::int32_t kScout = 0;      // a ship without sensors
    static constexpr std::int32_t kPsychic = 1;    // Psychic sensor 4
    static constexpr std::int32_t kMinefield = 2;  // a mine hull: no sensor source
    static constexpr std::int32_t kShroud = 3;     // casts sector obscuration 6

    DetectsPlanet() {
        ruleset::Ruleset ruleset;
        ruleset.vehicleSizes.resize(2);
        ruleset.vehicleSizes[0].vehicleType = VehicleType::Ship;
        ruleset.vehicleSizes[1].vehicleType = VehicleType::Mine;
        // Design entries refer to these by position: 0 is the sensor and 1 the shroud.
        ruleset.components = {component("Psychic Sensor", 1, {}, {ability("Sensor Level", "Psychic", "4")}),
                              component("Shroud", 2, {}, {ability("Sector - Sight Obscuration", "6")})};
        // Damage of 10 destroys a component of this structure and damage of 9 leaves it working;
        // the tests use both sides of that limit.
        ruleset.components[0].structure = 10;
        ruleset.components[1].structure = 10;
        rules = testing::makeRules(std::move(ruleset));

        for (std::int32_t i = 0; i < 2; ++i) {
            System system;
            system.id = SystemId{i};
            state.galaxy.systems.edit().push_back(system);
        }
        for (std::int32_t i = 0; i < 3; ++i) {
            Empire empire;
            empire.id = EmpireId{i};
            // One entry for each of the three empires, because partnership() indexes this list by
            // the other empire without checking its size.
            empire.relations.resize(3);
            state.empires.push_back(empire);
        }
        addObject(kObjectPlanet, 0, Sector{3, 3});  // 0: the planet looked at
        addObject(kObjectPlanet, 0, Sector{9, 9});  // 1: elsewhere in the system
        addDesign(0, {});                           // kScout
        addDesign(0, {{0, -1}});                    // kPsychic
        addDesign(1, {});                           // kMinefield
        addDesign(0, {{1, -1}});                    // kShroud
    }

    ObjectId addObject(std::uint8_t kind, std::int32_t system, Sector sector) {
        Object object;
        object.kind = kind;
        object.sector = sector;
        return state.addObject(std::move(object), SystemId{system});
    }

    void addDesign(std::int32_t hull, std::vector<DesignEntry> entries) {
        Design design;
        design.hull = hull;
        design.entries = std::move(entries);
        state.addDesign(std::move(design));
    }

    // The default sector (1,1) is away from both planets, so a vehicle placed there shows that
    // sensors work across the whole system. Tests that keep the returned reference add no further
    // vehicle while they use it.
    Vehicle& addVehicle(std::int32_t owner, std::int32_t design, Location where = {SystemId{0}, Sector{1, 1}}) {
        Vehicle vehicle;
        vehicle.owner = EmpireId{owner};
        vehicle.design = design;
        vehicle.location = where;
        return state.addVehicle(std::move(vehicle));
    }

    Colony& colonise(std::int32_t object, std::int32_t owner) {
        Colony colony;
        colony.planet = ObjectId{object};
        colony.owner = EmpireId{owner};
        // The slot is found by the planet's id, so the object must be added first. Colonising the
        // same object again replaces the earlier colony.
        state.colonies[static_cast<std::size_t>(object)] = colony;
        return *state.colonies[static_cast<std::size_t>(object)];
    }

    void explore(std::int32_t empire) { state.empires[static_cast<std::size_t>(empire)].knowledge.systems_explored = {1}; }

    // Sets one direction only; a mutual partnership takes a second call with the arguments
    // swapped.
    void partnership(std::int32_t from, std::int32_t toward) {
        state.empires[static_cast<std::size_t>(from)].relations[static_cast<std::size_t>(toward)].treaty =
            static_cast<std::uint8_t>(Treaty::Partnership);
    }

    [[nodiscard]] bool detects(std::int32_t empire = 0, std::int32_t object = 0) const {
        return rules->detectsPlanet(state, EmpireId{empire}, ObjectId{object});
    }

    std::shared_ptr<Rules const> rules;
    GameState state;
};

TEST_F(DetectsPlanet, IdsThatNameNothingAreNotDetected) {
    // Omnipresence makes the valid pair succeed without ships or exploration, so each refusal
    // below comes from the ids alone. Empire 3 and object 2 are each one past the last that
    // exists.
    state.options.omnipresent = true;
    EXPECT_TRUE(detects(0, 0));
    EXPECT_FALSE(detects(-1, 0));
    EXPECT_FALSE(detects(3, 0));
    EXPECT_FALSE(detects(0, -1));
    EXPECT_FALSE(detects(0, 2));
    // An object its system does not list, and one of a system that does not exist.
    state.galaxy.systems.edit()[0].objects = {ObjectId{1}};
    EXPECT_FALSE(detects(0, 0));
    state.galaxy.objects.edit()[1].system = SystemId{7};
    EXPECT_FALSE(detects(0, 1));
}

// The empire has no ship here and has not explored the system, and the cloak is far above any
// sensor in the ruleset. Ownership alone gives the answer.
TEST_F(DetectsPlanet, OwnColonyAlways) {
    Colony& colony = colonise(0, 0);
    colony.cloaked = 1;
    colony.cloak_levels = {9, 9, 9, 9, 9};
    EXPECT_TRUE(detects());
}

TEST_F(DetectsPlanet, NeedsTheSystemInSightAndASensorThere) {
    EXPECT_FALSE(detects());
    // Explored but without a source: nothing is detected.
    explore(0);
    EXPECT_FALSE(detects());
    // The scout carries no sensor component, yet its base level is enough for a planet that is
    // neither cloaked nor obscured.
    addVehicle(0, kScout);
    EXPECT_TRUE(detects());
}

TEST_F(DetectsPlanet, AShipAnywhereInTheSystemBringsItIntoSight) {
    // The same sector coordinates in another system do not help, whereas the next ship, far from
    // the planet but in its system, does.
    addVehicle(0, kScout, Location{SystemId{1}, Sector{3, 3}});
    EXPECT_FALSE(detects());
    addVehicle(0, kScout, Location{SystemId{0}, Sector{12, 0}});
    EXPECT_TRUE(detects());
}

TEST_F(DetectsPlanet, SourcesAreLivingVehiclesThatCarrySensors) {
    // With the system explored, the refusals below can only come from the lack of a sensor source.
    explore(0);
    addVehicle(0, kMinefield);
    EXPECT_FALSE(detects());
    Vehicle& wreck = addVehicle(0, kScout);
    wreck.count = 0;
    EXPECT_FALSE(detects());
}

TEST_F(DetectsPlanet, OmnipresenceSeesEverySystemAtEmActiveOne) {
    state.options.omnipresent = true;
    EXPECT_TRUE(detects());
    Colony& other = colonise(0, 1);
    other.cloaked = 1;
    other.cloak_levels = {2, 1, 1, 1, 1};
    // EM Active 1 against 2; every other kind has no sensor at all.
    EXPECT_FALSE(detects());
}

TEST_F(DetectsPlanet, CloakedColoniesHideBehindTheirCloakLevels) {
    addVehicle(0, kScout);
    Colony& other = colonise(0, 1);
    other.cloak_levels = {5, 5, 5, 5, 5};
    EXPECT_TRUE(detects());  // the levels count only while cloaked
    other.cloaked = 1;
    EXPECT_FALSE(detects());
    // The third level is the psychic one. Lowered to 3, it yields to the psychic ship's 4, while
    // the other kinds stay hidden at 5, so one kind getting through is enough.
    other.cloak_levels = {5, 5, 3, 5, 5};
    addVehicle(0, kPsychic);
    EXPECT_TRUE(detects());
}

TEST_F(DetectsPlanet, SectorObscurationNeedsAStrongerSensor) {
    ObjectId const storm = addObject(kObjectStorm, 0, Sector{3, 3});
    state.galaxy.objects.edit()[static_cast<std::size_t>(storm.value)].abilities = {ability("Sector - Sight Obscuration", "4")};
    addVehicle(0, kScout);
    EXPECT_FALSE(detects());
    // A storm elsewhere in the system does not hide the planet.
    EXPECT_TRUE(detects(0, 1));
    Vehicle& psychic = addVehicle(0, kPsychic);
    // The sensor component gives 4 against the storm's 4, so an equal level is enough to see
    // through.
    EXPECT_TRUE(detects());
    // A destroyed sensor component no longer counts.
    psychic.component_damage = {10};
    EXPECT_FALSE(detects());
    psychic.component_damage = {9};
    EXPECT_TRUE(detects());
    // Mothballed ships see with their base levels only.
    psychic.status = kVehicleMothballed;
    EXPECT_FALSE(detects());
}

TEST_F(DetectsPlanet, SystemObscurationCoversEverySector) {
    state.galaxy.systems.edit()[0].abilities = {ability("Sector - Sight Obscuration", "3")};
    addVehicle(0, kScout);
    EXPECT_FALSE(detects());
    // The ability sits on the system itself, so planet 1 at (9,9) is hidden as well as planet 0. A
    // storm would hide only its own sector.
    EXPECT_FALSE(detects(0, 1));
    addVehicle(0, kPsychic);
    EXPECT_TRUE(detects());
}

TEST_F(DetectsPlanet, ShipsCastObscurationOverTheirSector) {
    addVehicle(0, kPsychic);
    Vehicle& shroud = addVehicle(2, kShroud, Location{SystemId{0}, Sector{3, 3}});
    // The shroud's 6 beats the psychic 4, although the sensor ship itself stands outside the
    // shrouded sector.
    EXPECT_FALSE(detects());
    shroud.status = kVehicleMothballed;
    EXPECT_TRUE(detects());
    // Back to normal status, so that the destroyed component alone explains the next result.
    shroud.status = kVehicleNormal;
    shroud.component_damage = {10};
    EXPECT_TRUE(detects());
}

TEST_F(DetectsPlanet, PartnersPoolTheirSensorsOneWay) {
    explore(0);
    explore(1);
    addVehicle(1, kScout);
    EXPECT_FALSE(detects(2));
    partnership(0, 1);
    EXPECT_TRUE(detects(0));
    // Empire 1 holds no partnership toward 0: it does not share 0's sensors.
    state.vehicles.clear();
    addVehicle(0, kScout);
    EXPECT_FALSE(detects(1));
}

TEST_F(DetectsPlanet, PartnershipChainsJoinOneGroup) {
    // Joins neighbours only, 0 with 1 and 1 with 2, both ways. Empires 0 and 2 have no treaty with
    // each other, so 0 can use 2's scout only through 1.
    for (std::int32_t a = 0; a < 3; ++a)
        for (std::int32_t b = 0; b < 3; ++b)
            if (a != b && (a - b == 1 || b - a == 1)) partnership(a, b);
    explore(0);
    addVehicle(2, kScout);
    EXPECT_TRUE(detects(0));
}

TEST_F(DetectsPlanet, ColoniesOfTheGroupSeeWithTheirStoredLevels) {
    explore(0);
    Colony& watch = colonise(1, 0);
    watch.sensor_levels = {0, 0, 0, 0, 0};
    // A colony of its own also brings the system into sight.
    state.empires[0].knowledge.systems_explored.clear();
    EXPECT_FALSE(detects());
    // With exploration cleared and no ships, the colony supplies both the sight and the sensor. A
    // level of 0 does not detect even an uncloaked planet; a level of 1 does.
    watch.sensor_levels = {1, 0, 0, 0, 0};
    EXPECT_TRUE(detects());
}

}  // namespace
}  // namespace vastrel::game
