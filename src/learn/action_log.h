#pragma once
// What happened in a game since a log began, as far as conditions count it,
// and the values at one moment (a mark) that the counting keys count from.

#include "game/commands/records/command.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

#include <cstdint>
#include <vector>

namespace vastrel::learn {

struct Mark {
    std::uint32_t turn = 0;
    std::uint64_t commands = 0;     // entries of the log's commands
    std::int32_t techLevels = 0;    // the empire's researched total; 0 for no empire
    std::uint64_t enemyShipsDestroyed = 0;
    std::uint64_t planetsCaptured = 0;
    std::uint64_t selectionSerial = 0;  // as the caller passes it
    std::uint64_t battleOrders = 0;     // tactical orders recorded, as the caller passes it

    friend bool operator==(Mark const&, Mark const&) = default;
};

struct ActionLog {
    // Every command the player's session submitted, in order; the owner
    // appends them, the log never does.
    std::vector<game::cmd::Command> commands;
    std::vector<std::uint64_t> battleDigests;  // ascending: battles counted
    std::uint64_t enemyShipsDestroyed = 0;
    std::vector<std::int32_t> colonyOwners;  // per colony slot at the last update; -1 none
    bool initialized = false;
    std::uint64_t planetsCaptured = 0;

    // Counts the colonies the empire took from empires it is hostile to, and
    // the enemy ships destroyed in the battles of the last turn it fought;
    // the first update only records what is there.
    void update(game::GameState const& state, game::EmpireId empire);
};

[[nodiscard]] Mark takeMark(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                            ActionLog const& log, std::uint64_t selectionSerial, std::uint64_t battleOrders);

// Equal for the same battle record for the life of a log.
[[nodiscard]] std::uint64_t battleDigest(game::BattleRecord const& battle) noexcept;

}  // namespace vastrel::learn
