// A battle the engine fought, drawn by the combat scene in a real window:
// fighters, a base, a warship and Red's homeworld against two raiders, in
// five panels side by side: before the first shot, during a beam that
// hits, the hit's explosion, the paused map after it with the turn's shots
// and wrecks, and the overview of the whole field. Once with the test
// installation's pictures (Blue's race set names a folder above its own,
// so Blue is drawn with symbols) and once with no pictures at all, where
// every piece is still drawn; captured and held against stored pictures.

#include "client/classic/kit/empire_colors.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/windows/combat/combat_scene.h"
#include "client/classic/windows/combat/record_source.h"
#include "client/gfx/imgui_renderer.h"
#include "client/gfx/stored_picture.h"
#include "client/gfx/stored_texts.h"
#include "client/gfx/window_fixture.h"
#include "client/textures/texture_cache.h"

#include "game/battle/tactical_battle.h"
#include "game/simulator/simulation.h"
#include "game/simulator/simulator_fixture.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using Kind = BattleRecord::EventKind;
using FrameKind = CombatPlayback::FrameKind;

// Fights one simulated battle with the engine and draws five views of its record into one window,
// which is captured and compared with a stored picture. FoughtBattle runs the fight and prepares
// rules and a state for show. makePanels then moves four playbacks of that one record to their
// moments and works out a single view, which the panels share, shifted sideways. capturePanels
// draws them and returns the pixels, which are also sampled at the pieces' centres. The playbacks
// must be in place before drawing, because drawing does not move them on.
constexpr int kPanel = 180;
constexpr int kGap = 4;
constexpr int kOverviewCell = 2;
// Four panels with their gaps take 736, the overview 72 cells of 2 makes 144, and the margins add
// 8: 888 wide. The height is 180 + 8 = 188.
constexpr int kSceneWidth = 4 * (kPanel + kGap) + 72 * kOverviewCell + 2 * kGap;
constexpr int kSceneHeight = kPanel + 2 * kGap;

using CombatSceneWindow = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

// The real game the battle is simulated from.
struct Battlefield : game::simtest::SimulatorTest {
    // The fixture is used as a plain member and not run as a test. GoogleTest leaves TestBody pure
    // virtual, so it needs a body before an object can be made.
    void TestBody() override {}
};

// The battle, fought to its end, and the rules the scene draws it with:
// the engine's own with hull pictures named, the aimed gun drawn as beam 1
// and the battle's system a nebula with combat tiles.
struct FoughtBattle {
    // Declared first, so it is built before the battle that uses its rules and state and destroyed
    // after it.
    Battlefield field;
    std::optional<game::combat::TacticalBattle> battle;
    std::shared_ptr<game::Rules const> shownRules;
    game::GameState shown;
    std::shared_ptr<BattleRecord const> record;
    std::int32_t red = -1;
    std::int32_t blue = -1;

