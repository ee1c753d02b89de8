/*
 * Feeds small TOML texts to readUiDeclarationFile and compares what comes back, either the
 * declarations or the list of error messages. Texts go through readFile, then errorsOf or
 * declarationsOf picks the side a test wants, while at() and the message helpers build the
 * expected wording. Line numbers are part of the expected values, so adding or removing a line
 * inside a TOML literal shifts them. The last tests use no TOML: they fill a UiFileReader's error
 * list and a UiDeclarations by hand and check messages, lookups and names.
 */
#include "mods/ui_declarations.h"

#include "mods/manifest.h"
#include "mods/ui_file_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

using Problems = std::vector<std::string>;

// Given to the reader as the file's name and used again by at() for the expected prefix, so those
// two move together. AMessageWithoutALineNamesTheFileAlone spells the path out and would need the
// same change.
constexpr char const* kPath = "ui/panels.toml";
// The declaring mod. Several texts write "example.shields:" in full, and with another value here
// those references would count as orders of a foreign mod and skip the check against modRules().
constexpr char const* kMod = "example.shields";

// The mod's own orders: overcharge with an argument of each kind the
// choices are checked against, and vent without arguments.
RulesDecls const& modRules() {
    // Built once, on the first call, and kept until the program ends, so the pointer that the
    // helpers take as a default argument stays valid in each test.
    static RulesDecls const rules = [] {
        RulesDecls decls;
        OrderDecl overcharge;
        overcharge.name = "overcharge";
        overcharge.appliesTo = "vehicle";
        OrderArgDecl count;
        count.name = "count";
        count.type = "int";
        // Both ends belong to the range: IconsAndChoices accepts 1, 2 and 3 and expects a message
        // each for 0 and 4.
        count.min = 1;
        count.max = 3;
        OrderArgDecl word;
        word.name = "word";
        word.type = "text";
        // Neither int nor text, so it serves to show that choices on such an argument are refused.
        OrderArgDecl target;
        target.name = "target";
        target.type = "object";
        overcharge.args = {count, word, target};
        OrderDecl vent;
        vent.name = "vent";
        decls.orders = {overcharge, vent};
        return decls;
    }();
    return rules;
}

// With rules set to nullptr the names of the mod's own orders are not checked: "Over Charge" is
// refused against modRules() but reads without rules.
UiFileResult readFile(std::string const& text, RulesDecls const* rules = &modRules()) {
    return readUiDeclarationFile(text, kPath, kMod, rules);
}

// An empty list stands for a file that was read, which lets the case tables use {} for texts that
// pass.
Problems errorsOf(std::string const& text, RulesDecls const* rules = &modRules()) {
    UiFileResult const result = readFile(text, rules);
    return result ? Problems{} : result.error();
}

// Uses EXPECT_TRUE because gtest's ASSERT macros need a function returning void. After a failure
// the caller goes on with empty declarations, so tests check sizes with ASSERT_EQ or use at(0)
// before touching an element.
UiFileDeclarations declarationsOf(std::string const& text, RulesDecls const* rules = &modRules()) {
    // Not const, unlike in errorsOf, so that the declarations can be moved out below.
    UiFileResult result = readFile(text, rules);
    EXPECT_TRUE(result) << (result ? "" : result.error().front());
    return result ? std::move(result).value() : UiFileDeclarations{};
}

// Lines count from 1 at the first character of the text: at(4, "x") gives "ui/panels.toml:4: x".
// An empty message gives the bare prefix, which the syntax error test compares with starts_with.
std::string at(int line, std::string const& message) {
    return std::string(kPath) + ":" + std::to_string(line) + ": " + message;
}

// Takes the name as the message shows it, so a name with a control character must be passed
// already escaped, as in "bad\\x1Bname".
std::string nameMessage(std::string const& name) {
    return "the name '" + name +
           "' may hold only lowercase letters, digits and '_', starting with a letter (at most 64)";
}

std::string keyMessage(std::string const& key) {
    return "'" + key + "' is not a key: write it as the Settings' Controls page does (\"Ctrl+Shift+O\", \"F5\")";
}

std::string referenceMessage(std::string const& reference) {
    return "'" + reference +
           "' should be an order of the mod (\"overcharge\") or of another (\"example.shields:overcharge\")";
}

// Takes the order without its mod: the reference "example.shields:boost" is reported as 'boost'.
std::string undeclaredMessage(std::string const& order) {
    return "the mod declares no order '" + order + "' ([[rules.orders]] in mod.toml)";
}

// The keys stand in the order the message lists them, which is not sorted, though the errors
// themselves come out in byte order.
constexpr char const* kPanelKeyList = "name, title, report, whose, key, row, button";
constexpr char const* kNeedsOneSource = "a value needs one of field, mod_data, ability or value";
constexpr char const* kOnlyOneSource = "a value takes only one of field, mod_data, ability or value";
// One message serves for a number out of range, a float such as 90.0 and a text. The limits 20 and
// 400 are themselves allowed.
constexpr char const* kWidthMessage = "'width' should be a whole number of pixels from 20 to 400";

