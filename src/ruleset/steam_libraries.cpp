/*
 * Collects library folders from Steam's lists by looking for a quoted path key in each line,
 * without following the nesting of the file. One function takes the text from memory; the other
 * starts from the given Steam folders and reads each one's list from disk. Both keep duplicates,
 * so a Steam folder that its own list names appears twice.
 */
#include "ruleset/steam_libraries.h"

#include "core/text_encoding.h"

#include <fstream>
#include <optional>
#include <string>

namespace vastrel::ruleset {
namespace {

constexpr std::string_view kPathKey = "\"path\"";

bool isWhiteSpace(char c) noexcept { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// The quoted value after the first quoted word path of the line that has one.
std::optional<std::string_view> pathValue(std::string_view line) {
    // A key without a usable value does not end the search: in "path" x "path" "D:" the first key
    // is passed over and the second gives D:.
    for (std::size_t at = line.find(kPathKey); at != std::string_view::npos; at = line.find(kPathKey, at + 1)) {
        std::size_t i = at + kPathKey.size();
        while (i < line.size() && isWhiteSpace(line[i])) ++i;
        if (i >= line.size() || line[i] != '"') continue;
        std::size_t const start = i + 1;
        std::size_t const end = line.find('"', start);
        if (end == std::string_view::npos || end == start) continue;
        return line.substr(start, end - start);
    }
    return std::nullopt;
}

// The list writes Windows paths with every backslash doubled.
std::string undoubleBackslashes(std::string_view value) {
    std::string out;
    out.reserve(value.size());
    for (std::size_t i = 0; i < value.size(); ++i) {
        // Only pairs are replaced: three backslashes in a row give a slash and one backslash.
        if (value[i] == '\\' && i + 1 < value.size() && value[i + 1] == '\\') {
            out += '/';
            ++i;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

std::vector<std::filesystem::path> libraryFoldersInVdf(std::string_view text) {
    std::vector<std::filesystem::path> folders;
    while (!text.empty()) {
        std::size_t const end = text.find('\n');
        std::string_view const line = text.substr(0, end);
        if (auto const value = pathValue(line)) folders.push_back(core::pathFromUtf8(undoubleBackslashes(*value)));
        // The last line may lack a line feed. Stopping here matters, since npos + 1 wraps to 0 and
        // the loop would never end.
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return folders;
}

std::vector<std::filesystem::path> steamLibraryFolders(std::vector<std::filesystem::path> const& steamFolders) {
    std::vector<std::filesystem::path> libraries = steamFolders;
    for (std::filesystem::path const& steam : steamFolders) {
        std::ifstream in(steam / "steamapps" / "libraryfolders.vdf", std::ios::binary);
        if (!in) continue;
        std::string line;
        while (std::getline(in, line)) {
            if (auto const value = pathValue(line)) libraries.push_back(core::pathFromUtf8(undoubleBackslashes(*value)));
        }
    }
    return libraries;
}

}  // namespace vastrel::ruleset