    FoughtBattle() {
        using namespace game::battletest;
        game::combat::SimulatorSetup setup = field.duel();
        // The number after each ship is its side, 0 for Red and 1 for Blue; the fighters come as a
        // group of four.
        setup.items = {Battlefield::ships(field.redFighter, 0, 4), Battlefield::ships(field.redBase, 0),
                       Battlefield::ships(field.redShip, 0), Battlefield::samplePlanet(field.terra, 0),
                       Battlefield::ships(field.blueShip, 1), Battlefield::ships(field.blueShip, 1)};
        // An empty text means the setup was accepted. EXPECT is used because ASSERT returns from
        // the function, which a constructor does not allow.
        EXPECT_EQ(game::combat::checkSimulatorSetup(field.rules, field.state, setup), "");
        game::combat::Simulation simulation = game::combat::buildSimulation(field.rules, field.state, setup);
        // Read before the simulation is moved into the battle below; afterwards its contents can
        // no longer be relied on.
        red = simulation.sideEmpires[0].value;
        blue = simulation.sideEmpires[1].value;
        battle.emplace(game::combat::startSimulatedBattle(field.rules, std::move(simulation), false));
        battle->finish();
        // Taken after finish(), so that the record holds the fight up to its last event.
        record = recordCopy(battle->currentStep());

        // Changes a copy, and only once the fight is over, so the pictures named below have no
        // influence on the battle itself.
        ruleset::Ruleset tables = field.rules;
        for (game::Hull& hull : tables.vehicleSizes) {
            // Ships and fighters get fixed picture names; other hulls, such as the base, use their
            // own name.
            hull.primaryBitmapName = hull.vehicleType == game::VehicleType::Ship     ? "Frigate"
                                     : hull.vehicleType == game::VehicleType::Fighter ? "Fighter"
                                                                                      : hull.name;
        }
        tables.components[static_cast<std::size_t>(kAimedGun)].weapon.displayType = "Beam";
        // Padded with a blank, as display numbers may be; displayNumber() skips it and reads 1.
        tables.components[static_cast<std::size_t>(kAimedGun)].weapon.display = " 1";
        game::SystemType nebula;
        nebula.name = "Nebula";
        nebula.backgroundBitmap = "Nebula.BMP";
        // Added at the end, so the indexes of the existing system types still hold and the new one
        // is the count less one, which is used further down.
        tables.systemTypes.push_back(nebula);
        shownRules = game::testing::makeRules(std::move(tables));

        shown = battle->state();
        auto const system = static_cast<std::size_t>(record->location.system.value);
        // Also covers a negative system number: converted to an unsigned type it becomes huge and
        // fails this test.
        if (system < shown.galaxy.systems.size())
            shown.galaxy.systems.edit()[system].type = static_cast<std::int32_t>(shownRules->systemTypes.size()) - 1;
        shown.empires[static_cast<std::size_t>(red)].race.style = "Thessari";
        // plainRaceSet() refuses this name, so Blue has no pictures even where the installation
        // has some.
        shown.empires[static_cast<std::size_t>(blue)].race.style = "../x";
    }
};

// The play positions shown: a beam shot that hits, and its hit.
struct Moments {
    // Both are event positions in the record, as seek() and eventAt() take them.
    std::size_t fire = 0;
    std::size_t hit = 0;
};

// Returns the first shot of the aimed gun whose outcome is a hit, together with that outcome's
// position. Misses and shots without an outcome are passed over; if none is left the result is
// empty.
std::optional<Moments> beamThatHits(CombatPlayback const& playback) {
    for (std::size_t n = 0; n < playback.eventCount(); ++n) {
        BattleRecord::Event const& event = *playback.eventAt(n);
        if (event.kind != Kind::Fire || event.component != game::battletest::kAimedGun) continue;
        std::optional<std::size_t> const outcome = playback.shotOutcome(n);
        if (outcome && playback.eventAt(*outcome)->kind == Kind::Hit) return Moments{n, *outcome};
    }
    return std::nullopt;
}

// Ticks until the frame of the kind and index plays; one frame a tick.
bool playUntil(CombatPlayback& playback, FrameKind kind, int index) {
    // Gives up when playing stops or after 10000 ticks, so an expected frame that does not come
    // fails the test instead of hanging it.
    for (int ticks = 0; ticks < 10000 && playback.playing(); ++ticks) {
        if (!playback.frames().empty()) {
            CombatPlayback::Frame const& frame = playback.frames()[playback.frameIndex()];
            // Accepts a later index of the same kind too, so a tick that passes the exact frame
            // still counts.
            if (frame.kind == kind && frame.index >= index) return true;
        }
        playback.tick(0.2F);
    }
    return false;
}

struct Panels {
    std::array<std::unique_ptr<CombatPlayback>, 4> playbacks;
    CombatView view;  // of the first panel; the others are beside it
};

