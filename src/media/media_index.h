#pragma once
// Which file on disk stands for a game-relative media name such as
// "Pictures\Game\General.BMP": the installed game's files and, on top of
// them, each enabled mod's media folder, the last added first. The folders
// are walked once, when the index is built; a lookup only probes the maps
// with the normalised name, which is a key and nothing more: it is never
// joined to a folder and opened, so "../x" or "/etc/passwd" finds nothing.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vastrel::client {

// Normalised name relative to the indexed folder -> the file's full path.
using MediaFileMap = std::unordered_map<std::string, std::filesystem::path>;

struct MediaLayer {
    std::string label;  // how the mod is named in the log
    MediaFileMap files;
};

// A game holds a few thousand files and folders; a folder far beyond this
// is no game's, and its walk stops there (with a warning) rather than go
// through a whole disk.
inline constexpr std::size_t kMaxMediaIndexEntries = 200'000;

// Every regular file below the folder (a link to one counts), keyed by its
// normalised path relative to the folder. Links to folders are not followed
// and folders that cannot be read are skipped, so the walk never leaves the
// folder's own tree; of two files that differ only in letter case, the first
// met stays. A missing folder gives an empty map; an error while walking
// keeps what was indexed, and so does the limit above.
[[nodiscard]] MediaFileMap indexMediaFolder(std::filesystem::path const& folder);

// The mod folder that a Path.txt text names on its first line holding
// "using mod directory" (any letter case) before its first "::": the rest
// after that "::" without leading or trailing blanks, tabs, CRs, slashes and
// backslashes, in its own letter case. Empty when no line does, when that
// value is empty, or when it is "none" in any case.
[[nodiscard]] std::string readPathTxtModFolder(std::string_view text);

// The names to try for `name` when a file of `extension` (lower case, such
// as ".png") may stand in for it, all normalised: a name without an
// extension gives name + extension, then name; a name already of that
// extension gives itself; any other gives stem + extension, then name (a BMP
// name: its PNG twin first).
[[nodiscard]] std::vector<std::string> mediaNameCandidates(std::string_view name, std::string_view extension);

// MODFOLDER of the classic-style command line GAMEFILE PASSWORD PLAYER
// MODFOLDER: the fourth positional argument, or empty text.
[[nodiscard]] std::string classicModFolderArgument(std::span<std::string const> positional);

class MediaFiles {
public:
    // Indexes the root, then takes the mod folder its Path.txt (any letter
    // case) names; a Path.txt that cannot be read names none.
    explicit MediaFiles(std::filesystem::path root);

    // A mod's media folder as a new layer above every earlier one; `label`
    // names the mod in the log line.
    void addModFiles(std::filesystem::path const& folder, std::string_view label);

    // The command line's mod folder, in place of Path.txt's even when empty.
    void setModFolder(std::string_view folder);

    // Layers newest first, then the installed game under the mod folder,
    // then the installed game.
    [[nodiscard]] std::optional<std::filesystem::path> find(std::string_view name) const;
    // The same without the mod folder.
    [[nodiscard]] std::optional<std::filesystem::path> lookup(std::string_view name) const;
    // `lookup` of each name in order: the first hit.
    [[nodiscard]] std::optional<std::filesystem::path> lookupFirst(std::span<std::string const> names) const;
    // The layers alone, newest first, for a name already normalised.
    [[nodiscard]] std::optional<std::filesystem::path> findInMods(std::string_view normalised) const;

    // Every candidate (already normalised) in each layer newest first when
    // `searchMods`, then every candidate in the installed game, which alone
    // sets `*fromInstalledGame`; the flag is cleared first. A mod's file
    // under any candidate beats the installed game's under the first.
    [[nodiscard]] std::optional<std::filesystem::path> findAny(std::span<std::string const> candidates,
                                                               bool searchMods,
                                                               bool* fromInstalledGame = nullptr) const;
    // `findAny` over the ".png" candidates of the name, mods searched; the
    // mod folder plays no part.
    [[nodiscard]] std::optional<std::filesystem::path> findPicture(std::string_view name,
                                                                   bool* fromInstalledGame = nullptr) const;
    // The same with ".ogg".
    [[nodiscard]] std::optional<std::filesystem::path> findSound(std::string_view name) const;
    // `findAny` over the ".ogg" candidates of every name, the first name's
    // first: a mod's file for a later name beats the installed game's for an
    // earlier one.
    [[nodiscard]] std::optional<std::filesystem::path> findAnySound(std::span<std::string const> names) const;
    // Every file `findSound` and `findAnySound` would choose among, in the
    // order they would choose, each once: the readers of sounds and music try
    // the next when one cannot be decoded, so that a broken ".ogg" twin does
    // not silence the good file beside it. Empty when none is there.
    [[nodiscard]] std::vector<std::filesystem::path> findSoundFiles(std::string_view name) const;
    [[nodiscard]] std::vector<std::filesystem::path> findAnySoundFiles(std::span<std::string const> names) const;
    // The first ".png" candidate the installed game itself holds.
    [[nodiscard]] std::optional<std::filesystem::path> findInstalledPicture(std::string_view name) const;

    // The names the mods hold below `folder` ("" for all), in their files'
    // own letter case, in the byte order of their normalised forms; a later
    // layer's file gives the case of a name two layers hold. The installed
    // game's files are never listed.
    [[nodiscard]] std::vector<std::string> listModFiles(std::string_view folder) const;

    // Logs "Not in the installed game: {}" the first time a name (in any
    // letter case) is reported missing.
    void noteMissing(std::string_view name);

    [[nodiscard]] std::filesystem::path const& root() const noexcept { return root_; }
    [[nodiscard]] std::string const& modFolder() const noexcept { return modFolder_; }
    [[nodiscard]] MediaFileMap const& installedFiles() const noexcept { return files_; }
    [[nodiscard]] std::span<MediaLayer const> layers() const noexcept { return layers_; }

private:
    // Each hit of `findAny`'s search in its order, until `take` answers
    // false; whether the hit is the installed game's goes with it.
    template <typename Take>
    void eachHit(std::span<std::string const> candidates, bool searchMods, Take&& take) const;
    [[nodiscard]] std::vector<std::filesystem::path> everyHit(std::span<std::string const> candidates) const;
    [[nodiscard]] std::optional<std::filesystem::path> inLayers(std::string const& key) const;
    [[nodiscard]] std::optional<std::filesystem::path> inInstalledGame(std::string const& key) const;
    [[nodiscard]] std::optional<std::filesystem::path> findNormalised(std::string const& key,
                                                                      bool underModFolder) const;

    std::filesystem::path root_;
    MediaFileMap files_;
    std::vector<MediaLayer> layers_;
    std::string modFolder_;
    std::set<std::string, std::less<>> missing_;
};

}  // namespace vastrel::client
