#pragma once
// The two-list body of the windows that launch units from carriers and take
// unit groups aboard again: the carriers at a place with their launch rates
// and the units aboard on the left, the groups in space with their stacks
// on the right. The panel only draws and reports the frame's clicks; the
// calling window builds the rows from its own source of truth and gives the
// commands. The units-step buttons, the amount one click moves and the
// pending units step are shared by every launch window, so the player's
// choice is the same in all of them.

#include "client/textures/picture.h"

#include <imgui.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

class Dialog;
class UiContext;

// The units of one design, aboard a carrier or in a group in space.
struct LaunchStackRow {
    std::int32_t design = -1;
    std::string name;
    Picture picture;
    std::int64_t count = 0;
};

struct LaunchCarrierRow {
    std::string name;
    Picture picture;
    // Fighters, satellites, mines and drones, as launchRateText makes them;
    // an empty text is a kind the carrier cannot launch and is not shown.
    std::array<std::string, 4> rates;
    std::vector<LaunchStackRow> aboard;
    bool chosen = false;  // where units in space are taken aboard
};

struct LaunchGroupRow {
    std::string name;
    Picture picture;
    std::string subtitle;
    std::vector<LaunchStackRow> stacks;  // may be empty
};

// Built by the caller every frame and dropped after the call.
struct LaunchPanel {
    std::string aboardTitle;
    std::string inSpaceTitle;
    std::vector<LaunchCarrierRow> carriers;
    std::vector<LaunchGroupRow> groups;
    std::string noCarriersText;
    std::string noGroupsText;
};

// What was clicked this frame; right clicks on stack rows are not reported.
// When several rows of one kind are clicked, the last one drawn wins.
struct LaunchPanelClicks {
    std::optional<std::size_t> carrier;
    std::optional<std::pair<std::size_t, std::size_t>> aboard;  // carrier, stack
    std::optional<std::size_t> group;
    std::optional<std::pair<std::size_t, std::size_t>> groupStack;  // group, stack
    std::optional<std::size_t> carrierReport;
    std::optional<std::size_t> groupReport;
};

// `size` in points: the area the two lists share side by side. The list
// regions are tagged "{tagPrefix}:carriers" and "{tagPrefix}:groups".
LaunchPanelClicks launchPanel(UiContext& ui, LaunchPanel const& panel, ImVec2 size,
                              std::string_view tagPrefix = "launch-recover");

// A line in the notice colour, tagged under its text for lessons and tests.
void launchNoticeLine(UiContext& ui, std::string_view text);

// "3 / 4 Fighters" (long) or "3 Fighters" (short); empty for a negative rate.
[[nodiscard]] std::string launchRateText(std::int64_t left, std::int64_t rate, std::string_view kind,
                                         bool shortForm);

// The units step: 0 "Move One", 1 "Move Five", 2 "Move Ten", 3 "Move All".
inline constexpr std::uint8_t kLastUnitsStep = 3;

// The four toggles in the dialog's next button slots; true when a press
// changed the step (the selected one pressed again changes nothing).
bool unitsStepButtons(Dialog& dialog, std::uint8_t& step);
// How many units one click moves of `available`: 0 when none are; one, at
// most five, at most ten, or all.
[[nodiscard]] std::int64_t unitsStepAmount(std::uint8_t step, std::int64_t available) noexcept;

// A units step whose interface options command was refused, waiting for the
// next launch window to apply it. One for the process; main thread only.
struct PendingUnitsStep {
    std::uint8_t step = 0;
    bool pending = false;
};
[[nodiscard]] PendingUnitsStep& pendingUnitsStep() noexcept;

}  // namespace vastrel::client::classic