Panels makePanels(FoughtBattle const& fought) {
    Panels panels;
    CombatPlaybackOptions const options = makeCombatPlaybackOptions(*fought.shownRules, false, true);
    for (std::unique_ptr<CombatPlayback>& playback : panels.playbacks) {
        playback = std::make_unique<CombatPlayback>(fought.record);
        // The playbacks share the record, but each takes its own copy of the options. The first is
        // not moved afterwards and so shows the field before the first shot.
        playback->setOptions(CombatPlaybackOptions(options));
    }
    std::optional<Moments> const moments = beamThatHits(*panels.playbacks[0]);
    EXPECT_TRUE(moments) << "the battle has a beam that hits";
    // The failure is already noted above; returning here avoids reading the empty result. The view
    // then keeps its defaults.
    if (!moments) return panels;

    CombatPlayback& during = *panels.playbacks[1];
    during.seek(moments->fire);
    during.play();
    // Half of the first frame's count stops the beam about half way to its target. The frame list
    // is checked first because indexing an empty one is not allowed.
    EXPECT_TRUE(playUntil(during, FrameKind::BeamOut, during.frames().empty() ? 0 : during.frames()[0].count / 2));
    CombatPlayback& blast = *panels.playbacks[2];
    blast.seek(moments->hit);
    blast.play();
    EXPECT_TRUE(playUntil(blast, FrameKind::Explosion, 3) || playUntil(blast, FrameKind::Shield, 0));
    // One past the hit, so that the hit itself has taken effect. This playback is not started and
    // stays paused.
    panels.playbacks[3]->seek(moments->hit + 1);

    // Framed on the shooter and its target as they stand at the shot.
    CombatPlayback::PieceState const& shooter =
        during.states()[static_cast<std::size_t>(during.eventAt(moments->fire)->piece)];
    CombatPlayback::PieceState const& target =
        during.states()[static_cast<std::size_t>(during.eventAt(moments->fire)->target)];
    // The larger of the two distances, because the panel is square and has to hold both pieces
    // across and down.
    float const span = static_cast<float>(std::max(std::abs(shooter.x - target.x), std::abs(shooter.y - target.y)));
    // The 4 leaves two spare cells on either side. A span of 6 gives 180 / 10 = 18; a span of 2
    // would give 30 and is held at 24, and long shots are held at 6.
    panels.view.cell = std::clamp(std::floor(static_cast<float>(kPanel) / (span + 4)), 6.0F, 24.0F);
    // The 1 moves from cell corners to cell middles: columns 4 and 8 give 6.5, half way between
    // 4.5 and 8.5.
    panels.view.centerX = (static_cast<float>(shooter.x + target.x) + 1) / 2;
    panels.view.centerY = (static_cast<float>(shooter.y + target.y) + 1) / 2;
    // The middle of the first panel, 4 + 90 = 94 from the window's edge; viewOf() shifts it for
    // the others.
    panels.view.originX = kGap + kPanel / 2.0F;
    panels.view.originY = kGap + kPanel / 2.0F;
    return panels;
}

// Panel 1 starts at 188. Index 4 is allowed as well and gives 740, the left edge of the overview.
ImVec2 panelMin(int panel) { return ImVec2(static_cast<float>(kGap + panel * (kPanel + kGap)), kGap); }

// Shifts a copy by 184 for each panel, so the same cells appear at the same place in all four and
// the pictures can be compared.
CombatView viewOf(Panels const& panels, int panel) {
    CombatView view = panels.view;
    view.originX += static_cast<float>(panel * (kPanel + kGap));
    return view;
}

