// Design figures and every reason a design is refused, on designs of the
// sample data set and on small data sets built for one rule.

#include "game/queries/design_stats.h"
#include "game/queries/query_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

using querytest::ability;
using querytest::DataSet;
using querytest::entriesOf;
using querytest::hullOf;
using querytest::partOf;
using querytest::sampleRules;

using Problems = std::vector<std::string>;

// A design of the sample data set written by names: a component name,
// optionally followed by "@" and a mount's long name.
struct SampleDesign {
    std::string hull;
    std::vector<std::string> parts;
};

// Turns a hull name into the index designStats expects, by the distance of the found hull from the
// start of vehicleSizes. An unknown name fails the test and gives 999, a number meant to lie
// outside the list, so the null pointer is never used.
std::int32_t hullNamed(Rules const& rules, std::string const& name) {
    Hull const* const hull = rules.findVehicleSize(name);
    EXPECT_NE(hull, nullptr) << name;
    return hull == nullptr ? 999 : static_cast<std::int32_t>(hull - rules.vehicleSizes.data());
}

// The -1 returned for an unknown name also means "no mount". Without the recorded failure, a
// misspelled mount would quietly test the bare component.
std::int32_t mountNamed(Rules const& rules, std::string const& name) {
    for (std::size_t i = 0; i < rules.mounts.size(); ++i) {
        if (rules.mounts[i].longName == name) return static_cast<std::int32_t>(i);
    }
    ADD_FAILURE() << "no mount " << name;
    return -1;
}

// Entries come out in the order of the parts, one for each. The name "?" stands for a component
// the data set lacks: it keeps the number 999 without failing the test, while any other unknown
// name is reported as a failure.
std::vector<DesignEntry> entriesNamed(Rules const& rules, std::vector<std::string> const& parts) {
    std::vector<DesignEntry> entries;
    for (std::string const& part : parts) {
        // For "Pulse Lance I@Heavy Mount" the sign is at 13, so the name is the first 13
        // characters and the mount starts at 14. Without a sign, find gives npos and substr(0,
        // npos) keeps the whole text.
        std::size_t const at = part.find('@');
        std::string const name = part.substr(0, at);
        Component const* const component = rules.findComponent(name);
        DesignEntry entry{999, -1};
        if (name != "?") {
            EXPECT_NE(component, nullptr) << name;
            if (component != nullptr) entry.component = static_cast<std::int32_t>(component - rules.components.data());
        }
        if (at != std::string::npos) entry.mount = mountNamed(rules, part.substr(at + 1));
        entries.push_back(entry);
    }
    return entries;
}

// A null empire leaves research out of the check, so by default only the rules of construction can
// refuse a design.
DesignStats statsOf(SampleDesign const& design, Empire const* empire = nullptr) {
    Rules const& rules = *sampleRules();
    return designStats(rules, empire, hullNamed(rules, design.hull), entriesNamed(rules, design.parts));
}

// One each of what a small crewed hull asks for. Larger hulls need more: the Dreadnought is
// refused with only these three.
std::vector<std::string> const kControls = {"Command Deck", "Life Support Pod", "Crew Berths"};

// The order is the controls, then the extra crew, then the given parts. Keeping the given parts
// last matters, since a test below changes the last entry and expects it to be the weapon.
std::vector<std::string> controlsAnd(std::vector<std::string> more, std::int32_t extraCrew = 0) {
    std::vector<std::string> parts = kControls;
    for (std::int32_t i = 0; i < extraCrew; ++i) parts.push_back("Crew Berths");
    parts.insert(parts.end(), more.begin(), more.end());
    return parts;
}

std::vector<std::string> times(std::int32_t n, std::string const& part) {
    return std::vector<std::string>(static_cast<std::size_t>(n), part);
}

