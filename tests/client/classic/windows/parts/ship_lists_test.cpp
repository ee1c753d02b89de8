// The ship windows' list rows, step buttons and small galaxy map: where a
// row puts its dot, picture column and lines, that a disabled row answers
// nothing and dims its picture, which step buttons the cargo windows get,
// and the map's grid, links and highlight over small galaxies of our own.

#include "client/classic/windows/parts/mini_galaxy.h"
#include "client/classic/windows/parts/ship_lists.h"

#include "client/classic/kit/dialog.h"
#include "client/classic/windows/ship_ui_frames.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace vastrel::client::classic {
namespace {

using testing::ShipUiFrames;

// Checks positions as plain numbers where no drawing is needed: listRowLayout and miniGalaxyShapes
// are called directly and their coordinates compared with sums of the style, the scale and the
// area. Rows, lists and step buttons need frames, so those tests hand a body to the fixture and
// then read back what the frames left behind: vertices, items, tags and returned results. The map
// tests share one small galaxy builder and change the empire's knowledge between calls, so each
// new result shows what that knowledge adds.
TEST(ListRowLayout, APictureColumnWithoutAPictureKeepsItsRoomSoRowsLineUp) {
    ImVec2 const at(100, 50);
    float const s = 1.5F;
    ListRowStyle plain;
    plain.height = 36;
    ListRowStyle pictured = plain;
    pictured.pictureSize = 28;
    // Both rows go through the same call, so the picture column is the one difference. At scale
    // 1.5 the first line starts at 100 + 4 x 1.5 = 106 without the column, and 36 x 1.5 = 54
    // further right, at 160, with it.
    ListRowLayout const without = listRowLayout(plain, s, 13, at, false);
    ListRowLayout const with = listRowLayout(pictured, s, 13, at, false);
    EXPECT_FALSE(without.pictureColumn);
    EXPECT_TRUE(with.pictureColumn);
    EXPECT_FLOAT_EQ(without.line1.x, at.x + 4 * s);
    EXPECT_FLOAT_EQ(with.line1.x - without.line1.x, (28 + 8) * s);
    EXPECT_FLOAT_EQ(with.pictureMax.x - with.pictureMin.x, 28 * s);

    // The indent comes first, then the dot, then the picture column. The dot's centre is at 100 +
    // 36 x 1.5 = 154, and indent and dot together push the text by 44 x 1.5 = 66, from 160 to 226.
    ListRowStyle dotted = pictured;
    dotted.status = 2;
    dotted.indent = 26;
    ListRowLayout const both = listRowLayout(dotted, s, 13, at, false);
    EXPECT_TRUE(both.dot);
    EXPECT_FLOAT_EQ(both.dotCentre.x, at.x + (26 + 4 + 6) * s);
    EXPECT_FLOAT_EQ(both.line1.x - with.line1.x, (26 + 18) * s);
}

TEST(ListRowLayout, OneLineIsCentredAndTwoLinesAreCentredTogether) {
    ImVec2 const at(0, 200);
    ListRowStyle style;
    style.height = 36;
    float const f = 14;
    float const middle = at.y + 18;
    ListRowLayout const one = listRowLayout(style, 1, f, at, false);
    EXPECT_FLOAT_EQ(one.line1.y + f / 2, middle);

    ListRowLayout const two = listRowLayout(style, 1, f, at, true);
    // The second line is smaller, 0.86 x 14 = 12.04, and starts one pixel below the first. The
    // block is 14 + 1 + 12.04 = 27.04 high, so the first line moves up from 211 to 204.48 to keep
    // the middle at 218.
    float const g = 0.86F * f;
    EXPECT_FLOAT_EQ(two.line2Size, g);
    EXPECT_FLOAT_EQ(two.line2.y, two.line1.y + f + 1);
    // The block from the first line's top to the second's bottom has the
    // row's middle as its middle.
    EXPECT_FLOAT_EQ((two.line1.y + two.line2.y + g) / 2, middle);
    EXPECT_FLOAT_EQ(two.line2.x, two.line1.x + 2);
}

class ListRows : public ShipUiFrames {
protected:
    // The alphas of the vertices drawn with the picture's texture corner.
    static std::vector<int> pictureAlphas(Picture const& picture) {
        std::vector<int> alphas;
        // The draw data is that of the last rendered frame, so call this after a frame and before
        // the next one begins.
        ImDrawData const* const data = ImGui::GetDrawData();
        for (ImDrawList const* list : data->CmdLists) {
            for (ImDrawVert const& vertex : list->VtxBuffer) {
                // The floats are compared exactly, so a test should pick corners that binary
                // floats hold exactly, such as 0.25 and 0.375. A picture drawn as one quad has one
                // such vertex and so adds one alpha.
                if (vertex.uv.x == picture.left && vertex.uv.y == picture.top)
                    alphas.push_back(static_cast<int>((vertex.col >> IM_COL32_A_SHIFT) & 0xFF));
            }
        }
        return alphas;
    }
};

TEST_F(ListRows, ADisabledRowAnswersNoClickAndDimsItsPicture) {
    Picture picture;
    picture.texture = 7;  // never drawn by a renderer here
    picture.left = 0.25F;
    picture.top = 0.375F;
    picture.right = 0.75F;
    picture.bottom = 0.875F;
    std::vector<ListRowResult> results;
    ListRowStyle style;
    style.pictureSize = 30;
    auto const body = [&](bool enabled) {
        // The inner lambda is used after the call that made it has returned, so it keeps its own
        // copy of enabled. What it takes by reference belongs to the test and lives longer.
        return [&, enabled] {
            style.enabled = enabled;
            ui.beginList("##ships", "Ships", ImVec2(400, 200));
            results.push_back(listRow(ui, 0, picture, "Scout", "Scout Class", style));
            ui.endList("Click a ship.");
        };
    };

    frame(body(false));
    EXPECT_EQ(pictureAlphas(picture), std::vector<int>{110});
    std::vector<script::UiItem> const rows = itemsCalled("##row");
    ASSERT_EQ(rows.size(), 1U);
    ImVec2 const centre((rows[0].rect.left + rows[0].rect.right) / 2, (rows[0].rect.top + rows[0].rect.bottom) / 2);
    // Drops the result of the frame above, so the check reads the click frames alone. Both buttons
    // are tried, and even hovering must go unreported.
    results.clear();
    click(centre, body(false));
    click(centre, body(false), ImGuiMouseButton_Right);
    EXPECT_TRUE(std::none_of(results.begin(), results.end(),
                             [](ListRowResult const& r) { return r.clicked || r.rightClicked || r.hovered; }));

    // The same point is clicked with the row enabled. This proves that the point does hit the row,
    // so the silence before came from the disabled state.
    results.clear();
    click(centre, body(true));
    EXPECT_EQ(pictureAlphas(picture), std::vector<int>{255});
    EXPECT_TRUE(std::any_of(results.begin(), results.end(), [](ListRowResult const& r) { return r.clicked; }));
    results.clear();
    // A right click has a flag of its own and must leave clicked false, or a caller would act on
    // both.
    click(centre, body(true), ImGuiMouseButton_Right);
    EXPECT_TRUE(std::any_of(results.begin(), results.end(), [](ListRowResult const& r) { return r.rightClicked; }));
    EXPECT_FALSE(std::any_of(results.begin(), results.end(), [](ListRowResult const& r) { return r.clicked; }));
}

TEST_F(ListRows, AListTagsItsAreaAndScrollBarAndItsRowsAreScopedByTheirIds) {
    ListRowStyle style;
    style.height = 24;
    frame([&] {
        ui.beginList("##loose", "Vehicles in sector", ImVec2(300, 150));
        // The ids are not positions in the list. Each row's tag is the list's tag, a colon and the
        // ending chosen here, so 4 gives "other" and 9 gives "named".
        for (std::int32_t id : {4, 9}) {
            (void)listRow(ui, id, {}, "Ship " + std::to_string(id), {}, style);
            ui.tagLastItem("fleet-transfer:ships", id == 9 ? "named" : "other");
        }
        ui.endList("Click a ship to put it in the selected fleet.", "fleet-transfer:ships");
    });
    std::vector<std::string> tags;
    for (script::UiItem const& tag : script::recordedTags()) tags.push_back(tag.text);
    for (char const* expected : {"fleet-transfer:ships:other", "fleet-transfer:ships:named", "fleet-transfer:ships",
                                 "fleet-transfer:ships:up", "fleet-transfer:ships:down",
                                 "fleet-transfer:ships:track", "fleet-transfer:ships:thumb"})
        EXPECT_NE(std::find(tags.begin(), tags.end(), expected), tags.end()) << expected;
    // Both rows carry the label ##row. In one scope ImGui would give them the same id and mix up
    // their clicks, so each row's own id has to set them apart.
    EXPECT_EQ(itemsCalled("##row").size(), 2U);
    EXPECT_EQ(std::count(tags.begin(), tags.end(), "fleet-transfer:ships:up"), 1);
}

TEST_F(ListRows, TheStepButtonsLeaveOutMoveHundredUnlessAskedAndReportOnlyAChange) {
    // An index into the steps, not an amount: Move Five sets 1, Move Hundred 3 and Move All 4.
    int step = 0;
    bool withHundred = false;
    std::vector<bool> changes;
    auto const body = [&] {
        // ImGui takes a window's id from the ### on, so the title before it can change without
        // making another window.
        Dialog dialog(ui, "Jettison Cargo###jettison", DialogSize::Standard, 190);
        if (!dialog.visible) return;
        dialog.content();
        dialog.buttons();
        // Keeps the answer of each visible frame, so one press shows up as a single true among
        // falses.
        changes.push_back(dialog.stepButtons(step, withHundred));
        dialog.closeButton();
    };
    frames(2, body);
    for (char const* label : {"Move One", "Move Five", "Move Ten", "Move All"})
        EXPECT_NE(item(label), nullptr) << label;
    EXPECT_EQ(item("Move Hundred"), nullptr);

    // The first press takes the step from 0 to 1 and reports it once. The second finds 1 already
    // set and reports nothing, so a caller can act on the answer without comparing steps itself.
    changes.clear();
    click("Move Five", body);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(std::count(changes.begin(), changes.end(), true), 1);
    changes.clear();
    click("Move Five", body);
    EXPECT_EQ(step, 1);
    EXPECT_EQ(std::count(changes.begin(), changes.end(), true), 0);

    // The body reads the flag by reference, so the next frame draws the extra button. That frame
    // has to come before the click, which needs to know where the button is.
    withHundred = true;
    frame(body);
    click("Move Hundred", body);
    EXPECT_EQ(step, 3);
    click("Move All", body);
    EXPECT_EQ(step, 4);
}

// Two systems side by side in a galaxy of 4 x 2 cells, a pair of warp
// points between them and a third leading out of the first.
game::GameState smallGalaxy(std::int32_t width, std::int32_t height) {
    // The systems stand at columns 0 and 2 of row 1, whatever width and height the caller gives,
    // and their ids equal their positions in the list.
    game::GameState state;
    state.galaxy.width = width;
    state.galaxy.height = height;
    for (std::int32_t i = 0; i < 2; ++i) {
        game::System& system = state.galaxy.systems.edit().emplace_back();
        system.id = game::SystemId{i};
        system.name = i == 0 ? "Alpha" : "Beta";
        system.x = i * 2;
        system.y = 1;
    }
    // A destination is the id of another warp point, not of a system. The system a link leads to
    // is the one that warp point lies in.
    auto const warp = [&](std::int32_t id, std::int32_t system, std::int32_t destination) {
        game::Object& object = state.galaxy.objects.edit().emplace_back();
        object.id = game::ObjectId{id};
        object.kind = game::kObjectWarpPoint;
        object.system = game::SystemId{system};
        object.destination = game::ObjectId{destination};
    };
    warp(0, 0, 1);
    warp(1, 1, 0);
    // Leads to warp point 1, whose own destination is 0, so nothing points back at this one. It
    // therefore remains a link of its own when the pair is drawn as one line.
    warp(2, 0, 1);
    game::Empire& empire = state.empires.emplace_back();
    empire.id = game::EmpireId{0};
    return state;
}

TEST(MiniGalaxy, AGalaxyOfNoCellsCountsAsOneAndDrawsTheLineAtZeroEachWay) {
    // An area of 116 less a margin of 8 on each side leaves 100, which is the length expected of
    // both lines.
    game::GameState const state = smallGalaxy(0, 0);
    MiniGalaxyShapes const shapes =
        miniGalaxyShapes(state, game::EmpireId{0}, ImVec2(0, 0), ImVec2(116, 116), 1, std::nullopt, {});
    ASSERT_EQ(shapes.grid.size(), 2U);
    EXPECT_FLOAT_EQ(shapes.grid[0].from.x, 8);
    EXPECT_FLOAT_EQ(shapes.grid[0].to.x, 8);
    EXPECT_FLOAT_EQ(shapes.grid[0].to.y - shapes.grid[0].from.y, 100);
    EXPECT_FLOAT_EQ(shapes.grid[1].from.y, 8);
    EXPECT_FLOAT_EQ(shapes.grid[1].to.x - shapes.grid[1].from.x, 100);
    for (MiniMapLine const& line : shapes.grid) {
        // Dividing the 100 pixels by a width or height of 0 would give infinite coordinates or
        // none at all, which is why no cells must count as one.
        EXPECT_TRUE(std::isfinite(line.from.x) && std::isfinite(line.to.y));
    }
}

TEST(MiniGalaxy, AKnownPairIsOneLineAndAnUnknownLinkOfAnExploredSystemAStub) {
    game::GameState state = smallGalaxy(4, 2);
    game::Empire& empire = state.empires[0];
    // The margins leave 200 x 100 pixels for 4 x 2 cells, 50 for each cell both ways, and grid
    // lines stand at every second cell.
    MiniGalaxyShapes const none =
        miniGalaxyShapes(state, empire.id, ImVec2(0, 0), ImVec2(216, 116), 1, std::nullopt, {});
    EXPECT_TRUE(none.links.empty());  // nothing known, nothing explored
    EXPECT_EQ(none.grid.size(), 3U + 2U);  // columns 0, 2, 4 and rows 0, 2

    // With both ends known, either could bring its own line, yet one is expected. Warp point 2 is
    // still unknown and its system unexplored, so it adds nothing yet.
    empire.knowledge.markLinkKnown(game::ObjectId{0}, 3);
    empire.knowledge.markLinkKnown(game::ObjectId{1}, 3);
    MiniGalaxyShapes const known =
        miniGalaxyShapes(state, empire.id, ImVec2(0, 0), ImVec2(216, 116), 1, std::nullopt, {});
    ASSERT_EQ(known.links.size(), 1U);  // from warp point 0, not again from 1
    ASSERT_EQ(known.systems.size(), 2U);
    EXPECT_FLOAT_EQ(known.links[0].from.x, known.systems[0].centre.x);
    EXPECT_FLOAT_EQ(known.links[0].to.x, known.systems[1].centre.x);

    // Warp point 2 now lies in an explored system while its link is still unknown, so it gets a
    // stub, listed after the full line. The scale is 2 here, which makes the length 6 x 2 = 12,
    // and the stub is level because both systems are in row 1.
    empire.knowledge.markExplored(game::SystemId{0}, 2);
    MiniGalaxyShapes const stub =
        miniGalaxyShapes(state, empire.id, ImVec2(0, 0), ImVec2(216, 116), 2, std::nullopt, {});
    ASSERT_EQ(stub.links.size(), 2U);
    MiniMapLine const& short_ = stub.links[1];
    EXPECT_FLOAT_EQ(short_.to.x - short_.from.x, 12);  // 6 scaled pixels toward Beta
    EXPECT_FLOAT_EQ(short_.to.y, short_.from.y);
}

TEST(MiniGalaxy, OnlyAHighlightRingsAndOnlyAnExploredOneIsNamed) {
    game::GameState state = smallGalaxy(4, 2);
    game::Empire& empire = state.empires[0];
    // Marks and highlight are separate arguments: a mark fills the system's circle, shown by
    // thickness 0, while the highlight brings the ring and the name.
    std::vector<game::SystemId> const marked{game::SystemId{1}};
    MiniGalaxyShapes const plain =
        miniGalaxyShapes(state, empire.id, ImVec2(0, 0), ImVec2(216, 116), 1, std::nullopt, marked);
    EXPECT_FALSE(plain.ring);
    EXPECT_FALSE(plain.namePosition);
    ASSERT_EQ(plain.systems.size(), 2U);
    EXPECT_GT(plain.systems[0].thickness, 0);  // an outline
    EXPECT_EQ(plain.systems[1].thickness, 0);   // marked: filled
    EXPECT_FLOAT_EQ(plain.systems[1].radius, 3.2F);

    // The highlighted system is the one that is not marked, so the ring cannot come from the mark.
    // Its name stays hidden until the empire has explored it.
    MiniGalaxyShapes const unexplored =
        miniGalaxyShapes(state, empire.id, ImVec2(0, 0), ImVec2(216, 116), 1, game::SystemId{0}, marked);
    ASSERT_TRUE(unexplored.ring);
    EXPECT_FALSE(unexplored.namePosition);

    empire.knowledge.markExplored(game::SystemId{0}, 2);
    MiniGalaxyShapes const named =
        miniGalaxyShapes(state, empire.id, ImVec2(0, 0), ImVec2(216, 116), 1, game::SystemId{0}, marked);
    ASSERT_TRUE(named.namePosition);
    EXPECT_EQ(named.name, "Alpha");
    EXPECT_FLOAT_EQ(named.namePosition->x, named.systems[0].centre.x + 9);
}

}  // namespace
}  // namespace vastrel::client::classic
