// The network bars of a game on 127.0.0.1 and the mods' panels key, as a
// person sees them in a real window: the host's bar with its empire list,
// a chat line typed and sent, the joined player's bar showing it as its
// newest line; and, in a game with the keys test mod, the panel key
// flipping the selected ship's report to the mods' panels. Each is held
// against a stored picture.
#include "client/classic/main_window_driver.h"
#include "client/classic/signals_mod.h"
#include "client/classic/transport_fixture.h"
#include "client/sample_game.h"

#include "client/classic/kit/kit_sounds.h"
#include "client/classic/main_window/main_window.h"
#include "client/classic/main_window/net_status.h"
#include "client/classic/mod_ui/mod_interface.h"
#include "client/gfx/imgui_scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::FrontRun;
using testing::FrontScene;
using testing::GameFrames;
using testing::RunHooks;

using StatusBarsScene = gfx::test::SizedDeviceTest<1024, 768>;

// The loopback game of the transport tests, made and ended by hand.
class LoopbackGame final : public testing::TransportTest {
public:
    // The test runner does not run this object, so the constructor and destructor make the calls
    // it would make around a test.
    LoopbackGame() { SetUp(); }
    ~LoopbackGame() override { TearDown(); }
    // Pure virtual in GoogleTest's base class; without a body here the class could not be
    // instantiated.
    void TestBody() override {}

    using TransportTest::clientGame;
    using TransportTest::clientTransport;
    using TransportTest::framesUntil;
    using TransportTest::hostGame;
    using TransportTest::hostTransport;
    using TransportTest::startGame;
    using TransportTest::startSessions;
};

TEST_F(StatusBarsScene, TheHostsAndTheJoinedPlayersBarsShowTheGameAndItsChat) {
    LoopbackGame loopback;
    loopback.startGame(true);
    // A fatal check inside a helper leaves just that helper, so the test has to ask and stop by
    // itself.
    if (HasFatalFailure()) return;
    loopback.startSessions();
    // Taken before the owning pointer is moved into the client's frames below. The move leaves the
    // session at its address, so the hook can go on using this pointer.
    ClassicSession* const clientSession = loopback.clientGame.get();
    std::vector<std::string> sounds;
    setKitSoundListener([&sounds](std::string_view name) { sounds.emplace_back(name); });

    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    // Lives outside the frames, so that what a click opens lasts into the next frame and can be
    // checked after the run.
    StatusBarsState hostBars;
    GameFrames host;
    host.session = std::move(loopback.hostGame);
    host.overMain = [&hostBars](UiContext& ui) { drawNetStatus(ui, hostBars); };
    FrontRunner hostFronts(makeFrontScreen(FrontId::Intro));
    // The field is clicked before the text is typed, to give it the focus. The percent signs would
    // be garbled if the line were ever used as a printf format, so the log and the picture must
    // show them as typed.
    std::string const hostScript = "wait 6\n"
                                   "click item \"Empires\"\n"
                                   "wait 3\n"
                                   "screenshot host\n"
                                   "click item \"Chat\"\n"
                                   "wait 3\n"
                                   "click item \"##say\"\n"
                                   "wait 2\n"
                                   "text \"Hello %n%s\"\n"
                                   "wait 2\n"
                                   "key Enter\n"
                                   "wait 3\n"
                                   "screenshot chat\n";
    FrontRun const hostRun = testing::runClassicFrames(*device, scene, hostFronts, host, hostScript, "status_bars");
    EXPECT_EQ(hostRun.pictures, (std::vector<std::string>{"host", "chat"}));
    EXPECT_TRUE(hostBars.hostEmpiresShown);
    EXPECT_TRUE(hostBars.chatShown);
    // One such sound over the whole script, although it clicks two buttons and a field.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ordbtn"), 1);
    auto const& hostLog = host.session->transport->log();
    // Stops here on an empty log, as back() below needs at least one line.
    ASSERT_FALSE(hostLog.empty());
    EXPECT_EQ(hostLog.back(), "[chat] you: Hello %n%s");

    // The joined player's program: no Empires button, the line as typed.
    StatusBarsState clientBars;
    GameFrames client;
    client.session = std::move(loopback.clientGame);
    client.overMain = [&clientBars](UiContext& ui) { drawNetStatus(ui, clientBars); };
    FrontRunner clientFronts(makeFrontScreen(FrontId::Intro));
    bool heard = false;
    RunHooks hooks;
    // The line comes over the network at no fixed frame, so each frame looks at the log's newest
    // line. Once heard, it stays heard, even if another line follows.
    hooks.afterFrame = [&](int) {
        auto const& log = clientSession->transport->log();
        heard = heard || (!log.empty() && log.back() == "[chat] Hal: Hello %n%s");
    };
    // Leaves 30 frames for the chat line to arrive and be drawn before the picture is taken.
    std::string const clientScript = "wait 30\n"
                                     "screenshot client\n";
    FrontRun const clientRun =
        testing::runClassicFrames(*device, scene, clientFronts, client, clientScript, "status_bars", hooks);
    setKitSoundListener({});
    EXPECT_EQ(clientRun.pictures, (std::vector<std::string>{"client"}));
    EXPECT_TRUE(heard);
    // The transports go with the loopback game's sessions.
    loopback.hostGame = std::move(host.session);
    loopback.clientGame = std::move(client.session);
}