// Takes the first list by value, so appending to it leaves the caller's list untouched.
std::vector<std::string> join(std::vector<std::string> a, std::vector<std::string> const& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// The text in "what" is printed when a case fails, as the cases share one loop.
struct ProblemCase {
    char const* what;
    SampleDesign design;
    Problems problems;
};

// The whole list of problems is compared, so each case checks the wording and the order of the
// messages and that nothing else is reported. Pairs such as four and five engines, or three and
// four cargo holds, stand on both sides of a limit.
TEST(DesignValidation, MessagesOnSampleDesigns) {
    // Some rules report once however often they are broken: three yards read like two, and of the
    // two parts meant for other vehicles only Dart Cannon is named. With two families over their
    // limits only the Command Deck is named, though the second Auxiliary Helm comes before the
    // second Command Deck in the entries. The separate bridge and auxiliary control rules still
    // add their own messages.
    std::vector<ProblemCase> const cases = {
        {"a sound scout", {"Skiff", controlsAnd({"Ion Drive I"})}, {}},
        {"too heavy",
         {"Skiff", controlsAnd({"Ion Drive I", "Cargo Hold", "Supply Cask"})},
         {"Components use 130 kT of 100 kT"}},
        {"two yards",
         {"Cruiser", controlsAnd(times(2, "Yard Assembly Frame"), 1)},
         {"A design can have only one space yard"}},
        {"three yards",
         {"Cruiser", controlsAnd(times(3, "Yard Assembly Frame"), 1)},
         {"A design can have only one space yard"}},
        {"mount too big for the hull",
         {"Frigate", controlsAnd({"Pulse Lance I@Heavy Mount"})},
         {"A weapon mount is not allowed on a hull of this size"}},
        {"two bridges",
         {"Skiff", join({"Command Deck"}, kControls)},
         {"At most 1 of the Command Deck family per vehicle", "Needs exactly one bridge"}},
        {"three lenses",
         {"Cruiser", controlsAnd(times(3, "Targeting Lens"), 1)},
         {"At most 2 of the Targeting Lens family per vehicle"}},
        {"two lenses", {"Cruiser", controlsAnd(times(2, "Targeting Lens"), 1)}, {}},
        {"no bridge", {"Skiff", {"Life Support Pod", "Crew Berths", "Ion Drive I"}}, {"Needs exactly one bridge"}},
        {"two auxiliary helms",
         {"Cruiser", controlsAnd(times(2, "Auxiliary Helm"), 1)},
         {"At most 1 of the Auxiliary Helm family per vehicle", "At most one auxiliary control"}},
        {"two families over their limits",
         {"Cruiser", join({"Command Deck", "Auxiliary Helm", "Auxiliary Helm"}, controlsAnd({}, 1))},
         {"At most 1 of the Command Deck family per vehicle", "Needs exactly one bridge",
          "At most one auxiliary control"}},
        {"short of life support and crew",
         {"Dreadnought", kControls},
         {"Needs 2 life support", "Needs 3 crew quarters"}},
        {"a master computer instead of the crew", {"Cruiser", {"Mind Relay"}}, {}},
        {"engines on a base",
         {"Outpost Base", controlsAnd({"Ion Drive I"})},
         {"This hull cannot use engines", "Ion Drive I cannot be placed on a Base"}},
        {"too many engines", {"Corvette", controlsAnd(times(5, "Ion Drive I"))}, {"At most 4 engines"}},
        {"four engines", {"Corvette", controlsAnd(times(4, "Ion Drive I"))}, {}},
        {"too few colony modules",
         {"Colony Barge", controlsAnd({"Supply Cask"})},
         {"At least 30% of the hull must be colony modules"}},
        {"enough colony modules", {"Colony Barge", controlsAnd({"Colony Pod - Rock"})}, {}},
        {"too little cargo space",
         {"Freighter", controlsAnd(times(3, "Cargo Hold"))},
         {"At least 50% of the hull must be cargo space"}},
        {"enough cargo space", {"Freighter", controlsAnd(times(4, "Cargo Hold"))}, {}},
        {"too few fighter bays",
         {"Carrier", controlsAnd(times(2, "Fighter Bay"), 1)},
         {"At least 30% of the hull must be fighter bays"}},
        {"parts for other vehicle types",
         {"Skiff", controlsAnd({"Dart Cannon", "Trooper Carbine"})},
         {"Dart Cannon cannot be placed on a Ship"}},
        {"no hull", {"", {}}, {"Choose a hull for the design"}},
        {"a component the data set lacks", {"Skiff", controlsAnd({"?"})}, {"Unknown component"}},
    };
    for (ProblemCase const& c : cases) {
        SampleDesign design = c.design;
        // An empty hull name marks the case without a hull. It skips hullNamed, which would fail
        // the test on an unknown name, and passes 99, a hull number the data set lacks.
        if (design.hull.empty()) {
            DesignStats const stats = designStats(*sampleRules(), nullptr, 99, {});
            EXPECT_EQ(stats.problems, c.problems) << c.what;
            // Without a hull there is no type to read, so the figures fall back to Ship.
            EXPECT_EQ(stats.vehicleType, VehicleType::Ship) << c.what;
            continue;
        }
        EXPECT_EQ(statsOf(design).problems, c.problems) << c.what;
    }
}

// An empire of the sample data set at one level in every tech area.
Empire empireAtLevel(std::int32_t level) {
    Empire empire;
    // One level for each tech area of the rules, so an index from techAreaIndex fits this list.
    empire.research.tech_levels.assign(sampleRules()->techAreas.size(), level);
    return empire;
}

// Use it on an empire from empireAtLevel, because the index needs an existing element and the list
// is not grown. A failed ASSERT leaves only this helper; the calling test goes on with the level
// unchanged.
void setLevel(Empire& empire, std::string const& area, std::int32_t level) {
    std::optional<std::uint32_t> const index = sampleRules()->techAreaIndex(area);
    ASSERT_TRUE(index) << area;
    empire.research.tech_levels[*index] = level;
}

// The novice has no levels filled in. The hull and the components are checked apart and each gives
// its own message, with a single component named. Level 10 in every area clears both.
TEST(DesignValidation, ResearchIsCheckedForTheEmpire) {
    SampleDesign const scout{"Skiff", controlsAnd({"Ion Drive I"})};
    Empire const novice;
    EXPECT_EQ(statsOf(scout, &novice).problems,
              (Problems{"Skiff hull is not yet researched", "Command Deck is not yet researched"}));
    Empire const expert = empireAtLevel(10);
    EXPECT_EQ(statsOf(scout, &expert).problems, Problems{});
}

// Only the beam area is lowered to 1, so the hull and the components still pass and the Heavy
// Mount alone is out of reach.
TEST(DesignValidation, MountsBeyondTechnologyAndOutOfSize) {
    Empire empire = empireAtLevel(10);
    setLevel(empire, "Beam Armaments", 1);
    SampleDesign const heavy{"Cruiser", controlsAnd({"Pulse Lance I@Heavy Mount"}, 1)};
    EXPECT_EQ(statsOf(heavy, &empire).problems, Problems{"A weapon mount is beyond our technology"});
    // Without an empire the same design is accepted, which shows that the Heavy Mount fits a
    // Cruiser's size and that the message above came from technology alone.
    EXPECT_EQ(statsOf(heavy).problems, Problems{});
    // Only one of the two mount messages: the size problem wins.
    SampleDesign const both{"Cruiser", controlsAnd({"Pulse Lance I@Heavy Mount", "Pulse Lance I@Spinal Mount"}, 1)};
    EXPECT_EQ(statsOf(both, &empire).problems, Problems{"A weapon mount is not allowed on a hull of this size"});
    // A mount number the data set lacks is not allowed.
    Rules const& rules = *sampleRules();
    std::vector<DesignEntry> entries = entriesNamed(rules, controlsAnd({"Pulse Lance I"}, 1));
    // The weapon is the last entry because controlsAnd puts the given parts at the end.
    entries.back().mount = 50;
    EXPECT_EQ(designStats(rules, nullptr, hullNamed(rules, "Cruiser"), entries).problems,
              Problems{"A weapon mount is not allowed on a hull of this size"});
}

TEST(DesignFigures, AFittedOutCruiser) {
    SampleDesign const cruiser{
        "Cruiser",
        controlsAnd({"Ion Drive I", "Ion Drive I", "Ion Drive I", "Ion Drive I", "Pulse Lance I@Heavy Mount",
                     "Needle Torpedo", "Lattice Shield I@Compact Mount", "Lattice Shield II", "Supply Cask",
                     "Cargo Hold", "Colony Pod - Ice"},
                    1)};
    DesignStats const stats = statsOf(cruiser);
    EXPECT_EQ(stats.problems, Problems{});
    EXPECT_EQ(stats.tonnageUsed, 395);
    EXPECT_EQ(stats.hullSize, 400);
    EXPECT_EQ(stats.cost, (Resources{633, 55, 125}));
    EXPECT_EQ(stats.structure, 180);
    EXPECT_EQ(stats.speed, 4);
    EXPECT_EQ(stats.supplyStorage, 900);
    EXPECT_EQ(stats.cargoSpace, 50);
    EXPECT_EQ(stats.shields, 30);
    EXPECT_EQ(stats.phasedShields, 0);
    EXPECT_EQ(stats.engines, 4);
    EXPECT_EQ(stats.weapons, 2);
    EXPECT_EQ(stats.maxRange, 12);
    EXPECT_FALSE(stats.hasSpaceYard);
    EXPECT_FALSE(stats.colonizeRock);
    EXPECT_TRUE(stats.colonizeIce);
    EXPECT_FALSE(stats.colonizeGas);
    EXPECT_EQ(stats.vehicleType, VehicleType::Ship);
    EXPECT_FALSE(stats.canColonize("Rock"));
    // canColonize ignores case and spaces around the name: " ice " is read as Ice.
    EXPECT_TRUE(stats.canColonize(" ice "));
    EXPECT_FALSE(stats.canColonize("Gas Giant"));
}

// A small design with one drive and no weapon, which leaves maxRange at 0. It uses 60 kT of the
// Skiff's 100, so the too heavy case above goes over by adding 70 kT of hold and cask.
TEST(DesignFigures, TheHullsBonusCounts) {
    DesignStats const stats = statsOf({"Skiff", controlsAnd({"Ion Drive I"})});
    EXPECT_EQ(stats.tonnageUsed, 60);
    EXPECT_EQ(stats.cost, (Resources{120, 10, 20}));
    EXPECT_EQ(stats.structure, 50);
    EXPECT_EQ(stats.speed, 2);
    EXPECT_EQ(stats.maxRange, 0);
}

// --- Rules on data sets built for them. ---

TEST(DesignValidation, TonnageExactlyFullIsAccepted) {
    DataSet data;
    Hull hull = hullOf(VehicleType::Ship, 150);
    data.add(hull);
    data.add(partOf("Block", {}, 0, 75));
    data.add(partOf("Chip", {}, 0, 1));
    auto const rules = data.rules();
    EXPECT_EQ(designStats(*rules, nullptr, 0, entriesOf({0, 0})).problems, Problems{});
    EXPECT_EQ(designStats(*rules, nullptr, 0, entriesOf({0, 0, 1})).problems,
              Problems{"Components use 151 kT of 150 kT"});
}

// Each design is empty, so it has no control where exactly one is required. The hull type alone
// picks the word, and hulls from hullOf bring no other minimums, which keeps the list to one
// message. A new data set for each type keeps the hull at number 0.
TEST(DesignValidation, WhatTheControlIsCalledOnEachHull) {
    std::vector<std::pair<VehicleType, char const*>> const cases = {
        {VehicleType::Ship, "Needs exactly one bridge"},
        {VehicleType::Base, "Needs exactly one bridge"},
        {VehicleType::Mine, "Needs exactly one bridge"},
        {VehicleType::Fighter, "Needs exactly one cockpit"},
        {VehicleType::Troop, "Needs exactly one cockpit"},
        {VehicleType::Satellite, "Needs exactly one computer core"},
        {VehicleType::Drone, "Needs exactly one computer core"},
        {VehicleType::WeaponPlatform, "Needs exactly one computer core"},
    };
    for (auto const& [type, message] : cases) {
        DataSet data;
        Hull hull = hullOf(type, 100);
        hull.mustHaveBridge = true;
        data.add(hull);
        EXPECT_EQ(designStats(*data.rules(), nullptr, 0, {}).problems, Problems{message}) << vehicleTypeName(type);
    }
}

// With the master computer, part 0, the missing bridge, life support and crew are all excused, and
// so is the second auxiliary control. Without it the same hull and the same two controls break all
// four rules, reported in this fixed order.
TEST(DesignValidation, AMasterComputerStandsInForBridgeCrewAndLifeSupport) {
    DataSet data;
    Hull hull = hullOf(VehicleType::Ship, 100);
    hull.mustHaveBridge = true;
    hull.canHaveAuxControl = true;
    hull.minLifeSupport = 2;
    hull.minCrewQuarters = 2;
    data.add(hull);
    data.add(partOf("Master", {ability("Master Computer")}));
    data.add(partOf("Aux", {ability("Ship Auxiliary Control")}));
    auto const rules = data.rules();
    EXPECT_EQ(designStats(*rules, nullptr, 0, entriesOf({0, 1, 1})).problems, Problems{});
    EXPECT_EQ(designStats(*rules, nullptr, 0, entriesOf({1, 1})).problems,
              (Problems{"Needs exactly one bridge", "At most one auxiliary control", "Needs 2 life support",
                        "Needs 2 crew quarters"}));
}

TEST(DesignValidation, EngineLimits) {
    DataSet data;
    Hull any = hullOf(VehicleType::Ship, 1000);
    // A maximum of 0 means no limit, not no engines: nine are accepted below.
    any.maxEngines = 0;
    data.add(any);
    Hull none = hullOf(VehicleType::Ship, 1000);
    // This flag goes before the maximum. One engine is within the 2 allowed and is still refused,
    // while a design without engines passes.
    none.usesEngines = false;
    none.maxEngines = 2;
    data.add(none);
    data.add(partOf("Engine", {ability("Standard Ship Movement", "1")}, 5));
    auto const rules = data.rules();
    std::vector<DesignEntry> const nine(9, DesignEntry{0, -1});
    EXPECT_EQ(designStats(*rules, nullptr, 0, nine).problems, Problems{});
    EXPECT_EQ(designStats(*rules, nullptr, 0, nine).engines, 9);
    EXPECT_EQ(designStats(*rules, nullptr, 1, entriesOf({0})).problems, Problems{"This hull cannot use engines"});
    EXPECT_EQ(designStats(*rules, nullptr, 1, {}).problems, Problems{});
}

// 15% of 150 is 22.5, cut to 22 kT, so 22 is enough and 21 is not. The cut is made on the tonnage
// needed, not on the share reached: 22 of 150 is 14.67%, which would fall short of 15.
TEST(DesignValidation, SharesOfTheHullTruncate) {
    DataSet data;
    Hull hull = hullOf(VehicleType::Ship, 150);
    hull.pctCargo = 15;
    data.add(hull);
    data.add(partOf("Hold 21", {ability("Cargo Storage", "1")}, 8, 21));
    data.add(partOf("Hold 22", {ability("Cargo Storage", "1")}, 8, 22));
    auto const rules = data.rules();
    EXPECT_EQ(designStats(*rules, nullptr, 0, entriesOf({0})).problems,
              Problems{"At least 15% of the hull must be cargo space"});
    EXPECT_EQ(designStats(*rules, nullptr, 0, entriesOf({1})).problems, Problems{});
}

// The pod weighs 20 kT and is counted once for each surface it can settle, so 20 + 20 = 40 meets
// the 40% of a 100 kT hull. Counted once it would reach only 20 and be refused.
TEST(DesignValidation, APodThatColonisesTwoSurfacesCountsTwice) {
    DataSet data;
    Hull hull = hullOf(VehicleType::Ship, 100);
    hull.pctColonyModules = 40;
    data.add(hull);
    data.add(partOf("Dual pod", {ability("Colonize Planet - Rock"), ability("Colonize Planet - Ice")}, 9, 20));
    DesignStats const stats = designStats(*data.rules(), nullptr, 0, entriesOf({0}));
    EXPECT_EQ(stats.problems, Problems{});
    EXPECT_TRUE(stats.colonizeRock);
    EXPECT_TRUE(stats.colonizeIce);
    EXPECT_FALSE(stats.canColonize("Gas Giant"));
}

// The same cask is fitted to each type, so only the hull type decides. Satellites and mines report
// 0 instead of refusing the part.
TEST(DesignFigures, SupplyStorageOnlyForVehiclesThatUseSupply) {
    for (auto const& [type, storage] : std::vector<std::pair<VehicleType, std::int64_t>>{
             {VehicleType::Ship, 500}, {VehicleType::Base, 500}, {VehicleType::Fighter, 500},
             {VehicleType::Drone, 500}, {VehicleType::Satellite, 0}, {VehicleType::Mine, 0}}) {
        DataSet data;
        data.add(hullOf(type, 100));
        data.add(partOf("Cask", {ability("Supply Storage", "500")}));
        EXPECT_EQ(designStats(*data.rules(), nullptr, 0, entriesOf({0})).supplyStorage, storage)
            << vehicleTypeName(type);
    }
}

// The two figures stop at different limits. Two holds sum to 3,000,000,000 and are held at
// 2,000,000,000, while two weights sum to 4,000,000,000 and are held at the largest 32-bit value,
// 2,147,483,647. Wrapped to 32 bits, that weight would be -294,967,296 and would pass as lighter
// than the hull's 100 kT.
TEST(DesignFigures, TotalsAreHeldTo32Bits) {
    DataSet data;
    data.add(hullOf(VehicleType::Ship, 100));
    data.add(partOf("Vast hold", {ability("Cargo Storage", "1500000000")}));
    data.add(partOf("Weight", {}, 0, 2'000'000'000));
    DesignStats const stats = designStats(*data.rules(), nullptr, 0, entriesOf({0, 0, 1, 1}));
    EXPECT_EQ(stats.cargoSpace, 2'000'000'000);
    EXPECT_EQ(stats.tonnageUsed, std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(stats.problems.front(), "Components use 2147483647 kT of 100 kT");
}

}  // namespace
}  // namespace vastrel::game
