#include "ruleset/file_no_case.h"

#include "core/text_encoding.h"
#include "ruleset/ascii.h"

#include <optional>
#include <system_error>

namespace vastrel::ruleset {

namespace fs = std::filesystem;

FolderEntries::FolderEntries(fs::path folder) : folder_(std::move(folder)) {
    std::error_code ec;
    fs::directory_iterator it(folder_, ec);
    // A folder that cannot be read simply has no entries.
    for (; !ec && it != fs::directory_iterator(); it.increment(ec)) {
        try {
            entries_.emplace_back(core::pathToUtf8(it->path().filename()), it->path());
        } catch (std::exception const&) {
            // a name the system cannot give as UTF-8 matches nothing
        }
    }
}

fs::path FolderEntries::find(std::string_view name) const {
    fs::path const* best = nullptr;
    for (auto const& [entryName, path] : entries_) {
        if (entryName == name) return path;
        if (equalIgnoringAsciiCase(entryName, name) && (best == nullptr || path < *best)) best = &path;
    }
    if (best != nullptr) return *best;
    return folder_ / core::pathFromUtf8(name);
}

fs::path findFileNoCase(fs::path const& folder, std::string_view name) { return FolderEntries(folder).find(name); }

}  // namespace vastrel::ruleset
