// Any patch file of a mod, laid over the sample data set: its edits applied,
// the removal cascade run and the data set loaded through the overlay, never
// a crash; every record the cascade notes belongs to a table.
#include "core/text_encoding.h"
#include "mods/game_data.h"
#include "mods/package.h"
#include "ruleset/load.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

// One mod folder for the whole run, its patch rewritten for each input.
fs::path const& modFolder() {
    static fs::path const folder = [] {
        std::string pattern = (fs::temp_directory_path() / "fuzz-patch-apply-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        fs::path const made(pattern);
        fs::create_directories(made / "data");
        std::ofstream(made / "mod.toml") << "[mod]\nid = \"fuzz\"\nname = \"fuzz\"\nversion = \"1\"\napi = 1\n";
        return made;
    }();
    return folder;
}

// The sample game's files, read once for the whole run: each input's mod
// is laid over a copy of them, so an input costs its patch, not the disk.
vastrel::mods::GameData const& sampleGame() {
    static std::vector<std::string> ignored;
    static std::shared_ptr<vastrel::mods::GameData> const game =
        vastrel::mods::GameData::make(fs::path(VASTREL_TEST_DATA) / "classic", {}, {}, nullptr, ignored);
    return *game;
}

struct RemoveFolder {
    ~RemoveFolder() {
        std::error_code ignored;
        fs::remove_all(modFolder(), ignored);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace vastrel;
    static RemoveFolder const cleanUp;
    fs::path const& folder = modFolder();
    {
        std::ofstream out(folder / "data" / "p.toml", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<char const*>(data), static_cast<std::streamsize>(size));
    }
    auto package = mods::readPackage(folder, folder / "cache");
    if (!package) std::abort();
    std::vector<mods::Package> packages;
    packages.push_back(std::move(package).value());
    std::vector<std::string> problems;
    std::shared_ptr<mods::GameData> const overlay =
        mods::GameData::make(sampleGame(), std::move(packages), nullptr, problems);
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
