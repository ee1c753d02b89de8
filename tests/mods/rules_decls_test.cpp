/*
 * Feeds short TOML texts to readRulesDecls and compares both of its results, the filled RulesDecls
 * and the list of problems, with exact expectations. A test hands its text to readRules, which
 * parses it, passes on the root key "rules" and returns a Read; at() builds the expected message
 * with its place in the text. Problem lists are compared whole, so wording, order and position all
 * count, and adding a line to a TOML text moves the positions expected after it. The tests also
 * pin which faulty declarations stay in the result and which are dropped.
 */
#include "mods/rules_reader.h"

#include <gtest/gtest.h>
#include <toml++/toml.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

using Problems = std::vector<std::string>;

// Both halves are kept because the reader goes on after a problem: one text can give usable
// declarations and complaints together.
struct Read {
    RulesDecls rules;
    Problems problems;
};

// Reads the root key "rules" of a text, as the manifest reader hands it on.
Read readRules(std::string const& text) {
    // The node looked up below points into this table, so the table has to live until
    // readRulesDecls has returned.
    toml::table const document = toml::parse(text);
    Read read;
    toml::node const* rules = document.get("rules");
    // EXPECT rather than ASSERT, since GoogleTest's ASSERT macros return without a value and
    // cannot stand in a function that returns a Read. The null test after it prevents the
    // dereference once the expectation has failed.
    EXPECT_NE(rules, nullptr);
    if (rules != nullptr) readRulesDecls(*rules, "mods/x/mod.toml", read.rules, read.problems);
    return read;
}

// The path must stay the same as the one readRules passes in. For example, at(4, "x") gives
// "mods/x/mod.toml:4: x".
std::string at(int line, std::string const& message) {
    return "mods/x/mod.toml:" + std::to_string(line) + ": " + message;
}

Problems problemsOf(std::string const& text) { return readRules(text).problems; }

TEST(RulesDecls, AValueThatIsNoTable) {
    Read const read = readRules("rules = 5\n");
    EXPECT_EQ(read.problems, (Problems{at(1, "[rules] should be a table")}));
    EXPECT_TRUE(read.rules.isEmpty());
}

TEST(RulesDecls, EmptyUnlessSomethingIsDeclared) {
    // A bare [rules] header counts as nothing declared; one setting is enough to change that.
    EXPECT_TRUE(readRules("[rules]\n").rules.isEmpty());
    Read const see = readRules("[rules]\nplayers_see_mod_data = true\n");
    EXPECT_TRUE(see.problems.empty());
    EXPECT_FALSE(see.rules.isEmpty());
    // The unknown key is reported ahead of the bad value, although 'hooks' stands below
    // 'players_see_mod_data' in the text. The integer 1 does not pass for true.
    EXPECT_EQ(problemsOf("[rules]\nplayers_see_mod_data = 1\nhooks = []\n"),
              (Problems{at(3,
                           "unknown key 'hooks' in [rules] (players_see_mod_data, modules, options, orders, "
                           "events, intel_projects, victory)"),
                        at(2, "'players_see_mod_data' should be true or false")}));
}

TEST(RulesDecls, Modules) {
    Read const read = readRules(
        "[rules]\nmodules = [\"crowding\", \"rules.extra\", \"rules..extra\", \".rules\",\n"
        "\"rules.\", \"9lives\", 3, \"crowding\"]\n");
    // Good entries survive among bad ones in their written order, and the repeated "crowding" is
    // neither dropped nor reported.
    EXPECT_EQ(read.rules.modules, (std::vector<std::string>{"crowding", "rules.extra", "crowding"}));
    // Positions follow the entry, not the key: the array runs over two lines, so "rules..extra" is
    // placed at 2 and "rules." at 3. The number 3 yields two problems, one for its type and one
    // from the name check.
    EXPECT_EQ(read.problems, (Problems{at(2, "'rules..extra' should be Python names separated by dots"),
                                       at(2, "'.rules' should be Python names separated by dots"),
                                       at(3, "'rules.' should be Python names separated by dots"),
                                       at(3, "'9lives' should be Python names separated by dots"),
                                       at(3, "'modules' should be text in quotes"),
                                       at(3, "'' should be Python names separated by dots")}));
    EXPECT_EQ(problemsOf("[rules]\nmodules = \"crowding\"\n"),
              (Problems{at(2, "'modules' should be a list of module names under scripts/, such as [\"crowding\"]")}));
}

