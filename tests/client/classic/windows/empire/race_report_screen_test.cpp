// The Race Report window on a Dear ImGui context without a window, over a
// small game of the sample data set: the empire it is opened on, its tag,
// Close, and when it closes with the window that opened it.
#include "client/classic/kit/screen.h"
#include "client/classic/mode/make_screen.h"
#include "client/classic/mode/window_stack.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace vastrel::client::classic {
namespace {

class RaceReportWindow : public testing::ShipUiFrames {
protected:
    RaceReportWindow() {
        ui.currentScreen = ScreenId::RaceReport;
        ui.tagging = true;
    }
    [[nodiscard]] static std::unique_ptr<Screen> opened(std::int32_t empire) {
        ScreenArgs args;
        args.empire = empire;
        return makeScreen(ScreenId::RaceReport, std::move(args));
    }
    [[nodiscard]] static bool drew(std::string_view text) {
        for (script::UiItem const& each : script::recordedTags()) {
            if (each.text == text) return true;
        }
        return false;
    }
    [[nodiscard]] bool tagged(std::string_view text) const {
        for (TagRecord const& each : ui.tags) {
            if (each.text == text) return true;
        }
        return false;
    }
};

TEST_F(RaceReportWindow, ShowsTheEmpireItWasOpenedOnOrOurOwn) {
    game::Empire& other = session->state.empires[1];
    other.name = "Other Realm";
    session->state.empires[0].name = "Home Realm";
    struct Case {
        std::int32_t empire;
        char const* name;
    };
    // Empire 1 is shown as asked; -1 names none and 7 doesn't exist in this game, so both fall
    // back to our own, empires[0].
    for (Case const& each : {Case{1, "Other Realm"}, Case{-1, "Home Realm"}, Case{7, "Home Realm"}}) {
        std::unique_ptr<Screen> const window = opened(each.empire);
        EXPECT_TRUE(window->closesWithParent());
        bool open = true;
        frames(2, [&] {
            // Tags pile up across frames unless cleared, and those of an earlier case would then
            // satisfy the checks below.
            ui.tags.clear();
            ui.windowTagged = false;
            open = window->draw(ui);
        });
        EXPECT_TRUE(open) << each.empire;
        EXPECT_TRUE(drew(each.name)) << each.empire;
        EXPECT_TRUE(tagged("window:race-report")) << each.empire;
        EXPECT_TRUE(tagged("race-report:close")) << each.empire;
    }

    // With no empire of our own there is nothing to fall back on, so the very first draw asks to
    // close.
    session->empire = game::EmpireId::none();
    std::unique_ptr<Screen> const window = opened(-1);
    bool open = true;
    frame([&] { open = window->draw(ui); });
    EXPECT_FALSE(open) << "no empire to show";
}

TEST_F(RaceReportWindow, CloseClosesIt) {
    std::unique_ptr<Screen> const window = opened(1);
    bool open = true;
    Body const body = [&] {
        // Keeps the false that draw() returned, so that no later frame draws the closed window.
        if (open) open = window->draw(ui);
    };
    frames(2, body);
    click("Close", body);
    EXPECT_FALSE(open);
}

// Stays until told to close.
struct Opener final : Screen {
    // Returns true, which means stay open, until the test sets the flag.
    bool draw(UiContext&) override { return !closing; }
    bool closing = false;
};

TEST_F(RaceReportWindow, ClosesWithTheWindowThatOpenedIt) {
    Opener* opener = nullptr;
    ScreenFactory const factory = [&](ScreenId id, ScreenArgs args) -> std::unique_ptr<Screen> {
        // Only the Empires window is replaced; the report itself is the real one.
        if (id != ScreenId::Empires) return makeScreen(id, std::move(args));
        auto made = std::make_unique<Opener>();
        // Taken before ownership passes to the stack. The pointer is good only while the stack
        // keeps the window, so the test doesn't use it after the closing frames.
        opener = made.get();
        return made;
    };
    WindowStack stack;
    ASSERT_TRUE(stack.open(ScreenId::Empires, ScreenArgs{}, factory));
    ScreenArgs args;
    args.empire = 1;
    // The order matters: the report is opened while the opener is on the stack, which makes the
    // opener its parent.
    ASSERT_TRUE(stack.open(ScreenId::RaceReport, std::move(args), factory));
    frames(2, [&] { stack.draw(ui); });
    EXPECT_EQ(stack.ids().size(), 2U);
    opener->closing = true;
    frames(2, [&] { stack.draw(ui); });
    EXPECT_TRUE(stack.empty());
}

}  // namespace
}  // namespace vastrel::client::classic
