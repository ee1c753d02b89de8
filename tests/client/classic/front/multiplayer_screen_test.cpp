// The Multiplayer screen on a Dear ImGui context without a window, hosting
// and joining real network sessions on 127.0.0.1: its start requests, the
// form it keeps and clamps, hosting with the computer empires' races and the
// host-key failures, joining with the trust of host keys on first use, the
// key panel, that no typed password outlives the session it went into, and
// the lobby: the empire sent once, the other mods, the slots, the start and
// its hand-over of the network sessions, the options and the chat.
#include "client/classic/front/multiplayer_screen.h"
#include "client/classic/front/pbem_screen.h"
#include "client/classic/kit/kit_sounds.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/client_transport.h"
#include "client/classic/session/host_transport.h"
#include "client/classic/session/pbem_files.h"
#include "client/classic/settings/classic_settings.h"
#include "client/script/ui_items.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/codec/saved_game.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/state_digest.h"
#include "game/turn/empire_view.h"
#include "net/host_key.h"
#include "net/known_hosts.h"
#include "net/password_work.h"
#include "net/secrets.h"
#include "net/verifier.h"
#include "net/socket.h"
#include "netgame/client/client_session.h"
#include "netgame/host/host_session.h"
#include "netgame/lan/discovery.h"
#include "netgame/protocol/message_type.h"
#include "support/loopback.h"
#include "support/this_process.h"

#include "client/classic/classic_imgui_context.h"
#include "client/sample_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Both secrets contain the word "secret", so a search for that one word finds either of them, as
// the check of the remembered form does in
// NoTypedPasswordReachesTheLogTheFilesOrTheRememberedForm.
constexpr char kSecret[] = "hunter-two-secret";
constexpr char kJoinSecret[] = "door-word-secret";

// Reads in binary, so that two readings compare byte for byte on every platform. A file that
// cannot be opened gives an empty string and no failure; two readings of a missing file would
// therefore compare equal.
std::string fileText(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream all;
    all << in.rdbuf();
    return all.str();
}

// Port 0 lets the system choose, and the number it chose is handed on while the listener itself
// goes at the return. The port is therefore known to be free only up to that moment. On failure it
// answers 1, which is still within the range the form keeps.
std::uint16_t freePort() {
    auto listener = net::listenTcp("127.0.0.1", 0);
    EXPECT_TRUE(listener.ok());
    return listener.ok() ? listener.value().localPort() : std::uint16_t(1);
}

// Looks at the whole buffer and not only at the text up to the first zero byte. A field cleared by
// zeroing its first character would read as empty while the rest of the password still lay behind
// it.
bool allZero(FormField const& field) {
    return std::all_of(field.begin(), field.end(), [](char c) { return c == '\0'; });
}

// Matches a part of a line, because log lines carry a prefix such as "[joined]" or "[chat]" and
// callers may look for the text after it.
bool logHas(MultiplayerScreen const& screen, std::string_view text) {
    return std::any_of(screen.log.begin(), screen.log.end(),
                       [&](std::string const& line) { return line.find(text) != std::string::npos; });
}

// The whole log as one text, streamed into failure messages so that a join that timed out shows
// how far it came.
std::string logText(MultiplayerScreen const& screen) {
    std::string text;
    for (std::string const& line : screen.log) text += line + "\n";
    return text;
}

// The computer empires' slots in lobby order.
std::vector<net::LobbySlot> computerSlots(net::Lobby const& lobby) {
    // The slots are copied, so the result keeps what the lobby held at the call even if slots are
    // added or removed afterwards.
    std::vector<net::LobbySlot> found;
    std::copy_if(lobby.slots.begin(), lobby.slots.end(), std::back_inserter(found),
                 [](net::LobbySlot const& slot) { return slot.kind == 1; });
    return found;
}