void drawPanels(UiContext& ui, FoughtBattle const& fought, Panels const& panels) {
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(kSceneWidth, kSceneHeight));
    ImGui::Begin("Battle", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
    ImDrawList* const list = ImGui::GetWindowDrawList();
    for (int panel = 0; panel < 4; ++panel) {
        CombatScene const scene(ui, fought.shownRules.get(), fought.shown, *panels.playbacks[static_cast<std::size_t>(panel)]);
        ImVec2 const min = panelMin(panel);
        ImVec2 const max(min.x + kPanel, min.y + kPanel);
        CombatView const view = viewOf(panels, panel);
        scene.drawBackground(list, min, max, view, IM_COL32(40, 48, 80, 255));
        // Keeps pieces and beams near an edge from being drawn over the neighbouring panel; the
        // matching PopClipRect has to follow before the next one.
        list->PushClipRect(min, max, true);
        (void)scene.drawPieces(list, view, false, ImVec2());
        list->PopClipRect();
    }
    // The overview shows the same moment as the fourth panel, since both read the same playback.
    CombatScene const after(ui, fought.shownRules.get(), fought.shown, *panels.playbacks[3]);
    ImVec2 const min = panelMin(4);
    ImVec2 const max(min.x + 72 * kOverviewCell, min.y + 63 * kOverviewCell);
    list->AddRectFilled(min, max, IM_COL32(0, 0, 0, 255));
    CombatView overview;
    // With the origin at the corner and no centre set, cell (0, 0) lies at the top left of the
    // black field.
    overview.originX = min.x;
    overview.originY = min.y;
    overview.cell = kOverviewCell;
    (void)after.drawOverviewPieces(list, overview, 2, false, ImVec2());
    ImGui::End();
}

std::optional<gfx::Capture> capturePanels(gfx::Device& device, UiContext& ui, FoughtBattle const& fought,
                                          Panels const& panels) {
    ImGuiContext* const context = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    // A fixed step in place of the clock, so the frames come out the same on a fast or a slow
    // machine.
    io.DeltaTime = 1.0f / 60;
    gfx::ImGuiRenderer renderer;
    renderer.init(device);
    for (int frame = 0; frame < 3; ++frame) {
        std::optional<gfx::Extent> const extent = device.beginFrame({0.05f, 0.05f, 0.08f, 1});
        // Without a picture to draw into the loop ends before a capture is requested.
        if (!extent) break;
        io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        ImGui::NewFrame();
        drawPanels(ui, fought, panels);
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        if (frame == 2) {
            // Asked for on the last of three frames and before endFrame(), so it is this frame's
            // picture that is kept.
            device.requestCapture();
            gfx::test::noteCapturedTexts();
        }
        device.endFrame();
    }
    std::optional<gfx::Capture> capture = device.takeCapture();
    // The renderer is shut down while the context it belongs to still exists; the order cannot be
    // swapped.
    renderer.shutdown();
    ImGui::DestroyContext(context);
    return capture;
}

std::array<int, 3> pixelAt(gfx::Capture const& capture, ImVec2 point) {
    int const x = std::clamp(static_cast<int>(point.x), 0, capture.width - 1);
    int const y = std::clamp(static_cast<int>(point.y), 0, capture.height - 1);
    // Rows follow one another with four bytes to a pixel: at width 888 the point (10, 2) starts at
    // (2 * 888 + 10) * 4 = 7144. The fourth byte is left out of the result.
    std::size_t const at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(capture.width) + x) * 4;
    return {capture.pixels[at], capture.pixels[at + 1], capture.pixels[at + 2]};
}

// Every visible piece inside the panel shows something other than the
// black ground at its centre.
void expectEveryPieceDrawn(gfx::Capture const& capture, UiContext& ui, FoughtBattle const& fought,
                           Panels const& panels, int panel) {
    CombatPlayback const& playback = *panels.playbacks[static_cast<std::size_t>(panel)];
    CombatScene const scene(ui, fought.shownRules.get(), fought.shown, playback);
    CombatView const view = viewOf(panels, panel);
    ImVec2 const min = panelMin(panel);
    int checked = 0;
    for (std::size_t i = 0; i < playback.states().size(); ++i) {
        if (!playback.states()[i].visible) continue;
        ImVec2 const c = scene.piecePosition(view, static_cast<int>(i));
        // Skips pieces whose middle is outside the panel or within 4 pixels of its edge, where
        // they may be cut off.
        if (c.x < min.x + 4 || c.y < min.y + 4 || c.x > min.x + kPanel - 4 || c.y > min.y + kPanel - 4) continue;
        std::array<int, 3> const seen = pixelAt(capture, c);
        EXPECT_GT(seen[0] + seen[1] + seen[2], 60) << "piece " << i << " in panel " << panel;
        ++checked;
    }
    // Without this the loop could pass by checking nothing. The view is framed on the shooter and
    // its target, so two pieces are to be expected.
    EXPECT_GE(checked, 2) << "panel " << panel;
}

