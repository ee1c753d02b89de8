// The network bar over the transports of a game on 127.0.0.1: none in a
// local game, the host's "Empires" button and list, the chat window and
// its field, texts from the other computer drawn as written, and the host
// handing an empire to the computer and back.
#include "client/classic/transport_fixture.h"
#include "status_bars_frames.h"

#include "client/app/mode.h"
#include "core/text_encoding.h"
#include "net/host_key.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using Texts = std::vector<std::string>;

// Checks the bars by drawing frames and looking up the texts, windows and sounds they produced,
// with a host and a client both running in the test. A test points ui.session at one end, draws,
// clicks by label and draws again, because a click's effect on the screen is seen in a later
// frame. Messages between the two ends need repeated updates, so those tests loop until the result
// arrives or the wait gives up. The local and play-by-e-mail tests build a session of their own
// and need no connection.
class NetStatus : public TransportTest {
protected:
    void SetUp() override {
        // The base has to be set up first: this override replaces its SetUp, and the game and the
        // two sessions are started on top of it.
        TransportTest::SetUp();
        startGame(true);
        startSessions();
    }

    // Keeps the drafts and open panels of one player's bars. A test that looks at both computers
    // makes a second object for the client, so that neither sees the other's state.
    StatusBarsFrames bars;
};

TEST(NetStatusLocal, ALocalOrHotseatGameHasNoBar) {
    (void)sessionSettings();
    for (SessionMode const mode : {SessionMode::Local, SessionMode::Hotseat}) {
        game::GameState state = sampleGame({kHuman, kHuman}, true);
        ClassicSession session(sharedSampleRules(), std::move(state), game::EmpireId{0}, mode);
        StatusBarsFrames frames;
        frames.ui.session = &session;
        // Chat is asked for on purpose: even then neither bar nor chat may appear in a game
        // without a network.
        frames.bars.chatShown = true;
        Texts const drawn = frames.frame();
        EXPECT_FALSE(StatusBarsFrames::windowDrawn("##netstatus"));
        EXPECT_FALSE(StatusBarsFrames::windowDrawn("##pbemstatus"));
        EXPECT_FALSE(StatusBarsFrames::has(drawn, "Chat"));
    }
}

TEST_F(NetStatus, TheHostHasAnEmpiresButtonAndAClientHasNone) {
    bars.ui.session = hostGame.get();
    Texts drawn = bars.frame();
    EXPECT_TRUE(StatusBarsFrames::windowDrawn("##netstatus"));
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "Chat"));
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "Empires"));
    std::string const status = hostTransport().statusLine();
    // The transport's own status wins when it has one; the bar falls back to "Your turn." when it
    // is empty. Either is right here, depending on how far the connection has come.
    EXPECT_TRUE(StatusBarsFrames::has(drawn, status.empty() ? "Your turn." : status)) << status;

    StatusBarsFrames other;
    other.ui.session = clientGame.get();
    drawn = other.frame();
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "Chat"));
    EXPECT_FALSE(StatusBarsFrames::has(drawn, "Empires"));
    // Ending the turn changes the client's fallback text from "Your turn." to "Orders sent.",
    // again unless the transport has something to say.
    clientGame->endTurn();
    std::string const waiting = clientTransport().statusLine();
    EXPECT_TRUE(StatusBarsFrames::has(other.frame(), waiting.empty() ? "Orders sent." : waiting)) << waiting;
}