// The fixture stands in for the program around the screen: it draws the frames, feeds the mouse,
// and records in its members what the screen asks of the menu, which tests then compare.
// Everything runs on the test's own thread, so a session moves on only when a frame or a poll
// gives it the chance.
class MultiplayerScreenTest : public ::testing::Test {
protected:
    // The settings here are global to the process: the user directory, the password work, the
    // remembered form, the log level, the item recording and the sound listener. They are set
    // before a test makes its first screen, because a screen takes the remembered form over when
    // it is constructed.
    void SetUp() override {
        (void)testing::sessionSettings();
        // Far less work than the 131072 and 3 that TearDown sets, so that the many joins with
        // passwords do not dominate the running time. It has to come before a session derives
        // anything from a password.
        net::setDefaultPasswordWork(net::PasswordWork{8, 1});
        auto const* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test's name keep test programs that run side by side out of each
        // other's folders. Process ids are used again by the system, which is why a folder left
        // from an earlier run is removed first.
        user = fs::path(VASTREL_BINARY_DIR) / "test-tmp" /
               ("multiplayer-user." + std::to_string(vastrel::test::processId()) + "." + info->name());
        std::error_code ignored;
        fs::remove_all(user, ignored);
        fs::create_directories(user);
        vastrel::test::setVariable("VASTREL_USER_DIR", vastrel::core::pathToUtf8(user));
        // The remembered form outlives the screens, as a screen writes its form there when it
        // goes. Without this reset, names, ports and race choices of the previous test would
        // appear in the first screen of this one.
        multiplayerForm() = MultiplayerForm{};
        multiplayerNetwork() = MultiplayerNetwork{"127.0.0.1", false, {"127.0.0.1"}, 0};
        // Set after the reset above, which would otherwise put the default port back. A port of
        // the test's own keeps hosting tests in parallel programs from meeting on one number.
        multiplayerForm().port = freePort();
        multiplayerForm().upnp = false;  // nothing leaves this computer
        context = testing::classicContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1024, 768);
        // Tells Dear ImGui that the backend takes textures as they change, so NewFrame does not
        // demand a font atlas built beforehand. Nothing is uploaded, as there is no renderer.
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
        // Without the recording, item(), itemsCalled() and hasTag() would find nothing, since they
        // look at the recorded widgets and texts and not at pixels.
        script::setItemRecording(true);
        menu.rules = testing::sharedSampleRules();
        // These callbacks capture the fixture and move what they get into its members. A screen or
        // session handed over thus lives on after the screen that made it, and a test sees the
        // hand-over by looking at shown, given or started.
        menu.showFront = [this](FrontId id) { shown.push_back(id); };
        menu.setFront = [this](std::unique_ptr<FrontScreen> screen) { given = std::move(screen); };
        menu.startGame = [this](std::unique_ptr<ClassicSession> session) { started.push_back(std::move(session)); };
        setKitSoundListener([this](std::string_view name) { sounds.emplace_back(name); });
        logLevel = core::logLevel();
        // Debug lets the most talkative lines through as well, which matters to the test that
        // searches the recent log lines for typed passwords.
        core::setLogLevel(core::LogLevel::Debug);
    }
    // The order matters. Dropping a hosting session can write a last save, as ResumeTest shows, so
    // started and host are emptied while the user folder still exists; cleared later, they could
    // put files back into a folder already removed. The global settings are given back for the
    // next test in the same process.
    void TearDown() override {
        core::setLogLevel(logLevel);
        setKitSoundListener({});
        started.clear();
        host.reset();
        script::setItemRecording(false);
        // The contexts belong to the fixture and not to the screens, which a test has usually
        // destroyed by now. The map's keys are therefore only compared as addresses and not
        // followed.
        for (auto const& [screen, own] : contexts) ImGui::DestroyContext(own);
        ImGui::DestroyContext(context);
        std::error_code ignored;
        fs::remove_all(user, ignored);
        net::setDefaultPasswordWork(net::PasswordWork{131072, 3});
    }

    // The screen's own Dear ImGui context when it has one, as a second
    // program would, else the test's.
    void use(MultiplayerScreen const& screen) {
        // A screen without an entry falls back to the shared context. Every frame and click passes
        // through here, because Dear ImGui keeps one current context, and drawing one screen would
        // otherwise go into the context left by the other.
        auto const own = contexts.find(&screen);
        ImGui::SetCurrentContext(own != contexts.end() ? own->second : context);
    }
    void giveOwnContext(MultiplayerScreen const& screen) {
        // Made while none is current, so that it becomes the current one.
        ImGui::SetCurrentContext(nullptr);
        // Dear ImGui makes a new context the current one only if there is none, so the settings
        // that follow reach the new context. With separate contexts, the mouse, the focus and
        // widgets of the same label in two screens do not mix.
        ImGuiContext* const made = testing::classicContext();
        ImGuiIO& io = ImGui::GetIO();
        io.DisplaySize = ImVec2(1024, 768);
        io.BackendFlags |= ImGuiBackendFlags_RendererHasTextures;
        contexts[&screen] = made;
        // The test's context becomes current again, so that code calling ImGui::GetIO() directly
        // still reaches it after a second screen got its own.
        ImGui::SetCurrentContext(context);
    }

    void frame(MultiplayerScreen& screen) {
        // One complete frame: the screen draws, and through drawing also works its network
        // session, then the recording of this frame is closed. What item() and hasTag() see is the
        // frame drawn last, whichever screen it was, so with two screens the one to be examined
        // must be drawn once more before looking.
        use(screen);
        ImGui::NewFrame();
        screen.draw(menu);
        ImGui::Render();
        script::beginItemFrame();
    }

    // Gives the first match in drawing order as a copy, which stays usable while later frames
    // replace the recording. Where a label may occur several times, itemsCalled() gives them all.
    static std::optional<script::UiItem> item(std::string_view text) {
        for (script::UiItem const& found : script::recordedItems()) {
            if (script::itemCalled(found, text)) return found;
        }
        return std::nullopt;
    }

    // Presses the item the last frame drew under `text`.
    void click(MultiplayerScreen& screen, std::string_view text) {
        // The rectangle comes from the last recorded frame, so the screen to be pressed must have
        // been drawn last. A missing item ends only this function, with a failure; the test itself
        // goes on after the call.
        std::optional<script::UiItem> const target = item(text);
        ASSERT_TRUE(target) << "no item " << text;
        use(screen);
        ImGuiIO& io = ImGui::GetIO();
        // Moving, pressing and releasing each get a frame of their own. Dear ImGui finds out what
        // the mouse is over while widgets are drawn, and an ordinary button acts on the release,
        // so all three events in one frame would not be a dependable click.
        io.AddMousePosEvent((target->rect.left + target->rect.right) / 2, (target->rect.top + target->rect.bottom) / 2);
        frame(screen);
        io.AddMouseButtonEvent(0, true);
        frame(screen);
        io.AddMouseButtonEvent(0, false);
        frame(screen);
        // What the press changed is drawn.
        frame(screen);
    }

    // Hosting on 127.0.0.1 only, with nothing asked of the router or the
    // local network.
    static net::HostSettings loopbackSettings(std::uint16_t port) {
        net::HostSettings settings;
        settings.upnp = false;
        settings.lanDiscovery = false;
        settings.bindAddress = "127.0.0.1";
        // With port 0 the system picks a free one when the session starts; boundPort() then tells
        // which.
        settings.port = port;
        return settings;
    }

    // The sample data set read again, as if those mods were enabled.
    static std::shared_ptr<game::Rules const> rulesWithMods(std::vector<mods::ModRef> enabled) {
        // The shared sample rules are constant and used by other tests, so a second set is loaded
        // and changed. Only the list of mods is replaced; no file of a mod is read, which is why
        // the folders named by the callers need not exist.
        ruleset::LoadResult loaded = ruleset::loadRuleset(testing::kSampleInstall / "Data");
        // Thrown and not asserted, because a fatal gtest assertion returns without a value and so
        // cannot stand in a function that has a result.
        if (!loaded.ruleset) throw std::runtime_error("the sample data set did not load");
        loaded.ruleset->mods = std::move(enabled);
        return std::make_shared<game::Rules const>(std::move(*loaded.ruleset), testing::kSampleInstall);
    }

    // A host of the test's own on 127.0.0.1 with the key of `keyFile`, on
    // `port` (0: one the system chooses).
    void startHost(fs::path const& keyFile, std::uint16_t port = 0,
                   std::shared_ptr<game::Rules const> hostRules = nullptr) {
        net::HostSettings settings = loopbackSettings(port);
        settings.gameName = "Test host";
        settings.hostPlayer = net::HostPlayer{"Hal", "", {}};
        // The key file decides who the host is. A name not used before in this test's folder makes
        // a new key, so host-a.txt and host-b.txt are two different hosts, while the same file
        // would bring the same host back.
        auto key = net::loadHostKey(keyFile);
        ASSERT_TRUE(key.ok()) << key.error();
        settings.hostKey = key.value().handshake;
        // Kept for the tests, which compare it with the key the screen shows and with the one
        // written to the known hosts.
        hostPublicKey = key.value().handshake.publicKey;
        // A test that passes no rules hosts with the very set the joining screens use, so the
        // comparison of mods finds no difference.
        host = std::make_unique<net::HostSession>(hostRules ? hostRules : menu.rules, settings);
        std::optional<std::string> const failed = host->start();
        ASSERT_FALSE(failed) << *failed;
    }

    // Frames of the screen with the test's host working too, until `done`.
    template <class Done>
    bool framesUntil(MultiplayerScreen& screen, Done done) {
        // Host and screen share one thread, so both are worked in turn; waiting on one alone would
        // leave the other's messages unanswered. The result is false if the condition has not come
        // true within 20 seconds.
        return net::test::waitUntil(done,
                                    [&] {
                                        // Tests whose host is itself a screen have no host here,
                                        // and then only the frames run.
                                        if (host) (void)host->poll(1);
                                        frame(screen);
                                    },
                                    std::chrono::milliseconds(20000));
    }

    // A join screen aimed at the test's host, as a player fills it in.
    std::unique_ptr<MultiplayerScreen> joiner(std::string_view name = "Ann") {
        // The empty start request leaves the screen on its first page, and page 2 is then set by
        // hand to be the join form. Without a host of the test's own the port is 1, enough for
        // joins that are refused before they connect.
        auto screen = std::make_unique<MultiplayerScreen>("");
        screen->page = 2;
        setFieldText(screen->playerName, name);
        setFieldText(screen->hostAddress, "127.0.0.1");
        screen->form.port = host ? host->boundPort() : 1;
        return screen;
    }

    // Joins and waits for the "joined" step to show the host's fingerprint.
    void joinUntilKeyShown(MultiplayerScreen& screen) {
        // The call returns before the connection is complete: a refusal by the form is known at
        // once in error, while the fingerprint comes only after messages have gone both ways.
        screen.joinGame(menu);
        ASSERT_EQ(screen.error, "");
        ASSERT_TRUE(screen.clientSession);
        EXPECT_TRUE(framesUntil(screen, [&] { return !screen.hostFingerprint.empty(); })) << logText(screen);
    }

    fs::path knownHosts() const { return knownHostsPath(); }

    // A screen hosting as Hal with that many computer empires; two human
    // slots, Hal's and an open one.
    std::unique_ptr<MultiplayerScreen> hosting(std::int32_t computers) {
        // The lobby of this host has the human slots and the computers together, for example three
        // slots for hosting(1). Failures are reported but not fatal, because the function must
        // return the screen.
        auto screen = std::make_unique<MultiplayerScreen>("");
        screen->page = 1;
        setFieldText(screen->playerName, "Hal");
        screen->form.computerPlayers = computers;
        screen->form.humanPlayers = 2;
        screen->form.port = freePort();
        screen->hostGame(menu);
        EXPECT_EQ(screen->error, "");
        EXPECT_TRUE(screen->hostSession);
        return screen;
    }

    // A join screen aimed at a screen that hosts.
    std::unique_ptr<MultiplayerScreen> joinerOf(MultiplayerScreen const& hoster, std::string_view name = "Ann") {
        // With no host of the test's own joiner() falls back to port 1, so the port is set again
        // from the screen that hosts. That screen must still hold its session, which it gives away
        // when the game starts.
        auto screen = joiner(name);
        screen->form.port = hoster.hostSession->boundPort();
        giveOwnContext(*screen);
        return screen;
    }

    // Frames of both screens in turn, until `done`.
    template <class Done>
    bool bothUntil(MultiplayerScreen& one, MultiplayerScreen& other, Done done) {
        // Each screen works its own session while it draws. The second argument is drawn last in
        // each round, so when this returns the recorded items are normally those of `other`; tests
        // that look at `one` draw it again first.
        return net::test::waitUntil(done,
                                    [&] {
                                        frame(one);
                                        frame(other);
                                    },
                                    std::chrono::milliseconds(20000));
    }

    // Compares the whole text, unlike logHas(), so a longer line that merely contains the words
    // does not count. Tags are texts that were drawn, while recordedItems() holds what can be
    // pressed.
    static bool hasTag(std::string_view text) {
        std::vector<script::UiItem> const& tags = script::recordedTags();
        return std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == text; });
    }
    static std::vector<script::UiItem> itemsCalled(std::string_view text) {
        // Gives every match, which lets a test check that a button is there exactly once or not at
        // all, and read the state of each.
        std::vector<script::UiItem> found;
        for (script::UiItem const& each : script::recordedItems()) {
            if (script::itemCalled(each, text)) found.push_back(each);
        }
        return found;
    }
    static bool disabled(script::UiItem const& found) { return (found.flags & script::kUiItemDisabled) != 0; }

    // The pointer leads into the lobby's own list, so it must be fetched again after slots change;
    // the tests look it up anew in each round of waiting. It is null when no slot has that player.
    static net::LobbySlot const* slotOf(net::Lobby const& lobby, std::string_view player) {
        auto const found = std::find_if(lobby.slots.begin(), lobby.slots.end(),
                                        [&](net::LobbySlot const& slot) { return slot.player == player; });
        return found != lobby.slots.end() ? &*found : nullptr;
    }

    // The folder of race choice `choice`: a new player's empire takes the
    // first.
    std::string raceFolder(std::size_t choice) const {
        // Neutral races are passed over without counting. With presets neutral, A, B and choice 1,
        // the neutral one leaves the count alone, A lowers it to 0, and B is the answer. With too
        // few races the result is an empty string.
        for (game::RacePreset const& preset : menu.rules->racePresets) {
            if (!preset.neutral && choice-- == 0) return preset.folder;
        }
        return {};
    }
    std::string firstRaceFolder() const { return raceFolder(0); }
    std::string secondRaceFolder() const { return raceFolder(1); }

    fs::path user;
    ImGuiContext* context = nullptr;
    MenuContext menu;
    std::vector<FrontId> shown;
    std::unique_ptr<FrontScreen> given;
    // Owns the sessions of started games, connections included. Clearing it is how a test ends a
    // game for both sides.
    std::vector<std::unique_ptr<ClassicSession>> started;
    std::vector<std::string> sounds;
    // Which screen has a Dear ImGui context of its own; a screen that is missing here draws in the
    // shared one.
    std::map<MultiplayerScreen const*, ImGuiContext*> contexts;
    std::unique_ptr<net::HostSession> host;
    net::Bytes32 hostPublicKey{};
    core::LogLevel logLevel = core::LogLevel::Info;
};

