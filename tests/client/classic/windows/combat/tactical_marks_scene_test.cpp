// The tactical piece cards, target reticles, facing arrows and the map
// line in a real window at a UI scale of 1.5: a group leader with its
// shield and structure pips and a second figure, a planet with its hit
// points in thousands, a destroyed fighter group of two stacks; the
// reticles in the colours of a shot that would and would not be taken,
// the eight facings, and a notice wrapped and clipped to its map; captured
// and held against the stored picture.

#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/combat/combat_playback.h"
#include "client/classic/windows/combat/combat_scene.h"
#include "client/classic/windows/combat/tactical_keys.h"
#include "client/classic/windows/combat/tactical_marks.h"
#include "client/classic/windows/combat/tactical_ui_state.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/stored_picture.h"
#include "client/gfx/stored_texts.h"
#include "client/gfx/window_fixture.h"
#include "client/textures/texture_cache.h"
#include "game/model/game_state.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <memory>
#include <optional>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The scene is built from a small game state, three pieces and a playback record made from those
// same pieces, so that their indexes agree. It is drawn in three frames on a fixed-size device,
// the last frame is captured, and the capture is compared with the stored picture. The map line
// reads its notice and click mode from the shared tacticalUiState(), so both are put back after
// use. The size serves the device and the window alike, which makes the window fill the picture.
constexpr int kSceneWidth = 720;
constexpr int kSceneHeight = 320;

using TacticalMarksScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;
using game::BattleRecord;
using game::combat::PieceView;

game::GameState twoEmpires() {
    game::GameState state;
    state.empires.resize(2);
    state.empires[0].race.style = "Thessari";
    state.empires[1].race.style = "Korvane";
    game::Design lancer;
    lancer.name = "Lancer";
    game::Design wasp;
    wasp.name = "Wasp";
    // The pieces refer to these by index: 0 is the Lancer and 1 the Wasp.
    state.designs = {lancer, wasp};
    return state;
}

std::vector<PieceView> pieces() {
    PieceView leader;
    leader.kind = BattleRecord::PieceKind::Vehicle;
    leader.owner = 0;
    leader.design = 0;
    leader.name = "Lancer";
    // One point of 30 is about 3 percent, so the shield is nearly empty but not gone.
    leader.shields = 1;
    leader.shields_max = 30;
    leader.is_leader = true;
    leader.group = 1;

    PieceView planet;
    planet.kind = BattleRecord::PieceKind::Planet;
    planet.owner = 1;
    planet.design = 0;
    planet.name = "Korvane Prime";
    planet.hit_points = 12345;
    planet.damage = 50;

    PieceView wasps;
    wasps.kind = BattleRecord::PieceKind::UnitGroup;
    wasps.owner = 1;
    wasps.design = 1;
    wasps.name = "Wasps";
    wasps.alive = false;
    wasps.damage = 100;
    wasps.group = 2;
    wasps.stacks.push_back(game::UnitStack{1, 4});
    // Design 9 lies beyond the two designs of the state, so the card also has to draw a stack
    // whose design it cannot look up.
    wasps.stacks.push_back(game::UnitStack{9, 8});
    // The order is fixed: drawScene asks for the cards by the indexes 0, 1 and 2.
    return {leader, planet, wasps};
}

std::shared_ptr<BattleRecord const> recordOf(std::vector<PieceView> const& views) {
    BattleRecord record;
    for (PieceView const& view : views) {
        BattleRecord::Piece piece;
        piece.kind = view.kind;
        piece.owner = game::EmpireId{view.owner};
        piece.name = view.name;
        // The pieces are added in the order of the views, so an index means the same piece in
        // both.
        record.pieces.push_back(piece);
    }
    return std::make_shared<BattleRecord const>(std::move(record));
}

