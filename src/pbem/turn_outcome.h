#pragma once
// What processing one play-by-e-mail turn gives the host: whose orders were
// taken, who the computer played for, every file that was refused or set
// aside, the refusals of the turn flow, and the turn files to send. The
// processing fills it step by step; the report turns it into lines.

#include "game/commands/records/command_result.h"
#include "game/model/game_state.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace vastrel::net {

inline constexpr std::uint32_t kNoNextEmpire = 0xFFFFFFFFu;

struct WrittenTurnFile {
    std::uint32_t empire = 0;
    std::filesystem::path path;

    friend bool operator==(WrittenTurnFile const&, WrittenTurnFile const&) = default;
};

// A new random password the turn gave an empire at the host's asking.
struct PbemPasswordReset {
    std::uint32_t empire = 0;
    std::string password;  // shown once on the host's console, never logged

    friend bool operator==(PbemPasswordReset const&, PbemPasswordReset const&) = default;
};

struct PbemTurnOutcome {
    std::uint32_t turnBefore = 0;
    std::uint32_t turnAfter = 0;
    std::vector<std::string> orders;            // empire names, in the order applied
    std::vector<std::string> playedByComputer;  // human empires without orders
    std::vector<std::string> warnings;
    std::vector<std::string> passwordMigrations;  // empire names
    std::vector<std::string> refused;             // "{empire name}: {text}"
    std::vector<std::filesystem::path> processedFiles;
    bool turnBased = false;
    std::string nextEmpireName;
    std::uint32_t nextEmpire = kNoNextEmpire;
    std::vector<WrittenTurnFile> turnFiles;
    std::vector<PbemPasswordReset> passwordResets;
};

// The empire's name, or "?" for an id that names none.
[[nodiscard]] std::string empireNameOr(game::GameState const& state, std::int64_t empire);

// One "{}: {}" line per refusal, with the refused empire's name ("?" when
// the refusal names no empire of the state).
void addRefusals(game::GameState const& state, PbemTurnOutcome& outcome, std::span<game::Refusal const> refusals);

}  // namespace vastrel::net
