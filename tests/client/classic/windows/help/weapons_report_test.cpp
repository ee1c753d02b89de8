// The Help window's weapons report drawn one frame at a time on a Dear ImGui
// context without a window, over a small game of the sample data set whose
// weapons a test may change: what the table lists, its range pages, the
// mount chooser, the Export button and the boxes that tell how the export
// went.
#include "help_game.h"

#include "client/app/no_boxes.h"
#include "client/classic/windows/help/weapons_report.h"
#include "client/classic/windows/parts/weapon_lists.h"
#include "client/settings/settings.h"
#include "core/text_encoding.h"
#include "game/rules/rules.h"
#include "ruleset/load.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::client::classic::helptest {
namespace {

namespace fs = std::filesystem;

constexpr char const* kAllowExport = "Allow Export of Weapon And Component Data";

// The tests share one pattern: change the rules or the empire if needed, open the report, let it
// settle, click, then compare the window's fields and the recorded items. Two things reach beyond
// a single window: the session's rules, which tuneRules replaces as a whole, and the saves folder
// in the client settings, which the fixture puts back at the end.
class WeaponsReport : public HelpGame {
protected:
    // Done in the destructor so that the folder is restored even when a failed ASSERT leaves the
    // test body early.
    ~WeaponsReport() override { client::settings().saves_folder = savedFolder; }

    // The game's rules made again from the sample data set as the test
    // changes it.
    void tuneRules(std::function<void(ruleset::Ruleset&)> const& tune) {
        // Loaded from disk on every call, so the changes of an earlier call are not carried over.
        ruleset::LoadResult loaded = ruleset::loadRuleset(testing::kSampleInstall / "Data");
        ASSERT_TRUE(loaded.ruleset.has_value());
        tune(*loaded.ruleset);
        // The session holds its rules as const, so a change means a new object in place of the old
        // one. Take component indexes from the new rules, and keep no reference into the old ones.
        session->rules = std::make_shared<game::Rules const>(std::move(*loaded.ruleset), testing::kSampleInstall);
    }
    // Gives the index of the first component of that name. An unknown name fails the test but
    // still returns 0, so the caller goes on with component 0.
    [[nodiscard]] static std::uint32_t componentNamed(ruleset::Ruleset const& rules, std::string_view name) {
        for (std::uint32_t i = 0; i < rules.components.size(); ++i) {
            if (rules.components[i].name == name) return i;
        }
        ADD_FAILURE() << name;
        return 0;
    }
    // The item's upper edge as last recorded; it grows downwards, so a larger value lies lower in
    // the window. A missing item fails the test and gives 0 rather than following a null pointer.
    [[nodiscard]] static float topOf(std::string_view item) {
        script::UiItem const* const found = vastrel::testing::recordedItem(item);
        EXPECT_NE(found, nullptr) << item;
        return found != nullptr ? found->rect.top : 0;
    }
    // Counted afresh on each call, so it follows the rules tuneRules set last.
    [[nodiscard]] std::size_t known() { return knownWeapons(rules(), empire(), 0, false).size(); }
    [[nodiscard]] static int openPopups() { return ImGui::GetCurrentContext()->OpenPopupStack.Size; }

