#pragma once
// How the empire-management windows change the game: one player command at
// a time through the session, the refusal kept in the window's status text
// until a later command of the window succeeds (a success is never
// announced); and the frame at which the Waypoints window began picking a
// sector, which the windows it may be opened from close on.

#include "client/classic/windows/parts/status_line.h"
#include "game/commands/records/command.h"

#include <cstdint>
#include <string>

namespace vastrel::client::classic {

class ClassicSession;

void submitCommand(std::string& status, ClassicSession& session, game::cmd::Command const& command);
// The status text of the windows that announce only refusals: nothing when
// it is empty, else one line in the refusal colour.
void drawRefusal(std::string const& status);

// The coloured outcome line of the windows that announce successes too.
using StatusMessage = StatusLine;
// Nothing for an empty text; else the text wrapped, red for a refusal and
// green for a success.
void drawStatusMessage(StatusMessage const& message);

// The Dear ImGui frame count at which the Waypoints window last began a
// sector pick; -10 before any.
[[nodiscard]] std::int32_t& waypointPickFrame() noexcept;
// Whether a pick began this frame or the last, so that a window in the
// map's way closes.
[[nodiscard]] bool waypointPickUnderWay(std::int32_t frameCount) noexcept;

// The Waypoints window's slot from its opening index, held to 0 to 9.
[[nodiscard]] constexpr std::int32_t waypointSlotFromIndex(std::int32_t index) noexcept {
    return index < 0 ? 0 : index > 9 ? 9 : index;
}

}  // namespace vastrel::client::classic
