// The lesson hints over hand-made tag areas: which window to close or which
// button opens the window holding an outlined target, the pager sentence for
// outlined order buttons on another page, and which "done" conditions wait
// on the game going on; and the labels by which the hints name the tags.
#include "client/classic/mode/lesson_hints.h"

#include "learn/condition.h"
#include "learn/condition_keys.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

using learn::Condition;
using learn::ConditionKey;
using learn::ConditionKind;

TagArea area(std::string tag, float left, float top, float right, float bottom, bool viaPager = false) {
    return TagArea{std::move(tag), script::Rect{left, top, right, bottom}, viaPager, false};
}

learn::Step outlining(std::vector<std::string> highlight, bool done) {
    learn::Step step;
    step.highlight = std::move(highlight);
    if (done) step.done = Condition{};
    return step;
}

// The main window's End Turn button at the bottom right, the Galaxy Map
// window over the left part of the screen, away from the button's centre.
std::vector<TagArea> galaxyMapBesideEndTurn() {
    return {area("button:end-turn", 900, 700, 1000, 740), area("panel:galaxy", 10, 600, 200, 760),
            area("window:galaxy-map", 0, 0, 640, 480), area("galaxy-map:map", 10, 30, 630, 440),
            area("galaxy-map:close", 540, 450, 630, 475)};
}

TEST(LessonHint, AWindowInFrontOfAnOutlinedButtonIsToBeClosed) {
    std::vector<TagArea> areas = galaxyMapBesideEndTurn();
    std::vector<std::string> const open = {"galaxy-map"};
    LessonHint const close{HintKind::CloseWindow, "button:end-turn", "galaxy-map", "galaxy-map:close", {}};

    // With a "done" condition any window in front stands in the way.
    EXPECT_EQ(lessonHint(outlining({"button:end-turn"}, true), areas, open), close);
    // Without one only a window over the button's centre does.
    EXPECT_EQ(lessonHint(outlining({"button:end-turn"}, false), areas, open), LessonHint{});
    areas[2] = area("window:galaxy-map", 0, 0, 960, 760);
    EXPECT_EQ(lessonHint(outlining({"button:end-turn"}, false), areas, open), close);

    // A close button of no size is not on screen: the window is still named.
    areas.back() = area("galaxy-map:close", 540, 450, 540, 475);
    LessonHint noButton = close;
    noButton.click.clear();
    EXPECT_EQ(lessonHint(outlining({"button:end-turn"}, true), areas, open), noButton);

    // Nothing stands in front once the window is gone.
    areas.resize(2);
    EXPECT_EQ(lessonHint(outlining({"button:end-turn"}, true), areas, {}), LessonHint{});
}

TEST(LessonHint, NoHintWhileSomeTargetCanBeReached) {
    std::vector<TagArea> const areas = galaxyMapBesideEndTurn();
    // The map is in the window in front; the button behind it needs no hint.
    EXPECT_EQ(lessonHint(outlining({"button:end-turn", "galaxy-map:map"}, true), areas, {"galaxy-map"}),
              LessonHint{});
    // The lesson panel's own tags are never targets.
    EXPECT_EQ(lessonHint(outlining({"lesson:next", "status:lesson"}, true), {area("lesson:next", 0, 0, 9, 9)}, {}),
              LessonHint{});
}

TEST(LessonHint, AClosedWindowIsOpenedThroughAnOpenerOnScreen) {
    std::vector<TagArea> const main = {area("button:end-turn", 900, 700, 1000, 740),
                                       area("panel:galaxy", 10, 600, 200, 760)};
    EXPECT_EQ(lessonHint(outlining({"galaxy-map:map"}, true), main, {}),
              (LessonHint{HintKind::OpenWindow, "galaxy-map:map", "galaxy-map", "panel:galaxy", {}}));
    // No opener on screen: no way to tell.
    EXPECT_EQ(lessonHint(outlining({"galaxy-map:map"}, true), {main[0]}, {}), LessonHint{});
    // A target of no window, off screen: passed over for the next one.
    EXPECT_EQ(lessonHint(outlining({"status:turn", "galaxy-map:map"}, false), main, {}).click, "panel:galaxy");
}

