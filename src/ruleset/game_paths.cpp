/*
 * Paths are reduced to one spelling and then tested against the fixed set of places where game
 * files lie. Both predicates normalize their argument and refuse ".." before matching, so callers
 * may pass a path as found. They must be kept in step: a file accepted in a folder that is not
 * descended into would never be indexed.
 */
#include "ruleset/game_paths.h"

#include "ruleset/ascii.h"

#include <array>

namespace vastrel::ruleset {
namespace {

// `.\AI\\Foo/x.TXT` gives "ai/foo/x.txt" with `lowerCase` and "AI/Foo/x.TXT" without. A separator
// is written only before a later part, so none is left at either end.
std::string gamePathForm(std::string_view path, bool lowerCase) {
    std::string out;
    out.reserve(path.size());
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find_first_of("/\\", start);
        if (end == std::string_view::npos) end = path.size();
        std::string_view const part = path.substr(start, end - start);
        // Empty parts come from doubled or outer separators; a "." part names
        // the folder it is in. Neither changes which file is meant.
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            for (char c : part) out += lowerCase ? asciiLower(c) : c;
        }
        start = end + 1;
    }
    return out;
}

bool startsWith(std::string_view text, std::string_view prefix) noexcept {
    return text.substr(0, prefix.size()) == prefix;
}

// The size test comes first because the subtraction would wrap for a shorter text and `substr`
// would throw.
bool endsWith(std::string_view text, std::string_view suffix) noexcept {
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

}  // namespace

std::string normalizeGamePath(std::string_view path) { return gamePathForm(path, true); }

std::string exactGamePath(std::string_view path) { return gamePathForm(path, false); }

// Only "/" splits parts here, so the path must be normalized first. Whole parts are compared:
// "ai/../x" is refused, "ai/a..b" is not.
bool leavesGameFolder(std::string_view normalizedPath) noexcept {
    std::size_t start = 0;
    while (start <= normalizedPath.size()) {
        std::size_t end = normalizedPath.find('/', start);
        if (end == std::string_view::npos) end = normalizedPath.size();
        if (normalizedPath.substr(start, end - start) == "..") return true;
        start = end + 1;
    }
    return false;
}

bool isGameFilePath(std::string_view path) {
    std::string const normal = normalizeGamePath(path);
    if (leavesGameFolder(normal)) return false;
    std::string_view const p = normal;
    // The search starts just after the five characters of "data/", so "data/components.txt" passes
    // and "data/old/x.txt" does not.
    if (startsWith(p, "data/")) return p.find('/', 5) == std::string_view::npos;
    if (startsWith(p, "ai/") || startsWith(p, "dsgnname/")) return true;
    if (startsWith(p, "pictures/races/") || startsWith(p, "pictures/raceneutral/")) return endsWith(p, ".txt");
    return false;
}

bool isGameFolderPath(std::string_view path) {
    std::string const normal = normalizeGamePath(path);
    if (leavesGameFolder(normal)) return false;
    std::string_view const p = normal;
    // "pictures" is listed so that the walk can reach the two folders below it; its other
    // subfolders match nothing here.
    static constexpr std::array<std::string_view, 7> kFolders = {
        "", "ai", "data", "dsgnname", "pictures", "pictures/races", "pictures/raceneutral",
    };
    for (std::string_view folder : kFolders)
        if (p == folder) return true;
    static constexpr std::array<std::string_view, 4> kTrees = {
        "ai/", "dsgnname/", "pictures/races/", "pictures/raceneutral/",
    };
    for (std::string_view tree : kTrees)
        if (startsWith(p, tree)) return true;
    return false;
}

}  // namespace vastrel::ruleset
