// The next planet numeral of a system.

#include "game/model/galaxy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// Builds small one-system galaxies from lists of named objects and checks the number that
// nextPlanetNumber gives for the next planet. A table pairs each list with its expected answer;
// systemOf turns the list into a Galaxy, and the object names and sectors decide the result. The
// final checks ask about system ids that match no system.
struct Named {
    std::uint8_t kind;
    std::uint8_t x;
    std::uint8_t y;
    char const* name;
};

Galaxy systemOf(std::vector<Named> const& objects) {
    Galaxy galaxy;
    System system;
    system.id = SystemId{0};
    galaxy.systems.edit().push_back(system);
    for (Named const& named : objects) {
        Object object;
        // The id is the list size before the push, so ids equal indices: the first object gets 0,
        // the second 1. The system's list and the galaxy's list must both receive the object.
        object.id = ObjectId{static_cast<std::int32_t>(galaxy.objects.size())};
        object.kind = named.kind;
        object.system = SystemId{0};
        object.sector = Sector{named.x, named.y};
        object.name = named.name;
        galaxy.systems.edit()[0].objects.push_back(object.id);
        galaxy.objects.edit().push_back(object);
    }
    return galaxy;
}

struct NumberCase {
    char const* what;
    std::vector<Named> objects;
    std::int32_t next;
};

TEST(PlanetNumbers, OneAboveTheLargestNumeralFromIToXXX) {
    constexpr std::uint8_t P = kObjectPlanet;
    // Coordinate 12 is still on the grid and 13 is not: in the last case V at 12, 12 counts and
    // gives 6, while IX at x 13 is passed over.
    NumberCase const cases[] = {
        {"no planets", {{kObjectStar, 6, 6, "Sol"}}, 1},
        {"the largest counts, not the first gap", {{P, 1, 1, "Sol I"}, {P, 2, 2, "Sol II"}, {P, 3, 3, "Sol IV"}}, 5},
        {"in any order", {{P, 9, 9, "Sol IX"}, {P, 1, 1, "Sol II"}}, 10},
        {"XL is beyond the thirty", {{P, 1, 1, "Sol XL"}}, 1},
        {"XXX is the last", {{P, 1, 1, "Sol XXX"}}, 31},
        {"nor past XXX", {{P, 1, 1, "Sol XXXI"}, {P, 2, 2, "Sol II"}}, 3},
        {"lower case", {{P, 1, 1, "Sol vi"}}, 1},
        {"no blank", {{P, 1, 1, "IV"}}, 1},
        {"ends in a blank", {{P, 1, 1, "Sol IV "}}, 1},
        {"not a numeral in its form", {{P, 1, 1, "Sol IIII"}, {P, 2, 2, "Sol VX"}}, 1},
        {"the last word only", {{P, 1, 1, "Sol III Prime"}, {P, 2, 2, "New Sol VII"}}, 8},
        {"only the first planet of a sector", {{P, 4, 4, "Sol II"}, {P, 4, 4, "Sol XX"}}, 3},
        {"other kinds keep no sector", {{kObjectAsteroidField, 4, 4, "Belt IX"}, {P, 4, 4, "Sol II"}}, 3},
        {"planets off the grid are ignored", {{P, 13, 2, "Sol IX"}, {P, 2, 200, "Sol VIII"}, {P, 12, 12, "Sol V"}},
         6},
    };
    for (NumberCase const& c : cases) {
        Galaxy const galaxy = systemOf(c.objects);
        EXPECT_EQ(galaxy.nextPlanetNumber(SystemId{0}), c.next) << c.what;
    }
    // The galaxy holds just system 0, so id 3 and the none id find no planets and must still
    // answer 1.
    EXPECT_EQ(systemOf({}).nextPlanetNumber(SystemId{3}), 1);
    EXPECT_EQ(systemOf({}).nextPlanetNumber(SystemId::none()), 1);
}

}  // namespace
}  // namespace vastrel::game
