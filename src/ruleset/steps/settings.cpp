// "Settings.txt": the data set's named values. Every record feeds the one
// map, so a setting may stand in any record; each is read by name where it
// is used, none is ever counted as unread.

#include "core/format.h"
#include "ruleset/detail/loader.h"

namespace vastrel::ruleset::detail {

void readSettings(Loader& loader, datafile::DataFile const& file) {
    Settings& settings = loader.ruleset.settings;
    for (datafile::Record const& record : file.records) {
        datafile::RecordReader reader(file, record, loader.problems);
        for (auto& [name, value] : reader.unreadFields()) {
            // The later value wins, which a modder who pasted a block twice
            // may not expect.
            if (settings.has(name)) reader.warning(core::format("setting '{}' appears more than once", name));
            settings.set(name, std::move(value));
        }
    }
}

}  // namespace vastrel::ruleset::detail
