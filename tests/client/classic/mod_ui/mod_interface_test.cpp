// The mods' words in the client: the process-wide interface of the enabled
// mods, rebuilt only when the language or the mods change, the lookups of
// each kind of mod-made name with their fallbacks, and the translations in
// the chosen language, its base language, then English.
#include "client/classic/mod_ui/mod_interface.h"

#include "client/classic/signals_mod.h"
#include "client/sample_game.h"

#include "client/classic/mod_ui/mod_labels.h"
#include "client/classic/settings/classic_settings.h"
#include "core/log.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace vastrel::client::classic {
namespace {

using testing::rulesWithSignals;
using testing::sharedSampleRules;

// The language of the settings for one test, "en" again afterwards.
class ModTexts : public ::testing::Test {
protected:
    ModTexts() { (void)testing::sessionSettings(); }
    ~ModTexts() override { classicSettings().language = "en"; }

    static mods::OrderDecl declared(std::string name, std::string label = {}) {
        mods::OrderDecl decl;
        decl.name = std::move(name);
        decl.label = std::move(label);
        return decl;
    }

    // Whether the log's newest line tells of the signals mod's faulty file.
    // Whether the latest build, since the last "switching to" line, warned of
    // the broken declaration (among its other warnings, such as texts a
    // language leaves out).
    static bool warnedLast() {
        std::vector<std::string> const lines = core::recentLogLines();
        for (auto line = lines.rbegin(); line != lines.rend(); ++line) {
            if (line->find("Interface: mod signals: ui/broken.toml") != std::string::npos) return true;
            if (line->find("switching to") != std::string::npos) return false;
        }
        return false;
    }
};

TEST_F(ModTexts, WithoutModsTheKeyIsTheLanguageAndEveryLookupFallsBack) {
    game::Rules const& rules = *sharedSampleRules();
    EXPECT_EQ(modInterfaceKey(rules), "en");
    ModInterface const& none = modInterface(rules);
    EXPECT_TRUE(none.declarations.orderStyles.empty());
    EXPECT_TRUE(none.declarations.problems.empty());
    EXPECT_EQ(modText(rules, "signals", "mod.name", "own words"), "own words");
    EXPECT_EQ(modDisplayName(rules, "signals"), "signals");
    EXPECT_EQ(modOrderLabel(rules, "signals", declared("census")), "census");
    EXPECT_EQ(modOrderLabel(rules, "signals", declared("census", "Take Census")), "Take Census");
    mods::OrderDecl described = declared("census");
    described.description = "Counts.";
    EXPECT_EQ(modOrderDescription(rules, "signals", described), "Counts.");
    mods::OptionDecl option;
    option.name = "tides";
    EXPECT_EQ(modOptionLabel(rules, "signals", option), "tides");
    // A percent sign stays as written.
    option.label = "Tides %s";
    option.description = "how %d high";
    EXPECT_EQ(modOptionLabel(rules, "signals", option), "Tides %s");
    EXPECT_EQ(modOptionDescription(rules, "signals", option), "how %d high");
    EXPECT_EQ(modOptionLabel(rules, mods::DeclaredOption{"signals", option}), "Tides %s");

    mods::PanelDecl panel;
    panel.mod = "signals";
    panel.name = "stats";
    EXPECT_EQ(modPanelTitle(rules, panel), "signals");
    panel.title = "Stats";
    EXPECT_EQ(modPanelTitle(rules, panel), "Stats");
    mods::ColumnDecl column;
    column.mod = "signals";
    column.name = "heat";
    EXPECT_EQ(modColumnLabel(rules, column), "heat");
    mods::EmpirePageDecl page;
    page.mod = "signals";
    page.name = "ledger";
    EXPECT_EQ(modPageTitle(rules, page), "ledger");
    EXPECT_EQ(modPageColumnLabel(rules, page, column, 0), "");
}

TEST_F(ModTexts, ALanguageIsKeptAsWrittenAndLookedUpInItsBaseThenEnglish) {
    auto const rules = rulesWithSignals();
    classicSettings().language = "PT-BR";
    std::string const key = modInterfaceKey(*rules);
    EXPECT_EQ(key.rfind("PT-BR|signals@", 0), 0U) << key;
    // The mod's folder as the path's own units.
    auto const& units = testing::kSignalsMod.native();
    std::string const folder(reinterpret_cast<char const*>(units.data()), units.size() * sizeof(units[0]));
    EXPECT_NE(key.find(":" + folder), std::string::npos) << key;
    EXPECT_EQ(modInterface(*rules).texts.language, "pt-br");

    EXPECT_EQ(modOrderLabel(*rules, "signals", declared("census", "Take Census")), "Recenseamento");
    EXPECT_EQ(modOrderLabel(*rules, "signals", declared("hail")), "Saudar");
    EXPECT_EQ(modDisplayName(*rules, "signals"), "Signals Mod");
    EXPECT_EQ(modOrderLabel(*rules, "signals", declared("salvo", "Fire Salvo")), "Fire Salvo");
    EXPECT_EQ(modText(*rules, "signals", "order.salvo.arg.target", "Target fleet"), "Fleet to fire on");
    // Another mod's id finds none of these texts.
    EXPECT_EQ(modText(*rules, "other", "order.hail.label", "hail"), "hail");

    classicSettings().language = "en";
    EXPECT_EQ(modOrderLabel(*rules, "signals", declared("census", "Take Census")), "Census");
    EXPECT_EQ(modOrderLabel(*rules, "signals", declared("hail")), "Hail (en)");
}

TEST_F(ModTexts, PanelsRowsColumnsAndPagesOfAMod) {
    auto const rules = rulesWithSignals();
    mods::PanelDecl panel;
    panel.mod = "signals";
    panel.name = "stats";
    panel.rows.resize(2);
    panel.rows[0].name = "crew";
    panel.rows[0].label = "Crew";
    panel.rows[1].label = "Heat";
    // No title and no translation of one: the mod's name, as translated.
    EXPECT_EQ(modPanelTitle(*rules, panel), "Signals Mod");
    EXPECT_EQ(modPanelRowLabel(*rules, panel, panel.rows[0], 0), "Crew");
    EXPECT_EQ(modPanelRowLabel(*rules, panel, panel.rows[1], 1), "Heat level");

    mods::ColumnDecl column;
    column.mod = "signals";
    column.name = "heat";
    EXPECT_EQ(modColumnLabel(*rules, column), "heat");
    column.label = "Heat";
    EXPECT_EQ(modColumnLabel(*rules, column), "Heat");
    mods::EmpirePageDecl page;
    page.mod = "signals";
    page.name = "ledger";
    page.title = "Ledger";
    EXPECT_EQ(modPageTitle(*rules, page), "Ledger");
    mods::ColumnDecl nameless;
    nameless.mod = "signals";
    EXPECT_EQ(modPageColumnLabel(*rules, page, nameless, 0), "");

    mods::OrderStyle const* const style = modInterface(*rules).declarations.findOrderStyle("signals", "salvo");
    ASSERT_NE(style, nullptr);
    EXPECT_TRUE(style->icon.empty());
}

TEST_F(ModTexts, TheSameModsBuildOnceAndALanguageChangeBuildsAgain) {
    auto const first = rulesWithSignals();
    classicSettings().language = "de";
    (void)modInterface(*first);
    EXPECT_TRUE(warnedLast());
    std::size_t const builds = modInterfaceBuilds();
    std::vector<std::string> const logged = core::recentLogLines();

    // Another game with the same mods: nothing read again, nothing logged.
    auto const second = rulesWithSignals();
    EXPECT_EQ(modText(*second, "signals", "mod.name", ""), "Signals Mod");
    EXPECT_EQ(modInterfaceBuilds(), builds);
    EXPECT_EQ(core::recentLogLines(), logged);

    for (char const* language : {"fr", "de"}) {
        SCOPED_TRACE(language);
        core::logInfo("switching to {}", language);
        classicSettings().language = language;
        EXPECT_EQ(modText(*second, "signals", "mod.name", ""), "Signals Mod");
        EXPECT_TRUE(warnedLast());
    }
    EXPECT_EQ(modInterfaceBuilds(), builds + 2);

    // A rebuild asks for the keyboard actions to be published again.
    setModActionsPublished(true);
    (void)modInterface(*sharedSampleRules());
    EXPECT_FALSE(modActionsPublished());
}

}  // namespace
}  // namespace vastrel::client::classic
