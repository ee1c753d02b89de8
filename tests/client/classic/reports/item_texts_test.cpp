// The item reports' small texts: an ability's line with its kind and
// values, and the case-blind search in a name.
#include "client/classic/reports/item_texts.h"

#include "game/abilities/ability.h"

#include <gtest/gtest.h>

#include <string_view>

namespace vastrel::client::classic {
namespace {

TEST(ItemTexts, AnAbilityReadsAsItsKindAndItsValues) {
    struct Case {
        game::Ability ability;
        std::string_view text;
    };
    Case const cases[] = {
        {{"Movement Bonus", "Light and quick.", "1", "0"}, "Movement Bonus: 1, 0"},
        {{"  movement   bonus ", "", "2", ""}, "Movement Bonus: 2"},
        {{"Supply Storage", "", " ", "\t"}, "Supply Storage"},
        {{"Mod Glow", "", "5", ""}, "Mod Glow: 5"},
    };
    for (Case const& c : cases) EXPECT_EQ(abilityText(c.ability, 100), c.text) << c.ability.name;
}

TEST(ItemTexts, ContainsIgnoresAsciiCaseOnly) {
    EXPECT_TRUE(containsNoCase("Light Fighter Wing", "fighter"));
    EXPECT_TRUE(containsNoCase("Attack Ship", ""));
    EXPECT_TRUE(containsNoCase("", ""));
    EXPECT_FALSE(containsNoCase("Attack Ship", "Base"));
    EXPECT_FALSE(containsNoCase("Sat", "Satellite"));
    EXPECT_FALSE(containsNoCase("\xC3\xA9t\xC3\xA9", "\xC3\x89T\xC3\x89"));  // not beyond ASCII
    EXPECT_TRUE(containsNoCase("Weapon Platform", "WEAPON PLATFORM"));
}

}  // namespace
}  // namespace vastrel::client::classic
