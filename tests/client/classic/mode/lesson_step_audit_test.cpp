// The lesson step audit on hand-made frames, with no window: what the lock
// lets through and how it is grouped, the flags of a step that lets too much
// through, what the text names matched to the screen, and how outlined
// areas look under the lesson panel and the lock.

#include "client/classic/mode/lesson_step_audit.h"

#include "client/classic/mode/lesson_audit_parts.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace vastrel::client::classic {
namespace {

using Texts = std::vector<std::string>;

// The arguments are edges, not a corner and a size, so rect(100, 100, 300, 200) is 200 wide and
// 100 high.
script::Rect rect(float left, float top, float right, float bottom) { return script::Rect{left, top, right, bottom}; }

learn::MarkdownBlock paragraph(std::vector<learn::Span> spans) {
    learn::MarkdownBlock block;
    block.kind = learn::BlockKind::Paragraph;
    block.spans = std::move(spans);
    return block;
}

// Plain and bold spans differ in the first of the three flags alone. Bold matters to the audit,
// since a bold word in the text can count as a reference to something on screen.
learn::Span plain(std::string text) { return learn::Span{std::move(text), false, false, false, {}}; }
learn::Span bold(std::string text) { return learn::Span{std::move(text), true, false, false, {}}; }

// A frame of 1024 by 768 with the lock on and nothing in it yet.
struct Frame {
    // Tests change this record directly where the helpers below would add too much, such as a
    // usable rectangle without a tag, or a tag that the lock refuses.
    LessonAuditInput input;

