// The Options and Settings windows over small games of the sample data set,
// on a Dear ImGui context without a window and in a user folder of the
// test's own: the music rows and the data set's music rule, the movement
// speed steps, the autosave interval of a game on this computer, who is
// offered "Reset Passwords", the answers shown one after another, no reset
// under -nd, and no Close while the Controls page waits for a key.

#include "client/app/no_boxes.h"
#include "client/classic/captured_log.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/session/turn_transport.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/classic/windows/game/options_speed.h"
#include "client/classic/windows/game/password_reset_boxes.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/sample_game.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Gives new passwords as a host would, or asks a host as a client would,
// and counts what it was asked.
class ResetStandIn final : public TurnTransport {
public:
    [[nodiscard]] bool isHost() const override { return host; }
    [[nodiscard]] bool mayResetPasswords() const override { return may; }
    // The request is noted before the refusal is looked at, so a refused one counts too. As a host
    // it makes a password from eleven zeros and the empire's index, so {0, 1} gives 000000000000
    // and 000000000001. As a client it returns an empty success, which means that the host was
    // asked.
    [[nodiscard]] PasswordResetResult resetPasswords(std::vector<std::int32_t> const& empires) override {
        asked.push_back(empires);
        if (!refusal.empty()) return PasswordResetResult::failure(refusal);
        std::vector<NewPassword> made;
        if (host) {
            for (std::int32_t const empire : empires) made.emplace_back(empire, "00000000000" + std::to_string(empire));
        }
        return PasswordResetResult::success(std::move(made));
    }
    // Hands each answer out once: the exchange leaves an empty queue behind, so the next frame
    // does not see the same answer again.
    [[nodiscard]] std::vector<std::string> takePasswordResets() override { return std::exchange(answers, {}); }

    bool host = true;
    bool may = true;
    std::string refusal;
    // One inner list for each call, empty when nothing was ticked, so the outer size counts the
    // requests.
    std::vector<std::vector<std::int32_t>> asked;
    std::vector<std::string> answers;
};

class Options : public testing::ShipUiFrames {
protected:
    // The settings are one object shared by the whole process, so a copy is kept here and written
    // back in the destructor.
    Options() {
        ImFont* const font = ImGui::GetIO().Fonts->AddFontDefault();
        fonts.body = fonts.medium = fonts.button = fonts.small = font;
        ui.fonts = &fonts;
        ui.opener = [this](ScreenId id, ScreenArgs) { opened.push_back(id); };
        before = classicSettings();
    }
    ~Options() override {
        classicSettings() = before;
        setNoBoxes(false);
    }

    // Makes a new window in place of the old one, so a test can change the session and call this
    // again to see what a freshly opened window offers.
    void openOptions() {
        window = makeOptionsScreen(ScreenId::Options, {});
        open = true;
        frames(3, body());
    }
    // The lambda reads window and open when it runs, not when it is made, so it also draws a
    // window that was put in place later.
    Body body() {
        return [this] {
            if (open) open = window->draw(ui);
        };
    }
    ResetStandIn& networkGame(bool simultaneous = true) {
        session->state.options.simultaneous = simultaneous;
        session->mode = SessionMode::Network;
        auto made = std::make_unique<ResetStandIn>();
        ResetStandIn& transport = *made;
        session->transport = std::move(made);
        return transport;
    }
    // The rows region scrolled to its end, where the autosave rows are.
    void scrollToEnd() {
        // The spot is measured once, before the row scrolls away; the mouse then stays over the
        // region. Ten turns of five notches go further than needed, as scrolling stops at the end.
        ImVec2 const over = centreOf("Fast Tactical Combat");
        for (int turn = 0; turn < 10; ++turn) {
            ImGui::GetIO().AddMousePosEvent(over.x, over.y);
            ImGui::GetIO().AddMouseWheelEvent(0, -5);
            frames(2, body());
        }
    }
    [[nodiscard]] fs::path prefsFile() const { return user.path() / "classic_settings.toml"; }

    ClassicFonts fonts;
    // The folder comes before the variable that names it: members are made in this order and
    // destroyed in reverse, so the variable never outlives its folder.
    vastrel::test::TempFolder user;
    vastrel::test::ScopedVariable userVariable{"VASTREL_USER_DIR", user.path().string()};
    ClassicSettings before;
    std::unique_ptr<Screen> window;
    bool open = true;
    std::vector<ScreenId> opened;
};

