// The Multiplayer screen in real windows of two programs on 127.0.0.1: this
// program joins, and starts a copy of itself that hosts through the start
// request "multiplayer:host" with a user folder of its own. Pictures of the
// host form, the join form with its table of local games and the key panel
// shown after the host changed its key; known_hosts.txt of the joining user
// folder gains its one line on the first join and keeps it when the panel
// is not confirmed. Then the lobby of both: the host adds a computer and
// says Ready, the joined player picks a race, says Ready and chats, both
// lobbies' pictures are taken, the host starts, and both programs hand the
// game over to a classic session, the joined one with the first state the
// host sent. UPnP and LAN discovery stay off.
#include "client/classic/front/front_runner.h"
#include "client/classic/front/multiplayer_screen.h"
#include "client/classic/front/pbem_screen.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/client_transport.h"
#include "client/classic/session/host_transport.h"
#include "core/process.h"
#include "core/program_folder.h"
#include "core/text_encoding.h"
#include "net/host_key.h"
#include "net/known_hosts.h"
#include "net/socket.h"
#include "netgame/client/client_session.h"
#include "netgame/host/host_session.h"
#include "support/this_process.h"
#include "support/wait_for.h"

#include "client/classic/kit_scene.h"
#include "client/gfx/stored_texts.h"
#include "client/sample_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

using classic::test::KitScene;
using classic::test::kSceneHeight;
using classic::test::kSceneWidth;

constexpr char kPortVariable[] = "VASTREL_TEST_HOST_PORT";
constexpr char kSignalVariable[] = "VASTREL_TEST_HOST_SIGNALS";
constexpr auto kDeadline = std::chrono::seconds(60);

std::string fileText(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

void writeFile(fs::path const& path, std::string const& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

net::Bytes32 secretOf(std::uint8_t fill) {
    net::Bytes32 secret{};
    std::fill(secret.begin(), secret.end(), fill);
    return secret;
}

// A host key file of a fixed secret, so that the pictures show the same
// fingerprints on every run.
void writeHostKey(fs::path const& path, std::uint8_t fill) {
    net::Bytes32 const secret = secretOf(fill);
    writeFile(path, net::hostKeyFileText(secret, net::HostKey::fromSecret(secret)));
}

std::size_t entryLines(fs::path const& knownHosts) {
    std::istringstream lines(fileText(knownHosts));
    std::size_t count = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line[0] != '#') ++count;
    }
    return count;
}

// The capture cut to the rows from `top` to `bottom` (window pixels).
gfx::Capture rowsOf(gfx::Capture const& whole, float top, float bottom) {
    std::int32_t const first = std::clamp(static_cast<std::int32_t>(top) - 4, 0, whole.height);
    std::int32_t const last = std::clamp(static_cast<std::int32_t>(bottom) + 4, first, whole.height);
    gfx::Capture cut;
    cut.width = whole.width;
    cut.height = last - first;
    std::size_t const row = static_cast<std::size_t>(whole.width) * 4;
    cut.pixels.assign(whole.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(first)),
                      whole.pixels.begin() + static_cast<std::ptrdiff_t>(row * static_cast<std::size_t>(last)));
    return cut;
}

using Sized = gfx::test::SizedDeviceTest<kSceneWidth, kSceneHeight>;

class MultiplayerWindows : public Sized {
protected:
    // The ports the system gives the test's hosts differ from run to run.
    gfx::test::TextsMask const addressPort{"([0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+):[0-9]+", "$1:(port)"};
    gfx::test::TextsMask const tcpPort{"TCP port [0-9]+", "TCP port (port)"};

