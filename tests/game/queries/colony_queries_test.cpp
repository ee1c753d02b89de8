/*
 * Checks what the rules answer about colonies and what surrounds them: planet sizes and limits,
 * abilities, space yards, reclamation, which colonies an empire knows, and counts of ships and
 * units. The fixture builds one small rule set and a state with one system and two empires, and
 * each test adds its own planets, colonies and vehicles through the helpers. Those refer to
 * facilities, traits, components and designs by index, so the order in which the constructor lists
 * them is part of the tests. Since gtest makes a new fixture for each test, changes to the state
 * do not carry over.
 */
#include "../rules/rules_fixture.h"

namespace vastrel::game {
namespace {

using testing::ability;
using testing::component;
using testing::facility;
using testing::trait;

// Derives each limit from the facility count, so that expected numbers follow from one argument.
// Medium with 10 gets 10 facilities, 1000 population and 200 cargo, or 5, 100 and 20 under domes.
// The halving is integer division.
PlanetSize size(std::string name, std::string type, std::string stellar, std::int32_t facilities,
                bool constructed = false) {
    PlanetSize made;
    made.name = std::move(name);
    made.physicalType = std::move(type);
    made.stellarSize = std::move(stellar);
    made.maxFacilities = facilities;
    made.maxFacilitiesDomed = facilities / 2;
    made.maxPopulation = facilities * 100;
    made.maxPopulationDomed = facilities * 10;
    made.maxCargoSpaces = facilities * 20;
    made.maxCargoSpacesDomed = facilities * 2;
    made.constructed = constructed;
    return made;
}

class ColonyQueries : public ::testing::Test {
protected:
    // Positions in the facilities and racialTraits lists filled below. Reordering either list
    // without its enum would make the tests use the wrong records.
    enum Facilities : std::int32_t { kYard, kWarehouse, kRecycler, kFarm };
    enum Traits : std::int32_t { kStorage50, kStorage5 };

    ColonyQueries() {
        ruleset::Ruleset ruleset;
        // The sizes overlap on purpose. Two records have the stellar size Small and differ in
        // type; two have Vast, and the constructed Ringworld stands first, so a search that failed
        // to skip it would find it before Vast Plain.
        ruleset.planetSizes = {size("Medium", "Planet", "Medium", 10), size("Small", "Planet", "Small", 6),
                               size("Ringworld", "Planet", "Vast", 90, true), size("Vast Plain", "Planet", "Vast", 30),
                               size("Small Asteroids", "Asteroids", "Small", 4)};
        // The Warehouse's two entries add up to 3,000,000,000, beyond the 2,147,483,647 a signed
        // 32-bit number holds, so a sum kept in 32 bits would show up as a wrong capacity.
        ruleset.facilities = {
            facility("Yard", 1, 1, {}, {ability("Space Yard", "1", "500")}),
            facility("Warehouse", 2, 1, {}, {ability("Cargo Storage", "1500000000"), ability("Cargo Storage", "1500000000")}),
            facility("Recycler", 3, 1, {}, {ability("Resource Reclamation", "40")}),
            facility("Farm", 4, 1),
        };
        ruleset.racialTraits = {trait("Hoarders", "Planet Storage Space", {"50"}),
                                trait("Tidy", "Planet Storage Space", {"5"})};
        // One hull for each vehicle type the counting test tells apart: ships and bases on one
        // side, fighters and mines as units on the other.
        ruleset.vehicleSizes.resize(4);
        ruleset.vehicleSizes[0].vehicleType = VehicleType::Ship;
        ruleset.vehicleSizes[1].vehicleType = VehicleType::Base;
        ruleset.vehicleSizes[2].vehicleType = VehicleType::Fighter;
        ruleset.vehicleSizes[3].vehicleType = VehicleType::Mine;
        ruleset.components = {component("Yard", 1, {}, {ability("Space Yard", "1", "100")}),
                              component("Recycler", 2, {}, {ability("Resource Reclamation", "60")})};
        // The yard component can take 10 points of damage; the ship yard test uses exactly that
        // number to knock it out.
        ruleset.components[0].structure = 10;
        rules = testing::makeRules(std::move(ruleset));

        System system;
        system.id = SystemId{0};
        state.galaxy.systems.edit().push_back(system);
        for (std::int32_t i = 0; i < 2; ++i) {
            Empire empire;
            empire.id = EmpireId{i};
            empire.relations.resize(2);
            state.empires.push_back(empire);
        }
        // Empire 0 keeps its default atmosphere, which the limits test relies on being Oxygen.
        state.empires[1].race.atmosphere = "Methane";
        // The four plain designs come first so that their ids equal their hull indexes: a test
        // passing design 2 gets the fighter hull. Adding another design before this loop would
        // shift them.
        for (std::int32_t hull = 0; hull < 4; ++hull) design(hull, {});
        yardShip = design(0, {{0, -1}});
        recyclerShip = design(0, {{1, -1}});
    }

