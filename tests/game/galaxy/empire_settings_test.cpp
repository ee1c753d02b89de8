// An empire's settings carried into a setup and back.

#include "game/galaxy/empire_settings.h"

#include <gtest/gtest.h>

namespace vastrel::game {
namespace {

// Every field away from its default, the window state the empire file does
// not store among them.
Empire customised() {
    Empire empire;
    // The value lies within the low 25 bits (below 0x2000000), so the mask applied on the way back
    // leaves it whole and the round trip can compare it unchanged.
    empire.minister_areas = 0x00ABCDEF;
    empire.ministers_on = 1;
    empire.new_vehicles_under_minister = 1;
    empire.ai_minimal_changes = 1;
    empire.clear_orders_on_encounter = kClearOrdersOnAnyEmpire;
    empire.avoid_tagged_minefields = 0;
    empire.avoid_restricted_systems = 0;
    empire.choose_colony_type = 0;
    empire.interface_settings.confirm_scrap = 0;
    empire.interface_settings.ships_sort = {3, 1, 0, 0, 0};
    // These last three values do not survive the trip: the settings carry 0, 0 and 1 in place of
    // 44, 9 and 7.
    empire.interface_settings.log_position = 44;
    empire.interface_settings.log_scroll = 9;
    empire.interface_settings.scenario_page = 7;
    return empire;
}

TEST(EmpireSettings, ARoundTripKeepsWhatTheEmpireFileStores) {
    Empire const source = customised();
    EmpireSettings const settings = empireSettingsOf(source);
    EXPECT_EQ(settings.ministerSwitches, 0x00ABCDEFu);
    EXPECT_EQ(settings.clearOrdersOnEncounter, kClearOrdersOnAnyEmpire);
    EXPECT_EQ(settings.interfaceSettings.log_position, 0);
    EXPECT_EQ(settings.interfaceSettings.log_scroll, 0);
    EXPECT_EQ(settings.interfaceSettings.scenario_page, 1);

    // The target starts from the defaults, so a stored field that the apply step failed to copy
    // would keep its default and differ from the source.
    Empire target;
    applyEmpireSettings(target, settings);
    Empire expected = source;
    expected.interface_settings.log_position = 0;
    expected.interface_settings.log_scroll = 0;
    expected.interface_settings.scenario_page = 1;
    EXPECT_EQ(target, expected);
    EXPECT_EQ(empireSettingsOf(target), settings);
}

TEST(EmpireSettings, ANewEmpiresSettingsAreTheDefaults) {
    EXPECT_EQ(empireSettingsOf(Empire{}), EmpireSettings{});
}

TEST(EmpireSettings, MinisterBitsAbove25AreDropped) {
    EmpireSettings settings;
    settings.ministerSwitches = 0xFFFFFFFF;
    Empire empire;
    applyEmpireSettings(empire, settings);
    EXPECT_EQ(empire.minister_areas, 0x1FFFFFFu);
    // Bits 25 to 31 and bit 0 are set; masking with 0x1FFFFFF leaves 1. The empire still holds
    // 0x1FFFFFF from the first apply, so this also shows that the switches are replaced, not
    // merged.
    settings.ministerSwitches = 0xFE000001;
    applyEmpireSettings(empire, settings);
    EXPECT_EQ(empire.minister_areas, 1u);
}

}  // namespace
}  // namespace vastrel::game
