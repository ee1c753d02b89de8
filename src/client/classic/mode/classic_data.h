#pragma once
// The classic mode's data set: the installed game's data files with the
// enabled mods laid over them, read into the shared rules, with the media
// index of pictures, sounds and music and the data-set errors. A data set
// whose mods leave errors is refused whole; without mods the errors are
// shown but the game plays all the same, as the player's own copy is what
// it is.

#include "client/app/classic_options.h"
#include "core/result.h"
#include "media/media_index.h"
#include "mods/enable.h"
#include "mods/package.h"

#include <cstddef>
#include <deque>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client {

struct ClassicData {
    std::shared_ptr<game::Rules const> rules;
    MediaFiles media;
    std::vector<mods::Package> packages;  // enabled, in load order
    std::vector<std::string> errors;      // each begins with its source file's name
};

// The errors of one source file, as the front screens list them.
struct DataErrorReport {
    std::string name;  // the source file's name
    std::string path;  // the classic folder joined with the name (UTF-8)
    std::vector<std::string> lines;
};

// At most this many problems or errors make up a refusal's text; the rest
// are in the log.
inline constexpr std::size_t kMaxRefusalLines = 15;

// The installation search answers the folder of the data files; the game's
// pictures and sounds lie beside a folder named Data.
[[nodiscard]] std::filesystem::path classicGameFolder(std::filesystem::path const& dataFolder);

// What the classic mode asks of the mods: `mods` (folders, .zip files or
// ids), looked up in "--mods-dir" or the user folder's "Mods", and in the
// program's own mods unless "--no-bundled-mods"; .zip mods unpack into the
// user folder's "ModCache".
[[nodiscard]] mods::EnableRequest classicModRequest(ClassicOptions const& options, std::vector<std::string> mods);

// `folder` is the installation's folder of data files, as the search for the
// installation answers it; the game's media lie beside it. A classic mod
// folder, relative to the installation with "/" separators, is looked in
// first for media. Gives the data, or the text to show.
[[nodiscard]] core::Result<ClassicData, std::string> loadClassicData(std::filesystem::path const& folder,
                                                                     mods::EnableRequest const& request,
                                                                     std::optional<std::string> const& classicModFolder);

// The name of the source an error is of: its text up to the first space or
// colon.
[[nodiscard]] std::string_view errorSourceName(std::string_view error) noexcept;

// The errors grouped by source in the order the sources first appear, each
// source's errors in their order.
[[nodiscard]] std::deque<DataErrorReport> dataErrorReports(std::filesystem::path const& classicFolder,
                                                           std::vector<std::string> const& errors);

}  // namespace vastrel::client
