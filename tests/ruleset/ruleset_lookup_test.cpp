/*
 * Checks the name lookups on a small Ruleset built by hand, with no files read. makeRuleset fills
 * the tables first and builds the name indexes last, because a lookup goes through the positions
 * recorded at that moment. The tests then ask for names in other case and spacing, for a
 * duplicate, after a table has shrunk, and through a copy.
 */
#include "ruleset/ruleset.h"

#include <gtest/gtest.h>

namespace vastrel::ruleset {
namespace {

Ruleset makeRuleset() {
    Ruleset set;
    set.techAreas.resize(2);
    set.techAreas[0].name = "Applied Physics";
    set.techAreas[1].name = "Field  Dynamics";
    set.components.resize(3);
    set.components[0].name = "Pulse Lance";
    set.components[0].tonnage = 1;
    // Equal to component 0 once case is ignored; the tonnage tells which of the two a lookup
    // returned.
    set.components[1].name = "pulse lance";
    set.components[1].tonnage = 2;
    set.components[2].name = "Cargo Hold";
    set.facilities.resize(1);
    set.facilities[0].name = "Starport";
    set.vehicleSizes.resize(1);
    set.vehicleSizes[0].name = "Skiff";
    set.buildNameIndexes();
    return set;
}

TEST(RulesetLookups, NamesInAnyCaseAndSpacing) {
    Ruleset const set = makeRuleset();
    EXPECT_EQ(set.techAreaIndex("  APPLIED\tphysics "), 0u);
    EXPECT_EQ(set.techAreaIndex("field dynamics"), 1u);
    EXPECT_FALSE(set.techAreaIndex("fielddynamics"));
    ASSERT_NE(set.findFacility("STARPORT"), nullptr);
    EXPECT_EQ(set.findFacility("STARPORT")->name, "Starport");
    ASSERT_NE(set.findVehicleSize("skiff"), nullptr);
    EXPECT_EQ(set.findVehicleSize("Frigate"), nullptr);
    EXPECT_EQ(set.findComponent("Cargo  Hold"), &set.components[2]);
}

TEST(RulesetLookups, FirstOfEquallyNamedRecordsWins) {
    Ruleset const set = makeRuleset();
    ASSERT_NE(set.findComponent("PULSE LANCE"), nullptr);
    EXPECT_EQ(set.findComponent("PULSE LANCE")->tonnage, 1);
    EXPECT_EQ(set.componentsByName.size(), 2u);
}

TEST(RulesetLookups, IndexesFollowTheTablesWhenRebuilt) {
    Ruleset set = makeRuleset();
    set.facilities.clear();
    // The index still maps the name to position 0 while the table is empty, so the lookup has to
    // check the position against the table.
    EXPECT_EQ(set.findFacility("Starport"), nullptr) << "a stale position is never followed";
    set.buildNameIndexes();
    EXPECT_TRUE(set.facilitiesByName.empty());
}

TEST(RulesetLookups, CopiesAreIndependent) {
    Ruleset const original = makeRuleset();
    Ruleset copy = original;
    copy.components[0].tonnage = 7;
    EXPECT_EQ(copy.findComponent("Pulse Lance")->tonnage, 7);
    EXPECT_EQ(original.findComponent("Pulse Lance")->tonnage, 1);
}

}  // namespace
}  // namespace vastrel::ruleset