TEST(LessonHint, AnOpenerHiddenBehindAWindowAsksToCloseThatWindow) {
    std::vector<TagArea> const areas = {area("panel:galaxy", 10, 600, 200, 760),
                                        area("window:planets", 100, 100, 700, 560),
                                        area("planets:close", 600, 520, 690, 550)};
    EXPECT_EQ(lessonHint(outlining({"galaxy-map:map"}, true), areas, {"planets"}),
              (LessonHint{HintKind::CloseWindow, "galaxy-map:map", "planets", "planets:close", {}}));
    // The covering test for an opener is the strict one, done or not.
    EXPECT_EQ(lessonHint(outlining({"galaxy-map:map"}, false), areas, {"planets"}).window, "planets");
}

TEST(LessonHint, AWindowOpenedFromAnotherTakesTwoClicks) {
    std::vector<TagArea> const main = {area("command:designs", 300, 740, 360, 760)};
    EXPECT_EQ(lessonHint(outlining({"create-design:save"}, true), main, {}),
              (LessonHint{HintKind::OpenWindow, "create-design:save", "create-design", "command:designs",
                          "designs:create"}));

    // With the Designs window open its button opens the window at once.
    std::vector<TagArea> withDesigns = main;
    withDesigns.push_back(area("window:designs", 0, 0, 640, 480));
    withDesigns.push_back(area("designs:create", 20, 400, 120, 430));
    EXPECT_EQ(lessonHint(outlining({"create-design:save"}, true), withDesigns, {"designs"}),
              (LessonHint{HintKind::OpenWindow, "create-design:save", "create-design", "designs:create", {}}));

    // A first opener behind a window falls back to closing that window.
    std::vector<TagArea> behindPlanets = main;
    behindPlanets.push_back(area("window:planets", 0, 0, 640, 480));
    behindPlanets.push_back(area("planets:close", 500, 440, 630, 470));
    EXPECT_EQ(lessonHint(outlining({"create-design:save"}, true), behindPlanets, {"planets"}),
              (LessonHint{HintKind::CloseWindow, "create-design:save", "planets", "planets:close", {}}));
}

TEST(OrderPagingHint, NamesTheOutlinedOrdersBehindTheirArrows) {
    struct Case {
        char const* name;
        std::vector<std::string> highlight;
        std::vector<TagArea> areas;
        char const* sentence;
    };
    Case const cases[] = {
        {"one order",
         {"order:colonize"},
         {area("order:colonize", 10, 700, 30, 720, true)},
         "Press the outlined arrow to show more order buttons: **Colonize** is on another page."},
        {"two behind one arrow, edges within half a pixel",
         {"order:colonize", "order:warp"},
         {area("order:colonize", 10, 700, 30, 720, true), area("order:warp", 10.4f, 700, 30, 720, true)},
         "Press the outlined arrow to show more order buttons: **Colonize** and **Warp** are on another page."},
        {"three behind two arrows",
         {"order:move-to", "order:warp", "order:attack"},
         {area("order:move-to", 10, 700, 30, 720, true), area("order:warp", 10, 700, 30, 720, true),
          area("order:attack", 200, 700, 220, 720, true)},
         "Press an outlined arrow to show more order buttons: **Move To**, **Warp** and **Attack** are on other "
         "pages."},
        {"an unknown order by its tag's name",
         {"order:fly-home"},
         {area("order:fly-home", 10, 700, 30, 720, true)},
         "Press the outlined arrow to show more order buttons: **fly-home** is on another page."},
        {"a button on its own page, or none recorded",
         {"order:colonize", "order:warp", "button:end-turn"},
         {area("order:colonize", 10, 700, 30, 720, true), area("order:colonize", 40, 700, 90, 720),
          area("button:end-turn", 900, 700, 1000, 740, true)},
         ""},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(orderPagingHint(outlining(c.highlight, true), c.areas), c.sentence) << c.name;
    }
}