TEST(UiDeclarationFile, ReadsEveryKindWithItsDefaults) {
    UiFileDeclarations const read = declarationsOf(R"([[panel]]
name = "shields"
title = "Shields"
report = "ship"
whose = "mine"
key = "Ctrl+Shift+O"

[[panel.row]]
name = "charge"
label = "Charge"
value = "charge_left"
format = "{} kT"

[[panel.row]]
mod_data = "heat"
mod = "example.heat"

[[panel.button]]
order = "overcharge"
label = "Overcharge"

[[panel.button]]
order = "example.other:boost"

[[button]]
name = "vent"
report = "system"
order = "vent"

[[column]]
name = "heat"
list = "designs"
ability = "Shield Generation"

[[empire_page]]
name = "ledger"
title = "Ledger"
key = "F5"

[[empire_page.column]]
label = "Shields"
width = 120
field = "shields"

[[order]]
name = "overcharge"
icon = "icons/Go.PNG"
key = "Alt+O"

[order.args.word]
label = "Word"
choices = ["on", "off"]

[order.args.count]
choices = [1, 3]
)");
    // The text has one [[panel]] and one [[button]]. A top-level button is kept as a panel with a
    // single button and no rows, and it comes before the written panels.
    ASSERT_EQ(read.panels.size(), 2U);
    PanelDecl const& button = read.panels[0];
    EXPECT_EQ(button.mod, kMod);
    EXPECT_EQ(button.name, "vent");
    EXPECT_EQ(button.title, "");
    EXPECT_EQ(button.report, ReportKind::System);
    EXPECT_EQ(button.whose, Whose::Any);
    EXPECT_TRUE(button.rows.empty());
    // The two numbers are the line of the table's header and the line of its 'order' key. For a
    // top-level button the first is also the panel's own line, 25 here.
    EXPECT_EQ(button.buttons, (std::vector<ButtonDecl>{{kMod, "vent", "", 25, 28}}));
    EXPECT_EQ(button.file, kPath);
    EXPECT_EQ(button.line, 25);

    PanelDecl const& panel = read.panels[1];
    EXPECT_EQ(panel.name, "shields");
    EXPECT_EQ(panel.title, "Shields");
    EXPECT_EQ(panel.report, ReportKind::Ship);
    EXPECT_EQ(panel.whose, Whose::Mine);
    EXPECT_EQ(panel.key, "Ctrl+Shift+O");
    EXPECT_EQ(panel.line, 1);
    // Each row ends with its header's line and the line of the key that names its source: 8 and 11
    // for 'value', 14 and 15 for 'mod_data'. A value without a 'mod' key carries the declaring
    // mod, while the second row keeps the "example.heat" it names.
    EXPECT_EQ(panel.rows, (std::vector<PanelRowDecl>{
                              {"charge", "Charge", {ValueSource::Value, "charge_left", kMod, "{} kT"}, 8, 11},
                              {"", "", {ValueSource::ModData, "heat", "example.heat", ""}, 14, 15},
                          }));
    // A reference without a colon belongs to the declaring mod, one with a colon is split there
    // into mod and order. modRules() has no "boost", but that order belongs to another mod and
    // passes.
    EXPECT_EQ(panel.buttons, (std::vector<ButtonDecl>{{kMod, "overcharge", "Overcharge", 18, 19},
                                                      {"example.other", "boost", "", 22, 23}}));

    ASSERT_EQ(read.columns.size(), 1U);
    ColumnDecl const& column = read.columns[0];
    EXPECT_EQ(column.name, "heat");
    EXPECT_EQ(column.list, ListKind::Designs);
    // The text gives no width. A list column then gets 80, whereas a column of an empire page gets
    // 90, as EmpirePageColumns checks.
    EXPECT_EQ(column.width, 80);
    EXPECT_EQ(column.value, (ValueDecl{ValueSource::Ability, "Shield Generation", kMod, ""}));
    EXPECT_EQ(column.line, 30);

    ASSERT_EQ(read.empirePages.size(), 1U);
    EmpirePageDecl const& page = read.empirePages[0];
    EXPECT_EQ(page.name, "ledger");
    EXPECT_EQ(page.title, "Ledger");
    EXPECT_EQ(page.key, "F5");
    EXPECT_EQ(page.line, 35);
    ASSERT_EQ(page.columns.size(), 1U);
    EXPECT_EQ(page.columns[0].name, "");
    EXPECT_EQ(page.columns[0].label, "Shields");
    EXPECT_EQ(page.columns[0].width, 120);
    // The text names no list for a page's column, and the field then holds Ships.
    EXPECT_EQ(page.columns[0].list, ListKind::Ships);
    EXPECT_EQ(page.columns[0].line, 40);
    EXPECT_EQ(page.columns[0].value, (ValueDecl{ValueSource::Field, "shields", kMod, ""}));

    ASSERT_EQ(read.orderStyles.size(), 1U);
    OrderStyle const& style = read.orderStyles[0];
    EXPECT_EQ(style.mod, kMod);
    EXPECT_EQ(style.order, "overcharge");
    EXPECT_EQ(style.icon, "icons/Go.PNG") << "kept as written";
    EXPECT_EQ(style.key, "Alt+O");
    EXPECT_EQ(style.line, 45);
    // The text writes word before count, so this also shows that the arguments are sorted by name.
    // Choices keep their type: 1 and 3 stay numbers, "on" and "off" stay texts.
    EXPECT_EQ(style.arguments, (std::vector<ArgumentStyle>{{"count", "", {1, 3}}, {"word", "Word", {"on", "off"}}}))
        << "in byte order of the names";
    // Stops the test on a null result, which the next line would dereference.
    ASSERT_NE(style.findArgument("word"), nullptr);
    EXPECT_EQ(style.findArgument("word")->label, "Word");
    // The lookup tells upper from lower case and answers null for a name it does not find.
    EXPECT_EQ(style.findArgument("Word"), nullptr);
}

