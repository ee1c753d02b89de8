#pragma once
// Read access to the classic game's files: the data-set text files of its
// Data folder by name, the other game files by their path under the
// installation, folder listings, a text naming the source and a digest of
// the game files' content. The plain installation implements it here; the
// mods' data overlay implements it over the installation with the enabled
// mods applied. Either way the object never changes once made and is shared
// read-only between threads.

#include "datafile/data_file.h"
#include "ruleset/file_no_case.h"
#include "ruleset/game_file_index.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::ruleset {

// Names and paths are matched ignoring letter case and separator style;
// reads give a parsed file or one error text and never throw for a file that
// is missing or unreadable; listings come in normal-name order with folders
// marked; the identity is fixed and the digest the same on every call.
class GameFiles {
public:
    virtual ~GameFiles() = default;

    [[nodiscard]] virtual std::filesystem::path const& root() const = 0;
    [[nodiscard]] virtual std::filesystem::path const& dataFolder() const = 0;
    // A data-set file of the Data folder by name ("Components.txt").
    [[nodiscard]] virtual datafile::ReadResult readFile(std::string_view name) const = 0;
    // A game file by its path under the root, parsed as a data-set file.
    [[nodiscard]] virtual datafile::ReadResult readGameFile(std::string_view path) const = 0;
    [[nodiscard]] virtual std::optional<std::filesystem::path> findGameFile(std::string_view path) const = 0;
    // The entries of a game folder ("" for the root); empty when unknown.
    [[nodiscard]] virtual std::vector<GameFileEntry> listGameFiles(std::string_view folder) const = 0;
    [[nodiscard]] virtual std::string const& identity() const = 0;
    // Digest of the game files outside Data.
    [[nodiscard]] virtual std::uint64_t digest() const = 0;

protected:
    GameFiles() = default;
    GameFiles(GameFiles const&) = default;
    GameFiles& operator=(GameFiles const&) = default;
};

// The files of an installation on disk. With an empty `dataFolder` the
// root's Data folder (any letter case) is used. The root is walked once,
// now; data-set files are looked up afresh on every read.
[[nodiscard]] std::shared_ptr<GameFiles const> makeInstallGameFiles(std::filesystem::path root,
                                                                   std::filesystem::path dataFolder);

// A data-set file of `folder` by name, ignoring letter case. A name with a
// folder or drive part (or "." or "..") could reach outside the folder and is
// refused with the same error as a missing file.
[[nodiscard]] datafile::ReadResult readDataSetFile(std::filesystem::path const& folder, std::string_view name);
// The same in a folder listed once, for reading many of its files.
[[nodiscard]] datafile::ReadResult readDataSetFile(FolderEntries const& folder, std::string_view name);

}  // namespace vastrel::ruleset
