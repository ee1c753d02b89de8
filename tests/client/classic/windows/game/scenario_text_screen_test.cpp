// The Scenario Text window on a Dear ImGui context without a window, over a
// small game of the sample data set and scenarios made in memory: paging
// within a series, the page kept in the empire's options on closing, and
// where the text starts with and without a picture.
#include "client/classic/kit/screen.h"
#include "client/classic/session/classic_scenario.h"
#include "client/classic/windows/game/game_windows.h"
#include "client/classic/windows/game/scenario_page_number.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "client/recording_device.h"
#include "client/textures/texture_cache.h"
#include "game/commands/records/empire_commands.h"
#include "support/test_files.h"
#include "support/test_pictures.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Both paragraphs are the same on each page, so tests tell pages apart by series, segment, title
// and image. An empty image name stands for a page without a picture.
ScenarioPage page(std::int32_t series, std::int32_t segment, std::string title, std::string image = {}) {
    ScenarioPage made;
    made.series = series;
    made.segment = segment;
    made.title = std::move(title);
    made.paragraphs = {"The first paragraph.", "The second."};
    made.image = std::move(image);
    return made;
}

class ScenarioText : public testing::ShipUiFrames {
protected:
    // The 7 differs from the 1 and 2 that closing stores in these tests, so a kept page shows as a
    // change.
    ScenarioText() {
        ui.scenario = &scenario;
        // As a game saved on a later page would hold it.
        keptPage() = 7;
    }
    // Returns a reference into the session's own state, so the constructor can write through it
    // and tests see what closing wrote. The empire must exist, as the pointer found is followed
    // unchecked.
    std::int16_t& keptPage() { return session->state.findEmpire(session->empire)->interface_settings.scenario_page; }

    // The index is a position in scenario.pages, from 0. A window still open is replaced without
    // being closed through draw, so one test can go through many pages.
    void open(std::int32_t index) {
        ScreenArgs args;
        args.index = index;
        window = makeScenarioTextScreen(ScreenId::ScenarioText, args);
        isOpen = true;
    }
    // draw returns false once the window has closed. From then on the body draws nothing, so a
    // helper may run further frames after the click that closed it.
    Body body() {
        return [this] {
            if (isOpen) isOpen = window->draw(ui);
        };
    }
    // The page shown, from 1, as the counter records it.
    [[nodiscard]] std::optional<std::size_t> shownPage() const {
        for (script::UiItem const& each : script::recordedItems()) {
            // The prefix is 19 characters long, so "scenario-file-page:2" leaves "2". This counter
            // runs over the whole list of pages, unlike "scenario-page:", which counts within a
            // series.
            if (each.text.starts_with("scenario-file-page:")) return std::stoul(each.text.substr(19));
        }
        return std::nullopt;
    }
    // Commands gather over the whole session, oldest first, so a test that closes the window twice
    // finds two entries here.
    [[nodiscard]] std::vector<std::int16_t> storedPages() const {
        std::vector<std::int16_t> found;
        for (game::cmd::Command const& each : session->turnCommands) {
            if (auto const* const command = std::get_if<game::cmd::SetInterfaceOptions>(&each)) {
                found.push_back(command->options.scenario_page);
            }
        }
        return found;
    }

    ClassicScenario scenario;
    std::unique_ptr<Screen> window;
    bool isOpen = false;
};

TEST_F(ScenarioText, PreviousAndNextStayWithinTheConsecutivePagesOfASeries) {
    // Series 1 is split by a page of series 2; its second part starts again
    // at segment 1.
    scenario.pages = {page(1, 1, "One"), page(1, 2, "Two"), page(2, 1, "Other"), page(1, 3, "Three"),
                      page(1, 1, "Restart"), page(1, 2, "Last")};
    // previous and next say whether the button is enabled, the opposite of what disabled()
    // returns.
    struct Case {
        std::int32_t index;
        bool previous;
        bool next;
        char const* counter;
    };
    // The counter takes in all pages of the series, adjacent or not: index 3 is the third of the
    // five in series 1. Next is enabled where the following page has the same series, so not at
    // index 1, which series 2 follows. Previous is enabled where the segment is above 1: at index
    // 3, segment 3, but not at index 4, where the segment is 1 again.
    for (Case const& c : {Case{0, false, true, "scenario-page:1 of 5"}, Case{1, true, false, "scenario-page:2 of 5"},
                          Case{2, false, false, "scenario-page:1 of 1"}, Case{3, true, true, "scenario-page:3 of 5"},
                          Case{4, false, true, "scenario-page:4 of 5"}, Case{5, true, false, "scenario-page:5 of 5"}}) {
        SCOPED_TRACE(c.index);
        open(c.index);
        frames(2, body());
        EXPECT_EQ(disabled("Previous##scenario-text"), !c.previous);
        EXPECT_EQ(disabled("Next##scenario-text"), !c.next);
        EXPECT_NE(item(c.counter), nullptr);
    }

    open(0);
    frames(2, body());
    click("Next##scenario-text", body());
    // One more frame records the items of the page now shown, which shownPage reads.
    frame(body());
    EXPECT_EQ(shownPage(), 2u);
    EXPECT_TRUE(disabled("Next##scenario-text")) << "the page after is of another series";
    click("Previous##scenario-text", body());
    frame(body());
    EXPECT_EQ(shownPage(), 1u);
    EXPECT_TRUE(storedPages().empty()) << "paging stores nothing";
}

