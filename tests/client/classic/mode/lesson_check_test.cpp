// The lesson check's verdict on hand-made frames: tags on screen or not by
// their areas against the display, the tags some games do not show, the
// tags under the lesson panel each once, and the printed line.

#include "client/classic/mode/lesson_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Texts = std::vector<std::string>;

// Only the tag and the rectangle are given, so the other members of TagArea keep their defaults.
TagArea area(std::string tag, float left, float top, float right, float bottom) {
    return TagArea{std::move(tag), script::Rect{left, top, right, bottom}};
}

// The arguments come in the order highlight, allow, show. Lists left out stay empty, so a test
// names just the tags it is about.
learn::Step step(Texts highlight, Texts allow = {}, Texts show = {}) {
    learn::Step made;
    made.highlight = std::move(highlight);
    made.allow = std::move(allow);
    made.show = std::move(show);
    return made;
}

TEST(LessonCheckTags, AnAreaIsOnScreenWhenSomeOfItLiesOnTheDisplay) {
    struct Case {
        char const* what;
        TagArea area;
        bool shown;
    };
    // The four cases beside the display touch its edge without crossing it: a right edge at 0 or a
    // left edge at 1024 shows nothing. The case over the corner runs from -20 to 5, so a piece of
    // 5 by 5 is visible and that is enough.
    for (Case const& c : {
             Case{"inside", area("button:end-turn", 10, 10, 50, 40), true},
             Case{"over the left and top edges", area("button:end-turn", -20, -20, 5, 5), true},
             Case{"left of the display", area("button:end-turn", -40, 10, 0, 40), false},
             Case{"above the display", area("button:end-turn", 10, -40, 50, 0), false},
             Case{"right of the display", area("button:end-turn", 1024, 10, 1100, 40), false},
             Case{"below the display", area("button:end-turn", 10, 768, 50, 800), false},
             Case{"no width", area("button:end-turn", 10, 10, 10, 40), false},
             Case{"no height", area("button:end-turn", 10, 10, 50, 10), false},
             Case{"another tag", area("button:end-turns", 10, 10, 50, 40), false},
         }) {
        SCOPED_TRACE(c.what);
        // Each case passes a single area, so the tag is missing exactly when that one area does
        // not count as shown.
        StepTagCheck const check = checkStepTags(step({"button:end-turn"}), {c.area}, std::nullopt, 1024, 768);
        EXPECT_EQ(check.missing, c.shown ? Texts{} : Texts{"button:end-turn"});
        EXPECT_TRUE(check.situational.empty());
    }
}

TEST(LessonCheckTags, TagsThatOnlySomeGamesShowAreSituational) {
    // A name here may stand with or without a wildcard, and under "create-design:type:" even a
    // made-up ending counts.
    for (char const* tag : {"report:colony", "communicate:message-type", "communicate:tone", "communicate:text",
                            "communicate:send", "communicate:treaty", "tactical-combat:weapons",
                            "communicate:message-type:*", "create-design:type:attack-ship",
                            "create-design:type:anything"}) {
        SCOPED_TRACE(tag);
        EXPECT_TRUE(situationalTag(tag));
    }
    // A concrete message type such as "gift" is not situational, although the bare name and the
    // "*" form above are. A wildcard on an unknown name and an empty tag are refused too.
    for (char const* tag : {"status:scenario", "button:end-turn", "communicate:message-type:gift",
                            "no-such:tag", "no-such:*", ""}) {
        SCOPED_TRACE(tag);
        EXPECT_FALSE(situationalTag(tag));
    }
}

TEST(LessonCheckTags, ATagUnderThePanelIsListedOnce) {
    script::Rect const panel{10, 600, 310, 760};
    // The centre decides, not the overlap. The first area sticks out of the panel on the left, yet
    // its centre (54, 660) lies inside; the End Turn button reaches in from x 300, but its centre
    // x of 350 is past the panel's right edge at 310.
    std::vector<TagArea> const areas{
        area("panel:system", 8, 620, 100, 700),    // centre under the panel
        area("panel:system", 400, 100, 500, 200),  // and elsewhere too
        area("button:end-turn", 300, 700, 400, 740),  // reaching in, its centre outside
        area("lesson:next", 100, 720, 180, 750),
        area("status:date", 20, 740, 60, 760),  // near the panel's bottom
    };
    // "panel:system" stands in all three lists to show that it is still reported once.
    // "lesson:next" has its centre under the panel as well, but is not expected in the result.
    learn::Step const named = step({"panel:system", "button:end-turn", "status:date"},
                                   {"panel:system", "lesson:next"}, {"panel:system"});
    StepTagCheck const check = checkStepTags(named, areas, panel, 1024, 768);
    EXPECT_TRUE(check.missing.empty());
    EXPECT_EQ(check.underPanel, (Texts{"panel:system", "status:date"}));
    EXPECT_TRUE(checkStepTags(named, areas, std::nullopt, 1024, 768).underPanel.empty());
    // The step index counts from 0 and is printed from 1. The number of areas is the argument 7,
    // not the five areas above, and tags under the panel still leave the verdict at "ok".
    EXPECT_EQ(lessonCheckLine("first", 0, 7, check),
              "lesson-check first:1 areas=7 ok under-panel: panel:system status:date");
}

TEST(LessonCheckTags, TheLineListsWhatIsMissingThenWhatIsSituational) {
    // None of "status:scenario", "report:colony" and "status:lesson" has an area. The situational
    // one must be kept out of the missing list, which runs from the highlighted tags to the shown
    // ones.
    learn::Step const named = step({"status:scenario", "button:end-turn"}, {"report:colony"}, {"status:lesson"});
    StepTagCheck const check =
        checkStepTags(named, {area("button:end-turn", 10, 10, 50, 40)}, std::nullopt, 1024, 768);
    EXPECT_EQ(check.missing, (Texts{"status:scenario", "status:lesson"}));
    EXPECT_EQ(lessonCheckLine("first", 2, 3, check),
              "lesson-check first:3 areas=3 missing: status:scenario status:lesson situational: report:colony");
    EXPECT_EQ(lessonCheckLine("first", 2, 0, StepTagCheck{}), "lesson-check first:3 areas=0 ok");
}

}  // namespace
}  // namespace vastrel::client::classic
