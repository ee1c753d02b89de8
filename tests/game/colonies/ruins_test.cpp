// Ancient ruins found by the first colonists of a planet: random advances
// (at most 1,000), or the unique area and a level in each of its areas, the
// report, and the ruins used up; and taking abilities off a space object.

#include "colonize_fixture.h"

#include "game/colonies/ruins.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace vastrel::game::colonytest {
namespace {

using testing::ability;

// Joins each ability's name and first value into one string, in list order, so that one vector
// comparison checks which abilities remain, their values and their order. An ability "Cargo
// Storage" with value "50" becomes "Cargo Storage 50".
std::vector<std::string> abilityNames(Object const& object) {
    std::vector<std::string> names;
    for (Ability const& each : object.abilities) names.push_back(each.name + " " + each.value1);
    return names;
}

TEST(RemoveAbilitiesOfType, TakesEveryAbilityOfTheTypeAndKeepsTheOthersInOrder) {
    Object object;
    object.abilities = {ability("Ancient Ruins", "2"), ability("Cargo Storage", "50"),
                        ability("ancient ruins", "3"), ability("Ancient Ruins Unique", "1"),
                        ability("Supply Generation", "1")};
    // The entry in small letters must go as well, so the type is matched without regard to case.
    // "Ancient Ruins Unique" is a type of its own and stays, although its name begins the same
    // way.
    removeAbilitiesOfType(object, AbilityType::AncientRuins);
    EXPECT_EQ(abilityNames(object),
              (std::vector<std::string>{"Cargo Storage 50", "Ancient Ruins Unique 1", "Supply Generation 1"}));
    // With nothing of the type left, a second call must change nothing.
    removeAbilitiesOfType(object, AbilityType::AncientRuins);
    EXPECT_EQ(object.abilities.size(), 3U);
}

// One planet and what colonizing it must lead to. The cases fill the fields by position, so a
// field added or moved here means changing every case below.
struct RuinsCase {
    char const* name;
    std::vector<Ability> abilities;
    std::int32_t advances;          // levels of Deep Archives gained
    std::int32_t relicLore;         // the unique area's level afterwards
    std::vector<std::int32_t> uniqueAreas;
    std::vector<std::string> left;  // the planet's abilities afterwards
    // Stands for the log entry and the history entry together; when false, only the absence of the
    // log entry is checked.
    bool reported;

    // GoogleTest finds this by argument-dependent lookup and prints the case's name when a test
    // fails, instead of the bytes of the struct.
    friend void PrintTo(RuinsCase const& each, std::ostream* out) { *out << each.name; }
};

class Ruins : public ColonizeFixture, public ::testing::WithParamInterface<RuinsCase> {};

TEST_P(Ruins, WhatTheColonistsFind) {
    RuinsCase const& each = GetParam();
    ObjectId const planet = freePlanet("Narrow Rock", each.abilities);
    // The level of this area is compared with the full number of advances, so the cases hold only
    // while every random advance lands here.
    std::size_t const archives = areaNamed("Deep Archives");
    std::size_t const relicLore = areaNamed("Relic Lore");
    // The cases expect unique area 1 to raise Relic Lore. If the fixture's rules tied it to
    // another number, the later checks would mean nothing, so the test stops here.
    ASSERT_EQ(rules.techAreas[relicLore].uniqueArea, 1);

    context.colonize(colonyShip(planet, people(5)), planet);

    Empire const& ours = empire();
    EXPECT_EQ(ours.research.level(archives), each.advances);
    EXPECT_EQ(ours.research.level(relicLore), each.relicLore);
    EXPECT_EQ(ours.research.unique_areas, each.uniqueAreas);
    EXPECT_EQ(abilityNames(*state.findObject(planet)), each.left);

    Object const& object = *state.findObject(planet);
    std::string const systemName = state.findSystem(object.system)->name;
    auto const report = std::find_if(ours.turn_log.begin(), ours.turn_log.end(),
                                     [](LogEntry const& entry) { return entry.title == "Ruins Discovered"; });
    // This has to be an ASSERT: if an expected report is missing, the test must end before the end
    // iterator is dereferenced below.
    ASSERT_EQ(report != ours.turn_log.end(), each.reported);
    if (!each.reported) return;
    EXPECT_EQ(report->text, "Our colonists on " + object.name + " in the " + systemName +
                                " system have found the ruins of an ancient civilization.");
    EXPECT_EQ(report->subject, "Ruins");
    EXPECT_EQ(report->location, object.location());
    EXPECT_EQ(report->category, static_cast<std::uint8_t>(LogCategory::Miscellaneous));
    // Counting, rather than searching, also catches a find that is written into the history twice.
    EXPECT_EQ(std::count_if(ours.history.begin(), ours.history.end(),
                            [&](HistoryEntry const& entry) {
                                return entry.text == "Found ancient ruins on " + object.name &&
                                       entry.location == object.location();
                            }),
              1);
}

// Ruins of 2 and 4 give 4 advances, not 6, and both entries are used up; 5000 is cut to 1000.
// Where both kinds are present, the random ruins go first and the unique ones stay. Ruins of value
// 0 count as none: they stay on the planet and the unique ruins are taken instead, which for area
// 0 opens nothing but is still reported. The names become part of the test names, so they may hold
// only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Colonize, Ruins,
    ::testing::Values(
        RuinsCase{"NoRuins", {ability("Cargo Storage", "20")}, 0, 0, {}, {"Cargo Storage 20"}, false},
        RuinsCase{"RandomAdvancesFirstTheUniqueRuinsStay",
                  {ability("Ancient Ruins", "3"), ability("Ancient Ruins Unique", "2")},
                  3, 0, {}, {"Ancient Ruins Unique 2"}, true},
        RuinsCase{"TheLargestRuinsCount",
                  {ability("Ancient Ruins", "2"), ability("Ancient Ruins", "4")}, 4, 0, {}, {}, true},
        RuinsCase{"AtMostAThousandAdvances", {ability("Ancient Ruins", "5000")}, 1000, 0, {}, {}, true},
        RuinsCase{"TheUniqueAreaOpensAndRisesALevel",
                  {ability("Ancient Ruins Unique", "1"), ability("Supply Generation", "1")},
                  0, 1, {1}, {"Supply Generation 1"}, true},
        RuinsCase{"EmptyRuinsLeaveTheUniqueRuinsToFind",
                  {ability("Ancient Ruins", "0"), ability("Ancient Ruins Unique", "0")},
                  0, 0, {}, {"Ancient Ruins 0"}, true}),
    [](::testing::TestParamInfo<RuinsCase> const& info) { return std::string(info.param.name); });

TEST_F(ColonizeFixture, UniqueRuinsRaiseNoAreaPastItsMaximumAndAddTheAreaOnce) {
    std::size_t const relicLore = areaNamed("Relic Lore");
    // The area is already open and, with the next line, at its maximum, so the find has nothing
    // left to give.
    empire().research.unique_areas = {1};
    empire().research.tech_levels[relicLore] = rules.techAreas[relicLore].maximumLevel;
    ObjectId const planet = freePlanet("Narrow Rock", {ability("Ancient Ruins Unique", "1")});

    context.colonize(colonyShip(planet, people(5)), planet);

    EXPECT_EQ(empire().research.unique_areas, (std::vector<std::int32_t>{1}));
    EXPECT_EQ(empire().research.level(relicLore), rules.techAreas[relicLore].maximumLevel);
    // The ruins are used up even though the empire gained nothing from them.
    EXPECT_TRUE(state.findObject(planet)->abilities.empty());
}

}  // namespace
}  // namespace vastrel::game::colonytest
