// The Construction_Facilities and Construction_Vehicles sections: what a
// computer player queues at its colonies and which ships it keeps.
#include "game/ai/data/section_readers.h"

#include "datafile/numbered_fields.h"
#include "game/ai/data/section_keys.h"

namespace vastrel::game::ai {
namespace {

// Each pattern serves both the entry bound and the lookup itself, so the two cannot drift apart.
// Numbering starts at 1.
constexpr std::string_view kFacilityAbility = "Facility {} Ability";
constexpr std::string_view kFacilityAmount = "Facility {} Amount";
constexpr std::string_view kEntryType = "Entry {} Type";
constexpr std::string_view kEntryPlanets = "Entry {} Planet Per Item";
constexpr std::string_view kEntryAtLeast = "Entry {} Must Have At Least";

// The count written in the file is not used on its own: boundedEntryCount weighs it against the
// patterns' keys in the record, so a huge number does not by itself set the length of the loop.
std::int64_t queueEntries(datafile::Record const& record, std::initializer_list<std::string_view> patterns) {
    return datafile::boundedEntryCount(record, int32Or0(lookUpKey(record, "Num Queue Entries")), patterns);
}

}  // namespace

std::vector<FacilityPlan> readConstructionFacilities(std::vector<datafile::Record> const& records) {
    std::vector<FacilityPlan> plans;
    for (auto const& record : records) {
        FacilityPlan plan;
        plan.states = aiStatesIn(textOf(lookUpKey(record, "AI State")));
        plan.queueType = textOf(lookUpKey(record, "Construction Queue Type"));
        std::int64_t const entries = queueEntries(record, {kFacilityAbility, kFacilityAmount});
        for (std::int64_t i = 1; i <= entries; ++i) {
            auto ability = textOf(lookUpNumbered(record, kFacilityAbility, i));
            std::int32_t const amount = int32Or0(lookUpNumbered(record, kFacilityAmount, i));
            // A blank ability skips only this entry. With Facility 1 and 3 named and 2 blank, the
            // plan gets two items, in that order. An amount of 0 is kept.
            if (!ability.empty()) plan.items.push_back({std::move(ability), amount});
        }
        // The queue type decides whether a plan counts; one without states or items is still kept.
        if (!plan.queueType.empty()) plans.push_back(std::move(plan));
    }
    return plans;
}

std::vector<VehiclePlan> readConstructionVehicles(std::vector<datafile::Record> const& records) {
    std::vector<VehiclePlan> plans;
    for (auto const& record : records) {
        VehiclePlan plan;
        plan.states = aiStatesIn(textOf(lookUpKey(record, "AI State")));
        std::int64_t const entries = queueEntries(record, {kEntryType, kEntryPlanets, kEntryAtLeast});
        for (std::int64_t i = 1; i <= entries; ++i) {
            auto type = textOf(lookUpNumbered(record, kEntryType, i));
            std::int32_t const planets = int32Or0(lookUpNumbered(record, kEntryPlanets, i));
            std::int32_t const atLeast = int32Or0(lookUpNumbered(record, kEntryAtLeast, i));
            if (!type.empty()) plan.items.push_back({std::move(type), planets, atLeast});
        }
        // Here the states decide, unlike for facilities: a record in which aiStatesIn finds none
        // is dropped with all its entries, while a plan with states but no items stays.
        if (!plan.states.empty()) plans.push_back(std::move(plan));
    }
    return plans;
}

}  // namespace vastrel::game::ai