TEST(RulesDecls, EventsAndTheirBounds) {
    Read const read = readRules(R"([[rules.events]]
name = "storm"
chance = 100
first_turn = 1000000
target = "system"

[[rules.events]]
name = "calm"

[[rules.events]]
name = "a"
chance = 101
first_turn = 1000001

[[rules.events]]
name = "b"
chance = -1
target = "fleet"

[[rules.events]]
name = "c"
chance = 5.0
)");
    // The limits 100 and 1000000 pass while 101 and 1000001 do not. A missing chance is placed at
    // the table's header, a bad one at its own key. For 'b' the chance at 17 comes before the
    // target, placed at header 15, so the order follows the checks and not the text. 5.0 is a TOML
    // float and is refused even though it has no fraction.
    EXPECT_EQ(read.problems,
              (Problems{at(7, "the event 'calm' needs its chance, a percentage per game turn (0 to 100)"),
                        at(12, "'chance' is a percentage per game turn, 0 to 100"),
                        at(13, "'first_turn' is a game turn, from 0"),
                        at(17, "'chance' is a percentage per game turn, 0 to 100"),
                        at(15,
                           "the event 'b' has target 'fleet'; the targets are \"none\", \"empire\", \"colony\", "
                           "\"vehicle\", \"system\""),
                        at(22, "'chance' should be a whole number")}));
    // All five events stay, the faulty ones included. The ASSERT guards the indexing below, which
    // would run past the end of a shorter list.
    ASSERT_EQ(read.rules.events.size(), 5U);
    EXPECT_EQ(read.rules.events[0], (EventDecl{"storm", "storm", 100, "system", 1000000, "", 1}));
    // 'calm' shows what stands in for keys that are not written: chance 0, target "none" and first
    // turn 0. The last member is the position of the table header.
    EXPECT_EQ(read.rules.events[1], (EventDecl{"calm", "calm", 0, "none", 0, "", 7}));
    // Refused numbers do not reach the declaration: 101 and 1000001 leave the same 0 as an omitted
    // key.
    EXPECT_EQ(read.rules.events[2].chance, 0);
    EXPECT_EQ(read.rules.events[2].firstTurn, 0);
}

TEST(RulesDecls, DeclarationNames) {
    // These two lengths lie on either side of the limit: 64 letters pass and 65 do not.
    std::string const long64(64, 'x');
    std::string const long65(65, 'x');
    Read const read = readRules(
        "[[rules.events]]\nname = \"storm\"\nchance = 1\n"
        "[[rules.events]]\nname = \"storm\"\nchance = 2\n"
        "[[rules.events]]\nname = \"Storm\"\n"
        "[[rules.events]]\nname = \"1storm\"\n"
        "[[rules.events]]\nname = \"" +
        long65 +
        "\"\n"
        "[[rules.events]]\nname = \"" +
        long64 +
        "\"\nchance = 3\n"
        "[[rules.events]]\nchance = 3\n");
    std::string const rule = "' may hold only lowercase letters, digits and '_', starting with a letter (at most 64)";
    // A refused name ends the reading of its table: 'Storm', '1storm' and the 65-letter name have
    // no chance either, yet no problem says so. A repeated name is placed at the second table,
    // here 4.
    EXPECT_EQ(read.problems, (Problems{at(4, "two of the mod's events are named 'storm'"),
                                       at(7, "the name 'Storm" + rule), at(9, "the name '1storm" + rule),
                                       at(11, "the name '" + long65 + rule), at(16, "events needs a name")}));
    ASSERT_EQ(read.rules.events.size(), 2U);
    EXPECT_EQ(read.rules.events[0].chance, 1) << "the first of two names stays";
    EXPECT_EQ(read.rules.events[1].name, long64);
}