TEST_F(StatusBarsScene, APanelKeyFlipsTheSelectedShipsReportToTheModsPanels) {
    std::filesystem::path const data = std::filesystem::path(VASTREL_TEST_DATA) / "client";
    game::GameState state = testing::sampleGame({testing::kHuman, testing::kComputer}, true);
    // The state names the same two mods whose folders the session's rules are made from further
    // down.
    state.mods = {{"keys", "1.0", "", true}, {"echo", "1.0", "", true}};
    game::EmpireId const viewer = testing::firstOfKind(state, testing::kHuman);
    // Viewer and ship are looked up now because the state is moved into the session below.
    game::VehicleId const ship = testing::firstVehicleOf(state, viewer);
    ASSERT_TRUE(ship.isSome());

    FrontScene scene(*device, 1024, 768, Widescreen::Classic);
    GameFrames game;
    game.drawMap = true;
    (void)testing::sessionSettings();
    game.session = std::make_unique<ClassicSession>(
        testing::rulesWithModFolders({data / "keys_mod", data / "echo_mod"}, "keys-scene-cache"), std::move(state),
        viewer, SessionMode::Local);
    RunHooks hooks;
    // The ship is asked for at frame 2, well within the script's first wait, so its report is up
    // by the first picture.
    hooks.beforeFrame = [&](int frame) {
        if (frame == 2) game.ui.selectVehicleRequest = ship;
    };
    // Starts as true so that the check below fails if frame 8 never comes. That frame lies before
    // the key press, as the script waits 10 frames first.
    bool shownBefore = true;
    hooks.afterFrame = [&](int frame) {
        if (frame == 8) shownBefore = game.main.modShown;
    };
    FrontRunner fronts(makeFrontScreen(FrontId::Intro));
    std::string const script = "wait 10\n"
                               "screenshot report\n"
                               "key Alt+G\n"
                               "wait 3\n"
                               "screenshot panels\n";
    FrontRun const run = testing::runClassicFrames(*device, scene, fronts, game, script, "mod_panel_key", hooks);
    EXPECT_EQ(run.pictures, (std::vector<std::string>{"report", "panels"}));
    EXPECT_FALSE(shownBefore);
    // Together with the value kept from frame 8 this shows a change from the report to the panels,
    // not panels that were open all along.
    EXPECT_TRUE(game.main.modShown);
}

}  // namespace
}  // namespace vastrel::client::classic
