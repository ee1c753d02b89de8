// The project grid: the completion text, the progress bar's segments, the
// name's three lines at most, and which cells react to the mouse.
#include "client/classic/kit/dialog.h"
#include "client/classic/windows/empire/project_grid.h"
#include "empire_window_frames.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Checks the grid's pure helpers by tables and its drawing by clicks. completionText and
// progressSegments turn numbers into what a cell shows, and projectNameLines wraps a title using a
// width function passed in, so those need no ImGui context. drawProjectGrid runs inside a real
// Dialog in the fixture below, which keeps every reported press in a list because the return value
// is replaced on each frame.
TEST(ProjectGrid, CompletionTextInYearsOfTenTurns) {
    struct Case {
        std::int64_t remaining;
        std::int64_t perTurn;
        char const* text;
    };
    // The turns are rounded up and are at least one, then divided by ten: 11 at 10 a turn takes 2
    // turns, so 0.2 years, and 0 or -3 remaining still takes one. A rate of zero or less gives
    // Never, even with nothing remaining.
    for (Case const& c : {Case{0, 5, "0.1 years"}, Case{-3, 5, "0.1 years"}, Case{25, 1, "2.5 years"},
                          Case{11, 10, "0.2 years"}, Case{10, 10, "0.1 years"}, Case{123, 1, "12.3 years"},
                          Case{5, 0, "Never"}, Case{0, 0, "Never"}, Case{5, -1, "Never"}}) {
        EXPECT_EQ(completionText(c.remaining, c.perTurn), c.text) << c.remaining << " at " << c.perTurn;
    }
}

TEST(ProjectGrid, ProgressSegments) {
    // A full bar has 19 segments and a part segment isn't drawn: 5 percent is 0.95 of one and
    // gives 0, 6 percent is 1.14 and gives 1, 50 percent is 9.5 and gives 9. Percentages outside 0
    // to 100 are held to the ends.
    for (auto const [percent, segments] : std::array<std::array<std::int32_t, 2>, 7>{
             {{-4, 0}, {0, 0}, {5, 0}, {6, 1}, {50, 9}, {100, 19}, {140, 19}}}) {
        EXPECT_EQ(progressSegments(percent), segments) << percent;
    }
}

TEST(ProjectGrid, NameLinesJoinGreedilyAndStopAtThree) {
    // Every character is 10 wide, so a room of 110 holds 11 characters.
    auto const width = [](std::string_view text) { return static_cast<float>(text.size()) * 10; };
    // "Ab Cd" would need 50 of 40, so each word takes a line and the fourth is dropped.
    EXPECT_EQ(projectNameLines("Ab Cd Ef Gh", 40, width), (std::vector<std::string>{"Ab", "Cd", "Ef"}))
        << "four short words that need four lines";
    EXPECT_EQ(projectNameLines("  Deep   Space Scanning  ", 110, width),
              (std::vector<std::string>{"Deep Space", "Scanning"}))
        << "runs of spaces are skipped";
    EXPECT_EQ(projectNameLines("Hyperdimensional Physics", 100, width),
              (std::vector<std::string>{"Hyperdimensional", "Physics"}))
        << "a word wider than the room stands alone";
    // The whole word needs 200 of 130; "Counter-" takes 80 and "Intelligence" 120, which leaves no
    // space for "Net".
    EXPECT_EQ(projectNameLines("Counter-Intelligence Net", 130, width),
              (std::vector<std::string>{"Counter-", "Intelligence", "Net"}))
        << "a word wider than the room breaks after its hyphen";
    // Exactly 140 of 140: a line as wide as the room still fits.
    EXPECT_EQ(projectNameLines("Anti-Grav Pods", 140, width), (std::vector<std::string>{"Anti-Grav Pods"}))
        << "a word that fits keeps its hyphen";
    // A broken word's first piece may share a line: "Deep Ultra-" is exactly 110.
    EXPECT_EQ(projectNameLines("Deep Ultra-Long-Range Scan", 110, width),
              (std::vector<std::string>{"Deep Ultra-", "Long-Range", "Scan"}));
    EXPECT_TRUE(projectNameLines("   ", 100, width).empty());
}