    void SetUp() override {
        Sized::SetUp();
        // The classic preferences read once from a folder of their own; the
        // hosting program keeps the user folder it was started with.
        char const* const given = std::getenv("VASTREL_USER_DIR");
        std::string const userFolder = given != nullptr ? given : "";
        (void)testing::sessionSettings();
        if (!userFolder.empty()) vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(userFolder));
        scene = std::make_unique<KitScene>(*device);
        renderer.init(*device);
        script::setItemRecording(true);
        // Nothing leaves this computer: the host binds 127.0.0.1 and answers
        // no LAN query, and the search for games asks 127.0.0.1 alone, on a
        // port this test holds, so that no other program's game answers.
        auto quiet = net::bindUdp(0, false);
        ASSERT_TRUE(quiet.ok()) << quiet.error();
        quietPort = std::move(quiet).value();
        multiplayerNetwork() = MultiplayerNetwork{"127.0.0.1", false, {"127.0.0.1"}, quietPort.localPort()};
        multiplayerForm() = MultiplayerForm{};
        multiplayerForm().upnp = false;
        setKitSoundListener([this](std::string_view name) { sounds.emplace_back(name); });
    }
    void TearDown() override {
        setKitSoundListener({});
        script::setItemRecording(false);
        renderer.shutdown();
        scene.reset();
        Sized::TearDown();
    }

    MenuContext menuContext() {
        MenuContext menu;
        menu.rules = testing::sharedSampleRules();
        menu.fonts = &scene->fonts;
        menu.textures = &scene->textures;
        menu.scale = scene->placement.scale;
        menu.originX = scene->placement.originX;
        menu.originY = scene->placement.originY;
        menu.time = frames / 60.0;
        return menu;
    }

    // One frame of the runner's screen; the capture when asked for.
    std::optional<gfx::Capture> frame(FrontRunner& runner, bool capture = false) {
        std::optional<gfx::Extent> const extent = device->beginFrame({0.05f, 0.05f, 0.08f, 1});
        EXPECT_TRUE(extent);
        if (!extent) return std::nullopt;
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(static_cast<float>(extent->width), static_cast<float>(extent->height));
        io.AddMousePosEvent(mouse.x, mouse.y);
        ImGui::NewFrame();
        scene->beginFrame(frames);
        runner.frame(menuContext());
        ++frames;
        script::beginItemFrame();
        ImGui::Render();
        renderer.render(ImGui::GetDrawData());
        if (capture) device->requestCapture();
        device->endFrame();
        if (!capture) return std::nullopt;
        return device->takeCapture();
    }

    // Frames until `done`, on a generous deadline.
    template <class Done>
    bool framesUntil(FrontRunner& runner, Done done) {
        auto const end = std::chrono::steady_clock::now() + kDeadline;
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            frame(runner);
        }
        return true;
    }

    // A few frames, so that what the screen opened settles, and the picture.
    void expectPicture(FrontRunner& runner, std::string const& name) {
        for (int i = 0; i < 4; ++i) frame(runner);
        std::optional<gfx::Capture> const capture = frame(runner, true);
        ASSERT_TRUE(capture);
        gfx::test::expectStoredPicture(*capture, name + ".png", "client/classic/" + name + ".png");
    }

    // Presses the item the last frame drew under `text`, and moves the
    // pointer away again.
    void click(FrontRunner& runner, std::string_view text) {
        auto const& items = script::recordedItems();
        auto const target = std::find_if(items.begin(), items.end(),
                                         [&](script::UiItem const& item) { return script::itemCalled(item, text); });
        ASSERT_NE(target, items.end()) << "no item " << text;
        mouse = ImVec2((target->rect.left + target->rect.right) / 2, (target->rect.top + target->rect.bottom) / 2);
        frame(runner);
        ImGui::GetIO().AddMouseButtonEvent(0, true);
        frame(runner);
        ImGui::GetIO().AddMouseButtonEvent(0, false);
        frame(runner);
        mouse = ImVec2(-FLT_MAX, -FLT_MAX);
        frame(runner);
    }

    static std::optional<script::UiItem> tagged(std::string_view text) {
        for (script::UiItem const& tag : script::recordedTags()) {
            if (tag.text == text) return tag;
        }
        return std::nullopt;
    }

    // The lobby's picture from its game information down to its buttons:
    // the header and the log name the ports this run got.
    void expectLobbyPicture(FrontRunner& runner, std::string const& name) {
        for (int i = 0; i < 4; ++i) frame(runner);
        std::optional<gfx::Capture> const capture = frame(runner, true);
        ASSERT_TRUE(capture);
        std::optional<script::UiItem> const top =
            tagged("Simultaneous turns: everyone gives orders, then the host runs the turn.");
        ASSERT_TRUE(top);
        auto const& items = script::recordedItems();
        auto const leave = std::find_if(items.begin(), items.end(),
                                        [](script::UiItem const& item) { return item.text == "Leave"; });
        ASSERT_NE(leave, items.end());
        gfx::test::expectStoredPicture(rowsOf(*capture, top->rect.top, leave->rect.bottom), name + ".png",
                                       "client/classic/" + name + ".png");
    }

    static bool logHas(MultiplayerScreen const& screen, std::string const& line) {
        return std::find(screen.log.begin(), screen.log.end(), line) != screen.log.end();
    }

    static net::LobbySlot const* slotOf(net::Lobby const& lobby, std::string_view player) {
        auto const found = std::find_if(lobby.slots.begin(), lobby.slots.end(),
                                        [&](net::LobbySlot const& slot) { return slot.player == player; });
        return found != lobby.slots.end() ? &*found : nullptr;
    }

    static MultiplayerScreen* screenOf(FrontRunner& runner) {
        return dynamic_cast<MultiplayerScreen*>(runner.current());
    }

    std::unique_ptr<KitScene> scene;
    gfx::ImGuiRenderer renderer;
    int frames = 0;
    net::UdpSocket quietPort;
    ImVec2 mouse{-FLT_MAX, -FLT_MAX};
    std::vector<std::string> sounds;
};

