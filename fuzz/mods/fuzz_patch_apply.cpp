// Any patch file of a mod, laid over the sample data set: its edits applied,
// the removal cascade run and the data set loaded through the overlay, never
// a crash; every record the cascade notes belongs to a table.
//
// The sample data set is read and loaded once per process, and the mod is
// read once: each input only rewrites the mod's patch file, and the overlay
// made from the read game files starts each input from them as they were.
// An input that holds no edit at all (most of what the mutator makes does
// not read as a patch) leaves the overlay as the game is, whose load was
// checked once at the start: it stops after the reading.
#include "core/private_folder.h"
#include "core/text_encoding.h"
#include "mods/game_data.h"
#include "mods/package.h"
#include "mods/patch_reading.h"
#include "mods/patch_value.h"
#include "ruleset/load.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr char kPatchFile[] = "data/p.toml";

// One mod folder for the whole run, its patch rewritten for each input.
fs::path const& modFolder() {
    static fs::path const folder = [] {
        std::optional<fs::path> const fresh = vastrel::core::makeFreshFolder(fs::temp_directory_path(), "fuzz-patch-apply-");
        if (!fresh) std::abort();
        fs::path const made = *fresh;
        fs::create_directories(made / "data");
        std::ofstream(made / "mod.toml") << "[mod]\nid = \"fuzz\"\nname = \"fuzz\"\nversion = \"1\"\napi = 1\n";
        std::ofstream(made / kPatchFile) << "";
        return made;
    }();
    return folder;
}

// The sample game's files, read once for the whole run: each input's mod
// is laid over a copy of them, so an input costs its patch, not the disk.
// Their load without any mod must succeed, or no input means anything.
vastrel::mods::GameData const& sampleGame() {
    static std::vector<std::string> ignored;
    static std::shared_ptr<vastrel::mods::GameData> const game = [] {
        auto made = vastrel::mods::GameData::make(fs::path(VASTREL_TEST_DATA) / "classic", {}, {}, nullptr, ignored);
        if (!vastrel::ruleset::loadRuleset(made, {}).ruleset) std::abort();
        return made;
    }();
    return *game;
}

// The mod as read once; its patch file is read again by every overlay.
vastrel::mods::Package const& fuzzMod() {
    static vastrel::mods::Package const package = [] {
        auto read = vastrel::mods::readPackage(modFolder(), modFolder() / "cache");
        if (!read) std::abort();
        return std::move(read).value();
    }();
    return package;
}

struct RemoveFolder {
    ~RemoveFolder() {
        std::error_code ignored;
        fs::remove_all(modFolder(), ignored);
    }
};

// Whether the patch asks for anything: an edit of a table or an ability.
bool editsAnything(std::string_view text) {
    vastrel::mods::PatchSource const source{fuzzMod().manifest.id, kPatchFile, false};
    std::vector<std::string> problems;
    std::optional<vastrel::mods::PatchValue> const document = vastrel::mods::readPatchText(text, source, problems);
    if (!document) return false;
    vastrel::mods::DataPatches patches;
    vastrel::mods::readPatches(*document, source, patches, problems);
    return !patches.edits.empty() || !patches.abilities.empty();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel;
    static RemoveFolder const cleanUp;
    mods::GameData const& game = sampleGame();
    std::string_view const text(reinterpret_cast<char const*>(data), size);
    if (!editsAnything(text)) return 0;
    {
        std::ofstream out(modFolder() / kPatchFile, std::ios::binary | std::ios::trunc);
        out.write(text.data(), static_cast<std::streamsize>(text.size()));
    }
    std::vector<mods::Package> packages{fuzzMod()};
    std::vector<std::string> problems;
    std::shared_ptr<mods::GameData> const overlay = mods::GameData::make(game, std::move(packages), nullptr, problems);
    for (mods::RemovedRecord const& removed : overlay->removedRecords()) {
        if (removed.table == nullptr) std::abort();
    }
    ruleset::LoadOptions options;
    options.modAbilities.assign(overlay->declaredAbilities().begin(), overlay->declaredAbilities().end());
    ruleset::LoadResult const loaded = ruleset::loadRuleset(overlay, options);
    if (!loaded.ruleset && overlay->dataFileForPatch("TechArea.txt", false) != nullptr &&
        !overlay->dataFileForPatch("TechArea.txt", false)->records.empty()) {
        std::abort();  // only a missing tech-area table stops the loader
    }
    return 0;
}