// The third text shows that an array without elements is fine, while RootAndKindShapes has "button
// = [1]" refused because its element is not a table.
TEST(UiDeclarationFile, EmptyFilesDeclareNothing) {
    for (char const* text : {"", "# only a comment\n", "panel = []\n"}) {
        EXPECT_EQ(declarationsOf(text), UiFileDeclarations{}) << text;
    }
}

// An array of inline tables reads like [[column]] headers, and the entry's line is that of its
// inline table. A single inline table without the array brackets is refused, as the empire_page
// case in RootAndKindShapes shows.
TEST(UiDeclarationFile, InlineArraysOfTablesServeToo) {
    UiFileDeclarations const read =
        declarationsOf("column = [{ name = \"a\", list = \"ships\", field = \"crew\", width = 20 }]\n");
    ASSERT_EQ(read.columns.size(), 1U);
    EXPECT_EQ(read.columns[0].width, 20);
    EXPECT_EQ(read.columns[0].line, 1);
}

TEST(UiDeclarationFile, KindsAreReadInByteOrderOfTheirKeys) {
    constexpr char const* kButtonsLast = R"([[panel]]
name = "p"
report = "ship"
[[panel.row]]
field = "crew"

[[button]]
name = "b"
report = "fleet"
order = "vent"
)";
    UiFileDeclarations const read = declarationsOf(kButtonsLast);
    ASSERT_EQ(read.panels.size(), 2U);
    EXPECT_EQ(read.panels[0].name, "b") << "the buttons' panels come first";
    EXPECT_EQ(read.panels[1].name, "p");

    // One error in each kind, written in the reverse order.
    EXPECT_EQ(errorsOf(R"([[panel]]
name = "p"
report = "boat"
[[panel.row]]
field = "crew"

[[order]]
name = "overcharge"
icon = "go.gif"

[[empire_page]]
name = "e"

[[column]]
name = "c"
list = "ships"
width = 10
field = "crew"

[[button]]
name = "b"
report = "ship"
order = "missing"
)"),
              (Problems{
                  at(23, undeclaredMessage("missing")),
                  at(17, kWidthMessage),
                  at(11, "an empire page needs columns ([[empire_page.column]])"),
                  at(9, "'icon' should be a .png or .bmp picture"),
                  at(3, "'report' is one of \"ship\", \"fleet\", \"planet\", \"colony\", \"system\""),
              }));
}

TEST(UiDeclarationFile, OneErrorRefusesTheWholeFile) {
    UiFileResult const result = readFile(R"([[column]]
name = "fine"
list = "ships"
field = "crew"

[[panel]]
name = "p"
report = "ship"
titel = "P"
Title = "P"
[[panel.row]]
field = "crew"
)");
    ASSERT_FALSE(result) << "a file with an error gives no declaration, not even its good column";
    EXPECT_EQ(result.error(), (Problems{
                                  at(10, "unknown key 'Title' in [[panel]] (" + std::string(kPanelKeyList) + ")"),
                                  at(9, "unknown key 'titel' in [[panel]] (" + std::string(kPanelKeyList) + ")"),
                              }))
        << "byte order puts capitals first";
}

