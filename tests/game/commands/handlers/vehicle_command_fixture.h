#pragma once
// The vehicle actions' small data set with scanners, a jammer, cloaking
// devices, an engine and a priced facility added, for the commands on single
// vehicles, their cargo and their cloaks: two empires in one system, and a
// refusal check that proves the whole state unchanged.

#include "game/commands/dispatch/apply_command.h"

#include "../../actions/action_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace vastrel::game::actiontest {

enum ScanComponentIndex : std::int32_t {
    kScanner = kPebble + 1,  // Long Range Scanner 2
    kSystemScanner,          // Long Range Scanner - System
    kJammer,                 // Scanner Jammer
    kCloaker,                // Cloak Level 3 against EM Passive
    kWeakCloaker,            // Cloak Level 1 against EM Active
    kEngine,                 // Standard Ship Movement 1
};

enum ScanFacilityIndex : std::int32_t {
    kCloakFacility = kConverter + 1,  // Cloak Level 2 against Psychic
    kWeakCloakFacility,               // Cloak Level 1 against Psychic
    kMill,                            // costs 101 minerals and 7 radioactives
};

inline Ability leveled(std::string name, std::string sensor, std::string level) {
    return Ability{std::move(name), {}, std::move(sensor), std::move(level)};
}

inline ruleset::Ruleset vehicleCommandRuleset() {
    ruleset::Ruleset set = actionRuleset();
    set.components.push_back(part("Scanner", 1, {ability("Long Range Scanner", "2")}));
    set.components.push_back(part("System Scanner", 1, {ability("Long Range Scanner - System", "1")}));
    set.components.push_back(part("Jammer", 1, {ability("Scanner Jammer", "1")}));
    set.components.push_back(part("Cloaker", 1, {leveled("Cloak Level", "EM Passive", "3")}));
    set.components.push_back(part("Weak Cloaker", 1, {leveled("Cloak Level", "EM Active", "1")}));
    set.components.push_back(part("Engine", 1, {ability("Standard Ship Movement", "1")}));
    Facility cloak;
    cloak.name = "Veil";
    cloak.abilities = {leveled("Cloak Level", "Psychic", "2")};
    set.facilities.push_back(cloak);
    Facility weak = cloak;
    weak.name = "Thin Veil";
    weak.abilities = {leveled("Cloak Level", "Psychic", "1")};
    set.facilities.push_back(weak);
    Facility mill;
    mill.name = "Mill";
    mill.costMinerals = 101;
    mill.costRadioactives = 7;
    set.facilities.push_back(mill);
    return set;
}

struct VehicleCommandFixture : ActionFixture {
    VehicleCommandFixture() { rules = actionRules(vehicleCommandRuleset()); }

    CommandResult apply(cmd::Command const& command, std::int32_t empire = 0) {
        return applyCommand(r(), state, EmpireId{empire}, command);
    }

    // The command is refused with exactly this text and changes nothing.
    void expectRefused(cmd::Command const& command, std::string const& text, std::int32_t empire = 0) {
        GameState const before = state;
        EXPECT_EQ(apply(command, empire), CommandResult::refused(text));
        EXPECT_TRUE(state == before) << text;
    }

    Empire& empire(std::int32_t id) { return state.empires[static_cast<std::size_t>(id)]; }
};

}  // namespace vastrel::game::actiontest
