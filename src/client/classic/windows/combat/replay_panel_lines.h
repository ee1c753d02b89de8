#pragma once
// What the combat replay's side panel says at the playback's position: the
// combat turn's heading, the turn's applied events in words and colours,
// the event being played, a line for a turn in which nothing happened, and
// the battle's summary once the end is reached. Built apart from drawing.

#include <imgui.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {

struct CombatScene;

struct ReplayLine {
    std::string text;
    ImU32 colour = 0;  // 0: the window's text colour
    bool heading = false;

    friend bool operator==(ReplayLine const&, ReplayLine const&) = default;
};

[[nodiscard]] std::vector<ReplayLine> replayPanelLines(CombatScene const& scene);

}  // namespace vastrel::client::classic
