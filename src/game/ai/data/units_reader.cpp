// The Construction_Units section. Its plans are not one per record: the
// fields of the whole file are regrouped at each second "Colony Type", so a
// plan may run across records and one record may hold several plans.
#include "game/ai/data/section_readers.h"

#include "datafile/names.h"
#include "datafile/numbered_fields.h"
#include "datafile/numbers.h"
#include "game/ai/data/ai_sections.h"
#include "game/ai/data/field_reads.h"
#include "game/ai/data/section_keys.h"

#include <algorithm>

namespace vastrel::game::ai {
namespace {

constexpr std::string_view kColonyType = "Colony Type";
constexpr std::string_view kEntryType = "Entry {} Type";
constexpr std::string_view kEntryMaximum = "Entry {} Maximum in kT";

void setInvalid(bool* invalid) {
    if (invalid != nullptr) *invalid = true;
}

// Each group is a record of its own, so keys are found (first field of a
// name wins) and counts bounded as in any other section.
std::vector<datafile::Record> regroup(datafile::DataFile const& file) {
    std::vector<datafile::Record> groups(1);
    bool hasColonyType = false;
    for (auto const& record : file.records) {
        for (auto const& field : record.fields) {
            if (datafile::sameName(field.name(), kColonyType)) {
                if (hasColonyType) groups.emplace_back();
                hasColonyType = true;
            }
            if (datafile::sameName(field.name(), kUnitReserveKey)) markFieldRead(&field);
            groups.back().fields.push_back(field);
        }
    }
    return groups;
}

std::int32_t maximumKt(datafile::Field const* field, bool* invalid) {
    if (field == nullptr) return 0;
    auto const value = int32Of(field);
    if (!value) {
        setInvalid(invalid);
        return 0;
    }
    return std::min(*value, kMaxUnitKt);
}

}  // namespace

std::vector<UnitPlan> readConstructionUnits(datafile::DataFile const& file, bool* invalid) {
    std::vector<UnitPlan> plans;
    for (auto const& group : regroup(file)) {
        auto const* colonyType = lookUpKey(group, kColonyType);
        UnitPlan plan;
        plan.colonyType = textOf(colonyType);
        if (auto const* countField = lookUpKey(group, "Num Queue Entries")) {
            auto const count = int32Of(countField);
            if (!count) setInvalid(invalid);
            std::int64_t const entries = datafile::boundedEntryCount(group, count.value_or(0), {kEntryType, kEntryMaximum});
            for (std::int64_t i = 1; i <= entries; ++i) {
                auto type = textOf(lookUpNumbered(group, kEntryType, i));
                std::int32_t const maximum = maximumKt(lookUpNumbered(group, kEntryMaximum, i), invalid);
                if (!type.empty()) plan.items.push_back({std::move(type), maximum});
            }
        }
        if (colonyType != nullptr) plans.push_back(std::move(plan));
    }
    return plans;
}

}  // namespace vastrel::game::ai
