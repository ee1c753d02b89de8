#include "game/ai/data/design_names.h"

#include "datafile/names.h"
#include "game/ai/data/ai_files.h"
#include "ruleset/ascii.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <tuple>

namespace vastrel::game::ai {
namespace {

constexpr std::string_view kFolder = "Dsgnname";
constexpr std::string_view kEnding = ".txt";

// (identity, nameKey of the file name). A tuple rather than one joined
// text: an identity "a|b" with file "c" must not meet "a" with "b|c".
using CacheKey = std::tuple<std::string, std::string>;

struct Cache {
    std::mutex mutex;
    // std::map never moves its nodes, so handed-out references stay valid.
    std::map<CacheKey, DesignNameList> lists;
};

Cache& cache() {
    static Cache instance;
    return instance;
}

DesignNameList const& emptyList() {
    static DesignNameList const empty;
    return empty;
}

DesignNameList readNames(ruleset::GameFiles const& files, std::string_view fileName) {
    auto const folder = findGameEntry(files, "", kFolder, true, true);
    if (folder.empty()) return {};
    auto const path = findGameEntry(files, folder, fileName, false, false);
    if (path.empty()) return {};
    auto read = files.readGameFile(path);
    if (!read.file) return {};
    // A file with records yields no lines.
    return std::move(read.file->lines);
}

}  // namespace

std::vector<std::string> designNameFiles(ruleset::GameFiles const* files) {
    std::vector<std::string> names;
    if (files == nullptr) return names;
    auto const folder = findGameEntry(*files, "", kFolder, true, true);
    if (folder.empty()) return names;
    for (auto const& entry : files->listGameFiles(folder)) {
        if (entry.isFolder) continue;
        auto const lower = ruleset::asciiLower(entry.name);
        if (lower.ends_with(kEnding)) names.push_back(entry.name);
    }
    std::sort(names.begin(), names.end(), [](std::string const& a, std::string const& b) {
        auto const la = ruleset::asciiLower(a);
        auto const lb = ruleset::asciiLower(b);
        return la != lb ? la < lb : a < b;
    });
    return names;
}

std::vector<std::string> designNameFiles(ruleset::Ruleset const& rules) {
    return designNameFiles(rules.gameFiles.get());
}

DesignNameList const& designNames(ruleset::GameFiles const* files, std::string_view fileName) {
    if (files == nullptr) return emptyList();
    auto name = datafile::nameKey(fileName);
    // A blank name names no file; it takes no cache entry either.
    if (name.empty()) return emptyList();
    CacheKey key{files->identity(), std::move(name)};
    auto& shared = cache();
    // Held over the reading too, so two threads never read one file twice.
    std::lock_guard const lock(shared.mutex);
    auto const found = shared.lists.find(key);
    if (found != shared.lists.end()) return found->second;
    auto names = readNames(*files, fileName);
    return shared.lists.emplace(std::move(key), std::move(names)).first->second;
}

DesignNameList const& designNames(ruleset::Ruleset const& rules, std::string_view fileName) {
    return designNames(rules.gameFiles.get(), fileName);
}

}  // namespace vastrel::game::ai
