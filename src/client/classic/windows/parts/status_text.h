#pragma once
// The status line of a colony, queue or design window: why the last command
// the window gave was refused, or a message the window put there. It keeps
// its text across later successes until the window replaces or clears it.

#include "game/commands/records/command.h"

#include <imgui.h>

#include <string>

namespace vastrel::client::classic {

class UiContext;

struct StatusText {
    std::string text;    // empty: nothing shown
    bool error = false;  // a refusal (error colour), else a plain message

    // Gives the command through the UI context's session: true when it was
    // taken (the text stays as it was); false with the refusal as the error
    // text when it was refused or no game runs.
    bool submit(UiContext& ui, game::cmd::Command const& command);
    // Into the current window's draw list at a point of the window
    // (classic pixels), clipped to `width` and one line; takes no room in
    // the layout.
    void drawAt(UiContext const& ui, ImVec2 point, float width) const;
    // In the layout flow.
    void print() const;
};

}  // namespace vastrel::client::classic
