#pragma once
// What the popups that save a file for later games share: the line that
// tells how the last save went, tagged for lessons and input scripts, and
// the "Save Empire" popup, which reports an empire file just written and
// offers to write it again for the classic game. The Game Setup screen's
// Players page and the game menu draw the same popup over their own state.

#include <string>
#include <string_view>

namespace vastrel::client::classic {

struct Painter;

// The outcome of a save wrapped at the window's edge, green when `saved`,
// else red, recorded as the UI item "result:saved" or "result:failed";
// nothing for an empty text.
void saveResultLine(std::string_view text, bool saved);

// What the "Save Empire" popup shows and lets the player edit.
struct EmpireExportView {
    std::string_view message;  // what saving the empire file gave
    std::string* folder = nullptr;    // the classic empires folder (UTF-8), edited
    std::string* fileName = nullptr;  // the classic file's name as typed, edited
    std::string_view fileShown;       // the file name that will be written
    std::string_view result;          // the last classic export's outcome; empty: none
    bool saved = false;               // that outcome was a success
};

// The modal popup `id` while it is open, 420 classic pixels wide in the
// middle of the classic screen: the message, the note on the classic
// export, the two fields, the file name, the result, then "Save for FC
// Saga" and "OK" (also Escape or Enter). True in the frame "Save for FC
// Saga" is pressed, which the caller carries out.
[[nodiscard]] bool drawEmpireExportPopup(Painter const& painter, char const* id, EmpireExportView const& view);

}  // namespace vastrel::client::classic