TEST(RulesDecls, Options) {
    Read const read = readRules(R"([[rules.options]]
name = "crossed"
min = 10
max = 5

[[rules.options]]
name = "half"
max = 5

[[rules.options]]
name = "speed"
label = ""
description = "How fast."
min = 1
max = 10
default = 50

[[rules.options]]
name = "fine"
min = -3
max = 3
default = 2

[[rules.options]]
name = "on"
type = "bool"
default = 1

[[rules.options]]
name = "off"
type = "bool"
min = 0

[[rules.options]]
name = "yes"
type = "bool"
default = true

[[rules.options]]
name = "odd"
type = "float"
min = 1
max = 2
default = "x"
colour = 1
)");
    // 'crossed' gives two problems from one mistake: with no default written, the default becomes
    // min, 10, and 10 does not lie within 10 to 5.
    EXPECT_EQ(read.problems,
              (Problems{at(1, "the option 'crossed' has min 10 above max 5"),
                        at(1, "the option 'crossed' has its default 10 outside 10 to 5"),
                        at(6, "the option 'half' needs its range: min and max"),
                        at(10, "the option 'speed' has its default 50 outside 1 to 10"),
                        at(27, "a switch's default is true or false"), at(29, "the switch 'off' takes no min or max"),
                        at(45,
                           "unknown key 'colour' in [[rules.options]] (name, label, description, type, min, max, "
                           "default)"),
                        at(39, "the option 'odd' has type 'float': an option is \"int\" or \"bool\""),
                        at(44, "an option's default is a whole number")}));
    // All eight options are kept, even 'odd' with its unknown type. Order arguments differ: there
    // an unknown type drops the argument.
    ASSERT_EQ(read.rules.options.size(), 8U);
    EXPECT_EQ(read.rules.options[1].defaultValue, 0);
    // The empty label falls back to the name, and the reported default 50 stays as written instead
    // of being clamped to 10.
    EXPECT_EQ(read.rules.options[2], (OptionDecl{"speed", "speed", "How fast.", false, 1, 10, 50, 10}));
    EXPECT_EQ(read.rules.options[3], (OptionDecl{"fine", "fine", "", false, -3, 3, 2, 18}));
    // A switch is held as a number with the range 0 to 1. Its default = 1 is refused, as a switch
    // wants a TOML boolean, and leaves 0; 'yes' with default = true ends up as 1.
    EXPECT_EQ(read.rules.options[4], (OptionDecl{"on", "on", "", true, 0, 1, 0, 24}));
    EXPECT_EQ(read.rules.options[6].defaultValue, 1);
}

TEST(RulesDecls, OptionReferencesAreCheckedAfterReading) {
    // The event and the victory conditions name options declared further down, so names can be
    // resolved only once the whole section has been read. A check made while reading would report
    // 'storms' as undeclared.
    std::string const text = R"([[rules.events]]
name = "storm"
chance = 5
option = "storms"

[[rules.victory]]
name = "wealth"
option = "wealthy"

[[rules.victory]]
name = "size"
option = "missing"

[[rules.options]]
name = "storms"
type = "bool"

[[rules.options]]
name = "wealthy"
min = 0
max = 9
)";
    // 'storms' is a switch and passes. 'wealthy' gives no type and so counts as a whole-number
    // option, which cannot serve here.
    EXPECT_EQ(problemsOf(text),
              (Problems{at(6,
                           "the victory condition 'wealth' names the option 'wealthy', which is not a switch (type "
                           "= \"bool\")"),
                        at(10,
                           "the victory condition 'size' names the option 'missing', which the mod does not "
                           "declare")}));
    Read const read = readRules(text);
    ASSERT_EQ(read.rules.victory.size(), 2U);
    // A bad reference is reported but not cleared: 'wealth' still holds "wealthy", and 'size' can
    // still be found.
    EXPECT_EQ(read.rules.victory[0], (VictoryDecl{"wealth", "wealth", "wealthy", 6}));
    EXPECT_NE(read.rules.findVictory("size"), nullptr);
    EXPECT_NE(read.rules.findEvent("storm"), nullptr);
    EXPECT_EQ(read.rules.findOption("storms")->isSwitch, true);
    EXPECT_EQ(read.rules.findOption("Storms"), nullptr);
}