TEST_F(MultiplayerScreenTest, StartRequestsActOnceOnTheFirstFrame) {
    // A listener of the test's own, which the joins that must connect reach;
    // its port is also the remembered one.
    auto listener = net::listenTcp("127.0.0.1", 0);
    ASSERT_TRUE(listener.ok());
    // The listener takes connections but answers none, so a join to it gets as far as connecting
    // and then stays there without an error.
    std::int32_t const open = listener.value().localPort();
    multiplayerForm().port = open;
    std::string const here = "127.0.0.1:" + std::to_string(open);
    // What one start request must leave behind after the first frame. A null error means that the
    // text may differ, because the outcome of connecting to a port without a listener depends on
    // the system.
    struct Case {
        std::string request;
        std::int32_t page;    // -1: 3 unless the connection failed at once
        char const* address;  // the address field afterwards
        std::int32_t port;    // the port field afterwards
        bool ready;
        char const* error;    // nullptr: any
    };
    // An address without a port keeps the remembered one. A typed port is brought into range:
    // "70000x" ends as 65535 and "abc" as 1. A request that is not understood, such as "joi" or
    // "browse:x", leaves the first page without an error, while an empty address after "join="
    // gives the form's own message.
    Case const cases[] = {
        {"join=" + here + ",ready", 3, "127.0.0.1", open, true, ""},
        {"join=" + here, 3, "127.0.0.1", open, false, ""},
        {"join=127.0.0.1", 3, "127.0.0.1", open, false, ""},
        {"join=127.0.0.1:7000,ready", -1, "127.0.0.1", 7000, true, nullptr},
        {"join=127.0.0.1:70000x", -1, "127.0.0.1", 65535, false, nullptr},
        {"join=localhost:abc", -1, "localhost", 1, false, nullptr},
        {"join=[::1]:" + std::to_string(open), -1, "[::1]", open, false, nullptr},
        {"join=", 0, "", open, false, "Enter your name and the host's address."},
        {"join=,ready", 0, "", open, true, "Enter your name and the host's address."},
        {"browse", 2, "127.0.0.1", open, false, ""},
        {"browse:x", 0, "127.0.0.1", open, false, ""},
        {"joi", 0, "127.0.0.1", open, false, ""},
    };
    for (Case const& c : cases) {
        // Put back for each case, because the screen of the case before wrote its address into the
        // remembered form as it went. The port is not put back: the "[::1]" row names the open
        // port again after 7000, 65535 and 1 were used, and the rows below it rely on that, so
        // their order matters.
        multiplayerForm().hostAddress = "127.0.0.1";
        MultiplayerScreen screen(c.request);
        frame(screen);
        EXPECT_EQ(screen.startRequest, "") << c.request;
        if (c.page >= 0) {
            EXPECT_EQ(screen.page, c.page) << c.request;
        } else {
            // A refused connection may be reported at once or only later. Either the lobby page is
            // shown with no error yet, or there is an error and the page is not shown; a mixture
            // of the two fails.
            EXPECT_EQ(screen.page == 3, screen.error.empty()) << c.request;
        }
        EXPECT_EQ(fieldText(screen.hostAddress), c.address) << c.request;
        EXPECT_EQ(screen.form.port, c.port) << c.request;
        EXPECT_EQ(screen.readyOnJoin, c.ready) << c.request;
        if (c.error != nullptr) {
            EXPECT_EQ(screen.error, c.error) << c.request;
        }
        // The lobby page and a session belong together: a page without one would have nothing to
        // draw, and a session on another page would be left running unseen.
        EXPECT_EQ(screen.clientSession != nullptr, screen.page == 3) << c.request;
        // A later frame neither joins again nor clears what the first made.
        net::ClientSession const* const first = screen.clientSession.get();
        frame(screen);
        EXPECT_EQ(screen.clientSession.get(), first) << c.request;
        screen.leave();
    }
}

TEST_F(MultiplayerScreenTest, TheModsScreensWayBackIsTheJoinForm) {
    // The way back is a function that makes the screen when it is called, hence the second pair of
    // parentheses. The new screen holds its request until its first frame, so it is still readable
    // before that and has acted after it.
    std::unique_ptr<FrontScreen> const back = multiplayerWayBack()();
    auto* const screen = dynamic_cast<MultiplayerScreen*>(back.get());
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->startRequest, "browse");
    frame(*screen);
    EXPECT_EQ(screen->page, 2);
    EXPECT_EQ(fieldText(screen->hostAddress), multiplayerForm().hostAddress);
}

TEST_F(MultiplayerScreenTest, HostRequestHostsAtOnceWithoutUpnpOrRaces) {
    // Switched on in the remembered form on purpose, so that the checks below show the "host"
    // request turning it off by itself.
    multiplayerForm().upnp = true;
    auto made = std::make_unique<MultiplayerScreen>("host");
    MultiplayerScreen& screen = *made;
    frame(screen);
    ASSERT_EQ(screen.error, "");
    ASSERT_TRUE(screen.hostSession);
    EXPECT_EQ(screen.page, 3);
    EXPECT_FALSE(screen.form.upnp);
    EXPECT_FALSE(screen.hostSession->settings().upnp);
    EXPECT_FALSE(screen.hostSession->settings().lanDiscovery);
    EXPECT_EQ(screen.hostSession->boundPort(), multiplayerForm().port);
    net::Lobby const& lobby = screen.hostSession->lobby();
    std::vector<net::LobbySlot> const computers = computerSlots(lobby);
    EXPECT_EQ(computers.size(), 2u);
    // No slot has a race preset, neither the host's own nor a computer's, unlike hosting through
    // the form.
    for (net::LobbySlot const& slot : lobby.slots) EXPECT_EQ(slot.empire.preset, "") << slot.player;
    ASSERT_FALSE(lobby.slots.empty());
    EXPECT_TRUE(lobby.slots[0].hostOwn);
    EXPECT_EQ(lobby.slots[0].player, "Player");
    // The request acted once.
    net::HostSession const* const first = screen.hostSession.get();
    frame(screen);
    // Comparing the address of the session shows that the second frame did not replace it, which
    // an equal page number alone would not.
    EXPECT_EQ(screen.hostSession.get(), first);
    EXPECT_EQ(screen.startRequest, "");
    // The switch was for this screen: the remembered form keeps UPnP on.
    made.reset();
    // Read after the screen is gone, because its destructor is what writes the form back.
    EXPECT_TRUE(multiplayerForm().upnp);
}

// The number is put straight into the form, as typing would leave it, and a single drawn frame
// must bring it into 1 to 65535: 0 becomes 1, 70000 becomes 65535, and 6720 stays. Hosting and
// joining share the field, so both pages are tried.
TEST_F(MultiplayerScreenTest, PortsAreClampedInTheFrameTheyAreTyped) {
    struct Case {
        std::int32_t page;
        std::int32_t typed;
        std::int32_t kept;
    };
    for (Case const c : {Case{1, 0, 1}, Case{1, 70000, 65535}, Case{2, 0, 1}, Case{2, 70000, 65535},
                         Case{2, 6720, 6720}}) {
        MultiplayerScreen screen("");
        screen.page = c.page;
        screen.form.port = c.typed;
        frame(screen);
        EXPECT_EQ(screen.form.port, c.kept) << c.page << " " << c.typed;
    }
}

TEST_F(MultiplayerScreenTest, TheFormComesBackWithoutItsPasswords) {
    {
        MultiplayerScreen screen("");
        setFieldText(screen.playerName, "Zed");
        setFieldText(screen.gameName, "Friday game");
        setFieldText(screen.hostAddress, "10.1.2.3");
        setFieldText(screen.playerPassword, kSecret);
        setFieldText(screen.joinPassword, kJoinSecret);
        screen.form.port = 7001;
        screen.form.humanPlayers = 5;
        screen.form.computerPlayers = 0;
        screen.form.turnStyle = 1;
        screen.form.turnTimeLimit = 90;
        screen.form.quadrantSize = 2;
        screen.form.upnp = false;
        screen.form.randomNeutrals = true;
        screen.form.randomLevel = 2;
        screen.form.raceIndex = 1;
        screen.page = 1;
        // The block ends here so that the screen is destroyed: that is the moment its fields and
        // form reach the remembered form, without the two passwords.
        frame(screen);
    }
    // Begins as a default form, so a field not named below must come back with its default;
    // anything extra that a screen changed while drawing would make the comparison fail.
    MultiplayerForm expected;
    expected.playerName = "Zed";
    expected.gameName = "Friday game";
    expected.hostAddress = "10.1.2.3";
    expected.port = 7001;
    expected.humanPlayers = 5;
    expected.computerPlayers = 0;
    expected.turnStyle = 1;
    expected.turnTimeLimit = 90;
    expected.quadrantSize = 2;
    expected.upnp = false;
    expected.randomNeutrals = true;
    expected.randomLevel = 2;
    expected.raceIndex = 1;
    EXPECT_EQ(multiplayerForm(), expected);

    // The other direction: the constructor fills the text fields from the remembered form. The
    // password buffers are checked in full and must hold nothing but zeroes.
    MultiplayerScreen again("");
    EXPECT_EQ(again.form, expected);
    EXPECT_EQ(fieldText(again.playerName), "Zed");
    EXPECT_EQ(fieldText(again.gameName), "Friday game");
    EXPECT_EQ(fieldText(again.hostAddress), "10.1.2.3");
    EXPECT_TRUE(allZero(again.playerPassword));
    EXPECT_TRUE(allZero(again.joinPassword));
}

// Goes through the boxes in turn: neither, computers only, neutrals only, neither again. Hiding
// the level must not reset it, so that switching a box off and on brings the player's 2 back.
TEST_F(MultiplayerScreenTest, TheRandomPlayersLevelShowsOnlyWithARandomBoxAndKeepsItsValue) {
    MultiplayerScreen screen("");
    screen.page = 1;
    screen.form.randomLevel = 2;
    frame(screen);
    EXPECT_FALSE(item("Number of random players"));
    EXPECT_TRUE(item("Random computer players"));
    screen.form.randomComputers = true;
    frame(screen);
    EXPECT_TRUE(item("Number of random players"));
    screen.form.randomComputers = false;
    screen.form.randomNeutrals = true;
    frame(screen);
    EXPECT_TRUE(item("Number of random players"));
    screen.form.randomNeutrals = false;
    frame(screen);
    EXPECT_FALSE(item("Number of random players"));
    EXPECT_EQ(screen.form.randomLevel, 2);
    // The sample data set's mods offer no computer player.
    EXPECT_FALSE(item("Computer empires are played by"));
}

TEST_F(MultiplayerScreenTest, PageButtonsGoWhereTheySay) {
    MultiplayerScreen screen("");
    frame(screen);
    click(screen, "Host a Game");
    EXPECT_EQ(screen.page, 1);
    click(screen, "Back");
    EXPECT_EQ(screen.page, 0);
    click(screen, "Join a Game");
    EXPECT_EQ(screen.page, 2);
    EXPECT_TRUE(screen.lanFinder.isOpen());
    click(screen, "Back");
    // The fixture only notes the screen asked for and does not change to it, so the same screen is
    // still there for the next click on Back.
    click(screen, "Play by E-mail");
    click(screen, "Back");
    // Back on the host and join pages returned to the first page without leaving the screen. Only
    // Back on the first page asks for the intro, which is why four presses of page buttons and
    // three of Back make two entries.
    EXPECT_EQ(shown, (std::vector<FrontId>{FrontId::PlayByEmail, FrontId::Intro}));
}

