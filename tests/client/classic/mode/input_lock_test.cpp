// The tutorial input lock without a window: what a step's tags, the tag
// areas of the frame and the open windows let through, the zones of the
// screen, the event tests and the per-button memory that outlives the
// lock's rebuilds; and the small tests the lock is made of.
#include "client/classic/mode/input_lock.h"

#include "learn/ui_tags.h"
#include "learn/window_vocabulary.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Verdict = LockVerdict;
using Windows = std::vector<std::string>;

// Builds locks from hand-written steps, rectangles and window lists, then asks them about single
// points and keys and compares the verdicts. step() and area() make the input, lockOf() hands it
// to buildInputLock, and click() and press() put events to the result. A lock does not remember
// presses itself: a LockMemory goes with the mouse button and motion calls, new for each click()
// but kept across two locks where a release has to follow its press. The last tests call the
// helper functions directly. The two constants are SDL's numbers for the left and right mouse
// buttons.
constexpr std::int32_t kLeft = 1;
constexpr std::int32_t kRight = 3;

// viaPager marks the rectangle of a pager arrow that stands for the tagged item on another page;
// inPrompt marks an area that lies in a message box.
TagArea area(std::string tag, float left, float top, float right, float bottom, bool viaPager = false,
             bool inPrompt = false) {
    return TagArea{std::move(tag), script::Rect{left, top, right, bottom}, viaPager, inPrompt};
}

learn::Step step(std::vector<std::string> highlight, bool done, std::vector<std::string> allow = {}) {
    learn::Step made;
    made.highlight = std::move(highlight);
    made.allow = std::move(allow);
    // Only the presence of a condition counts here, so a default one is enough to tell a step to
    // be done from one to be read.
    if (done) made.done = learn::Condition{};
    return made;
}

// open lists the windows open now and atStart those open when the step began, so a window found
// only in open counts as opened during the step. covered takes the rectangles of message boxes.
// Typing is fixed to false; a test that needs it calls buildInputLock itself.
InputLock lockOf(learn::Step const& s, std::vector<TagArea> const& areas, Windows const& open = {},
                 Windows const& atStart = {}, std::vector<script::Rect> const& covered = {}) {
    return buildInputLock(s, areas, open, atStart, covered, false, defaultKeyBindings());
}

// A press and its release, as the mode asks them; the press's verdict.
Verdict click(InputLock const& lock, float x, float y, std::int32_t button = kLeft) {
    // A new memory for each click keeps one click's press from deciding the next one's release.
    LockMemory memory;
    Verdict const pressed = lock.mouseButton(memory, script::Point{x, y}, button, true);
    EXPECT_EQ(lock.mouseButton(memory, script::Point{x, y}, button, false), pressed) << "the release goes alike";
    return pressed;
}

Verdict press(InputLock const& lock, std::int32_t key, bool ctrl = false) {
    // Ctrl is the only modifier the tests vary; the last argument makes this a key going down, not
    // a release.
    return lock.key(KeyChord{key, ctrl, false, false}, true);
}