    Frame() {
        input.lock.on = true;
        input.displayWidth = 1024;
        input.displayHeight = 768;
    }
    // Replaces any earlier text, so one frame can be audited with two texts in turn. The step's
    // text and the text of the input are set together and stay equal.
    void say(std::vector<learn::Span> spans) {
        input.step.text = {paragraph(std::move(spans))};
        input.text = input.step.text;
    }
    void say(std::string text) { say(std::vector<learn::Span>{plain(std::move(text))}); }
    // A tag area the player may use.
    void usable(std::string tag, script::Rect where) {
        input.areas.push_back(TagArea{std::move(tag), where});
        input.lock.usable.push_back(where);
    }
    // Adds a label without touching the lock, so whether it counts as let through depends on the
    // rectangles and windows set up elsewhere. The scope ties the item to a window of that name.
    void item(std::string label, script::Rect where, std::string scope = "main", std::uint32_t flags = 0) {
        input.items.push_back(script::UiItem{std::move(label), std::move(scope), where, flags});
    }
    // Copies the lock into the outline, so it has to run after the last change to the lock.
    // audit() and references() call it themselves; a test that calls describeVisibility directly
    // must call it first.
    void settle() { input.outline = input.lock; }
    [[nodiscard]] LessonAudit audit() {
        settle();
        return auditLessonStep(input);
    }
    // Runs the whole audit again on each call, so a test may change the frame between two calls
    // and see the new result. The prefix picks a group of lines, such as "A let" or "B outlines",
    // and their order is kept.
    [[nodiscard]] Texts linesOf(std::string const& start) {
        Texts out;
        for (std::string const& line : audit().lines) {
            if (line.starts_with(start)) out.push_back(line);
        }
        return out;
    }
    // Hands the references straight to the matching part instead of having them drawn from the
    // text, so a test can try words that no text marks. The result starts empty and holds nothing
    // from the other parts of the audit.
    [[nodiscard]] LessonAudit references(Texts const& references) {
        settle();
        LessonAudit result;
        audit::auditReferences(audit::prepare(input), references, result);
        return result;
    }
};

// What follows "##" in an ImGui label is an identifier that is not displayed, so "Design##7" is
// listed as "Design". "##x" has nothing to show, which leaves the orders panel without a label,
// and its line says "(the area itself)".
TEST(LessonAuditLet, LabelsAreListedWithoutTheirIdentifiers) {
    Frame frame;
    frame.input.step.highlight = {"button:end-turn", "panel:orders"};
    frame.usable("button:end-turn", rect(100, 100, 300, 200));
    frame.usable("panel:orders", rect(400, 100, 600, 200));
    frame.item("Design##7", rect(110, 110, 150, 130));
    frame.item("##x", rect(410, 110, 450, 130));
    frame.item("Refused", rect(700, 110, 750, 130));  // outside every usable area
    // Lies inside the usable button area, so the disabled flag is the one thing that keeps it out
    // of the list.
    frame.item("Off##1", rect(160, 110, 200, 130), "main", script::kUiItemDisabled);
    EXPECT_EQ(frame.linesOf("A let"),
              (Texts{"A let tag:button:end-turn: Design", "A let tag:panel:orders: (the area itself)"}));
}

// The number at the end is the total and not the remainder: 13 labels give twelve names and "13 in
// all", where one is left out.
TEST(LessonAuditLet, AGroupListsTwelveLabelsAndCountsTheRest) {
    Frame frame;
    frame.input.step.highlight = {"button:end-turn"};
    frame.usable("button:end-turn", rect(0, 0, 1000, 100));
    // The labels are 40 wide and start 60 apart. The last runs from 780 to 820, still inside the
    // area that ends at 1000, so all 13 belong to the one group.
    for (int n = 1; n <= 13; ++n) frame.item("i" + std::to_string(n), rect(n * 60.0f, 10, n * 60.0f + 40, 30));
    EXPECT_EQ(frame.linesOf("A let"),
              Texts{"A let tag:button:end-turn: i1, i2, i3, i4, i5, i6, i7, i8, i9, i10, i11, i12, ... (13 in all)"});
}

// Of four usable places, the step names one. A place without a tag is flagged, while a command
// that opens a window and a covering window's Close are let through with a reason in brackets and
// no flag.
TEST(LessonAuditLet, WhatNoNamedTagHoldsIsFlaggedOrExplained) {
    Frame frame;
    frame.input.step.highlight = {"button:end-turn"};
    frame.usable("button:end-turn", rect(0, 0, 100, 100));
    // Usable for the lock but without a tag area, which is what puts "Stray" in the untagged
    // group.
    frame.input.lock.usable.push_back(rect(200, 0, 300, 100));
    frame.item("Stray", rect(210, 10, 290, 90));
    frame.usable("command:designs", rect(400, 0, 500, 100));
    frame.usable("x:close", rect(600, 0, 700, 100));
    EXPECT_EQ(frame.linesOf("A let"),
              (Texts{"A let untagged: Stray FLAG: let through outside every tag the step names",
                     "A let tag:button:end-turn: (the area itself)",
                     "A let tag:command:designs: (the area itself) (opens a window the step works in)",
                     "A let tag:x:close: (the area itself) (a covering window's Close)"}));
}

// The Queue label lies in no usable rectangle. It is let through because its scope is the research
// window, and that window's lock entry leaves it free.
TEST(LessonAuditLet, AWindowTheStepDoesNotConcernIsLeftFree) {
    Frame frame;
    frame.input.step.highlight = {"button:end-turn"};
    frame.usable("button:end-turn", rect(0, 0, 100, 100));
    // The false after the rectangle is what leaves the window free. The tests that pass true there
    // have the window's own list of usable rectangles decide what responds.
    frame.input.lock.windows.push_back(WindowLock{"research", rect(300, 300, 600, 600), false, {}, {}, {}, {}});
    frame.item("Queue", rect(310, 310, 400, 330), "research");
    Texts const lines = frame.linesOf("A let free");
    EXPECT_EQ(lines, Texts{"A let free:research: Queue FLAG: the step leaves the research window free: every part of "
                           "it responds"});
}

// Both cases outline the same tab, and the text alone decides. "Colonizable" in the first text
// matches the last word of planets:colonizable, so the tab counts as asked for; "the list here"
// does not name it.
TEST(LessonAuditLet, AnOutlinedTabIsFlaggedWhenTheTextNeverAsksForIt) {
    struct Case {
        char const* text;
        bool flagged;
    };
    for (Case const& c : {Case{"Look at the Colonizable planets.", false}, Case{"Look at the list here.", true}}) {
        SCOPED_TRACE(c.text);
        Frame frame;
        frame.say(c.text);
        frame.input.step.highlight = {"planets:colonizable"};
        script::Rect const tab = rect(110, 110, 200, 130);
        frame.input.areas.push_back(TagArea{"planets:colonizable", tab});
        // The tab is usable through the list of its window and is not in lock.usable, so this also
        // shows that the audit reads the windows' own lists.
        frame.input.lock.windows.push_back(WindowLock{"planets", rect(100, 100, 700, 500), true, {tab}, {}, {}, {}});
        std::string const line = "A let tag:planets:colonizable: (the area itself)";
        EXPECT_EQ(frame.linesOf("A let"),
                  Texts{c.flagged ? line + " FLAG: another tab the text does not ask for" : line});
    }
}

// Allowing one part of a window, as designs:create does, gives no line. The flag count of 1 covers
// the whole audit, so it also shows that nothing else on this frame is flagged.
TEST(LessonAuditLet, AllowingAWholeWindowIsFlagged) {
    Frame frame;
    frame.input.step.allow = {"designs:create", "window:designs"};
    EXPECT_EQ(frame.linesOf("A allow"), Texts{"A allow window:designs FLAG: the step allows the whole window"});
    EXPECT_EQ(frame.audit().flags, 1u);
}

// Options belong to one chooser when their tags share all but the last word. A single passing
// option is not flagged even if the step names none; two passing options are. Once the step names
// an option, the line tells what was refused, or that none is on screen.
TEST(LessonAuditLet, AChooserTheStepDoesNotNarrowIsFlagged) {
    struct Case {
        char const* what;
        Texts named;
        Texts passing;
        Texts refused;
        Texts lines;
    };
    for (Case const& c : {
             Case{"one option passes", {}, {"named"}, {"other"},
                  {"A chooser set-queue:available: options named pass"}},
             Case{"two options pass", {}, {"named", "other"}, {},
                  {"A chooser set-queue:available: options named, other all pass FLAG: the step does not narrow the "
                   "chooser"}},
             Case{"the step chooses", {"set-queue:available:named"}, {"named"}, {"other"},
                  {"A chooser set-queue:available: only named (refused: other)"}},
             Case{"the step chooses what is not shown", {"set-queue:available:named"}, {}, {},
                  {"A chooser set-queue:available: only named (refused: none on screen)"}},
             Case{"nothing on screen", {}, {}, {}, {}},
         }) {
        SCOPED_TRACE(c.what);
        Frame frame;
        frame.input.step.highlight = c.named;
        // Options are stacked as rows 20 high, those that pass first. In the first case "named"
        // takes 100 to 120 and "other" 120 to 140, so they touch without overlapping.
        float top = 100;
        for (std::string const& option : c.passing) {
            frame.usable("set-queue:available:" + option, rect(100, top, 300, top + 20));
            top += 20;
        }
        for (std::string const& option : c.refused) {
            // A refused option has its tag area but no usable rectangle, which is how the audit
            // can tell it from one that is not on screen.
            frame.input.areas.push_back(TagArea{"set-queue:available:" + option, rect(100, top, 300, top + 20)});
            top += 20;
        }
        EXPECT_EQ(frame.linesOf("A chooser"), c.lines);
    }
}

// With the chooser shut there are no option tags to count, so the audit judges by the chooser's
// own tag. If that is usable and the step names no option, all of them would pass after a click.
TEST(LessonAuditLet, AnOpenedChooserLetsEveryOptionThrough) {
    Frame frame;
    frame.usable("create-design:type", rect(100, 100, 300, 120));
    frame.input.lock.windows.push_back(
        WindowLock{"create-design", rect(50, 50, 400, 400), true, {rect(100, 100, 300, 120)}, {}, {}, {}});
    EXPECT_EQ(frame.linesOf("A chooser"),
              Texts{"A chooser create-design:type: every option passes once it opens FLAG: the step does not narrow "
                    "the chooser"});
    // Naming an option on the same frame turns the flagged line into the narrowed one, though no
    // option is on screen yet.
    frame.input.step.highlight = {"create-design:type:attack-ship"};
    EXPECT_EQ(frame.linesOf("A chooser"), Texts{"A chooser create-design:type: only attack-ship"});
}

// The line break is written out as the four characters \x0A, so that one finding stays one line
// for whoever splits the output at line breaks.
TEST(LessonAuditLet, ALabelWithALineBreakStaysOneLine) {
    Frame frame;
    frame.input.step.highlight = {"button:end-turn"};
    frame.usable("button:end-turn", rect(0, 0, 100, 100));
    frame.item("two\nlines", rect(10, 10, 90, 90));
    EXPECT_EQ(frame.linesOf("A let"), Texts{"A let tag:button:end-turn: two\\x0Alines"});
}

// Words for the lesson panel's own buttons give no line, and neither do ship design words while
// the step has nothing to do with choosing a design. Once the step names create-design:type,
// "Colony Ships" is looked for and reported as unmatched.
TEST(LessonAuditReferences, PanelWordsAndUnaskedDesignWordsGiveNoLine) {
    Frame frame;
    EXPECT_TRUE(frame.references({"Next", "read more", "Back", "Colony Ships", "Attack Ship"}).lines.empty());
    frame.say({plain("Press "), bold("Next"), plain(" when you have read it.")});
    // Goes through the full audit, so it also covers a bold word in the text and not just a list
    // of references handed in.
    EXPECT_EQ(frame.audit().lines, Texts{});
    frame.input.step.highlight = {"create-design:type"};
    LessonAudit const asked = frame.references({"Colony Ships"});
    EXPECT_EQ(asked.lines, Texts{"B ref \"Colony Ships\": not matched (check by hand)"});
    EXPECT_EQ(asked.unmatched, 1u);
}

// The plural "Attack Ships" finds the tag ending in attack-ship, so capitals, the hyphen and the
// plural do not hinder a match.
TEST(LessonAuditReferences, ADesignWordIsAuditedWhenTheStepNamesItsOption) {
    Frame frame;
    frame.input.step.highlight = {"create-design:type:attack-ship"};
    frame.usable("create-design:type:attack-ship", rect(100, 100, 300, 120));
    EXPECT_EQ(frame.references({"Attack Ships"}).lines,
              Texts{"B ref \"Attack Ships\": tag create-design:type:attack-ship (on screen, clear)"});
}

// An unmatched reference is a matter for a person to check. It raises the unmatched count and
// leaves the flag count at 0.
TEST(LessonAuditReferences, AReferenceMatchingNothingIsCounted) {
    Frame frame;
    frame.usable("button:end-turn", rect(0, 0, 100, 100));
    LessonAudit const result = frame.references({"Frobnicator", "Warp Gate"});
    EXPECT_EQ(result.lines, (Texts{"B ref \"Frobnicator\": not matched (check by hand)",
                                   "B ref \"Warp Gate\": not matched (check by hand)"}));
    EXPECT_EQ(result.unmatched, 2u);
    EXPECT_EQ(result.flags, 0u);
}

// The word "close" has to come before the name. In the second text it follows in the next
// sentence, so Fleets is treated as something to look at, and since its label is not usable it is
// reported as dimmed and flagged.
TEST(LessonAuditReferences, AReferenceAfterCloseIsNamedToBeClosed) {
    Frame frame;
    frame.say("Now close the Fleets window. Then look at the map.");
    frame.item("Fleets", rect(10, 10, 90, 30));
    EXPECT_EQ(frame.references({"Fleets"}).lines, Texts{"B ref \"Fleets\": named to be closed"});
    frame.say("Now look at the Fleets window. Close it after.");
    EXPECT_EQ(frame.references({"Fleets"}).lines,
              Texts{"B ref \"Fleets\": item \"Fleets\" (on screen, DIMMED) FLAG: named by the text but not to be seen "
                    "clearly"});
}

// All five candidates decide the verdict, although three are printed. With candidate 3 clear, the
// printed ones are all dimmed and there is still no flag; with none clear, the same line gets one.
TEST(LessonAuditReferences, ThreeCandidatesAreListedAndTheRestCounted) {
    struct Case {
        int clear;  // the candidate seen clearly, from 0; -1 for none
        char const* flag;
    };
    for (Case const& c : {Case{3, ""}, Case{-1, " FLAG: named by the text but not to be seen clearly"}}) {
        SCOPED_TRACE(c.clear);
        Frame frame;
        for (int n = 0; n < 5; ++n) {
            script::Rect const where = rect(n * 100.0f, 0, n * 100.0f + 80, 20);
            frame.item("Fleets", where);
            if (n == c.clear) frame.input.lock.usable.push_back(where);
        }
        EXPECT_EQ(frame.references({"Fleets"}).lines,
                  Texts{std::string("B ref \"Fleets\": item \"Fleets\" (on screen, DIMMED); item \"Fleets\" (on "
                                    "screen, DIMMED); item \"Fleets\" (on screen, DIMMED); ... (5 matches)") +
                        c.flag});
    }
}

// "Fleets" matches a label that goes on with a count as well as the tag x:fleets, and labels are
// listed before tags. "Design window" matches designs:design by its last word, while designs:list,
// which shares the first word, is not taken.
TEST(LessonAuditReferences, ReferencesMatchLabelsAndTagWords) {
    Frame frame;
    frame.usable("x:fleets", rect(0, 0, 100, 20));
    frame.item("Fleets (3)", rect(200, 0, 300, 20));
    frame.input.lock.usable.push_back(rect(200, 0, 300, 20));
    frame.usable("designs:design", rect(0, 100, 100, 120));
    frame.usable("designs:list", rect(0, 200, 100, 220));
    EXPECT_EQ(frame.references({"Fleets", "Design window"}).lines,
              (Texts{"B ref \"Fleets\": item \"Fleets (3\" (on screen, clear); tag x:fleets (on screen, clear)",
                     "B ref \"Design window\": tag designs:design (on screen, clear)"}));
}

// A phrase such as "the list" finds research:queue although the tag contains none of its words.
// Three areas are on screen, and each phrase has to pick just one of them.
TEST(LessonAuditReferences, AnAreaPhraseMeansItsKindOfArea) {
    Frame frame;
    frame.usable("research:queue", rect(0, 0, 100, 100));
    frame.usable("research:topics", rect(200, 0, 300, 100));
    frame.usable("panel:report", rect(0, 600, 300, 700));
    EXPECT_EQ(frame.references({"the list", "on the right", "report panel"}).lines,
              (Texts{"B ref \"the list\": tag research:queue (on screen, clear)",
                     "B ref \"on the right\": tag research:topics (on screen, clear)",
                     "B ref \"report panel\": tag panel:report (on screen, clear)"}));
}

// The limit is 5 percent when strict and 25 otherwise. On either side of a limit the printed
// percentage is the same after rounding, so 4.9 and 5.1 both read 5%, and the wording tells them
// apart.
TEST(LessonAuditVisibility, ThePanelCoversOutlinesSoonerThanReferences) {
    struct Case {
        float into;  // how far the 100 by 100 rectangle reaches into the panel
        bool strict;
        char const* text;
    };
    for (Case const& c : {
             Case{4.9f, true, "on screen, clear, the panel over 5%"},
             Case{5.1f, true, "on screen, clear, UNDER THE PANEL (5%)"},
             Case{24.9f, false, "on screen, clear, the panel over 25%"},
             Case{25.1f, false, "on screen, clear, UNDER THE PANEL (25%)"},
             Case{0, false, "on screen, clear"},
         }) {
        SCOPED_TRACE(c.into);
        Frame frame;
        frame.input.panel = rect(0, 600, 400, 768);
        // The rectangle is 100 by 100 and the panel starts at 600, so reaching in by 5.1 covers
        // 510 of 10000, or 5.1 percent.
        script::Rect const where = rect(100, 500 + c.into, 200, 600 + c.into);
        frame.input.lock.usable.push_back(where);
        frame.settle();
        Visibility const seen = describeVisibility(frame.input, where, c.strict);
        EXPECT_EQ(seen.text, c.text);
        EXPECT_EQ(seen.seenClearly, std::string_view(c.text).find("UNDER") == std::string_view::npos);
    }
    Frame frame;
    frame.settle();
    // Starts at 1100, right of the 1024 wide display. Nothing is usable on this frame, so it is
    // dimmed as well as off screen.
    EXPECT_EQ(describeVisibility(frame.input, rect(1100, 10, 1200, 20), false).text, "OFF SCREEN, DIMMED");
}

// The list itself is dimmed in both runs. A clear row within it, from 150 to 180, shows that the
// step narrows the list on purpose, and that drops the flag.
TEST(LessonAuditShown, ADimmedListWithAClearRowIsNotFlagged) {
    for (bool const clearRow : {true, false}) {
        SCOPED_TRACE(clearRow);
        Frame frame;
        frame.input.step.highlight = {"x:list"};
        script::Rect const list = rect(100, 100, 300, 400);
        frame.input.areas.push_back(TagArea{"x:list", list});
        frame.input.lock.familyBlocked.push_back(list);
        if (clearRow) {
            frame.input.lock.familyAllowed.push_back(rect(100, 150, 300, 180));
            frame.input.lock.usable.push_back(rect(100, 150, 300, 180));
        }
        EXPECT_EQ(frame.linesOf("B outlines"),
                  Texts{clearRow ? "B outlines x:list: on screen, DIMMED (its options the step chooses are clear)"
                                 : "B outlines x:list: on screen, DIMMED FLAG: a part of the step that is not to be "
                                   "seen clearly"});
    }
}

// The button lies under the research window, whose Close is usable, so the player can uncover it
// and no flag is raised. The report has no such way out: it runs from 600 to 700 and the panel
// starts at 650, which hides half of it.
TEST(LessonAuditShown, AnOutlineUnderAClosableWindowIsFine) {
    Frame frame;
    frame.input.step.highlight = {"button:end-turn"};
    frame.input.step.show = {"panel:report"};
    frame.input.areas.push_back(TagArea{"button:end-turn", rect(100, 100, 200, 140)});
    frame.input.lock.windows.push_back(WindowLock{"research", rect(50, 50, 400, 400), true, {}, {}, {}, {}});
    frame.usable("research:close", rect(380, 50, 400, 70));
    // The Close area also goes into the window's own list, because the window's entry limits what
    // responds inside it.
    frame.input.lock.windows.front().usable.push_back(rect(380, 50, 400, 70));
    frame.input.areas.push_back(TagArea{"panel:report", rect(600, 600, 700, 700)});
    frame.input.panel = rect(500, 650, 1000, 768);
    EXPECT_EQ(frame.linesOf("B "),
              (Texts{"B outlines button:end-turn: on screen, DIMMED (under research, which the step lets the "
                     "player close first)",
                     "B shows panel:report: on screen, DIMMED, UNDER THE PANEL (50%) FLAG: a part of the step that is "
                     "not to be seen clearly"}));
}

// "The outlined ..." is a promise: an outlined tag with an area on screen
// keeps it; no outlined tag, or one whose areas are all off the screen or
// not drawn this frame, breaks it.
TEST(LessonAuditOutline, ATextThatPromisesAnOutlineNeedsOneOnScreen) {
    struct OutlineCase {
        char const* name;
        char const* text;
        std::vector<std::string> highlight;
        std::vector<TagArea> areas;
        Texts lines;
    };
    // A highlight of "order" is met by the area order:explore, so a family name stands for its
    // members. The promise is found in "outlined", "OUTLINED" and "outline" alike. The area at
    // 2000 is beyond the 1024 wide display and does not count.
    std::vector<OutlineCase> const cases = {
        {"drawn", "Press the outlined End Turn button.", {"button:end-turn"},
         {TagArea{"button:end-turn", rect(100, 100, 200, 140)}}, {}},
        {"a member of the family", "Press the outlined order.", {"order"},
         {TagArea{"order:explore", rect(100, 100, 200, 140)}}, {}},
        {"nothing outlined", "Press the outlined End Turn button.", {}, {},
         {"C outline: the step outlines nothing FLAG: the text promises an outline that is not drawn"}},
        {"not drawn this frame", "Open the list with its outline.", {"planets:list"},
         {TagArea{"button:end-turn", rect(100, 100, 200, 140)}},
         {"C outline: none of planets:list is drawn on screen FLAG: the text promises an outline that is not drawn"}},
        {"off the screen", "Press the OUTLINED button.", {"button:end-turn"},
         {TagArea{"button:end-turn", rect(2000, 100, 2100, 140)}},
         {"C outline: none of button:end-turn is drawn on screen FLAG: the text promises an outline that is not "
          "drawn"}},
        {"no promise", "Press End Turn.", {}, {}, {}},
    };
    for (OutlineCase const& c : cases) {
        Frame frame;
        frame.say(c.text);
        frame.input.step.highlight = c.highlight;
        // No area is made usable, so the promise depends on an area being on screen and not on
        // whether it is dimmed.
        frame.input.areas = c.areas;
        EXPECT_EQ(frame.linesOf("C "), c.lines) << c.name;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
