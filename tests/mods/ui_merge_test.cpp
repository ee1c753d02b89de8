// The interface declarations of several mods gathered in load order: which
// files are read and in what order, names used twice, icons, references to
// other mods' orders and the first style of an order.
#include "mods/ui_merge.h"

#include "mods/manifest.h"
#include "mods/ui_texts.h"

#include "package_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::mods {
namespace {

using testing::ModFile;
using testing::writeModFolder;
using Texts = std::vector<std::string>;

// Passed to writeModFolder as manifest text, so the mod declares an order "boost" that styles and
// buttons can refer to.
constexpr char const* kBoostOrder = R"(
[[rules.orders]]
name = "boost"
applies_to = "vehicle"
)";

// Exactly five lines of text. Tests join these pieces and expect problems at fixed lines, so
// whatever follows a panel starts five lines further down. The row gives the panel something to
// show besides buttons.
std::string panelText(std::string const& name) {
    return "[[panel]]\nname = \"" + name + "\"\nreport = \"ship\"\n[[panel.row]]\nfield = \"name\"\n";
}

// Four lines, with a list name and a field that the reader accepts.
std::string columnText(std::string const& name) {
    return "[[column]]\nname = \"" + name + "\"\nlist = \"ships\"\nfield = \"name\"\n";
}

// Four lines; the nested column gives the page its content.
std::string pageText(std::string const& name) {
    return "[[empire_page]]\nname = \"" + name + "\"\n[[empire_page.column]]\nfield = \"name\"\n";
}

// The order is a bare name for one of the mod's own orders, or "mod:name" for another mod's, as in
// "other.mod:boost".
std::string styleText(std::string const& order, std::string const& key, std::string const& icon = "") {
    std::string text = "[[order]]\nname = \"" + order + "\"\nkey = \"" + key + "\"\n";
    // With no icon the key is left out of the text altogether, which differs from writing an empty
    // one.
    if (!icon.empty()) text += "icon = \"" + icon + "\"\n";
    return text;
}

// "<mod>/<name>:<file>:<line>" of each panel, in order.
Texts panelsOf(UiDeclarations const& read) {
    Texts found;
    for (PanelDecl const& panel : read.panels) {
        found.push_back(panel.mod + "/" + panel.name + ":" + panel.file + ":" + std::to_string(panel.line));
    }
    return found;
}

// Keeps the order in which the problems were recorded, so comparing with a list also checks that
// order.
Texts messagesOf(UiDeclarations const& read) {
    Texts found;
    for (UiProblem const& problem : read.problems) found.push_back(problem.message);
    return found;
}

// The ending .toml is matched with case ignored, while ui/x.PY does not make "cases" a script mod.
// A .py file in a subfolder of ui counts, but a .toml file there is not read.
TEST(UiMerge, WhichFilesAreReadAndWhichMakeAScriptMod) {
    test::TempFolder temp;
    std::vector<ModFile> cases{
        {"ui/Panels.TOML", panelText("read")}, {"ui/x.PY", ""}, {"ui/notes.txt", "not read"}};
    // A folder "UI" beside "ui" is another folder, not read, where the file
    // system keeps the two apart; elsewhere it is the same folder.
    if (test::namesDifferingInCaseAreApart()) cases.push_back({"UI/panels.toml", panelText("upper_folder")});
    std::vector<Package> const packages{
        writeModFolder(temp, "scripts", "scripts.only", {{"ui/values.py", ""}}),
        writeModFolder(temp, "tools", "tools.only", {{"ui/tools/util.py", ""}, {"ui/tools/extra.toml", "broken ="}}),
        writeModFolder(temp, "cases", "cases", cases),
    };
    UiDeclarations const read = readUiDeclarations(packages);
    EXPECT_EQ(read.scriptMods, (Texts{"scripts.only", "tools.only"}));
    EXPECT_EQ(panelsOf(read), (Texts{"cases/read:ui/Panels.TOML:1"}));
    // The broken ui/tools/extra.toml would leave a message here if it were parsed, and
    // ui/notes.txt is passed over without one.
    EXPECT_EQ(messagesOf(read), Texts{});
}

