#include "ruleset/file_no_case.h"

#include "core/text_encoding.h"
#include "ruleset/ascii.h"

#include <optional>
#include <string>
#include <system_error>

namespace vastrel::ruleset {

std::filesystem::path findFileNoCase(std::filesystem::path const& folder, std::string_view name) {
    namespace fs = std::filesystem;
    std::optional<fs::path> best;
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    // A folder that cannot be read simply has no entries.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        std::string entryName;
        try {
            entryName = core::pathToUtf8(it->path().filename());
        } catch (std::exception const&) {
            continue; // a name the system cannot give as UTF-8 matches nothing
        }
        if (entryName == name) return it->path();
        if (equalIgnoringAsciiCase(entryName, name) && (!best || it->path() < *best)) best = it->path();
    }
    if (best) return *best;
    return folder / core::pathFromUtf8(name);
}

}  // namespace vastrel::ruleset
