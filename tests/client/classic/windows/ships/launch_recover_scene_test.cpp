// The Launch \ Recover Units window in a real window, over a small
// turn-based game of the sample data set with the test installation's
// pictures and classic fonts, driven by an input script as a player drives
// it: five fighters launched from a carrier with "Move Five" and the group
// taken back aboard, each list held against the stored pictures, and the
// game saved and read back with the fighters aboard again.
#include "client/classic/kit_scene.h"
#include "client/sample_game.h"

#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/window_stack.h"
#include "client/classic/windows/parts/launch_panel.h"
#include "client/classic/windows/ships/launch_recover_screen.h"
#include "game/codec/saved_game.h"
#include "launch_game.h"
#include "window_scene.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

constexpr int kWidth = 768;
constexpr int kHeight = 576;

using LaunchRecoverScene = gfx::test::SizedDeviceTest<kWidth, kHeight>;

// Adds up the counts, since one vehicle entry can stand for several fighters: a group of five adds
// 5. Entries with a count of 0 are skipped.
std::int64_t fightersInSpace(game::GameState const& state, game::EmpireId owner, std::int32_t fighter) {
    std::int64_t total = 0;
    for (game::Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == owner && vehicle.count > 0 && vehicle.design == fighter) total += vehicle.count;
    }
    return total;
}

// Reads the first stack alone, which is enough while the carrier holds nothing but fighters. A
// missing carrier or an empty hold gives 0.
std::int32_t aboard(game::GameState const& state, game::VehicleId carrier) {
    game::Vehicle const* const found = state.findVehicle(carrier);
    if (found == nullptr || found->cargo.units.empty()) return 0;
    return found->cargo.units[0].count;
}

TEST_F(LaunchRecoverScene, AScriptLaunchesFiveFightersAndTakesThemBack) {
    std::unique_ptr<ClassicSession> session = shipstest::launchSession();
    shipstest::LaunchGame const made = shipstest::addCarrier(*session);
    // The waiting step is shared between windows and outlives them, so it is cleared before the
    // scene and again after it.
    pendingUnitsStep() = {};
    test::KitScene scene(*device);
    scene.placement = screenPlacement(kWidth, kHeight, classicLayout(false), Widescreen::Classic, false);
    test::SceneBackend const backend;

    WindowStack stack;
    // Makes this one window and returns null for any other id.
    ScreenFactory const registered = [](ScreenId id, ScreenArgs args) -> std::unique_ptr<Screen> {
        if (id != ScreenId::LaunchRecover) return nullptr;
        return makeLaunchRecoverScreen(id, std::move(args));
    };
    scene.ui.session = session.get();
    // The opener holds the stack and the factory by reference, so both must live as long as it can
    // be called.
    scene.ui.opener = [&](ScreenId id, ScreenArgs args) { stack.open(id, std::move(args), registered); };

    std::vector<learn::Problem> problems;
    // The step is chosen before the row is clicked, because a click on a row moves units at once
    // by the step in force. The same step of five then brings back the whole group.
    std::optional<script::InputScript> const script = script::parseInputScript(
        "wait 3\n"
        "click item \"Open Launch\"\n"
        "wait 3\n"
        "expect window launch-recover\n"
        "click item \"Move Five\"\n"
        "wait 2\n"
        "click tag launch-recover:aboard:other\n"
        "wait 3\n"
        "screenshot launched\n"
        "click tag launch-recover:groups:other\n"
        "wait 3\n"
        "screenshot recovered\n",
        "launch_recover.vsc", problems);
    ASSERT_TRUE(script.has_value()) << (problems.empty() ? "" : problems[0].text());
    script::ScriptRunner runner(*script, "pictures");
    script::test::TestProbe probe;
    probe.gameRunning = true;
    // The fighters are aboard again when the script ends, so the highest count seen in a frame is
    // what proves the launch.
    std::int64_t launchedSeen = 0;
    auto const draw = [&] {
        ImGui::SetNextWindowPos(scene.ui.painter().toScreen(8, 8));
        ImGuiWindowFlags const host =
            ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoSavedSettings;
        ImGui::Begin("Host", nullptr, host);
        if (ImGui::Button("Open Launch")) {
            ScreenArgs args;
            args.vehicle = made.carrier.value;
            scene.ui.openScreen(ScreenId::LaunchRecover, std::move(args));
        }
        ImGui::End();
        // The stack is drawn after the host window's End, and the fighters are counted after it,
        // so a launch made in this frame is already included.
        stack.draw(scene.ui);
        launchedSeen = std::max(launchedSeen, fightersInSpace(session->state, session->empire, made.fighter));
    };
    // Hands the state of the window stack to the probe, which the runner is given for the script's
    // expectations.
    auto const afterFrame = [&] { test::readFrame(probe, stack); };
    std::vector<std::string> const pictures =
        test::runScriptScene(*device, scene, runner, probe, "launch_recover", 300, draw, afterFrame);
    EXPECT_TRUE(runner.finished()) << runner.failureText();
    EXPECT_FALSE(runner.failed()) << runner.failureText();
    EXPECT_EQ(pictures, (std::vector<std::string>{"launched", "recovered"}));
    // Exactly five at the peak: a second launch before the recovery would show as more. Aboard,
    // the count goes 12, 7 and back to 12.
    EXPECT_EQ(launchedSeen, 5);
    EXPECT_EQ(aboard(session->state, made.carrier), 12);
    EXPECT_EQ(fightersInSpace(session->state, session->empire, made.fighter), 0);
    // "Move Five" is step 1, and choosing it stores the step in the empire's own settings.
    EXPECT_EQ(session->state.empires[0].interface_settings.units_step, 1);

    std::filesystem::path const saved = std::filesystem::current_path() / "launch_recover.sav";
    ASSERT_TRUE(session->saveGame(saved, "Launch Test").ok());
    // Reading the file gives a separate state, so the two checks below test what was written and
    // not the running session.
    auto const loaded = game::loadSavedGame(saved);
    ASSERT_TRUE(loaded.ok()) << loaded.error();
    EXPECT_EQ(aboard(loaded.value().state, made.carrier), 12);
    EXPECT_EQ(fightersInSpace(loaded.value().state, session->empire, made.fighter), 0);

    // The windows go first, while the session they draw from still exists. The scene was declared
    // before the stack and so outlives it, and its opener must not keep references to it.
    stack.clear();
    scene.ui.opener = {};
    scene.ui.session = nullptr;
    pendingUnitsStep() = {};
}

}  // namespace
}  // namespace vastrel::client::classic
