#pragma once
// The one-line result of the last command a window gave: a success message
// or a refusal. A window owns one for its lifetime; a new message replaces
// the old one, and a command with no success message leaves it standing.

#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"

#include <string>

namespace vastrel::client::classic {

class UiContext;

class StatusLine {
public:
    void setStatus(std::string text);
    void setError(std::string text);

    // Hands the command to the session; whether it was accepted.
    bool submit(UiContext const& ui, game::cmd::Command command, std::string successText);
    // What submit shows of an outcome: a refusal's text as the error (also
    // an empty one), else a non-empty success text.
    void show(game::CommandResult result, std::string successText);

    // Nothing for an empty text; else the text wrapped at the window's edge
    // in the refusal or success colour, recorded for input scripts and
    // lessons as "error:{text}" or "status:{text}".
    void draw(UiContext const& ui) const;

    std::string text;
    bool isError = false;
};

}  // namespace vastrel::client::classic
