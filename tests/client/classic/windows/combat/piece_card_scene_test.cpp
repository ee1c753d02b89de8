// Two piece cards, the weapon grid and the badges in a real window at a UI
// scale of 1.5: a card of a replayed battle with its owner's race emblem, a
// card of a simulated one with its owner's side badge and a second figure,
// a grid of two rows, and the badges of sides 1 to 11; captured and held
// against the stored picture.

#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/combat/combat_sides.h"
#include "client/classic/windows/combat/piece_card.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/stored_picture.h"
#include "client/gfx/stored_texts.h"
#include "client/gfx/window_fixture.h"
#include "client/textures/texture_cache.h"
#include "game/model/game_state.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <optional>

namespace vastrel::client::classic {
namespace {

// Draws piece cards, a slot grid and owner badges with ImGui on a test device of fixed size and
// compares the third frame with a stored picture. The scene is drawn from two game states with the
// same three empires, one of them with combat sides set, so the same badge call can give a race
// emblem or a side number. drawScene also returns what the badge calls reported, since a picture
// alone does not show their results. A second test checks the layout when no emblem picture can be
// found.
constexpr int kSceneWidth = 640;
constexpr int kSceneHeight = 240;

using PieceCardScene = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

game::GameState threeEmpires() {
    // The race styles are set because the pictures are looked up by them: the first card's
    // portrait uses the style of empire 0. There are three empires, so an id such as 7 belongs to
    // none of them.
    game::GameState state;
    state.empires.resize(3);
    state.empires[0].race.style = "Thessari";
    state.empires[1].race.style = "Korvane";
    state.empires[2].race.style = "Ulmari";
    return state;
}

// Each value starts as the opposite of what the test expects, so a scene that was never drawn
// fails all three checks.
struct Answers {
    bool emblem = false;
    bool side = false;
    bool unknownEmpire = true;
};

Answers drawScene(UiContext& ui, TextureCache& textures, game::GameState const& replayed,
                  game::GameState const& simulated) {
    Answers answers;
    // Position and size are set before Begin, since ImGui applies them to the next window begun. A
    // fixed place is needed for a comparison with a stored picture.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kSceneWidth, kSceneHeight));
    ImGui::Begin("Cards", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImVec2 const dialog(10, 10);

    PieceCard lancer;
    lancer.portrait = textures.racePortrait("Thessari");
    lancer.name = "Lancer of the far reaches with a long name";
    lancer.nameColor = empireColor(replayed, game::EmpireId{0});
    lancer.size = "Small";
    lancer.owner = game::EmpireId{0};
    drawPieceCard(ui, dialog, ImVec2(0, 0), replayed, lancer);

    // This card leaves the portrait and name colour at their defaults and fills the second label
    // and value, which the first card leaves alone.
    PieceCard wasps;
    wasps.name = "Wasp";
    wasps.size = "Tiny";
    wasps.secondLabel = "Units";
    wasps.secondValue = "4";
    wasps.owner = game::EmpireId{1};
    drawPieceCard(ui, dialog, ImVec2(0, 50), simulated, wasps);

    drawSlotGrid(ui, dialog, ImVec2(230, 0), 2);

    ImGui::SetCursorScreenPos(ImVec2(10, 160));
    for (int side = 1; side <= 11; ++side) {
        sideBadgeItem(ui, side, ImVec2(20, 14));
        ImGui::SameLine();
    }
    // The loop ends with a SameLine still in force, and NewLine ends that row before the cursor is
    // moved.
    ImGui::NewLine();
    ImGui::SetCursorScreenPos(ImVec2(10, 190));
    answers.emblem = empireBadge(ui, replayed, game::EmpireId{2}, ImVec2(14, 10), true);
    ImGui::SameLine();
    answers.side = empireBadge(ui, simulated, game::EmpireId{0}, ImVec2(26, 18), false);
    ImGui::SameLine();
    // Two owners without a badge: an id past the three empires, and no empire at all. The second
    // call runs if the first returned false, so the result is false when neither draws a badge.
    answers.unknownEmpire = empireBadge(ui, replayed, game::EmpireId{7}, ImVec2(26, 18), false) ||
                            empireBadge(ui, replayed, game::EmpireId::none(), ImVec2(26, 18), false);
    ImGui::End();
    return answers;
}

TEST_F(PieceCardScene, MatchesTheStoredPicture) {
    TextureCache textures(*device, MediaFiles(VASTREL_TEST_INSTALLATION));
    // Nearest sampling takes single texels and does not blend neighbours, which keeps scaled
    // pictures from being smoothed.
    textures.setFilter(gfx::TextureFilter::Nearest);
    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Without a file name ImGui neither reads nor writes saved window settings, so earlier runs
    // cannot move anything. The fixed time step makes each run advance alike.
    io.IniFilename = nullptr;
    io.DeltaTime = 1.0f / 60;
    gfx::ImGuiRenderer renderer;
    renderer.init(*device);

    UiContext ui;
    ui.textures = &textures;
    ui.scale = 1.5F;
    game::GameState const replayed = threeEmpires();
    game::GameState const simulated = threeEmpires();
    // The list puts empire 1 before empire 0 and leaves out empire 2. `replayed` gets no sides,
    // which is why its badges are emblems.
    setCombatSides(simulated, {game::EmpireId{1}, game::EmpireId{0}});

    Answers answers;
    // The answers are overwritten in each frame, so those checked belong to the third, the frame
    // that is captured.
    for (int frame = 0; frame < 3; ++frame) {
        std::optional<gfx::Extent> const extent = device->beginFrame({0.05f, 0.05f, 0.08f, 1});
        ASSERT_TRUE(extent);
        io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        ImGui::NewFrame();
        answers = drawScene(ui, textures, replayed, simulated);
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        if (frame == 2) {
            // The capture is requested while the frame is still open and taken after endFrame has
            // finished it.
            device->requestCapture();
            gfx::test::noteCapturedTexts();
        }
        device->endFrame();
    }
    std::optional<gfx::Capture> const capture = device->takeCapture();
    // The renderer shuts down while its ImGui context still exists. The sides are cleared while
    // `simulated` is still alive, and the expectations after that cannot cut this clean-up short.
    renderer.shutdown();
    ImGui::DestroyContext(context);
    setCombatSides(simulated, {});
    EXPECT_TRUE(answers.emblem);
    EXPECT_TRUE(answers.side);
    EXPECT_FALSE(answers.unknownEmpire);
    ASSERT_TRUE(capture);
    gfx::test::expectStoredPicture(*capture, "piece_card_scene.png", "client/combat/piece_card_scene.png");
}

// A cache that finds no pictures: an empire's race has no emblem, so it
// has no badge and nothing is drawn in its place.
TEST_F(PieceCardScene, AnEmpireWithoutAnEmblemHasNoBadge) {
    // The folder does not exist, so the lookup of every emblem fails although the empires have
    // valid race styles.
    TextureCache textures(*device, MediaFiles(std::filesystem::path(VASTREL_TEST_INSTALLATION) / "no such folder"));
    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.DisplaySize = ImVec2(kSceneWidth, kSceneHeight);
    io.DeltaTime = 1.0f / 60;
    gfx::ImGuiRenderer renderer;
    renderer.init(*device);
    UiContext ui;
    ui.textures = &textures;
    game::GameState const state = threeEmpires();
    ImGui::NewFrame();
    ImGui::Begin("Badges");
    // An ImGui item moves the cursor down to the next line, so an unchanged y shows that not even
    // an empty placeholder was added.
    ImVec2 const before = ImGui::GetCursorScreenPos();
    EXPECT_FALSE(empireBadge(ui, state, game::EmpireId{0}, ImVec2(26, 18), false));
    EXPECT_EQ(ImGui::GetCursorScreenPos().y, before.y) << "no item";
    ImGui::End();
    // The frame is ended without Render because no pixels are compared here. ImGui still needs
    // each NewFrame to be closed.
    ImGui::EndFrame();
    renderer.shutdown();
    ImGui::DestroyContext(context);
}

}  // namespace
}  // namespace vastrel::client::classic
