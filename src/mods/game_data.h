#pragma once
// The classic game's files with the enabled mods laid over them, in load
// order: the view every reader of game files gets when mods are enabled.
// Built once per data-set load (the mods' data and computer-player files
// laid over the game's, then each mod's patch files and data generators
// read and applied, then what still refers to a removed record cascaded or
// reported), then read-only and shared between threads like the plain
// installation.

#include "datafile/data_file.h"
#include "game/abilities/ability.h"
#include "mods/generator_runner.h"
#include "mods/package.h"
#include "mods/patch_edits.h"
#include "mods/record_edits.h"
#include "ruleset/game_files.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::mods {

// One package's game files, by the game path each stands for.
struct ModFiles {
    std::string modId;
    ruleset::GameFileIndex index;
};

// One overlaid per-race computer-player file.
struct AiFile {
    std::string gamePath;   // as the game folder or the package gives it
    std::string_view kind;  // the section it holds, as the schema spells it
    datafile::DataFile file;
};

// The field names a table's files use: as name keys, and as patterns with
// each run of digits one '#'.
struct KnownFields {
    std::set<std::string> names;
    std::set<std::string> patterns;
};

class GameData final : public ruleset::GameFiles {
public:
    // Lays `packages` (in load order) over the game in `root`. Every problem
    // of the mods' content is appended to `problems`; nothing is thrown for
    // it. A null runner means the process-wide one (generatorRunner()).
    [[nodiscard]] static std::shared_ptr<GameData> make(std::filesystem::path root, std::filesystem::path dataFolder,
                                                        std::vector<Package> packages,
                                                        std::shared_ptr<GeneratorRunner> runner,
                                                        std::vector<std::string>& problems);
    // The same over the game files of `game`, read once for many lists of
    // packages: what it read of the game is copied, not read again. A `game`
    // made with packages of its own is read again from its folders.
    [[nodiscard]] static std::shared_ptr<GameData> make(GameData const& game, std::vector<Package> packages,
                                                        std::shared_ptr<GeneratorRunner> runner,
                                                        std::vector<std::string>& problems);

    GameData(GameData const&) = delete;
    GameData& operator=(GameData const&) = delete;

    [[nodiscard]] std::filesystem::path const& root() const override { return root_; }
    [[nodiscard]] std::filesystem::path const& dataFolder() const override { return dataFolder_; }
    [[nodiscard]] datafile::ReadResult readFile(std::string_view name) const override;
    [[nodiscard]] datafile::ReadResult readGameFile(std::string_view path) const override;
    [[nodiscard]] std::optional<std::filesystem::path> findGameFile(std::string_view path) const override;
    [[nodiscard]] std::vector<ruleset::GameFileEntry> listGameFiles(std::string_view folder) const override;
    [[nodiscard]] std::string const& identity() const override { return identity_; }
    [[nodiscard]] std::uint64_t digest() const override;

    // The overlaid data file of that name for a patch to change; with
    // `create`, an empty one is made when there is none.
    [[nodiscard]] datafile::DataFile* dataFileForPatch(std::string_view name, bool create);
    [[nodiscard]] KnownFields const* knownFields(std::string_view table) const;
    // The overlaid data-set files in the data set's file order.
    [[nodiscard]] std::vector<datafile::DataFile const*> dataFiles() const;
    // The same, each under the data set's own spelling of its file name.
    [[nodiscard]] std::vector<std::pair<std::string_view, datafile::DataFile const*>> namedDataFiles() const;
    // Every overlaid computer-player file by its game path, in path order.
    [[nodiscard]] std::vector<std::pair<std::string, datafile::DataFile const*>> aiFiles() const;
    [[nodiscard]] std::span<Package const> packages() const noexcept { return packages_; }
    // The records the patches removed or renamed (and those the cascade
    // removed after them), in the order noted.
    [[nodiscard]] std::span<RemovedRecord const> removedRecords() const noexcept { return removedRecords_; }
    // The abilities the mods declare, each at its first declaration.
    [[nodiscard]] std::span<game::ModAbility const> declaredAbilities() const noexcept { return declaredAbilities_; }

private:
    friend void declareModAbilities(GameData& data, DataPatches const& patches, std::vector<std::string>& problems);
    friend void applyTablePatches(GameData& data, DataPatches const& patches, std::vector<std::string>& problems);

    GameData(std::filesystem::path root, std::filesystem::path dataFolder, std::vector<Package> packages);
    // The game's files as `game` read them, and the packages to lay over them.
    GameData(GameData const& game, std::vector<Package> packages);

    // The packages' game files by mod, and the identity they give the whole.
    void indexPackages();
    void readBaseFiles();
    // Lays the packages over the game's files and cascades the removals.
    void overlayAll(std::shared_ptr<GeneratorRunner> runner, std::vector<std::string>& problems);
    void overlayMods(GeneratorRunner& runner, std::vector<std::string>& problems);
    void layFiles(Package const& package, std::vector<std::string>& problems);
    void readModPatches(Package const& package, GeneratorRunner& runner, std::vector<std::string>& problems);
    void recordKnownFields(std::string_view table, datafile::DataFile const& file);
    // Once, after the last mod: every record that still names a removed one
    // is changed (cascade) or reported.
    void cascadeRemovals(std::vector<std::string>& problems);
    // The mod that provides a game path (the last in load order), or none.
    [[nodiscard]] ModFiles const* providerOf(std::string_view path) const;

    std::filesystem::path root_;
    std::filesystem::path dataFolder_;
    std::vector<Package> packages_;
    ruleset::GameFileIndex gameIndex_;
    std::vector<ModFiles> modFiles_;
    std::map<std::string, datafile::DataFile> dataFiles_;          // by lower-case name
    std::map<std::string, AiFile> aiFiles_;                        // by normalized game path
    std::map<std::string, KnownFields, std::less<>> knownFields_;  // by table name
    std::vector<RemovedRecord> removedRecords_;
    std::vector<game::ModAbility> declaredAbilities_;
    std::string identity_;
    mutable std::once_flag digestOnce_;
    mutable std::uint64_t digest_ = 0;
};

// The parts between the '/'s of a normalized game path (views into it).
[[nodiscard]] std::vector<std::string_view> gamePathParts(std::string_view normalizedPath);

// The section of a computer-player file at that game path: a file directly
// in ai/ or one folder below it, or in a race folder under pictures/races or
// pictures/raceneutral, whose name ends "_ai_<section>.txt"; none otherwise.
[[nodiscard]] std::optional<std::string_view> aiFileKind(std::string_view gamePath);

}  // namespace vastrel::mods
