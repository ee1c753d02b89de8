// The reachability audit of a step's done condition: one table of condition,
// tags, keys and the problems expected; the window-opening table both ways;
// what a step gives the audit; the audit's tables against the vocabularies.
#include "learn/lesson_audit.h"

#include "learn/condition_keys.h"
#include "learn/condition_reader.h"
#include "learn/name_tables.h"
#include "learn/ui_tags.h"
#include "learn/window_vocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::learn {
namespace {

// Files cannot hold an empty all-of or any-of; the tests write them anyway.
Condition condition(std::string_view text) {
    // Relies on a default-made Condition being an all-of without children.
    if (text == "all = []") return Condition{};
    if (text == "any = []") {
        Condition any;
        any.kind = ConditionKind::Any;
        return any;
    }
    std::vector<Problem> problems;
    std::optional<Condition> read = parseConditionText(text, "test", 1, problems);
    // An EXPECT is used because an ASSERT returns without a value and so cannot stand in a
    // function that returns one. After a failure the caller goes on with an empty all-of, which
    // may bring a second failure in the same row.
    EXPECT_TRUE(read.has_value()) << text << (problems.empty() ? "" : ": " + problems[0].message);
    return read.value_or(Condition{});
}

// One row of the table: the condition as text, what the step lets the player use, and the exact
// problems in order. An empty list of problems means the condition can be reached.
struct AuditCase {
    std::string_view condition;
    std::vector<std::string> tags;
    std::vector<std::string> keys;
    std::vector<std::string> problems;
};

// Also used inside a longer message below, where the problem of an any quotes that of its first
// part in parentheses.
std::string const kGalaxyProblem =
    "window = \"galaxy-map\" needs a highlighted or allowed tag that opens 'galaxy-map'";
std::string const kPlanetsClosed =
    "not = {window = \"planets\"} needs 'window:planets' or 'planets:close' (or the Escape key)";

// Each row allows only its own tags and keys, so it shows what is enough by itself. F12 stands for
// End Turn: score = 2 passes with F12 alone, and so does an any with turns_passed = 2 in it. F12
// does not open a window, so window = "planets" still fails with it.
TEST(LessonAudit, Table) {
    // An all-of collects the problems of its parts in order, while an any-of that fails gives a
    // single one. For example, any = [all = [colonies, tab], tab] without access has three
    // unreachable leaves, but the message quotes only the first part's first problem, the one
    // about colonies. In these rows, a not around a window or an option is checked for a way to
    // undo it; a not around colonies, another not or an all gives no problem.
    std::vector<AuditCase> const cases = {
        // Windows are reached by the tags that open them, not by their own tag.
        {"window = \"galaxy-map\"", {"panel:galaxy"}, {}, {}},
        {"window = \"galaxy-map\"", {"window:galaxy-map"}, {}, {kGalaxyProblem}},
        {"window = \"planets\"", {"command:planets"}, {}, {}},
        {"window = \"planets\"", {"command:plants"}, {}, {"window = \"planets\" needs a highlighted or allowed tag that opens 'planets'"}},
        {"window = \"set-queue\"", {"queues:list"}, {}, {}},
        {"window = \"strategic-combat\"", {"combat-simulator:begin"}, {}, {}},
        {"window = \"planets\"", {}, {"F12"}, {"window = \"planets\" needs a highlighted or allowed tag that opens 'planets'"}},
        // Closing a window.
        {"not = { window = \"planets\" }", {}, {"Escape"}, {}},
        {"not = { window = \"planets\" }", {}, {"Enter"}, {}},
        {"not = { window = \"planets\" }", {"planets:close"}, {}, {}},
        {"not = { window = \"planets\" }", {"window:planets"}, {}, {}},
        {"not = { window = \"planets\" }", {"planets:list"}, {"F12"}, {kPlanetsClosed}},
        {"not = { window = \"tactical-combat\" }", {"tactical-combat:auto"}, {}, {}},
        {"not = { window = \"tactical-combat\" }", {"tactical-combat:end-turn"}, {}, {}},
        {"not = { window = \"combat-simulator\" }", {"tactical-combat:auto"}, {},
         {"not = {window = \"combat-simulator\"} needs 'window:combat-simulator' or 'combat-simulator:close' (or the Escape key)"}},
        {"not = { option = \"research-repeat\" }", {"research:repeat"}, {}, {}},
        {"not = { option = \"research-repeat\" }", {}, {}, {"not = {option = \"research-repeat\"} needs research:repeat"}},
        {"not = { colonies = 3 }", {}, {}, {}},
        {"not = { not = { window = \"planets\" } }", {}, {}, {}},
        {"not = { all = [{ window = \"planets\" }] }", {}, {}, {}},
        // Any: one part is enough; else one problem with the first part's first.
        {"any = [{ window = \"galaxy-map\" }, { turns_passed = 2 }]", {"panel:galaxy"}, {}, {}},
        {"any = [{ window = \"galaxy-map\" }, { turns_passed = 2 }]", {}, {"F12"}, {}},
        {"any = [{ window = \"galaxy-map\" }, { turns_passed = 2 }]", {}, {}, {"no part of any = [window = \"galaxy-map\", turns_passed = 2] can be reached (" + kGalaxyProblem + ")"}},
        {"any = []", {}, {}, {"no part of any = [] can be reached ()"}},
        {"any = [{ all = [{ colonies = 2 }, { tab = \"planets:all\" }] }, { tab = \"planets:all\" }]", {}, {},
         {"no part of any = [all = [colonies = 2, tab = \"planets:all\"], tab = \"planets:all\"] can be reached (colonies = 2 needs End Turn (button:end-turn) for 'colonies')"}},
        // All: every part's problems in order.
        {"all = [{ colonies = 2 }, { tab = \"planets:all\" }, { movement_lines = true }]", {}, {},
         {"colonies = 2 needs End Turn (button:end-turn) for 'colonies'", "tab = \"planets:all\" needs the tag 'planets:all'",
          "movement_lines = true needs the key Ctrl+L"}},
        {"all = []", {}, {}, {}},
        {"all = [{ tab = \"planets:all\" }, { movement_lines = false }]", {"planets:all"}, {"Ctrl+L"}, {}},
        // End Turn.
        {"colonies = 2", {}, {}, {"colonies = 2 needs End Turn (button:end-turn) for 'colonies'"}},
        {"colonies = 2", {"button:end-turn"}, {}, {}},
        {"score = 2", {}, {"F12"}, {}},
        {"treaty = \"war\"", {}, {}, {"treaty = \"war\" needs End Turn (button:end-turn) for 'treaty'"}},
        {"research_queued = 1", {}, {"F12"}, {"research_queued = 1 needs research:areas"}},
        {"research_queued = 1", {"research:areas"}, {}, {}},
        {"fleets = 1", {}, {"F12"}, {}},
        {"fleets = 1", {}, {}, {"fleets = 1 needs fleet-transfer:create-fleet"}},
        {"{ fleet_ships = 2, design_type = \"Colony\" }", {"fleet-transfer:ships"}, {}, {}},
        {"{ fleet_ships = 2, design_type = \"Colony\" }", {}, {},
         {"fleet_ships = 2, design_type = \"Colony\" needs fleet-transfer:create-fleet or fleet-transfer:ships"}},
        {"designs = 1", {"create-design:save"}, {}, {}},
        {"construction_queued = 1", {}, {}, {"construction_queued = 1 needs set-queue:available"}},
        // Commands.
        {"command = \"SetWaypoint\"", {}, {"Alt+3"}, {"command = \"SetWaypoint\" needs an Alt+digit key and panel:system"}},
        {"command = \"SetWaypoint\"", {"panel:system"}, {"Alt+"}, {"command = \"SetWaypoint\" needs an Alt+digit key and panel:system"}},
        {"command = \"SetWaypoint\"", {"panel:system"}, {"Alt+0"}, {}},
        {"command = \"SetOrders\"", {"order:attack"}, {}, {}},
        {"command = \"OrderTagged\"", {"planets:send-colony-ship"}, {}, {}},
        {"command = \"SetOrders\"", {"planets:list"}, {}, {"command = \"SetOrders\" needs an order button or the system view"}},
        {"{ command = \"QueueAdd\", design_type = \"Colony\" }", {"set-queue:available"}, {}, {}},
        {"{ command = \"QueueAdd\", design_type = \"Colony\" }", {"set-queue:queue"}, {},
         {"command = \"QueueAdd\", design_type = \"Colony\" needs the widget that gives that command"}},
        {"command = \"SetResearch\"", {"research:repeat"}, {}, {}},
        {"command = \"AnswerMessage\"", {"window:log"}, {}, {}},
        {"command = \"Rename\"", {}, {}, {}},
        // Orders and picks.
        {"order = \"colonize\"", {"planets:send-colony-ship"}, {}, {}},
        {"order = \"move-to\"", {"panel:system"}, {}, {}},
        {"order = \"move-to\"", {"order:move-to"}, {}, {}},
        {"order = \"move-to-waypoint\"", {}, {"Ctrl+4"}, {}},
        {"order = \"move-to-waypoint\"", {}, {"Alt+4"}, {"order = \"move-to-waypoint\" needs its order button"}},
        {"order = \"self-destruct\"", {"order:scrap"}, {}, {}},
        {"order = \"abandon-planet\"", {"order:abandon-planet"}, {}, {"order = \"abandon-planet\" needs its order button"}},
        {"picking = \"location\"", {}, {}, {}},
        {"picking = \"patrol\"", {"order:patrol"}, {}, {}},
        {"picking = \"patrol\"", {}, {}, {"picking = \"patrol\" needs its order button"}},
        {"picking = \"launch-units\"", {"order:launch-remote"}, {}, {}},
        // Selections.
        {"selected = \"planet\"", {"cycle:colony"}, {}, {}},
        {"selected = \"fleet\"", {"cycle:colony"}, {}, {"selected = \"fleet\" needs the system view, the report or a selection cycle"}},
        {"selected = \"fleet\"", {"cycle:fleet"}, {}, {}},
        {"selected = \"star\"", {"panel:galaxy"}, {}, {}},
        {"selected = \"star\"", {"panel:report"}, {}, {"selected = \"star\" needs the system view, the report or a selection cycle"}},
        // The interface.
        {"route = true", {"panel:system"}, {}, {}},
        {"route = true", {}, {}, {"route = true needs order:move-to or panel:system"}},
        {"design_named = true", {"create-design:suggest"}, {}, {}},
        {"design_components = 3", {}, {}, {"design_components = 3 needs create-design:components"}},
        {"design_vehicle = \"ship\"", {"designs:create"}, {}, {}},
        {"simulator_items = 2", {"combat-simulator:owners"}, {}, {"simulator_items = 2 needs combat-simulator:items"}},
        {"simulator_owner = \"race-2\"", {"combat-simulator:owners"}, {}, {}},
        {"draft_treaty = \"war\"", {}, {}, {"draft_treaty = \"war\" needs communicate:treaty"}},
        {"battle_begun = true", {}, {"E"}, {"battle_begun = true needs tactical-combat:end-turn (its Begin button)"}},
        {"battle_order = \"end-turn\"", {}, {"E"}, {}},
        {"battle_order = \"move\"", {"tactical-combat:map"}, {}, {}},
        {"battle_order = \"move\"", {"tactical-combat:target"}, {}, {"battle_order = \"move\" needs the Tactical Combat widget that gives it"}},
        {"battle_order = \"fire\"", {"tactical-combat:target"}, {}, {}},
        {"battle_order = \"ram\"", {"tactical-combat:orders"}, {}, {}},
        {"battle_turn = 2", {}, {"E"}, {}},
        {"option = \"research-evenly\"", {"research:divide-evenly"}, {}, {}},
        {"option = \"research-evenly\"", {"research:repeat"}, {}, {"option = \"research-evenly\" needs research:divide-evenly"}},
    };
    for (AuditCase const& audit : cases) {
        // Tags and keys are passed apart, because a condition may need one of each: SetWaypoint
        // passes with panel:system and Alt+0 together, and fails with either the tag and a bare
        // "Alt+" or Alt+3 alone.
        StepAccess const access{audit.tags, audit.keys};
        // Compares the whole list, so an extra problem, a missing one or another order fails the
        // row, and the condition's text names it.
        EXPECT_EQ(auditCondition(condition(audit.condition), access), audit.problems) << audit.condition;
    }
}

// Only a Key leaf gets an answer here. The all around colonies = 2 gives nothing, although
// auditCondition would report its part: walking the tree is left to that function.
TEST(LessonAudit, LeafProblemsOnlyOfKeys) {
    StepAccess const none;
    EXPECT_EQ(leafProblem(condition("colonies = 2"), none),
              std::optional<std::string>("colonies = 2 needs End Turn (button:end-turn) for 'colonies'"));
    EXPECT_FALSE(leafProblem(condition("all = [{ colonies = 2 }]"), none));
    EXPECT_FALSE(leafProblem(condition("not = { colonies = 2 }"), none));
    // A leaf can also give nothing because it needs no access: Rename passes without a tag or key.
    EXPECT_FALSE(leafProblem(condition("command = \"Rename\""), none));
}

// However long or deep a condition, a problem quotes at most 200 bytes of
// each condition it names, cut at a character's first byte.
TEST(LessonAudit, ProblemsQuoteLongConditionsShort) {
    // The leaf is made by hand, because a window id of 300 letters is not a known one and the
    // reader would refuse it.
    Condition leaf;
    leaf.kind = ConditionKind::Key;
    leaf.key = ConditionKey::Window;
    leaf.text = std::string(300, 'x');
    // The text before the id takes 10 bytes, so 190 letters fit before the dots. Only the quoted
    // condition is cut; the id after "opens" appears in full, all 300 bytes of it.
    EXPECT_EQ(leafProblem(leaf, StepAccess{}),
              "window = \"" + std::string(190, 'x') + "... needs a highlighted or allowed tag that opens '" + leaf.text + "'");
    // Bytes 199 and 200 are an accented letter: the cut falls before it.
    leaf.text = std::string(189, 'x') + "\xC3\xA9" + std::string(100, 'x');
    // Keeping 200 bytes would split the letter in two and leave broken UTF-8. The cut moves back
    // by one, so 10 + 189 = 199 bytes are kept.
    EXPECT_TRUE(leafProblem(leaf, StepAccess{})->starts_with("window = \"" + std::string(189, 'x') + "... needs"));
    // Here 10 + 190 + 1 make 201, so the only byte over the limit is the closing quotation mark,
    // and the dots take its place.
    leaf.text = std::string(190, 'x');  // 201 bytes in all
    EXPECT_TRUE(leafProblem(leaf, StepAccess{})->starts_with("window = \"" + std::string(190, 'x') + "... needs"));
    // Exactly at the limit, 10 + 189 + 1, nothing is cut and no dots are added.
    leaf.text = std::string(189, 'x');  // 200 bytes: whole
    EXPECT_TRUE(leafProblem(leaf, StepAccess{})->starts_with("window = \"" + std::string(189, 'x') + "\" needs"));

    // Sixty any-ofs, each of the one before and an unreachable window: one
    // problem, of a size that grows with the depth, not with depth times
    // the whole condition's text.
    Condition nested = condition("window = \"tech-tree\"");
    // Builds from the inside out: the condition so far becomes the first part of the next any-of.
    // The tech-tree window thus ends up at the bottom of a chain of first parts, and its problem
    // is the one that every level quotes.
    for (int depth = 0; depth < 60; ++depth) {
        Condition any;
        any.kind = ConditionKind::Any;
        // The move leaves nested without a defined content until the next line gives it a new one,
        // so nothing may read it in between.
        any.children = {std::move(nested), condition("window = \"galaxy-map\"")};
        nested = std::move(any);
    }
    std::vector<std::string> const problems = auditCondition(nested, StepAccess{});
    ASSERT_EQ(problems.size(), 1u);
    // Each of the 60 levels may add at most about 200 quoted bytes and its fixed words, which
    // gives a bound of 15,000 bytes for the whole message.
    EXPECT_LT(problems[0].size(), 60u * 250u);
    EXPECT_TRUE(problems[0].starts_with("no part of any = [any = [any = ["));
    // Each any-of closes one parenthesis after the problem it quotes: one in the first literal and
    // 59 more, 60 in all.
    EXPECT_TRUE(problems[0].ends_with("(window = \"tech-tree\" needs a highlighted or allowed tag that opens 'tech-tree')" +
                                      std::string(59, ')')));
}

TEST(LessonAudit, WindowOpeners) {
    using Views = std::vector<std::string_view>;
    EXPECT_EQ(windowsOpenedBy("command:planets"), Views{"planets"});
    // After "command:" a known window id must follow exactly. Nothing, a capital letter or a word
    // that is no window opens no window, and the answer is an empty list rather than a failure.
    EXPECT_EQ(windowsOpenedBy("command:"), Views{});
    EXPECT_EQ(windowsOpenedBy("command:Planets"), Views{});
    EXPECT_EQ(windowsOpenedBy("command:window"), Views{});
    // One tag may open more than one window, and the order of the answer is fixed by this
    // comparison.
    EXPECT_EQ(windowsOpenedBy("combat-simulator:begin"), (Views{"tactical-combat", "strategic-combat"}));
    EXPECT_EQ(windowsOpenedBy("window:planets"), Views{});
    EXPECT_EQ(windowsOpenedBy("panel:galaxy"), Views{"galaxy-map"});

    using Texts = std::vector<std::string>;
    // No "command:set-queue" is a known tag; the Queues window has one.
    EXPECT_EQ(tagsOpening("set-queue"), (Texts{"order:build-queue", "queues:list"}));
    EXPECT_EQ(tagsOpening("queues"), Texts{"command:queues"});
    // A window may be opened by tags of other windows only, and it then has no command tag in the
    // answer.
    EXPECT_EQ(tagsOpening("communicate"), (Texts{"empires:list", "log:send-reply"}));
    EXPECT_EQ(tagsOpening("nowhere"), Texts{});

    // Both ways agree over every window, and every row is found from its window.
    std::size_t rows = 0;
    // Goes from each window to its tags and back again. A table row that names an unknown window
    // would be reached from no window here, and the count below would fall short.
    for (WindowInfo const& window : windowInfos()) {
        for (std::string const& tag : tagsOpening(window.id)) {
            EXPECT_TRUE(isKnownUiTag(tag)) << tag;
            Views const opened = windowsOpenedBy(tag);
            EXPECT_NE(std::find(opened.begin(), opened.end(), window.id), opened.end()) << tag;
            // Command tags follow from the window's id and are not rows of the table, so they are
            // left out of the count.
            if (!tag.starts_with("command:")) ++rows;
        }
    }
    EXPECT_EQ(rows, windowOpeners().size());
    // Fixes the size of the table, so adding or removing a row has to be repeated here on purpose.
    EXPECT_EQ(windowOpeners().size(), 22u);
}

TEST(LessonAudit, TablesUseTheVocabularies) {
    // In each row the first entry is a command name and the second the tag of a widget that gives
    // it. A misspelled entry would match nothing in an audit, so both are looked up in their
    // vocabularies.
    for (AuditRow const& row : commandWidgets()) {
        EXPECT_TRUE(isCommandName(row.first)) << row.first;
        EXPECT_TRUE(isKnownUiTag(row.second)) << row.second;
    }
    // These names are looked up by themselves because one widget does not describe them: SetOrders
    // takes an order button or the system view, and SetWaypoint needs a key together with a tag.
    for (std::string_view const name : {"SetOrders", "OrderTagged", "SetWaypoint"}) EXPECT_TRUE(isCommandName(name));
    // The same check for orders: the first entry must be a known order kind, the second a known
    // tag.
    for (AuditRow const& row : orderKindButtons()) {
        EXPECT_TRUE(findOrderKind(row.first)) << row.first;
        EXPECT_TRUE(isKnownUiTag(row.second)) << row.second;
    }
    // Every pick but the place and patrol has a button in the order table.
    for (std::string_view const pick : orderPicks()) {
        // In the audit table above, picking a location needs no access at all, and picking a
        // patrol is reached by order:patrol.
        if (pick == "location" || pick == "patrol") continue;
        EXPECT_TRUE(std::any_of(orderKindButtons().begin(), orderKindButtons().end(),
                                [&](AuditRow const& row) { return row.first == pick; }))
            << pick;
    }
    // The two sizes are fixed as well, so a row lost from either table is noticed even when all
    // the others are valid.
    EXPECT_EQ(commandWidgets().size(), 19u);
    EXPECT_EQ(orderKindButtons().size(), 22u);
}

TEST(LessonAudit, StepAccess) {
    // Each list holds at least one tag or key, so the result shows which lists give access and in
    // what order.
    Step step;
    step.highlight = {"panel:system", "planets:list"};
    step.allow = {"planets:list"};
    step.show = {"panel:report"};
    step.rightClick = {"cycle:ship"};
    step.keys = {"Alt+7", "Ctrl+L"};
    StepAccess const access = stepAccess(step);
    // Highlighted tags come first, then allowed ones, then those for a right click. A tag in two
    // lists is kept twice, which does no harm to a search. What is merely shown gives no access,
    // so panel:report is absent.
    EXPECT_EQ(access.tags, (std::vector<std::string>{"panel:system", "planets:list", "planets:list", "cycle:ship"}));
    EXPECT_EQ(access.keys, step.keys);
    EXPECT_FALSE(access.hasTag("panel:report"));
    EXPECT_TRUE(access.hasTag("cycle:ship"));
    // Tags are compared with their case, so the capital letter makes this another tag.
    EXPECT_FALSE(access.hasTag("Cycle:ship"));
    EXPECT_TRUE(access.hasKey("Ctrl+L"));
    EXPECT_TRUE(access.hasAnyTag({"nothing", "planets:list"}));
    // Asking for any of no tags is false, even though the step has some.
    EXPECT_FALSE(access.hasAnyTag({}));
    // The prefix must be followed by exactly one digit: Alt+7 counts, while Ctrl+L, and Alt+77 and
    // Alt+A at the end of this test, do not.
    EXPECT_TRUE(access.hasDigitKey("Alt+"));
    EXPECT_FALSE(access.hasDigitKey("Ctrl+"));
    // This step has neither button:end-turn nor F12. The next two lines show that either one is
    // enough without the other.
    EXPECT_FALSE(access.canEndTurn());
    EXPECT_TRUE((StepAccess{{"button:end-turn"}, {}}).canEndTurn());
    EXPECT_TRUE((StepAccess{{}, {"F12"}}).canEndTurn());
    EXPECT_FALSE((StepAccess{{}, {"Alt+77"}}).hasDigitKey("Alt+"));
    EXPECT_FALSE((StepAccess{{}, {"Alt+A"}}).hasDigitKey("Alt+"));
}

}  // namespace
}  // namespace vastrel::learn
