#include "game/ai/data/field_reads.h"

#include "datafile/names.h"
#include "game/ai/data/ai_sections.h"
#include "game/ai/data/race_ai_load.h"

#include <cstdint>
#include <set>
#include <string>
#include <tuple>

namespace vastrel::game::ai {
namespace {

// (name in nameKey form, line, origin)
using ReadField = std::tuple<std::string, std::int32_t, std::string>;

thread_local std::set<ReadField>* tRecorder = nullptr;

std::string_view originOf(datafile::Record const& record, datafile::Field const& field) {
    auto const changed = field.changedBy();
    return changed.empty() ? std::string_view(record.addedBy) : changed;
}

ReadField keyOf(datafile::Field const& field, std::string_view origin) {
    return {datafile::nameKey(field.name()), field.line(), std::string(origin)};
}

// A reader reports only the field, so the recorder files it under the
// field's own origin; a field of a record a mod added carries none of its
// own and is matched the same way.
struct RecorderScope {
    explicit RecorderScope(std::set<ReadField>& set) : previous(tRecorder) { tRecorder = &set; }
    ~RecorderScope() { tRecorder = previous; }
    RecorderScope(RecorderScope const&) = delete;
    RecorderScope& operator=(RecorderScope const&) = delete;
    std::set<ReadField>* previous;
};

}  // namespace

void markFieldRead(datafile::Field const* field) {
    if (tRecorder == nullptr || field == nullptr) return;
    tRecorder->insert(keyOf(*field, field->changedBy()));
}

std::vector<datafile::Field const*> aiFieldsNotRead(std::string_view section, datafile::DataFile const& file) {
    std::set<ReadField> read;
    if (!file.records.empty()) {
        if (auto const index = findAiSection(section)) {
            RaceAiData scratch = builtInRaceAiData();
            RecorderScope const scope(read);
            applyAiSection(*index, file, scratch, false);
            // The loader reads the reserve share itself; a mod that sets it
            // must not be told that nothing looks at it.
            if (*index == kUnitsSection) markFieldRead(file.records.front().find(kUnitReserveKey));
        }
    }
    std::vector<datafile::Field const*> notRead;
    for (auto const& record : file.records) {
        for (auto const& field : record.fields) {
            auto const origin = originOf(record, field);
            if (origin.empty()) continue;
            if (read.contains(keyOf(field, field.changedBy()))) continue;
            notRead.push_back(&field);
        }
    }
    return notRead;
}

}  // namespace vastrel::game::ai
