// The status bar on a small hand-built game: what it shows where on both
// classic screens and widened, and without a current empire; then drawn on
// a Dear ImGui context without a window and raster faces whose every glyph
// is 5 pixels wide at size 10, the drag strip and the texts cut out of it.

#include "client/classic/main_window_state.h"

#include "client/app/bitmap_fonts.h"
#include "client/classic/kit/classic_layout.h"
#include "client/classic/kit/classic_palette.h"
#include "client/classic/kit/ui_context.h"
#include "client/classic/main_window/panel_geometry.h"
#include "client/classic/main_window/status_bar.h"
#include "client/classic/session/classic_session.h"
#include "client/input/hit_test.h"
#include "client/script/headless_imgui.h"
#include "client/test_faces.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

// Checks the status bar in two stages: first the plan worked out for a session, a layout and the
// visible edges, then the same bar drawn through Dear ImGui and read back as tags and hit-test
// regions. The fixture fills the first empire of a shared game state; a test changes that state
// first and then calls start, which makes the session the bar reads. The drawn tests build on the
// same fixture and add a context, a font and a one-frame draw.
class StatusBar : public MainWindowState {
protected:
    StatusBar() {
        state.options.simultaneous = true;
        game::Empire& empire = state.empires[0];
        empire.name = "Terran";
        empire.empire_type = "Union";
        empire.leader_title = "Chancellor";
        empire.leader_name = "Ada";
        empire.race.style = "Human";
        // One plain, one zero and one negative store, so that the amounts check covers a zero that
        // is still written out and a minus sign.
        empire.stored = game::Resources{1200, 0, -25};
    }

    // Replaces the fixture's session, which destroys the one before it: a reference from an
    // earlier call must not be used after the next.
    ClassicSession& start(game::EmpireId viewer = kViewer) {
        session = makeSession(state, viewer);
        return *session;
    }

    // Finds the nth text of that name in the plan's order, counted from 0, or null when there are
    // fewer. The pointer leads into the plan, so the plan has to outlive it.
    [[nodiscard]] static StatusBarText const* field(StatusBarPlan const& plan, std::string_view name,
                                                    std::size_t nth = 0) {
        for (StatusBarText const& text : plan.texts) {
            // The count goes down on a name match alone, since && skips the right side otherwise.
            // With nth 1 the first match lowers it to 0 and the second is returned.
            if (text.field == name && nth-- == 0) return &text;
        }
        return nullptr;
    }

    // Keeps the plan's order, so comparisons with this list check the order of the tags as well as
    // their names.
    [[nodiscard]] static std::vector<std::string> tagNames(StatusBarPlan const& plan) {
        std::vector<std::string> names;
        for (StatusBarTag const& tag : plan.tags) names.emplace_back(tag.name);
        return names;
    }

    std::unique_ptr<ClassicSession> session;
};

TEST_F(StatusBar, TheDateIsTheGamesOwnText) {
    struct Case {
        std::int32_t turn;
        char const* date;
    };
    // A turn is a tenth of a year from 2400: turn 123 gives 2400 + 12.3.
    for (Case const c : {Case{0, "2400.0"}, Case{15, "2401.5"}, Case{123, "2412.3"}}) {
        state.turn = c.turn;
        StatusBarPlan const plan = planStatusBar(&start(), classicLayout(false), 0, 1024);
        // Label and value share one field name, so the index tells them apart: 0 is the label, 1
        // the date.
        ASSERT_NE(field(plan, "status:date", 1), nullptr);
        EXPECT_EQ(field(plan, "status:date", 0)->text, "Game Date");
        EXPECT_EQ(field(plan, "status:date", 0)->colour, kLabelColor);
        EXPECT_EQ(field(plan, "status:date", 1)->text, c.date);
        EXPECT_TRUE(field(plan, "status:date", 1)->afterPrevious);
    }
}