// A value of the wrong shape is reported at the line of its key, a missing key at the header of
// its table, since it has no line of its own.
TEST(UiDeclarationFile, RootAndKindShapes) {
    struct Case {
        char const* text;
        Problems errors;
    };
    Case const cases[] = {
        {"[panel]\nname = \"p\"\n", {at(1, "write them as [[panel]] tables")}},
        {"[[panels]]\nname = \"p\"\n",
         {at(1, "unknown table 'panels' (panel, button, column, empire_page, order)")}},
        {"button = [1]\n", {at(1, "write them as [[button]] tables")}},
        {"[[order]]\nname = \"vent\"\nargs = 1\n", {at(3, "write the arguments as [order.args.<name>] tables")}},
        {"[[order]]\nname = \"vent\"\n[order.args]\nx = 1\n",
         {at(4, "write each argument as a table: [order.args.<name>]")}},
        {"[[panel]]\nname = \"p\"\nreport = \"ship\"\nrow = 1\n",
         {at(4, "write them as [[panel.row]] tables"),
          at(1, "a panel needs rows ([[panel.row]]) or buttons ([[panel.button]])")}},
        {"[[panel]]\nname = \"p\"\nreport = \"ship\"\nbutton = [2]\n",
         {at(4, "write them as [[panel.button]] tables"),
          at(1, "a panel needs rows ([[panel.row]]) or buttons ([[panel.button]])")}},
        {"[[empire_page]]\nname = \"e\"\ncolumn = { field = \"x\" }\n",
         {at(3, "write them as [[empire_page.column]] tables"),
          at(1, "an empire page needs columns ([[empire_page.column]])")}},
        {"[[panel]]\nreport = \"ship\"\n[[panel.row]]\nfield = \"crew\"\n", {at(1, "'name' is missing")}},
        {"[[button]]\nname = \"b\"\norder = \"vent\"\n", {at(1, "'report' is missing")}},
        {"[[column]]\nname = \"c\"\nfield = \"crew\"\n", {at(1, "'list' is missing")}},
        {"[[panel]]\nname = \"x\"\nreport = 7\n[[panel.row]]\nfield = \"crew\"\n",
         {at(3, "'report' should be text in quotes")}},
        {"[[panel]]\nname = \"x\"\nreport = \"ship\"\nwhose = \"theirs\"\n[[panel.row]]\nfield = \"crew\"\n",
         {at(4, "'whose' is one of \"any\", \"mine\", \"others\"")}},
        {"[[column]]\nname = \"c\"\nlist = \"fleets\"\nfield = \"crew\"\n",
         {at(3, "'list' is one of \"ships\", \"planets\", \"colonies\", \"designs\"")}},
    };
    for (Case const& c : cases) EXPECT_EQ(errorsOf(c.text), c.errors) << c.text;
}

TEST(UiDeclarationFile, NamesWithinAFile) {
    EXPECT_EQ(errorsOf(R"([[button]]
name = "x"
report = "ship"
order = "vent"

[[button]]
name = "x"
report = "ship"
order = "vent"

[[panel]]
name = "x"
report = "ship"
[[panel.row]]
field = "crew"
)"),
              (Problems{at(7, "the mod has another panel or button named 'x'"),
                        at(12, "the mod has another panel named 'x'")}));

    // Names must be unique among panels and buttons, but columns and empire pages do not compete
    // with each other for one.
    UiFileDeclarations const read = declarationsOf(R"([[column]]
name = "x"
list = "ships"
field = "crew"

[[empire_page]]
name = "x"
[[empire_page.column]]
field = "crew"
)");
    EXPECT_EQ(read.columns.size(), 1U) << "a column and a page may share a name";
    EXPECT_EQ(read.empirePages.size(), 1U);
}

// One field at a time, in a panel, button or column that is otherwise good.
struct FieldCase {
    char const* what;
    std::string text;
    Problems errors;  // empty: the file reads
};

std::string panelNamed(std::string const& name) {
    return "[[panel]]\nname = " + name + "\nreport = \"ship\"\n[[panel.row]]\nfield = \"crew\"\n";
}

std::string columnWidth(std::string const& width) {
    return "[[column]]\nname = \"c\"\nlist = \"ships\"\nwidth = " + width + "\nfield = \"crew\"\n";
}

std::string rowWith(std::string const& fields) {
    return "[[panel]]\nname = \"p\"\nreport = \"ship\"\n[[panel.row]]\n" + fields;
}

std::string panelReport(std::string const& report) {
    return "[[panel]]\nname = \"p\"\nreport = " + report + "\n[[panel.row]]\nfield = \"crew\"\n";
}

TEST(UiDeclarationFile, Fields) {
    // The longest name allowed and one letter more, to pin the limit from both sides.
    std::string const letters64(64, 'a');
    std::string const letters65(65, 'a');
    // Limits are tried on both sides: 64 and 65 letters, widths 20 and 19, 400 and 401. The names
    // of rows and page columns have messages of their own, unlike the name of a panel.
    FieldCase const cases[] = {
        {"64 letters", panelNamed('"' + letters64 + '"'), {}},
        {"65 letters", panelNamed('"' + letters65 + '"'), {at(2, nameMessage(letters65))}},
        {"a leading digit", panelNamed("\"1st\""), {at(2, nameMessage("1st"))}},
        {"a capital", panelNamed("\"Shields\""), {at(2, nameMessage("Shields"))}},
        {"a dash", panelNamed("\"my-panel\""), {at(2, nameMessage("my-panel"))}},
        {"a blank", panelNamed("\"my panel\""), {at(2, nameMessage("my panel"))}},
        {"a number", panelNamed("5"), {at(2, "'name' should be text in quotes")}},
        {"width 20", columnWidth("20"), {}},
        {"width 400", columnWidth("400"), {}},
        {"width 19", columnWidth("19"), {at(4, kWidthMessage)}},
        {"width 401", columnWidth("401"), {at(4, kWidthMessage)}},
        {"width 90.0", columnWidth("90.0"), {at(4, kWidthMessage)}},
        {"width text", columnWidth("\"90\""), {at(4, kWidthMessage)}},
        {"report Ship", panelReport("\"Ship\""),
         {at(3, "'report' is one of \"ship\", \"fleet\", \"planet\", \"colony\", \"system\"")}},
        {"report planet", panelReport("\"planet\""), {}},
        {"report empty", panelReport("\"\""), {}},
        {"row name", "[[panel]]\nname = \"p\"\nreport = \"ship\"\n[[panel.row]]\nname = \"Row\"\nfield = \"crew\"\n",
         {at(5, "a row's name is lowercase letters, digits and '_'")}},
        {"page column name", "[[empire_page]]\nname = \"e\"\n[[empire_page.column]]\nname = \"A\"\nfield = \"x\"\n",
         {at(4, "a column's name is lowercase letters, digits and '_'")}},
        {"row with an unknown key", rowWith("field = \"x\"\nwide = 1\n"),
         {at(6, "unknown key 'wide' in [[panel.row]] (name, label, field, mod_data, ability, value, mod, format)")}},
    };
    for (FieldCase const& c : cases) EXPECT_EQ(errorsOf(c.text), c.errors) << c.what;

    // The table above shows just that these texts read without errors, so the values kept are
    // checked separately. If one failed to read, at(0) would throw instead of reaching past an
    // empty vector.
    EXPECT_EQ(declarationsOf(columnWidth("400")).columns.at(0).width, 400);
    EXPECT_EQ(declarationsOf(panelReport("\"\"")).panels.at(0).report, ReportKind::Ship)
        << "an empty report is a ship panel, without a message";
}

