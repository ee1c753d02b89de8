// The item texts the item reports, the Help window and the design windows
// share, over small data sets of our own, and the Help detail page's
// header and the Hotkeys rows on a Dear ImGui context without a window.
#include "client/classic/reports/help_detail.h"
#include "client/classic/reports/item_texts.h"

#include "client/classic/kit/ui_context.h"
#include "client/input/key_chord.h"
#include "client/script/headless_imgui.h"
#include "game/abilities/ability.h"
#include "game/rules/rules.h"
#include "game/rules/rules_fixture.h"

#include <gtest/gtest.h>
#include <imgui.h>

#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

// Checks the short texts built from abilities, requirements, vehicle types, treaties, weapons and
// mounts, then the layout of the detail page's header and the rows of hotkeys by group name. The
// text tests call plain functions on small rule sets made in place. The header test needs a
// running Dear ImGui frame, since it measures and draws text. Many cases feed indexes or values
// out of range, which must give a fallback text and not a failure.
game::Ability described(std::string description, std::string value1) {
    return game::Ability{"Shield Generation", std::move(description), std::move(value1), "0"};
}

TEST(ItemTexts, AbilityLines) {
    struct Case {
        game::Ability ability;
        int percent;
        char const* text;
    };
    // The token is replaced by the first value scaled by the percentage, each time it appears: 30
    // * 50 / 100 = 15. Division drops the fraction towards zero, so -7 at 50 gives -3, and a value
    // that is no number counts as 0. The largest 64-bit value times 100 would overflow; the
    // expected text is that limit divided by 100. With no description the name stands with its
    // values, where an empty or zero first value drops both and an empty or zero second drops only
    // itself.
    Case const cases[] = {
        {described("Makes [%ShieldPointsGenerated] shield points.", "30"), 50, "Makes 15 shield points."},
        {described("[%ShieldPointsGenerated] now, [%ShieldPointsGenerated] later", "30"), 50, "15 now, 15 later"},
        {described("No token here.", "30"), 50, "No token here."},
        {described("Makes [%ShieldPointsGenerated].", "many"), 100, "Makes 0."},
        {described("Makes [%ShieldPointsGenerated].", "-7"), 50, "Makes -3."},
        {described("Big [%ShieldPointsGenerated]", "9223372036854775807"), 100, "Big 92233720368547758"},
        {game::Ability{"Armor", "", "0", "5"}, 100, "Armor"},
        {game::Ability{"Armor", "", "", "5"}, 100, "Armor"},
        {game::Ability{"Armor", "", "20", "0"}, 100, "Armor (20)"},
        {game::Ability{"Armor", "", "20", ""}, 100, "Armor (20)"},
        {game::Ability{"Armor", "", "20", "5"}, 100, "Armor (20, 5)"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(abilityText(c.ability, c.percent), c.text);
    }
}

TEST(ItemTexts, RequirementsTypesTreatiesWeaponsMounts) {
    ruleset::Ruleset set;
    set.techAreas = {game::testing::techArea("Physics")};
    game::Mount heavy;
    heavy.longName = "Heavy Mount";
    heavy.shortName = "Hvy";
    game::Mount plain;
    plain.longName = "Plain Mount";
    set.mounts = {heavy, plain};
    // Built once the areas and mounts are in place, since indexes made earlier would not hold
    // their names.
    set.buildNameIndexes();
    auto const rules = game::testing::makeRules(std::move(set));

    // Each pair is a tech area index and a level. Only area 0 exists, so the pairs with 0xFFFFFFFF
    // and 5 are left out without a stray comma.
    EXPECT_EQ(requirementsText(*rules, {{0, 3}, {0xFFFFFFFFU, 1}, {5, 2}}), "Physics 3");
    // Two requirements on the same area are both listed, not merged into the higher level.
    EXPECT_EQ(requirementsText(*rules, {{0, 3}, {0, 4}}), "Physics 3, Physics 4");
    EXPECT_EQ(requirementsText(*rules, {}), "Nothing");

    game::Component part;
    // Each bit stands for a vehicle type, the lowest two being Ship and Base. All eight bits
    // together read as All, and none as None.
    part.vehicleTypes = 0b11;
    EXPECT_EQ(vehicleTypesText(part), "Ship, Base");
    part.vehicleTypes = 0xFF;
    EXPECT_EQ(vehicleTypesText(part), "All");
    part.vehicleTypes = 0;
    EXPECT_EQ(vehicleTypesText(part), "None");
    // A description from the data wins over the mask, here even over a mask of 0.
    part.vehicleListTypeDescription = "Warships only";
    EXPECT_EQ(vehicleTypesText(part), "Warships only");

    // Only the first 17 characters are compared, so the rest of the description can be reworded
    // freely. Treaty 9 is the last one; 10 and -1 give an empty text.
    EXPECT_EQ(treatyDescription(9).substr(0, 17), "The closest bond:");
    EXPECT_TRUE(treatyDescription(10).empty());
    EXPECT_TRUE(treatyDescription(-1).empty());
    EXPECT_EQ(weaponTypeName(1), "Direct Fire");
    EXPECT_EQ(weaponTypeName(4), "Point-Defense");
    EXPECT_EQ(weaponTypeName(0), "None");
    EXPECT_EQ(weaponTypeName(9), "None");

    // The short name is preferred and the long one stands in when it is empty. With two mounts,
    // index 2 is just past the end and gives an empty label, as does -1.
    EXPECT_EQ(mountLabel(*rules, 0), "Hvy");
    EXPECT_EQ(mountLabel(*rules, 1), "Plain Mount");
    EXPECT_EQ(mountLabel(*rules, -1), "");
    EXPECT_EQ(mountLabel(*rules, 2), "");

    // The text searched comes first and the text sought second; swapping them gives the false case
    // below.
    EXPECT_TRUE(containsNoCase("LASER CANNON", "laser"));
    EXPECT_FALSE(containsNoCase("Laser", "Laser Cannon"));
    EXPECT_TRUE(containsNoCase("", ""));
}

TEST(HelpDetail, HeaderLinesAndItsRunningTop) {
    script::test::HeadlessImGui imgui;
    ImGui::GetIO().DisplaySize = ImVec2(1024, 768);
    UiContext ui;
    std::vector<std::string> oneWord;
    std::vector<std::string> threeWords;
    HelpDetail detail;
    // Name lines are wrapped by measured text width, so these calls have to stand between NewFrame
    // and Render, where a font is current.
    ImGui::NewFrame();
    ImGui::Begin("detail");
    oneWord = detailNameLines(ui, "Supercalifragilisticexpialidocious-Hyperdrive");
    threeWords = detailNameLines(ui, "Ion Drive I");
    detail.detailHeader(ui, Picture{}, "Ion Drive", "", false);
    float const afterHeader = detail.detailY;
    // The line moves the running top from 136 to 136 + 16 = 152, and costLine leaves it there.
    detail.detailLine(ui, "Cost", "");
    float const afterLine = detail.detailY;
    float const afterCost = detail.costLine(ui, game::Resources{0, 0, 0});
    ImGui::End();
    ImGui::Render();
    EXPECT_EQ(oneWord.size(), 1U) << "a word wider than the room stays whole";
    EXPECT_EQ(threeWords, (std::vector<std::string>{"Ion Drive I"}));
    EXPECT_FLOAT_EQ(afterHeader, 136);
    EXPECT_FLOAT_EQ(afterLine, 152) << "a label with an empty value still takes a line";
    EXPECT_FLOAT_EQ(afterCost, 152) << "the cost stands on the label's line";
}

// Designs has only an alternative chord and Planets has both. The same chord on two actions shows
// in both rows, and an unknown group name adds no rows while the known one beside it still counts.
TEST(HelpDetail, HotkeyRows) {
    KeyBindings bindings;  // nothing bound
    KeyChord const f3{ImGuiKey_F3, false, false, false};
    KeyChord const ctrlD{ImGuiKey_D, true, false, false};
    setKeyChord(bindings, KeyAction::Designs, 1, ctrlD);
    setKeyChord(bindings, KeyAction::Planets, 0, f3);
    setKeyChord(bindings, KeyAction::Planets, 1, ctrlD);
    auto const rows = hotkeyRows({"Windows", "No Such Group"}, bindings);
    ASSERT_EQ(rows.size(), 2U);
    EXPECT_EQ(rows[0], (std::pair<std::string, std::string>{keyChordName(ctrlD), "Designs"}))
        << "an alternative alone has no leading comma";
    EXPECT_EQ(rows[1].first, keyChordName(f3) + ", " + keyChordName(ctrlD));
    EXPECT_TRUE(hotkeyRows({"No Such Group"}, bindings).empty());
}

}  // namespace
}  // namespace vastrel::client::classic