// A declaration or translation file larger than its reader takes is named
// with its size, however large: one past what a file is ever read to was
// once taken for an empty file without a word.
TEST(UiMerge, AFileLargerThanItsReaderTakesIsNamedUnread) {
    struct Case {
        char const* what;
        // The folder decides which reader must object: ui/ belongs to readUiDeclarations, text/ to
        // UiTexts::addMod.
        char const* path;
        std::uint64_t size;
        std::string problem;
    };
    // 2^26 + 1 = 67108865 bytes, one more than 64 MiB.
    std::uint64_t const huge = (std::uint64_t{1} << 26) + 1;
    std::vector<Case> const cases{
        {"a declaration file past 1 MiB", "ui/big.toml", kMaxManifestBytes + 1,
         "mod big: ui/big.toml: an interface declaration file may hold at most 1048576 bytes; this one holds 1048577"},
        {"a declaration file past 64 MiB", "ui/big.toml", huge,
         "mod big: ui/big.toml: an interface declaration file may hold at most 1048576 bytes; this one holds " +
             std::to_string(huge)},
        {"a translation past 64 MiB", "text/fr.toml", huge,
         "mod big: text/fr.toml: a translation file may hold at most 1048576 bytes; this one holds " +
             std::to_string(huge)},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // A new folder for each case, so the large file of one case is not found by the next.
        test::TempFolder temp;
        // The file is written small first because resize_file needs an existing file to enlarge.
        Package const package = writeModFolder(temp, "big", "big", {{c.path, "# comment\n"}});
        // Made large without taking room: the reader must not read it.
        std::filesystem::resize_file(temp.path() / "big" / c.path, c.size);
        std::vector<Package> const packages{package};
        UiDeclarations const read = readUiDeclarations(packages);
        UiTexts texts;
        texts.addMod(package);
        Texts problems = messagesOf(read);
        // Both readers run in each case and their problems are joined. The comparison then shows
        // that one reader names the file once and that the other says nothing about it.
        problems.insert(problems.end(), texts.problems.begin(), texts.problems.end());
        EXPECT_EQ(problems, Texts{c.problem});
    }
}

// A name must be unique among declarations of one kind within one mod. The same name in another
// mod, or for another kind of declaration in the same mod, is no clash.
TEST(UiMerge, NamesUsedTwiceWithinAModLoseTheLaterOne) {
    test::TempFolder temp;
    // ui/a.toml is read before ui/B.toml, though not in byte order: its x
    // stays.
    std::vector<Package> const packages{
        writeModFolder(temp, "first", "first",
                       {{"ui/B.toml", panelText("x") + columnText("c") + pageText("p")},
                        {"ui/a.toml", "\n" + panelText("x") + columnText("c") + pageText("p") + columnText("x")},
                        {"ui/c.toml", panelText("y") + panelText("y")}}),
        writeModFolder(temp, "second", "second", {{"ui/panels.toml", panelText("x")}}),
    };
    UiDeclarations const read = readUiDeclarations(packages);
    EXPECT_EQ(panelsOf(read), (Texts{"first/x:ui/a.toml:2", "second/x:ui/panels.toml:1"}));
    ASSERT_EQ(read.columns.size(), 2U);
    EXPECT_EQ(read.columns[0].file + "/" + read.columns[0].name, "ui/a.toml/c");
    EXPECT_EQ(read.columns[1].name, "x");  // a column may share a panel's name
    ASSERT_EQ(read.empirePages.size(), 1U);
    EXPECT_EQ(read.empirePages[0].file, "ui/a.toml");
    // Within one file the file's reader refuses the second y, and with it
    // the whole file.
    EXPECT_EQ(messagesOf(read), (Texts{"mod first: ui/B.toml:1: another panel is named 'x'",
                                       "mod first: ui/B.toml:6: another column is named 'c'",
                                       "mod first: ui/B.toml:10: another empire page is named 'p'",
                                       "mod first: ui/c.toml:7: the mod has another panel named 'y'"}));
    // The x of "second" repeats a name of "first", and neither mod is told of it.
    EXPECT_EQ(read.problemsOf("second"), Texts{});
    EXPECT_EQ(read.problemsOf("first").size(), 4U);
}

