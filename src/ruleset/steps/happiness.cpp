// "Happiness.txt": the happiness models. Apart from the name, description
// and the two limits, every field of a record names a happening and the
// change of anger it brings, so no field of this file is ever unread.

#include "core/format.h"
#include "datafile/numbers.h"
#include "ruleset/detail/loader.h"

#include <limits>

namespace vastrel::ruleset::detail {

void readHappinessModels(Loader& loader, datafile::DataFile const& file) {
    loader.ruleset.happinessModels.reserve(loader.ruleset.happinessModels.size() + file.records.size());
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        game::HappinessModel model;
        model.name = reader.text("Name", false);
        model.description = reader.text("Description", true);
        model.maxPositiveChange = reader.integer("Max Positive Anger Change", false, 0);
        model.maxNegativeChange = reader.integer("Max Negative Anger Change", false, 0);
        for (auto& [name, value] : reader.unreadFields()) {
            std::optional<std::int64_t> const number = datafile::parseInteger(value);
            if (!number) {
                reader.error(core::format("'{}' should be a whole number, not '{}'", name, value));
            } else if (*number < std::numeric_limits<std::int32_t>::min() ||
                       *number > std::numeric_limits<std::int32_t>::max()) {
                // Cut to 32 bits it would be some other change, even of the
                // other sign.
                reader.error(core::format("'{}' is out of range", name));
            } else {
                model.triggers.push_back({std::move(name), static_cast<std::int32_t>(*number)});
            }
        }
        loader.ruleset.happinessModels.push_back(std::move(model));
    }
}

}  // namespace vastrel::ruleset::detail