constexpr char kChatLine[] = "Hello from Ann";

// The hosting program: this test program again, started by the joining
// test with the port and the folder of the signal files.
class MultiplayerHostProcess : public MultiplayerWindows {
protected:
    // The port the joining test gave goes into the form, with the host's
    // name; the folder of the signal files, empty when either is missing.
    static fs::path hostEnvironment() {
        char const* const port = std::getenv(kPortVariable);
        char const* const signals = std::getenv(kSignalVariable);
        EXPECT_NE(port, nullptr);
        EXPECT_NE(signals, nullptr);
        if (port == nullptr || signals == nullptr) return {};
        multiplayerForm().port = std::atoi(port);
        multiplayerForm().playerName = "Hal";
        return signals;
    }
};

TEST_F(MultiplayerHostProcess, DISABLED_HostsUntilAskedToStop) {
    fs::path const signals = hostEnvironment();
    ASSERT_FALSE(signals.empty());
    FrontRunner runner(frontScreenByName("multiplayer:host"));
    frame(runner);
    MultiplayerScreen* const screen = screenOf(runner);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->error, "");
    ASSERT_TRUE(screen->hostSession);
    EXPECT_EQ(screen->page, 3);
    EXPECT_FALSE(screen->hostSession->settings().upnp);
    EXPECT_FALSE(screen->hostSession->settings().lanDiscovery);
    writeFile(signals / "hosting", "");
    EXPECT_TRUE(framesUntil(runner, [&] { return fs::exists(signals / "stop"); }));
    EXPECT_TRUE(screenOf(runner) != nullptr && screenOf(runner)->hostSession);
}

// The hosting program of the lobby: hosts with no computer empire, adds
// one and says Ready before it tells the joining test; once that test took
// its picture it takes its own, starts the game and pumps it until told to
// stop.
TEST_F(MultiplayerHostProcess, DISABLED_HostsALobbyAndStartsTheGame) {
    fs::path const signals = hostEnvironment();
    ASSERT_FALSE(signals.empty());
    multiplayerForm().computerPlayers = 0;
    multiplayerForm().humanPlayers = 2;
    FrontRunner runner(frontScreenByName("multiplayer:host"));
    frame(runner);
    MultiplayerScreen* const screen = screenOf(runner);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->hostSession);
    frame(runner);
    click(runner, "Add Computer");
    ASSERT_EQ(screen->hostSession->lobby().slots.size(), 3u);
    click(runner, "Ready");
    ASSERT_TRUE(slotOf(screen->hostSession->lobby(), "Hal")->ready);
    writeFile(signals / "hosting", "");

    ASSERT_TRUE(framesUntil(runner, [&] { return fs::exists(signals / "joined-ready"); }));
    ASSERT_TRUE(framesUntil(runner, [&] {
        net::LobbySlot const* const ann = slotOf(screen->hostSession->lobby(), "Ann");
        return ann != nullptr && ann->ready && logHas(*screen, std::string("[chat] Ann: ") + kChatLine);
    }));
    expectLobbyPicture(runner, "multiplayer_lobby_host");
    click(runner, "Start Game");
    ASSERT_TRUE(framesUntil(runner, [&] { return runner.session() != nullptr; })) << screen->error;
    ClassicSession& game = *runner.session();
    EXPECT_EQ(game.mode, SessionMode::Network);
    ASSERT_NE(dynamic_cast<HostTransport*>(game.transport.get()), nullptr);
    EXPECT_EQ(game.empire.value, static_cast<HostTransport&>(*game.transport).hostSession().hostEmpire());
    writeFile(signals / "started", "");
    EXPECT_TRUE(framesUntil(runner, [&] {
        game.update();
        return fs::exists(signals / "stop");
    }));
}