// An error in one declaration also discards the valid ones of the same file: "kept_not" is well
// formed but shares its file with a bad column. Other files of the mod are still read.
TEST(UiMerge, AFileWithAnyErrorGivesNothing) {
    test::TempFolder temp;
    std::vector<Package> const packages{
        writeModFolder(temp, "mod", "mod",
                       {{"ui/bad.toml", panelText("kept_not") + "[[column]]\nname = \"c\"\nlist = \"boats\"\n"},
                        {"ui/good.toml", panelText("good")}}),
    };
    UiDeclarations const read = readUiDeclarations(packages);
    EXPECT_EQ(panelsOf(read), (Texts{"mod/good:ui/good.toml:1"}));
    EXPECT_TRUE(read.columns.empty());
    EXPECT_EQ(messagesOf(read),
              (Texts{"mod mod: ui/bad.toml:8: 'list' is one of \"ships\", \"planets\", \"colonies\", \"designs\"",
                     "mod mod: ui/bad.toml:6: a value needs one of field, mod_data, ability or value"}));
}

// The manifest declares both orders, so the icon is the one thing that can be wrong with either
// style. Icon paths are looked up below assets/.
TEST(UiMerge, AnIconNotInTheModIsDroppedAndTheStyleKept) {
    test::TempFolder temp;
    std::vector<Package> const packages{
        writeModFolder(temp, "mod", "mod",
                       {{"ui/orders.toml", styleText("boost", "F5", "icons/go.png") +
                                               styleText("other", "F6", "icons/Found.PNG")},
                        {"assets/ICONS/found.png", "picture"}},
                       std::string(kBoostOrder) + "\n[[rules.orders]]\nname = \"other\"\n"),
    };
    UiDeclarations const read = readUiDeclarations(packages);
    EXPECT_EQ(messagesOf(read), (Texts{"mod mod: ui/orders.toml:1: the icon assets/icons/go.png is not in the mod"}));
    ASSERT_EQ(read.orderStyles.size(), 2U);
    // The missing icon is cleared rather than kept as a path that leads nowhere; the key beside it
    // survives.
    EXPECT_EQ(read.orderStyles[0].icon, "");
    EXPECT_EQ(read.orderStyles[0].key, "F5");
    EXPECT_EQ(read.orderStyles[1].icon, "icons/Found.PNG");  // found with case ignored, kept as written
}

constexpr char const* kReferences = R"([[button]]
name = "lone"
report = "ship"
order = "gone.mod:jump"

[[panel]]
name = "half"
report = "fleet"
[[panel.button]]
order = "other.mod:boost"
[[panel.button]]
order = "gone.mod:jump"

[[panel]]
name = "emptied"
report = "fleet"
[[panel.button]]
order = "other.mod:missing"

[[panel]]
name = "rows"
report = "fleet"
[[panel.row]]
field = "name"
[[panel.button]]
order = "other.mod:missing"

[[order]]
name = "other.mod:boost"
key = "F5"

[[order]]
name = "other.mod:missing"
)";

