/*
 * Turns the playback's current turn into lines of text: a heading, the events already applied,
 * then the event under way or a note that there is nothing to list, and the summary at the end.
 * The list is built anew from the scene on each call and nothing is kept here in between.
 */
#include "client/classic/windows/combat/replay_panel_lines.h"

#include "client/classic/windows/combat/combat_scene.h"
#include "core/format.h"

#include <optional>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using Kind = BattleRecord::EventKind;

constexpr ImU32 kHeadingColour = IM_COL32(125, 159, 255, 255);

ImU32 fraction(float red, float green, float blue) {
    return ImGui::ColorConvertFloat4ToU32(ImVec4(red, green, blue, 1));
}

// The line of an applied event; none for a kind the replay does not know.
std::optional<ReplayLine> eventLine(CombatScene const& scene, BattleRecord::Event const& event) {
    std::string text = combatEventText(scene, event);
    if (text.empty()) return std::nullopt;
    switch (event.kind) {
    // The two leading spaces set hits, misses and lost units in under the other lines.
    case Kind::Hit: return ReplayLine{"  " + text, fraction(1.0F, 0.7F, 0.4F)};
    case Kind::Miss: return ReplayLine{"  " + text, fraction(0.6F, 0.62F, 0.68F)};
    case Kind::Destroyed: return ReplayLine{std::move(text), fraction(1.0F, 0.4F, 0.35F)};
    case Kind::Captured:
    case Kind::Board: return ReplayLine{std::move(text), fraction(1.0F, 0.85F, 0.3F)};
    case Kind::LoseUnits: return ReplayLine{"  " + text, fraction(1.0F, 0.55F, 0.45F)};
    // The colour stays 0, so the line takes the window's own text colour.
    default: return ReplayLine{std::move(text)};
    }
}

}  // namespace

std::vector<ReplayLine> replayPanelLines(CombatScene const& scene) {
    CombatPlayback const& playback = scene.playback;
    std::vector<ReplayLine> lines;
    int const turn = playback.currentTurn();
    lines.push_back(ReplayLine{turn == 0 ? std::string("Before the battle") : core::format("Combat Turn {}", turn),
                               kHeadingColour, true});

    std::size_t const position = playback.position();
    std::size_t const end = playback.eventCount();
    std::size_t listed = 0;
    // The position is the next event to apply, so it is left out: a turn starting at 10 with the
    // position at 13 lists events 10, 11 and 12. Turn 0 begins at the first event.
    for (std::size_t n = turn == 0 ? 0 : playback.turnStart(turn); n < position; ++n) {
        BattleRecord::Event const* const event = playback.eventAt(n);
        if (event == nullptr) break;
        if (std::optional<ReplayLine> line = eventLine(scene, *event)) {
            lines.push_back(std::move(*line));
            // Counts lines, not events, so a turn whose events have no text still counts as one in
            // which nothing happened.
            ++listed;
        }
    }
    if (playback.playing() && position < end) {
        if (BattleRecord::Event const* const event = playback.eventAt(position)) {
            std::string const text = combatEventText(scene, *event);
            if (!text.empty()) lines.push_back(ReplayLine{"> " + text, fraction(1.0F, 1.0F, 0.7F)});
        }
    } else if (listed == 0) {
        lines.push_back(ReplayLine{position > 0 ? "Nothing happened this turn."
                                                : "Pieces in their starting positions. Next plays a combat turn."});
    }
    // A record without events is at its end from the start, so its summary shows at once.
    if (position >= end && !playback.record().summary.empty()) {
        lines.push_back(ReplayLine{" "});
        lines.push_back(ReplayLine{"Summary", kHeadingColour, true});
        for (std::string const& text : playback.record().summary) lines.push_back(ReplayLine{text});
    }
    return lines;
}

}  // namespace vastrel::client::classic
