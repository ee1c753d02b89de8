#pragma once
// From what the player or a game asks for to the packages the data set is
// built with, in the order they apply. Every way in ends in either the
// packages in load order or the texts of everything that stands in the way;
// a mod that cannot be read or used is a problem text, never an exception.

#include "core/result.h"
#include "mods/catalog.h"
#include "game/model/mod_ref.h"
#include "mods/package.h"
#include "ruleset/ruleset.h"

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

// The packages in load order (perhaps none), or a non-empty list of
// problems in the order found.
using EnabledMods = core::Result<std::vector<Package>, std::vector<std::string>>;

struct EnableRequest {
    std::vector<std::string> requested;  // paths of mod folders or .zip files, or mod ids
    ModFolders folders;                  // searched for the ids
    std::filesystem::path baseFolder;    // relative paths are taken against it; empty: the working folder
    std::filesystem::path cacheFolder;   // where .zip mods are unpacked
};

// Each text read as a path when one exists there, else as an id looked up
// in one scan of the folders; then the load order.
[[nodiscard]] EnabledMods enableMods(EnableRequest const& request);

// A game's mods matched by id against the catalog, in the game's order: a
// mod that changes the game must be there with the same version and files;
// one that does not is taken as found, or left out when missing.
[[nodiscard]] EnabledMods enableGameMods(std::span<ModRef const> gameMods, ModFolders const& folders,
                                         std::filesystem::path const& cacheFolder);

// Packages already read, checked (ids enabled twice, requirements) and
// placed so that each loads after what it requires or names to load after;
// otherwise the given order holds.
[[nodiscard]] EnabledMods orderMods(std::vector<Package> packages);

// The Mods window's working state: the catalog and the ids turned on, in
// the player's order.
class Selection {
public:
    // The names that are ids of catalog packages, each once.
    Selection(Catalog catalog, std::vector<std::string> const& names);

    [[nodiscard]] Catalog const& catalog() const noexcept { return catalog_; }
    [[nodiscard]] std::vector<std::string> const& chosen() const noexcept { return chosen_; }

    [[nodiscard]] bool isSelected(std::string_view modId) const;
    void select(std::string_view modId);
    void deselect(std::string_view modId);
    // By `places` towards the end (negative: the front), clamped to the list.
    void move(std::string_view modId, std::int32_t places);
    // The chosen packages (copies) in load order; the selection stays.
    [[nodiscard]] EnabledMods enable() const;

private:
    Catalog catalog_;
    std::vector<std::string> chosen_;
};

// The packages a data set was built with, in load order: those of its game
// files when they are a mods overlay, else none. Rules are a Ruleset.
[[nodiscard]] std::span<Package const> enabledPackages(ruleset::Ruleset const& rules);

}  // namespace vastrel::mods
