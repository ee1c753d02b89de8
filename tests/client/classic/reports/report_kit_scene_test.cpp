// The report kit in a real window: the status icon rows of a few vehicles of
// a small game of the sample data set and a cargo list with the test
// installation's population pictures, captured and held against the stored
// picture.
#include "client/classic/kit_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/reports/report_kit.h"
#include "client/classic/reports/status_icons.h"
#include "client/gfx/imgui_scene.h"
#include "client/gfx/stored_picture.h"
#include "client/textures/texture_cache.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The device, the screen placement and the capture all take this size, so they cannot drift apart.
// Changing it changes the captured picture, and the stored one then no longer matches.
constexpr int kSceneWidth = 1024;
constexpr int kSceneHeight = 768;

using ReportKitScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// The ships are altered first, then the state moves into the session, and the icon rows are worked
// out from the session's copy before the first frame. The frames only draw what was prepared, so
// each shows the same content.
TEST_F(ReportKitScene, MatchesTheStoredPicture) {
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, false);
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    game::EmpireId const other = testing::firstOfKind(state, testing::kComputer);
    std::vector<game::VehicleId> const ships = testing::vehiclesOf(state, viewer);
    // Stops the test here if the sample game has fewer than two ships, since the next steps index
    // the first two.
    ASSERT_GE(ships.size(), 2u);
    game::Vehicle& worn = *state.findVehicle(ships[0]);
    // Kept by value because `state` is moved away below, while the cargo list still needs the
    // design. `worn` and `laid` must not be used after that move either.
    std::int32_t const shipDesign = worn.design;
    worn.supply = 1;
    worn.component_damage.push_back(1);
    worn.repeat_orders = 1;
    game::Vehicle& laid = *state.findVehicle(ships[1]);
    laid.status = game::kVehicleMothballed;
    laid.minister = 1;
    laid.cargo.population.push_back(game::PopulationGroup{viewer, 4});
    laid.cargo.units.push_back(game::UnitStack{shipDesign, 2});

    std::unique_ptr<ClassicSession> session = testing::makeSession(std::move(state), viewer);
    game::Rules const& rules = *session->rules;
    game::GameState const& shown = session->state;
    std::vector<StatusIcons> rows;
    for (game::VehicleId const id : ships) rows.push_back(vehicleStatusIcons(rules, shown, *shown.findVehicle(id)));
    // A row written by hand, so these three icons are in the picture whatever state the ships are
    // in.
    rows.push_back({status_icon::kCloaked, status_icon::kSpaceYard, status_icon::kRemoteMining});
    game::Cargo cargo;
    cargo.population.push_back(game::PopulationGroup{viewer, 120});
    cargo.population.push_back(game::PopulationGroup{other, 35});
    // People without an empire, to have the list draw a group with no race to look up.
    cargo.population.push_back(game::PopulationGroup{game::EmpireId{-1}, 5});
    cargo.units.push_back(game::UnitStack{shipDesign, 3});

    TextureCache textures(*device, MediaFiles(VASTREL_TEST_INSTALLATION));
    // Nearest sampling picks single texels instead of blending neighbours, so the small pictures
    // keep hard edges when scaled.
    textures.setFilter(gfx::TextureFilter::Nearest);
    ImGuiContext* const context = testing::classicContext();
    UiContext ui;
    ui.textures = &textures;
    ui.session = session.get();
    ScreenPlacement const placement =
        screenPlacement(kSceneWidth, kSceneHeight, classicLayout(false), Widescreen::Classic, false);

    std::optional<gfx::Capture> const capture = gfx::test::captureImGuiFrames(
        *device, kSceneWidth, kSceneHeight, {0.05f, 0.05f, 0.08f, 1}, 3, [&](int frame) {
            // The time comes from the frame number and not from a clock, so a run does not depend
            // on how fast the machine draws.
            ui.beginFrame(placement, 1, frame / 60.0, 1.0f / 60, 1);
            // A null font keeps the current one and changes just its size.
            ImGui::PushFont(nullptr, 13 * ui.uiScale());
            Painter const painter = ui.painter();
            ImGui::SetNextWindowPos(painter.toScreen(40, 40));
            ImGui::SetNextWindowSize(ImVec2(360 * painter.uiScale(), 320 * painter.uiScale()));
            ImGui::Begin("Report", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            for (StatusIcons const& row : rows) {
                ui.statusIconRow(row);
                // A ship without icons still gets a line of its own, which keeps the later rows in
                // place.
                if (row.empty()) ImGui::NewLine();
            }
            ui.lineList(std::vector<std::string>{"Racial Trait: -10% research", "Named %s as typed"});
            ui.cargoList(cargo, 200);
            (void)reportTabs(ui, ReportTab::Detail, false, true);
            ImGui::End();
            ImGui::PopFont();
        });
    // Destroyed before the assertion, which would leave the function on a failed capture and skip
    // it.
    ImGui::DestroyContext(context);
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, "report_kit_scene.png", "client/classic/report_kit_scene.png");
}

}  // namespace
}  // namespace vastrel::client::classic