// An empty name differs from a missing one: without the key the file is refused with "'name' is
// missing", while "" drops that entry alone and is no error. An empty order does the same to a
// button.
TEST(UiDeclarationFile, AnEmptyNameDropsTheEntryWithoutAMessage) {
    UiFileDeclarations const read = declarationsOf(R"([[panel]]
name = ""
report = "ship"
[[panel.row]]
field = "crew"

[[column]]
name = "kept"
list = "ships"
field = "crew"

[[button]]
name = "b"
report = "ship"
order = ""
)");
    EXPECT_TRUE(read.panels.empty()) << "neither the panel nor the button whose order is written as \"\"";
    EXPECT_EQ(read.columns.size(), 1U) << "the file's other declarations are used";
}

TEST(UiDeclarationFile, KeyTexts) {
    struct Case {
        std::string key;
        bool passes;
    };
    // Modifiers may come in another order or twice, and '+' can itself be the key, so "Ctrl++"
    // passes while "Ctrl+" has no key left. The length limit counts the key without its modifiers:
    // "Ctrl+" and 24 letters make 29 characters and pass, 25 letters alone do not.
    Case const cases[] = {
        {"Ctrl+Shift+O", true},
        {"F5", true},
        {"Alt+Ctrl+X", true},
        {"Shift+Shift+A", true},
        {"+", true},
        {"Ctrl++", true},
        {"Ctrl+" + std::string(24, 'K'), true},
        {"Ctrl+", false},
        {"ctrl+o", false},
        {"Ctrl+Page Up", false},
        {"Ctrl-S", false},
        {std::string(25, 'K'), false},
    };
    for (Case const& c : cases) {
        std::string const text =
            "[[button]]\nname = \"b\"\nreport = \"ship\"\norder = \"vent\"\nkey = \"" + c.key + "\"\n";
        UiFileResult const result = readFile(text);
        if (c.passes) {
            // The streamed text is evaluated only when the assertion fails, so error() is not
            // called on a result that holds a value. The assertion also leaves the test before
            // value() would be taken from a failed one.
            ASSERT_TRUE(result) << c.key << ": " << result.error().front();
            EXPECT_EQ(result.value().panels.at(0).key, c.key);
        } else {
            EXPECT_EQ(errorsOf(text), (Problems{at(5, keyMessage(c.key))})) << c.key;
        }
    }
    EXPECT_EQ(declarationsOf("[[button]]\nname = \"b\"\nreport = \"ship\"\norder = \"vent\"\nkey = \"\"\n")
                  .panels.at(0)
                  .key,
              "")
        << "an empty key text is no key and no message";
}

TEST(UiDeclarationFile, Values) {
    constexpr char const* kPanelNeedsRows = "a panel needs rows ([[panel.row]]) or buttons ([[panel.button]])";
    // An empty value breaks two rules and gets both messages, "Heat" breaks just the one on
    // naming. Abilities are free of that rule: "Cloak" passes with its capital, and the complaint
    // there is about 'mod'. A format may hold {} at any place, so "up to {}" reads.
    FieldCase const cases[] = {
        {"two sources", rowWith("field = \"crew\"\nvalue = \"heat\"\n"),
         {at(4, kOnlyOneSource), at(1, kPanelNeedsRows)}},
        {"no source", rowWith("label = \"Crew\"\n"), {at(4, kNeedsOneSource), at(1, kPanelNeedsRows)}},
        {"a source that is no text", rowWith("field = 3\n"),
         {at(5, "'field' should be text in quotes"), at(5, "'field' should name something")}},
        {"an empty value", rowWith("value = \"\"\n"),
         {at(5, "'value' should name something"),
          at(5, "the value '' should be named with lowercase letters, digits and '_'")}},
        {"a value with a capital", rowWith("value = \"Heat\"\n"),
         {at(5, "the value 'Heat' should be named with lowercase letters, digits and '_'")}},
        {"an ability with a mod", rowWith("ability = \"Cloak\"\nmod = \"other\"\n"),
         {at(6, "'mod' goes with mod_data only (whose data it is)")}},
        {"mod data of the mod Other", rowWith("mod_data = \"heat\"\nmod = \"Other\"\n"),
         {at(6, "'Other' is not a mod id")}},
        {"a format kT", rowWith("field = \"crew\"\nformat = \"kT\"\n"),
         {at(6, "'format' should hold {} where the value goes (\"{} kT\")")}},
        {"a format up to {}", rowWith("field = \"crew\"\nformat = \"up to {}\"\n"), {}},
    };
    for (FieldCase const& c : cases) EXPECT_EQ(errorsOf(c.text), c.errors) << c.what;

    UiFileDeclarations const read = declarationsOf(rowWith("mod_data = \"heat\"\n"));
    EXPECT_EQ(read.panels.at(0).rows.at(0).value.mod, kMod) << "mod data without a mod reads the declaring mod's";
}

