// Password resets over real network sessions on 127.0.0.1, through the
// transports and the Options window: the host makes the passwords for its
// player alone, a game master asks the host and reads the answer in its own
// box, neither reaches a log, and under -nd the window asks for no reset.

#include "client/app/no_boxes.h"
#include "client/classic/captured_log.h"
#include "client/classic/kit/classic_fonts.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/transport_fixture.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/classic/windows/game/password_reset_boxes.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"
#include "support/recorded_item.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// Looks for the text as a plain substring, letter case included. An empty text is found in any
// line, so a search for a password says something only once the password is known not to be empty.
bool anyLineHas(TurnTransport const& transport, std::string const& text) {
    return std::any_of(transport.log().begin(), transport.log().end(),
                       [&](std::string const& line) { return line.find(text) != std::string::npos; });
}

TEST_F(TransportTest, TheHostsResetGivesItsPlayerThePasswordsAndNoLogHasThem) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    EXPECT_TRUE(host->mayResetPasswords());
    EXPECT_FALSE(client->mayResetPasswords()) << "Ann joined without the game master's password";
    CapturedLog const programLog;
    // The host gets its passwords straight back in the result, one entry for each empire named, so
    // nothing has to travel or be logged for its player to read them.
    PasswordResetResult const made = host->resetPasswords({1});
    ASSERT_TRUE(made) << made.error();
    ASSERT_EQ(made.value().size(), 1u);
    EXPECT_EQ(made.value()[0].empire, 1);
    std::string const password = made.value()[0].password;
    EXPECT_FALSE(password.empty());
    EXPECT_EQ(hostSession().pendingResets().size(), 1u);
    // Five rounds for both sides give a stray line time to reach either log before the search.
    // Searched at once, the logs could lack the password merely because nothing had arrived yet.
    for (int frame = 0; frame < 5; ++frame) pump();
    // The casts give both pointers one type, which the braced list needs for its elements to be
    // deduced.
    for (TurnTransport const* transport : {static_cast<TurnTransport const*>(host.get()),
                                           static_cast<TurnTransport const*>(client.get())}) {
        EXPECT_FALSE(anyLineHas(*transport, password)) << logText(*transport);
    }
    EXPECT_EQ(programLog.text().find(password), std::string::npos) << programLog.text();

    // Empire 7 is not in this game. The refusal comes back as the error of the result, with the
    // words the player is to read.
    PasswordResetResult const refused = host->resetPasswords({7});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "No such empire.");
}

TEST_F(TransportTest, ATurnBasedGameRefusesResetsAsTheHostSaysIt) {
    ASSERT_NO_FATAL_FAILURE(startGame(false));
    PasswordResetResult const refused = host->resetPasswords({1});
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(), "Reset Passwords is for simultaneous games.");
}

TEST_F(TransportTest, AGameMastersRequestIsAnsweredToItAlone) {
    // The password goes into the host's settings and into the fixture before the game starts,
    // because the client's rights are settled when it joins.
    net::HostSettings settings = hostSettings(true);
    settings.masterPassword = "crown";
    masterPassword = "crown";
    ASSERT_NO_FATAL_FAILURE(startGame(true, settings));
    ASSERT_TRUE(client->mayResetPasswords());
    // Success with an empty list means the request went out, not that a password was made.
    PasswordResetResult const asked = client->resetPasswords({0});
    ASSERT_TRUE(asked);
    EXPECT_TRUE(asked.value().empty()) << "the answer comes later, from the host";
    std::vector<std::string> answers;
    // The answers are gathered outside the lambda because it may run many times before one
    // arrives.
    ASSERT_TRUE(until([&] {
        for (std::string& answer : client->takePasswordResets()) answers.push_back(std::move(answer));
        return !answers.empty();
    })) << logText(*client);
    EXPECT_TRUE(answers.front().starts_with("Password Reset: ")) << answers.front();
    EXPECT_FALSE(anyLineHas(*client, "Password Reset")) << logText(*client);
    EXPECT_FALSE(anyLineHas(*host, "Password Reset")) << logText(*host);
    EXPECT_TRUE(host->takePasswordResets().empty());
}

