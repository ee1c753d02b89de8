/*
 * Checks how a wish, given as an ability name, is matched to facilities and how the best one for
 * an empire is picked. The fixture adds four facilities whose abilities are tags, unknown names or
 * blanks, and the tests ask the rules about them by index. Matching is also compared with a slower
 * reference that reads every name. Choosing then adds the empire's technology levels and a
 * replaceable planner seam that decides whether facilities are compared by ability value.
 */
#include "../ai_fixture.h"

#include "datafile/names.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace vastrel::game::testing {
namespace {

class FacilityChoice : public AiFixture {
protected:
    // These are positions in the ruleset's facility list, so they must follow the order of the
    // pushes in the constructor, after the facilities already there.
    static constexpr std::uint32_t kTagged = 17;
    static constexpr std::uint32_t kModded = 18;
    static constexpr std::uint32_t kBigMine = 19;
    static constexpr std::uint32_t kBlankNames = 20;

    FacilityChoice() {
        useRules([](ruleset::Ruleset& ruleset) {
            // With a single area, index 0 in a requirement and the first entry of an empire's
            // levels both mean Mining.
            ruleset.techAreas = {techArea("Mining")};
            ruleset.facilities.push_back(facility("Tagged", 30, 1, {}, {ability("AI Tag - Granary", "1")}));
            ruleset.facilities.push_back(facility("Modded", 31, 1, {}, {ability("Mystery Power", "4")}));
            // Needs level 2 in Mining, so it stays out of reach until a test raises the level.
            ruleset.facilities.push_back(facility("Big Mine", 2, 2, {TechRequirement{0, 2}},
                                                  {ability("Resource Generation - Minerals", "500")}));
            // The blank and None entries come before the real ones, so matching has to get past
            // them and still must not let an empty wish match an empty name.
            ruleset.facilities.push_back(facility("Blank Names", 32, 1, {},
                                                  {ability("", "1"), ability(" None ", "2"),
                                                   ability("AI Tag - Granary", "3"),
                                                   ability("Resource  Generation - Organics", "4")}));
        });
    }
};

TEST_F(FacilityChoice, AFacilityServesItsKindOrItsName) {
    struct Case {
        std::uint32_t facility;
        char const* wish;
        bool serves;
    };
    // Ordinary abilities match by kind, whatever the capitals. Tags and unknown names match only
    // by their own text, so a Granary tag does not serve an Armoury wish. Index 99 is past the
    // list and serves nothing.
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

// The answer read from every entry's name, as it was before the parsed
// lists were used.
bool servesByTheNames(Rules const& rules, std::uint32_t index, std::string_view wish) {
    // A wish without any kind is turned away below before names are compared; otherwise an empty
    // wish could match the blank entry.
    std::optional<AbilityType> const kind = abilityTypeFromName(wish);
    Facility const* const record = rules.facility(index);
    if (!kind || record == nullptr || record->abilities.empty()) return false;
    // Many different names share these two kinds, so equal kinds prove nothing here and only the
    // name may decide.
    bool const byNameOnly = *kind == AbilityType::AiTag || *kind == AbilityType::Unknown;
    for (Ability const& entry : record->abilities) {
        if (datafile::sameName(entry.name, wish)) return true;
        if (!byNameOnly && abilityTypeFromName(entry.name) == kind) return true;
    }
    return false;
}

TEST_F(FacilityChoice, ServingReadFromTheParsedListsAsFromTheNames) {
    // Every name the facilities hold, as written, shouted and spaced out,
    // every kind's own name, and names that have no kind.
    std::vector<std::string> wishes = {"", "none", " NONE ", "AI Tag - Armoury", "Mystery", "Other Power"};
    for (Facility const& record : rules->facilities) {
        for (Ability const& entry : record.abilities) {
            std::string shouted = entry.name;
            for (char& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            // The last variant adds a letter, giving a near miss beside each name that should
            // match.
            wishes.insert(wishes.end(), {entry.name, shouted, "  " + entry.name + " ", entry.name + "x"});
        }
    }
    // Stops one short of the count, so the last enumerator is not asked for its name.
    for (int kind = 0; kind + 1 < kAbilityTypeCount; ++kind)
        wishes.emplace_back(abilityTypeName(static_cast<AbilityType>(kind)));
    std::size_t served = 0;
    auto const count = static_cast<std::uint32_t>(rules->facilities.size());
    // Runs one step past the last facility on purpose, so an index without a record is compared
    // too.
    for (std::uint32_t index = 0; index <= count; ++index) {
        for (std::string const& wish : wishes) {
            bool const expected = servesByTheNames(*rules, index, wish);
            EXPECT_EQ(rules->facilityServes(index, wish), expected) << index << " '" << wish << "'";
            served += expected ? 1 : 0;
        }
    }
    // Two answers that are both always false would agree as well; this makes sure that enough
    // wishes are really served.
    EXPECT_GT(served, 20U);
    // The best facility for a wish goes through the same test.
    Empire const& empire = state.empires.front();
    for (std::string const& wish : wishes) {
        std::optional<std::uint32_t> best;
        for (std::uint32_t index = 0; index < count; ++index)
            if (rules->meetsRequirements(empire, rules->facilities[index].requirements) &&
                servesByTheNames(*rules, index, wish) && !best)
                best = index;
        // Compares only whether some facility is found, not which one. The choice between several
        // is tested separately below.
        EXPECT_EQ(rules->bestFacilityFor(empire, wish).has_value(), best.has_value()) << wish;
    }
}

TEST_F(FacilityChoice, TheBestResearchedFacilityWinsAndTheLaterOneOnATie) {
    EXPECT_EQ(rules->bestFacilityFor(us(), "Resource Generation - Minerals"), std::optional<std::uint32_t>{kMine});
    // Level 2 brings Big Mine within reach, and it then beats the plain mine because it needs the
    // higher level.
    us().research.tech_levels = {2};
    EXPECT_EQ(rules->bestFacilityFor(us(), "Resource Generation - Minerals"), std::optional<std::uint32_t>{kBigMine});
    EXPECT_EQ(rules->bestFacilityFor(us(), "Nothing Like It"), std::nullopt);
    // Two facilities needing no levels measure the same: the later wins.
    EXPECT_EQ(rules->bestFacilityFor(us(), "Supply Generation"), std::optional<std::uint32_t>{kSupplyPost});
}

// Answers yes for every kind, which switches the choice from required levels to ability values.
class MeasuredByValue : public RecordingPlanners {
public:
    bool abilityMeasuresFacility(AbilityType) override { return true; }
};

TEST_F(FacilityChoice, AMeasuringKindComparesTheAbilityValues) {
    MeasuredByValue measured;
    // Puts the planner above in force for this scope. It is declared after that planner and so is
    // destroyed before it.
    ai::ScopedPlannerSeams byValue(measured);
    us().research.tech_levels = {2};
    // With the same levels as in the test before, the winner changes back to the plain mine, so
    // the level no longer decides. On a tie the later facility still wins.
    EXPECT_EQ(rules->bestFacilityFor(us(), "Resource Generation - Minerals"), std::optional<std::uint32_t>{kMine});
    EXPECT_EQ(rules->bestFacilityFor(us(), "Supply Generation"), std::optional<std::uint32_t>{kSupplyPost});
}

TEST_F(FacilityChoice, TheUnitReserveNeedsTheRacesOwnUnitsFile) {
    // Without game files every race plays the built-in record, which has none.
    EXPECT_EQ(rules->unitReservePercent(us()), 0);
}

}  // namespace
}  // namespace vastrel::game::testing
