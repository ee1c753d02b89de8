#include "media/media_index.h"

#include "core/control_characters.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "media/media_name.h"

#include <system_error>

namespace vastrel::client {

namespace fs = std::filesystem;

MediaFileMap indexMediaFolder(fs::path const& folder) {
    MediaFileMap files;
    std::error_code error;
    // Walked from its canonical form, every folder met below is a real one
    // (links to folders are not entered), so each entry's path relative to
    // it is the file's name in the tree, whatever links lead to the file.
    fs::path const base = fs::canonical(folder, error);
    if (error) return files;
    fs::recursive_directory_iterator it(base, fs::directory_options::skip_permission_denied, error);
    if (error) return files;
    std::size_t entries = 0;
    for (fs::recursive_directory_iterator const end; it != end; it.increment(error)) {
        if (error) break;
        if (++entries > kMaxMediaIndexEntries) {
            core::logWarn("Media files: {} holds more than {} files and folders; the rest is not indexed",
                          core::escapeControlCharacters(core::pathToUtf8(folder)), kMaxMediaIndexEntries);
            break;
        }
        std::error_code kind;
        if (!it->is_regular_file(kind) || kind) continue;
        // emplace keeps the first of two names that differ only in case.
        files.emplace(normalizeMediaName(core::pathToUtf8(it->path().lexically_relative(base))), it->path());
    }
    return files;
}

}  // namespace vastrel::client