TEST_F(Options, MusicOffCannotBeUntickedAndAVolumeRowTurnsMusicOnAtIt) {
    classicSettings().music_on = false;
    classicSettings().music_percent = 100;
    openOptions();
    // The row is already ticked, so this click tries to untick it. The missing file shows that an
    // unchanged setting is not written.
    click("Music Off", body());
    EXPECT_FALSE(classicSettings().music_on) << "ticked, it stays ticked";
    EXPECT_FALSE(fs::exists(prefsFile())) << "nothing changed, nothing written";
    // One click changes two settings: music goes from off to on, and the volume from 100 to the
    // row's 60.
    click("Music Volume 60%", body());
    EXPECT_TRUE(classicSettings().music_on);
    EXPECT_EQ(classicSettings().music_percent, 60);
    ASSERT_TRUE(fs::exists(prefsFile()));
    EXPECT_NE(vastrel::test::readFile(prefsFile()).find("music_percent = 60"), std::string::npos);
    click("Music Volume 60%", body());
    EXPECT_TRUE(classicSettings().music_on) << "unticking a volume row does nothing";
    click("Music Off", body());
    EXPECT_FALSE(classicSettings().music_on);
    EXPECT_TRUE(open);
}

TEST_F(Options, ADataSetWithoutCdMusicTicksMusicOffAndWritesTheFile) {
    // A rule set of this test's own is loaded, so that changing the rule below leaves the
    // fixture's session alone. The rule has to be set before the move, because the shared Rules
    // are const.
    ruleset::LoadResult loaded = ruleset::loadRuleset(testing::kSampleInstall / "Data");
    ASSERT_TRUE(loaded.ruleset);
    loaded.ruleset->settings.set("Allow CD Music", "false");
    auto const rules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), testing::kSampleInstall);
    ClassicSession quiet(rules, session->state, game::EmpireId{0}, SessionMode::Local);
    ui.session = &quiet;
    // Music starts switched on and nothing is clicked, so the change to off can come only from
    // drawing the window under this data set.
    classicSettings().music_on = true;
    openOptions();
    EXPECT_FALSE(classicSettings().music_on);
    ASSERT_TRUE(fs::exists(prefsFile()));
    EXPECT_NE(vastrel::test::readFile(prefsFile()).find("music_on = false"), std::string::npos);
    // The local session ends with this scope, so the pointer goes back to the fixture's own first.
    ui.session = session.get();
}

// The expected steps double from one to the next, with 1x at step 3. A factor between two steps
// goes to the nearer by ratio: 3 is 1.58 doublings, rounded to 2, so step 5; 0.7 is about half a
// halving and just past the middle, so step 2. Zero, negative numbers and NaN have no such place
// and show 1x, while 100 stops at the last step, 6.
TEST(MovementSpeed, EachStoredFactorShowsItsStep) {
    struct Case {
        double speed;
        std::int32_t step;
        char const* label;
    };
    double const nan = std::numeric_limits<double>::quiet_NaN();
    for (Case const each : {Case{3, 5, "4x"}, Case{0.7, 2, "1/2x"}, Case{0, 3, "1x (the original's)"},
                            Case{-2, 3, "1x (the original's)"}, Case{nan, 3, "1x (the original's)"},
                            Case{0.125, 0, "1/8x"}, Case{100, 6, "8x"}, Case{1, 3, "1x (the original's)"}}) {
        SCOPED_TRACE(each.speed);
        EXPECT_EQ(movementSpeedStep(each.speed), each.step);
        EXPECT_EQ(movementSpeedLabel(movementSpeedStep(each.speed)), each.label);
    }
    // A step outside 0 to 6 takes the label of the nearer end instead of reading past the list.
    EXPECT_EQ(movementSpeedLabel(-1), "1/8x");
    EXPECT_EQ(movementSpeedLabel(9), "8x");
}

TEST_F(Options, TheAutosaveIntervalIsSetForAGameOnThisComputerOnly) {
    session->state.options.autosave_turns = 0;
    openOptions();
    scrollToEnd();
    ASSERT_NE(item("Every 3 Turns"), nullptr);
    click("Every 3 Turns", body());
    EXPECT_EQ(session->state.options.autosave_turns, 3);
    click("Every Turn", body());
    EXPECT_EQ(session->state.options.autosave_turns, 1);
    // The second click on a ticked row leaves the 1 in place; a plain toggle would lose the
    // interval.
    click("Every Turn", body());
    EXPECT_EQ(session->state.options.autosave_turns, 1) << "unticking does nothing";

    for (SessionMode const mode : {SessionMode::Network, SessionMode::PlayByEmail}) {
        session->mode = mode;
        openOptions();
        // Scrolled here as well, so that a missing row means it is not offered and not merely that
        // it lies out of view.
        scrollToEnd();
        EXPECT_EQ(item("None"), nullptr) << static_cast<int>(mode);
        EXPECT_EQ(item("Every 3 Turns"), nullptr);
    }
}