TEST(InputLock, AStepWithoutDoneShowsTheOrderButtonButPassesItsPagerArrow) {
    learn::Step const reading = step({"order:colonize"}, false);
    // The button on view: to look at only, and so are its neighbours.
    InputLock const onView =
        lockOf(reading, {area("order:colonize", 0, 0, 10, 10), area("order:move-to", 10, 0, 20, 10)});
    // The two areas meet at x = 10, so the tests ask at 5 and 15, well inside one or the other.
    EXPECT_EQ(onView.zoneAt(script::Point{5, 5}), LockZone::LookAt);
    EXPECT_EQ(click(onView, 5, 5), Verdict::Swallow);
    EXPECT_EQ(click(onView, 15, 5), Verdict::Swallow);
    // With an empty memory no button is held and the place alone decides: (15, 5) is on a
    // neighbour the step does not show, (5, 5) on the button it does.
    EXPECT_EQ(onView.mouseMoved(LockMemory{}, script::Point{15, 5}), Verdict::HidePointer) << "nothing lights up";
    EXPECT_EQ(onView.mouseMoved(LockMemory{}, script::Point{5, 5}), Verdict::Pass);
    // The button on another page: the arrow standing for it can be pressed.
    InputLock const paged = lockOf(reading, {area("order:move-to", 10, 0, 20, 10), area("order:colonize", 100, 0, 110, 10, true)});
    EXPECT_EQ(click(paged, 105, 5), Verdict::Pass);
    EXPECT_EQ(click(paged, 15, 5), Verdict::Swallow);
    // A step with a done condition makes the button itself usable.
    InputLock const doing = lockOf(step({"order:colonize"}, true), {area("order:colonize", 0, 0, 10, 10)});
    EXPECT_EQ(click(doing, 5, 5), Verdict::Pass);
    // The key is found through the tag: "order:colonize" leads to its action, whose default key is
    // C. Rebinding that default breaks this line and not the lock.
    EXPECT_EQ(press(doing, ImGuiKey_C), Verdict::Pass) << "the order's key does what the button does";
    EXPECT_EQ(press(doing, ImGuiKey_A), Verdict::Swallow);
}

TEST(InputLock, ARightClickTargetPassesOnlyRightClicksWhileNoWindowIsOpen) {
    learn::Step s = step({"panel:system"}, true);
    s.rightClick = {"panel:system"};
    // The area of "window:planets" does not make that window open; only the open list does, which
    // is why the first lock counts as having no window.
    std::vector<TagArea> const areas = {area("panel:system", 0, 0, 50, 50), area("window:planets", 200, 0, 400, 200)};
    InputLock const free = lockOf(s, areas);
    EXPECT_EQ(click(free, 25, 25, kRight), Verdict::Pass);
    EXPECT_EQ(click(free, 25, 25, kLeft), Verdict::Swallow) << "shown, not usable with the left button";
    EXPECT_EQ(click(free, 80, 80, kRight), Verdict::Swallow) << "elsewhere";
    // The window covers x from 200 to 400 and the panel only 0 to 50, yet the right click is
    // refused: an open window is enough, it need not overlap the target.
    InputLock const windowed = lockOf(s, areas, {"planets"}, {"planets"});
    EXPECT_TRUE(windowed.rightClickAreas.empty());
    EXPECT_EQ(click(windowed, 25, 25, kRight), Verdict::Swallow);
    // With "allow" as well the left button works too.
    s.allow = {"panel:system"};
    EXPECT_EQ(click(lockOf(s, areas), 25, 25, kLeft), Verdict::Pass);
}

