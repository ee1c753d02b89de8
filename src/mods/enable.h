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
#include <optional>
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

// The Mods window's working state: the catalog, the ids turned on in the
// player's order, those asked for that no package has any more, and the
// choice it started from, to tell whether Done changes anything.
class Selection {
public:
    Selection() = default;
    // As reset with no initial list.
    Selection(Catalog catalog, std::vector<std::string> const& names);

    // The catalog moved in; each requested id chosen when a package has it,
    // else noted missing, each once. Without `initial` the requested ids
    // are what `changed` compares with.
    void reset(Catalog catalog, std::vector<std::string> const& requested,
               std::optional<std::vector<std::string>> initial = std::nullopt);

    [[nodiscard]] Catalog const& catalog() const noexcept { return catalog_; }
    [[nodiscard]] std::vector<std::string> const& chosen() const noexcept { return chosen_; }
    [[nodiscard]] std::vector<std::string> const& missing() const noexcept { return missing_; }
    [[nodiscard]] std::vector<std::string> const& initial() const noexcept { return initial_; }

    [[nodiscard]] bool isSelected(std::string_view modId) const;
    // Ids without a package are never chosen.
    void select(std::string_view modId);
    void deselect(std::string_view modId);
    // Off when chosen, else on as select turns it on.
    void toggle(std::string_view modId);
    // By `places` towards the end (negative: the front), clamped to the list.
    void move(std::string_view modId, std::int32_t places);
    void removeMissing(std::string_view modId);
    // The chosen packages (copies) in load order; the selection stays.
    [[nodiscard]] EnabledMods enable() const;
    // A missing mod still listed, or chosen ids other than the initial ones
    // or in another order.
    [[nodiscard]] bool changed() const;

private:
    Catalog catalog_;
    std::vector<std::string> chosen_;
    std::vector<std::string> missing_;
    std::vector<std::string> initial_;
};

// The packages a data set was built with, in load order: those of its game
// files when they are a mods overlay, else none. Rules are a Ruleset.
[[nodiscard]] std::span<Package const> enabledPackages(ruleset::Ruleset const& rules);

}  // namespace vastrel::mods