TEST(RulesDecls, IntelligenceProjectsAndTables) {
    Read const read = readRules(R"([rules]
intel_projects = [{ type = "Mod - Data Theft", description = "Steals." }, { type = "Mod - Data Theft" }, {}, 5,
  { type = "Other", name = "x" }]
victory = { name = "x" }
events = 3
)");
    // Events are read before intelligence projects, and those before victory, so the problem at 5
    // comes first. A single inline table, as given for victory, is not accepted in place of an
    // array of tables.
    EXPECT_EQ(read.problems,
              (Problems{at(5, "write them as [[rules.events]] tables"),
                        at(2, "the intelligence project type 'Mod - Data Theft' is declared twice"),
                        at(2,
                           "[[rules.intel_projects]] needs the IntelProjects.txt Type it carries out, such as type "
                           "= \"Mod - Data Theft\""),
                        at(2, "write them as [[rules.intel_projects]] tables"),
                        at(3, "unknown key 'name' in [[rules.intel_projects]] (type, description)"),
                        at(4, "write them as [[rules.victory]] tables")}));
    // The second 'Mod - Data Theft', the empty table and the 5 are dropped; an unknown key alone
    // does not cost 'Other' its place.
    ASSERT_EQ(read.rules.intelProjects.size(), 2U);
    EXPECT_EQ(read.rules.intelProjects[0], (IntelProjectDecl{"Mod - Data Theft", "Steals.", 2}));
    EXPECT_EQ(read.rules.intelProjects[1].type, "Other");
}

TEST(OrderDecls, OrdersAndTheirTargets) {
    Read const read = readRules(R"([[rules.orders]]
name = "build_wall"
label = "Build a wall"

[[rules.orders]]
name = "plant"
applies_to = "planet"

[[rules.orders]]
name = "Build"
applies_to = "nowhere"

[[rules.orders.args]]
name = "Bad Name"
type = "nothing"

[[rules.orders]]
name = "build_wall"
)");
    // 'Build' gives one problem, though its applies_to and its argument are wrong as well: the
    // refused name ends the reading of that order, nested tables included.
    EXPECT_EQ(read.problems,
              (Problems{at(5,
                           "the order 'plant' applies to 'planet'; an order applies to \"self\", \"vehicle\", "
                           "\"fleet\", \"colony\", \"empire\""),
                        at(9,
                           "the name 'Build' may hold only lowercase letters, digits and '_', starting with a "
                           "letter (at most 64)"),
                        at(17, "two of the mod's orders are named 'build_wall'")}));
    ASSERT_EQ(read.rules.orders.size(), 2U);
    // Left out, applies_to becomes "self". 'plant', whose target was refused, still counts as an
    // order.
    EXPECT_EQ(read.rules.orders[0].appliesTo, "self");
    EXPECT_EQ(read.rules.orders[0].label, "Build a wall");
    EXPECT_EQ(read.rules.orders[1].label, "plant");
    EXPECT_EQ(read.rules.findOrder("plant")->line, 5);
    EXPECT_EQ(read.rules.findOrder("build"), nullptr);
    EXPECT_EQ(problemsOf("[rules]\norders = 1\n"), (Problems{at(2, "write them as [[rules.orders]] tables")}));
}

