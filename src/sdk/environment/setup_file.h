#pragma once
// A setup file: a whole new game written down in TOML before it exists (its
// name, mods, scenario, seed and game id, master password, options and
// empires). The host server and the modding tool read it with the same
// reader, which checks every value against the loaded data set and its
// enabled mods and reports every problem at once, one line each, with the
// file and the line. Nothing here throws for bad input.
//
// The record holds the passwords as written: no message of the reader ever
// shows a password's value, and callers turn them into verifiers and wipe
// them.

#include "core/result.h"
#include "game/galaxy/game_setup.h"
#include "game/model/computer_player.h"
#include "game/model/game_options.h"
#include "game/rules/rules.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

struct SetupEmpire {
    game::EmpireSetup setup;
    std::string player;  // who plays it; the hosting program gives it meaning
    std::string password;          // in plain; empty when not given
    std::string passwordVerifier;  // for this game's id; empty when not given

    friend bool operator==(SetupEmpire const&, SetupEmpire const&) = default;
};

inline constexpr std::string_view kDefaultSetupName = "Vastrel game";

struct SetupFile {
    std::string name{kDefaultSetupName};
    std::vector<std::string> mods;  // as written: ids or paths, in file order
    std::optional<std::int64_t> seed;
    std::optional<std::int64_t> gameId;  // at least 1
    std::string masterPassword;          // in plain; empty when not given
    std::string masterPasswordVerifier;
    game::GameOptions options;
    std::vector<SetupEmpire> empires;
    // The computer player of every computer empire that names none.
    std::optional<game::ComputerPlayer> ai;
    std::string scenarioMod;  // both empty without a scenario
    std::string scenarioName;

    friend bool operator==(SetupFile const&, SetupFile const&) = default;
};

// The options a setup file starts from when it names no scenario: a new
// game's, except that a hosted game plays its turns simultaneously unless
// the file says otherwise.
[[nodiscard]] game::GameOptions defaultSetupOptions();

using SetupResult = core::Result<SetupFile, std::string>;
using SetupModsResult = core::Result<std::vector<std::string>, std::string>;

// The error text is every problem, one line each ("<file>:<line>: <why>")
// in the order found, or a TOML syntax error alone
// ("<file>:<line>:<column>: <why>"). `path` only names the file.
[[nodiscard]] SetupResult parseSetupFile(std::string_view text, std::string_view path, game::Rules const& rules);
[[nodiscard]] SetupResult loadSetupFile(std::filesystem::path const& path, game::Rules const& rules);

// Only "mods", without a data set: what a program that takes its mods from
// the setup file loads the data set with. A relative entry that names
// something that exists next to the file is joined to `folder`; other
// entries come back as written. The first bad entry ends the reading.
[[nodiscard]] SetupModsResult parseSetupMods(std::string_view text, std::string_view path,
                                             std::filesystem::path const& folder);
[[nodiscard]] SetupModsResult loadSetupMods(std::filesystem::path const& path);

}  // namespace vastrel::sdk