TEST(InputLock, AStrayWindowCanBeClosedAndANamedOneOverTheTargetToo) {
    // The window lies over the order button at its top left corner. The points used below are
    // (290, 10) in the close button, (40, 50) in "planets:all" and (150, 150) in the window but in
    // no smaller area.
    std::vector<TagArea> const areas = {area("order:colonize", 0, 0, 10, 10), area("window:planets", 0, 0, 300, 300),
                                        area("planets:close", 280, 0, 300, 20), area("planets:all", 20, 40, 60, 60)};
    // Open before the step began and never named: its close button and
    // keys, nothing else of it.
    InputLock const kept = lockOf(step({"order:colonize"}, true), areas, {"planets"}, {"planets"});
    EXPECT_EQ(click(kept, 290, 10), Verdict::Pass);
    EXPECT_EQ(click(kept, 40, 50), Verdict::Swallow);
    EXPECT_EQ(press(kept, ImGuiKey_Escape), Verdict::Pass);
    EXPECT_EQ(press(kept, ImGuiKey_Enter), Verdict::Pass);
    // Escape closes the window only as a plain key; the same key with Ctrl is refused.
    EXPECT_EQ(press(kept, ImGuiKey_Escape, true), Verdict::Swallow);
    EXPECT_EQ(click(kept, 400, 400), Verdict::Swallow) << "outside every window and target";
    // Opened during the step and never named: a stray window in front, all of it usable.
    InputLock const stray = lockOf(step({"order:colonize"}, true), areas, {"planets"}, {});
    EXPECT_TRUE(stray.strayWindowInFront);
    EXPECT_EQ(click(stray, 290, 10), Verdict::Pass);
    EXPECT_EQ(click(stray, 40, 50), Verdict::Pass);
    // The keypad's Enter has a key code of its own and has to pass like the main one.
    EXPECT_EQ(press(stray, ImGuiKey_KeypadEnter), Verdict::Pass);
    EXPECT_NE(lockText(stray).find("Esc and Enter"), std::string::npos) << lockText(stray);

    // Named by the step and over the outlined target: its close button, not the rest.
    learn::Step named = step({"order:colonize"}, true, {"command:planets"});
    // The allowed command names the window, and so keeps it from being a stray one, while show
    // puts "planets:all" on view without making it usable.
    named.show = {"planets:all"};
    InputLock const covering = lockOf(named, areas, {"planets"}, {});
    EXPECT_FALSE(covering.strayWindowInFront);
    ASSERT_EQ(covering.windows.size(), 1u);
    EXPECT_TRUE(covering.windows[0].concerned);
    EXPECT_EQ(click(covering, 290, 10), Verdict::Pass);
    EXPECT_EQ(click(covering, 40, 50), Verdict::Swallow) << "on view, not usable";
    EXPECT_EQ(click(covering, 40, 50, kRight), Verdict::Pass) << "a right click on what the step names";
    EXPECT_EQ(click(covering, 150, 150, kRight), Verdict::Swallow) << "a part the step does not name";
    EXPECT_EQ(press(covering, ImGuiKey_Escape), Verdict::Pass) << "the close button's keys";
}

TEST(InputLock, AMessageBoxLetsItsAnswersThroughButNotWithCtrl) {
    learn::Step const s = step({"order:colonize"}, true);
    std::vector<TagArea> const areas = {area("order:colonize", 0, 0, 10, 10)};
    // The one covered rectangle is what turns prompt on; the step and its areas are the same as
    // for the plain lock below.
    InputLock const boxed = lockOf(s, areas, {}, {}, {script::Rect{200, 200, 300, 260}});
    EXPECT_TRUE(boxed.prompt);
    for (std::int32_t const key : {ImGuiKey_Y, ImGuiKey_N, ImGuiKey_Enter, ImGuiKey_Escape}) {
        SCOPED_TRACE(key);
        EXPECT_EQ(press(boxed, key), Verdict::Pass);
    }
    EXPECT_EQ(press(boxed, ImGuiKey_Y, true), Verdict::Swallow);
    EXPECT_EQ(press(boxed, ImGuiKey_B), Verdict::Swallow);
    EXPECT_EQ(click(boxed, 250, 230), Verdict::Pass) << "the box itself takes clicks";
    InputLock const plain = lockOf(s, areas);
    EXPECT_EQ(press(plain, ImGuiKey_Y), Verdict::Swallow);
    EXPECT_EQ(press(plain, ImGuiKey_LeftShift), Verdict::Pass) << "modifier keys";
    // Releases pass whatever the key, since a release kept back would leave the key held down for
    // Dear ImGui.
    EXPECT_EQ(plain.key(KeyChord{ImGuiKey_Y}, false), Verdict::Pass) << "releases";
    EXPECT_EQ(press(plain, ImGuiKey_Tab, true), Verdict::Swallow);
    EXPECT_EQ(plain.textInput(), Verdict::Swallow);
    InputLock const typing = buildInputLock(s, areas, {}, {}, {}, true, defaultKeyBindings());
    EXPECT_EQ(press(typing, ImGuiKey_Y), Verdict::Pass);
    EXPECT_EQ(typing.textInput(), Verdict::Pass);
    // Dear ImGui switches windows with Ctrl+Tab, so typing does not open this chord as it opens Y.
    EXPECT_EQ(press(typing, ImGuiKey_Tab, true), Verdict::Swallow) << "Ctrl+Tab even while typing";
}

