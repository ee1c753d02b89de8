// The Strategies section: a race's named combat strategies.
#include "game/ai/data/section_readers.h"

#include "datafile/names.h"
#include "game/ai/data/field_reads.h"

namespace vastrel::game::ai {

std::vector<Strategy> readStrategies(std::vector<datafile::Record> const& records) {
    std::vector<Strategy> strategies;
    for (auto const& record : records) {
        Strategy strategy;
        for (auto const& field : record.fields) {
            markFieldRead(&field);
            // Only the first non-empty "Name" names it; any other, a second
            // "Name" included, is one of its settings.
            if (strategy.name.empty() && datafile::sameName(field.name(), "Name")) {
                strategy.name = std::string(field.value());
            } else {
                strategy.settings.push_back({std::string(field.name()), std::string(field.value())});
            }
        }
        if (!strategy.name.empty()) strategies.push_back(std::move(strategy));
    }
    return strategies;
}

}  // namespace vastrel::game::ai