// The host's Options window in a frame of its own on a context without a
// window.
class ResetWindow : public TransportTest {
protected:
    // ImGui refuses a frame without a display size, and no window supplies one here. One default
    // font stands in for the four the windows ask for.
    void SetUp() override {
        TransportTest::SetUp();
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        ImFont* const font = ImGui::GetIO().Fonts->AddFontDefault();
        fonts.body = fonts.medium = fonts.button = fonts.small = font;
        ui.fonts = &fonts;
        script::setItemRecording(true);
    }
    // Both switches reach beyond this object, so they are put back for the tests that follow,
    // before the sessions are taken down.
    void TearDown() override {
        setNoBoxes(false);
        script::setItemRecording(false);
        TransportTest::TearDown();
    }
    // The item frame is ended after Render, so that a lookup between frames finds what was just
    // drawn. Once draw has returned false the window is not drawn again.
    void frame() {
        ImGui::NewFrame();
        if (open) open = window->draw(ui);
        ImGui::Render();
        script::beginItemFrame();
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) frame();
    }
    // Clicks the middle of an item from the last recorded frame, so one must have been drawn
    // before: edges 100 and 180 give x 140. Move, press and release get a frame each, since ImGui
    // buttons act on the release over the item they were pressed on. A failed ASSERT leaves this
    // function alone, hence the ASSERT_NO_FATAL_FAILURE around the calls.
    void click(std::string_view text) {
        script::UiItem const* const found = vastrel::testing::recordedItem(text);
        ASSERT_NE(found, nullptr) << text;
        ImVec2 const at((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent(at.x, at.y);
        frame();
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
        frame();
        io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
        frame();
    }

    // Declared before the fonts and the window, so the context exists while they are made and
    // outlives them.
    script::test::HeadlessImGui imgui;
    ClassicFonts fonts;
    UiContext ui;
    std::unique_ptr<Screen> window = makeOptionsScreen(ScreenId::Options, {});
    bool open = true;
};

TEST_F(ResetWindow, UnderNoBoxesTheHostResetsNoPassword) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    ASSERT_NO_FATAL_FAILURE(startSessions());
    ui.session = hostGame.get();
    setNoBoxes(true);
    CapturedLog const programLog;
    frames(3);
    ASSERT_NO_FATAL_FAILURE(click("Reset Passwords"));
    frames(3);
    // Both transports are polled so that a reset sent by mistake would show up in the log read
    // below.
    for (int each = 0; each < 5; ++each) {
        (void)hostGame->transport->poll();
        (void)clientGame->transport->poll();
    }
    EXPECT_TRUE(hostSession().pendingResets().empty()) << "no password made that nobody would read";
    EXPECT_FALSE(anyLineHas(hostTransport(), "has a new password")) << logText(hostTransport());
    // This line shows that the click did reach the picking box. Without it, a missed click would
    // also leave no pending reset and the test would pass for nothing.
    EXPECT_NE(programLog.text().find("No box (-nd): Select Empires to have password reset"), std::string::npos)
        << programLog.text();
    EXPECT_TRUE(open);
}

TEST_F(ResetWindow, WithBoxesTheSameClicksResetTheTickedEmpire) {
    ASSERT_NO_FATAL_FAILURE(startGame(true));
    ASSERT_NO_FATAL_FAILURE(startSessions());
    ui.session = hostGame.get();
    frames(3);
    ASSERT_NO_FATAL_FAILURE(click("Reset Passwords"));
    frames(2);
    // Rows are numbered from 1 while empires are indexed from 0, so empires[1] is the row that
    // starts with "2. ".
    ASSERT_NO_FATAL_FAILURE(click("2. " + hostGame->state.empires[1].name));
    ASSERT_NO_FATAL_FAILURE(click("OK"));
    frames(2);
    EXPECT_EQ(hostSession().pendingResets().size(), 1u);
    EXPECT_NE(vastrel::testing::recordedItem("password-reset:message"), nullptr);
}

}  // namespace
}  // namespace vastrel::client::classic::testing