TEST_F(MultiplayerScreenTest, TheLanTableNotesWhatKeepsAGameFromBeingJoinedAndCopiesTheChosenOne) {
    MultiplayerScreen screen("browse");
    frame(screen);
    ASSERT_TRUE(screen.lanFinder.isOpen());
    frame(screen);
    EXPECT_TRUE(std::any_of(script::recordedTags().begin(), script::recordedTags().end(),
                            [](script::UiItem const& tag) { return tag.text == "Looking for games..."; }));
    // Remembered while the table is still empty, to compare with its place once five games are
    // listed.
    std::optional<script::UiItem> const connectBefore = item("Connect");
    ASSERT_TRUE(connectBefore);
    std::string const ours = game::dataSetIdentity(*menu.rules);
    struct Answer {
        char const* name;
        std::uint32_t protocol;
        std::string data;
        bool password;
        char const* note;  // empty: none
    };
    // A row shows one note even if several would apply. "Old" and "Modded" both need a password as
    // well, yet show the version and the data: either of these keeps a player out whatever
    // password is typed, so it goes before "Password needed".
    Answer const answers[] = {
        {"Old", 9, ours, true, "Other Vastrel version"},
        {"Modded", net::kNetworkProtocol, "Other data#0123456789abcdef", true, "Different game data"},
        {"Locked", net::kNetworkProtocol, ours, true, "Password needed"},
        {"Open", net::kNetworkProtocol, ours, false, ""},
        // The same data in a folder of another name is the same game data.
        {"Renamed", net::kNetworkProtocol, "Other folder" + ours.substr(ours.rfind('#')), false, ""},
    };
    for (std::size_t i = 0; i < std::size(answers); ++i) {
        net::DiscoveryInfo info;
        // A port for each row, which tells the answers apart although they come from one address:
        // index 2, "Locked", gets 7102, the number expected in the form after the click.
        info.port = static_cast<std::uint16_t>(7100 + i);
        info.name = answers[i].name;
        info.version = "test";
        info.protocol = answers[i].protocol;
        info.data = answers[i].data;
        info.players = 1;
        info.slots = 4;
        info.password = answers[i].password;
        std::string const datagram = net::discoveryAnswer(info);
        // The answer is encoded as a host would send it and given to the finder directly, with an
        // address that is not this computer's. No packet has to travel, so the test does not
        // depend on broadcasts.
        screen.lanFinder.takeAnswer(
            net::ByteView(reinterpret_cast<std::uint8_t const*>(datagram.data()), datagram.size()), "10.0.0.9");
    }
    frame(screen);
    std::vector<script::UiItem> const& tags = script::recordedTags();
    for (Answer const& answer : answers) {
        // The note is found by its place: a text within the height of the row, with one pixel to
        // spare, and more than 100 pixels to the right of its left edge. The last condition leaves
        // out the game's name at the start of the same row.
        std::optional<script::UiItem> const row = item(answer.name);
        ASSERT_TRUE(row) << answer.name;
        auto const note = std::find_if(tags.begin(), tags.end(), [&](script::UiItem const& tag) {
            return tag.rect.top >= row->rect.top - 1 && tag.rect.bottom <= row->rect.bottom + 1 &&
                   tag.rect.left > row->rect.left + 100;
        });
        if (*answer.note == '\0') {
            // The text after the check is evaluated only when the check fails, so the iterator is
            // not followed when there is no note.
            EXPECT_EQ(note, tags.end()) << answer.name << ": " << note->text;
        } else {
            ASSERT_NE(note, tags.end()) << answer.name;
            EXPECT_EQ(note->text, answer.note) << answer.name;
        }
    }
    EXPECT_FALSE(std::any_of(tags.begin(), tags.end(),
                             [](script::UiItem const& tag) { return tag.text == "Looking for games..."; }));
    // The form under the table stays where it was.
    std::optional<script::UiItem> const connectAfter = item("Connect");
    ASSERT_TRUE(connectAfter);
    // The table takes the same height empty or filled. If it grew with the answers, Connect would
    // move away under the mouse while games come in.
    EXPECT_EQ(connectAfter->rect.top, connectBefore->rect.top);
    // Choosing a row copies its address and port into the form and does not connect yet.
    click(screen, "Locked");
    EXPECT_EQ(fieldText(screen.hostAddress), "10.0.0.9");
    EXPECT_EQ(screen.form.port, 7102);
}

TEST_F(MultiplayerScreenTest, HostingNeedsANameAndGivesTheComputersTheRacesAfterTheHosts) {
    MultiplayerScreen screen("");
    screen.page = 1;
    setFieldText(screen.playerName, "");
    // Hosting is called directly and not through a button. The refusal comes before anything is
    // opened, so there is no session and the player stays on the form.
    screen.hostGame(menu);
    EXPECT_EQ(screen.error, "Enter your name.");
    EXPECT_FALSE(screen.hostSession);
    EXPECT_EQ(screen.page, 1);

    // Five race choices over the sample's presets, in an order that tells
    // them apart: the host takes choice 2, the computers 3, 4 and 0.
    std::vector<game::RacePreset> const& presets = menu.rules->racePresets;
    ASSERT_GE(presets.size(), 3u);
    // Each entry is an index into the presets. The host's choice 2 is preset 1; the computers go
    // on with choice 3, preset 1, then choice 4, preset 0, and then wrap round to choice 0, preset
    // 2. Repeated entries show that the counting goes by choices and not by presets.
    screen.raceChoices = {2, 0, 1, 1, 0};
    screen.form.raceIndex = 2;
    screen.form.computerPlayers = 3;
    setFieldText(screen.playerName, "Hal");
    setFieldText(screen.playerPassword, kSecret);
    setFieldText(screen.joinPassword, kJoinSecret);
    screen.hostGame(menu);
    ASSERT_EQ(screen.error, "");
    ASSERT_TRUE(screen.hostSession);
    EXPECT_EQ(screen.page, 3);
    // Cleared as soon as hosting has succeeded, before another frame is drawn; from then on the
    // session holds the passwords it needs.
    EXPECT_TRUE(allZero(screen.playerPassword));
    EXPECT_TRUE(allZero(screen.joinPassword));
    net::Lobby const& lobby = screen.hostSession->lobby();
    ASSERT_FALSE(lobby.slots.empty());
    EXPECT_TRUE(lobby.slots[0].hostOwn);
    EXPECT_EQ(lobby.slots[0].empire.preset, presets[1].folder);
    std::vector<net::LobbySlot> const computers = computerSlots(lobby);
    ASSERT_EQ(computers.size(), 3u);
    EXPECT_EQ(computers[0].empire.preset, presets[1].folder);
    EXPECT_EQ(computers[1].empire.preset, presets[0].folder);
    EXPECT_EQ(computers[2].empire.preset, presets[2].folder);
    EXPECT_EQ(lobby.playerSlots, 2u);
    EXPECT_TRUE(lobby.options.simultaneous);
    EXPECT_EQ(lobby.options.systems, 0);
    // Hosting made the host's key file, from which the next game takes the same key, so that
    // players recognise the host.
    EXPECT_TRUE(fs::exists(net::defaultHostKeyPath()));
    // Leaving stops hosting.
    screen.leave();
    EXPECT_FALSE(screen.hostSession);
    EXPECT_EQ(screen.page, 0);
}

TEST_F(MultiplayerScreenTest, AnUnreadableHostKeyStillHostsAndABusyPortDoesNot) {
    // A folder cannot be read or written as a file on any platform, which makes the failure
    // certain without changing access rights.
    fs::create_directories(net::defaultHostKeyPath());  // a folder where the key file should be
    {
        MultiplayerScreen screen("");
        screen.hostGame(menu);
        ASSERT_EQ(screen.error, "");
        EXPECT_TRUE(screen.hostSession);
        EXPECT_EQ(screen.page, 3);
        // The searched text begins with a space because it is the end of a longer line; the reason
        // with the file's path stands before it.
        EXPECT_TRUE(logHas(screen, " Players cannot remember this host from one game to the next.")) << logText(screen);
        EXPECT_TRUE(logHas(screen, net::defaultHostKeyPath().string())) << logText(screen);
    }
    // The listener stays open to the end of the test, so the port is certainly taken when the
    // screen tries it.
    auto busy = net::listenTcp("127.0.0.1", 0);
    ASSERT_TRUE(busy.ok());
    MultiplayerScreen screen("");
    screen.page = 1;
    screen.form.port = busy.value().localPort();
    screen.hostGame(menu);
    EXPECT_NE(screen.error, "");
    // The message has to name the port, since that is the setting the player would change. The
    // form stays open for it on page 1.
    EXPECT_NE(screen.error.find(std::to_string(busy.value().localPort())), std::string::npos) << screen.error;
    EXPECT_FALSE(screen.hostSession);
    EXPECT_EQ(screen.page, 1);
}

// Both refusals are decided from the form alone, so no host is started: the port is 1 and no
// session may come into being.
TEST_F(MultiplayerScreenTest, JoiningRefusesAnEmptyAddressAndALongName) {
    auto screen = joiner();
    setFieldText(screen->hostAddress, "");
    screen->joinGame(menu);
    EXPECT_EQ(screen->error, "Enter your name and the host's address.");
    EXPECT_FALSE(screen->clientSession);

    // One character more than the longest name allowed.
    screen = joiner(std::string(33, 'n'));
    screen->joinGame(menu);
    EXPECT_EQ(screen->error, "Choose a player name of 1 to 32 characters.");
    EXPECT_FALSE(screen->clientSession);
    EXPECT_EQ(screen->page, 2);
}

TEST_F(MultiplayerScreenTest, TheFirstJoinRemembersTheHostsKeyAndTheSecondKnowsIt) {
    startHost(user / "host-a.txt");
    auto screen = joiner();
    // Set before the join, because the screen reports ready by itself once it has joined and sent
    // its empire.
    screen->readyOnJoin = true;
    joinUntilKeyShown(*screen);
    std::string const fingerprint = net::keyFingerprint(hostPublicKey);
    EXPECT_EQ(screen->hostFingerprint, fingerprint);
    EXPECT_TRUE(logHas(*screen, "First connection to this host: its key " + fingerprint + " is now remembered."))
        << logText(*screen);
    // The list holds exactly one entry, whose name is made from the address and the port. The port
    // belongs to it, so another host on the same computer has an entry of its own.
    EXPECT_EQ(net::readKnownHosts(knownHosts()),
              (std::vector<net::KnownHost>{{net::hostEntryName("127.0.0.1", host->boundPort()), hostPublicKey}}));
    EXPECT_TRUE(screen->empireSent);
    // The empire is sent once joined, and the player is ready after it.
    EXPECT_TRUE(framesUntil(*screen, [&] {
        auto const& slots = host->lobby().slots;
        return std::any_of(slots.begin(), slots.end(),
                           [](net::LobbySlot const& slot) { return slot.player == "Ann" && slot.ready; });
    }));

    // Kept as bytes and not as entries, so that the second join may not even rewrite the file with
    // the same contents.
    std::string const before = fileText(knownHosts());
    screen = joiner();
    joinUntilKeyShown(*screen);
    EXPECT_TRUE(logHas(*screen, "The host's key is the one this computer knows: " + fingerprint)) << logText(*screen);
    EXPECT_EQ(fileText(knownHosts()), before);
    EXPECT_EQ(screen->keyProblem, 0);
}