std::string buttonOrder(std::string const& order) {
    return "[[button]]\nname = \"b\"\nreport = \"ship\"\norder = \"" + order + "\"\nkey = \"F5\"\n";
}

TEST(UiDeclarationFile, OrderReferences) {
    struct Case {
        std::string order;
        Problems errors;
        std::string mod;  // of the kept button
        RulesDecls const* rules;
    };
    // Without a colon, or with the mod's own id before it, the order must be among the rules
    // given. With another mod's id it is accepted unchecked. A capital in the mod id, an empty
    // side or a second colon makes the reference malformed. "Over Charge" has no colon, so it is
    // looked up and reported as undeclared, not as malformed.
    Case const cases[] = {
        {"overcharge", {}, kMod, &modRules()},
        {"example.shields:overcharge", {}, kMod, &modRules()},
        {"example.other:boost", {}, "example.other", &modRules()},
        {"overcharge2", {at(4, undeclaredMessage("overcharge2"))}, "", &modRules()},
        {"example.shields:boost", {at(4, undeclaredMessage("boost"))}, "", &modRules()},
        {"Example:overcharge", {at(4, referenceMessage("Example:overcharge"))}, "", &modRules()},
        {":overcharge", {at(4, referenceMessage(":overcharge"))}, "", &modRules()},
        {"example.shields:", {at(4, referenceMessage("example.shields:"))}, "", &modRules()},
        {"a:b:c", {at(4, referenceMessage("a:b:c"))}, "", &modRules()},
        {"Over Charge", {at(4, undeclaredMessage("Over Charge"))}, "", &modRules()},
        {"Over Charge", {}, kMod, nullptr},
    };
    for (Case const& c : cases) {
        std::string const text = buttonOrder(c.order);
        UiFileResult const result = readFile(text, c.rules);
        if (c.errors.empty()) {
            ASSERT_TRUE(result) << c.order << ": " << result.error().front();
            // Stops before the index below could reach into an empty vector.
            ASSERT_EQ(result.value().panels.size(), 1U);
            EXPECT_EQ(result.value().panels[0].buttons.at(0).mod, c.mod) << c.order;
        } else {
            EXPECT_EQ(errorsOf(text, c.rules), c.errors) << c.order;
        }
    }
}

TEST(UiDeclarationFile, AButtonWithAFailedOrderKeepsNothingOfItsEntry) {
    // The bad key would be reported if the entry went on after its order.
    EXPECT_EQ(errorsOf("[[button]]\nname = \"b\"\nreport = \"ship\"\norder = \"gone\"\n"),
              (Problems{at(4, undeclaredMessage("gone"))}));
    EXPECT_EQ(errorsOf("[[order]]\nname = \"gone\"\nicon = \"x.gif\"\n"), (Problems{at(2, undeclaredMessage("gone"))}))
        << "an order style ends at its failed reference";
}

std::string orderStyle(std::string const& fields) { return "[[order]]\nname = \"overcharge\"\n" + fields; }