TEST_F(CombatSceneWindow, ABattleWithTheInstalledPictures) {
    FoughtBattle const fought;
    TextureCache textures(*device, MediaFiles(VASTREL_TEST_INSTALLATION));
    // Takes the nearest texel without blending, so enlarged pictures keep hard edges in the
    // capture.
    textures.setFilter(gfx::TextureFilter::Nearest);
    UiContext ui;
    ui.textures = &textures;
    Panels const panels = makePanels(fought);

    // Blue's race set would lead out of the race folders: it finds nothing,
    // not even the generic set, and Blue's pieces are drawn as symbols.
    CombatScene const scene(ui, fought.shownRules.get(), fought.shown, *panels.playbacks[0]);
    int redShown = 0;
    int blueShown = 0;
    for (std::size_t i = 0; i < fought.record->pieces.size(); ++i) {
        std::int32_t const owner = fought.record->pieces[i].owner.value;
        CombatantPicture const picture = combatantPicture(scene, static_cast<int>(i), owner);
        // Planets are left out of Red's count, so the three pictures must come from Red's
        // fighters, base and warship.
        if (owner == fought.red && fought.record->pieces[i].kind != BattleRecord::PieceKind::Planet)
            redShown += picture.picture.empty() ? 0 : 1;
        if (owner == fought.blue) blueShown += picture.picture.empty() ? 0 : 1;
    }
    EXPECT_GE(redShown, 3);
    EXPECT_EQ(blueShown, 0);
    EXPECT_TRUE(racePictureRegion(textures, "../x", "Shields.bmp", 0, 36, 36).empty());
    // A step upwards in the middle of a name is refused like one at its start, even though it
    // would end in a race folder.
    EXPECT_TRUE(racePictureRegion(textures, "Thessari/../Korvane", "Main.bmp", 0, 20, 20).empty());
    EXPECT_FALSE(racePictureRegion(textures, "Thessari", "Shields.bmp", 0, 36, 36).empty()) << "the generic set's";
    // An empty name is no error: it gives the generic set's picture.
    EXPECT_FALSE(racePictureRegion(textures, "", "Main.bmp", 40, 20, 20).empty());

    std::optional<gfx::Capture> const capture = capturePanels(*device, ui, fought, panels);
    ASSERT_TRUE(capture);
    expectEveryPieceDrawn(*capture, ui, fought, panels, 0);
    gfx::test::expectStoredPicture(*capture, "combat_scene.png", "client/combat/combat_scene.png");
}

TEST_F(CombatSceneWindow, ABattleWithNoPicturesInstalled) {
    FoughtBattle const fought;
    // A folder that does not exist, so each picture lookup fails while the texture cache itself
    // still works.
    TextureCache textures(*device, MediaFiles(std::filesystem::path(VASTREL_TEST_INSTALLATION) / "no such folder"));
    UiContext ui;
    ui.textures = &textures;
    Panels const panels = makePanels(fought);
    std::optional<gfx::Capture> const capture = capturePanels(*device, ui, fought, panels);
    ASSERT_TRUE(capture);
    // The first and fourth panels are the two whose playback is not in the middle of an event.
    for (int panel : {0, 3}) expectEveryPieceDrawn(*capture, ui, fought, panels, panel);
    gfx::test::expectStoredPicture(*capture, "combat_scene_bare.png", "client/combat/combat_scene_bare.png");
}

}  // namespace
}  // namespace vastrel::client::classic