void drawScene(UiContext& ui, game::GameState const& state, std::vector<PieceView> const& views,
               CombatPlayback const& playback) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kSceneWidth, kSceneHeight));
    ImGui::Begin("Marks", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    CombatScene const scene(ui, nullptr, state, playback);
    ImVec2 const dialog(10, 10);
    drawTacticalPieceCard(ui, dialog, ImVec2(0, 0), state, views, 0, "Move", "3/5", scene);
    drawTacticalPieceCard(ui, dialog, ImVec2(0, 68), state, views, 1, "Dist", "4", scene);
    // The third card has a caption with an empty value, unlike the two above it.
    drawTacticalPieceCard(ui, dialog, ImVec2(0, 136), state, views, 2, "Dist", "", scene);

    ImDrawList* const list = ImGui::GetWindowDrawList();
    drawTargetReticle(ui, list, ImVec2(400, 45), IM_COL32(80, 255, 90, 255));
    drawTargetReticle(ui, list, ImVec2(470, 45), IM_COL32(255, 70, 60, 255));
    drawTargetReticle(ui, list, ImVec2(540, 45), IM_COL32(150, 150, 150, 200));
    for (int facing = 0; facing < 8; ++facing) {
        // The arrows stand 42 apart, from x 380 for facing 0 to 674 for facing 7, inside the width
        // of 720.
        drawFacingArrow(1.5F, 1, list, ImVec2(380 + 42 * static_cast<float>(facing), 120), facing);
    }
    ImVec2 const mapMin(370, 170);
    ImVec2 const mapSize(330, 44);
    list->AddRect(mapMin, ImVec2(mapMin.x + mapSize.x, mapMin.y + mapSize.y), IM_COL32(66, 107, 216, 255));
    // The sentence is too long for one line of a box 330 wide, so it has to wrap, and the height
    // of 44 limits what is shown.
    tacticalUiState().noticeLine = "Every ticked weapon is out of range of the target, or has fired this turn already.";
    drawMapLine(ui, list, mapMin, mapSize);
    // The notice is still set here, so the second box shows the map line with the ram armed as
    // well.
    tacticalUiState().clickMode = 1;
    ImVec2 const ramMin(370, 240);
    list->AddRect(ramMin, ImVec2(ramMin.x + mapSize.x, ramMin.y + mapSize.y), IM_COL32(66, 107, 216, 255));
    drawMapLine(ui, list, ramMin, mapSize);
    // The scene is drawn again each frame; a mode left at 1 would change the first box from the
    // second frame on.
    tacticalUiState().clickMode = 0;
    ImGui::End();
}

TEST_F(TacticalMarksScene, MatchesTheStoredPicture) {
    TextureCache textures(*device, MediaFiles(VASTREL_TEST_INSTALLATION));
    // Nearest filtering takes single texels without blending, which keeps scaled images sharp in
    // the compared picture.
    textures.setFilter(gfx::TextureFilter::Nearest);
    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a settings file no saved window layout is read or written, so earlier runs cannot
    // move anything.
    io.IniFilename = nullptr;
    io.DeltaTime = 1.0f / 60;
    gfx::ImGuiRenderer renderer;
    renderer.init(*device);

    UiContext ui;
    ui.textures = &textures;
    ui.scale = 1.5F;
    game::GameState const state = twoEmpires();
    std::vector<PieceView> const views = pieces();
    CombatPlayback const playback(recordOf(views));

    for (int frame = 0; frame < 3; ++frame) {
        std::optional<gfx::Extent> const extent = device->beginFrame({0.05f, 0.05f, 0.08f, 1});
        ASSERT_TRUE(extent);
        // Dear ImGui needs the display size before NewFrame, and it is taken from the frame the
        // device has just begun.
        io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        ImGui::NewFrame();
        drawScene(ui, state, views, playback);
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        // The capture is asked for while the third frame is still open, so it must come before
        // endFrame; the earlier frames let the layout settle.
        if (frame == 2) {
            device->requestCapture();
            gfx::test::noteCapturedTexts();
        }
        device->endFrame();
    }
    std::optional<gfx::Capture> const capture = device->takeCapture();
    // The renderer is shut down while its context still exists, and both go before the check
    // below, which would leave the test early on a missing capture.
    renderer.shutdown();
    ImGui::DestroyContext(context);
    tacticalUiState().noticeLine.clear();
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, "tactical_marks_scene.png", "client/combat/tactical_marks_scene.png");
}

}  // namespace
}  // namespace vastrel::client::classic
