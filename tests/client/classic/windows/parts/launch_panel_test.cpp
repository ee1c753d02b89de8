// The launch panel on a Dear ImGui context without a window: what it shows
// and reports, the amount one click moves and the rate texts.

#include "client/classic/windows/parts/launch_panel.h"

#include "client/classic/windows/ship_ui_frames.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Draws the launch panel with made-up rows and checks both its output and its return value. What
// it shows is read from the tags recorded in the last frame, as this helper does by exact text.
// What it reports comes back as a struct of optional row positions, which the fixture hands on
// from a frame. The step amounts and rate texts are plain functions and are tested without a
// frame.
bool tagged(std::string_view text) {
    std::vector<script::UiItem> const& tags = script::recordedTags();
    return std::any_of(tags.begin(), tags.end(), [text](script::UiItem const& tag) { return tag.text == text; });
}

TEST(UnitsStepAmount, OneClickMovesOneFiveTenOrAll) {
    struct Case {
        std::uint8_t step;
        std::int64_t available;
        std::int64_t moved;
    };
    // Steps 0, 1 and 2 stand for one, five and ten, and a higher step for all, as 7 shows. The
    // amount is held to what is available: step 2 with 7 left moves 7, step 1 with 3 left moves 3.
    // A negative stock moves nothing.
    for (Case const c : {Case{2, 7, 7}, Case{2, 12, 10}, Case{0, 0, 0}, Case{0, 9, 1}, Case{1, 12, 5}, Case{1, 3, 3},
                         Case{3, 12, 12}, Case{3, 0, 0}, Case{1, -4, 0}, Case{7, 40, 40}}) {
        EXPECT_EQ(unitsStepAmount(c.step, c.available), c.moved) << int(c.step) << " of " << c.available;
    }
}

TEST(LaunchRateText, LongShortAndHidden) {
    // The short form drops the second number.
    EXPECT_EQ(launchRateText(3, 4, "Fighters", false), "3 / 4 Fighters");
    EXPECT_EQ(launchRateText(3, 4, "Fighters", true), "3 Fighters");
    EXPECT_EQ(launchRateText(0, 0, "Mines", false), "0 / 0 Mines");
    // A second number of -1 hides the rate with an empty text, while 0 still gives "0 / 0 Mines".
    // The panel test below relies on that difference.
    EXPECT_EQ(launchRateText(0, -1, "Drones", false), "");
}

class LaunchPanels : public testing::ShipUiFrames {
protected:
    // Returns the clicks of this one frame.
    LaunchPanelClicks drawn(LaunchPanel const& panel) {
        LaunchPanelClicks clicks;
        frame([&] { clicks = launchPanel(ui, panel, ImVec2(700, 400)); });
        return clicks;
    }
};

TEST_F(LaunchPanels, TwoEmptyListsShowTheirEmptyTextsAndACarrierOfNoKindItsLabelAlone) {
    LaunchPanel panel;
    panel.noCarriersText = "No carriers.";
    panel.noGroupsText = "No groups.";
    drawn(panel);
    EXPECT_TRUE(tagged("No carriers."));
    EXPECT_TRUE(tagged("No groups."));
    EXPECT_TRUE(tagged("launch-recover:carriers"));
    EXPECT_TRUE(tagged("launch-recover:groups"));

    LaunchCarrierRow none;
    none.name = "Hive";
    LaunchCarrierRow mines;
    mines.name = "Layer";
    // Four rate texts of which three are empty: two set so by hand and one from the hidden Drones
    // rate.
    mines.rates = {"", "", launchRateText(0, 0, "Mines", false), launchRateText(0, -1, "Drones", false)};
    panel.carriers = {none, mines};
    drawn(panel);
    EXPECT_FALSE(tagged("No carriers."));
    // Both carriers have the label, including the one without any rate.
    EXPECT_EQ(std::count_if(script::recordedTags().begin(), script::recordedTags().end(),
                            [](script::UiItem const& tag) { return tag.text == "Can Launch:"; }),
              2);
    EXPECT_TRUE(tagged("  0 / 0 Mines"));
    std::vector<std::string> rates;
    for (script::UiItem const& tag : script::recordedTags()) {
        if (tag.text.starts_with("  ")) rates.push_back(tag.text);
    }
    // Rate lines are recognised by their two leading blanks. The three empty texts must leave no
    // blank line behind, so one is left.
    EXPECT_EQ(rates, (std::vector<std::string>{"  0 / 0 Mines"}));
}

TEST_F(LaunchPanels, ClicksNameTheRowsAndStacksAndARightClickTheReport) {
    LaunchPanel panel;
    LaunchCarrierRow carrier;
    carrier.name = "Hive";
    carrier.aboard = {LaunchStackRow{3, "Wasp", {}, 12}};
    LaunchGroupRow group{"Swarm", {}, "7 units of 2 designs", {LaunchStackRow{3, "Wasp", {}, 6}, {4, "Gnat", {}, 1}}};
    // The same carrier twice: with equal names, just the position in the list can tell the rows
    // apart.
    panel.carriers = {carrier, carrier};
    panel.groups = {group};
    // A first frame is needed so that the rows are recorded and their places can be looked up.
    drawn(panel);

    LaunchPanelClicks clicks;
    Body const body = [&] {
        LaunchPanelClicks const now = launchPanel(ui, panel, ImVec2(700, 400));
        // A click takes several frames and the panel reports afresh in each. Keeping just the
        // frames that report something stops a later, empty one from wiping the result.
        if (now.carrier || now.aboard || now.group || now.groupStack || now.carrierReport || now.groupReport)
            clicks = now;
    };
    std::vector<script::UiItem> const hives = itemsCalled("Hive");
    ASSERT_EQ(hives.size(), 2U);
    click(ImVec2(hives[1].rect.left + 4, hives[1].rect.top + 4), body);
    // The second "Hive" was clicked, so the answer is position 1.
    EXPECT_EQ(clicks.carrier, std::optional<std::size_t>(1));
    click(centreOf("Wasp"), body);
    // The pair is the carrier's position, then the stack's position within it; the 3 in the stack
    // row is not what is reported.
    EXPECT_EQ(clicks.aboard, (std::optional<std::pair<std::size_t, std::size_t>>{{0, 0}}));
    click("Swarm", body);
    EXPECT_EQ(clicks.group, std::optional<std::size_t>(0));
    click("Swarm", body, ImGuiMouseButton_Right);
    // The right button fills a field of its own, so a report request can't be taken for a
    // selection.
    EXPECT_EQ(clicks.groupReport, std::optional<std::size_t>(0));
    click("Hive", body, ImGuiMouseButton_Right);
    EXPECT_EQ(clicks.carrierReport, std::optional<std::size_t>(0));
    // The group's stack rows are no UI items: the second one sits under the
    // group's row, 36 + 32 classic pixels and a half row down.
    script::UiItem const swarm = *item("Swarm");
    click(ImVec2(swarm.rect.left + 60, swarm.rect.top + (36 + 32 + 16) * ui.uiScale()), body);
    // Group 0, stack 1: the "Gnat" row.
    EXPECT_EQ(clicks.groupStack, (std::optional<std::pair<std::size_t, std::size_t>>{{0, 1}}));
}

}  // namespace
}  // namespace vastrel::client::classic