    std::int32_t design(std::int32_t hull, std::vector<DesignEntry> entries) {
        Design made;
        made.hull = hull;
        made.entries = std::move(entries);
        return state.addDesign(std::move(made));
    }

    // The default sector is the one vehicle() also uses and `here` names, so things made without a
    // place end up together and location queries find them.
    ObjectId planet(std::string sizeName, std::string atmosphere = "Oxygen", std::uint8_t kind = kObjectPlanet,
                    Sector sector = Sector{2, 2}) {
        Object object;
        object.kind = kind;
        object.size = std::move(sizeName);
        object.atmosphere = std::move(atmosphere);
        object.sector = sector;
        return state.addObject(std::move(object), SystemId{0});
    }

    // Puts the colony in the slot of its planet's id, replacing what was there. The reference
    // points into the state, so a test can change the colony afterwards and the next query sees
    // it. The tests here finish with one such reference before adding another planet.
    Colony& colony(ObjectId where, std::int32_t owner, std::vector<std::int32_t> facilities = {}) {
        Colony made;
        made.planet = where;
        made.owner = EmpireId{owner};
        made.facilities = std::move(facilities);
        state.colonies[static_cast<std::size_t>(where.value)] = made;
        return *state.colonies[static_cast<std::size_t>(where.value)];
    }

    Vehicle& vehicle(std::int32_t owner, std::int32_t designId, Location where = {SystemId{0}, Sector{2, 2}}) {
        Vehicle made;
        made.owner = EmpireId{owner};
        made.design = designId;
        made.location = where;
        return state.addVehicle(std::move(made));
    }

    Object const& object(ObjectId id) const { return state.galaxy.objects[static_cast<std::size_t>(id.value)]; }

