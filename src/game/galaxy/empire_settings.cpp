/*
 * Copies an empire's adjustable options into a separate EmpireSettings value and writes such a
 * value back into an empire, field by field, so an option added to one direction needs its line in
 * the other.
 */
#include "game/galaxy/empire_settings.h"

namespace vastrel::game {

EmpireSettings empireSettingsOf(Empire const& empire) {
    EmpireSettings settings;
    settings.ministerSwitches = empire.minister_areas;
    settings.ministerAll = empire.ministers_on;
    settings.ministersForNewVehicles = empire.new_vehicles_under_minister;
    settings.aiMinimalChanges = empire.ai_minimal_changes;
    settings.clearOrdersOnEncounter = empire.clear_orders_on_encounter;
    settings.avoidTaggedMinefields = empire.avoid_tagged_minefields;
    settings.avoidRestrictedSystems = empire.avoid_restricted_systems;
    settings.chooseColonyType = empire.choose_colony_type;
    settings.interfaceSettings = empire.interface_settings;
    // The log's position and scroll and the scenario page are not carried over but set to their
    // defaults, so applying the result to an empire resets these three there too.
    InterfaceSettings const defaults;
    settings.interfaceSettings.log_position = defaults.log_position;
    settings.interfaceSettings.log_scroll = defaults.log_scroll;
    settings.interfaceSettings.scenario_page = defaults.scenario_page;
    return settings;
}

void applyEmpireSettings(Empire& empire, EmpireSettings const& settings) {
    // Bits outside the known minister areas are dropped here on the way in; empireSettingsOf
    // copies them unmasked.
    empire.minister_areas = settings.ministerSwitches & kAllMinisterAreas;
    empire.ministers_on = settings.ministerAll;
    empire.new_vehicles_under_minister = settings.ministersForNewVehicles;
    empire.ai_minimal_changes = settings.aiMinimalChanges;
    empire.clear_orders_on_encounter = settings.clearOrdersOnEncounter;
    empire.avoid_tagged_minefields = settings.avoidTaggedMinefields;
    empire.avoid_restricted_systems = settings.avoidRestrictedSystems;
    empire.choose_colony_type = settings.chooseColonyType;
    empire.interface_settings = settings.interfaceSettings;
}

}  // namespace vastrel::game
