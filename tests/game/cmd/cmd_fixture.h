#pragma once
// What the command tests share: a small state with two living human empires
// and the rules argument of applyCommand.

#include "game/apply_command.h"

#include "../state_fixture.h"

#include <cstddef>

namespace vastrel::game::testing {

// The rules cannot be loaded in these tests yet, and nothing applied here may
// read them: the storage only gives the reference something to bind to.
inline Rules const& unreadRules() {
    alignas(std::max_align_t) static std::byte storage[256]{};
    return *reinterpret_cast<Rules const*>(storage);
}

inline CommandResult apply(GameState& state, std::int32_t empire, cmd::Command const& command) {
    return applyCommand(unreadRules(), state, EmpireId{empire}, command);
}

}  // namespace vastrel::game::testing
