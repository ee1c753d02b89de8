#pragma once
// Small hand-built games on the sample data set's rules (with a cloak that
// works) for the main window's pure functions: two systems, three empires, and helpers that add
// objects, designs of the data set's hulls and components, vehicles, fleets
// and colonies by name. Empire 0 is the viewer and has explored the first
// system only.

#include "client/sample_game.h"

#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::testing {

inline game::SystemId const kHome{0};
inline game::SystemId const kFar{1};
inline game::EmpireId const kViewer{0};
inline game::EmpireId const kOther{1};
inline game::EmpireId const kThird{2};

// The designs the tests give their vehicles, by the data set's names.
inline std::initializer_list<std::string_view> const kCrew{"Command Deck", "Life Support Pod", "Crew Berths"};

// The sample data set's only cloak is too weak to hide a ship (level 1); here
// it is as strong as a working cloak must be, and all else stays.
inline std::shared_ptr<game::Rules const> cloakingSampleRules() {
    static std::shared_ptr<game::Rules const> const rules = [] {
        ruleset::LoadResult loaded = ruleset::loadRuleset(kSampleInstall / "Data");
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        for (game::Component& component : loaded.ruleset->components) {
            if (component.name != "Shroud Projector") continue;
            for (game::Ability& ability : component.abilities) {
                if (ability.name == "Cloak Level") ability.value2 = "2";
            }
        }
        return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), kSampleInstall);
    }();
    return rules;
}

class MainWindowState : public ::testing::Test {
protected:
    std::shared_ptr<game::Rules const> rulesHeld = cloakingSampleRules();
    game::Rules const& rules = *rulesHeld;
    game::GameState state;

    MainWindowState() {
        for (std::string_view const name : {"Sol", "Vega"}) {
            game::System system;
            system.id = game::SystemId{static_cast<std::int32_t>(state.galaxy.systems.size())};
            system.name = name;
            state.galaxy.systems.edit().push_back(system);
        }
        for (std::int32_t e = 0; e < 3; ++e) {
            game::Empire empire;
            empire.id = game::EmpireId{e};
            empire.name = "Empire " + std::to_string(e);
            empire.relations.resize(3);
            state.empires.push_back(empire);
        }
        state.markSystemSeen(kViewer, kHome);
    }

    [[nodiscard]] std::uint32_t hull(std::string_view name) const {
        for (std::size_t i = 0; i < rules.vehicleSizes.size(); ++i) {
            if (rules.vehicleSizes[i].name == name) return static_cast<std::uint32_t>(i);
        }
        throw std::runtime_error("no hull " + std::string(name));
    }

    [[nodiscard]] std::int32_t component(std::string_view name) const {
        for (std::size_t i = 0; i < rules.components.size(); ++i) {
            if (rules.components[i].name == name) return static_cast<std::int32_t>(i);
        }
        throw std::runtime_error("no component " + std::string(name));
    }

    // A design of the owner on the hull with these components, the crew's
    // three first unless `crewed` is false.
    std::int32_t design(game::EmpireId owner, std::string_view hullName, std::vector<std::string_view> parts = {},
                        bool crewed = true) {
        game::Design made;
        made.owner = owner;
        made.name = std::string(hullName) + " " + std::to_string(state.designs.size());
        made.hull = static_cast<std::int32_t>(hull(hullName));
        if (crewed) parts.insert(parts.begin(), kCrew.begin(), kCrew.end());
        for (std::string_view const part : parts) made.entries.push_back(game::DesignEntry{component(part), -1});
        return state.addDesign(made);
    }

    // A moving warship of the owner: crew and two drives.
    std::int32_t warship(game::EmpireId owner, std::string_view hullName = "Corvette",
                         std::vector<std::string_view> extra = {}) {
        std::vector<std::string_view> parts{"Ion Drive I", "Ion Drive I"};
        parts.insert(parts.end(), extra.begin(), extra.end());
        return design(owner, hullName, parts);
    }

    game::ObjectId object(std::uint8_t kind, game::Sector sector, std::string name, std::string size = {},
                          game::SystemId system = kHome) {
        game::Object made;
        made.kind = kind;
        made.sector = sector;
        made.name = std::move(name);
        made.size = std::move(size);
        return state.addObjectToSystem(system, made);
    }

    game::VehicleId vehicle(game::EmpireId owner, std::int32_t designId, game::Sector sector, std::string name = {},
                            std::int32_t count = 1, game::SystemId system = kHome) {
        game::Vehicle made;
        made.owner = owner;
        made.design = designId;
        made.location = game::Location{system, sector};
        made.count = count;
        made.supply = 500;
        made.movement = 2;
        made.name = name.empty() ? "Vessel " + std::to_string(state.next_vehicle_id) : std::move(name);
        return state.addVehicle(made).id;
    }

    game::FleetId fleet(game::EmpireId owner, std::string name, std::vector<game::VehicleId> const& members) {
        game::Fleet made;
        made.owner = owner;
        made.name = std::move(name);
        game::FleetId const id = state.addFleet(made).id;
        for (game::VehicleId const member : members) state.fleet(id)->add(*state.findVehicle(member));
        state.fleet(id)->location = state.findVehicle(members.front())->location;
        return id;
    }

    game::Colony& settle(game::ObjectId planet, game::EmpireId owner) {
        game::Colony colony;
        colony.owner = owner;
        colony.planet = planet;
        state.colonies[static_cast<std::size_t>(planet.value)] = colony;
        return *state.findColony(planet);
    }

    [[nodiscard]] game::Vehicle& at(game::VehicleId id) { return *state.findVehicle(id); }

    // The vehicles as the sector functions take them: pointers, in id order.
    [[nodiscard]] std::vector<game::Vehicle const*> pointers(std::vector<game::VehicleId> const& ids) const {
        std::vector<game::Vehicle const*> list;
        for (game::VehicleId const id : ids) list.push_back(state.findVehicle(id));
        return list;
    }
};

}  // namespace vastrel::client::classic::testing