TEST_F(MultiplayerScreenTest, ANewHostKeyIsTrustedOnlyThroughThePanelsSecondConfirmation) {
    startHost(user / "host-a.txt");
    std::uint16_t const port = host->boundPort();
    net::Bytes32 const oldKey = hostPublicKey;
    {
        auto first = joiner();
        // The first join is over when the block ends; it was needed only to have the old key
        // written down as trusted.
        joinUntilKeyShown(*first);
    }
    std::string const trusted = fileText(knownHosts());
    // The host made a new key and hosts again on the same port.
    host.reset();
    // The old host is gone before this, or its port would still be taken. It must be the same
    // port, as known hosts are looked up by address and port: on another one the new key would
    // count as a first connection and no question would be asked.
    startHost(user / "host-b.txt", port);
    ASSERT_NE(oldKey, hostPublicKey);

    auto screen = joiner();
    setFieldText(screen->playerPassword, kSecret);
    screen->joinGame(menu);
    ASSERT_TRUE(screen->clientSession);
    // The screen stops by itself when the shown key does not match the remembered one; the key
    // file still holds the old key at this point.
    ASSERT_TRUE(framesUntil(*screen, [&] { return screen->keyProblem != 0; })) << logText(*screen);
    EXPECT_EQ(screen->keyProblem, 1);
    EXPECT_EQ(screen->keyShown, hostPublicKey);
    EXPECT_NE(screen->error, "");
    EXPECT_EQ(fileText(knownHosts()), trusted);
    std::string const oldPrint = net::keyFingerprint(oldKey);
    std::string const newPrint = net::keyFingerprint(hostPublicKey);
    frame(*screen);
    std::vector<script::UiItem> const& tags = script::recordedTags();
    // Both fingerprints are shown together, the trusted one first, so that the player can compare
    // them with what the host reads out.
    std::string const warning = "This computer trusts the key " + oldPrint + " for this host, but it now shows " +
                                newPrint + ".";
    EXPECT_TRUE(std::any_of(tags.begin(), tags.end(), [&](script::UiItem const& tag) { return tag.text == warning; }));

    // Cancel before and at the confirmation: nothing is written.
    click(*screen, "Cancel##key");
    EXPECT_EQ(screen->keyProblem, 0);
    // The panel is brought back by setting its state again, without another connection; the key it
    // offers is still kept in keyShown. A frame is needed before the click, which looks for the
    // button in the last drawing.
    screen->keyProblem = 1;
    frame(*screen);
    click(*screen, "Trust the New Key...");
    EXPECT_TRUE(screen->keyConfirmation);
    click(*screen, "Cancel##confirm");
    EXPECT_EQ(screen->keyProblem, 0);
    EXPECT_FALSE(screen->keyConfirmation);
    EXPECT_EQ(fileText(knownHosts()), trusted);

    // Both steps: the one line is replaced and the join goes through.
    screen->keyProblem = 1;
    frame(*screen);
    click(*screen, "Trust the New Key...");
    // The second confirmation does three things: it puts the new key in place of the old, closes
    // the panel and joins again. The host is still running, so this join goes through and the log
    // calls the key known.
    click(*screen, "Yes, and Connect");
    EXPECT_EQ(screen->keyProblem, 0);
    // One entry as before: the new key has replaced the old and was not added beside it.
    EXPECT_EQ(net::readKnownHosts(knownHosts()),
              (std::vector<net::KnownHost>{{net::hostEntryName("127.0.0.1", port), hostPublicKey}}));
    EXPECT_TRUE(framesUntil(*screen, [&] { return screen->hostFingerprint == newPrint; })) << logText(*screen);
    EXPECT_TRUE(logHas(*screen, "The host's key is the one this computer knows: " + newPrint)) << logText(*screen);
    EXPECT_TRUE(allZero(screen->playerPassword));
}

TEST_F(MultiplayerScreenTest, AgreeingToShowTheOldFormCountsForTheNextJoinOnly) {
    startHost(user / "host-a.txt");
    auto screen = joiner();
    setFieldText(screen->playerPassword, kSecret);
    screen->joinGame(menu);
    ASSERT_TRUE(screen->clientSession);
    // A plain join does not agree to show the password in its old form; the agreement has to be
    // given through the panel.
    EXPECT_FALSE(screen->clientSession->settings().showOldPassword);
    // As a refusal asking for the old form leaves it.
    screen->keyProblem = 2;
    // The panel's state is set by hand, with the key that the running host really has, since
    // trustShownKey() remembers that key and then joins with it.
    screen->keyShown = hostPublicKey;
    screen->keyConfirmation = true;
    screen->trustShownKey(menu);
    ASSERT_TRUE(screen->clientSession);
    // The new session carries both the agreement and the typed password. The flag on the screen is
    // already spent at this point, so the agreement cannot pass into a later join.
    EXPECT_TRUE(screen->clientSession->settings().showOldPassword);
    EXPECT_EQ(screen->clientSession->settings().password, kSecret);
    EXPECT_FALSE(screen->showOldPasswordOnce);
    EXPECT_EQ(net::knownHostKey(knownHosts(), "127.0.0.1", host->boundPort()), hostPublicKey);
    // Joining again the ordinary way makes another session, and that one is back to refusing the
    // old form.
    screen->joinGame(menu);
    ASSERT_TRUE(screen->clientSession);
    EXPECT_FALSE(screen->clientSession->settings().showOldPassword);
}

TEST_F(MultiplayerScreenTest, NoTypedPasswordReachesTheLogTheFilesOrTheRememberedForm) {
    startHost(user / "host-a.txt");
    {
        // Two places take a password, so both are covered: a hosting screen with the player's and
        // the game's password, and a joining screen with the player's.
        MultiplayerScreen hosting("");
        hosting.page = 1;
        hosting.form.port = freePort();
        setFieldText(hosting.playerPassword, kSecret);
        setFieldText(hosting.joinPassword, kJoinSecret);
        // A frame with the passwords still in the fields, so that drawing them is among the things
        // that must not leak them.
        frame(hosting);
        hosting.hostGame(menu);
        ASSERT_EQ(hosting.error, "");
        frame(hosting);
        auto screen = joiner();
        setFieldText(screen->playerPassword, kSecret);
        frame(*screen);
        joinUntilKeyShown(*screen);
        for (MultiplayerScreen const* each : {&hosting, screen.get()}) {
            EXPECT_TRUE(allZero(each->playerPassword));
            EXPECT_TRUE(allZero(each->joinPassword));
            EXPECT_FALSE(logHas(*each, kSecret));
            EXPECT_FALSE(logHas(*each, kJoinSecret));
        }
    }
    // Read after the block, when both screens and their sessions have ended, so lines written
    // while closing are searched as well.
    for (std::string const& line : core::recentLogLines()) {
        EXPECT_EQ(line.find(kSecret), std::string::npos) << line;
        EXPECT_EQ(line.find(kJoinSecret), std::string::npos) << line;
    }
    // Goes through the whole user folder, whatever files are there, so a file added by later code
    // is searched without a change here.
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(user)) {
        if (!entry.is_regular_file()) continue;
        std::string const text = fileText(entry.path());
        EXPECT_EQ(text.find(kSecret), std::string::npos) << entry.path();
        EXPECT_EQ(text.find(kJoinSecret), std::string::npos) << entry.path();
    }
    MultiplayerForm const& kept = multiplayerForm();
    // Looks for the shared part of the two secrets, so a shortened copy of either would be noticed
    // too.
    for (std::string const* text : {&kept.playerName, &kept.gameName, &kept.hostAddress}) {
        EXPECT_EQ(text->find("secret"), std::string::npos) << *text;
    }
}

TEST_F(MultiplayerScreenTest, TheFirstJoinedSendsTheEmpireAndAReconnectionDoesNotSendItAgain) {
    startHost(user / "host-a.txt");
    auto screen = joiner();
    joinUntilKeyShown(*screen);
    EXPECT_TRUE(screen->empireSent);
    std::string const first = firstRaceFolder();
    // The empire travels after the join, so the host's lobby is watched until the slot has the
    // first race. Otherwise the reconnection could overtake the first sending.
    ASSERT_TRUE(framesUntil(*screen, [&] {
        net::LobbySlot const* const ann = slotOf(host->lobby(), "Ann");
        return ann != nullptr && ann->empire.preset == first;
    }));
    // Another choice that only a second sending would carry to the host.
    screen->form.raceIndex = 1;
    std::string const second = secondRaceFolder();
    ASSERT_NE(second, first);
    // Connecting the same session again is the reconnection. The screen stays, and with it
    // empireSent, which is what must stop a second sending.
    ASSERT_EQ(screen->clientSession->connect(), std::nullopt);
    // Counts the steps in the log, since one line more is the sign that the second connection was
    // accepted, not merely begun.
    auto const joins = [&] {
        return std::count_if(screen->log.begin(), screen->log.end(),
                             [](std::string const& line) { return line.starts_with("[joined]"); });
    };
    ASSERT_TRUE(framesUntil(*screen, [&] { return joins() == 2; })) << logText(*screen);
    // That something does not happen cannot be waited for. Twenty further rounds of host and
    // screen give a second sending the time to arrive before the slot is looked at.
    for (int i = 0; i < 20; ++i) {
        (void)host->poll(1);
        frame(*screen);
    }
    net::LobbySlot const* const ann = slotOf(host->lobby(), "Ann");
    ASSERT_NE(ann, nullptr);
    EXPECT_TRUE(ann->connected);
    // The slot keeps the empire sent on the first join, or the host freed
    // it when the old connection went first; never the later choice.
    EXPECT_NE(ann->empire.preset, second);
    EXPECT_TRUE(screen->empireSent);
}

