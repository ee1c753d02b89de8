/*
 * Builds one in-memory view of a game's files with a list of mods laid over it, and answers reads
 * from that view. Each make function fills dataFiles_ and aiFiles_ from the game, by reading or by
 * copying, and then walks the packages in load order: a mod's whole files replace what stands
 * there, and its patches then change the result. Removals are cascaded once, after the last mod.
 * Readers look in these parsed maps first and turn to the mod and game indexes, and so to the
 * disk, for what the maps do not hold.
 */
#include "mods/game_data.h"

#include "core/control_characters.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "datafile/names.h"
#include "mods/mod_identity.h"
#include "mods/names.h"
#include "mods/patch_reading.h"
#include "mods/patch_schema.h"
#include "mods/table_patches.h"
#include "ruleset/data_set_files.h"
#include "ruleset/file_no_case.h"
#include "ruleset/game_paths.h"

#include <algorithm>

namespace vastrel::mods {

namespace fs = std::filesystem;

namespace {

// Backslashes become '/', so D:\Game and D:/Game put the same text into the identity.
std::string identityPart(fs::path const& path) {
    std::string text = core::pathToUtf8(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}

// Names from a package go through here before they enter a message, so a control character in one
// cannot break up the text.
std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }

}  // namespace

// A path with n slashes gives n + 1 parts: "ai/elf/x.txt" gives "ai", "elf" and "x.txt". An empty
// path gives one empty part, so back() is valid on every result.
std::vector<std::string_view> gamePathParts(std::string_view normalizedPath) {
    std::vector<std::string_view> parts;
    while (true) {
        std::size_t const slash = normalizedPath.find('/');
        parts.push_back(normalizedPath.substr(0, slash));
        if (slash == std::string_view::npos) break;
        normalizedPath.remove_prefix(slash + 1);
    }
    return parts;
}

std::optional<std::string_view> aiFileKind(std::string_view gamePath) {
    // The folder names below are compared in lower case, so the test relies on the normalized
    // spelling, not on the caller's.
    std::string const path = ruleset::normalizeGamePath(gamePath);
    std::vector<std::string_view> const parts = gamePathParts(path);
    bool const inAi = (parts.size() == 2 || parts.size() == 3) && parts[0] == "ai";
    bool const inRaces =
        parts.size() == 4 && parts[0] == "pictures" && (parts[1] == "races" || parts[1] == "raceneutral");
    if (!inAi && !inRaces) return std::nullopt;
    // The parts are views into the local path, which ends with this call. The section returned
    // must therefore be the schema's own text and never a piece of the file name.
    return aiSectionOfFile(parts.back());
}

GameData::GameData(fs::path root, fs::path dataFolder, std::vector<Package> packages)
    : root_(std::move(root)), dataFolder_(std::move(dataFolder)), packages_(std::move(packages)) {
    // An empty data folder is looked up under the root in any letter case. This has to come before
    // indexPackages(), which writes the folder into the identity.
    if (dataFolder_.empty() && !root_.empty()) dataFolder_ = ruleset::findFileNoCase(root_, "Data");
    gameIndex_ = ruleset::indexGameFiles(root_);
    indexPackages();
}

// Copies what was read of the game, but not the removed records, declared abilities, mod indexes
// or identity, which belong to one list of packages. The digest is not carried over either, since
// a once_flag cannot be copied; it is worked out again when asked for.
GameData::GameData(GameData const& game, std::vector<Package> packages)
    : root_(game.root_),
      dataFolder_(game.dataFolder_),
      packages_(std::move(packages)),
      gameIndex_(game.gameIndex_),
      dataFiles_(game.dataFiles_),
      aiFiles_(game.aiFiles_),
      knownFields_(game.knownFields_) {
    indexPackages();
}

// modFiles_ gets one entry for each package, even one without game files, in the order of
// packages_. providerOf() relies on that order to let the last mod win.
void GameData::indexPackages() {
    for (Package const& package : packages_) {
        ModFiles files{package.manifest.id, {}};
        for (PackageGameFile const& file : gameFiles(package)) files.index.add(file.gamePath, file.path);
        modFiles_.push_back(std::move(files));
    }
    std::string mods;
    for (ModRef const& ref : modRefs(packages_)) core::formatTo(mods, "{}={}:{};", ref.id, ref.version, ref.identity);
    // With root D:\Game and a mod "a" of version 1.2 and identity f3, this gives
    // "mods|D:/Game|D:/Game/Data|a=1.2:f3;". A changed mod identity thus changes the identity of
    // the whole.
    identity_ = core::format("mods|{}|{}|{}", identityPart(root_), identityPart(dataFolder_), mods);
}

std::shared_ptr<GameData> GameData::make(fs::path root, fs::path dataFolder, std::vector<Package> packages,
                                         std::shared_ptr<GeneratorRunner> runner, std::vector<std::string>& problems) {
    // The constructor is private, so std::make_shared could not call it. The base files must be
    // read before the overlay, because patches change records already held in memory.
    std::shared_ptr<GameData> data(new GameData(std::move(root), std::move(dataFolder), std::move(packages)));
    data->readBaseFiles();
    data->overlayAll(std::move(runner), problems);
    return data;
}

std::shared_ptr<GameData> GameData::make(GameData const& game, std::vector<Package> packages,
                                         std::shared_ptr<GeneratorRunner> runner, std::vector<std::string>& problems) {
    // Its files hold its own mods' changes already, and its removals were
    // cascaded over them.
    if (!game.packages_.empty()) {
        return make(game.root_, game.dataFolder_, std::move(packages), std::move(runner), problems);
    }
    // Only a game without packages gets here, so the parsed files copied from it carry no mod's
    // changes.
    std::shared_ptr<GameData> data(new GameData(game, std::move(packages)));
    data->overlayAll(std::move(runner), problems);
    return data;
}

void GameData::overlayAll(std::shared_ptr<GeneratorRunner> runner, std::vector<std::string>& problems) {
    // The shared pointer is held by value until the overlay is done, so replacing the process-wide
    // runner meanwhile cannot destroy the one in use.
    if (!runner) runner = generatorRunner();
    std::vector<std::string> found;
    overlayMods(*runner, found);
    // Runs after all mods, because a later mod can still add or replace records that refer to a
    // removed one.
    cascadeRemovals(found);
    problems.insert(problems.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
}

// Names add up over every file read for the table. When a mod replaces a file, the field names of
// the replaced one stay known, so a patch is not held to the replacement's fields alone.
void GameData::recordKnownFields(std::string_view table, datafile::DataFile const& file) {
    auto found = knownFields_.find(table);
    if (found == knownFields_.end()) found = knownFields_.emplace(std::string(table), KnownFields{}).first;
    for (datafile::Record const& record : file.records) {
        for (datafile::Field const& field : record.fields) {
            found->second.names.insert(datafile::nameKey(field.name()));
            found->second.patterns.insert(datafile::numberedNameKey(field.name()));
        }
    }
}

void GameData::readBaseFiles() {
    ruleset::FolderEntries const folder(dataFolder_);
    for (ruleset::DataSetFile const& entry : ruleset::dataSetFiles()) {
        datafile::ReadResult read = ruleset::readDataSetFile(folder, entry.name);
        if (!read.ok()) continue;  // the loader reports a missing file when it asks for it
        // Must come before the next line, which moves the file's content away.
        if (PatchTable const* table = findTableForFile(entry.name)) recordKnownFields(table->name, *read.file);
        dataFiles_.emplace(asciiLowered(entry.name), std::move(*read.file));
    }
    for (auto const& [relativePath, path] : gameIndex_.sortedFiles()) {
        std::optional<std::string_view> const kind = aiFileKind(relativePath);
        if (!kind) continue;
        datafile::ReadResult read = datafile::readDataFile(path);
        // An unreadable file is left out of the map without a message. readGameFile() then goes to
        // the disk for it and returns the error to whoever asks.
        if (!read.ok()) continue;
        if (PatchTable const* table = findAiTableForSection(*kind)) recordKnownFields(table->name, *read.file);
        aiFiles_.insert_or_assign(ruleset::normalizeGamePath(relativePath),
                                  AiFile{relativePath, *kind, std::move(*read.file)});
    }
}

// Replaces whole files and merges nothing: records that only the earlier file had are gone
// afterwards. If the mod's file cannot be read, the problem is noted and the entry already in the
// map stays in use.
void GameData::layFiles(Package const& package, std::vector<std::string>& problems) {
    std::string const& modId = package.manifest.id;
    for (PackageGameFile const& gameFile : gameFiles(package)) {
        std::string const label = core::format("mod {}: {}", modId, shown(gameFile.relPath));
        std::string const normalized = ruleset::normalizeGamePath(gameFile.gamePath);
        if (normalized.size() >= 5 && normalized.starts_with("data/")) {
            std::string const name = normalized.substr(normalized.rfind('/') + 1);
            PatchTable const* table = findTableForFile(name);
            // A file under data/ that no table reads stays a game file only.
            if (table == nullptr) continue;
            datafile::ReadResult read = datafile::readDataFile(gameFile.path);
            if (!read.ok()) {
                problems.push_back(core::format("{}: {}", label, read.error));
                continue;
            }
            // The file takes the table's own file name, whatever letter case the package uses, and
            // is stored under that name in lower case. Lookups by name then find it in place of
            // the game's file.
            read.file->name = std::string(table->file);
            read.file->source = label;
            recordKnownFields(table->name, *read.file);
            dataFiles_.insert_or_assign(asciiLowered(table->file), std::move(*read.file));
        } else if (std::optional<std::string_view> const kind = aiFileKind(gameFile.gamePath)) {
            datafile::ReadResult read = datafile::readDataFile(gameFile.path);
            if (!read.ok()) {
                problems.push_back(core::format("{}: {}", label, read.error));
                continue;
            }
            read.file->source = label;
            if (PatchTable const* table = findAiTableForSection(*kind)) recordKnownFields(table->name, *read.file);
            // The normalized path is the key, so this takes the place of an earlier file at the
            // same path even when the two are spelled differently. The package's spelling is kept
            // in the entry.
            aiFiles_.insert_or_assign(normalized, AiFile{gameFile.gamePath, *kind, std::move(*read.file)});
        }
    }
}

// Gathers the patches of all the mod's files first and applies them together at the end. A file
// that fails is reported and skipped, and the others still apply.
void GameData::readModPatches(Package const& package, GeneratorRunner& runner, std::vector<std::string>& problems) {
    std::string const& modId = package.manifest.id;
    DataPatches patches;
    for (PackageFile const* file : patchFiles(package)) {
        // A patch or generator that cannot be read is said so, never taken
        // for an empty one; one too large is named once, with the limit.
        if (file->size > kMaxPatchFileBytes) {
            problems.push_back(core::format("mod {}: {}: a patch file may hold at most {} bytes; this one holds {} (a "
                                            "table that big belongs in a data file)",
                                            modId, shown(file->relPath), kMaxPatchFileBytes, file->size));
            continue;
        }
        // The size tested above was noted when the package was listed, so the limit is given to
        // the read as well.
        auto const bytes = core::readFileBytes(file->path, kMaxPatchFileBytes);
        if (!bytes) {
            problems.push_back(core::format("mod {}: {}: {}", modId, shown(file->relPath), bytes.error()));
            continue;
        }
        std::string const text(reinterpret_cast<char const*>(bytes.value().data()), bytes.value().size());
        // The ending is compared in lower case, so "Units.TOML" counts as a patch. Whatever else
        // patchFiles() lists is run as a generator.
        if (asciiLowered(file->relPath).ends_with(".toml")) {
            PatchSource const source{modId, file->relPath, false};
            if (std::optional<PatchValue> const document = readPatchText(text, source, problems)) {
                readPatches(*document, source, patches, problems);
            }
        } else {
            GeneratorResult const result = runner.run(GeneratorRequest{modId, file->relPath, text});
            if (!result) {
                problems.push_back(core::format("mod {}: {}", modId, result.error()));
                continue;
            }
            PatchSource const source{modId, file->relPath, true};
            // The returned map is turned into the same form as a parsed .toml document, so both
            // kinds go through one reader.
            readPatches(fromScriptValue(result.value()), source, patches, problems);
        }
    }
    // All of a mod's patches apply after its own files and before the next
    // mod's, so they change its replacement files and a later mod's change
    // theirs.
    declareModAbilities(*this, patches, problems);
    applyTablePatches(*this, patches, problems);
}

// Each mod is finished before the next begins. If mod A patches a table and mod B, loaded later,
// brings a whole file for it, B's file replaces A's patched one and A's changes to it are lost.
// Classic packages lay files only.
void GameData::overlayMods(GeneratorRunner& runner, std::vector<std::string>& problems) {
    for (Package const& package : packages_) {
        layFiles(package, problems);
        if (!package.classic) readModPatches(package, runner, problems);
    }
}

// Searches from the last mod backwards: if A and then B provide the path, B is returned. The
// pointer leads into modFiles_, which is filled only during construction.
ModFiles const* GameData::providerOf(std::string_view path) const {
    for (auto it = modFiles_.rbegin(); it != modFiles_.rend(); ++it) {
        if (it->index.find(path)) return &*it;
    }
    return nullptr;
}

// Gives a path on disk, so what is found there does not show the changes made by patches. Those
// are seen through readFile() and readGameFile().
std::optional<fs::path> GameData::findGameFile(std::string_view path) const {
    if (ModFiles const* mod = providerOf(path)) return mod->index.find(path);
    return gameIndex_.find(path);
}

datafile::ReadResult GameData::readFile(std::string_view name) const {
    if (auto const found = dataFiles_.find(asciiLowered(name)); found != dataFiles_.end()) {
        datafile::ReadResult result;
        // The caller gets a copy and can change it without touching the shared view.
        result.file = found->second;
        return result;
    }
    // Reached for names not held in dataFiles_, among them files no table reads and files that
    // failed to parse. A mod's file goes before the game's here too.
    if (std::optional<fs::path> const file = findGameFile("Data/" + std::string(name))) {
        return datafile::readDataFile(*file);
    }
    // The data folder can be given apart from the root, so it is tried last by itself; its result,
    // error included, is the answer.
    return ruleset::readDataSetFile(dataFolder_, name);
}

datafile::ReadResult GameData::readGameFile(std::string_view path) const {
    if (auto const found = aiFiles_.find(ruleset::normalizeGamePath(path)); found != aiFiles_.end()) {
        datafile::ReadResult result;
        result.file = found->second.file;
        return result;
    }
    if (ModFiles const* mod = providerOf(path)) {
        datafile::ReadResult result = datafile::readDataFile(*mod->index.find(path));
        // Names the mod as the source, so that messages about the file point to the package it
        // came from.
        if (result.ok()) result.file->source = core::format("mod {}", mod->modId);
        return result;
    }
    if (std::optional<fs::path> const file = gameIndex_.find(path)) return datafile::readDataFile(*file);
    datafile::ReadResult missing;
    missing.error = core::format("{}: no such file in the game folder or its mods", shown(path));
    return missing;
}

// The game's entries go in first and the mods' follow in load order. Only the indexes are asked,
// so a data file that exists solely because a patch created it is not listed.
std::vector<ruleset::GameFileEntry> GameData::listGameFiles(std::string_view folder) const {
    ruleset::GameFolderListing listing;
    gameIndex_.listInto(folder, listing);
    for (ModFiles const& mod : modFiles_) mod.index.listInto(folder, listing);
    return ruleset::entriesOf(listing);
}

std::uint64_t GameData::digest() const {
    // Worked out on first use, since not every reader needs it, and under call_once because
    // threads share this object. It covers the game's files only; the mods are told apart by
    // identity().
    std::call_once(digestOnce_, [this] { digest_ = ruleset::gameFilesDigest(gameIndex_); });
    return digest_;
}

// Returns null when there is no such file and create is false. The pointer stays valid while other
// files are added, since a std::map does not move its elements.
datafile::DataFile* GameData::dataFileForPatch(std::string_view name, bool create) {
    std::string const key = asciiLowered(name);
    if (auto const found = dataFiles_.find(key); found != dataFiles_.end()) return &found->second;
    if (!create) return nullptr;
    datafile::DataFile empty;
    empty.name = std::string(name);
    return &dataFiles_.emplace(key, std::move(empty)).first->second;
}

KnownFields const* GameData::knownFields(std::string_view table) const {
    auto const found = knownFields_.find(table);
    return found == knownFields_.end() ? nullptr : &found->second;
}

// Walks the data set's list because the map is sorted by name. Files that were not read are left
// out, and the pointers last as long as this object.
std::vector<std::pair<std::string_view, datafile::DataFile const*>> GameData::namedDataFiles() const {
    std::vector<std::pair<std::string_view, datafile::DataFile const*>> files;
    for (ruleset::DataSetFile const& entry : ruleset::dataSetFiles()) {
        if (auto const found = dataFiles_.find(asciiLowered(entry.name)); found != dataFiles_.end()) {
            files.emplace_back(entry.name, &found->second);
        }
    }
    return files;
}

std::vector<datafile::DataFile const*> GameData::dataFiles() const {
    std::vector<datafile::DataFile const*> files;
    for (auto const& [name, file] : namedDataFiles()) files.push_back(file);
    return files;
}

// The order is that of the normalized keys, while the path handed out is the spelling of the game
// folder or package.
std::vector<std::pair<std::string, datafile::DataFile const*>> GameData::aiFiles() const {
    std::vector<std::pair<std::string, datafile::DataFile const*>> files;
    for (auto const& [key, file] : aiFiles_) files.emplace_back(file.gamePath, &file.file);
    return files;
}

}  // namespace vastrel::mods
