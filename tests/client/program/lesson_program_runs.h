#pragma once
// What the program tests of the built-in lessons share: a training game
// played by a script of the player's clicks and keys, the lesson panel's
// corner held against a stored picture, and the lines of the steps several
// games take (a turn ended with its boxes answered, a ship designed).

#include "client/program_runs.h"

#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::testing {

// The lesson panel's corner of an 800x600 screenshot, tall enough for its
// longest page, against the stored picture.
void expectPanel(std::filesystem::path const& picture, std::string const& stored);

// A training game played by the input script NAME of the player's clicks
// and keys, its screenshots left in the folder's "pictures"; the run passes
// the script and ends well.
Finished playTraining(TempFolder const& folder, std::string const& id, std::string const& name,
                      std::string const& script, RunSetup const& setup = {});

// A training game played by a script of the player's clicks and keys to
// won: the run passes its script, the log tells the game won and the
// classic preferences count it. The script's screenshots are left in the
// folder's "pictures".
void expectPlayedToWon(TempFolder const& folder, std::string const& id, std::string const& script,
                       RunSetup const& setup = {});

// The lines that end a turn as a player does who answers what the turn
// brings: End Turn and Yes; every battle that stops the turn begun, fought
// strategically and closed (at most three a turn); then, at the new turn,
// OK pressed on every box the moves or the turn's start show (a colony ship
// finding its planet settled first, the kind of a new colony, the suggested
// one taken) and the Log closed.
std::string playTurnLines(int turn);

// The lines that design a ship in the Ship Design window: a hull from its
// list, a design type from its list (scrolled to the end), components
// added one click each, and a name.
std::string designLines(std::string const& vehicle, std::string const& hull, std::string const& type,
                        std::vector<std::string> const& components, std::string const& name);

}  // namespace vastrel::client::testing