TEST(OrderDecls, Arguments) {
    Read const read = readRules(R"([[rules.orders]]
name = "build_wall"
args = [
  { name = "count", type = "int", min = 1, max = 10, default = 0 },
  { name = "height", type = "int", min = 1, default = 50 },
  { name = "target", type = "fleet", min = 0 },
  { name = "whom", type = "fleet", default = 3 },
  { name = "kind", type = "integer" },
  { name = "untyped" },
  { name = "amount", type = "int", min = 5, max = 1 },
  { name = "amount", type = "int" },
  { name = "loud", type = "bool", default = "yes" },
  { name = "quiet", type = "bool", default = false },
  { name = "note", type = "text", default = 1, size = 2 },
  { name = "label", type = "text", default = "hi" },
  { type = "int" },
  4,
]

[[rules.orders]]
name = "other"
args = { name = "amount", type = "int" }
)");
    std::string const types =
        "the types are \"int\", \"bool\", \"text\", \"empire\", \"system\", \"object\", "
        "\"colony\", \"vehicle\", \"fleet\", \"design\"";
    // The 4 inside the first list and the single inline table of 'other' get the same message,
    // because an argument list has to be an array of tables.
    EXPECT_EQ(read.problems,
              (Problems{at(4, "the default 0 of 'count' is outside its range"),
                        at(6, "only whole-number arguments take min and max ('target' is fleet)"),
                        at(7, "an argument naming a fleet has no default (it may be null when not given)"),
                        at(8, "the argument 'kind' has type 'integer'; " + types),
                        at(9, "the argument 'untyped' has type ''; " + types),
                        at(10, "the argument 'amount' has min 5 above max 1"),
                        at(11, "two of the mod's order build_wall's arguments are named 'amount'"),
                        at(12, "this argument's default is true or false"),
                        at(14, "unknown key 'size' in [[rules.orders.args]] (name, type, min, max, default)"),
                        at(14, "this argument's default is text"), at(16, "order build_wall's arguments needs a name"),
                        at(17, "write them as [[rules.orders.args]] tables"),
                        at(22, "write them as [[rules.orders.args]] tables")}));
    ASSERT_EQ(read.rules.orders.size(), 2U);
    std::vector<OrderArgDecl> const& args = read.rules.orders[0].args;
    std::vector<std::string> names;
    for (OrderArgDecl const& arg : args) names.push_back(arg.name);
    // Arguments without a usable name or type are dropped, as are the second 'amount' and the 4.
    // The others stay despite their reported faults, such as the first 'amount' with min 5 above
    // max 1. The indexes below count within this list, so 'whom' is 3 and 'note' is 7.
    EXPECT_EQ(names, (std::vector<std::string>{"count", "height", "target", "whom", "amount", "loud", "quiet", "note",
                                               "label"}));
    EXPECT_EQ(args[1].defaultValue, script::Value(50));
    // A range may be open at one end: 'height' has min 1 and no max, and its default 50 passes.
    EXPECT_EQ(args[1].min, 1);
    EXPECT_FALSE(args[1].max.has_value());
    EXPECT_TRUE(args[3].defaultValue.isNull());
    // hasDefault can be true while the value is null: 'whom' and 'note' both wrote a default that
    // was refused. Code that reads the flag must not take it as proof of a usable value.
    EXPECT_TRUE(args[3].hasDefault);
    EXPECT_EQ(args[6].defaultValue, script::Value(false));
    EXPECT_TRUE(args[6].hasDefault);
    EXPECT_TRUE(args[7].hasDefault);
    EXPECT_TRUE(args[7].defaultValue.isNull());
    EXPECT_EQ(args[8].defaultValue, script::Value("hi"));
    EXPECT_TRUE(read.rules.orders[1].args.empty());
}

}  // namespace
}  // namespace vastrel::mods