    // Read while the fixture is built, before a test body can change the setting.
    std::string savedFolder = client::settings().saves_folder;
};

TEST_F(WeaponsReport, AnEmpireThatKnowsNoWeaponSeesAnEmptyTable) {
    empire().research.tech_levels.clear();
    open("Weapons Report");
    ASSERT_TRUE(settle());
    EXPECT_TRUE(window->weaponsMode);
    EXPECT_TRUE(shown("No known weapon matches."));
    // The line is checked twice: through the function that words it, and then as literal text, so
    // that a change of wording fails here. Page 0 reads as "ranges 1 to 10".
    EXPECT_TRUE(shown(weaponsSummary(0, "Normal Mount", 0)));
    EXPECT_TRUE(shown("- 0 known, Normal Mount, damage at ranges 1 to 10. Right-click a weapon for its report."));
}

TEST_F(WeaponsReport, OnlyLatestKeepsTheLastOfEachRunOfAFamily) {
    tuneRules([](ruleset::Ruleset& rules) {
        // Three of one family in a row, and a pair of one family apart.
        rules.components[componentNamed(rules, "Arc Splitter")].family =
            rules.components[componentNamed(rules, "Pulse Lance I")].family;
        rules.components[componentNamed(rules, "Needle Torpedo")].family =
            rules.components[componentNamed(rules, "Ion Scrambler")].family;
    });
    open("weapons");
    ASSERT_TRUE(settle());
    for (char const* name : {"Pulse Lance I", "Pulse Lance II", "Arc Splitter", "Ion Scrambler", "Needle Torpedo"})
        EXPECT_TRUE(shown(name)) << name;
    // Only neighbours of one family are thinned out. Pulse Lance I, Pulse Lance II and Arc
    // Splitter form one run, of which the last stays; Ion Scrambler and Needle Torpedo share a
    // family too, but each ends a run of its own, so both stay.
    ASSERT_TRUE(click("Only Latest"));
    EXPECT_TRUE(window->onlyLatest);
    EXPECT_FALSE(shown("Pulse Lance I"));
    EXPECT_FALSE(shown("Pulse Lance II"));
    EXPECT_TRUE(shown("Arc Splitter"));
    EXPECT_TRUE(shown("Ion Scrambler")) << "another family stands between it and its kin";
    EXPECT_TRUE(shown("Shield Breaker"));
    EXPECT_TRUE(shown("Needle Torpedo"));
    ASSERT_TRUE(click("Only Latest"));
    EXPECT_TRUE(shown("Pulse Lance I"));
}

TEST_F(WeaponsReport, TheTypeButtonsFilterTheTable) {
    open("weapons");
    ASSERT_TRUE(settle());
    // Seeking is checked by number and by rows; for Point Defense (4) and Warhead (3) only the
    // filter's number is checked.
    ASSERT_TRUE(click("Seeking"));
    EXPECT_EQ(window->weaponTypeFilter, 2);
    EXPECT_TRUE(shown("Needle Torpedo"));
    EXPECT_FALSE(shown("Pulse Lance I"));
    ASSERT_TRUE(click("Point Defense"));
    EXPECT_EQ(window->weaponTypeFilter, 4);
    ASSERT_TRUE(click("Warhead"));
    EXPECT_EQ(window->weaponTypeFilter, 3);
    ASSERT_TRUE(click("All"));
    EXPECT_TRUE(shown("Pulse Lance I"));
    EXPECT_TRUE(shown("Needle Torpedo"));
}

TEST_F(WeaponsReport, TheSecondPageShowsTheDamageOfRanges11To20) {
    std::uint32_t lance = 0;
    tuneRules([&](ruleset::Ruleset& rules) {
        lance = componentNamed(rules, "Pulse Lance I");
        // Twelve values, the first for range 1. Ranges 11 and 12 therefore still read 7, while 13
        // to 20 lie past the end and read "-".
        rules.components[lance].weapon.damageAtRange.assign(12, 7);
    });
    open("weapons");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(click("Dmg 11-20"));
    EXPECT_EQ(window->rangePage, 1);
    EXPECT_TRUE(shown(weaponsSummary(known(), "Normal Mount", 1)));
    std::vector<std::string> cells;
    // The cells are asked of damageCell directly, not read from the drawn table; -1 stands for the
    // normal mount.
    for (std::int32_t range = 11; range <= 20; ++range) cells.push_back(damageCell(rules(), lance, -1, range));
    EXPECT_EQ(cells, (std::vector<std::string>{"7", "7", "-", "-", "-", "-", "-", "-", "-", "-"}));
    ASSERT_TRUE(click("Dmg 1-10"));
    EXPECT_EQ(window->rangePage, 0);
}

TEST_F(WeaponsReport, WithoutAHullTheChooserOffersOnlyNormalMountAndCancelReturnsToIt) {
    open("weapons");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(click("Weapon Mount"));
    EXPECT_TRUE(window->hullMounts.empty());
    // ImGui does not draw what follows "##"; it only keeps the ids apart. Row mount0 is the normal
    // mount, and a hull's own mounts start at mount1.
    EXPECT_TRUE(shown("Normal Mount##mount0"));
    EXPECT_FALSE(shown("Normal Mount##mount1"));
    ASSERT_TRUE(click("Cancel"));
    EXPECT_EQ(window->mountFilter, -1);
    EXPECT_EQ(openPopups(), 0);
}

TEST_F(WeaponsReport, AChosenMountShowsAndCancellingTheChooserTakesItAway) {
    // The designer names the hull it was designing.
    std::optional<std::uint32_t> withMounts;
    // Tries one hull after another, each in a new window, because the hull is handed over when the
    // screen is made. The loop stops at the first hull with a mount and leaves its window in place
    // with the chooser open, which the click on the mount below relies on.
    for (std::uint32_t hull = 0; hull < rules().vehicleSizes.size() && !withMounts; ++hull) {
        ScreenArgs args;
        args.text = "weapons";
        args.hull = static_cast<std::int32_t>(hull);
        std::unique_ptr<Screen> made = makeHelpScreen(ScreenId::Help, std::move(args));
        window.reset(dynamic_cast<HelpScreen*>(made.release()));
        ASSERT_TRUE(settle());
        ASSERT_TRUE(click("Weapon Mount"));
        if (!window->hullMounts.empty()) withMounts = hull;
    }
    ASSERT_TRUE(withMounts.has_value()) << "a hull of the sample takes a mount";
    EXPECT_EQ(window->hull, withMounts);
    std::uint32_t const mount = window->hullMounts.front();
    std::string const name = rules().mounts[mount].longName;
    ASSERT_TRUE(click(name + "##mount1"));
    // The filter holds the mount's index in the rules, not its row in the chooser.
    EXPECT_EQ(window->mountFilter, static_cast<std::int32_t>(mount));
    EXPECT_TRUE(shown(weaponsSummary(known(), name, 0))) << "the mount's figures show";
    ASSERT_TRUE(click("Weapon Mount"));
    ASSERT_TRUE(click("Cancel"));
    // Cancel goes back to the normal mount, not to the mount chosen before.
    EXPECT_EQ(window->mountFilter, -1);
}

TEST_F(WeaponsReport, ExportOnlyWhenTheDataSetAllowsIt) {
    open("weapons");
    ASSERT_TRUE(settle());
    EXPECT_FALSE(shown("Export"));
    float const withoutExport = topOf("Help Topics");
    // The rules change under a window that is already open, so the button has to follow the
    // setting as the window is drawn, not as it was when opened.
    tuneRules([](ruleset::Ruleset& rules) { rules.settings.set(kAllowExport, "True"); });
    ASSERT_TRUE(settle());
    EXPECT_TRUE(shown("Export"));
    EXPECT_GT(topOf("Help Topics"), withoutExport) << "the Export button takes a slot of its own";
    EXPECT_LT(topOf("Export"), topOf("Help Topics"));
}

TEST_F(WeaponsReport, ASavesFolderThatCannotBeWrittenGivesFourFailuresOneAfterAnother) {
    test::TempFolder temp;
    // A plain file stands where a parent folder would be needed, so the saves folder cannot be
    // made, whatever rights the test runs with.
    test::writeFile(temp.path() / "file", "not a folder");
    fs::path const folder = temp.path() / "file" / "saves";
    client::settings().saves_folder = core::pathToUtf8(folder);
    tuneRules([](ruleset::Ruleset& rules) { rules.settings.set(kAllowExport, "True"); });
    open("weapons");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(click("Export"));
    // The order of the files matters: each box must be answered before the next one shows.
    for (char const* file : {"Weapons.txt", "Comps.txt", "WeaponFamilies.txt", "CompFamilies.txt"}) {
        std::string const text =
            "The file \"" + core::pathToUtf8(folder / file) + "\" could not be exported.";
        // The next box opens on the frame after the last one closed and
        // takes its size on the one after that.
        ASSERT_TRUE(settle());
        ASSERT_TRUE(shown(text)) << file;
        EXPECT_EQ(openPopups(), 1) << "one box at a time";
        ASSERT_TRUE(click("OK"));
        EXPECT_FALSE(shown(text));
    }
    EXPECT_TRUE(window->exportMessages.empty());
    EXPECT_EQ(openPopups(), 0);
}

TEST_F(WeaponsReport, WithoutBoxesTheExportsMessagesAreOnlyLogged) {
    tuneRules([](ruleset::Ruleset& rules) { rules.settings.set(kAllowExport, "True"); });
    open("weapons");
    ASSERT_TRUE(settle());
    // This switch outlives the test. The click's result is therefore kept and asserted only after
    // the switch is off again, so that a failure cannot leave the boxes disabled for later tests.
    setNoBoxes(true);
    bool const open = click("Export");
    // One frame for each of the four files' messages.
    for (int frames = 0; frames < 4; ++frames) (void)frame();
    setNoBoxes(false);
    ASSERT_TRUE(open);
    EXPECT_TRUE(window->exportMessages.empty()) << "each message was logged in its frame";
    EXPECT_EQ(openPopups(), 0);
    EXPECT_FALSE(shown("OK"));
}

TEST_F(WeaponsReport, HelpTopicsLeavesTheTopicsAsTheyWere) {
    open("Facilities");
    ASSERT_TRUE(settle());
    // A copy, so it still holds the old selection after the window has gone to the report and
    // back.
    HelpItem const before = chosen();
    ASSERT_TRUE(click("Weapons Report"));
    EXPECT_TRUE(window->weaponsMode);
    EXPECT_TRUE(shown("Only Latest"));
    ASSERT_TRUE(click("Help Topics"));
    EXPECT_FALSE(window->weaponsMode);
    EXPECT_EQ(window->topic, 2);
    EXPECT_TRUE(chosen().sameEntry(before));
}

TEST_F(WeaponsReport, ARightClickOnAWeaponOpensItsReportWithTheMount) {
    open("weapons");
    ASSERT_TRUE(settle());
    ASSERT_TRUE(click("Pulse Lance I", ImGuiMouseButton_Right));
    EXPECT_EQ(window->itemReport.item.kind, ItemKind::Component);
    EXPECT_EQ(rules().components[window->itemReport.item.index].name, "Pulse Lance I");
    // No mount was chosen, so the report gets -1, the same value mountFilter has for the normal
    // mount.
    EXPECT_EQ(window->itemReport.item.mount, -1);
    EXPECT_EQ(openPopups(), 1);
}

}  // namespace
}  // namespace vastrel::client::classic::helptest
