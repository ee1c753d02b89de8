#pragma once
// One item of the movement replay that the main window plays after an engine
// call: a movement step, a step the view follows, or a message tied to a
// moment of the replay.

#include "game/turn/turn_records.h"

#include <cstddef>
#include <optional>

namespace vastrel::client::classic {

// The replay keeps the newest this many entries.
inline constexpr std::size_t kMaxReplayEntries = 30000;

// Exactly one of `step`, `event` and `message` is present.
struct ReplayEntry {
    // A step the session saw reported while the call ran.
    std::optional<game::MovementStep> step;
    // A step of the call's result, where the view goes in the player's own
    // turn.
    std::optional<game::MovementStep> event;
    // The event came from ending a live turn or advancing a live game, so the
    // view also selects what it goes to.
    bool afterLiveFlow = false;
    // The entry belongs to the session's empire in its own started turn.
    bool own = false;
    std::optional<game::ReplayNote> message;
    // Added by a call that stopped at a battle question.
    bool stoppedAtQuestion = false;

    friend bool operator==(ReplayEntry const&, ReplayEntry const&) = default;
};

}  // namespace vastrel::client::classic