TEST_F(Options, ResetPasswordsOnlyInSimultaneousGamesOfThoseWhoMay) {
    struct Case {
        char const* what;
        bool network;
        bool simultaneous;
        bool may;
        bool offered;
    };
    // The first case makes no transport, so its rights are not consulted. The others differ from
    // the host's case in one condition each, which shows that both simultaneous play and the right
    // to reset are needed.
    for (Case const each : {Case{"a local game", false, true, false, false},
                            Case{"a turn-based network game", true, false, true, false},
                            Case{"a client without game-master rights", true, true, false, false},
                            Case{"the host of a simultaneous game", true, true, true, true}}) {
        SCOPED_TRACE(each.what);
        // The session outlives the round, so the transport and mode of the last case are cleared
        // before the next is set up.
        session->transport.reset();
        session->mode = SessionMode::Local;
        session->state.options.simultaneous = each.simultaneous;
        if (each.network) networkGame(each.simultaneous).may = each.may;
        openOptions();
        EXPECT_EQ(item("Reset Passwords") != nullptr, each.offered);
    }
}

// The two boxes where the Options window draws them, under a button of
// their own; their queue read straight.
class ResetBoxes : public Options {
protected:
    // The button and the boxes share one ImGui window because popup ids depend on the window they
    // are opened in. The boxes are drawn in each frame, also with nothing open, since an answer
    // may arrive at any time.
    Body boxBody() {
        return [this] {
            ImGui::Begin("Reset host");
            if (ImGui::Button("Reset Passwords")) boxes.start(*session);
            boxes.draw(ui);
            ImGui::End();
        };
    }
    // Opens the picking box, ticks the given rows and presses the button. The frames in between
    // let a box appear and be recorded before the next click looks for its items. An empty list
    // confirms with nothing ticked.
    void pickAndConfirm(std::vector<std::size_t> const& empires, char const* button = "OK") {
        frames(2, boxBody());
        click("Reset Passwords", boxBody());
        frames(2, boxBody());
        for (std::size_t const empire : empires) click(row(empire), boxBody());
        click(button, boxBody());
        frames(2, boxBody());
    }
    // Index 0 gives "1. " and the empire's name, the label the picking box draws.
    [[nodiscard]] std::string row(std::size_t empire) const {
        return std::to_string(empire + 1) + ". " + session->state.empires[empire].name;
    }
    // An empty string for an empty queue lets a comparison fail with a readable message, where
    // front() on an empty vector would be undefined.
    [[nodiscard]] std::string first() const {
        return boxes.passwordMessages.empty() ? std::string() : boxes.passwordMessages.front();
    }

    PasswordResetBoxes boxes;
};

TEST_F(ResetBoxes, TwoResetsOnTheHostShowTwoMessagesOneAfterTheOther) {
    ResetStandIn& transport = networkGame();
    pickAndConfirm({0, 1});
    // Both ticked empires go out in a single request, although their passwords are then shown in
    // two messages.
    ASSERT_EQ(transport.asked, (std::vector<std::vector<std::int32_t>>{{0, 1}}));
    ASSERT_EQ(boxes.passwordMessages.size(), 2u);
    EXPECT_EQ(first(), "Player 1 (" + session->state.empires[0].name +
                           ") has the new password 000000000000. It takes effect when the next turn is processed.");
    EXPECT_NE(item("password-reset:message"), nullptr) << "the box shows it";
    // OK takes the front message off the queue, and the box stays up for the one behind it.
    click("OK", boxBody());
    frames(2, boxBody());
    ASSERT_EQ(boxes.passwordMessages.size(), 1u);
    EXPECT_EQ(first(), "Player 2 (" + session->state.empires[1].name +
                           ") has the new password 000000000001. It takes effect when the next turn is processed.");
    EXPECT_NE(item("password-reset:message"), nullptr) << "the second follows the first";
    press(ImGuiKey_Enter, boxBody());
    frames(2, boxBody());
    EXPECT_TRUE(boxes.passwordMessages.empty());
    EXPECT_EQ(item("password-reset:message"), nullptr) << "the box closes after the last";
}