TEST_F(MultiplayerScreenTest, ARefusalForOtherModsListsTheDifferencesAsBulletsAndNoErrorLine) {
    // Two mods that the joining screen lacks, both of the kind that changes the game, so the
    // refusal has at least two differences to list.
    auto const modded = rulesWithMods({{"alpha", "1.0", "alpha-files", true}, {"beta", "2.0", "beta-files", true}});
    startHost(user / "host-a.txt", 0, modded);
    auto screen = joiner();
    screen->joinGame(menu);
    // Waits for the message as well as the refusal, as the session may know it before the screen
    // has put it into its error line.
    ASSERT_TRUE(framesUntil(*screen, [&] { return screen->clientSession->modsRefused() && !screen->error.empty(); }))
        << logText(*screen);
    frame(*screen);
    std::string const refusal = screen->error;
    // The message has a fixed beginning, then the differences with "; " between them, then a full
    // stop. Taking both ends off leaves the pieces that the page should show one by one.
    std::string_view const head = "Your mods differ from the host's: ";
    ASSERT_TRUE(refusal.starts_with(head)) << refusal;
    ASSERT_TRUE(refusal.ends_with(".")) << refusal;
    EXPECT_TRUE(hasTag("The host plays with other mods than yours:"));
    std::string_view rest(refusal);
    rest.remove_prefix(head.size());
    rest.remove_suffix(1);
    std::size_t pieces = 0;
    // With "a; bc" the first round ends at 1 and checks "a", and the next starts at 3. No further
    // separator is found, so the end is the length 5 and "bc" is checked. The start then becomes
    // 7, past the length, and the loop stops after two pieces.
    for (std::size_t at = 0; at <= rest.size(); ++pieces) {
        std::size_t const end = std::min(rest.find("; ", at), rest.size());
        EXPECT_TRUE(hasTag(rest.substr(at, end - at))) << rest.substr(at, end - at);
        at = end + 2;
    }
    EXPECT_GE(pieces, 2u) << refusal;
    // The list takes the place of the error line; drawn as well, the same differences would stand
    // there twice.
    EXPECT_FALSE(hasTag(refusal));
    EXPECT_TRUE(hasTag("Choose the same mods in the Mods window (pictures and sounds may differ), then join again."));

    // The button hands a new screen to the menu and gives up the refused session, so coming back
    // begins with a new join.
    click(*screen, "Mods");
    EXPECT_TRUE(given);
    EXPECT_EQ(screen->page, 0);
    EXPECT_FALSE(screen->clientSession);
}

// On the 800x600 screen a host of a 32-character name, not ready yet: why
// the game cannot start goes under the buttons, and Leave stays on the
// screen.
TEST_F(MultiplayerScreenTest, ALongNameNeverPushesLeaveOffTheSmallScreen) {
    ImGui::GetIO().DisplaySize = ImVec2(800, 600);
    // The longest name the form accepts, in a letter that is among the widest, which makes the
    // reason for not starting as long as it can get.
    std::string const name(32, 'W');
    auto screen = std::make_unique<MultiplayerScreen>("");
    screen->page = 1;
    setFieldText(screen->playerName, name);
    screen->form.computerPlayers = 1;
    screen->form.humanPlayers = 2;
    screen->form.port = freePort();
    screen->hostGame(menu);
    ASSERT_TRUE(screen->hostSession) << screen->error;
    // Dear ImGui places some things by sizes measured in the frame before, so the second frame is
    // the one with settled positions.
    frame(*screen);
    frame(*screen);
    EXPECT_TRUE(hasTag(name + " is not ready."));
    std::vector<script::UiItem> const leave = itemsCalled("Leave");
    ASSERT_EQ(leave.size(), 1u);
    EXPECT_LE(leave[0].rect.right, 800.0f);
    ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
}

TEST_F(MultiplayerScreenTest, TheStartButtonSaysWhetherEveryoneIsReadyAndIsDisabledWhenNoStartCan) {
    auto screen = hosting(1);
    frame(*screen);
    // Hal is not ready yet: a forced start would do.
    ASSERT_EQ(itemsCalled("Start Anyway").size(), 1u);
    EXPECT_FALSE(disabled(itemsCalled("Start Anyway")[0]));
    EXPECT_TRUE(hasTag("Hal is not ready."));
    // Ready is the host's own switch. With one computer and an open slot nobody else is waited
    // for, so the start button changes its name at once.
    click(*screen, "Ready");
    EXPECT_TRUE(slotOf(screen->hostSession->lobby(), "Hal")->ready);
    ASSERT_EQ(itemsCalled("Start Game").size(), 1u);
    EXPECT_FALSE(disabled(itemsCalled("Start Game")[0]));
    EXPECT_TRUE(itemsCalled("Start Anyway").empty());
    EXPECT_TRUE(itemsCalled("Not Ready").size() == 1u);

    auto ann = joinerOf(*screen);
    ann->joinGame(menu);
    ASSERT_TRUE(bothUntil(*screen, *ann, [&] {
        net::LobbySlot const* const slot = slotOf(screen->hostSession->lobby(), "Ann");
        return slot != nullptr && slot->connected;
    }));
    // bothUntil() drew Ann's screen last, so Hal's is drawn again before its buttons are looked
    // up.
    frame(*screen);
    ASSERT_EQ(itemsCalled("Start Anyway").size(), 1u);
    EXPECT_FALSE(disabled(itemsCalled("Start Anyway")[0]));
    EXPECT_TRUE(hasTag("Ann is not ready."));

    // A named player whose connection is gone, as the players of a game
    // hosted again are until they come back: not even a forced start.
    net::HostSession::Slot* const annsSlot =
        screen->hostSession->findSlot(static_cast<std::int32_t>(slotOf(screen->hostSession->lobby(), "Ann")->id));
    ASSERT_NE(annsSlot, nullptr);
    // Only the slot's flag is changed and the lobby told of it; Ann's real connection still
    // stands. The slot keeps her name, and this is what separates a player who is away from an
    // open slot.
    annsSlot->connected = false;
    screen->hostSession->lobbyChanged();
    frame(*screen);
    ASSERT_EQ(itemsCalled("Start Anyway").size(), 1u);
    EXPECT_TRUE(disabled(itemsCalled("Start Anyway")[0]));
    EXPECT_TRUE(hasTag("Ann is not connected."));
    // Kicked, the slot is open again and the game may start.
    ASSERT_EQ(itemsCalled("Kick").size(), 1u);
    click(*screen, "Kick");
    EXPECT_EQ(slotOf(screen->hostSession->lobby(), "Ann"), nullptr);
    EXPECT_EQ(itemsCalled("Start Game").size(), 1u);

    // The engine refuses to make the game: its text is the error line.
    net::HostEngine failing = net::HostEngine::landed();
    // Only the making of a new game is replaced; the other functions stay those of the landed
    // engine. The text after the colon in the error line must be the engine's own.
    failing.newGame = [](game::Rules const&, game::GameSetup const&) {
        return core::Result<game::GameState, std::string>::failure("the galaxy is too small");
    };
    screen->hostSession->setEngine(failing);
    click(*screen, "Start Game");
    EXPECT_EQ(screen->error, "Could not create the game: the galaxy is too small");
    EXPECT_TRUE(hasTag(screen->error));
    EXPECT_TRUE(started.empty());

    // A host with open slots only has no empire at all.
    MultiplayerScreen empty("");
    // No host player is given, so neither of the two slots has an empire. The session is put into
    // the screen by hand, because the form refuses to host without a name.
    net::HostSettings settings = loopbackSettings(0);
    settings.playerSlots = 2;
    empty.hostSession = std::make_unique<net::HostSession>(menu.rules, settings);
    ASSERT_EQ(empty.hostSession->start(), std::nullopt);
    empty.page = 3;
    frame(empty);
    ASSERT_EQ(itemsCalled("Start Anyway").size(), 1u);
    EXPECT_TRUE(disabled(itemsCalled("Start Anyway")[0]));
    EXPECT_TRUE(hasTag("The game needs at least one empire."));
}

TEST_F(MultiplayerScreenTest, TheOwnSlotIsYouAndAddComputerTakesTheChoiceOfTheSlotCount) {
    std::vector<game::RacePreset> const& presets = menu.rules->racePresets;
    ASSERT_GE(presets.size(), 3u);
    auto screen = std::make_unique<MultiplayerScreen>("");
    screen->raceChoices = {2, 0, 1, 1, 0};
    setFieldText(screen->playerName, "Hal");
    // Together with two human slots this makes three: Hal, an open one and the computer. That
    // count decides the race of the next computer added.
    screen->form.computerPlayers = 1;
    screen->form.port = freePort();
    screen->hostGame(menu);
    ASSERT_TRUE(screen->hostSession);
    ASSERT_EQ(screen->hostSession->lobby().slots.size(), 3u);
    frame(*screen);
    std::optional<script::UiItem> hal;
    for (script::UiItem const& tag : script::recordedTags()) {
        if (tag.text == "Hal (you)") hal = tag;
    }
    ASSERT_TRUE(hal);
    std::vector<std::string> row;
    for (script::UiItem const& tag : script::recordedTags()) {
        // The row is gathered by height, with one pixel to spare, and compared in drawing order,
        // so a swapped column fails as well as a wrong text. The race shown is the name of preset
        // 2, the first of the choices.
        if (tag.rect.top >= hal->rect.top - 1 && tag.rect.bottom <= hal->rect.bottom + 1) row.push_back(tag.text);
    }
    EXPECT_EQ(row, (std::vector<std::string>{"Hal (you)", presets[2].name, "yes", "-"}));
    EXPECT_TRUE(hasTag("(open)"));
    EXPECT_TRUE(hasTag("Computer"));
    // The only human with a name is the host, and there is nobody to kick. The single Remove
    // belongs to the computer.
    EXPECT_TRUE(itemsCalled("Kick").empty());
    EXPECT_EQ(itemsCalled("Remove").size(), 1u);

    // Three slots exist at the press, so the new computer takes choice 3, and entry 3 of the
    // choices is preset 1.
    click(*screen, "Add Computer");
    net::Lobby const& lobby = screen->hostSession->lobby();
    ASSERT_EQ(lobby.slots.size(), 4u);
    EXPECT_EQ(lobby.slots.back().kind, 1);
    EXPECT_EQ(lobby.slots.back().empire.preset, presets[1].folder);
    EXPECT_EQ(itemsCalled("Remove").size(), 2u);
    // Removed again; the own slot has no button at all.
    click(*screen, "Remove");
    EXPECT_EQ(screen->hostSession->lobby().slots.size(), 3u);
}

