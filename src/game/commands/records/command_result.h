#pragma once
// What applying a player command answers, and a refusal as the turn flow
// collects it.

#include "game/model/ids.h"

#include <string>
#include <utility>

namespace vastrel::game {

struct CommandResult {
    // A result made without saying so is a refusal, so that a path that
    // forgets to decide can never pass for success.
    bool ok = false;
    // Empty on success; otherwise a sentence without a final full stop
    // (unless the message itself ends with one).
    std::string text;

    [[nodiscard]] static CommandResult success() { return CommandResult{true, {}}; }
    [[nodiscard]] static CommandResult refused(std::string text) { return CommandResult{false, std::move(text)}; }

    friend bool operator==(CommandResult const&, CommandResult const&) = default;
};

// A refused command or order of one empire, as "{}: {}" of the command's name
// and the refusal text.
struct Refusal {
    EmpireId empire;
    std::string text;

    friend bool operator==(Refusal const&, Refusal const&) = default;
};

}  // namespace vastrel::game
