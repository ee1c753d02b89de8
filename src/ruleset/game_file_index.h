#pragma once
// The game files under one root folder, walked once: lookups by path and
// folder listings are then answered from memory by normal form, so letter
// case and separator style never matter and the disk is not touched again.

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vastrel::ruleset {

struct GameFileLocation {
    std::string relativePath;   // under the root as found on disk, "/" separators
    std::filesystem::path path; // the file on disk
};

struct GameFileEntry {
    std::string name; // as found on disk
    bool isFolder = false;

    friend bool operator==(GameFileEntry const&, GameFileEntry const&) = default;
};

// A folder's entries by the normal form of their names.
using GameFolderListing = std::map<std::string, GameFileEntry>;

struct GameFileIndex {
    // Normal form of a game file's path -> where it lies. Among files whose
    // paths differ only in letter case (possible on case-sensitive systems)
    // the one whose path is smallest in byte order is filed here, so the
    // choice never depends on the order a folder happens to list in.
    std::unordered_map<std::string, GameFileLocation> files;
    // Normal form of a folder's path ("" for the root) -> its entries. Only
    // folders that lead to a game file appear.
    std::map<std::string, GameFolderListing> folders;
    // The other spellings of such files, by their exact path, so that a
    // caller who writes one of them exactly still gets that file.
    std::unordered_map<std::string, std::filesystem::path> caseVariants;

    // Enters one file under its path relative to the root. A path that is
    // empty or has a ".." part is refused.
    void add(std::string_view relativePath, std::filesystem::path path);
    // The file named by a game-file path: the one spelled exactly so when
    // there is one, else the one filed under its normal form.
    [[nodiscard]] std::optional<std::filesystem::path> find(std::string_view gamePath) const;
    // Merges the entries of a folder into `out`, replacing entries of the
    // same key, so that layered indexes can be listed one over another.
    void listInto(std::string_view folder, GameFolderListing& out) const;
    // Every filed game file as (relative path, file), by normal form.
    [[nodiscard]] std::vector<std::pair<std::string, std::filesystem::path>> sortedFiles() const;
};

// Walks `root`, descending only into game folders and filing game files.
// An empty or missing root gives an empty index; a folder that cannot be
// read is skipped; any other error ends the walk with what was found.
[[nodiscard]] GameFileIndex indexGameFiles(std::filesystem::path const& root);

// The entries of a listing in key order.
[[nodiscard]] std::vector<GameFileEntry> entriesOf(GameFolderListing const& listing);

// The whole file with CR LF and lone CR made LF; empty when it cannot be read.
[[nodiscard]] std::string readGameFileText(std::filesystem::path const& path);

// FNV-1a 64 over every filed game file outside "data/": its normal form and
// its text with line ends made LF, each preceded by its length as 8 bytes
// lowest first. So a change of line ends or of the data-set files (which the
// data-set identity hashes on its own) leaves it unchanged.
[[nodiscard]] std::uint64_t gameFilesDigest(GameFileIndex const& index);

}  // namespace vastrel::ruleset
