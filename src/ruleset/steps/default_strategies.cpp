// "DefaultStrategies.txt": the combat strategies that every empire starts
// with. Combat interprets their settings when a strategy is used, so they are
// kept as written and none of them is ever counted as unread.

#include "ruleset/detail/loader.h"

namespace vastrel::ruleset::detail {

void readStrategies(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.strategies.reserve(file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::Strategy strategy;
        strategy.name = reader.text("Name", false);
        for (auto& [name, value] : reader.unreadFields())
            strategy.settings.push_back({std::move(name), std::move(value)});
        loader.ruleset.strategies.push_back(std::move(strategy));
    }
}

}  // namespace vastrel::ruleset::detail
