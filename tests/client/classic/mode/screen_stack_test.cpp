// The stack of open windows, and opening windows through the UI context's
// opener as the classic mode does: one window a kind, the new one on top
// with the kind below it as its opener, windows closed in the pass in which
// their draw says so and the ones that close with their opener after them,
// and the mouse refused to all but the front window.
#include "client/classic/kit/screen.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/mode/window_stack.h"

#include "client/classic/session/classic_session.h"
#include "client/sample_game.h"
#include "client/script/headless_imgui.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// The classic mode's stack as it uses it: the opener's requests opened
// after each pass.
class StackDriver {
public:
    // Requests are queued and not opened at once, so a window that asks for another during its
    // draw does not change the stack being drawn. The opener captures this driver, which is why
    // the driver cannot be copied.
    explicit StackDriver(UiContext& ui) : ui_(ui) {
        ui_.opener = [this](ScreenId id, ScreenArgs args) { asked_.emplace_back(id, std::move(args)); };
    }
    // The context outlives the driver, and without this its opener would still point to the
    // destroyed driver.
    ~StackDriver() { ui_.opener = nullptr; }
    StackDriver(StackDriver const&) = delete;
    StackDriver& operator=(StackDriver const&) = delete;

    // One frame of every window, bottom to top, then the windows asked for.
    void drawFrame() {
        ui_.beginFrame(ScreenPlacement{}, 1, 0, 1.0f / 60, 1);
        ImGui::NewFrame();
        stack.draw(ui_);
        ImGui::Render();
        openAsked();
    }
    void openAsked() {
        // The queue is emptied before the first window is opened, so a request made while opening
        // lands in the new queue and does not disturb this loop. Requests are opened in the order
        // they were made, so the last ends on top.
        for (auto& [id, args] : std::exchange(asked_, {})) stack.open(id, std::move(args), makeScreen);
    }
    // As when their draw returned false.
    void close(std::vector<ScreenId> kinds) {
        for (ScreenId const kind : kinds) stack.open(kind, ScreenArgs{}, {});
        stack.closeChildren(std::move(kinds));
    }
    [[nodiscard]] std::vector<ScreenId> kinds() const { return stack.ids(); }

    WindowStack stack;

private:
    UiContext& ui_;
    std::vector<std::pair<ScreenId, ScreenArgs>> asked_;
};

// A window that notes its draws in a shared list and closes when told.
struct Drawn {
    std::vector<ScreenId> order;
    std::vector<ScreenId> destroyed;
};

class NotingScreen final : public Screen {
public:
    NotingScreen(ScreenId id, Drawn& drawn, bool withParent) : id_(id), drawn_(drawn), withParent_(withParent) {}
    ~NotingScreen() override { drawn_.destroyed.push_back(id_); }
    NotingScreen(NotingScreen const&) = delete;
    NotingScreen& operator=(NotingScreen const&) = delete;
    // Also checks that the stack has set the current screen and turned tagging on before the draw.
    // The draw is noted even when the window is about to close, so the order includes its last
    // pass.
    bool draw(UiContext& ui) override {
        drawn_.order.push_back(id_);
        EXPECT_EQ(ui.currentScreen, id_);
        EXPECT_TRUE(ui.tagging);
        ImGui::Begin(screenDisplayName(id_));
        // Tells the stack which ImGui window belongs to this screen. It has to stand between Begin
        // and End, where the current window is this one.
        ui.windowId = ImGui::GetCurrentWindow()->ID;
        ImGui::End();
        return !closing;
    }
    [[nodiscard]] bool closesWithParent() const override { return withParent_; }
    bool closing = false;

private:
    ScreenId id_;
    Drawn& drawn_;
    bool withParent_;
};

// Over a small game, which the windows that show it need to stay open.
class ScreenStack : public ::testing::Test {
protected:
    ScreenStack() { ui.session = session.get(); }

    std::unique_ptr<ClassicSession> session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    UiContext ui;
    // Declared after the context because it is built from it and resets its opener when destroyed.
    StackDriver stack{ui};

private:
    script::test::HeadlessImGui imgui_;
};

