// The vehicle, fleet and planet reports in a real window, each page side by
// side, over a small game of the sample data set with the test
// installation's pictures and classic fonts: one of our ships, another
// empire's ship out of our scanners' reach beside a fleet of three of ours,
// and our home colony. Captured and held against the stored pictures.
#include "client/classic/kit_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_panels.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr int kWidth = 1216;
constexpr int kHeight = 464;
constexpr float kColumn = 302;

using ReportPanelsScene = gfx::test::SizedDeviceTest<kWidth, kHeight>;

struct SceneGame {
    std::unique_ptr<ClassicSession> session;
    game::VehicleId ship;
    game::VehicleId foreign;
    game::FleetId fleet;
    game::ObjectId colony;
};

SceneGame sceneGame() {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, false);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::EmpireId const other = testing::firstOfKind(state, testing::kComputer);
    std::vector<game::VehicleId> ours = testing::vehiclesOf(state, viewer);
    EXPECT_GE(ours.size(), 2u);
    // A third ship of the second's design for the fleet.
    game::Vehicle third = *state.findVehicle(ours.back());
    third.name = "Picket";
    third.fleet = game::FleetId::none();
    ours.push_back(state.addVehicle(std::move(third)).id);
    SceneGame made;
    made.ship = ours[0];
    made.colony = testing::firstColonyOf(state, viewer);

    game::Vehicle& ship = *state.findVehicle(made.ship);
    ship.component_damage.assign({0, 1000, 3});
    ship.experience = 12;

    // Their copy of our design, at their home, far from our scanners.
    game::Design theirs = state.designs[static_cast<std::size_t>(ship.design)];
    theirs.owner = other;
    theirs.name = "Raider";
    game::Vehicle stranger = ship;
    stranger.owner = other;
    stranger.design = state.addDesign(std::move(theirs));
    stranger.name = "Night Raider";
    stranger.fleet = game::FleetId::none();
    stranger.component_damage.clear();
    stranger.location = state.findObject(testing::firstColonyOf(state, other))->location();
    made.foreign = state.addVehicle(std::move(stranger)).id;

    game::Fleet fleet;
    fleet.owner = viewer;
    fleet.name = "Home Guard";
    made.fleet = state.addFleet(fleet).id;
    game::Location const home = ship.location;
    for (std::size_t i = 0; i < 3; ++i) {
        game::Vehicle& member = *state.findVehicle(ours[i]);
        member.location = home;
        state.fleet(made.fleet)->add(member);
    }
    state.fleet(made.fleet)->location = home;
    made.session = testing::makeSession(std::move(state), viewer);

    // Given once the game stands at our turn.
    game::GameState& shown = made.session->state;
    game::Vehicle& moving = *shown.findVehicle(made.ship);
    game::Order order;
    order.kind = 0;
    order.location = moving.location;
    order.location.sector = game::Sector{2, 9};
    moving.orders.push_back(order);
    moving.repeat_orders = 1;
    game::QueueItem item;
    item.kind = game::kQueueItemFacility;
    item.facility = 0;
    item.count = 2;
    shown.findColony(made.colony)->queue.items.push_back(item);
    return made;
}

// One panel in a window of its own in column `column`, its fixed layout
// allowed past the window's top-left corner as the report area allows it.
void panel(UiContext& ui, int column, char const* name, std::function<void()> const& body) {
    ImGui::SetNextWindowPos(ImVec2(12 + kColumn * static_cast<float>(column), 14));
    ImGui::SetNextWindowSize(ImVec2(286, kHeight - 20));
    ImGui::Begin(name, nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImVec2 const at = ImGui::GetWindowPos();
    ImGui::PushClipRect(ImVec2(at.x - 8, at.y - 12), ImVec2(at.x + 290, at.y + kHeight), false);
    body();
    ImGui::PopClipRect();
    ImGui::End();
    (void)ui;
}

// Four panels, captured after a few frames and held against the picture.
void expectPanels(gfx::Device& device, std::string const& picture, std::vector<std::function<void(UiContext&)>> const& panels,
                  SceneGame& game) {
    test::KitScene scene(device);
    scene.ui.session = game.session.get();
    std::optional<gfx::Capture> const capture =
        gfx::test::captureImGuiFrames(device, kWidth, kHeight, {0.05f, 0.05f, 0.08f, 1}, 3, [&](int frame) {
            scene.beginFrame(frame);
            ImGui::PushFont(scene.fonts.body, 13 * scene.ui.uiScale());
            for (std::size_t i = 0; i < panels.size(); ++i) {
                std::string const name = "panel" + std::to_string(i);
                panel(scene.ui, static_cast<int>(i), name.c_str(), [&] { panels[i](scene.ui); });
            }
            ImGui::PopFont();
        });
    scene.ui.session = nullptr;
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, picture, "client/classic/" + picture);
}

std::vector<std::function<void(UiContext&)>> vehiclePages(game::VehicleId vehicle, std::vector<ReportTab> const& tabs) {
    std::vector<std::function<void(UiContext&)>> pages;
    for (ReportTab const tab : tabs)
        pages.push_back([vehicle, tab](UiContext& ui) { (void)drawVehicleReport(ui, vehicle, tab, false); });
    return pages;
}

std::vector<ReportTab> const kVehicleTabs{ReportTab::Detail, ReportTab::Comps, ReportTab::Cargo, ReportTab::Ability};

TEST_F(ReportPanelsScene, OurShipPageByPage) {
    SceneGame game = sceneGame();
    expectPanels(*device, "report_panels_ship.png", vehiclePages(game.ship, kVehicleTabs), game);
}

TEST_F(ReportPanelsScene, AForeignShipOutOfRangeAndAFleetOfThree) {
    SceneGame game = sceneGame();
    std::vector<std::function<void(UiContext&)>> pages =
        vehiclePages(game.foreign, {ReportTab::Detail, ReportTab::Comps, ReportTab::Cargo});
    game::FleetId const fleet = game.fleet;
    pages.push_back([fleet](UiContext& ui) { (void)drawFleetReport(ui, fleet); });
    expectPanels(*device, "report_panels_others.png", pages, game);
}

TEST_F(ReportPanelsScene, OurColonyPageByPage) {
    SceneGame game = sceneGame();
    std::vector<std::function<void(UiContext&)>> pages;
    game::ObjectId const colony = game.colony;
    for (ReportTab const tab : {ReportTab::Detail, ReportTab::Facil, ReportTab::Cargo, ReportTab::Ability})
        pages.push_back([colony, tab](UiContext& ui) { (void)drawPlanetReport(ui, colony, tab, false); });
    expectPanels(*device, "report_panels_planet.png", pages, game);
}

}  // namespace
}  // namespace vastrel::client::classic