// A reference can fail in two ways: its mod is not in the list, or the mod is there but declares
// no such order. Each gives its own message, and the button or style that made the reference is
// dropped.
TEST(UiMerge, OrdersOfOtherModsMustBeDeclaredByAModOfTheList) {
    test::TempFolder temp;
    Package const panels = writeModFolder(temp, "panels", "panels.mod", {{"ui/refs.toml", kReferences}});
    Package const other = writeModFolder(temp, "other", "other.mod", {}, kBoostOrder);
    // The mod referred to comes after the one that refers to it, so the lookup must cover the
    // whole list and not just the mods already read.
    std::vector<Package> const packages{panels, other};
    UiDeclarations const read = readUiDeclarations(packages);
    std::string const at = "mod panels.mod: ui/refs.toml:";
    EXPECT_EQ(messagesOf(read), (Texts{at + "4: the order gone.mod:jump is of a mod that is not loaded (left out)",
                                       at + "12: the order gone.mod:jump is of a mod that is not loaded (left out)",
                                       at + "18: the mod other.mod declares no order 'missing' (left out)",
                                       at + "26: the mod other.mod declares no order 'missing' (left out)",
                                       at + "32: the mod other.mod declares no order 'missing' (left out)"}));
    // The lone button and the panel of only a missing order go silently.
    EXPECT_EQ(panelsOf(read), (Texts{"panels.mod/half:ui/refs.toml:6", "panels.mod/rows:ui/refs.toml:20"}));
    // "half" loses its button for gone.mod and stays because the one for other.mod:boost resolves.
    ASSERT_EQ(read.panels[0].buttons.size(), 1U);
    // The mod's prefix is split off, leaving the bare order name.
    EXPECT_EQ(read.panels[0].buttons[0].order, "boost");
    // "rows" stays without buttons because it still has a row to show.
    EXPECT_TRUE(read.panels[1].buttons.empty());
    ASSERT_EQ(read.orderStyles.size(), 1U);
    // A style is found under the mod that owns the order, not under panels.mod, which wrote the
    // style.
    EXPECT_NE(read.findOrderStyle("other.mod", "boost"), nullptr);

    // Alone, the mod finds no other mod at all.
    UiDeclarations const alone = readUiDeclarations(std::span<Package const>(&panels, 1));
    Texts const reasons{"4: the order gone.mod:jump is of a mod that is not loaded (left out)",
                        "10: the order other.mod:boost is of a mod that is not loaded (left out)",
                        "12: the order gone.mod:jump is of a mod that is not loaded (left out)",
                        "18: the order other.mod:missing is of a mod that is not loaded (left out)",
                        "26: the order other.mod:missing is of a mod that is not loaded (left out)",
                        "28: the order other.mod:boost is of a mod that is not loaded (left out)",
                        "32: the order other.mod:missing is of a mod that is not loaded (left out)"};
    Texts expected;
    for (std::string const& reason : reasons) expected.push_back(at + reason);
    EXPECT_EQ(alone.problemsOf("panels.mod"), expected);
    // "half" has now lost both buttons and has no row, so it goes as "emptied" does.
    EXPECT_EQ(panelsOf(alone), (Texts{"panels.mod/rows:ui/refs.toml:20"}));
    EXPECT_TRUE(alone.orderStyles.empty());
}

// Within a mod the first file read wins, here ui/a.toml over ui/b.toml; across mods the earlier in
// the list wins, so F1 beats both F2 and F3.
TEST(UiMerge, TheFirstStyleOfAnOrderWins) {
    test::TempFolder temp;
    std::vector<Package> const packages{
        writeModFolder(temp, "other", "other.mod",
                       {{"ui/a.toml", styleText("boost", "F1")}, {"ui/b.toml", styleText("boost", "F2")}},
                       kBoostOrder),
        writeModFolder(temp, "later", "later.mod", {{"ui/a.toml", styleText("other.mod:boost", "F3")}}),
    };
    UiDeclarations const read = readUiDeclarations(packages);
    // Unlike a panel name used twice within a mod, a further style for the same order is dropped
    // without a message.
    EXPECT_EQ(messagesOf(read), Texts{});
    ASSERT_EQ(read.orderStyles.size(), 1U);
    EXPECT_EQ(read.orderStyles[0].key, "F1");
    EXPECT_EQ(read.orderStyles[0].file, "ui/a.toml");
}

// Problems count as content too, so true also means that nothing was reported. A list added to
// UiDeclarations has to be added here, or these tests would overlook it.
bool isEmpty(UiDeclarations const& read) {
    return read.panels.empty() && read.columns.empty() && read.empirePages.empty() && read.orderStyles.empty() &&
           read.problems.empty() && read.scriptMods.empty();
}

TEST(UiMerge, ModsThatAddNothing) {
    EXPECT_TRUE(isEmpty(readUiDeclarations({})));

    test::TempFolder temp;
    // The empty id makes the package a classic one. Its script and its valid panel would both show
    // in the result if its ui folder were read.
    Package classic = writeModFolder(temp, "classic", "", {{"ui/values.py", ""}, {"ui/x.toml", panelText("x")}});
    ASSERT_TRUE(classic.classic);
    Package unmarked = writeModFolder(temp, "unmarked", "unmarked", {{"ui/values.py", ""}, {"ui/x.toml", "bad ="}});
    // Clears this one bit and keeps the others. Reading goes by the mark and not by what lies in
    // the folder: ui/x.toml is broken and would give a problem if it were opened.
    unmarked.holds &= ~std::uint32_t{kHoldsInterface};
    // A translation file alone is no interface declaration.
    Package const plain = writeModFolder(temp, "plain", "plain", {{"text/en.toml", "a = \"b\""}});
    std::vector<Package> const packages{classic, unmarked, plain};
    EXPECT_TRUE(isEmpty(readUiDeclarations(packages)));
}

}  // namespace
}  // namespace vastrel::mods