TEST(InputLock, ASwallowedPressHasItsReleaseSwallowedAcrossAStepChange) {
    std::vector<TagArea> const areas = {area("order:colonize", 0, 0, 10, 10), area("order:warp", 20, 0, 30, 10)};
    // Two locks stand for the steps before and after a change and share one memory. The point (25,
    // 5) lies in the warp button, which the first lock refuses and the second lets through.
    InputLock const first = lockOf(step({"order:colonize"}, true), areas);
    InputLock const second = lockOf(step({"order:warp"}, true), areas);
    LockMemory memory;
    EXPECT_EQ(first.mouseButton(memory, script::Point{25, 5}, kLeft, true), Verdict::Swallow);
    EXPECT_TRUE(memory.refused);
    EXPECT_EQ(memory.refusedAt, (script::Point{25, 5}));
    // Judged by its place this release would pass the second lock; the memory of the swallowed
    // press decides instead, so Dear ImGui gets no release without a press.
    EXPECT_EQ(second.mouseButton(memory, script::Point{25, 5}, kLeft, false), Verdict::Swallow);
    EXPECT_EQ(second.mouseButton(memory, script::Point{25, 5}, kLeft, true), Verdict::Pass) << "judged afresh";
    // While the passed press is held the pointer may go anywhere.
    EXPECT_EQ(first.mouseMoved(memory, script::Point{200, 200}), Verdict::Pass);
    EXPECT_EQ(first.mouseButton(memory, script::Point{200, 200}, kLeft, false), Verdict::Pass);
    EXPECT_EQ(first.mouseMoved(memory, script::Point{200, 200}), Verdict::HidePointer);
    // Button numbers past the last index share it.
    EXPECT_EQ(first.mouseButton(memory, script::Point{200, 200}, 9, true), Verdict::Swallow);
    // Button 9 is stored at index 7, the last one, where button 12 lands as well.
    EXPECT_TRUE(memory.swallowed[7]);
    // A default lock passes new presses, yet it still swallows this release because the shared
    // entry says the press was swallowed.
    EXPECT_EQ(InputLock{}.mouseButton(memory, script::Point{200, 200}, 12, false), Verdict::Swallow);
}

TEST(InputLock, OneAllowedFamilyMemberPassesAndTheOthersAreRefusedInsideAUsableArea) {
    // These two checks make sure that the vocabulary knows both names, so a renamed window or tag
    // fails here and not in a puzzling verdict below.
    ASSERT_NE(learn::findWindow("intelligence"), nullptr);
    ASSERT_NE(learn::findUiTag("intelligence:target:empire", false), nullptr);
    learn::Step const s = step({}, true, {"window:intelligence", "intelligence:target:empire"});
    std::vector<TagArea> const areas = {area("window:intelligence", 0, 0, 400, 400),
                                        area("intelligence:target:empire", 10, 10, 100, 30),
                                        area("intelligence:target:planet", 10, 30, 100, 50)};
    InputLock const lock = lockOf(s, areas, {"intelligence"}, {});
    // The point (50, 40) is inside the usable window and inside the planet member at y 30 to 50.
    // The refused member wins over the window around it.
    EXPECT_EQ(lock.zoneAt(script::Point{50, 40}), LockZone::OtherMember);
    EXPECT_EQ(click(lock, 50, 20), Verdict::Pass);
    EXPECT_EQ(click(lock, 50, 40), Verdict::Swallow);
    EXPECT_EQ(lock.mouseMoved(LockMemory{}, script::Point{50, 40}), Verdict::Pass) << "hovered, not hidden";
    EXPECT_EQ(click(lock, 200, 200), Verdict::Pass) << "the rest of the window is usable";
    // "*" names every member.
    learn::Step const any = step({}, true, {"window:intelligence", "intelligence:target:*"});
    EXPECT_EQ(click(lockOf(any, areas, {"intelligence"}, {}), 50, 40), Verdict::Pass);
}

