#pragma once
// A small game on the sample data set for the commands on an empire's
// research, messages and own settings: two systems and three living human
// empires, each in contact with the others.

#include "game/rules/rules.h"

#include "../cmd_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::game::testing {

struct EmpireCommandFixture : StateFixture {
    Rules const& rules = sampleRules();

    EmpireCommandFixture() : StateFixture(3) {
        state.turn = 5;
        for (Empire& empire : state.empires) {
            for (std::size_t other = 0; other < empire.relations.size(); ++other) {
                empire.relations[other].contact = other == static_cast<std::size_t>(empire.id.value) ? 0 : 1;
            }
        }
    }

    Empire& empire(std::int32_t id) { return state.empires[static_cast<std::size_t>(id)]; }
    Relation& relation(std::int32_t from, std::int32_t to) {
        return empire(from).relations[static_cast<std::size_t>(to)];
    }

    [[nodiscard]] std::int32_t area(std::string_view name) const {
        auto const found = rules.techAreaIndex(name);
        EXPECT_TRUE(found.has_value()) << name;
        return found ? static_cast<std::int32_t>(*found) : -1;
    }

    // Applied for empire 0 unless another is given: a refusal must leave the
    // whole state as it was.
    void expectRefused(cmd::Command const& command, std::string const& text, std::int32_t by = 0) {
        GameState const before = state;
        EXPECT_EQ(apply(state, by, command), CommandResult::refused(text));
        EXPECT_EQ(state, before);
    }
    void expectDone(cmd::Command const& command, std::int32_t by = 0) {
        EXPECT_EQ(apply(state, by, command), CommandResult::success());
    }
};

}  // namespace vastrel::game::testing
