/*
 * Checks how the rules match a facility to a wish written as text, and which one they pick when
 * several fit. The fixture adds three facilities to the small economy, and the empire's tech
 * levels decide which of them are available. One test swaps the planner seams so that ability
 * values are compared instead of the tech levels needed.
 */
#include "ai_fixture.h"

#include <gtest/gtest.h>

namespace vastrel::game::testing {
namespace {

class FacilityChoice : public AiFixture {
protected:
    // Positions in the facility list, right behind the economy's own 17; they must follow the
    // order of the additions below.
    static constexpr std::uint32_t kTagged = 17;
    static constexpr std::uint32_t kModded = 18;
    static constexpr std::uint32_t kBigMine = 19;

    FacilityChoice() {
        useRules([](ruleset::Ruleset& ruleset) {
            // Replaces the whole list, so Mining is area 0, which the requirement of the Big Mine
            // refers to.
            ruleset.techAreas = {techArea("Mining")};
            ruleset.facilities.push_back(facility("Tagged", 30, 1, {}, {ability("AI Tag - Granary", "1")}));
            ruleset.facilities.push_back(facility("Modded", 31, 1, {}, {ability("Mystery Power", "4")}));
            ruleset.facilities.push_back(facility("Big Mine", 2, 2, {TechRequirement{0, 2}},
                                                  {ability("Resource Generation - Minerals", "500")}));
        });
    }
};

TEST_F(FacilityChoice, AFacilityServesItsKindOrItsName) {
    // Covers matching by kind without regard to case, matching by tag or by an ability name the
    // game does not know, the wishes "" and "none", which nothing serves, and index 99, which is
    // out of range and must give false.
    struct Case {
        std::uint32_t facility;
        char const* wish;
        bool serves;
    };
    for (Case const c : {Case{kFarm, "Resource Generation - Organics", true},
                         Case{kFarm, "resource generation - organics", true},
                         Case{kFarm, "Resource Generation - Minerals", false}, Case{kShed, "Spaceport", false},
                         Case{kFarm, "", false}, Case{kFarm, "none", false},
                         Case{kTagged, "AI Tag - Granary", true}, Case{kTagged, "AI Tag - Armoury", false},
                         Case{kModded, "Mystery Power", true}, Case{kModded, "Other Power", false},
                         Case{99, "Spaceport", false}}) {
        EXPECT_EQ(rules->facilityServes(c.facility, c.wish), c.serves) << c.facility << " " << c.wish;
    }
}

TEST_F(FacilityChoice, TheBestResearchedFacilityWinsAndTheLaterOneOnATie) {
    EXPECT_EQ(rules->bestFacilityFor(us(), "Resource Generation - Minerals"), std::optional<std::uint32_t>{kMine});
    // The Big Mine needs level 2, so it only now becomes available, and it wins because it needs
    // more levels than the plain mine.
    us().research.tech_levels = {2};
    EXPECT_EQ(rules->bestFacilityFor(us(), "Resource Generation - Minerals"), std::optional<std::uint32_t>{kBigMine});
    EXPECT_EQ(rules->bestFacilityFor(us(), "Nothing Like It"), std::nullopt);
    // Two facilities needing no levels measure the same: the later wins.
    EXPECT_EQ(rules->bestFacilityFor(us(), "Supply Generation"), std::optional<std::uint32_t>{kSupplyPost});
}

// Says yes for every ability, which switches the choice from levels needed to ability values.
class MeasuredByValue : public RecordingPlanners {
public:
    bool abilityMeasuresFacility(AbilityType) override { return true; }
};

TEST_F(FacilityChoice, AMeasuringKindComparesTheAbilityValues) {
    MeasuredByValue measured;
    ai::ScopedPlannerSeams byValue(measured);
    us().research.tech_levels = {2};
    // The Big Mine is researched and needs more levels, but its value of 500 is below the plain
    // mine's, so the order turns round.
    EXPECT_EQ(rules->bestFacilityFor(us(), "Resource Generation - Minerals"), std::optional<std::uint32_t>{kMine});
    EXPECT_EQ(rules->bestFacilityFor(us(), "Supply Generation"), std::optional<std::uint32_t>{kSupplyPost});
}

TEST_F(FacilityChoice, TheUnitReserveNeedsTheRacesOwnUnitsFile) {
    // Without game files every race plays the built-in record, which has none.
    EXPECT_EQ(rules->unitReservePercent(us()), 0);
}

}  // namespace
}  // namespace vastrel::game::testing
