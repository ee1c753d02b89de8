// Empires of a new game kept apart: two of one race preset, or a player and a
// computer empire of one race, never share a name, a leader or a colour.

#include "game/galaxy/empires_apart.h"

#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

struct Named {
    char const* name;
    char const* leader;
    std::uint32_t color;
};

// The order of the list is kept, so entry i of a case's before list becomes empire i and is
// compared with entry i of its after list.
std::vector<Empire> empiresOf(std::vector<Named> const& list) {
    std::vector<Empire> empires;
    for (Named const& named : list) {
        Empire& empire = empires.emplace_back();
        empire.name = named.name;
        empire.leader_name = named.leader;
        empire.color = named.color;
    }
    return empires;
}

// The ruleset holds nothing but the given leaders, so a replacement leader can come from no other
// list. An empty list leaves numbering as the one way to tell two leaders apart.
std::shared_ptr<Rules const> rulesWithLeaders(std::vector<std::string> leaders) {
    ruleset::Ruleset set;
    set.emperorNames = std::move(leaders);
    return std::make_shared<Rules>(std::move(set), std::filesystem::path{});
}

TEST(EmpiresApart, NamesLeadersAndColoursOfOneRaceAreMadeDistinct) {
    constexpr std::uint32_t kRed = 0xD53A3A;
    struct Case {
        char const* what;
        std::vector<std::string> leaderList;
        std::vector<Named> before;
        std::vector<Named> after;
    };
    // In the preset case "Dorran Vale" heads the leader list but empire 0 has it, so empire 1 gets
    // the next entry, "Ash". With no list the leader is numbered like a name: "Dorran Vale 2".
    // Names that differ in case or in runs of blanks count as equal, yet each keeps its own
    // spelling before the number. Numbers are checked against later empires too: "Korvane Dominion
    // 2" stands third, so the second empire becomes 3. Of two empires with kRed the first keeps
    // it, and the replacement must not be empireColor(2), which the third holds.
    Case const cases[] = {
        {"distinct empires stay as they are",
         {"Ash"},
         {{"Korvane Dominion", "Dorran Vale", empireColor(0)}, {"Thessari Concord", "Veyla Morn", empireColor(1)}},
         {{"Korvane Dominion", "Dorran Vale", empireColor(0)}, {"Thessari Concord", "Veyla Morn", empireColor(1)}}},
        {"the second of one preset is numbered and takes a free leader",
         {"Dorran Vale", "Ash", "Brin"},
         {{"Korvane Dominion", "Dorran Vale", empireColor(0)}, {"Korvane Dominion", "Dorran Vale", empireColor(1)}},
         {{"Korvane Dominion", "Dorran Vale", empireColor(0)}, {"Korvane Dominion 2", "Ash", empireColor(1)}}},
        {"three of one preset, names in other cases and blanks",
         {},
         {{"Korvane Dominion", "Dorran Vale", empireColor(0)},
          {"korvane  dominion", "Dorran Vale", empireColor(1)},
          {"KORVANE DOMINION", "dorran vale", empireColor(2)}},
         {{"Korvane Dominion", "Dorran Vale", empireColor(0)},
          {"korvane  dominion 2", "Dorran Vale 2", empireColor(1)},
          {"KORVANE DOMINION 3", "dorran vale 3", empireColor(2)}}},
        {"a number some empire bears already is passed over",
         {},
         {{"Korvane Dominion", "A", empireColor(0)},
          {"Korvane Dominion", "B", empireColor(1)},
          {"Korvane Dominion 2", "C", empireColor(2)}},
         {{"Korvane Dominion", "A", empireColor(0)},
          {"Korvane Dominion 3", "B", empireColor(1)},
          {"Korvane Dominion 2", "C", empireColor(2)}}},
        {"a chosen colour another empire has gives way to a free one",
         {},
         {{"A", "a", kRed}, {"B", "b", kRed}, {"C", "c", empireColor(2)}},
         {{"A", "a", kRed}, {"B", "b", empireColor(3)}, {"C", "c", empireColor(2)}}},
        {"empty leaders are no leaders of one name",
         {"Ash"},
         {{"Drifters", "", empireColor(0)}, {"Nomads", "", empireColor(1)}},
         {{"Drifters", "", empireColor(0)}, {"Nomads", "", empireColor(1)}}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        auto const rules = rulesWithLeaders(c.leaderList);
        std::vector<Empire> empires = empiresOf(c.before);
        // The empires are changed in place, so the vector built from the before list is also the
        // result.
        keepEmpiresApart(*rules, empires);
        // This must stop the test on a mismatch, because the loop below indexes the after list by
        // the number of empires and would read past its end.
        ASSERT_EQ(empires.size(), c.after.size());
        for (std::size_t i = 0; i < empires.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(empires[i].name, c.after[i].name);
            EXPECT_EQ(empires[i].leader_name, c.after[i].leader);
            EXPECT_EQ(empires[i].color, c.after[i].color);
        }
    }
}

}  // namespace
}  // namespace vastrel::game