class MultiplayerScreenScene : public MultiplayerWindows {
protected:
    void SetUp() override {
        MultiplayerWindows::SetUp();
        auto const* info = ::testing::UnitTest::GetInstance()->current_test_info();
        root = fs::path(VASTREL_BINARY_DIR) / "test-tmp" / ("multiplayer-scene." + std::to_string(vastrel::test::processId()) + "." +
                                                            info->name());
        std::error_code ignored;
        fs::remove_all(root, ignored);
        fs::create_directories(hostUser());
        fs::create_directories(joinUser());
        fs::create_directories(signals());
        vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(joinUser()));
        // A port the system gave this test a moment ago, for both hosts.
        auto listener = net::listenTcp("127.0.0.1", 0);
        ASSERT_TRUE(listener.ok()) << listener.error();
        port = listener.value().localPort();
    }
    void TearDown() override {
        host = core::ChildProcess();
        std::error_code ignored;
        fs::remove_all(root, ignored);
        MultiplayerWindows::TearDown();
    }

    fs::path hostUser() const { return root / "host-user"; }
    fs::path joinUser() const { return root / "join-user"; }
    fs::path signals() const { return root / "signals"; }
    fs::path knownHosts() const { return joinUser() / net::kKnownHostsFileName; }

    // Starts the hosting program and waits until it hosts.
    void startHost(std::string const& test = "DISABLED_HostsUntilAskedToStop") {
        std::error_code ignored;
        fs::remove(signals() / "hosting", ignored);
        fs::remove(signals() / "stop", ignored);
        core::ChildOptions options;
        options.arguments = {core::pathToUtf8(core::runningProgramPath()), "--gtest_also_run_disabled_tests",
                             "--gtest_filter=MultiplayerHostProcess." + test};
        options.environment = {{"VASTREL_USER_DIR", hostUser().string()},
                               {kPortVariable, std::to_string(port)},
                               {kSignalVariable, signals().string()}};
        options.outputFile = root / ("host-" + std::to_string(++hostRuns) + ".log");
        auto started = core::ChildProcess::start(options);
        ASSERT_TRUE(std::holds_alternative<core::ChildProcess>(started)) << std::get<std::string>(started);
        host = std::move(std::get<core::ChildProcess>(started));
        ASSERT_TRUE(vastrel::test::waitFor([&] { return fs::exists(signals() / "hosting") || host.exitCode(); },
                                           kDeadline))
            << fileText(options.outputFile);
        ASSERT_TRUE(fs::exists(signals() / "hosting")) << fileText(options.outputFile);
    }

    void stopHost() {
        writeFile(signals() / "stop", "");
        std::optional<int> const code = host.wait(60000);
        EXPECT_EQ(code, 0) << fileText(root / ("host-" + std::to_string(hostRuns) + ".log"));
    }

    fs::path root;
    std::uint16_t port = 0;
    core::ChildProcess host;
    int hostRuns = 0;
};

TEST_F(MultiplayerScreenScene, HostsJoinsAndAsksBeforeTrustingANewHostKey) {
    writeHostKey(hostUser() / net::kHostKeyFileName, 0x11);
    startHost();

    // The host form, as a player who has not hosted yet sees it.
    {
        FrontRunner runner(makeMultiplayerScreen(""));
        screenOf(runner)->page = 1;
        expectPicture(runner, "multiplayer_host_form");
    }

    // The first join trusts the host's key and writes it down.
    std::string const target = "multiplayer:join=127.0.0.1:" + std::to_string(port);
    {
        FrontRunner runner(frontScreenByName(target));
        frame(runner);
        MultiplayerScreen* const screen = screenOf(runner);
        ASSERT_NE(screen, nullptr);
        ASSERT_EQ(screen->error, "");
        EXPECT_TRUE(framesUntil(runner, [&] { return !screen->hostFingerprint.empty(); }));
        EXPECT_EQ(screen->keyProblem, 0);
        EXPECT_EQ(entryLines(knownHosts()), 1u);
        auto const hostKey = net::readHostKeyFile(hostUser() / net::kHostKeyFileName);
        ASSERT_TRUE(hostKey.ok()) << hostKey.error();
        EXPECT_EQ(net::knownHostKey(knownHosts(), "127.0.0.1", port), hostKey.value().handshake.publicKey);
    }
    std::string const trusted = fileText(knownHosts());

    // The join form with the table of games on the local network, the form
    // as the player left it but for the port, which is the test's own.
    {
        FrontRunner runner(frontScreenByName("multiplayer:browse"));
        frame(runner);
        MultiplayerScreen* const screen = screenOf(runner);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->page, 2);
        screen->form.port = 6720;
        expectPicture(runner, "multiplayer_join_form");
        EXPECT_TRUE(screen->lanFinder.isOpen());
    }

    // The host made a new key: its file went and it hosts again.
    stopHost();
    fs::remove(hostUser() / net::kHostKeyFileName);
    writeHostKey(hostUser() / net::kHostKeyFileName, 0x22);
    startHost();
    {
        FrontRunner runner(frontScreenByName(target));
        frame(runner);
        MultiplayerScreen* const screen = screenOf(runner);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(framesUntil(runner, [&] { return screen->keyProblem != 0; }));
        EXPECT_EQ(screen->keyProblem, 1);
        for (int i = 0; i < 4; ++i) frame(runner);
        std::optional<gfx::Capture> const capture = frame(runner, true);
        ASSERT_TRUE(capture);
        // The panel alone: the lines around it name the port this run got.
        auto const& tags = script::recordedTags();
        auto const warning = std::find_if(tags.begin(), tags.end(), [](script::UiItem const& tag) {
            return tag.text.starts_with("This computer trusts the key ");
        });
        ASSERT_NE(warning, tags.end());
        auto const& items = script::recordedItems();
        auto const cancel = std::find_if(items.begin(), items.end(),
                                         [](script::UiItem const& item) { return item.text == "Cancel##key"; });
        ASSERT_NE(cancel, items.end());
        // From the panel's first line on: the line just above names the port.
        gfx::test::expectStoredPicture(rowsOf(*capture, warning->rect.top + 4, cancel->rect.bottom),
                                       "multiplayer_key_panel.png", "client/classic/multiplayer_key_panel.png");
        EXPECT_EQ(fileText(knownHosts()), trusted);
    }
    stopHost();
}

