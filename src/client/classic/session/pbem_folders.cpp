// The client's play-by-e-mail folders and the turn files a folder holds,
// newest first, as the Play by E-mail screen lists them.
#include "client/classic/session/pbem_files.h"

#include "client/settings/user_paths.h"
#include "core/text_encoding.h"
#include "mods/names.h"

#include <algorithm>
#include <system_error>
#include <utility>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// The error is dropped and the path comes back either way, so a caller gets its path even when the
// folder could not be made; a folder already there is left as it is.
fs::path made(fs::path folder) {
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

// Keeps the time read during the scan, so the sort compares fixed values and does not go back to
// the disk.
struct Listed {
    fs::path path;
    fs::file_time_type written;
};

}  // namespace

fs::path pbemFolder() { return made(userFolder() / "pbem"); }

fs::path draftsFolder() { return made(pbemFolder() / "drafts"); }

std::vector<fs::path> listTurnFiles(fs::path const& folder) {
    std::vector<Listed> listed;
    std::error_code error;
    // The error_code forms report a folder that cannot be read without throwing. The loop ends at
    // the first such error, and what was found until then is still listed.
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || entryError) continue;
        // "Gold.TURN" passes, while "Gold.turn.bak" does not, since its extension is ".bak".
        if (mods::asciiLowered(core::pathToUtf8(it->path().extension())) != ".turn") continue;
        fs::file_time_type const written = it->last_write_time(entryError);
        if (entryError) continue;
        listed.push_back(Listed{it->path(), written});
    }
    std::sort(listed.begin(), listed.end(), [](Listed const& a, Listed const& b) {
        if (a.written != b.written) return a.written > b.written;
        return a.path < b.path;
    });
    std::vector<fs::path> paths;
    paths.reserve(listed.size());
    for (Listed& entry : listed) paths.push_back(std::move(entry.path));
    return paths;
}

}  // namespace vastrel::client::classic
