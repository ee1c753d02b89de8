// A steady main-window frame allocates nothing: the 2D pass and the Dear
// ImGui pass over a small game with a fleet selected that holds orders and
// whose ships show status marks (damage beside a repairing colony, low
// supply, sentry, cloak, repeated orders, a minister, people aboard), a
// colony of the viewer's and another empire's vehicles, counted through
// operator new. Whatever a frame rebuilds without a change shows here as
// allocations; a change of the state is then followed by steady frames
// again.
#include "client/classic/main_window_state.h"

#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/screen_placement.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/session/classic_session.h"
#include "client/gfx/draw_batch.h"
#include "client/gfx/transform.h"
#include "client/input/hit_test.h"
#include "client/recording_device.h"
#include "client/script/headless_imgui.h"
#include "client/textures/texture_cache.h"
#include "game/model/orders.h"

#include "support/counting_allocator.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <memory>

namespace vastrel::client::classic::testing {
namespace {

class SteadyFrame : public MainWindowState {
protected:
    SteadyFrame() {
        (void)sessionSettings();
        state.options.simultaneous = true;
        ImGui::GetIO().DisplaySize = ImVec2(1280, 1024);
        placement = screenPlacement(1280, 1024, classicLayout(smallScreenLayout()), Widescreen::Classic, false);

        game::ObjectId const home = object(game::kObjectPlanet, game::Sector{4, 4}, "Homeworld Of The Viewer", "Medium");
        settle(home, kViewer).homeworld = 1;
        game::ObjectId const theirs = object(game::kObjectPlanet, game::Sector{9, 2}, "A Planet Of Another Empire");
        settle(theirs, kOther);
        // A colony in the fleet's sector, where a damaged ship looks for repairs.
        settle(object(game::kObjectPlanet, game::Sector{6, 6}, "A Colony Beside The Fleet"), kViewer);
        std::int32_t const ours = warship(kViewer);
        std::vector<game::VehicleId> members;
        for (int n = 0; n < 4; ++n) {
            members.push_back(vehicle(kViewer, ours, game::Sector{6, 6}, "Ship Of The Line Number " + std::to_string(n)));
        }
        game::FleetId const group = fleet(kViewer, "The Fleet With A Long Name", members);
        game::OrderList orders;
        for (std::int32_t leg = 0; leg < 3; ++leg) {
            game::Order order;
            order.kind = 0;  // Move To
            order.location = game::Location{leg % 2 == 0 ? kFar : kHome, game::Sector{6, 6}};
            orders.push_back(order);
        }
        for (game::VehicleId const member : state.fleet(group)->members) at(member).orders = orders;
        // Every mark a report row works out, so that none of them is
        // found with a list of its own each frame.
        state.fleet(group)->minister = 1;
        game::Vehicle& damaged = at(members[0]);
        damaged.component_damage.push_back(3);
        damaged.supply = 10;
        damaged.repeat_orders = 1;
        damaged.minister = 1;
        damaged.cargo.population.push_back(game::PopulationGroup{kViewer, 5});
        game::Order sentry;
        sentry.kind = 7;  // Sentry
        at(members[1]).orders.insert(at(members[1]).orders.begin(), sentry);
        at(members[2]).status = game::kVehicleCloaked;
        at(members[3]).supply = 0;
        (void)vehicle(kOther, warship(kOther), game::Sector{2, 9}, "A Ship Of Another Empire");
        firstMember = members.front();

        textures = std::make_unique<TextureCache>(device, MediaFiles(VASTREL_TEST_INSTALLATION));
        session = std::make_unique<ClassicSession>(rulesHeld, state, kViewer, SessionMode::Local);
        ui.session = session.get();
        ui.textures = textures.get();
        ui.opener = [](ScreenId, ScreenArgs) {};
        window.startingSelection(ui);
        window.showSystem(kHome);
        window.selectVehicle(ui, firstMember);
    }

    // One whole frame as the classic mode draws the main window.
    void frame() {
        ++frames;
        ImGui::NewFrame();
        ui.beginFrame(placement, 1, frames / 60.0, 1.0f / 60, 1);
        batch.begin(gfx::orthographicTransform(0, 0, 1280, 1024), {1280, 1024}, placement.scale);
        window.draw2D(batch, ui);
        window.draw(ui, false);
        ImGui::Render();
        // The program window takes the frame's drag rectangles after it.
        (void)buildHitTestRegions(1280, 1024, 0, 0, false);
    }

    // The allocations of `count` frames.
    std::uint64_t allocationsOf(int count) {
        std::uint64_t const before = vastrel::test::threadAllocationCount();
        for (int n = 0; n < count; ++n) frame();
        return vastrel::test::threadAllocationCount() - before;
    }

    script::test::HeadlessImGui imgui;
    vastrel::test::RecordingDevice device;
    std::unique_ptr<TextureCache> textures;
    gfx::DrawBatch batch{device};
    ScreenPlacement placement;
    std::unique_ptr<ClassicSession> session;
    UiContext ui;
    MainWindow window;
    game::VehicleId firstMember;
    int frames = 0;
};

TEST_F(SteadyFrame, AllocatesNothingUntilSomethingChanges) {
    // The pictures, the kept lists and texts and the frame's records get
    // their room in the first frames.
    (void)allocationsOf(5);
    ASSERT_TRUE(window.fleet.has_value());
    ASSERT_FALSE(window.sectorList.empty());
    EXPECT_EQ(allocationsOf(10), 0u);

    // A change is worked out again once, then the frames are steady again.
    std::uint64_t const built = window.sectorListBuilds;
    session->changeCounter += 1;
    (void)allocationsOf(1);
    EXPECT_EQ(window.sectorListBuilds, built + 1);
    EXPECT_EQ(allocationsOf(10), 0u);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
