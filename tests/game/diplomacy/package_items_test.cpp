/*
 * These tests check the wording of package items and whether an item counts as unspecified. The
 * fixture builds a tiny game state with one known record of each sort, and text() renders an item
 * against that state and the tech areas. An item's kind decides which field is read, so the cases
 * can fill several fields at once and still expect one result.
 */
#include "game/diplomacy/package_items.h"

#include "../rules/rules_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// Two tech areas, one system with one planet, one vehicle (id 4) and one
// empire with a type.
struct PackageItems : ::testing::Test {
    // The position in this list is the value a technology item carries, so 1 means Biology and 2
    // is already out of range.
    std::vector<TechArea> areas = {testing::techArea("Physics"), testing::techArea("Biology")};
    GameState state;

    PackageItems() {
        System system;
        system.id = SystemId{0};
        system.name = "Orin";
        state.galaxy.systems.edit().push_back(system);
        Object planet;
        planet.name = "Orin III";
        state.addObject(planet, SystemId{0});
        // This must be set before addVehicle hands out an id. The vehicle case looks up 4 and
        // later expects 5 to find nothing.
        state.next_vehicle_id = 4;
        Vehicle vehicle;
        vehicle.name = "Lantern";
        state.addVehicle(vehicle);
        Empire empire;
        empire.id = EmpireId{0};
        empire.name = "Kell";
        empire.empire_type = "Dominion";
        state.empires.push_back(empire);
    }

    std::string text(PackageItem const& item) { return packageItemText(state, areas, item); }
};

PackageItem itemOf(std::uint8_t kind) {
    PackageItem item;
    item.kind = kind;
    return item;
}

TEST_F(PackageItems, RealItemsNameWhatTheyGive) {
    PackageItem resources = itemOf(kItemResources);
    resources.amount = Resources{1000, 0, -5};
    EXPECT_EQ(text(resources), "1000 minerals, 0 organics, -5 radioactives");

    struct Case {
        std::uint8_t kind;
        std::int32_t value;
        std::string real;
        std::string any;
    };
    std::vector<Case> const cases = {
        {kItemTechnology, 1, "technology: Biology", "technology"},
        {kItemPlanet, 0, "planet Orin III", "a planet"},
        {kItemVehicle, 4, "vehicle Lantern", "a vehicle"},
        {kItemStarChart, 0, "star charts of Orin", "star charts"},
        {kItemCommChannel, 0, "communication channels with the Kell Dominion",
         "communication channels with the an unknown empire"},
        {kItemSystem, 0, "our claim to Orin", "a system claim"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(packageItemKindName(c.kind));
        PackageItem item = itemOf(c.kind);
        EXPECT_EQ(text(item), c.any);  // every field is none
        // The same number goes into all five fields, so a kind that read the wrong field could
        // still pass where both numbers are valid.
        item.tech = item.planet = item.vehicle = item.system = item.empire = c.value;
        EXPECT_EQ(text(item), c.real);
        EXPECT_FALSE(isAnyItem(item));
        // One past the last record reads as the Any item.
        item.tech = item.planet = item.system = item.empire = c.value + 1;
        if (c.kind == kItemTechnology) item.tech = static_cast<std::int32_t>(areas.size());
        item.vehicle = 5;  // destroyed since the message was written
        EXPECT_EQ(text(item), c.any);
    }
}

TEST_F(PackageItems, TreatiesAndUnusableKinds) {
    PackageItem treaty = itemOf(kItemTreaty);
    treaty.treaty = static_cast<std::uint8_t>(Treaty::TradeAlliance);
    EXPECT_EQ(text(treaty), "a treaty of Trade Alliance");
    // A treaty number without a name changes only the text. The item still counts as a real one,
    // unlike an unknown kind.
    treaty.treaty = 10;
    EXPECT_EQ(text(treaty), "a treaty of ?");
    EXPECT_FALSE(isAnyItem(treaty));

    PackageItem unusable = itemOf(9);
    // Area 0 exists, yet a kind that is not known never gets to use it, so the item stays an Any
    // item.
    unusable.tech = 0;
    EXPECT_EQ(text(unusable), "?");
    EXPECT_TRUE(isAnyItem(unusable));
    EXPECT_EQ(packageItemKindName(9), "?");
    EXPECT_EQ(packageItemKindName(kItemStarChart), "star_chart");
    EXPECT_EQ(packageItemKindName(kItemCommChannel), "comm_channel");
}

}  // namespace
}  // namespace vastrel::game