class ProjectGridFrames : public testing::EmpireWindowFrames {
protected:
    // `outputs` chooses between the call that passes pointers for the hovered and right-clicked
    // cell and the call without them.
    Body grid(bool outputs) {
        return [this, outputs] {
            Dialog dialog(ui, "Grid###grid", DialogSize::Standard, 190);
            if (!dialog.visible) return;
            dialog.content();
            // cells[1] keeps its defaults, and having no title makes it the free cell.
            std::array<ProjectCell, 3> cells{};
            cells[0].title = "Alpha Project";
            cells[0].perTurn = 4;
            cells[2].title = "Gamma Project";
            pressed = outputs ? drawProjectGrid(ui, dialog, ImVec2(15, 200), cells, &hovered, &rightClicked)
                              : drawProjectGrid(ui, dialog, ImVec2(15, 200), cells);
            // -1 means no cell. The next frame overwrites `pressed`, so hits are kept in a list
            // that also shows a double report.
            if (pressed >= 0) presses.push_back(pressed);
            if (rightClicked >= 0) rightClicks.push_back(rightClicked);
        };
    }
    // The middle of the free cell between the two projects.
    [[nodiscard]] ImVec2 freeCell() {
        script::UiItem const* const first = item("Alpha Project");
        EXPECT_NE(first, nullptr);
        // EXPECT_NE lets the function run on, so null has to be caught before the rectangle is
        // read.
        if (first == nullptr) return {};
        float const w = first->rect.right - first->rect.left;
        // Takes cells to be side by side and equally wide: for a first cell from 100 to 200, x is
        // 250, the middle of the second.
        return ImVec2(first->rect.left + 1.5F * w, (first->rect.top + first->rect.bottom) / 2);
    }

    int pressed = -1;
    int hovered = -1;
    int rightClicked = -1;
    std::vector<int> presses;
    std::vector<int> rightClicks;
};

TEST_F(ProjectGridFrames, AFreeCellShowsNoneAndNeverReacts) {
    frames(2, grid(true));
    EXPECT_EQ(itemsCalled("Alpha Project").size(), 1U);
    EXPECT_EQ(itemsCalled("Gamma Project").size(), 1U);
    bool none = false;
    bool completion = false;
    for (script::UiItem const& tag : script::recordedTags()) {
        none = none || tag.text == "None";
        completion = completion || tag.text == "0.1 years";
    }
    EXPECT_TRUE(none);
    EXPECT_TRUE(completion);

    ImVec2 const free = freeCell();
    click(free, grid(true));
    click(free, grid(true), ImGuiMouseButton_Right);
    EXPECT_EQ(hovered, -1);
    EXPECT_TRUE(presses.empty());
    EXPECT_TRUE(rightClicks.empty());

    click("Gamma Project", grid(true));
    // The index counts free cells too, so the second project is 2.
    EXPECT_EQ(hovered, 2);
    EXPECT_EQ(presses, (std::vector<int>{2}));
    click("Alpha Project", grid(true), ImGuiMouseButton_Right);
    EXPECT_EQ(rightClicks, (std::vector<int>{0}));
    EXPECT_EQ(presses, (std::vector<int>{2})) << "a right click presses nothing";
}

TEST_F(ProjectGridFrames, WithoutOutputsThePressedCellStillComesBack) {
    frames(2, grid(false));
    click("Alpha Project", grid(false));
    EXPECT_EQ(presses, (std::vector<int>{0}));
    // Untouched, because this call was never given the pointer.
    EXPECT_EQ(hovered, -1);
}

}  // namespace
}  // namespace vastrel::client::classic