TEST(OrderPagingHint, EachOffPageTargetOnceInTheStepsOrder) {
    learn::Step const step = outlining({"order:warp", "order:colonize", "order:warp"}, false);
    std::vector<TagArea> const areas = {area("order:colonize", 10, 700, 30, 720, true),
                                        area("order:warp", 10, 700, 30, 720, true),
                                        area("order:warp", 10, 700, 30, 720, true)};
    EXPECT_EQ(offPageOrderTargets(step, areas), (std::vector<std::string>{"order:warp", "order:colonize"}));
}

Condition leaf(ConditionKey key, std::string text = {}) {
    Condition made;
    made.kind = ConditionKind::Key;
    made.key = key;
    made.value = 1;
    made.text = std::move(text);
    return made;
}

Condition around(ConditionKind kind, std::vector<Condition> children) {
    Condition made;
    made.kind = kind;
    made.children = std::move(children);
    return made;
}

TEST(NeedsGameProgress, TurnsBattlesAndHoldingsWaitOnTheGame) {
    Condition const tactical = leaf(ConditionKey::Window, "tactical-combat");
    struct Case {
        char const* name;
        Condition condition;
        bool needs;
    };
    Case const cases[] = {
        {"a combat window left", around(ConditionKind::Not, {tactical}), true},
        {"a combat window open", tactical, false},
        {"a combat window under two nots", around(ConditionKind::Not, {around(ConditionKind::Not, {tactical})}),
         false},
        {"a ground battle left, under an all-of",
         around(ConditionKind::Not, {around(ConditionKind::All, {leaf(ConditionKey::Window, "ground-combat")})}),
         true},
        {"another window left", around(ConditionKind::Not, {leaf(ConditionKey::Window, "planets")}), false},
        {"turns passed", leaf(ConditionKey::TurnsPassed), true},
        {"ships in a fleet", leaf(ConditionKey::FleetShips), false},
        {"any of a queue and colonies",
         around(ConditionKind::Any, {leaf(ConditionKey::ResearchQueued), leaf(ConditionKey::Colonies)}), true},
        {"all of the player's choices",
         around(ConditionKind::All, {leaf(ConditionKey::Selected, "ship"), leaf(ConditionKey::Option, "sentry")}),
         false},
        {"nothing", Condition{}, false},
        {"a key beyond the built-in ones", leaf(static_cast<ConditionKey>(learn::kConditionKeyCount)), true},
    };
    for (Case const& c : cases) EXPECT_EQ(needsGameProgress(c.condition), c.needs) << c.name;
}

TEST(HintLabels, TagsAreNamedByWhatThePlayerSees) {
    struct Case {
        std::string_view tag;
        std::string_view label;
    };
    for (Case const& c : {
             Case{"command:game-menu", "the **Game Menu** button"},
             Case{"command:ships", "the **Ships\\Units** button"},
             Case{"button:end-turn", "the **End Turn** button"},
             Case{"order:colonize", "the **Colonize** order button"},
             Case{"order:no-such-order", "the **no-such-order** order button"},
             Case{"galaxy-map:close", "the close button of the **Galaxy Map** window"},
             Case{"panel:galaxy", "the galaxy panel"},
             Case{"research:tech-tree", "the **Tech Tree** button"},
             Case{"designs:create", "the **Create** button"},
         }) {
        EXPECT_EQ(tagLabel(c.tag), c.label) << c.tag;
    }
    EXPECT_EQ(windowLabel("galaxy-map"), "Galaxy Map");
    EXPECT_EQ(windowLabel("no-such-window"), "no-such-window") << "an unknown id is shown as it is";
}

}  // namespace
}  // namespace vastrel::client::classic
