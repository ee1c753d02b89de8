#pragma once
// A small game of the sample data set for the colony windows' figures: the
// human's home colony and first ship, facilities and designs found by name.

#include "client/classic/windows/parts/queue_texts.h"
#include "client/sample_game.h"
#include "game/model/colony.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/vehicle.h"
#include "game/rules/rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vastrel::client::classic::testing {

// Public, so that table cases' set-ups can reach the game they change.
class ColonyGame : public ::testing::Test {
public:
    ColonyGame() {
        home = firstColonyOf(state, human);
        if (home.isNone()) throw std::runtime_error("the human has no colony");
    }

    [[nodiscard]] std::int32_t facility(std::string_view name) const {
        for (std::size_t i = 0; i < rules.facilities.size(); ++i) {
            if (rules.facilities[i].name == name) return static_cast<std::int32_t>(i);
        }
        throw std::runtime_error("no facility " + std::string(name));
    }
    [[nodiscard]] game::QueueItem facilityItem(std::string_view name, std::int32_t count = 1) const {
        game::QueueItem item;
        item.kind = game::kQueueItemFacility;
        item.facility = facility(name);
        item.count = count;
        return item;
    }
    [[nodiscard]] game::QueueItem designItem(std::int32_t design, std::int32_t count = 1) const {
        game::QueueItem item;
        item.kind = game::kQueueItemVehicle;
        item.design = design;
        item.count = count;
        return item;
    }
    [[nodiscard]] game::Empire& empire() { return *state.findEmpire(human); }
    [[nodiscard]] game::Colony& colony() { return *state.findColony(home); }
    [[nodiscard]] QueueRef homeRef() const { return QueueRef{home, game::VehicleId::none()}; }
    [[nodiscard]] game::Vehicle& firstShip() { return *state.findVehicle(firstVehicleOf(state, human)); }
    [[nodiscard]] QueueRef shipRef() const { return QueueRef{game::ObjectId::none(), firstVehicleOf(state, human)}; }
    [[nodiscard]] std::int32_t firstDesign() { return empire().designs.at(0); }
    // An empty queue and, facilities taken from the end, at least `count`
    // free slots (the sample's home colony starts full).
    void freeSlots(std::int32_t count) {
        game::Colony& home = colony();
        home.queue.items.clear();
        while (!home.facilities.empty() &&
               rules.maxFacilities(state, home) - static_cast<std::int32_t>(home.facilities.size()) < count) {
            home.facilities.pop_back();
        }
    }
    // Every tech area at level 20, so that every facility can be built.
    void researchEverything() { empire().research.tech_levels.assign(rules.techAreas.size(), 20); }

    std::shared_ptr<game::Rules const> rulesHeld = sharedSampleRules();
    game::Rules const& rules = *rulesHeld;
    game::GameState state = sampleGame({kHuman, kComputer}, false);
    game::EmpireId human = firstOfKind(state, kHuman);
    game::ObjectId home;
};

}  // namespace vastrel::client::classic::testing