TEST_F(StatusBar, FieldsStandOnTheLayoutsColumnsFromTheVisibleLeftEdge) {
    struct Case {
        char const* what;
        bool small;
        float left;
        float right;
        float leaderWidth;
        std::array<float, 4> columns;
    };
    // The widened case shows 1366 pixels, 342 more than the classic 1024, with half of them, 171,
    // on either side. Its columns are those of the large screen because they count from the
    // visible left edge. The leader's width stops 4 pixels short of the date: 421 - 231 - 4 = 186,
    // and 401 - 231 - 4 = 166 on the small screen.
    std::vector<Case> const cases{
        {"1024x768", false, 0, 1024, 186, {421, 661, 731, 801}},
        {"800x600", true, 0, 800, 166, {401, 581, 651, 721}},
        {"widened", false, -171, 1195, 186, {421, 661, 731, 801}},
    };
    ClassicSession& running = start();
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        float const a = c.left;
        StatusBarPlan const plan = planStatusBar(&running, classicLayout(c.small), c.left, c.right);
        EXPECT_EQ(plan.emblem, "Human");
        EXPECT_EQ(plan.emblemAt, (ClassicRect{a + 15, 8, a + 41, 26}));
        EXPECT_EQ(plan.dragBottom, 31);
        ASSERT_NE(field(plan, "status:empire"), nullptr);
        EXPECT_EQ(field(plan, "status:empire")->text, "Terran Union");
        EXPECT_EQ(field(plan, "status:empire")->at, (ClassicPoint{a + 47, 12}));
        EXPECT_EQ(field(plan, "status:empire")->width, 180);
        EXPECT_EQ(field(plan, "status:leader")->text, "Chancellor Ada");
        EXPECT_EQ(field(plan, "status:leader")->at, (ClassicPoint{a + 231, 12}));
        EXPECT_EQ(field(plan, "status:leader")->width, c.leaderWidth);
        EXPECT_EQ(field(plan, "status:date")->at, (ClassicPoint{a + c.columns[0], 12}));

        // Each store ends 2 pixels short of its icon, a negative one with
        // its sign.
        std::vector<std::string> const amounts{"1200", "0", "-25"};
        char const* const stores[] = {"status:minerals", "status:organics", "status:radioactives"};
        for (std::size_t i = 0; i < 3; ++i) {
            StatusBarText const* const amount = field(plan, stores[i]);
            ASSERT_NE(amount, nullptr);
            EXPECT_EQ(amount->text, amounts[i]);
            EXPECT_TRUE(amount->alignRight);
            // Column 0 is the date's, so store i stands on column i + 1. Minerals end at 661 - 2 =
            // 659 on the large screen and at 488 when widened.
            EXPECT_EQ(amount->at.x, a + c.columns[i + 1] - 2);
            EXPECT_EQ(plan.icons.at(i).icon, static_cast<std::int32_t>(i + 2));
            EXPECT_EQ(plan.icons.at(i).at, (ClassicRect{a + c.columns[i + 1], 9, a + c.columns[i + 1] + 16, 25}));
        }
        EXPECT_EQ(tagNames(plan), (std::vector<std::string>{"status:empire", "status:leader", "status:date",
                                                            "status:resources", "status:minerals",
                                                            "status:organics", "status:radioactives"}));
        // The resources tag spans all three stores, from 66 pixels before the first icon to 2 past
        // the last one: 595 to 819 on the large screen.
        EXPECT_EQ(plan.tags[3].area, (ClassicRect{a + c.columns[1] - 66, 4, a + c.columns[3] + 18, 26}));
        EXPECT_EQ(field(plan, "status:waiting"), nullptr) << "the turn is not over";
    }
}

TEST_F(StatusBar, WaitingOnlyOnTheLargeScreenOnceTheTurnIsOver) {
    ClassicSession& running = start();
    running.turnOver = true;
    StatusBarPlan const large = planStatusBar(&running, classicLayout(false), 0, 1024);
    ASSERT_NE(field(large, "status:waiting"), nullptr);
    EXPECT_EQ(field(large, "status:waiting")->text, "Waiting...");
    // This text hangs from the visible right edge, unlike the other fields: 860 on the classic
    // screen, 1031 when widened.
    EXPECT_EQ(field(large, "status:waiting")->at, (ClassicPoint{1024 - 164, 12}));
    StatusBarPlan const wide = planStatusBar(&running, classicLayout(false), -171, 1195);
    EXPECT_EQ(field(wide, "status:waiting")->at, (ClassicPoint{1195 - 164, 12}));
    EXPECT_EQ(field(planStatusBar(&running, classicLayout(true), 0, 800), "status:waiting"), nullptr);
}

TEST_F(StatusBar, WithoutACurrentEmpireOnlyTheDate) {
    state.turn = 15;
    for (game::EmpireId const viewer : {game::EmpireId::none(), game::EmpireId{3}, game::EmpireId{-7}}) {
        SCOPED_TRACE(viewer.value);
        ClassicSession& running = start(viewer);
        // With the turn over, the count of two texts below also shows that the waiting text needs
        // a current empire.
        running.turnOver = true;
        StatusBarPlan const plan = planStatusBar(&running, classicLayout(false), 0, 1024);
        ASSERT_EQ(plan.texts.size(), 2u);
        EXPECT_EQ(plan.texts[0].text, "Game Date");
        EXPECT_EQ(plan.texts[1].text, "2401.5");
        EXPECT_TRUE(plan.emblem.empty());
        EXPECT_TRUE(plan.icons.empty());
        EXPECT_EQ(tagNames(plan), std::vector<std::string>{"status:date"});
        EXPECT_EQ(plan.dragBottom, 31);
    }
    // Without a session the date reads as that of turn 0, even though the fixture's state stands
    // at turn 15.
    StatusBarPlan const none = planStatusBar(nullptr, classicLayout(true), 0, 800);
    ASSERT_EQ(none.texts.size(), 2u);
    EXPECT_EQ(none.texts[1].text, "2400.0");
}