// The second Designs removes the first and then takes Colonies, now on top, as its opener.
// Colonies still names Designs, so the two name each other.
TEST_F(ScreenStack, OpeningAnOpenKindReplacesItOnTop) {
    ui.openScreen(ScreenId::Designs, ScreenArgs{});
    ui.openScreen(ScreenId::Colonies, ScreenArgs{});
    ui.openScreen(ScreenId::Designs, ScreenArgs{});
    stack.openAsked();
    EXPECT_EQ(stack.kinds(), (std::vector<ScreenId>{ScreenId::Colonies, ScreenId::Designs}));
    EXPECT_EQ(stack.stack.openerOf(ScreenId::Designs), ScreenId::Colonies);
    EXPECT_EQ(stack.stack.openerOf(ScreenId::Colonies), ScreenId::Designs) << "kept when its opener was replaced";
    // The count is one past the last valid kind.
    ui.openScreen(static_cast<ScreenId>(kScreenCount), ScreenArgs{});
    stack.openAsked();
    EXPECT_EQ(stack.kinds().size(), 2u) << "a value that is no kind opens nothing";
    stack.drawFrame();
    EXPECT_EQ(stack.kinds().size(), 2u);
}

// The report's opener is Designs, the simulator's is the report, and Colonies' is the simulator.
// Closing Designs takes the report along but leaves the simulator, although its opener has gone
// too. Closing the simulator likewise leaves Colonies.
TEST_F(ScreenStack, ARaceReportClosesWithTheWindowItOpenedOverAColoniesWindowDoesNot) {
    ui.openScreen(ScreenId::Designs, ScreenArgs{});
    ui.openScreen(ScreenId::RaceReport, ScreenArgs{});
    ui.openScreen(ScreenId::CombatSimulator, ScreenArgs{});
    ui.openScreen(ScreenId::Colonies, ScreenArgs{});
    stack.openAsked();
    stack.drawFrame();
    ASSERT_EQ(stack.kinds().size(), 4u);
    stack.close({ScreenId::Designs});
    EXPECT_EQ(stack.kinds(), (std::vector<ScreenId>{ScreenId::CombatSimulator, ScreenId::Colonies}));
    stack.close({ScreenId::CombatSimulator});
    EXPECT_EQ(stack.kinds(), (std::vector<ScreenId>{ScreenId::Colonies}));
}

// Windows are drawn bottom to top, so the two lower ones are drawn before the report in the frame
// with the key down and have to leave it alone.
TEST_F(ScreenStack, EscapeClosesOnlyTheTopWindow) {
    ui.openScreen(ScreenId::Colonies, ScreenArgs{});
    ui.openScreen(ScreenId::Designs, ScreenArgs{});
    ui.openScreen(ScreenId::RaceReport, ScreenArgs{});
    stack.openAsked();
    stack.drawFrame();
    ImGuiIO& io = ImGui::GetIO();
    io.AddKeyEvent(ImGuiKey_Escape, true);
    stack.drawFrame();
    // Released before the next frame, so that Designs, which is on top by then, does not meet a
    // pressed key.
    io.AddKeyEvent(ImGuiKey_Escape, false);
    stack.drawFrame();
    EXPECT_EQ(stack.kinds(), (std::vector<ScreenId>{ScreenId::Colonies, ScreenId::Designs}))
        << "only the top window takes the key";
}

// The button is found by the tag recorded in the last draw, so the test does not depend on the
// layout. Moving, pressing and releasing each get a frame of their own, because an ImGui button
// needs to be hovered first and by default reacts to the release.
TEST_F(ScreenStack, TheCloseButtonClosesItsWindow) {
    ui.openScreen(ScreenId::Designs, ScreenArgs{});
    ui.openScreen(ScreenId::RaceReport, ScreenArgs{});
    stack.openAsked();
    stack.drawFrame();
    auto const button = std::find_if(ui.tags.begin(), ui.tags.end(),
                                     [](TagRecord const& tag) { return tag.text == "race-report:close"; });
    ASSERT_NE(button, ui.tags.end());
    ImVec2 const centre((button->min.x + button->max.x) / 2, (button->min.y + button->max.y) / 2);
    ImGuiIO& io = ImGui::GetIO();
    io.AddMousePosEvent(centre.x, centre.y);
    stack.drawFrame();
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, true);
    stack.drawFrame();
    io.AddMouseButtonEvent(ImGuiMouseButton_Left, false);
    stack.drawFrame();
    EXPECT_EQ(stack.kinds(), (std::vector<ScreenId>{ScreenId::Designs}));
}

