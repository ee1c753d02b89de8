// The translation example of docs/sdk/interface.md, taken from the page as
// it is written into a mod with the order it names: with the language set
// to German every label of the panel reads the German text, and with a
// language the mod has no file for the declaration's own words.
#include "client/classic/mod_ui/mod_interface.h"
#include "client/classic/mod_ui/mod_labels.h"
#include "client/classic/mod_ui/mod_panels.h"
#include "client/classic/mod_ui/mod_problems.h"
#include "client/classic/settings/classic_settings.h"
#include "client/classic/signals_mod.h"
#include "client/sample_game.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using Texts = std::vector<std::string>;

// The indented block after the paragraph that ends with `lead`, without
// its indent.
std::string blockAfter(std::string const& document, std::string_view lead) {
    // Only the first place the lead occurs counts. A lead that is not in the page gives an empty
    // string, which the starts_with checks in the test then turn into a failure.
    std::size_t at = document.find(lead);
    if (at == std::string::npos) return {};
    at = document.find('\n', at) + 1;
    std::string block;
    while (at < document.size()) {
        std::size_t end = document.find('\n', at);
        if (end == std::string::npos) end = document.size();
        std::string_view const line(document.data() + at, end - at);
        // The first line with text but without four leading spaces ends the block. Empty lines do
        // not end it, so a block of several tables separated by blank lines is read whole.
        if (!line.empty() && !line.starts_with("    ")) break;
        if (line.empty() && block.empty()) {
            at = end + 1;
            continue;
        }
        // The line "    [[panel]]" becomes "[[panel]]\n", while an empty line adds just its
        // newline, as it has no indent to cut.
        block += line.empty() ? std::string_view() : line.substr(4);
        block += '\n';
        at = end + 1;
    }
    return block;
}

// Sets the process-wide language for one scope. The destructor goes back to "en" whatever was set
// before, so scopes must not be nested. Copying is deleted because the end of a copy would reset
// the language while the original is still in use.
struct Language {
    explicit Language(std::string tag) { classicSettings().language = std::move(tag); }
    ~Language() { classicSettings().language = "en"; }
    Language(Language const&) = delete;
    Language& operator=(Language const&) = delete;
};

struct Shown {
    std::string mod;
    std::string title;
    Texts rows;
    std::string button;
};

// Looks up every text at the time of the call, so the language in force then decides the result.
// Without a panel named "shields" the title, rows and button stay empty and the comparisons fail.
Shown shownIn(game::Rules const& rules) {
    Shown shown;
    shown.mod = modDisplayName(rules, "example.shields");
    for (mods::PanelDecl const& panel : modInterface(rules).declarations.panels) {
        if (panel.name != "shields") continue;
        shown.title = modPanelTitle(rules, panel);
        for (std::size_t i = 0; i < panel.rows.size(); ++i) {
            shown.rows.push_back(modPanelRowLabel(rules, panel, panel.rows[i], i));
        }
        if (!panel.buttons.empty()) shown.button = modButtonLabel(rules, panel, panel.buttons.front());
    }
    return shown;
}

TEST(ModTranslationExample, TheGermanTextsAppearWithTheLanguageSet) {
    (void)testing::sessionSettings();
    std::string const document =
        test::readFile(fs::path(VASTREL_TEST_DATA).parent_path().parent_path() / "docs" / "sdk" / "interface.md");
    std::string const declarations = blockAfter(document, "`ui/translated.toml`:");
    std::string const german = blockAfter(document, "and its `text/de.toml`:");
    ASSERT_TRUE(declarations.starts_with("[[panel]]\n")) << declarations;
    ASSERT_TRUE(german.starts_with("mod.name = ")) << german;

    test::TempFolder folder;
    fs::path const mod = folder.path() / "shields";
    // The id here must match the one shownIn asks for, and the name is what the mod is called when
    // no translation applies.
    test::writeFile(mod / "mod.toml", "[mod]\nid = \"example.shields\"\nname = \"Shields\"\nversion = \"1.0\"\n"
                                      "api = 1\n\n[[rules.orders]]\nname = \"overcharge\"\nlabel = \"Overcharge\"\n"
                                      "applies_to = \"vehicle\"\n");
    test::writeFile(mod / "ui" / "translated.toml", declarations);
    test::writeFile(mod / "text" / "de.toml", german);
    // The rules are built once, before a language is chosen, and serve both scopes below. This
    // shows that switching language needs no reload of the mod.
    std::shared_ptr<game::Rules const> const rules = testing::rulesWithModFolders({mod}, "translation-example-cache");

    {
        Language const chosen("de");
        EXPECT_EQ(modInterfaceProblems(modInterface(*rules)), Texts{});
        Shown const shown = shownIn(*rules);
        EXPECT_EQ(shown.mod, "Schildmodul");
        EXPECT_EQ(shown.title, "Schilde");
        EXPECT_EQ(shown.rows, (Texts{"Besatzung", "Bezeichnung"}));
        EXPECT_EQ(shown.button, "Überladen!");
    }
    {
        // The mod folder has just de.toml, so nothing matches "fr".
        Language const chosen("fr");
        Shown const shown = shownIn(*rules);
        EXPECT_EQ(shown.mod, "Shields");
        EXPECT_EQ(shown.title, "Shields");
        EXPECT_EQ(shown.rows, (Texts{"Crew", "Name"}));
        EXPECT_EQ(shown.button, "Overcharge");
    }
}

}  // namespace
}  // namespace vastrel::client::classic
