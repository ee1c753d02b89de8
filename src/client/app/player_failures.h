#pragma once
// The computer-player and rules-mod failures of the run: whenever a mod's
// script player or an external bot fails a request, or a rules mod's scripts
// fail to load or fail in a function, the SDK's failure callback records it
// here, from whatever thread it fails on; the main window reads the list and
// the classic mode clears it when a game starts or ends. Every call takes the
// list's mutex for its whole work, and readers get copies.

#include "sdk/runtime/player_events.h"

#include <cstddef>
#include <vector>

namespace vastrel::client::classic {

// Appends a copy; the list has no bound of its own (the SDK reports only so
// many failures of an empire or a rules mod in a turn). A rules mod's
// scripts that did not load are kept once.
void recordPlayerFailure(sdk::PlayerFailure const& failure);
// The failures of rules mods (those with `rulesMod` set), oldest first.
[[nodiscard]] std::vector<sdk::PlayerFailure> rulesModFailures();
// The whole list, oldest first.
[[nodiscard]] std::vector<sdk::PlayerFailure> playerFailures();
[[nodiscard]] std::size_t playerFailureCount();
void clearPlayerFailures();

// The rules-mod failures of the whole run, which no game's start or end
// clears: the first few, and how many there were.
struct RunRulesFailures {
    std::vector<sdk::PlayerFailure> first;
    std::size_t count = 0;
};
[[nodiscard]] RunRulesFailures runRulesModFailures();

}  // namespace vastrel::client::classic