TEST_F(NetStatus, ChatLinesAreSentAsTypedAndAnEmptyLineSendsNothing) {
    bars.ui.session = hostGame.get();
    (void)bars.frame();
    bars.click("Chat");
    EXPECT_TRUE(bars.bars.chatShown);
    Texts drawn = bars.frame();
    ASSERT_TRUE(StatusBarsFrames::has(drawn, "Hide Chat"));
    ASSERT_TRUE(StatusBarsFrames::has(drawn, "##say"));

    // Enter in the empty field: nothing sent, no sound.
    bars.click("##say");
    // Counted after the click has put the cursor in the field, so that just the Enter can add a
    // line. The sounds are cleared for the same reason.
    std::size_t const lines = hostTransport().log().size();
    bars.sounds.clear();
    bars.pressEnter();
    EXPECT_EQ(hostTransport().log().size(), lines);
    EXPECT_TRUE(bars.sounds.empty());

    // A line that would be a format elsewhere goes and shows as written.
    ImGui::GetIO().AddInputCharactersUTF8("%n%s {}");
    (void)bars.frame();
    EXPECT_EQ(bars.bars.chatDraft, "%n%s {}");
    bars.pressEnter();
    EXPECT_EQ(bars.sounds, (Texts{"ordbtn"}));
    EXPECT_TRUE(bars.bars.chatDraft.empty());
    // The sender's log calls the writer "you", while the other computer shows the name, as in
    // "[chat] Hal: ...".
    EXPECT_EQ(hostTransport().log().back(), "[chat] you: %n%s {}");
    drawn = bars.frame();
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "[chat] you: %n%s {}"));
    // The line crosses a real connection, so its arrival takes an unknown number of frames. Asking
    // for exactly one also catches a line delivered twice.
    ASSERT_TRUE(framesUntil([&] { return linesOf(clientTransport(), "[chat] Hal: %n%s {}") == 1; }))
        << logText(clientTransport());

    // The other computer's bar shows it as its newest line, and plays the
    // sound the line asks for.
    StatusBarsFrames other;
    other.ui.session = clientGame.get();
    drawn = other.frame();
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "[chat] Hal: %n%s {}"));
    // Drawing the bar is what empties the queue, so a sound does not play again in the next frame.
    EXPECT_TRUE(clientTransport().pendingSounds.empty());
}

TEST_F(NetStatus, TheHostHandsAnEmpireToTheComputerAndBack) {
    bars.ui.session = hostGame.get();
    bars.bars.hostEmpiresShown = true;
    (void)bars.frame();  // a new window fits itself to its rows first
    Texts drawn = bars.frame();
    net::HostSession& hosted = hostTransport().hostSession();
    // The name is copied, so the expected texts do not depend on the hosted game as it changes.
    std::string const annEmpire = hosted.game()->empires[1].name;
    ASSERT_TRUE(StatusBarsFrames::has(drawn, "Ann")) << "the joined player's name in the list";
    ASSERT_TRUE(StatusBarsFrames::has(drawn, "[Host]"));
    ASSERT_TRUE(StatusBarsFrames::has(drawn, annEmpire));

    // Ann's "AI On" is the one on her row.
    std::vector<script::UiItem> const items = script::recordedItems();
    auto const ann = std::find_if(items.begin(), items.end(), [](script::UiItem const& item) { return item.text == "Ann"; });
    ASSERT_NE(ann, items.end());
    std::vector<script::UiItem> ons;
    for (script::UiItem const& item : items) {
        // Two items share a row when their heights overlap. With Ann's name from 100 to 116, a
        // button from 98 to 118 counts, since 98 is above 116 and 118 is below 100; one that
        // starts at 120 does not.
        if (item.text == "AI On" && item.rect.top < ann->rect.bottom && item.rect.bottom > ann->rect.top) {
            ons.push_back(item);
        }
    }
    ASSERT_EQ(ons.size(), 1U);
    // Clicked by position, because the label "AI On" alone does not say whose row is meant.
    clickOver(ImVec2((ons[0].rect.left + ons[0].rect.right) / 2, (ons[0].rect.top + ons[0].rect.bottom) / 2),
                       [this] { (void)bars.frame(); });
    drawn = bars.frame();
    // The first click just notes which empire is meant and opens the question. Control changes
    // after "Yes", which also sets the number back to -1, meaning that no question is open.
    EXPECT_EQ(bars.bars.handOverEmpire, 1);
    drawn = bars.frame();
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "Hand the " + annEmpire + " to AI control?"));
    bars.click("Yes");
    EXPECT_FALSE(hosted.game()->empires[1].isHuman());
    EXPECT_EQ(bars.bars.handOverEmpire, -1);
    drawn = bars.frame();
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "[Computer]"));
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "AI Off"));

    // The button now reads the other way round, and the same question with "human" in place of
    // "AI" leads back. The empire's name stays the same throughout.
    bars.click("AI Off");
    drawn = bars.frame();
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "Hand the " + annEmpire + " to human control?"));
    bars.click("Yes");
    EXPECT_TRUE(hosted.game()->empires[1].isHuman());
}