// Drives the stack directly, with no opener queue and no game session, so open() takes effect at
// once and pass() only draws.
class NotedStack : public ::testing::Test {
protected:
    // A factory of noting windows; RaceReport and RacesOnPlanet close with
    // their opener, Finale is never made.
    ScreenFactory factory() {
        return [this](ScreenId id, ScreenArgs) -> std::unique_ptr<Screen> {
            if (id == ScreenId::Finale) return nullptr;
            auto made = std::make_unique<NotingScreen>(
                id, drawn, id == ScreenId::RaceReport || id == ScreenId::RacesOnPlanet);
            // Keeps a plain pointer to the newest window of the kind while the stack owns it.
            // window() may therefore be used only for a kind that is still open.
            made_[id] = made.get();
            return made;
        };
    }
    void open(ScreenId id) { stack.open(id, ScreenArgs{}, factory()); }
    void pass() {
        ui.beginFrame(ScreenPlacement{}, 1, 0, 1.0f / 60, 1);
        ImGui::NewFrame();
        stack.draw(ui);
        ImGui::Render();
    }
    NotingScreen& window(ScreenId id) { return *made_.at(id); }

    script::test::HeadlessImGui imgui;
    UiContext ui;
    Drawn drawn;
    WindowStack stack;

private:
    std::map<ScreenId, NotingScreen*> made_;
};

// Opening Finale through factory() yields null and adds nothing. makeScreen then supplies a real
// Finale window, and the next null result still removes it, leaving Log.
TEST_F(NotedStack, AKindTheFactoryCannotMakeStillClosesTheOpenWindowOfIt) {
    open(ScreenId::Log);
    open(ScreenId::Finale);
    stack.open(ScreenId::Finale, ScreenArgs{}, makeScreen);
    ASSERT_TRUE(stack.contains(ScreenId::Finale));
    open(ScreenId::Finale);
    EXPECT_EQ(stack.ids(), (std::vector<ScreenId>{ScreenId::Log}));
}

// The old window leaves before the opener is read from the top. In the other order, the second Log
// would have been its own opener instead of having none.
TEST_F(NotedStack, AReplacedWindowGoesFirstAndTheNewOneTakesTheTopAsOpener) {
    open(ScreenId::Log);
    open(ScreenId::Log);
    EXPECT_EQ(stack.openerOf(ScreenId::Log), std::nullopt) << "it was the only window";
    drawn.destroyed.clear();
    open(ScreenId::Empires);
    open(ScreenId::Designs);
    open(ScreenId::Log);
    EXPECT_EQ(drawn.destroyed, (std::vector<ScreenId>{ScreenId::Log}));
    EXPECT_EQ(stack.ids(), (std::vector<ScreenId>{ScreenId::Empires, ScreenId::Designs, ScreenId::Log}));
    EXPECT_EQ(stack.openerOf(ScreenId::Log), ScreenId::Designs);
    open(ScreenId::Log);
    EXPECT_EQ(stack.openerOf(ScreenId::Log), ScreenId::Designs) << "the old one left before the top was taken";
}