TEST_F(ResetBoxes, CancelSendsNothingAndARefusalIsShownAsItCame) {
    ResetStandIn& transport = networkGame();
    // Empire 0 is ticked before Cancel, so the empty request list shows that the tick was dropped
    // and not that there was none.
    pickAndConfirm({0}, "Cancel");
    EXPECT_TRUE(transport.asked.empty());
    EXPECT_TRUE(boxes.passwordMessages.empty());

    transport.refusal = "No game is running.";
    // With nothing ticked the request still goes out as an empty list, and the transport's refusal
    // becomes the message unchanged.
    pickAndConfirm({});
    EXPECT_EQ(transport.asked.size(), 1u);
    EXPECT_EQ(first(), "No game is running.");
}

TEST_F(ResetBoxes, AGameMastersAnswerComesFromTheHostIntoTheBoxAndNeverTheLog) {
    ResetStandIn& transport = networkGame();
    transport.host = false;
    pickAndConfirm({});
    EXPECT_EQ(transport.asked.size(), 1u);
    EXPECT_TRUE(boxes.passwordMessages.empty()) << "nothing ticked: no word of an answer";
    pickAndConfirm({0});
    EXPECT_EQ(first(), "The host will answer with the new passwords here.");
    // The notice is dismissed first, so the answer set below is alone in the queue and first()
    // reads it.
    click("OK", boxBody());
    testing::CapturedLog const log;
    transport.answers = {"Password Reset: Player 1 has the new password 424242424242."};
    frames(3, boxBody());
    EXPECT_EQ(first(), "Password Reset: Player 1 has the new password 424242424242.");
    EXPECT_NE(item("password-reset:message"), nullptr);
    click("OK", boxBody());
    frames(2, boxBody());
    EXPECT_TRUE(boxes.passwordMessages.empty());
    EXPECT_EQ(log.text().find("424242424242"), std::string::npos) << log.text();
}

TEST_F(ResetBoxes, TheSelectionFollowsTheEmpiresOfTheGame) {
    networkGame();
    frames(2, boxBody());
    click("Reset Passwords", boxBody());
    // One byte for each empire, set to 0 as the box opens, so the indexes of the rows and of the
    // selection agree.
    EXPECT_EQ(boxes.resetSelection, (std::vector<std::uint8_t>(session->state.empires.size(), 0)));
    frames(2, boxBody());
    click(row(1), boxBody());
    EXPECT_EQ(boxes.resetSelection[1], 1);
    click(row(1), boxBody());
    EXPECT_EQ(boxes.resetSelection[1], 0) << "a second click unticks";
    EXPECT_NE(item("Cancel"), nullptr) << "the box stays open while rows are clicked";
}

TEST_F(Options, UnderNoBoxesNoResetIsCarriedOut) {
    ResetStandIn& transport = networkGame();
    setNoBoxes(true);
    testing::CapturedLog const log;
    openOptions();
    click("Reset Passwords", body());
    frames(3, body());
    EXPECT_TRUE(transport.asked.empty()) << "the picking box counts as cancelled";
    // An answer that comes all the same is dropped unread and unlogged.
    transport.answers = {"Password Reset: Player 1 has the new password 424242424242."};
    // The window gets three frames to take the answer; with fewer, the empty log could just mean
    // that it had not looked yet.
    frames(3, body());
    EXPECT_EQ(log.text().find("424242424242"), std::string::npos) << log.text();
    EXPECT_TRUE(open);
}

TEST_F(Options, SettingsOpensTheSettingsWindowAndCloseCloses) {
    openOptions();
    click("Settings", body());
    // The request for the other window goes through the opener, which only notes the id here, so
    // the Options window is still there for the Close below.
    EXPECT_EQ(opened, (std::vector<ScreenId>{ScreenId::Settings}));
    click("Close", body());
    EXPECT_FALSE(open);
}

TEST_F(Options, TheSettingsWindowHasNoCloseWhileAKeyIsAwaited) {
    window = makeSettingsScreen(ScreenId::Settings, {});
    open = true;
    frames(3, body());
    ASSERT_NE(item("Close"), nullptr);
    click("Sound", body());
    frames(2, body());
    EXPECT_NE(item("Music volume"), nullptr);
    click("Controls", body());
    frames(2, body());
    ASSERT_NE(item("F3"), nullptr);
    // The click on a key's button starts the wait for a new key. Close is gone meanwhile, since
    // the next key belongs to the page.
    click("F3", body());
    frames(2, body());
    EXPECT_EQ(item("Close"), nullptr) << "the next key is the page's";
    // Escape has two possible meanings here, ending the wait or closing the window. The wait has
    // to take it first.
    press(ImGuiKey_Escape, body());
    frames(2, body());
    EXPECT_TRUE(open) << "Escape ended the capture, not the window";
    EXPECT_NE(item("Close"), nullptr);
    click("Close", body());
    EXPECT_FALSE(open);
}

}  // namespace
}  // namespace vastrel::client::classic