TEST(UiDeclarationFile, IconsAndChoices) {
    constexpr char const* kPathMessage = "'icon' is a path under the mod's assets/ folder, written with '/'";
    // The file ending is compared without regard to case, so "Go.PNG" passes. The backslash case
    // uses TOML's single quotes, where a backslash is an ordinary character. In [0, 3, 4] each
    // number outside 1 to 3 gets its own message, while an element of the wrong type gives one
    // message about the whole list.
    FieldCase const cases[] = {
        {"icons/Go.PNG", orderStyle("icon = \"icons/Go.PNG\"\n"), {}},
        {"a .bmp", orderStyle("icon = \"go.bmp\"\n"), {}},
        {"/icons/go.png", orderStyle("icon = \"/icons/go.png\"\n"), {at(3, kPathMessage)}},
        {"icons\\go.png", orderStyle("icon = 'icons\\go.png'\n"), {at(3, kPathMessage)}},
        {"../go.png", orderStyle("icon = \"../go.png\"\n"), {at(3, kPathMessage)}},
        {"go.gif", orderStyle("icon = \"go.gif\"\n"), {at(3, "'icon' should be a .png or .bmp picture")}},
        {"int choices in range", orderStyle("[order.args.count]\nchoices = [1, 2, 3]\n"), {}},
        {"int choices 0, 3, 4", orderStyle("[order.args.count]\nchoices = [0, 3, 4]\n"),
         {at(4, "the choice 0 is outside the argument's range"),
          at(4, "the choice 4 is outside the argument's range")}},
        {"a text among whole numbers", orderStyle("[order.args.count]\nchoices = [1, 2, \"three\"]\n"),
         {at(4, "the choices of 'count' should be whole numbers")}},
        {"a number among texts", orderStyle("[order.args.word]\nchoices = [\"a\", 2]\n"),
         {at(4, "the choices of 'word' should be text")}},
        {"choices of an object", orderStyle("[order.args.target]\nchoices = [1, 2]\n"),
         {at(4, "only int and text arguments take choices")}},
        {"an empty choices array", orderStyle("[order.args.count]\nchoices = []\n"),
         {at(4, "'choices' should be a list of values")}},
        {"choices that are no array", orderStyle("[order.args.count]\nchoices = 2\n"),
         {at(4, "'choices' should be a list of values")}},
        {"a choice 1.5", orderStyle("[order.args.count]\nchoices = [1, 1.5]\n"),
         {at(4, "a choice is a whole number or text")}},
        {"an undeclared argument", orderStyle("[order.args.speed]\nlabel = \"Speed\"\n"),
         {at(3, "the order 'overcharge' declares no argument 'speed'")}},
        {"an unknown argument key", orderStyle("[order.args.count]\nlabel = \"N\"\nhelp = \"?\"\n"),
         {at(5, "unknown key 'help' in [order.args] (label, choices)")}},
        {"another mod's order", "[[order]]\nname = \"example.other:boost\"\n[order.args.speed]\nchoices = [1.5, 9]\n",
         {at(4, "a choice is a whole number or text")}},
    };
    for (FieldCase const& c : cases) EXPECT_EQ(errorsOf(c.text), c.errors) << c.what;

    // Nothing is known here about another mod's argument, so numbers and texts may even be mixed.
    // A choice must still be a whole number or a text, which is why 1.5 is refused in the last
    // case above, while 9 and the name 'speed' pass.
    OrderStyle const other =
        declarationsOf("[[order]]\nname = \"example.other:boost\"\n[order.args.speed]\nchoices = [0, \"x\"]\n")
            .orderStyles.at(0);
    EXPECT_EQ(other.mod, "example.other");
    EXPECT_EQ(other.arguments, (std::vector<ArgumentStyle>{{"speed", "", {0, "x"}}}))
        << "another mod's arguments are not checked here";
}

TEST(UiDeclarationFile, AnOrderStyledTwiceInOneFile) {
    EXPECT_EQ(errorsOf("[[order]]\nname = \"overcharge\"\n\n[[order]]\nname = \"example.shields:overcharge\"\n"),
              (Problems{at(4, "the order 'overcharge' is styled twice")}));
}

TEST(UiDeclarationFile, EmpirePageColumns) {
    EXPECT_EQ(errorsOf("[[empire_page]]\nname = \"e\"\n[[empire_page.column]]\nlabel = \"A\"\n"),
              (Problems{at(3, kNeedsOneSource), at(1, "an empire page needs columns ([[empire_page.column]])")}));
    EXPECT_EQ(declarationsOf("[[empire_page]]\nname = \"e\"\n[[empire_page.column]]\nfield = \"x\"\n")
                  .empirePages.at(0)
                  .columns.at(0)
                  .width,
              90);
}

TEST(UiDeclarationFile, Bounds) {
    // Two characters for "# ", the x's and one line end add up to exactly kMaxManifestBytes, hence
    // the 3. As the text is one long comment, its size is all that can get it refused.
    std::string text = "# " + std::string(kMaxManifestBytes - 3, 'x') + "\n";
    ASSERT_EQ(text.size(), kMaxManifestBytes);
    EXPECT_TRUE(readFile(text)) << "1 MiB is read";
    // One byte past the limit, 1048577 in all.
    text += "\n";
    // The message concerns the whole file, so it has no line number and at() cannot build it. It
    // spells the limit out and must follow a change of kMaxManifestBytes.
    EXPECT_EQ(errorsOf(text), (Problems{std::string(kPath) +
                                        ": an interface declaration file may hold at most 1048576 bytes; this one "
                                        "holds 1048577"}));
}

TEST(UiDeclarationFile, TextsFromTheFileAreShownEscaped) {
    EXPECT_EQ(errorsOf(panelNamed("\"bad\\u001bname\"")), (Problems{at(2, nameMessage("bad\\x1Bname"))}));
    EXPECT_EQ(errorsOf("[[column]]\n\"x\\ny\" = 1\nname = \"c\"\nlist = \"ships\"\nfield = \"crew\"\n"),
              (Problems{at(2, "unknown key 'x\\x0Ay' in [[column]] (name, list, label, width, field, mod_data, "
                              "ability, value, mod, format)")}));
    // Here the file's name holds the control character, put there by C++ itself, and it must come
    // out escaped as well. The prefix is written out because at() would put kPath in its place.
    UiFileResult const result = readUiDeclarationFile("[[x]]\n", "ui/\x1b.toml", kMod, nullptr);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error(),
              (Problems{"ui/\\x1B.toml:1: unknown table 'x' (panel, button, column, empire_page, order)"}));
}