TEST(InputLock, AnOffLockPassesEverything) {
    // A lock that buildInputLock did not make is off, and even a chord with Ctrl, refused by the
    // locks above, passes it.
    InputLock const off;
    LockMemory memory;
    EXPECT_EQ(off.mouseButton(memory, script::Point{1, 1}, kLeft, true), Verdict::Pass);
    EXPECT_EQ(off.mouseMoved(memory, script::Point{1, 1}), Verdict::Pass);
    EXPECT_EQ(off.wheel(script::Point{1, 1}), Verdict::Pass);
    EXPECT_EQ(press(off, ImGuiKey_Y, true), Verdict::Pass);
    EXPECT_EQ(off.textInput(), Verdict::Pass);
    EXPECT_EQ(lockText(off), "lock off");
}

TEST(InputLock, TargetsInClosedWindowsMakeTheirOpenersUsable) {
    // "designs:create" has no area and its window is not open, so the lock makes the command that
    // opens the window usable in its place.
    learn::Step const s = step({"designs:create"}, true);
    std::vector<TagArea> const areas = {area("command:designs", 0, 0, 20, 20), area("order:warp", 30, 0, 40, 10)};
    InputLock const lock = lockOf(s, areas);
    EXPECT_EQ(click(lock, 10, 10), Verdict::Pass);
    EXPECT_EQ(click(lock, 35, 5), Verdict::Swallow);
    KeyChord const designs = defaultKeyBindings()[KeyAction::Designs].primary;
    // An empty chord would say nothing about the opener's key, so the test stops here if the table
    // has none.
    ASSERT_FALSE(designs.empty());
    EXPECT_EQ(lock.key(designs, true), Verdict::Pass) << "the opener's key";
    // The wheel is judged by place like a click, but without a memory, as it has no release to
    // match.
    EXPECT_EQ(lock.wheel(script::Point{10, 10}), Verdict::Pass);
    EXPECT_EQ(lock.wheel(script::Point{35, 5}), Verdict::Swallow);
}

TEST(InputLock, WindowsOfTagsAndWhatConcernsThem) {
    EXPECT_EQ(windowOfTag("window:planets"), std::optional<std::string_view>("planets"));
    EXPECT_EQ(windowOfTag("planets:close"), std::optional<std::string_view>("planets"));
    // The part before the colon must be a known window, or "window:" must be followed by one.
    // "order" and "lesson" are none, and "planets" alone has no colon.
    EXPECT_EQ(windowOfTag("order:colonize"), std::nullopt);
    EXPECT_EQ(windowOfTag("window:no-such"), std::nullopt);
    EXPECT_EQ(windowOfTag("lesson:panel"), std::nullopt);
    EXPECT_EQ(windowOfTag("planets"), std::nullopt);
    // One tag that belongs to the window is enough, in whatever position, and the command that
    // opens the window counts as well.
    EXPECT_TRUE(concerns({"command:planets"}, "planets"));
    EXPECT_TRUE(concerns({"order:warp", "planets:all"}, "planets"));
    EXPECT_TRUE(concerns({"window:planets"}, "planets"));
    EXPECT_FALSE(concerns({"order:warp", "window:designs"}, "planets"));
}

TEST(InputLock, TheWindowInFrontOfATarget) {
    std::vector<TagArea> const areas = {area("order:warp", 0, 0, 10, 10), area("window:planets", 0, 0, 100, 100),
                                        area("window:designs", 200, 0, 300, 100),
                                        area("planets:all", 10, 10, 20, 20, false, true)};
    Windows const open = {"planets", "designs"};
    // With true the answer is "designs", the last window in the open list, though at x 200 to 300
    // it is clear of the target. With false it is "planets", whose rectangle does overlap the
    // target at 0 to 10.
    EXPECT_EQ(coveringWindow("order:warp", areas, open, true), std::optional<std::string>("designs"));
    EXPECT_EQ(coveringWindow("order:warp", areas, open, false), std::optional<std::string>("planets"));
    EXPECT_EQ(coveringWindow("order:warp", areas, {}, true), std::nullopt);
    // This area was made with inPrompt set, and a target in a message box has no window in front
    // of it even while windows are open.
    EXPECT_EQ(coveringWindow("planets:all", areas, open, true), std::nullopt) << "in a prompt";
    EXPECT_EQ(coveringWindow("order:none", areas, open, true), std::nullopt) << "no area";
}

