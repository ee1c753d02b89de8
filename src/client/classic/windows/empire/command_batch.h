#pragma once
// Several commands given at once for one press of a button (every avoided
// system cleared, every claim given up): each is given whatever became of
// the one before, and the window's status text tells of the first refusal
// and how many were refused, so a late success does not hide an early
// refusal.

#include "game/commands/records/command.h"

#include <span>
#include <string>

namespace vastrel::client::classic {

class ClassicSession;

// `status` empty when every command was taken; else the first refusal text
// with the count, "{} ({} of {} refused)"; as it was for no commands.
void submitCommands(std::string& status, ClassicSession& session, std::span<game::cmd::Command const> commands);

}  // namespace vastrel::client::classic