// --- Drawn. ---

class StatusBarDrawn : public StatusBar {
protected:
    // The headless context is a member and so exists before this body runs; GetIO needs it. The
    // font has to be in the atlas before the first frame.
    StatusBarDrawn() {
        client::test::FaceShape shape;
        shape.lastChar = 133;  // with U+2026 as byte 133
        addBitmapFont(*ImGui::GetIO().Fonts, client::test::testFace(shape));
        ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
    }

    // One frame of the bar at the classic screen's own placement; the
    // frame's hit-test record.
    HitTestRegions drawOnce(float textScale) {
        // Taken anew for each frame, because start may have replaced the session since the last
        // one.
        ui.session = session.get();
        ui.textScale = textScale;
        // Cleared so that the tags read after the call belong to this frame alone.
        ui.tags.clear();
        // Other suites in this program draw frames that never reach the
        // App's record; what they left in this frame's lists is not ours.
        (void)buildHitTestRegions(0, 0, 0, 0, false);
        ImGui::NewFrame();
        drawStatusBar(ui, panelsFor(classicLayout(false), 0, 1024));
        ImGui::Render();
        // Collects the regions after the frame is drawn, since drawing the bar is what records
        // them.
        return buildHitTestRegions(1024, 768, 0, 0, true);
    }

    script::test::HeadlessImGui imgui;
    UiContext ui;
};

TEST_F(StatusBarDrawn, ALongNameIsShrunkThenCutAndOnlyThenKeptOutOfTheDragStrip) {
    // At 13 pixels a glyph is 6.5 wide: 27 fit into the empire's 180.
    struct Case {
        char const* what;
        std::string name;
        float textScale;
        bool cut;
    };
    // Twenty glyphs at 1.5 times the size would take 195 pixels, over the 180, but 130 at the
    // plain size, so shrinking is enough. Forty still take 260 there and have to be cut.
    std::vector<Case> const cases{
        {"fits", "Terran", 1, false},
        {"shrunk from the larger text size to fit", std::string(20, 'W'), 1.5f, false},
        {"too long even at the smallest size", std::string(40, 'W'), 1.5f, true},
        {"too long at the plain size", std::string(40, 'W'), 1, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        state.empires[0].name = c.name;
        // With the type left empty the field holds the name alone, so the glyph counts of the
        // cases hold.
        state.empires[0].empire_type.clear();
        start();
        HitTestRegions const regions = drawOnce(c.textScale);
        ASSERT_EQ(regions.drag.size(), 1u);
        EXPECT_EQ(regions.drag[0], (HitRect{0, 0, 1024, 31}));
        if (c.cut) {
            // A cut name takes its field out of the drag strip: 180 pixels from x 47, the same
            // place the plan gives it. The strip itself stays whole, and the exception is listed
            // beside it.
            ASSERT_EQ(regions.noDrag.size(), 1u);
            EXPECT_EQ(regions.noDrag[0].minX, 47);
            EXPECT_EQ(regions.noDrag[0].minY, 12);
            EXPECT_EQ(regions.noDrag[0].maxX, 47 + 180);
            EXPECT_GT(regions.noDrag[0].maxY, 12);
        } else {
            EXPECT_TRUE(regions.noDrag.empty());
        }
    }
}

TEST_F(StatusBarDrawn, TagsItsFieldsAndWithoutAnEmpireKeepsTheStripAndTheDate) {
    start();
    (void)drawOnce(1);
    std::vector<std::string> drawn;
    for (TagRecord const& tag : ui.tags) drawn.push_back(tag.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"status:empire", "status:leader", "status:date", "status:resources",
                                               "status:minerals", "status:organics", "status:radioactives"}));
    // The date's tag starts 2 pixels before its column and ends 70 before the first store's icon,
    // so it covers 419 to 591 and stays clear of the resources tag at 595.
    EXPECT_EQ(ui.tags[2].min.x, 421 - 2);
    EXPECT_EQ(ui.tags[2].max.x, 661 - 70);

    // The same fixture goes on with a new session that has no viewer; the single tag below shows
    // that nothing of the first frame is left.
    start(game::EmpireId::none());
    HitTestRegions const regions = drawOnce(1);
    ASSERT_EQ(ui.tags.size(), 1u);
    EXPECT_EQ(ui.tags[0].text, "status:date");
    EXPECT_EQ(regions.drag, (std::vector<HitRect>{HitRect{0, 0, 1024, 31}}));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
