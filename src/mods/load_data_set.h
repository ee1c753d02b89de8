#pragma once
// The one way a program loads the classic data set together with its
// enabled mods: the overlay is built, the data-set loader reads every file
// through it, the data set learns which mods made it and which intelligence
// projects they add, and the fields the mods wrote but nothing reads are
// explained. Nothing here throws for bad mod content.

#include "datafile/data_file.h"
#include "datafile/problems.h"
#include "mods/game_data.h"
#include "mods/generator_runner.h"
#include "mods/package.h"
#include "ruleset/ruleset.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vastrel::mods {

// The fields of a computer-player file that its readers do not use, given
// the file's section. The game's own reader lives above this library, so
// the caller hands it in (game::ai::aiFieldsNotRead).
using AiFieldReader =
    std::function<std::vector<datafile::Field const*>(std::string_view section, datafile::DataFile const&)>;

struct LoadedDataSet {
    std::optional<ruleset::Ruleset> ruleset;  // empty when the loader could not build it
    // errors: the overlay's, then the loader's, then the field checks';
    // warnings: the loader's; the unread tally and the mods' unread fields.
    datafile::Problems problems;
    // Present in every case, also when no data set was built.
    std::shared_ptr<GameData const> gameData;
};

// `dataFolder` may be empty: the root's Data folder is found in any letter
// case. A null runner means the process-wide one.
[[nodiscard]] LoadedDataSet loadDataSet(std::filesystem::path const& root, std::filesystem::path const& dataFolder,
                                        std::span<Package const> packages, std::shared_ptr<GeneratorRunner> runner,
                                        AiFieldReader const& aiFieldsNotRead);

// The reports of the fields mods wrote that nothing reads: data-set fields
// of the loader's report, then fields of patched computer-player files,
// which are added to `problems.unreadModFields`. Appends to
// `problems.errors`.
void checkModFields(GameData const& data, datafile::Problems& problems, AiFieldReader const& aiFieldsNotRead);

}  // namespace vastrel::mods
