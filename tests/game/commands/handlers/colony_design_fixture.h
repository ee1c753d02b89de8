#pragma once
// The queue commands' small game, plus what the colony, cargo and design
// commands' tests add to it: records by name, freighters with holds, and
// Rules from the sample data set with changed settings or facilities.

#include "game/commands/handlers/move_cargo.h"

#include "queue_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace vastrel::game::testing {

// The sample data set as changed by `change`, as Rules of its own.
inline std::shared_ptr<Rules const> changedRules(std::function<void(ruleset::Ruleset&)> const& change) {
    ruleset::Ruleset copy = sampleRuleset();
    change(copy);
    return makeRules(std::move(copy));
}

struct ColonyDesignFixture : QueueFixture {
    [[nodiscard]] std::int32_t hull(std::string_view name) const {
        Hull const* const found = rules.findVehicleSize(name);
        EXPECT_NE(found, nullptr) << name;
        return found == nullptr ? -1 : static_cast<std::int32_t>(found - rules.vehicleSizes.data());
    }

    [[nodiscard]] std::int32_t part(std::string_view name) const {
        Component const* const found = rules.findComponent(name);
        EXPECT_NE(found, nullptr) << name;
        return found == nullptr ? -1 : static_cast<std::int32_t>(found - rules.components.data());
    }

    // A design record as a window sends it: a Skiff with a command deck,
    // which empire 0 can build.
    [[nodiscard]] Design proposal(std::string name = "Pathfinder") const {
        Design design;
        design.name = std::move(name);
        design.design_type = "Scout";
        design.hull = hull("Skiff");
        design.entries = {DesignEntry{part("Command Deck"), -1}, DesignEntry{part("Life Support Pod"), -1},
                          DesignEntry{part("Crew Berths"), -1}};
        return design;
    }

    // A living freighter of the empire at the planets' sector, with a hold.
    VehicleId freighter(std::int32_t owner = 0) {
        std::int32_t const made = design(owner, "Freighter", {"Command Deck", "Cargo Hold"}, "Hauler");
        return ship(owner, made);
    }

    // As the queue tests' checks, but a failure shows the refusal's text.
    void expectRefused(cmd::Command const& command, std::string const& text, std::int32_t empire = 0) {
        GameState const before = state;
        CommandResult const result = apply(state, empire, command);
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.text, text);
        EXPECT_TRUE(state == before) << "a refused command changed the state";
    }
    void expectDone(cmd::Command const& command, std::int32_t empire = 0) {
        CommandResult const result = apply(state, empire, command);
        EXPECT_TRUE(result.ok) << result.text;
    }

    [[nodiscard]] CommandResult applyWith(Rules const& other, cmd::Command const& command, std::int32_t empire = 0) {
        return applyCommand(other, state, EmpireId{empire}, command);
    }

    [[nodiscard]] Empire& empire(std::int32_t id = 0) { return state.empires[static_cast<std::size_t>(id)]; }
    [[nodiscard]] Design& designAt(std::int32_t id) { return state.designs.edit()[static_cast<std::size_t>(id)]; }
};

}  // namespace vastrel::game::testing