// A syntax error, a control character and a text that is not UTF-8 are one
// error each, at their line, and nothing of the file is read.
TEST(UiDeclarationFile, TextsThatAreNoTomlGiveOneError) {
    // The parser's wording is compared in full here, with its line end shown escaped. The next two
    // cases pin just the number of errors and the prefix with file and line.
    EXPECT_EQ(errorsOf("[[panel]\n"), (Problems{at(1, "Error while parsing table header: expected ']', saw '\\n'")}));
    Problems const control = errorsOf("name = \"a\x01\"\n");
    ASSERT_EQ(control.size(), 1U);
    EXPECT_TRUE(control[0].starts_with(at(1, ""))) << control[0];
    Problems const notUtf8 = errorsOf("# \xff\n");
    ASSERT_EQ(notUtf8.size(), 1U);
    EXPECT_TRUE(notUtf8[0].starts_with(at(1, ""))) << notUtf8[0];
}

TEST(UiFileReader, AMessageWithoutALineNamesTheFileAlone) {
    // The reader adds its messages to this vector, which it is handed at construction, so the
    // vector has to outlive the reader.
    Problems errors;
    UiFileReader reader(kPath, kMod, nullptr, errors);
    reader.error(0, "no line");
    reader.error(3, "line three");
    EXPECT_EQ(errors, (Problems{"ui/panels.toml: no line", "ui/panels.toml:3: line three"}));
}

TEST(UiDeclarations, Lookups) {
    UiDeclarations declarations;
    // Its report is left unset: the lookup below counts on a new PanelDecl being a ship panel.
    PanelDecl ship;
    ship.name = "a";
    PanelDecl fleet;
    fleet.name = "b";
    fleet.report = ReportKind::Fleet;
    PanelDecl ship2;
    ship2.name = "c";
    declarations.panels = {ship, fleet, ship2};
    ColumnDecl designs;
    designs.name = "d";
    designs.list = ListKind::Designs;
    ColumnDecl ships;
    ships.name = "s";
    declarations.columns = {designs, ships};
    OrderStyle first;
    first.mod = "m";
    first.order = "go";
    first.icon = "first.png";
    // Same mod and order as first, with another icon to show which of the two the lookup returns.
    OrderStyle second = first;
    second.icon = "second.png";
    OrderStyle other;
    other.mod = "n";
    other.order = "go";
    // The style of mod "n" stands in front with the same order name, so a search by order alone
    // would find the wrong one. Of the two that match "m" and "go", the earlier wins.
    declarations.orderStyles = {other, first, second};
    declarations.problems = {{"m", "mod m: one"}, {"n", "mod n: two"}, {"m", "mod m: three"}};

    std::vector<PanelDecl const*> const shipPanels = declarations.panelsFor(ReportKind::Ship);
    ASSERT_EQ(shipPanels.size(), 2U);
    // The lookups return pointers into the declarations' own vectors, in their order, not copies.
    // They hold only as long as those vectors are not changed or destroyed.
    EXPECT_EQ(shipPanels[0], &declarations.panels[0]);
    EXPECT_EQ(shipPanels[1], &declarations.panels[2]);
    EXPECT_TRUE(declarations.panelsFor(ReportKind::System).empty());
    std::vector<ColumnDecl const*> const designColumns = declarations.columnsFor(ListKind::Designs);
    ASSERT_EQ(designColumns.size(), 1U);
    EXPECT_EQ(designColumns[0]->name, "d");
    ASSERT_NE(declarations.findOrderStyle("m", "go"), nullptr);
    EXPECT_EQ(declarations.findOrderStyle("m", "go")->icon, "first.png");
    EXPECT_EQ(declarations.findOrderStyle("m", "stop"), nullptr);
    EXPECT_EQ(declarations.findOrderStyle("M", "go"), nullptr);
    // Gives the texts of one mod in the order they were added and skips those of others between
    // them.
    EXPECT_EQ(declarations.problemsOf("m"), (std::vector<std::string>{"mod m: one", "mod m: three"}));
    EXPECT_TRUE(declarations.problemsOf("x").empty());
}

TEST(UiDeclarations, NamesAndChoices) {
    EXPECT_EQ(reportKindName(ReportKind::Colony), "colony");
    // A number outside the named kinds gives an empty text.
    EXPECT_EQ(reportKindName(static_cast<ReportKind>(9)), "");
    EXPECT_EQ(listKindName(ListKind::Planets), "planets");
    // These lists are the same texts that end the messages "'report' is one of", "'whose' is one
    // of" and "'list' is one of" in the tests above, so quotes, commas and order all count.
    EXPECT_EQ(reportKindChoices(), "\"ship\", \"fleet\", \"planet\", \"colony\", \"system\"");
    EXPECT_EQ(whoseChoices(), "\"any\", \"mine\", \"others\"");
    EXPECT_EQ(listKindChoices(), "\"ships\", \"planets\", \"colonies\", \"designs\"");
}

}  // namespace
}  // namespace vastrel::mods
