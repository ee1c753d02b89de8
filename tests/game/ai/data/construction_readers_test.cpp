/*
 * Checks how the readers for facility, vehicle and unit construction turn records of keys and
 * values into plans, and how the RaceAiData queries then choose among plans. Facility and vehicle
 * readers judge each record by itself, while the unit reader takes the whole file and lets a plan
 * run across record borders. In each reader the queue count limits which numbered entries are
 * looked at, and an entry without a type or ability is skipped. The unit reader can also report
 * malformed numbers through an optional flag.
 */
#include "game/ai/data/builtin_plans.h"
#include "game/ai/data/section_readers.h"

#include "../section_records.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::game::ai {
namespace {

using testing::makeRecord;

AiStateSet statesOf(std::initializer_list<AiState> states) {
    AiStateSet set;
    for (auto const state : states) set.insert(state);
    return set;
}

TEST(FacilitiesReader, QueueEntries) {
    struct Case {
        char const* count;
        std::vector<FacilityPlanItem> expected;
    };
    // The record below has four numbered entries. Under a count of 3, entry 1 is taken, entry 2
    // has an amount but no ability and is skipped, entry 3 is kept with amount 0 because "x" is no
    // number, and entry 4 lies beyond the count.
    for (auto const& c : {
             Case{"3", {{"Spaceport", 1}, {"Space Yard", 0}}},
             Case{"+3", {{"Spaceport", 1}, {"Space Yard", 0}}},
             Case{"3.0", {}},
             Case{"three", {}},
             Case{"-1", {}},
             Case{"0", {}},
         }) {
        auto const plans = readConstructionFacilities({makeRecord({
            {"AI State", "Infrastructure"},
            {"Construction Queue Type", "Mining Colony"},
            {"Num Queue Entries", c.count},
            {"Facility 1 Ability", "Spaceport"},
            {"Facility 1 Amount", "1"},
            {"Facility 2 Amount", "5"},
            {"Facility 3 Ability", "Space Yard"},
            {"Facility 3 Amount", "x"},
            {"Facility 4 Ability", "Sensor Level"},
        })});
        // A malformed, zero or negative count costs the plan its items, not its place in the list.
        ASSERT_EQ(plans.size(), 1u) << c.count;
        EXPECT_EQ(plans[0].items, c.expected) << c.count;
    }
}

TEST(FacilitiesReader, PlansNeedAQueueTypeNotAState) {
    // The first record has a state but no queue type and is dropped. The second is kept although
    // its text yields no state.
    auto const plans = readConstructionFacilities({
        makeRecord({{"AI State", "Attack"}}),
        makeRecord({{"AI State", "attack"}, {"Construction Queue Type", "Homeworld"}}),
    });
    ASSERT_EQ(plans.size(), 1u);
    EXPECT_TRUE(plans[0].states.empty());
    RaceAiData data;
    data.facilityPlans = plans;
    // A plan with an empty state set stays in the list but can never be chosen, since the query
    // needs the asked state in the set.
    EXPECT_EQ(data.facilityPlanFor(AiState::Attack, "Homeworld"), nullptr);
}

TEST(VehiclesReader, PlansNeedAState) {
    auto const plans = readConstructionVehicles({
        makeRecord({{"Num Queue Entries", "1"}, {"Entry 1 Type", "Colonizer"}}),
        makeRecord({{"AI State", "Secure Holdings After Attack"}}),
        makeRecord({{"AI State", "Incursion"},
                    {"Num Queue Entries", "2"},
                    {"Entry 2 Type", "Attack Ship"},
                    {"Entry 2 Planet Per Item", "8"},
                    {"Entry 2 Must Have At Least", "99999999999"}}),
    });
    // Only the record without "AI State" is dropped; the second one has no entries and still
    // becomes a plan.
    ASSERT_EQ(plans.size(), 2u);
    // One state text can stand for several states: "Secure Holdings After Attack" sets both Attack
    // and SecureHoldings.
    EXPECT_EQ(plans[0], (VehiclePlan{statesOf({AiState::Attack, AiState::SecureHoldings}), {}}));
    // Entry 1 is counted but has no type, so entry 2 becomes the first item. 99999999999 does not
    // fit 32 bits and is held at the largest value, 2147483647.
    EXPECT_EQ(plans[1].items, (std::vector<VehiclePlanItem>{{"Attack Ship", 8, 2147483647}}));
}

TEST(UnitsReader, CountsAndTheInvalidFlag) {
    struct Case {
        char const* count;
        std::size_t items;
        bool invalid;
    };
    // With "+3", entries 1 and 3 are read and the absent entry 2 is passed over, which leaves two
    // items. "3.0" and "three" are not whole numbers and raise the flag; "-1" is one, so it gives
    // no items without being reported.
    for (auto const& c : {
             Case{"+3", 2, false},
             Case{"3.0", 0, true},
             Case{"three", 0, true},
             Case{"-1", 0, false},
         }) {
        datafile::DataFile file;
        file.records.push_back(makeRecord({{"Colony Type", "Mining Colony"},
                                           {"Num Queue Entries", c.count},
                                           {"Entry 1 Type", "Mine"},
                                           {"Entry 3 Type", "Satellite"}}));
        bool invalid = false;
        auto const plans = readConstructionUnits(file, &invalid);
        ASSERT_EQ(plans.size(), 1u) << c.count;
        EXPECT_EQ(plans[0].items.size(), c.items) << c.count;
        EXPECT_EQ(invalid, c.invalid) << c.count;
    }
}

TEST(UnitsReader, MaximumTonnage) {
    struct Case {
        char const* value;
        std::int32_t expected;
        bool invalid;
    };
    // Values above 65000 are lowered to it without raising the flag, and there is no lower bound,
    // so -5 passes through. A word and a missing key both give 0, but only the word is reported as
    // invalid.
    for (auto const& c : {
             Case{"70000", 65000, false},
             Case{"65000", 65000, false},
             Case{"-5", -5, false},
             Case{"heavy", 0, true},
             Case{nullptr, 0, false},
         }) {
        datafile::DataFile file;
        file.records.push_back(makeRecord({{"Colony Type", "Mining Colony"}, {"Num Queue Entries", "1"},
                                           {"Entry 1 Type", "Mine"}}));
        // A null value adds no field at all, which tests the missing key and not an empty one.
        if (c.value != nullptr) file.records[0].fields.emplace_back("Entry 1 Maximum in kT", c.value);
        bool invalid = false;
        auto const plans = readConstructionUnits(file, &invalid);
        ASSERT_EQ(plans.at(0).items.size(), 1u);
        EXPECT_EQ(plans[0].items[0].maximumKt, c.expected) << (c.value ? c.value : "missing");
        EXPECT_EQ(invalid, c.invalid) << (c.value ? c.value : "missing");
    }
}

TEST(UnitsReader, FieldsRegroupAcrossRecords) {
    using Plans = std::vector<UnitPlan>;
    struct Case {
        char const* name;
        std::vector<datafile::Record> records;
        Plans expected;
    };
    // A "Colony Type" field opens a new plan wherever it stands, even in mid-record and even with
    // an empty value; the fields after it belong to that plan until the next one. In the third
    // case the first count, 2, holds: "Entry 2" is admitted and "Entry 3" is not, although the
    // later 5 would allow it. Fields before any colony type belong to no plan and vanish.
    Case const cases[] = {
        {"two records",
         {makeRecord({{"Colony Type", "Mining Colony"}, {"Num Queue Entries", "1"}, {"Entry 1 Type", "Mine"}}),
          makeRecord({{"Colony Type", "Farming Colony"}, {"Num Queue Entries", "1"}, {"Entry 1 Type", "Troop"}})},
         {{"Mining Colony", {{"Mine", 0}}}, {"Farming Colony", {{"Troop", 0}}}}},
        {"two colony types in one record",
         {makeRecord({{"Colony Type", "Mining Colony"},
                      {"Num Queue Entries", "1"},
                      {"Entry 1 Type", "Mine"},
                      {"Colony Type", ""},
                      {"Num Queue Entries", "1"},
                      {"Entry 1 Type", "Troop"}})},
         {{"Mining Colony", {{"Mine", 0}}}, {"", {{"Troop", 0}}}}},
        // The later record joins the earlier plan; its count is shadowed
        // by the first one, but its entries are read under that count.
        {"a record without a colony type",
         {makeRecord({{"Colony Type", "Mining Colony"}, {"Num Queue Entries", "2"}, {"Entry 1 Type", "Mine"}}),
          makeRecord({{"Num Queue Entries", "5"}, {"Entry 2 Type", "Satellite"}, {"Entry 3 Type", "Troop"}})},
         {{"Mining Colony", {{"Mine", 0}, {"Satellite", 0}}}}},
        {"no colony type at all", {makeRecord({{"Num Queue Entries", "1"}, {"Entry 1 Type", "Mine"}})}, {}},
        {"no fields", {makeRecord({})}, {}},
    };
    for (auto const& c : cases) {
        datafile::DataFile file;
        file.records = c.records;
        // The flag is optional; null means the caller does not want to know about bad numbers.
        EXPECT_EQ(readConstructionUnits(file, nullptr), c.expected) << c.name;
    }
}

TEST(PlanQueries, LastMatchingPlanWins) {
    RaceAiData data;
    // The first two plans both match Attack in a mining colony, so index 1 is expected. The third
    // shares the state but not the queue type, which shows that both have to match.
    data.facilityPlans = {
        {statesOf({AiState::Attack}), "Mining Colony", {{"Spaceport", 1}}},
        {statesOf({AiState::Attack, AiState::Incursion}), "Mining Colony", {{"Space Yard", 1}}},
        {statesOf({AiState::Attack}), "Farming Colony", {}},
    };
    data.vehiclePlans = builtInVehiclePlans();
    // Unit plans are found by a part of their name, without regard to case. "mining" occurs in the
    // first and the last of these, and the later one is taken.
    data.unitPlans = {{"Mining Colony", {}}, {"Farming Colony", {}}, {"Deep Mining Colony", {}}};
    data.designTemplates.resize(2);
    data.designTemplates[0].name = "Scout";
    // Differs from the first only in case. Design templates go the other way from plans: the first
    // match wins, so "SCOUT" finds index 0.
    data.designTemplates[1].name = "scout";

    auto const* facility = data.facilityPlanFor(AiState::Attack, "  mining   COLONY ");
    ASSERT_NE(facility, nullptr);
    EXPECT_EQ(facility, &data.facilityPlans[1]);
    EXPECT_EQ(data.facilityPlanFor(AiState::Exploration, "Mining Colony"), nullptr);

    // Attack is also in "Secure Holdings After Attack, Incursion", listed later.
    EXPECT_EQ(data.vehiclePlanFor(AiState::Attack), &data.vehiclePlans[3]);
    EXPECT_EQ(data.vehiclePlanFor(AiState::PrepareForAttack), &data.vehiclePlans[2]);

    EXPECT_EQ(data.unitPlanFor("mining"), &data.unitPlans[2]);
    EXPECT_EQ(data.unitPlanFor("FARMING"), &data.unitPlans[1]);
    // Empty text is contained in every name, so it needs this answer of its own; otherwise it
    // would pick the last plan.
    EXPECT_EQ(data.unitPlanFor(""), nullptr);
    EXPECT_EQ(data.unitPlanFor("Research"), nullptr);

    EXPECT_EQ(data.designTemplate("SCOUT"), &data.designTemplates[0]);
    EXPECT_EQ(data.designTemplate("Colonizer"), nullptr);
}

}  // namespace
}  // namespace vastrel::game::ai