// The program window's services, counting how often it was brought back.
class RestoringApp final : public AppControl {
public:
    void applyDisplaySettings() override {}
    std::vector<FullscreenMode> fullscreenModes() const override { return {}; }
    std::string rendererInUse() const override { return "OpenGL: test driver"; }
    gfx::Backend backend() const override { return gfx::Backend::OpenGL; }
    float fps() const override { return 60; }
    void minimizeWindow() override {}
    // The one service that does something here: the count shows whether a single call for
    // attention brought the window back more than once.
    void restoreWindow() override { ++restored; }
    void applyTitleBar() override {}
    std::string titleBarNotice() const override { return {}; }

    int restored = 0;
};

TEST_F(NetStatus, TheEventsSoundsPlayOnceAndAttentionBringsTheWindowBack) {
    RestoringApp app;
    bars.ui.app = &app;
    bars.ui.session = hostGame.get();
    // Set by hand, as if events had just arrived, so the test does not depend on which event asks
    // for which sound.
    hostTransport().pendingSounds = {"destsun", "ordbtn"};
    hostTransport().attention = true;
    bars.sounds.clear();
    (void)bars.frame();
    EXPECT_EQ(bars.sounds, (Texts{"destsun", "ordbtn"}));
    EXPECT_TRUE(hostTransport().pendingSounds.empty());
    EXPECT_FALSE(hostTransport().attention);
    EXPECT_EQ(app.restored, 1);
    (void)bars.frame();
    // The second frame adds nothing: the first one took the sounds and the call for attention, so
    // the totals stay at two and one.
    EXPECT_EQ(bars.sounds.size(), 2U);
    EXPECT_EQ(app.restored, 1);
}

TEST_F(NetStatus, ARefusalTheHostsWindowsNoteIsTheBarsNewestLine) {
    bars.ui.session = hostGame.get();
    // A note is added at the end of the log, and the bar shows the log's last line.
    hostTransport().note("That empire cannot change hands.");
    Texts const drawn = bars.frame();
    EXPECT_EQ(hostTransport().log().back(), "That empire cannot change hands.");
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "That empire cannot change hands."));
}

// The host came back with another key: Ann's game shows why it is refused,
// both fingerprints, and after two confirmations connects again.
TEST_F(NetStatus, AChangedHostKeyShowsItsPanelAndTrustingItConnectsAgain) {
    net::HostSettings settings = hostSettings(true);
    // The same port as before, so the client finds the new host at the address it already knows
    // and compares the key with the one it trusts.
    settings.port = hostSession().boundPort();
    // Going away to come back: not the goodbye of a game closed for good.
    hostSession().stop("The host is restarting.");
    // The old game goes before the new host starts, as both use the same port.
    hostGame.reset();
    lobbyHost = std::make_unique<net::HostSession>(rules, settings, clock());  // a fresh key
    ASSERT_EQ(lobbyHost->start(), std::nullopt);
    ASSERT_TRUE(within([&] { return clientTransport().rejected(); },
                       [&] {
                           // The test's own clock moves on six seconds a round, so waits measured
                           // by it pass without real waiting. Host and client are then each given
                           // a turn, since neither advances by itself.
                           now += std::chrono::seconds(6);
                           (void)lobbyHost->poll(1);
                           clientGame->update();
                       }))
        << logText(clientTransport());
    // Kept as a copy, because trusting the key clears the client's refusal.
    HostRefusal const refusal = clientTransport().refusal().value();
    ASSERT_TRUE(refusal.keyChanged);

    bars.ui.session = clientGame.get();
    (void)bars.frame();  // the panel takes its height
    Texts drawn = bars.frame();
    EXPECT_TRUE(StatusBarsFrames::windowDrawn("Refused by the Host###hostrefusal"));
    EXPECT_TRUE(StatusBarsFrames::has(drawn, refusal.reason));
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "The host refused to take you back."));
    std::string const shown = net::keyFingerprint(refusal.shownKey);
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "This computer trusts the key " + net::keyFingerprint(refusal.trustedKey) +
                                                 " for this host, but it now shows " + shown + "."));
    // This click trusts nothing yet; it brings up a question that repeats the fingerprint and the
    // address. The second click accepts the key.
    bars.click("Trust the New Key...");
    drawn = bars.frame();
    std::string const question =
        "Really trust " + shown + " for 127.0.0.1:" + std::to_string(settings.port) + "?";
    ASSERT_TRUE(StatusBarsFrames::has(drawn, question));
    bars.click("Yes, and Connect");
    // The refusal is gone at once, but the client is not yet back in the game. Joining needs the
    // exchange with the host that the loop below carries on.
    EXPECT_FALSE(clientTransport().rejected());
    EXPECT_TRUE(bars.bars.refusalError.empty()) << bars.bars.refusalError;
    (void)bars.frame();
    EXPECT_FALSE(StatusBarsFrames::windowDrawn("Refused by the Host###hostrefusal")) << "it goes with the refusal";
    ASSERT_TRUE(within([&] { return clientTransport().clientSession().state() == net::ClientState::Joined; },
                       [&] {
                           (void)lobbyHost->poll(1);
                           clientGame->update();
                       }))
        << logText(clientTransport());
}

