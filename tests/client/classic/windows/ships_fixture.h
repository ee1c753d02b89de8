#pragma once
// Small games of the sample data set for the ship windows' lists: the
// human's home colony and two attack ships, with helpers that add designs
// and vehicles of the data set's own hulls and components by name.

#include "client/sample_game.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/vehicle.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace vastrel::client::classic::shipstest {

// The sample data set with one change, for the figures it has no record of.
inline std::shared_ptr<game::Rules const> changedSampleRules(std::function<void(ruleset::Ruleset&)> const& change) {
    ruleset::LoadResult loaded = ruleset::loadRuleset(testing::kSampleInstall / "Data");
    if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
    change(*loaded.ruleset);
    return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), testing::kSampleInstall);
}

// The position of the record of that name in a table of the data set.
template <typename Table>
std::int32_t indexOf(Table const& table, std::string_view name, char const* what) {
    for (std::size_t i = 0; i < table.size(); ++i) {
        if (table[i].name == name) return static_cast<std::int32_t>(i);
    }
    throw std::runtime_error(std::string("no ") + what + " " + std::string(name));
}

class ShipsFixture : public ::testing::Test {
public:
    ShipsFixture() {
        if (home.isNone()) throw std::runtime_error("the human has no colony");
        if (testing::vehiclesOf(state, human).size() < 2) throw std::runtime_error("the human has no two ships");
    }

    [[nodiscard]] std::int32_t hull(std::string_view name) const { return indexOf(rules.vehicleSizes, name, "hull"); }
    [[nodiscard]] std::int32_t component(std::string_view name) const {
        return indexOf(rules.components, name, "component");
    }
    [[nodiscard]] std::int32_t facility(std::string_view name) const {
        return indexOf(rules.facilities, name, "facility");
    }

    std::int32_t addDesign(std::string name, std::string_view hullName, std::initializer_list<std::string_view> parts,
                           game::EmpireId owner = game::EmpireId::none()) {
        game::Design design;
        design.owner = owner.isNone() ? human : owner;
        design.name = std::move(name);
        design.design_type = "Test";
        design.hull = hull(hullName);
        for (std::string_view const part : parts) design.entries.push_back(game::DesignEntry{component(part), -1});
        return state.addDesign(std::move(design));
    }
    // Adding vehicles moves the others: tests keep ids, not references.
    game::VehicleId build(std::int32_t design, std::int32_t count = 1) {
        game::Vehicle& made = rules.createVehicle(state, human, design, homePlace(), -1);
        made.count = count;
        return made.id;
    }
    [[nodiscard]] game::Vehicle& vehicle(game::VehicleId id) { return *state.findVehicle(id); }

    [[nodiscard]] game::Location homePlace() const { return state.findObject(home)->location(); }
    [[nodiscard]] game::Colony& colony() { return *state.findColony(home); }
    [[nodiscard]] game::Vehicle& ship(std::size_t which) {
        return *state.findVehicle(testing::vehiclesOf(state, human).at(which));
    }

    std::shared_ptr<game::Rules const> rulesHeld = testing::sharedSampleRules();
    game::Rules const& rules = *rulesHeld;
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, false);
    game::EmpireId human = testing::firstOfKind(state, testing::kHuman);
    game::EmpireId computer = testing::firstOfKind(state, testing::kComputer);
    game::ObjectId home = testing::firstColonyOf(state, human);
};

}  // namespace vastrel::client::classic::shipstest
