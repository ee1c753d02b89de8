#pragma once
// What one frame of the main window keeps and decides beside its record:
// the occupied sectors of the shown system as the starmap draws them and
// what they were built from, the rule that frees the
// one-click-or-order latch and whether a Dear ImGui window is one of the
// main window's own parts. The frame itself is MainWindow::draw
// (main_window_frame.cpp).

#include "client/classic/reports/sector_marks.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/vehicle.h"

#include <imgui.h>

#include <cstdint>
#include <vector>

namespace vastrel::client::classic {

// One occupied sector of the shown system: what it shows, and copies of the
// vehicles standing there (each at the place it is shown at), so that the
// list outlives a change of the state's vehicle list.
struct StarmapSector {
    game::Sector sector;
    SectorMarks marks;
    std::vector<game::Vehicle> vehicles;
    // The viewer's sensors detect the marked planet, so its owner is shown.
    bool planetDetected = false;
};

// What the sector list was built from; a frame builds it again only when
// one of these differs (or a playback moves vehicles), so that a steady
// frame copies nothing.
struct SectorListSource {
    void const* session = nullptr;
    std::uint64_t serial = 0;
    std::uint64_t changeCounter = 0;
    void const* rules = nullptr;
    game::EmpireId viewer{};
    game::SystemId shownSystem = game::SystemId::none();
    float sectorSize = 0;
    game::Vehicle const* vehicles = nullptr;  // the state's vehicle list, by address and size
    std::size_t vehicleCount = 0;
    std::uint64_t lostVehicleCount = 0;

    friend bool operator==(SectorListSource const&, SectorListSource const&) = default;
};

// The one-click-or-order-per-frame latch.
inline constexpr std::int32_t kLatchFree = 0;
inline constexpr std::int32_t kLatchMapClick = 1;
inline constexpr std::int32_t kLatchOrder = 2;

// The latch at the start of a frame: it stays while a list, an object pick
// or a mod's argument entry waits for the player, and while the playback
// still shows or holds moves back; otherwise it is free again. A map click
// whose order is still being shown holds back further orders only, as an
// order button's does: the map click was taken in its own frame, and a
// click on a window button or End Turn during the moves must count.
[[nodiscard]] constexpr std::int32_t releasedLatch(std::int32_t latch, bool movesShowing,
                                                   bool popupShown) noexcept {
    if (latch == kLatchFree || popupShown) return latch;
    return movesShowing ? kLatchOrder : kLatchFree;
}

// Whether the Dear ImGui window is "##commands", "##report",
// "##statusbuttons" or "##playernotice": the classic mode hands the focus
// back to its top window when one of these took it.
[[nodiscard]] bool isMainWindowPart(ImGuiID window) noexcept;

}  // namespace vastrel::client::classic