// A closing window gets its last draw and is removed in the same pass, and its removal must not
// make the loop skip the window above: Planets is still drawn after Designs.
TEST_F(NotedStack, AClosingWindowGoesInItsPassAndTheOneAboveDrawsNext) {
    open(ScreenId::Log);
    open(ScreenId::Designs);
    open(ScreenId::Planets);
    pass();
    // The ID is known only after a pass, because the window reports it from its draw.
    ImGuiID const planets = stack.frontWindowId();
    EXPECT_NE(planets, 0u);
    EXPECT_EQ(stack.classicWindowIds().size(), 3u);
    EXPECT_FALSE(stack.refusesMouse(planets));
    // The IDs run from bottom to top, so the first is that of Log, which lies under the others.
    EXPECT_TRUE(stack.refusesMouse(stack.classicWindowIds()[0])) << "covered windows take no mouse";
    EXPECT_FALSE(stack.refusesMouse(12345)) << "a window of no classic window";

    drawn.order.clear();
    window(ScreenId::Designs).closing = true;
    pass();
    EXPECT_EQ(drawn.order, (std::vector<ScreenId>{ScreenId::Log, ScreenId::Designs, ScreenId::Planets}));
    EXPECT_EQ(stack.ids(), (std::vector<ScreenId>{ScreenId::Log, ScreenId::Planets}));
    EXPECT_EQ(stack.frontWindowId(), planets);

    window(ScreenId::Planets).closing = true;
    pass();
    EXPECT_NE(stack.frontWindowId(), planets) << "the front is the last window that stayed";
    window(ScreenId::Log).closing = true;
    pass();
    EXPECT_TRUE(stack.empty());
    EXPECT_EQ(stack.frontWindowId(), 0u);
}

// One pass closes the whole chain. Closing stops at Designs, which does not close with its opener.
TEST_F(NotedStack, ChildrenCloseByTheirOpenersKindTransitively) {
    open(ScreenId::Empires);
    open(ScreenId::RaceReport);     // from Empires, closes with it
    open(ScreenId::RacesOnPlanet);  // from RaceReport, closes with it
    open(ScreenId::Designs);        // from RacesOnPlanet, stays
    window(ScreenId::Empires).closing = true;
    pass();
    EXPECT_EQ(stack.ids(), (std::vector<ScreenId>{ScreenId::Designs}));
}

// Openers are remembered by kind and not by window. The report now lies below the new Empires
// window, so its children have to be looked for in the whole stack and not just above it.
TEST_F(NotedStack, AReplacedOpenerLeavesItsChildrenToItsSuccessor) {
    open(ScreenId::Empires);
    open(ScreenId::RaceReport);
    open(ScreenId::Empires);  // replaced: the report stays, its opener's kind is Empires still
    EXPECT_EQ(stack.ids(), (std::vector<ScreenId>{ScreenId::RaceReport, ScreenId::Empires}));
    window(ScreenId::Empires).closing = true;
    pass();
    EXPECT_TRUE(stack.empty()) << "the report closes with the new window of its opener's kind";
}

// The callback holds a second reference to the number, so the use count is 2 before each call. A
// count of 1 afterwards proves that no copy of the callback stayed behind, whether or not there
// was an opener.
TEST(ScreenOpener, WithoutAnOpenerTheArgumentsAreDropped) {
    UiContext ui;
    auto const held = std::make_shared<int>(7);
    ScreenArgs args;
    args.text = "view";
    args.callback = [held](game::Location) {};
    ui.openScreen(ScreenId::Ships, std::move(args));
    EXPECT_EQ(held.use_count(), 1) << "the callback went with the arguments";

    std::optional<ScreenId> seen;
    std::string text;
    ui.opener = [&](ScreenId id, ScreenArgs given) {
        seen = id;
        text = given.text;
    };
    ScreenArgs more;
    more.text = "view";
    more.callback = [held](game::Location) {};
    ui.openScreen(ScreenId::Ships, std::move(more));
    EXPECT_EQ(seen, ScreenId::Ships);
    EXPECT_EQ(text, "view");
    EXPECT_EQ(held.use_count(), 1) << "the opener took the arguments over";
}

// Unset identifiers are -1 because 0 is a real one: the fixture above plays as empire 0.
TEST(ScreenOpener, ANewRecordNamesNothing) {
    ScreenArgs const args;
    for (std::int32_t const id : {args.object, args.vehicle, args.fleet, args.design, args.empire, args.index,
                                  args.amount}) {
        EXPECT_EQ(id, -1);
    }
    EXPECT_FALSE(args.location.has_value());
    EXPECT_TRUE(args.text.empty());
    EXPECT_FALSE(static_cast<bool>(args.callback));
}

}  // namespace
}  // namespace vastrel::client::classic