TEST_F(MultiplayerScreenTest, TheGameStartsOnBothSidesWithTheSessionsInTheirTransports) {
    auto screen = hosting(1);
    auto ann = joinerOf(*screen);
    ann->readyOnJoin = true;
    ann->joinGame(menu);
    ASSERT_TRUE(bothUntil(*screen, *ann, [&] {
        net::LobbySlot const* const slot = slotOf(screen->hostSession->lobby(), "Ann");
        return slot != nullptr && slot->ready;
    }));
    // A "game started" while the client holds no game state starts nothing.
    EXPECT_FALSE(ann->startNetworkGame(menu));
    EXPECT_TRUE(ann->clientSession);
    EXPECT_TRUE(started.empty());

    // Set on the session directly. Ann reported ready by herself, so with this the ordinary start
    // is allowed and no forced one is needed.
    ASSERT_EQ(screen->hostSession->setHostReady(true), std::nullopt);
    frame(*screen);
    click(*screen, "Start Game");
    ASSERT_EQ(screen->error, "");
    // Both screens share one menu, so the sessions of both sides arrive in the same list, in an
    // order that depends on the network.
    ASSERT_TRUE(bothUntil(*screen, *ann, [&] { return started.size() == 2; })) << logText(*ann);
    // The screens hold no session any more: each was moved into the transport of its started game.
    // A screen that kept it would close the connection of a running game when it goes.
    EXPECT_FALSE(screen->hostSession);
    EXPECT_FALSE(ann->clientSession);
    auto const hostSide = std::find_if(started.begin(), started.end(),
                                       [](auto const& session) { return session->transport->isHost(); });
    ASSERT_NE(hostSide, started.end());
    ClassicSession const& hal = **hostSide;
    // With exactly two entries, the one that is not the host's is the client's.
    ClassicSession const& joined = *started[hostSide == started.begin() ? 1 : 0];
    auto const* const hostWay = dynamic_cast<HostTransport const*>(hal.transport.get());
    auto const* const clientWay = dynamic_cast<ClientTransport const*>(joined.transport.get());
    ASSERT_NE(hostWay, nullptr);
    ASSERT_NE(clientWay, nullptr);
    net::HostSession const& hosted = hostWay->hostSession();
    ASSERT_TRUE(hosted.game());
    EXPECT_EQ(hal.mode, SessionMode::Network);
    EXPECT_EQ(joined.mode, SessionMode::Network);
    EXPECT_EQ(hal.empire.value, hosted.hostEmpire());
    EXPECT_EQ(joined.empire.value, clientWay->clientSession().empire());
    EXPECT_NE(hal.empire, joined.empire);
    EXPECT_NE(hal.gameId, 0u);
    EXPECT_EQ(hal.gameId, hosted.activeGameId());
    EXPECT_EQ(joined.gameId, hal.gameId);
    // The host's player gets the view of his own empire and not the complete game that the host
    // session holds. Comparing digests covers the whole state without listing its fields.
    EXPECT_EQ(game::stateDigest(hal.state), game::stateDigest(game::empireView(*menu.rules, *hosted.game(),
                                                                              hal.empire.value)));
    EXPECT_EQ(joined.state.turn, hosted.game()->turn);
    // A simultaneous game shows the movement lines.
    EXPECT_TRUE(classicSettings().show_movement_lines);
}

TEST_F(MultiplayerScreenTest, ComputersSeeEverythingIsSentByTheHostAndReadOnAClient) {
    auto screen = hosting(0);
    frame(*screen);
    // The built-in computer player alone: no such line.
    EXPECT_TRUE(itemsCalled("Computer players see everything").empty());
    // A computer empire played from outside, added to the session directly, since the option has a
    // meaning only for such a player and its line appears with the first one.
    game::EmpireSetup bot;
    bot.kind = game::kEmpireComputer;
    bot.computerPlayer.kind = game::ComputerPlayerKind::External;
    bot.computerPlayer.slot = 1;
    ASSERT_TRUE(screen->hostSession->addEmpire(bot).ok());
    frame(*screen);
    click(*screen, "Computer players see everything");
    // One press changes both the lobby, from which the clients learn it, and the form.
    EXPECT_TRUE(screen->hostSession->lobby().options.ai_sees_everything);
    EXPECT_TRUE(screen->form.computersSeeEverything);
    EXPECT_EQ(screen->error, "");
    click(*screen, "Computer Player Limits");
    EXPECT_TRUE(screen->limitsPanelOpen);

    auto ann = joinerOf(*screen);
    ann->joinGame(menu);
    ASSERT_TRUE(bothUntil(*screen, *ann, [&] { return ann->clientSession->lobby().options.ai_sees_everything; }));
    frame(*ann);
    // A client cannot change the option, so it gets a sentence to read and no box to press. The
    // line with the box's label must be absent there.
    EXPECT_EQ(itemsCalled("Computer players see everything: the whole game, not only what their empires know.").size(),
              1u);
    EXPECT_TRUE(itemsCalled("Computer players see everything").empty());

    // Once the game exists the options are refused; nobody takes the game
    // here, so the host stays on the page.
    menu.startGame = nullptr;
    screen->limitsPanelOpen = false;
    // The game is made on the session itself, past the start button, so the lobby page stays open
    // with a game already there.
    ASSERT_EQ(screen->hostSession->createGame(true), std::nullopt);
    frame(*screen);
    ASSERT_TRUE(screen->hostSession);
    click(*screen, "Computer players see everything");
    EXPECT_EQ(screen->error, "The game has already started.");
    EXPECT_TRUE(hasTag("The game has already started."));
    // The refused press leaves the option as it was, so the box does not show a state that the
    // game does not have.
    EXPECT_TRUE(screen->hostSession->lobby().options.ai_sees_everything);
}

TEST_F(MultiplayerScreenTest, ChatLinesAndNamesAreDrawnAndLoggedAsTyped) {
    // Taken as a printf format, these characters would fetch arguments that nobody passed, and %n
    // would even write through one; braces do the like for std::format. Name and line must reach
    // every drawing and logging call as plain text.
    constexpr char kName[] = "%s%s%n";
    constexpr char kLine[] = "%s%s%n %d {} 100%";
    auto screen = hosting(0);
    auto ann = joinerOf(*screen, kName);
    ann->joinGame(menu);
    ASSERT_TRUE(bothUntil(*screen, *ann, [&] {
        net::LobbySlot const* const slot = slotOf(screen->hostSession->lobby(), kName);
        return slot != nullptr && slot->connected;
    }));
    frame(*screen);
    EXPECT_TRUE(hasTag(kName));

    // The end of the array includes its closing zero byte, so the copied text is terminated
    // whatever the field held before.
    std::copy(std::begin(kLine), std::end(kLine), ann->chatText.begin());
    frame(*ann);
    click(*ann, "Send");
    EXPECT_EQ(ann->chatText[0], '\0');
    // The sound is counted for the press itself. Lines that come in from the other side add none,
    // as the total of 2 at the end shows.
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ordbtn"), 1);
    std::string const logged = std::string("[chat] ") + kName + ": " + kLine;
    // Ann's line goes through the host and comes back to her, so both logs are waited for.
    ASSERT_TRUE(bothUntil(*screen, *ann, [&] { return logHas(*screen, logged) && logHas(*ann, logged); }))
        << logText(*screen) << logText(*ann);

    std::copy(std::begin(kLine), std::end(kLine), screen->chatText.begin());
    frame(*screen);
    click(*screen, "Send");
    std::string const own = std::string("[chat] Hal: ") + kLine;
    // Exactly one: the host's own line must not be entered once on sending and again on passing it
    // to the players.
    EXPECT_EQ(std::count(screen->log.begin(), screen->log.end(), own), 1) << logText(*screen);
    EXPECT_TRUE(bothUntil(*screen, *ann, [&] { return logHas(*ann, own); })) << logText(*ann);
    EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "ordbtn"), 2);
}

TEST_F(MultiplayerScreenTest, TheHeadersSayWhereTheGameIsWhoseKeyItHasAndWhatItPlays) {
    // The sample data set with two mods, one only of pictures and sounds;
    // the joining screen has them too.
    menu.rules = rulesWithMods({{"alpha", "1.0", "alpha-files", true}, {"looks", "2.1", "looks-files", false}});
    // The rules were exchanged before either screen was used, so host and client compare equal and
    // the join is not refused for its mods.
    auto screen = hosting(0);
    frame(*screen);
    std::uint16_t const port = screen->hostSession->boundPort();
    // An address always follows: this computer's when no network is found.
    std::string const address = net::localAddress();
    EXPECT_TRUE(hasTag("Hosting \"Vastrel game\" on TCP port " + std::to_string(port) + ". Local address: " +
                       (address.empty() ? std::string("127.0.0.1 (no network found)") : address)));
    // UPnP is off: the router line is the status's own message.
    EXPECT_TRUE(hasTag(screen->hostSession->upnpStatus().message));
    EXPECT_FALSE(hasTag("Players on your local network see this game in their Join list."));
    std::string const fingerprint = net::keyFingerprint(screen->hostSession->handshakePublicKey());
    EXPECT_TRUE(hasTag("Host key: " + fingerprint + " (players see it when they join)"));
    // The last value of each mod decides the words in brackets: true is a mod that changes the
    // game, false one of pictures and sounds.
    std::string const mods = "Mods: alpha 1.0 (changes the game), looks 2.1 (pictures and sounds)";
    EXPECT_TRUE(hasTag(mods));
    EXPECT_TRUE(hasTag("Simultaneous turns: everyone gives orders, then the host runs the turn."));

    auto ann = joinerOf(*screen);
    ann->joinGame(menu);
    ASSERT_TRUE(bothUntil(*screen, *ann, [&] { return !ann->hostFingerprint.empty(); }));
    frame(*ann);
    EXPECT_TRUE(hasTag("In the lobby - 127.0.0.1:" + std::to_string(port)));
    EXPECT_TRUE(hasTag("Encrypted. Host key: " + fingerprint));
    EXPECT_TRUE(hasTag(mods));
    // The state of the router concerns the host alone, so the joining player does not see it.
    EXPECT_FALSE(hasTag(screen->hostSession->upnpStatus().message));

    // A turn-based game says so.
    game::GameOptions options = screen->hostSession->lobby().options;
    options.simultaneous = false;
    // Changed on the session and not through the page; the client must learn it from the lobby the
    // host sends, and its sentence follows.
    ASSERT_EQ(screen->hostSession->setGameOptions(options), std::nullopt);
    ASSERT_TRUE(bothUntil(*screen, *ann, [&] { return !ann->clientSession->lobby().options.simultaneous; }));
    frame(*ann);
    EXPECT_TRUE(hasTag("Turn-based: players take their turns one after another."));
}

}  // namespace
}  // namespace vastrel::client::classic