TEST(InputLock, EveryTargetsKeysAreActionsOfTheTable) {
    struct Case {
        char const* tag;
        std::vector<KeyAction> actions;
    };
    // The actions are compared in order, so "cycle:ship" must give the idle ship first. A tag
    // without a key, known or not, gives an empty list.
    Case const cases[] = {
        {"cycle:ship", {KeyAction::NextIdleShip, KeyAction::NextShip, KeyAction::PreviousShip}},
        {"cycle:fleet", {KeyAction::NextFleet, KeyAction::PreviousFleet}},
        {"status:lesson", {KeyAction::LessonText}},
        {"button:end-turn", {KeyAction::EndTurn}},
        {"command:empire-status", {KeyAction::EmpireStatus}},
        {"order:stellar-manipulation", {KeyAction::Stellar}},
        {"order:replay-rewind", {KeyAction::ReplayRewind}},
        {"order:no-such", {}},
        {"panel:system", {}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(keyActionsFor(c.tag), c.actions);
    }
    // Every order button with a key of its own finds it.
    std::size_t found = 0;
    for (learn::OrderButton const& button : learn::orderButtons()) {
        found += keyActionsFor("order:" + std::string(button.slug)).size();
    }
    // A lower bound, not an exact count: new keys may be added freely, while buttons that lose
    // theirs pull the sum below 39.
    EXPECT_GE(found, 39u);
}

TEST(InputLock, GrownRectanglesAllRectanglesAndTheAreaCount) {
    InputLock lock;
    lock.freeAreas = {script::Rect{0, 0, 1, 1}};
    lock.usable = {script::Rect{10, 10, 20, 20}};
    lock.toLookAt = {script::Rect{30, 30, 40, 40}};
    lock.familyBlocked = {script::Rect{50, 50, 60, 60}};
    // The third value is concerned and the fourth the usable rectangles: "planets" concerns the
    // step and has one such area, "designs" does not and has none.
    lock.windows = {WindowLock{"planets", script::Rect{0, 0, 9, 9}, true, {script::Rect{1, 1, 2, 2}}, {}, {}, {}},
                    WindowLock{"designs", script::Rect{0, 0, 8, 8}, false, {}, {}, {}, {}}};
    InputLock const grown = lock.grown(2);
    // Each side moves out by 2, so 10 to 20 becomes 8 to 22. Only the usable and the shown areas
    // grow; the free and blocked ones and the window's own rectangle keep their size.
    EXPECT_EQ(grown.usable[0], (script::Rect{8, 8, 22, 22}));
    EXPECT_EQ(grown.toLookAt[0], (script::Rect{28, 28, 42, 42}));
    EXPECT_EQ(grown.windows[0].usable[0], (script::Rect{-1, -1, 4, 4}));
    EXPECT_EQ(grown.freeAreas, lock.freeAreas);
    EXPECT_EQ(grown.familyBlocked, lock.familyBlocked);
    EXPECT_EQ(grown.windows[0].rect, lock.windows[0].rect);
    // Seven are the four lists outside the windows with one each, the two window rectangles and
    // the one usable area of "planets".
    EXPECT_EQ(lock.allRects().size(), 7u);
    EXPECT_EQ(lock.areaCount(), 5u) << "3 outside, 1 of the concerned window, 1 for the other";
}

}  // namespace
}  // namespace vastrel::client::classic
