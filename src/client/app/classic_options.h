#pragma once
// What the App hands the classic mode when it starts it: the start options,
// made from the App's options, and the text the client shows when it finds
// no classic installation. The mode itself lives on the classic side
// (client/classic/mode/classic_mode.h); the App knows it only through the
// starter it is given.

#include "client/app/classic_command_line.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client {

struct ClassicOptions {
    std::string classicDir;  // the installation found at start-up
    std::vector<std::string> mods;
    bool modsGiven = false;
    std::string modsDir;
    bool noBundledMods = false;
    std::string modFolderText;  // the fourth positional argument
    std::optional<ClassicCommandLine> commandLine;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    std::int32_t systems = 0;
    std::int32_t empires = 0;
    std::string quadrant;
    bool quickStart = false;
    std::string race;
    std::int32_t turns = 0;
    std::string select;
    std::string open;
    bool turnBased = true;
    std::string ai;
    std::string load;
    std::string pbem;
    std::int32_t pbemEmpire = 0;
    std::string pbemPassword;
    std::string pbemOrders;
    bool pbemEndTurn = false;
    bool quitAfterEndTurn = false;
    std::string tutorial;
    std::string training;
    std::optional<std::string> manual;
    std::string learnDir;
    bool lessonCheck = false;
    bool quitAfterCheck = true;  // no screenshot is taken
    bool lessonAuditLines = false;
    bool probeOn = false;  // an input script plays or the run is recorded
};

// What the client says when it finds no classic installation, given the
// "--classic-dir" text (empty when none was given).
[[nodiscard]] std::string noClassicCopyText(std::string_view classicDir);

}  // namespace vastrel::client
