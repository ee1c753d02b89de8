/*
 * Files found under a root are entered by normal form, and lookups, listings and the digest are
 * then answered from the maps this fills. The walk hands each accepted path to `add`, which
 * updates `files`, `caseVariants` and `folders` together, so changing one map alone would let
 * lookups and listings disagree. The maps hold paths and not contents: reading a text or taking
 * the digest goes to the disk again.
 */
#include "ruleset/game_file_index.h"

#include "core/text_encoding.h"
#include "ruleset/game_paths.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>

namespace vastrel::ruleset {
namespace {

namespace fs = std::filesystem;

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

// The order of calls is part of the result, since each byte is mixed into what came before. The
// multiplication wraps modulo 2^64, as FNV-1a intends.
struct Fnv1a64 {
    std::uint64_t hash = kFnvOffset;

    void bytes(std::string_view data) noexcept {
        for (char c : data) {
            // Where `char` is signed, a byte such as 0xE9 would otherwise widen with its upper
            // bits set and give another hash.
            hash ^= static_cast<unsigned char>(c);
            hash *= kFnvPrime;
        }
    }
    // Shifting keeps the result independent of the machine's byte order: 258 feeds the bytes 2, 1
    // and then six zeros.
    void length(std::uint64_t value) noexcept {
        for (int i = 0; i < 8; ++i) {
            hash ^= (value >> (8 * i)) & 0xFF;
            hash *= kFnvPrime;
        }
    }
};

std::string withForwardSlashes(std::string text) {
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// The parts are views into `path`, so the string behind it must outlive them. Empty parts are
// dropped.
std::vector<std::string_view> partsOf(std::string_view path) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        if (end == std::string_view::npos) end = path.size();
        if (end > start) parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

}  // namespace

void GameFileIndex::add(std::string_view relativePath, fs::path path) {
    std::string const exact = exactGamePath(relativePath);
    std::string const key = normalizeGamePath(relativePath);
    // A path such as "./" has an empty normal form and would otherwise be filed under the root's
    // own key.
    if (key.empty() || leavesGameFolder(key)) return;
    GameFileLocation location{withForwardSlashes(std::string(relativePath)), std::move(path)};

    // `location` is copied here, not moved, because the branches below still need it when the key
    // is taken.
    auto [it, inserted] = files.try_emplace(key, location);
    if (!inserted) {
        std::string const filedExact = exactGamePath(it->second.relativePath);
        if (filedExact == exact) return; // the same file entered twice
        // Upper case sorts before lower case in bytes. With "ai/x.txt" filed first, "AI/x.txt"
        // takes over the entry and the old path moves to `caseVariants` under "ai/x.txt"; in the
        // other order the newcomer goes there. Both orders end the same.
        if (exact < filedExact) {
            caseVariants.insert_or_assign(filedExact, it->second.path);
            it->second = std::move(location);
        } else {
            caseVariants.insert_or_assign(exact, std::move(location.path));
        }
    }

    std::vector<std::string_view> const parts = partsOf(exact);
    std::string folderKey;
    // Each part is listed in the folder made of the parts before it: "AI/Foo/x.txt" puts folder
    // "ai" under "", folder "foo" under "ai" and file "x.txt" under "ai/foo".
    for (std::size_t i = 0; i < parts.size(); ++i) {
        std::string const partKey = normalizeGamePath(parts[i]);
        GameFileEntry entry{std::string(parts[i]), i + 1 < parts.size()};
        auto [found, added] = folders[folderKey].try_emplace(partKey, entry);
        if (!added) {
            // Spellings that differ in case only: keep the smallest, as for files.
            if (entry.name < found->second.name) found->second.name = entry.name;
            // A file and a folder may differ only in case; the folder mark then wins, whichever
            // came first.
            found->second.isFolder = found->second.isFolder || entry.isFolder;
        }
        if (!folderKey.empty()) folderKey += '/';
        folderKey += partKey;
    }
}

std::optional<fs::path> GameFileIndex::find(std::string_view gamePath) const {
    std::string const exact = exactGamePath(gamePath);
    // This must come before the normal form, which would lead to the smallest spelling instead of
    // the one asked for.
    if (auto const variant = caseVariants.find(exact); variant != caseVariants.end()) return variant->second;
    std::string const key = normalizeGamePath(gamePath);
    if (leavesGameFolder(key)) return std::nullopt;
    auto const it = files.find(key);
    if (it == files.end()) return std::nullopt;
    return it->second.path;
}

void GameFileIndex::listInto(std::string_view folder, GameFolderListing& out) const {
    auto const it = folders.find(normalizeGamePath(folder));
    if (it == folders.end()) return;
    for (auto const& [key, entry] : it->second) out.insert_or_assign(key, entry);
}

// The hash map's order is unspecified, so the unique keys are sorted to make the result
// repeatable. Paths come back as spelled on disk, and case variants are left out.
std::vector<std::pair<std::string, fs::path>> GameFileIndex::sortedFiles() const {
    std::vector<std::pair<std::string, GameFileLocation const*>> byKey;
    byKey.reserve(files.size());
    for (auto const& [key, location] : files) byKey.emplace_back(key, &location);
    std::sort(byKey.begin(), byKey.end(), [](auto const& a, auto const& b) { return a.first < b.first; });
    std::vector<std::pair<std::string, fs::path>> sorted;
    sorted.reserve(byKey.size());
    for (auto const& [key, location] : byKey) sorted.emplace_back(location->relativePath, location->path);
    return sorted;
}

GameFileIndex indexGameFiles(fs::path const& root) {
    GameFileIndex index;
    std::error_code ec;
    if (root.empty() || !fs::is_directory(root, ec)) return index;
    fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec);
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::string relative;
        try {
            relative = withForwardSlashes(core::pathToUtf8(it->path().lexically_relative(root)));
        } catch (std::exception const&) {
            // A folder with such a name is not entered, as its files could not be named either.
            // The error is cleared because the loop would stop on it.
            if (it->is_directory(ec)) it.disable_recursion_pending();
            ec.clear();
            continue; // a name the system cannot give as UTF-8 names no game file
        }
        // Kept apart from `ec`, so that an entry whose kind cannot be told is passed over without
        // ending the walk.
        std::error_code kindError;
        if (it->is_directory(kindError)) {
            if (!isGameFolderPath(relative)) it.disable_recursion_pending();
        } else if (it->is_regular_file(kindError) && isGameFilePath(relative)) {
            index.add(relative, it->path());
        }
    }
    return index;
}

std::vector<GameFileEntry> entriesOf(GameFolderListing const& listing) {
    std::vector<GameFileEntry> entries;
    entries.reserve(listing.size());
    for (auto const& [key, entry] : listing) entries.push_back(entry);
    return entries;
}

std::string readGameFileText(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    std::string const bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string text;
    text.reserve(bytes.size());
    // "a\r\r\nb" becomes "a\n\nb": the first CR stands alone, the second takes the LF after it
    // along.
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != '\r') {
            text += bytes[i];
            continue;
        }
        text += '\n';
        if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    }
    return text;
}

std::uint64_t gameFilesDigest(GameFileIndex const& index) {
    Fnv1a64 fnv;
    for (auto const& [relativePath, path] : index.sortedFiles()) {
        std::string const normal = normalizeGamePath(relativePath);
        if (normal.starts_with("data/")) continue;
        std::string const text = readGameFileText(path);
        // The lengths mark where each name and text ends; without them "ab" then "c" would hash
        // like "a" then "bc".
        fnv.length(normal.size());
        fnv.bytes(normal);
        fnv.length(text.size());
        fnv.bytes(text);
    }
    return fnv.hash;
}

}  // namespace vastrel::ruleset