TEST_F(ScenarioText, ClosingKeepsThePageAndTheKeyShowsItAgain) {
    scenario.pages = {page(1, 1, "One"), page(1, 2, "Two")};
    open(1);
    frames(2, body());
    click("Previous##scenario-text", body());
    frame(body());
    click("Close##scenario-text", body());
    EXPECT_FALSE(isOpen);
    // Closing does two things, both checked: it adds one command to the turn and changes the
    // empire's options at once. The number kept counts from 1, so page 1 leads back to index 0.
    EXPECT_EQ(storedPages(), (std::vector<std::int16_t>{1}));
    EXPECT_EQ(keptPage(), 1);
    EXPECT_EQ(scenarioPageByNumber(scenario.pages, static_cast<std::uint16_t>(keptPage())), 0u);

    // Escape closes it too, and keeps the page shown.
    open(1);
    frames(2, body());
    press(ImGuiKey_Escape, body());
    EXPECT_FALSE(isOpen);
    EXPECT_EQ(keptPage(), 2);
}

TEST_F(ScenarioText, AScenarioGoneClosesTheWindowWithoutStoring) {
    scenario.pages = {page(1, 1, "One")};
    open(0);
    frames(2, body());
    ui.scenario = nullptr;
    frame(body());
    EXPECT_FALSE(isOpen);
    // With the scenario back in place, only the index can close the window: 5 lies beyond a list
    // of one page.
    ui.scenario = &scenario;
    open(5);
    frame(body());
    EXPECT_FALSE(isOpen) << "a page beyond the list";
    EXPECT_TRUE(storedPages().empty());
}

// The number kept is the index plus one, held to the 32767 that a signed 16-bit option can carry.
// Index 32766 just reaches it; 65534 would give 65535, which does not fit.
TEST(ScenarioPageNumber, APageBeyondTheOptionsRangeIsKeptAsItsLast) {
    EXPECT_EQ(storedScenarioPage(0), 1);
    EXPECT_EQ(storedScenarioPage(32765), 32766);
    EXPECT_EQ(storedScenarioPage(32766), 32767);
    EXPECT_EQ(storedScenarioPage(65534), 32767);
    EXPECT_EQ(storedScenarioPage(1'000'000), 32767);
}

TEST_F(ScenarioText, TheTextStartsBelowThePictureWhenThereIsOne) {
    vastrel::test::TempFolder installation;
    installation.write("Scenarios/intro.bmp", vastrel::test::bmpPicture(16, 16));
    vastrel::test::RecordingDevice device;
    TextureCache textures(device, MediaFiles(installation.path()));
    ui.textures = &textures;
    scenario.pages = {page(1, 1, "Pictured", "intro.bmp"), page(1, 2, "Plain"), page(1, 3, "Missing", "none.bmp"),
                      page(1, 4, "Outside", "../intro.bmp")};
    struct Case {
        std::int32_t index;
        bool pictured;
    };
    for (Case const& c : {Case{0, true}, Case{1, false}, Case{2, false}, Case{3, false}}) {
        SCOPED_TRACE(c.index);
        open(c.index);
        frames(2, body());
        EXPECT_EQ(item("scenario-picture") != nullptr, c.pictured);
        script::UiItem const* const counter = item("scenario-file-page:" + std::to_string(c.index + 1));
        ASSERT_NE(counter, nullptr);
        // Both operands are integers, so 315 / 2 gives 157, not 157.5. The counter stands 18 above
        // the text: 142 below the window's top with a picture, 18 without.
        float const windowTop = (768 - 453) / 2;  // the 1024 by 768 layout at scale 1
        EXPECT_FLOAT_EQ(counter->rect.top - windowTop, (c.pictured ? 160 : 36) - 18);
    }
    // The cache is local to this test while ui belongs to the fixture, so the pointer must not
    // outlast it.
    ui.textures = nullptr;
}

}  // namespace
}  // namespace vastrel::client::classic
