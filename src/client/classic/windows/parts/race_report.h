#pragma once
// The race report: a 310 x 420 classic panel that describes one empire and
// its race on four pages (Detail, Descr, Race, Tech), as the viewer (the
// session's empire) may know it. One drawing serves the Race Report window
// and the modal popup "##racereport" the item report shows over its owner.
// It gives no command.

#include "game/model/ids.h"

#include <imgui.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
struct GameState;
class Rules;
}

namespace vastrel::client::classic {

class UiContext;
struct RaceReportRequest;  // client/classic/windows/parts/item_report.h

inline constexpr float kRaceReportWidth = 310;
inline constexpr float kRaceReportHeight = 420;

// What one report keeps between frames.
struct RaceReport {
    std::int32_t empire = -1;  // the shown empire; -1 or out of range: the viewer's
    std::int32_t page = 0;     // 0 Detail, 1 Descr, 2 Race, 3 Tech
};

// One labelled line of the Detail page, at its height in the page.
struct RaceReportRow {
    std::string label;
    std::string value;
    ImU32 colour = IM_COL32_WHITE;
    float height = 0;
};

// The panel's top-left classic point: centred on the classic layout in use.
[[nodiscard]] ImVec2 raceReportCorner();

// Draws the panel with its top-left at `corner` (classic pixels) into the
// current window; false when it is to close (Close, Escape, or no empire
// to show). An invalid empire becomes the viewer's and stays so.
bool drawRaceReport(UiContext& ui, RaceReport& report, ImVec2 corner);

// The popup form, drawn by its host every frame after its own window: opens
// when asked, closes on Close, Escape or an invalid empire. The request's
// `second` is the page, kept for the next opening.
void drawRaceReportPopup(UiContext& ui, RaceReportRequest& request);

// The pages, each into the region the panel began for it.
void drawRaceDetailPage(UiContext& ui, game::EmpireId shown);
void drawRaceDescriptionPage(UiContext& ui, game::EmpireId shown);
void drawRaceCharacteristicsPage(UiContext& ui, game::EmpireId shown);
void drawRaceTechPage(UiContext& ui, game::EmpireId shown);

// Treaty, Trade and Mood of the shown empire toward the viewer; none for
// the viewer itself. A viewer the state lacks has met nobody.
[[nodiscard]] std::vector<RaceReportRow> raceRelationRows(game::Rules const& rules, game::GameState const& state,
                                                          game::EmpireId viewer, game::EmpireId shown);
// The race's facts, Experience Points only for the viewer itself.
[[nodiscard]] std::vector<RaceReportRow> raceFactRows(game::Rules const& rules, game::GameState const& state,
                                                      game::EmpireId viewer, game::EmpireId shown);
// Whether the viewer may see the shown empire's tech levels: its own, or a
// partner's.
[[nodiscard]] bool raceTechKnown(game::GameState const& state, game::EmpireId viewer, game::EmpireId shown);

// Red for war and non-intercourse, yellow up to protectorate, green from
// trade alliance; white beyond the ten treaties.
[[nodiscard]] ImU32 raceTreatyColour(std::uint32_t treaty) noexcept;
// Green above average, near-white at 100, red below.
[[nodiscard]] ImVec4 characteristicColour(std::int32_t value) noexcept;
// The picture-set name with its first letter in capitals.
[[nodiscard]] std::string raceDirectoryName(std::string_view style);

}  // namespace vastrel::client::classic
