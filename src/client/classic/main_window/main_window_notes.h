#pragma once
// What the main window shows of the computer players' notes, as plain
// values the drawing turns into pixels: the marks over the sectors of the
// shown system and the lines of the notes box (main_window_notes.cpp).

#include "client/classic/session/ai_notes.h"
#include "game/model/game_state.h"

#include <imgui.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

inline constexpr ImU32 kNoteColour = IM_COL32(255, 220, 90, 255);
inline constexpr ImU32 kNoteGrey = IM_COL32(180, 180, 180, 255);
inline constexpr ImU32 kNoteWhite = IM_COL32(255, 255, 255, 255);

// One sector of the shown system that notes are about: its notes in list
// order, and the label (the last one's text, "(+{})" the others), uncut.
struct NoteMark {
    std::int8_t x = 0;
    std::int8_t y = 0;
    std::string label;
    std::vector<AiNoteEntry const*> entries;
};

// By x, then y.
[[nodiscard]] std::vector<NoteMark> noteMarks(std::vector<AiNoteEntry> const& notes, std::int32_t shownSystem);

struct NotesLine {
    std::string text;
    ImU32 colour = 0;
    bool fitted = true;  // cut to the box's width when it does not fit
    std::string item;    // the UI item over the line; none when empty
    // Shown in its place when the text does not fit: the heading keeps the
    // key that hides the notes rather than lose it to the cut.
    std::string shorter;
};

// The header, the state of an empty list, the first ten notes (the shown
// system's first) and how many more. `sourceHeld`: this computer holds
// notes at all; `state` names other systems, none when null.
[[nodiscard]] std::vector<NotesLine> notesBoxLines(std::vector<AiNoteEntry> const& notes,
                                                   game::GameState const* state, std::int32_t shownSystem,
                                                   bool sourceHeld, std::string_view toggleKey);

}  // namespace vastrel::client::classic