TEST(PbemStatus, TheBarTellsTheTurnThenTheFileToSendOrWhyTheSaveFailed) {
    (void)sessionSettings();
    ClassicSession session(sharedSampleRules(), sampleGame({kHuman, kComputer}, true), game::EmpireId{0},
                           SessionMode::PlayByEmail);
    StatusBarsFrames frames;
    frames.ui.session = &session;
    // Play by e-mail alone is not enough for a bar; it needs an open turn.
    EXPECT_FALSE(StatusBarsFrames::has(frames.frame(), "End Turn tries again.")) << "no turn file is open";
    EXPECT_FALSE(StatusBarsFrames::windowDrawn("##pbemstatus"));

    PbemTurn turn;
    // The "%s" must come out as written, which shows that the name is never used as a format.
    turn.header.gameName = "Mail %s game";
    turn.turn = 4;
    turn.ordersFolder = std::filesystem::path("orders") / "here";
    session.pbemTurn = turn;
    // Made from the path itself, so the expected text has the separators of the platform the test
    // runs on.
    std::string const folder = core::pathToUtf8(turn.ordersFolder);
    Texts drawn = frames.frame();
    EXPECT_TRUE(StatusBarsFrames::windowDrawn("##pbemstatus"));
    EXPECT_FALSE(StatusBarsFrames::windowDrawn("##netstatus"));
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "Play by e-mail: 'Mail %s game', turn 4."));
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "End Turn saves your orders in " + folder));
    // A count above zero means that orders saved earlier were read back: 3 gives "(3 orders)"
    // after the turn number.
    session.draftCommandCount = 3;
    EXPECT_TRUE(StatusBarsFrames::has(frames.frame(),
                                      "Play by e-mail: 'Mail %s game', turn 4. Your saved turn is back (3 orders)."));

    // The error takes over the bar and tells the player that End Turn can be used again.
    session.pbemError = "the disk is full";
    drawn = frames.frame();
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "The orders were not saved: the disk is full"));
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "End Turn tries again."));

    // Cleared before the path is set, so that the bar has a saved file to report and no failure.
    session.pbemError.clear();
    session.ordersPath = core::pathToUtf8(turn.ordersFolder / "Mail_4.ord");
    drawn = frames.frame();
    // The file's name and its folder are shown apart: "Mail_4.ord" in one line and the folder in
    // the other.
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "Send Mail_4.ord to the host."));
    EXPECT_TRUE(StatusBarsFrames::has(drawn, "Saved in " + folder));
    frames.click("Main Menu");
    // The button just raises a flag in the context; the session is still there when the test ends.
    EXPECT_TRUE(frames.ui.leaveToMainMenu);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