TEST_F(MultiplayerScreenScene, TwoPlayersMeetInTheLobbyAndBothReachTheGame) {
    writeHostKey(hostUser() / net::kHostKeyFileName, 0x33);
    startHost("DISABLED_HostsALobbyAndStartsTheGame");
    multiplayerForm().playerName = "Ann";
    FrontRunner runner(frontScreenByName("multiplayer:join=127.0.0.1:" + std::to_string(port)));
    frame(runner);
    MultiplayerScreen* const screen = screenOf(runner);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->error, "");
    // In the lobby with the host ready and its computer empire.
    ASSERT_TRUE(framesUntil(runner, [&] {
        if (!screen->clientSession) return false;
        net::Lobby const& lobby = screen->clientSession->lobby();
        net::LobbySlot const* const hal = slotOf(lobby, "Hal");
        return lobby.slots.size() == 3 && slotOf(lobby, "Ann") != nullptr && hal != nullptr && hal->ready;
    })) << screen->error;

    // The second race choice, picked in the combo.
    std::vector<game::RacePreset> const& presets = testing::sharedSampleRules()->racePresets;
    ASSERT_GE(screen->raceChoices.size(), 2u);
    game::RacePreset const& chosen = presets[screen->raceChoices[1]];
    click(runner, "Your race");
    click(runner, chosen.name);
    EXPECT_EQ(screen->form.raceIndex, 1);
    click(runner, "Ready");
    std::copy(std::begin(kChatLine), std::end(kChatLine), screen->chatText.begin());
    frame(runner);
    click(runner, "Send");
    EXPECT_EQ(screen->chatText[0], '\0');
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ordbtn"), 1);
    ASSERT_TRUE(framesUntil(runner, [&] {
        net::LobbySlot const* const ann = slotOf(screen->clientSession->lobby(), "Ann");
        return ann != nullptr && ann->ready && ann->empire.preset == chosen.folder &&
               logHas(*screen, std::string("[chat] Ann: ") + kChatLine);
    }));
    expectLobbyPicture(runner, "multiplayer_lobby_joined");
    writeFile(signals() / "joined-ready", "");

    // The host starts: the joined program holds the first state in its
    // classic session, which took the client session over.
    ASSERT_TRUE(framesUntil(runner, [&] { return runner.session() != nullptr; })) << screen->error;
    ClassicSession const& game = *runner.session();
    EXPECT_EQ(game.mode, SessionMode::Network);
    auto const* const way = dynamic_cast<ClientTransport const*>(game.transport.get());
    ASSERT_NE(way, nullptr);
    net::ClientSession const& joined = way->clientSession();
    ASSERT_TRUE(joined.game());
    EXPECT_EQ(game.empire.value, joined.empire());
    EXPECT_EQ(game.gameId, joined.gameId());
    EXPECT_NE(game.gameId, 0u);
    EXPECT_EQ(game.state.turn, joined.game()->turn);
    EXPECT_EQ(game.state.empires.size(), 3u);
    EXPECT_TRUE(vastrel::test::waitFor([&] { return fs::exists(signals() / "started"); }, kDeadline));
    stopHost();
}

}  // namespace
}  // namespace vastrel::client::classic