    std::shared_ptr<Rules const> rules;
    GameState state;
    std::int32_t yardShip = 0;
    std::int32_t recyclerShip = 0;
    // Must stay equal to the default places of planet() and vehicle(), or the yard and reclamation
    // tests would look in an empty sector.
    Location const here{SystemId{0}, Sector{2, 2}};
};

// The first two searches keep to the object's type. An asteroid field of size "Small" therefore
// passes over the planet named Small and reaches Small Asteroids by its stellar size. Only the
// last search drops the type, and if that fails too the answer is null. Case does not matter, as
// "medium" and "VAST" show.
TEST_F(ColonyQueries, PlanetSizeIsSearchedByNameThenStellarSizeThenNameOfAnyType) {
    struct Case {
        std::uint8_t kind;
        char const* size;
        char const* found;  // null: none
    };
    for (Case const& c : {Case{kObjectPlanet, "medium", "Medium"}, Case{kObjectAsteroidField, "Small", "Small Asteroids"},
                          // Only a Planet record has the name: the third search.
                          Case{kObjectAsteroidField, "Medium", "Medium"},
                          // The second search passes over constructed sizes.
                          Case{kObjectPlanet, "VAST", "Vast Plain"}, Case{kObjectPlanet, "Ringworld", "Ringworld"},
                          // Every kind but asteroid fields searches the planets.
                          Case{kObjectStorm, "Small", "Small"}, Case{kObjectPlanet, "Gigantic", nullptr}}) {
        PlanetSize const* const found = rules->planetSize(object(planet(c.size, "Oxygen", c.kind)));
        if (c.found == nullptr) {
            EXPECT_EQ(found, nullptr) << c.size;
        } else {
            ASSERT_NE(found, nullptr) << c.size;
            EXPECT_EQ(found->name, c.found) << c.size;
        }
    }
}

TEST_F(ColonyQueries, LimitsUseDomesWhenTheOwnerCannotBreathe) {
    // The lower-case spelling also checks that the atmosphere is compared without regard to case.
    Colony const& breathing = colony(planet("Medium", "oxygen"), 0);
    EXPECT_EQ(rules->maxFacilities(state, breathing), 10);
    EXPECT_EQ(rules->maxPopulation(state, breathing), 1000);
    EXPECT_EQ(rules->colonyCargoCapacity(state, breathing), 200);
    // An Oxygen breather on a Methane planet.
    Colony const& domed = colony(planet("Medium", "Methane"), 0);
    EXPECT_EQ(rules->maxFacilities(state, domed), 5);
    EXPECT_EQ(rules->maxPopulation(state, domed), 100);
    EXPECT_EQ(rules->colonyCargoCapacity(state, domed), 20);
}

TEST_F(ColonyQueries, StorageTraitScalesTheLimitsTruncating) {
    Colony const& stored = colony(planet("Medium"), 0);
    // The trait is set after the colony was made, so the limits have to be worked out at the time
    // of the call. Fifty percent more turns 10, 1000 and 200 into 15, 1500 and 300.
    state.empires[0].race.traits = {kStorage50};
    EXPECT_EQ(rules->maxFacilities(state, stored), 15);
    EXPECT_EQ(rules->maxPopulation(state, stored), 1500);
    EXPECT_EQ(rules->colonyCargoCapacity(state, stored), 300);
    // 55 percent more of 10 is 15.5: 15.
    state.empires[0].race.traits = {kStorage50, kStorage5};
    EXPECT_EQ(rules->maxFacilities(state, stored), 15);
}

// No search finds "Gigantic", so the limits that come from a size record are 0 while cargo space
// still adds up abilities. The planet gives 70 + 5 = 75, the second entry matching despite its
// case and doubled space; the Warehouse gives 3,000,000,000, the Farm nothing, and facility 99 is
// not in the rules and is passed over.
TEST_F(ColonyQueries, WithoutASizeRecordOnlyAbilitiesGiveCargoSpace) {
    ObjectId const where = planet("Gigantic");
    state.galaxy.objects.edit()[static_cast<std::size_t>(where.value)].abilities = {ability("Cargo Storage", "70"),
                                                                              ability("cargo  storage", "5")};
    Colony const& odd = colony(where, 0, {kWarehouse, kFarm, 99});
    EXPECT_EQ(rules->maxFacilities(state, odd), 0);
    EXPECT_EQ(rules->maxPopulation(state, odd), 0);
    // The facilities' sum is not capped.
    EXPECT_EQ(rules->colonyCargoCapacity(state, odd), 75 + 3'000'000'000LL);
}

TEST_F(ColonyQueries, PlanetAbilitiesAreThePlanetsThenEachFacilitys) {
    ObjectId const where = planet("Medium");
    state.galaxy.objects.edit()[static_cast<std::size_t>(where.value)].abilities = {ability("none", "1"),
                                                                              ability("Ancient Ruins", "2")};
    // Facility -3 is no valid index and adds nothing, so the four results are the planet's two,
    // then the Recycler's and the Yard's in the order the colony lists them.
    Colony const& ruins = colony(where, 0, {kRecycler, -3, kYard});
    std::vector<ParsedAbility> const abilities = rules->planetAbilities(state, ruins);
    ASSERT_EQ(abilities.size(), 4u);
    // Parsed one by one: a "none" entry stays, as Unknown.
    EXPECT_EQ(abilities[0].type, AbilityType::Unknown);
    EXPECT_EQ(abilities[1].type, AbilityType::AncientRuins);
    EXPECT_EQ(abilities[2].type, AbilityType::ResourceReclamation);
    EXPECT_EQ(abilities[3].type, AbilityType::SpaceYard);
}

TEST_F(ColonyQueries, ACloakedColonyWithAYardCannotBuild) {
    Colony& yard = colony(planet("Medium"), 0, {kFarm, kYard});
    EXPECT_TRUE(rules->colonyHasSpaceYard(yard));
    EXPECT_TRUE(rules->colonyCanBuild(yard));
    EXPECT_TRUE(rules->hasSpaceYardAt(state, EmpireId{0}, here));
    // Cloaking takes away the use of the yard, not the yard itself: colonyHasSpaceYard stays true
    // while colonyCanBuild and the search by location turn false.
    yard.cloaked = 1;
    EXPECT_TRUE(rules->colonyHasSpaceYard(yard));
    EXPECT_FALSE(rules->colonyCanBuild(yard));
    EXPECT_FALSE(rules->hasSpaceYardAt(state, EmpireId{0}, here));
    // Facility 77 is beyond the rule set's list and must count as no yard.
    EXPECT_FALSE(rules->colonyHasSpaceYard(colony(planet("Small"), 0, {kFarm, 77})));
}

// A ship's yard works only while its component is intact and the ship is not mothballed. The
// search by location also needs the right owner and the exact sector, so sector (2, 3) of the same
// system finds nothing.
TEST_F(ColonyQueries, ShipsWithAWorkingYard) {
    Vehicle& ship = vehicle(0, yardShip);
    EXPECT_TRUE(rules->hasSpaceYard(state, ship));
    EXPECT_TRUE(rules->hasSpaceYardAt(state, EmpireId{0}, here));
    EXPECT_FALSE(rules->hasSpaceYardAt(state, EmpireId{1}, here));
    EXPECT_FALSE(rules->hasSpaceYardAt(state, EmpireId{0}, Location{SystemId{0}, Sector{2, 3}}));
    // Damage equal to the component's structure of 10 already puts the yard out of action.
    ship.component_damage = {10};
    EXPECT_FALSE(rules->hasSpaceYard(state, ship));
    // Repaired first, so that the mothballed status alone explains the next refusal.
    ship.component_damage.clear();
    ship.status = kVehicleMothballed;
    EXPECT_FALSE(rules->hasSpaceYard(state, ship));
    EXPECT_FALSE(rules->hasSpaceYardAt(state, EmpireId{0}, here));
    // No design 99 exists; the query has to answer false instead of looking it up past the end.
    Vehicle& lost = vehicle(0, 99);
    EXPECT_FALSE(rules->hasSpaceYard(state, lost));
}

// Sources do not add up: with a colony at 40 percent and a ship at 60 the answer is 60, not 100.
// With no source at all it is 0.
TEST_F(ColonyQueries, ReclamationTakesTheBestOfColonyAndVehicles) {
    EmpireId const owner{0};
    EXPECT_EQ(rules->reclamationPercent(state, owner, here), 0);
    colony(planet("Medium"), 0, {kRecycler});
    EXPECT_EQ(rules->reclamationPercent(state, owner, here), 40);
    vehicle(0, recyclerShip);
    EXPECT_EQ(rules->reclamationPercent(state, owner, here), 60);
    // Another empire's vehicle, or one elsewhere, does not help.
    EXPECT_EQ(rules->reclamationPercent(state, EmpireId{1}, here), 0);
    EXPECT_EQ(rules->reclamationPercent(state, owner, Location{SystemId{0}, Sector{5, 5}}), 0);
}

// An empire knows its own colony without detecting it, but a foreign one gives null until
// something reveals it, here the omnipresent option. That option is on for the last three checks,
// so their nulls come from the id being negative, past the end, or a planet without a colony.
TEST_F(ColonyQueries, KnownColonyIsOwnOrDetected) {
    ObjectId const where = planet("Medium");
    colony(where, 1);
    EXPECT_EQ(rules->knownColony(state, EmpireId{1}, where), state.findColony(where));
    EXPECT_EQ(rules->knownColony(state, EmpireId{0}, where), nullptr);
    state.options.omnipresent = true;
    EXPECT_EQ(rules->knownColony(state, EmpireId{0}, where), state.findColony(where));
    EXPECT_EQ(rules->knownColony(state, EmpireId{0}, ObjectId{-1}), nullptr);
    EXPECT_EQ(rules->knownColony(state, EmpireId{0}, ObjectId{50}), nullptr);
    EXPECT_EQ(rules->knownColony(state, EmpireId{0}, planet("Small")), nullptr);
}

// Vehicles of ship and base hulls are counted as such, and units wherever they are: in space by
// the vehicle's count, and in the cargo of ships and colonies. A cargo entry is a design id and a
// number, so {2, 5} is five fighters. Empire 0 has 12 + 30 + 5 + 4 + 100 = 151 units.
TEST_F(ColonyQueries, CountsOfShipsBasesAndUnits) {
    vehicle(0, 0);                    // ship
    vehicle(0, 1);                    // base
    vehicle(0, 2).count = 12;         // fighters
    vehicle(0, 3).count = 30;         // mines
    vehicle(1, 0);                    // another empire's ship
    vehicle(0, 404);                  // a design the state lacks: neither
    // This carrier is itself the third of the ships and bases, beside the plain ship and the base
    // above.
    vehicle(0, 0).cargo.units = {{2, 5}, {3, 4}};
    colony(planet("Medium"), 0).cargo.units = {{3, 100}};
    colony(planet("Small"), 1).cargo.units = {{3, 1000}};
    EXPECT_EQ(rules->shipAndBaseCount(state, EmpireId{0}), 3);
    EXPECT_EQ(rules->unitCount(state, EmpireId{0}), 12 + 30 + 5 + 4 + 100);
    EXPECT_EQ(rules->shipAndBaseCount(state, EmpireId{1}), 1);
    EXPECT_EQ(rules->unitCount(state, EmpireId{1}), 1000);
    // An id that belongs to no empire gives 0.
    EXPECT_EQ(rules->unitCount(state, EmpireId{-1}), 0);
}

}  // namespace
}  // namespace vastrel::game
