#pragma once
// The lines that tell the host's operator what a processed play-by-e-mail
// turn did and what to send to whom. The "Password Reset" lines carry new
// passwords in the clear: callers print them on the console and never write
// them to a log or a file.

#include "game/codec/saved_game_header.h"
#include "pbem/turn_outcome.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::net {

// Texts without line ends, the headline first. `deletedProcessed` is whether
// the processing removed the orders files it used; the header gives the
// players' names by empire.
[[nodiscard]] std::vector<std::string> pbemTurnReport(PbemTurnOutcome const& outcome, bool deletedProcessed,
                                                      game::SavedGameHeader const& header);

// The one log line of a turn processed from the command line: the game file
// and the report's headline, which names no password.
[[nodiscard]] std::string pbemCommandLineLogLine(std::filesystem::path const& gamePath,
                                                 std::vector<std::string> const& report);

// Each line to standard output with a line end, then flushed; every line is
// wiped once written, for the new passwords it may hold.
void printPbemReport(std::vector<std::string>& lines);

}  // namespace vastrel::net
