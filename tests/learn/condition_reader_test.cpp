// Reading conditions from TOML values and from texts: the tree, the
// qualifiers, and every mistake as one problem at its line.
#include "learn/condition_reader.h"

#include <gtest/gtest.h>

namespace vastrel::learn {
namespace {

// The problems are kept as finished lines, file and line number included, so a test compares the
// exact text a reader would see. An empty condition means the text was refused.
struct TextRead {
    std::optional<Condition> condition;
    std::vector<std::string> problems;
};

TextRead read(std::string_view text, std::int32_t line = 12) {
    std::vector<Problem> problems;
    TextRead result;
    result.condition = parseConditionText(text, "scenario.toml", line, problems);
    for (Problem const& problem : problems) result.problems.push_back(problem.text());
    return result;
}

// Builds the leaf expected for a single key. Fields not set here, such as designType and
// messageType, keep their defaults, so the result stands for a key without qualifiers.
Condition key(ConditionKey code, std::int64_t value, std::string text = {}, std::uint32_t line = 12) {
    Condition condition;
    condition.kind = ConditionKind::Key;
    condition.key = code;
    condition.value = value;
    condition.text = std::move(text);
    condition.line = line;
    return condition;
}

std::string at12(std::string_view message) { return "scenario.toml:12: " + std::string(message); }

TEST(ConditionText, ThreeWaysToWriteOneKey) {
    // Braces are optional for the caller, and blanks, a tab before the text or a line feed after
    // it change nothing: the four texts give the same leaf.
    for (std::string_view const text : {"turn = 5", "{turn=5}", "  { turn = 5 }", "\tturn = 5\n"}) {
        TextRead const result = read(text);
        EXPECT_TRUE(result.problems.empty()) << text;
        ASSERT_TRUE(result.condition) << text;
        EXPECT_EQ(*result.condition, key(ConditionKey::Turn, 5)) << text;
    }
    // Two bare keys become an All with two children. It takes the line the caller passed, 4,
    // rather than a line counted inside the text.
    TextRead const body = read("colonies = 2\nships = 3", 4);
    ASSERT_TRUE(body.condition);
    EXPECT_EQ(body.condition->kind, ConditionKind::All);
    EXPECT_EQ(body.condition->children.size(), 2u);
    EXPECT_EQ(body.condition->line, 4u);
}

TEST(ConditionText, ProblemsStandAtTheCallersLine) {
    TextRead const afterFeed = read("\n{ turn = 5 }");
    EXPECT_FALSE(afterFeed.condition);
    ASSERT_EQ(afterFeed.problems.size(), 1u);
    EXPECT_TRUE(afterFeed.problems[0].starts_with("scenario.toml:12: ")) << afterFeed.problems[0];

    for (std::string_view const text : {"", "   ", "\t"}) {
        EXPECT_EQ(read(text).problems, std::vector<std::string>{at12("an empty condition")}) << '"' << text << '"';
    }
    // A count of at least 0 holds in every game, so such a condition would be met at once. It is
    // refused with advice on how to write "none": not at least 1.
    EXPECT_EQ(read("colonies = 0").problems,
              std::vector<std::string>{at12("'colonies = 0' always holds (numbers mean \"at least\"); for none, write not = "
                                            "{ colonies = 1 }")});
    // Only the number of problems and their place are checked here, not the wording after the
    // prefix.
    TextRead const noComma = read("{ colonies = 2 turn = 3 }");
    EXPECT_FALSE(noComma.condition);
    ASSERT_EQ(noComma.problems.size(), 1u);
    EXPECT_TRUE(noComma.problems[0].starts_with("scenario.toml:12: "));
    // A table header moves the key after it into that other table. The condition itself is then
    // left without keys, which is the same problem as an empty text.
    EXPECT_FALSE(read("[other]\nturn = 5").condition);
    EXPECT_EQ(read("[other]\nturn = 5").problems, std::vector<std::string>{at12("an empty condition")});
    // The two bytes are one UTF-8 character outside ASCII, standing after a complete value. The
    // whole text is refused with one problem, and the valid key before it is not kept.
    TextRead const nonAscii = read("turn = 5 \xc2\xa1");
    EXPECT_FALSE(nonAscii.condition);
    EXPECT_EQ(nonAscii.problems.size(), 1u);
}

TEST(ConditionText, Values) {
    // Zero is accepted for turn, although colonies = 0 is refused as always true: the check for
    // conditions that always hold depends on the key.
    EXPECT_EQ(read("turn = 0").condition, key(ConditionKey::Turn, 0));
    // A negative number, a fraction and a quoted number share one message, so a string holding
    // digits is not converted.
    for (std::string_view const text : {"colonies = -1", "colonies = 2.5", "colonies = \"2\""}) {
        EXPECT_EQ(read(text).problems, std::vector<std::string>{at12("'colonies' takes a whole number of at least 0")})
            << text;
    }
    EXPECT_EQ(read("route = 1").problems, std::vector<std::string>{at12("'route' takes true or false")});
    // A boolean key keeps its answer in the integer value, true as 1, and leaves the text empty.
    EXPECT_EQ(read("route = true").condition, key(ConditionKey::Route, 1));
    EXPECT_EQ(read("window = 3").problems, std::vector<std::string>{at12("'window' takes a string")});
    // Ids are matched with their case: 'Planets' is unknown here, while the lesson audit tests
    // read window = "planets" without a problem.
    EXPECT_EQ(read("window = \"Planets\"").problems, std::vector<std::string>{at12("unknown window id 'Planets'")});
    EXPECT_EQ(read("treaty = \"none\"").problems, std::vector<std::string>{at12("unknown treaty kind 'none'")});
    // The same word is judged by its key: "none" is no treaty kind for treaty, but draft_treaty
    // takes it and keeps it as the leaf's text.
    EXPECT_EQ(read("draft_treaty = \"none\"").condition, key(ConditionKey::DraftTreaty, 0, "none"));
    EXPECT_EQ(read("simulator_owner = \"*\"").problems,
              std::vector<std::string>{at12("unknown race (\"race-1\" to \"race-10\") '*'")});
    EXPECT_TRUE(read("design_type_chosen = \"colony (rock)\"").condition);
    EXPECT_EQ(read("design_vehicle = \"Ship\"").problems, std::vector<std::string>{at12("unknown vehicle type 'Ship'")});
    EXPECT_EQ(read("colonys = 2").problems, std::vector<std::string>{at12("unknown condition key 'colonys'")});
}

TEST(ConditionText, Trees) {
    // An empty list gets the same message as a value that is no list at all, so a reader of files
    // need not expect an All or Any without children from them.
    EXPECT_EQ(read("all = []").problems,
              std::vector<std::string>{at12("'all' takes a list of conditions, such as [{ turn = 5 }, { colonies = 2 }]")});
    EXPECT_EQ(read("any = { turn = 5 }").problems,
              std::vector<std::string>{at12("'any' takes a list of conditions, such as [{ turn = 5 }, { colonies = 2 }]")});
    EXPECT_EQ(read("not = 5").problems, std::vector<std::string>{at12("a condition is a table, such as { colonies = 5 }")});

    TextRead const two = read("{ turn = 5, colonies = 2 }");
    ASSERT_TRUE(two.condition);
    EXPECT_EQ(two.condition->kind, ConditionKind::All);
    ASSERT_EQ(two.condition->children.size(), 2u);
    // Children follow the sorted key order of the toml++ table, not the order written: turn comes
    // first in the text, yet colonies is child 0. Tests that index children depend on this.
    EXPECT_EQ(two.condition->children[0], key(ConditionKey::Colonies, 2));
    EXPECT_EQ(two.condition->children[1], key(ConditionKey::Turn, 5));

    // Reading goes on after a bad key, so both mistakes are reported in one pass, again in key
    // order. The valid turn does not save the condition: one bad part refuses the whole.
    TextRead const three = read("{ turn = 5, colonies = \"x\", ships = -1 }");
    EXPECT_FALSE(three.condition);
    EXPECT_EQ(three.problems, (std::vector<std::string>{at12("'colonies' takes a whole number of at least 0"),
                                                        at12("'ships' takes a whole number of at least 0")}));

    // A mistake inside a nested list gives one problem; the any around it adds none of its own.
    EXPECT_EQ(read("{ any = [{ turn = 5 }, { colonys = 2 }] }").problems,
              std::vector<std::string>{at12("unknown condition key 'colonys'")});
    TextRead const nested = read("not = { any = [{ turn = 5 }, { all = [{ ships = 1 }, { bases = 2 }] }] }");
    ASSERT_TRUE(nested.condition);
    EXPECT_EQ(nested.condition->kind, ConditionKind::Not);
    ASSERT_EQ(nested.condition->children.size(), 1u);
    EXPECT_EQ(nested.condition->children[0].kind, ConditionKind::Any);
    // The path goes from the any to its second part, the all, and on to that one's second part.
    // Lists keep the order written, unlike the keys of a table. The at() calls throw when a child
    // is missing, so a wrong tree fails the test instead of reading out of bounds.
    EXPECT_EQ(nested.condition->children[0].children.at(1).children.at(1), key(ConditionKey::Bases, 2));
}

TEST(ConditionText, Qualifiers) {
    // A qualifier is no condition by itself. It needs a key that it can narrow in the same table,
    // and turn is not one.
    EXPECT_EQ(read("{ turn = 5, design_type = \"Attack Ship\" }").problems,
              std::vector<std::string>{at12("'design_type' qualifies a 'selected', 'order', 'command' or 'fleet_ships' key "
                                            "in the same table, such as { order = \"explore\", design_type = \"Attack Ship\" }")});
    TextRead const fleet = read("{ fleet_ships = 3, design_type = \"attack ship\" }");
    ASSERT_TRUE(fleet.condition);
    // Design types are accepted in any of the two spellings used here, "attack ship" and "Attack
    // Ship", and the condition keeps the one written.
    EXPECT_EQ(fleet.condition->designType, "attack ship");
    EXPECT_EQ(read("{ order = \"explore\", design_type = \"Frigate\" }").problems,
              std::vector<std::string>{at12("'design_type' takes a design type, such as \"Attack Ship\" or \"Colony\" (the AI "
                                            "design types)")});

    // With two keys and a qualifier, the qualifier goes only to the key it fits. In key order,
    // order is child 0 and carries the design type; turn is child 1 and stays empty.
    TextRead const mixed = read("{ turn = 5, order = \"explore\", design_type = \"Attack Ship\" }");
    ASSERT_TRUE(mixed.condition);
    EXPECT_EQ(mixed.condition->children.at(0).designType, "Attack Ship");
    EXPECT_EQ(mixed.condition->children.at(1).designType, "");

    TextRead const gift = read("{ command = \"SendMessage\", message_type = \"gift\", message_treaty = \"none\" }");
    ASSERT_TRUE(gift.condition);
    // Three entries in the table still make one Key leaf, not an All of three: qualifiers are
    // stored on the leaf and do not become children.
    EXPECT_EQ(gift.condition->kind, ConditionKind::Key);
    EXPECT_EQ(gift.condition->messageType, "gift");
    EXPECT_EQ(gift.condition->messageTreaty, "none");
    EXPECT_EQ(read("{ command = \"SetOrders\", message_type = \"gift\" }").problems,
              std::vector<std::string>{at12("'message_type' qualifies a command = \"SendMessage\" in the same table")});
    // The treaty kind is matched with its case here too: "none" is accepted above, "None" is not.
    EXPECT_EQ(read("{ command = \"SendMessage\", message_treaty = \"None\" }").problems,
              std::vector<std::string>{at12("'message_treaty' takes a treaty kind, such as \"non-aggression\"")});
    EXPECT_EQ(read("{ command = \"SendMessage\", message_type = 3 }").problems,
              std::vector<std::string>{at12("'message_type' takes a message type as an id, such as \"propose-treaty\" or \"gift\"")});

    // The key alone does not settle it; its value must fit as well. A selected planet has no
    // design type, although selected may take one for a vehicle.
    EXPECT_EQ(read("{ selected = \"planet\", design_type = \"Colony\" }").problems,
              std::vector<std::string>{at12("'design_type' qualifies a selected vehicle: 'ship', 'base', 'unit' or 'fleet', not "
                                            "'planet'")});
    EXPECT_EQ(read("{ command = \"Rename\", design_type = \"Colony\" }").problems,
              std::vector<std::string>{at12("'design_type' cannot qualify the command 'Rename' (it can: SetOrders, OrderTagged, "
                                            "QueueAdd, CreateDesign, JoinFleet, CreateFleet)")});
    TextRead const queued = read("{ command = \"QueueAdd\", design_type = \"Colony\" }");
    ASSERT_TRUE(queued.condition);
    EXPECT_EQ(queued.condition->designType, "Colony");
}

TEST(ConditionText, DeepNestingIsRefusedByTheParser) {
    // The braces are balanced, so the text is refused for its depth and not for a missing bracket.
    std::string deep;
    for (int i = 0; i < 10000; ++i) deep += "not = { ";
    deep += "turn = 5";
    for (int i = 0; i < 10000; ++i) deep += " }";
    TextRead const result = read(deep);
    EXPECT_FALSE(result.condition);
    EXPECT_EQ(result.problems.size(), 1u);

    // Each level counts its key and its inline table: 120 of them stay
    // within the bound of the TOML pre-check.
    std::string allowed;
    for (int i = 0; i < 120; ++i) allowed += "not = { ";
    allowed += "turn = 5";
    for (int i = 0; i < 120; ++i) allowed += " }";
    TextRead const kept = read(allowed);
    ASSERT_TRUE(kept.condition) << (kept.problems.empty() ? "" : kept.problems[0]);
    std::size_t depth = 0;
    // Follows the first child down to the leaf, which has no children and ends the loop. Each Not
    // has one child, so depth counts the Nots: 120 written, 120 found.
    for (Condition const* node = &*kept.condition; !node->children.empty(); node = &node->children[0]) ++depth;
    EXPECT_EQ(depth, 120u);
}

// The pre-check bounds every TOML text's nesting (header parts, dotted-key
// parts, inline tables and arrays) before toml++ reads it, so a long key is
// one problem at its line, never a stack overflow; toml++'s own limit on
// inline nesting stays in force beside it.
TEST(ConditionText, LongKeysAreOneProblem) {
    // Joins the part with itself, so dotted(3, "a") gives "a.a.a". The first part is written
    // before the loop, which is why it starts at 1 and why parts should be at least 1.
    auto const dotted = [](std::size_t parts, std::string_view part) {
        std::string key(part);
        for (std::size_t i = 1; i < parts; ++i) (key += ".") += part;
        return key;
    };
    struct Case {
        std::string name;
        std::string text;
    };
    Case const cases[] = {
        {"a header of 150,000 parts", "[" + dotted(150000, "a") + "]\nturn = 1"},
        {"a dotted key of 100,000 parts", dotted(100000, "a") + " = 1"},
        {"not.not... of 300 parts", dotted(299, "not") + ".turn = 5"},
    };
    // The cases put the depth into a header, a plain dotted key and a chain of nots, and each must
    // end as one problem at the caller's line.
    for (Case const& c : cases) {
        TextRead const result = read(c.text);
        EXPECT_FALSE(result.condition) << c.name;
        ASSERT_EQ(result.problems.size(), 1u) << c.name;
        EXPECT_TRUE(result.problems[0].starts_with("scenario.toml:12: ")) << result.problems[0];
    }
    // 250 levels in all (the [condition] header, then 249 parts) still read.
    TextRead const kept = read(dotted(248, "not") + ".turn = 5");
    ASSERT_TRUE(kept.condition) << (kept.problems.empty() ? "" : kept.problems[0]);
    std::size_t depth = 0;
    for (Condition const* node = &*kept.condition; !node->children.empty(); node = &node->children[0]) ++depth;
    // The final turn is the leaf and is not counted, so 249 parts give 248 Nots.
    EXPECT_EQ(depth, 248u);
}

TEST(ConditionValues, LinesOfAFile) {
    toml::table const document = toml::parse(
        "[step]\ndone = { colonies = 2, ships = 0 }\n[step.when]\nall = [\n  { turn = 1 },\n  { ships = 2 } ]\n",
        std::string_view("lesson.toml"));
    toml::table const& step = *document["step"].as_table();
    // The reader reports through FileProblems, which adds the file name and appends to this list,
    // so list can be examined between the calls below.
    std::vector<Problem> list;
    FileProblems problems{"lesson.toml", list};
    EXPECT_FALSE(readConditionValue(problems, step, "done", "a [[step]]", true));
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].line, 2);
    std::optional<Condition> const when = readConditionValue(problems, step, "when", "a [[step]]", true);
    ASSERT_TRUE(when);
    EXPECT_EQ(when->line, 4u);
    EXPECT_EQ(when->children.at(1).line, 6u);
    EXPECT_FALSE(readConditionValue(problems, step, "hint", "a [[step]]", false));
    EXPECT_FALSE(readConditionValue(problems, step, "fail", "a [[step]]", true));
    EXPECT_EQ(list.back().text(), "lesson.toml:1: a [[step]] needs 'fail'");
    // The two counted are ships = 0 and the missing fail; the optional hint added nothing.
    EXPECT_EQ(problems.count, 2u);
}

TEST(ConditionValues, DesignTypeCommands) {
    // These are the six names that the refusal of Rename lists in the Qualifiers test, so a change
    // to the set has to be made in both tests.
    for (std::string_view const name : {"SetOrders", "OrderTagged", "QueueAdd", "CreateDesign", "JoinFleet", "CreateFleet"}) {
        EXPECT_TRUE(designTypeQualifiesCommand(name)) << name;
    }
    EXPECT_FALSE(designTypeQualifiesCommand("setorders"));
    EXPECT_FALSE(designTypeQualifiesCommand("SendMessage"));
}

}  // namespace
}  // namespace vastrel::learn
