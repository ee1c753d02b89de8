// The stand-ins of front screens still to come on a Dear ImGui context
// without a window: where their Back button goes.
#include "client/classic/front/front_placeholder.h"
#include "client/script/headless_imgui.h"
#include "client/script/ui_items.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::client::classic {
namespace {

// Each frame hands the screen a fresh MenuContext whose two callbacks write into the fixture, so a
// test sees which way Back went: an identifier lands in shown, a ready-made screen in given. Both
// start out empty.
class PlaceholderFrames : public ::testing::Test {
protected:
    PlaceholderFrames() {
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
        // The switch outlives a single fixture, so the destructor turns it off again.
        script::setItemRecording(true);
    }
    ~PlaceholderFrames() override { script::setItemRecording(false); }

    void frame(FrontScreen& screen) {
        ImGui::NewFrame();
        MenuContext menu;
        menu.showFront = [this](FrontId id) { shown = id; };
        menu.setFront = [this](std::unique_ptr<FrontScreen> made) { given = std::move(made); };
        screen.draw(menu);
        ImGui::Render();
        script::beginItemFrame();
    }

    // Pressed in one frame and let go in the next, at the item's centre.
    void click(FrontScreen& screen, std::string_view text) {
        // This first frame lays the screen out, so that there is an item with a rectangle to aim
        // at.
        frame(screen);
        auto const& items = script::recordedItems();
        auto const found = std::find_if(items.begin(), items.end(), [&](auto const& i) { return i.text == text; });
        ASSERT_NE(found, items.end()) << text;
        ImGuiIO& io = ImGui::GetIO();
        io.AddMousePosEvent((found->rect.left + found->rect.right) / 2, (found->rect.top + found->rect.bottom) / 2);
        // The pointer gets a frame of its own, so the item is already hovered when the press
        // arrives.
        frame(screen);
        io.AddMouseButtonEvent(0, true);
        frame(screen);
        io.AddMouseButtonEvent(0, false);
        frame(screen);
    }

    script::test::HeadlessImGui imgui;
    std::optional<FrontId> shown;
    std::unique_ptr<FrontScreen> given;
};

TEST_F(PlaceholderFrames, WithAMessageBackGoesToTheCallersScreen) {
    // The last argument is a function that makes the screen to go back to; it is asked for through
    // the FrontScreen interface, hence the casts below.
    std::unique_ptr<FrontScreen> const screen = std::make_unique<FrontPlaceholder>(
        "Saved Game Mods", "savedgamemods", "saves/old.gam",
        "old.gam was played with other mods than the ones in use:\n  the mod x",
        [] { return makeFrontPlaceholder("Load Game", "loadgame"); });
    auto const* seam = dynamic_cast<FrontPlaceholder const*>(screen.get());
    ASSERT_NE(seam, nullptr);
    EXPECT_EQ(seam->argument(), "saves/old.gam");
    click(*screen, "savedgamemods:close");
    // A screen made by the caller's function arrives through setFront, so no identifier may be
    // asked for as well.
    EXPECT_EQ(shown, std::nullopt);
    auto const* back = dynamic_cast<FrontPlaceholder const*>(given.get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->slug(), "loadgame");
}

TEST_F(PlaceholderFrames, WithoutAScreenToGoBackToBackIsTheTitleScreen) {
    // A null function is allowed and means the title screen, asked for by identifier; given
    // therefore stays null.
    std::unique_ptr<FrontScreen> const seam =
        std::make_unique<FrontPlaceholder>("Saved Game Mods", "savedgamemods", "old.gam", "other mods", nullptr);
    click(*seam, "savedgamemods:close");
    EXPECT_EQ(shown, FrontId::Intro);
    EXPECT_EQ(given, nullptr);
}

}  // namespace
}  // namespace vastrel::client::classic