namespace vastrel::client::classic {
namespace {

// Hal hosts with a password and plays a computer empire and Ann, who joined
// with hers; the game saves itself, and Hal's Save Game keeps its players.
// The save is then hosted again by a console host (as vastrel-server --load
// does) and by the host form, and both players are back in with their
// passwords, a wrong one refused.
class ResumeTest : public MultiplayerScreenTest {
protected:
    // Two different passwords, so that a verifier stored with the wrong empire could not pass
    // unnoticed.
    static constexpr char kHalSecret[] = "hal-secret-word";
    static constexpr char kAnnSecret[] = "ann-secret-word";

    // A join screen of the player, with its password, aimed at that port.
    std::unique_ptr<MultiplayerScreen> player(std::string_view name, std::string_view password, std::uint16_t port) {
        auto screen = joiner(name);
        setFieldText(screen->playerPassword, password);
        screen->form.port = port;
        giveOwnContext(*screen);
        return screen;
    }

    // The first client-hosted game, played until both have started and then
    // saved by Hal: the file's path.
    fs::path firstGame() {
        // Gives an empty path when a step fails, since fatal assertions cannot be used here; the
        // caller asserts that there is a path. The two screens go at the return, but the game runs
        // on, because its sessions are already in started.
        auto screen = std::make_unique<MultiplayerScreen>("");
        screen->page = 1;
        setFieldText(screen->playerName, "Hal");
        setFieldText(screen->playerPassword, kHalSecret);
        screen->form.computerPlayers = 1;
        screen->form.humanPlayers = 2;
        screen->form.port = freePort();
        screen->hostGame(menu);
        EXPECT_EQ(screen->error, "");
        EXPECT_TRUE(screen->hostSession);
        if (!screen->hostSession) return {};
        auto ann = player("Ann", kAnnSecret, screen->hostSession->boundPort());
        ann->readyOnJoin = true;
        ann->joinGame(menu);
        EXPECT_TRUE(bothUntil(*screen, *ann, [&] {
            net::LobbySlot const* const slot = slotOf(screen->hostSession->lobby(), "Ann");
            return slot != nullptr && slot->ready;
        }));
        EXPECT_EQ(screen->hostSession->setHostReady(true), std::nullopt);
        frame(*screen);
        click(*screen, "Start Game");
        EXPECT_TRUE(bothUntil(*screen, *ann, [&] { return started.size() == 2; })) << logText(*ann);
        // The check before it reports but does not stop, and the lines below index two sessions,
        // so this return guards them.
        if (started.size() != 2) return {};
        ClassicSession& hal = *started[started[0]->transport->isHost() ? 0 : 1];
        auto const* const hosting = dynamic_cast<HostTransport const*>(hal.transport.get());
        EXPECT_NE(hosting, nullptr);
        if (hosting == nullptr) return {};
        // Saved at the start, as the console host saves, named after the game.
        EXPECT_EQ(hosting->savePath(), user / "saves" / "Vastrel_game.gam");
        EXPECT_TRUE(fs::is_regular_file(hosting->savePath()));

        fs::path const saved = user / "Friends.gam";
        // Hal's own Save Game goes to a second file beside the automatic one. This is the file
        // that both later hosts load.
        auto const written = hal.saveGame(saved, "Friends");
        EXPECT_TRUE(written.ok()) << written.error();
        return saved;
    }

    // Frames of the screens and the test's host until both players hold the
    // game.
    bool bothBackIn(MultiplayerScreen& one, MultiplayerScreen& other) {
        // framesUntil() draws the first screen and works the host; the condition adds the second
        // screen. A session already handed over is no longer worked by its screen, so it is
        // updated here, or the first player in could lose touch while the second still joins.
        return framesUntil(one, [&] {
            frame(other);
            for (auto const& session : started) session->update();
            return started.size() == 2;
        });
    }
};

TEST_F(ResumeTest, AClientHostedGameSavedIsHostedAgainByTheConsoleHostAndByTheClient) {
    fs::path const file = firstGame();
    ASSERT_FALSE(file.empty());
    // Taken before the sessions are dropped; every later save and session is compared with it,
    // since the same id means that it is the same game.
    std::uint64_t const gameId = started[0]->gameId;
    {
        auto const loaded = game::loadSavedGame(file, menu.rules->dataSetSizes());
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        game::SavedGame const& saved = loaded.value();
        EXPECT_EQ(saved.header.gameName, "Vastrel game");
        EXPECT_EQ(saved.header.gameId, gameId);
        EXPECT_NE(gameId, 0u);
        ASSERT_EQ(saved.state.empires.size(), 3u);
        // The names stand in the order of the empires, and a computer's is empty.
        EXPECT_EQ(saved.header.playerNames, (std::vector<std::string>{"Hal", "Ann", ""}));
        // The whole game, every human empire's verifier with it.
        EXPECT_TRUE(net::passwordMatches(saved.state.empires[0].password_check, kHalSecret, gameId));
        EXPECT_TRUE(net::passwordMatches(saved.state.empires[1].password_check, kAnnSecret, gameId));
    }
    // The host leaves: its last save is the game as it stopped, players and all.
    started.clear();
    {
        auto const autosaved = game::loadSavedGame(user / "saves" / "Vastrel_game.gam", menu.rules->dataSetSizes());
        ASSERT_TRUE(autosaved.ok()) << autosaved.error();
        EXPECT_EQ(autosaved.value().header.playerNames, (std::vector<std::string>{"Hal", "Ann", ""}));
        EXPECT_EQ(autosaved.value().header.gameId, gameId);
    }

    // The console host: no player of its own, the save's empires and names.
    {
        auto loaded = game::loadSavedGame(file, menu.rules->dataSetSizes());
        ASSERT_TRUE(loaded.ok()) << loaded.error();
        host = std::make_unique<net::HostSession>(menu.rules, loopbackSettings(0));
        // Resuming takes the place of start(): the slots come from the saved empires and their
        // names, and the two players are awaited in them.
        ASSERT_EQ(host->resumeSavedGame(std::move(loaded.value().state), loaded.value().header), std::nullopt);
        auto intruder = player("Ann", "not-her-word", host->boundPort());
        intruder->joinGame(menu);
        // The refusal has to travel from the host, so it is waited for, unlike the form's own
        // errors.
        EXPECT_TRUE(framesUntil(*intruder, [&] { return !intruder->error.empty(); }));
        EXPECT_TRUE(started.empty());
        // Back to the form, whose password mends it, with the reason.
        EXPECT_EQ(intruder->error, "Wrong password for Ann.");
        EXPECT_EQ(intruder->page, 2);
        EXPECT_FALSE(intruder->clientSession);
        intruder.reset();

        auto hal = player("Hal", kHalSecret, host->boundPort());
        auto ann = player("Ann", kAnnSecret, host->boundPort());
        hal->joinGame(menu);
        ann->joinGame(menu);
        ASSERT_TRUE(bothBackIn(*hal, *ann)) << logText(*hal) << logText(*ann);
        for (auto const& session : started) EXPECT_EQ(session->gameId, gameId);
        // Sorted, because whichever player got in first stands first. Together they must hold
        // empires 0 and 1, those of Hal and Ann in the save.
        std::vector<std::int32_t> empires{started[0]->empire.value, started[1]->empire.value};
        std::sort(empires.begin(), empires.end());
        EXPECT_EQ(empires, (std::vector<std::int32_t>{0, 1}));
        // The clients go before the host here, and both before the next block hosts the same file
        // again.
        started.clear();
        host.reset();
    }

    // The host form: Hal hosts it again under his name and password.
    {
        auto again = std::make_unique<MultiplayerScreen>("");
        again->page = 1;
        // Typed in small letters, while the save has "Hal". The name is matched without regard to
        // case, and the message uses the spelling of the save.
        setFieldText(again->playerName, "hal");
        setFieldText(again->playerPassword, "not-his-word");
        // A path in this field makes the form host the saved game and not a new one.
        setFieldText(again->savedGame, core::pathToUtf8(file));
        again->form.port = freePort();
        again->hostGame(menu);
        EXPECT_EQ(again->error, "That is not Hal's password in this saved game.");
        EXPECT_FALSE(again->hostSession);
        setFieldText(again->playerName, "Nobody");
        again->hostGame(menu);
        // The message lists the names a player can host under; the computer's empty name is left
        // out.
        EXPECT_EQ(again->error,
                  "Nobody named Nobody plays in this saved game. Host it under the name you played it with: Hal, Ann.");

        setFieldText(again->playerName, "hal");
        setFieldText(again->playerPassword, kHalSecret);
        again->hostGame(menu);
        ASSERT_EQ(again->error, "");
        ASSERT_TRUE(again->hostSession);
        // The form's passwords went into the session only.
        EXPECT_TRUE(allZero(again->playerPassword));
        // Read now, because the session moves out of the screen as soon as the game starts.
        std::uint16_t const port = again->hostSession->boundPort();
        auto ann = player("Ann", kAnnSecret, port);
        ann->joinGame(menu);
        // Nobody presses a start button here: the saved game goes on once its players are there.
        // The sessions are updated in the condition, as a side that has started is no longer
        // worked by its screen.
        ASSERT_TRUE(bothUntil(*again, *ann, [&] {
            for (auto const& session : started) session->update();
            return started.size() == 2;
        })) << logText(*again) << logText(*ann);
        ClassicSession& hal = *started[started[0]->transport->isHost() ? 0 : 1];
        ClassicSession& joined = *started[started[0]->transport->isHost() ? 1 : 0];
        // Hal and Ann get back the empires they had, by their names and not by who connected
        // first.
        EXPECT_EQ(hal.empire.value, 0);
        EXPECT_EQ(joined.empire.value, 1);
        EXPECT_EQ(hal.gameId, gameId);
        EXPECT_EQ(joined.gameId, gameId);
        // A game hosted again saves over the file it came from.
        auto const* const hosting = dynamic_cast<HostTransport const*>(hal.transport.get());
        ASSERT_NE(hosting, nullptr);
        // The save path is that of Friends.gam and not the one made from the game's name, so
        // playing on does not leave two files that drift apart.
        EXPECT_EQ(hosting->savePath(), file);
    }
}

}  // namespace
}  // namespace vastrel::client::classic
