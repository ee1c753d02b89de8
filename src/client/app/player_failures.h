#pragma once
// The computer-player failures of the run: whenever a mod's script player or
// an external bot fails a request, the SDK's failure callback records it
// here, from whatever thread it fails on; the main window reads the list and
// the classic mode clears it when a game starts or ends. Every call takes the
// list's mutex for its whole work, and readers get copies.

#include "sdk/player_events.h"

#include <cstddef>
#include <vector>

namespace vastrel::client::classic {

// Appends a copy; the list has no bound of its own (the SDK reports only so
// many failures of an empire in a turn).
void recordPlayerFailure(sdk::PlayerFailure const& failure);
// The whole list, oldest first.
[[nodiscard]] std::vector<sdk::PlayerFailure> playerFailures();
[[nodiscard]] std::size_t playerFailureCount();
void clearPlayerFailures();

}  // namespace vastrel::client::classic
