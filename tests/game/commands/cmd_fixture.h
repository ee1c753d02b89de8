#pragma once
// What the command tests share: a small state with two living human empires
// and the rules of the sample data set, with which commands are applied.

#include "game/commands/dispatch/apply_command.h"
#include "game/rules/rules.h"

#include "../rules/rules_fixture.h"
#include "../model/state_fixture.h"

#include <filesystem>
#include <memory>

namespace vastrel::game::testing {

// The sample data set as Rules, made once per test program.
inline Rules const& sampleRules() {
    static std::shared_ptr<Rules const> const rules =
        std::make_shared<Rules const>(sampleRuleset(), std::filesystem::path{});
    return *rules;
}

inline CommandResult apply(GameState& state, std::int32_t empire, cmd::Command const& command) {
    return applyCommand(sampleRules(), state, EmpireId{empire}, command);
}

}  // namespace vastrel::game::testing
