/*
 * Runs a window without a display by keeping one Dear ImGui context, one session and one UI
 * context for each test. The builders change the session's state directly, without commands, and
 * the next frame draws from that state. Drawing records items and tags by their text, and the
 * lookups and clicks work on those records, so a frame has to be drawn before anything can be
 * found or clicked. Tests of the list alone can skip the window and have the rows built straight
 * from the UI context.
 */
#pragma once
// The Ships window's list and frames over a small simultaneous game of the
// sample data set, on a Dear ImGui context without a window: designs and
// vehicles of the data set's hulls and components added at the human's
// home, fleets of them, and the window drawn one frame at a time as the
// classic mode draws it, with clicks on recorded items by name.

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/windows/ships/launch_game.h"
#include "client/classic/windows/ships/ships_rows.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "game/model/empire.h"
#include "game/model/fleet.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::shipstest {

class ShipsWindowGame : public ::testing::Test {
protected:
    // The members exist by the time this body runs, so the Dear ImGui context is there to take a
    // display size, which it needs before its first frame.
    ShipsWindowGame() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        script::setItemRecording(true);
        // The UI context holds a plain pointer, so a test that replaces the session must set it
        // again.
        ui.session = session.get();
    }
    // Recording is a switch outside the fixture, so it is turned off again for whatever test runs
    // next.
    ~ShipsWindowGame() override { script::setItemRecording(false); }

    [[nodiscard]] game::GameState& state() { return session->state; }
    [[nodiscard]] game::Rules const& rules() { return *session->rules; }
    [[nodiscard]] game::InterfaceOptions& options() {
        return state().findEmpire(session->empire)->interface_settings;
    }
    [[nodiscard]] game::Location home() const { return homePlace(*session); }
    [[nodiscard]] game::Vehicle& vehicle(game::VehicleId id) { return *state().findVehicle(id); }
    // A design's id is its index in the list; nothing checks the range here.
    [[nodiscard]] game::Design& design(std::int32_t id) { return state().designs.edit()[static_cast<std::size_t>(id)]; }

    std::int32_t addDesign(std::string name, std::string_view hull, std::initializer_list<std::string_view> parts,
                           std::string type = "Test") {
        std::int32_t const id = addOwnDesign(*session, std::move(name), hull, parts);
        // The type is set on the stored design, after adding, because addOwnDesign takes none.
        design(id).design_type = std::move(type);
        return id;
    }
    // Adding vehicles moves the others: tests keep ids, not references.
    game::VehicleId build(std::int32_t designId, std::int32_t count = 1, std::string name = {}) {
        game::VehicleId const id = buildAtHome(*session, designId, count);
        // An empty name keeps the one the vehicle was built with.
        if (!name.empty()) vehicle(id).name = std::move(name);
        return id;
    }
    game::FleetId addFleet(std::string name, std::initializer_list<game::VehicleId> members) {
        game::Fleet made;
        made.owner = session->empire;
        made.name = std::move(name);
        made.location = homePlace(*session);
        // Members join the fleet stored in the state, not the local `made`, and the id is read
        // from the stored one too. An empty member list leaves a fleet without ships.
        game::Fleet& fleet = state().addFleet(made);
        for (game::VehicleId const member : members) fleet.add(vehicle(member));
        return fleet.id;
    }

    [[nodiscard]] std::vector<ShipsTableRow> rowsOf(int tab, std::uint8_t shown = kShowShips | kShowUnits | kShowFleets,
                                                    game::SortSetting const& sort = {}) const {
        return buildShipsRows(ui, tab, shown, sort);
    }
    // The result points into `rows`, so the caller must keep that vector alive; it is null when
    // the vehicle has no row.
    [[nodiscard]] static ShipsTableRow const* rowOf(std::vector<ShipsTableRow> const& rows, game::VehicleId id) {
        auto const found = std::find_if(rows.begin(), rows.end(),
                                        [&](ShipsTableRow const& row) { return row.vehicle == id.value; });
        return found == rows.end() ? nullptr : &*found;
    }
    [[nodiscard]] static ShipsTableRow const* rowOf(std::vector<ShipsTableRow> const& rows, game::FleetId id) {
        auto const found =
            std::find_if(rows.begin(), rows.end(), [&](ShipsTableRow const& row) { return row.fleet == id.value; });
        return found == rows.end() ? nullptr : &*found;
    }

    bool frame(Screen& window) {
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0F / 60, 1);
        ImGui::NewFrame();
        ui.currentScreen = ScreenId::Ships;
        // Tags are collected only around the draw call, so the frame's own set-up adds none.
        ui.tagging = true;
        ui.windowTagged = false;
        bool const open = window.draw(ui);
        ui.tagging = false;
        ImGui::Render();
        // Comes after the frame is finished; the items just drawn are then the ones that shown()
        // and click() look up.
        script::beginItemFrame();
        return open;
    }
    // The pointer on the item, then the button down and up, a frame each:
    // whether the window stayed open through them.
    bool click(Screen& window, std::string_view item, int button = ImGuiMouseButton_Left) {
        script::UiItem const* const found = vastrel::testing::recordedItem(item);
        EXPECT_NE(found, nullptr) << item;
        // The failure is already noted, so the window is reported as open and the test goes on to
        // its other checks.
        if (found == nullptr) return true;
        ImGuiIO& io = ImGui::GetIO();
        // The position is taken before the first of the three frames, as each frame records its
        // items anew.
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        bool open = frame(window);
        io.AddMouseButtonEvent(button, true);
        // frame() stands on the left of && so that it is drawn even when an earlier frame had
        // closed the window; the other way round the button events would go unprocessed.
        open = frame(window) && open;
        io.AddMouseButtonEvent(button, false);
        return frame(window) && open;
    }
    [[nodiscard]] static bool shown(std::string_view text) { return vastrel::testing::recordedItem(text) != nullptr; }
    [[nodiscard]] static bool tagged(std::string_view text) {
        std::vector<script::UiItem> const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == text; });
    }

    // Declared first, so the context is made before the other members and destroyed after them. In
    // the same way `ui`, which points to the session, goes before the session does.
    script::test::HeadlessImGui imgui;
    std::unique_ptr<ClassicSession> session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    UiContext ui;
};

}  // namespace vastrel::client::classic::shipstest
