#pragma once
// What the computer players and the turn-based flow keep on an empire between
// turns.

#include "game/model/ids.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {

// The built-in computer player's memory; its meaning is that player's.
struct AiMemory {
    std::vector<SystemId> attack_targets;
    SystemId staging_system;
    SystemId secured_system;
    std::vector<SystemId> systems_to_defend;
    std::int32_t after_attack_timer = 0;  // attackPause: turns since an attack was given up
    // The current turn's lists (clearTurnLists empties them).
    std::vector<std::int32_t> systems_to_leave;   // avoidSystems
    std::vector<std::int32_t> systems_to_attack;  // secondList
    std::uint8_t mines_met = 0;  // minesSeen: a report of mines came in
    // foughtDesigns: own designs in battle within 20 turns, by design id.
    std::vector<std::pair<std::int32_t, std::int32_t>> designs_met;  // design, turn

    void clearTurnLists() noexcept {
        systems_to_leave.clear();
        systems_to_attack.clear();
    }

    friend bool operator==(AiMemory const&, AiMemory const&) = default;
};

// What already existed when the empire's last player turn started, so that
// its next one can tell what is new: the anger update's mark (simultaneous
// games keep only the message id).
struct LastPlayerTurn {
    std::uint8_t set = 0;
    std::int32_t turn = 0;
    std::int32_t battles = 0;                // battles of that turn then
    std::vector<std::int32_t> log_entries;   // per empire: its log entries of that turn then
    std::int32_t next_message_id = 0;

    friend bool operator==(LastPlayerTurn const&, LastPlayerTurn const&) = default;
};

// Failures of the empire's script computer player, counted per turn.
struct ScriptPlayerFailures {
    std::string last_error;
    std::int32_t turn = 0;
    std::int32_t failures = 0;

    friend bool operator==(ScriptPlayerFailures const&, ScriptPlayerFailures const&) = default;
};

// A note a script computer player keeps about an object (or about nothing:
// object -1), under a kind of its own choosing.
struct ScriptNote {
    std::int32_t turn = 0;  // the turn it was written
    std::string kind;
    std::int64_t object = -1;
    std::string text;

    friend bool operator==(ScriptNote const&, ScriptNote const&) = default;
};

}  // namespace vastrel::game
