/*
 * Turns requested paths and ids, the mods a game was made with, or the choice in the Mods window
 * into a list of packages or a list of problems. enableMods and enableGameMods look packages up in
 * a scanned catalog and unpack copies of them, and both gather problems over the whole input
 * before they fail, so the player sees them together. enableMods and Selection::enable finish in
 * orderMods, which checks ids and requirements and works out the load order; enableGameMods keeps
 * the order the game gives. Selection holds only ids beside its catalog and looks the packages up
 * again when they are needed.
 */
#include "mods/enable.h"

#include "core/control_characters.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "mods/game_data.h"
#include "mods/names.h"

#include <algorithm>
#include <optional>
#include <system_error>
#include <typeinfo>
#include <utility>

namespace vastrel::mods {

namespace fs = std::filesystem;

namespace {

std::string shownPath(fs::path const& path) { return core::escapeControlCharacters(core::pathToUtf8(path)); }
// A mod's files are named in forward slashes wherever the system is, as the
// package reader names them.
std::string shownSlashed(fs::path const& path) {
    std::string text = shownPath(path);
    std::replace(text.begin(), text.end(), '\\', '/');
    return text;
}
std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }

EnabledMods failed(std::vector<std::string> problems) { return EnabledMods::failure(std::move(problems)); }

// Gives the first match only, which is enough for orderMods because it has refused repeated ids by
// the time it calls this.
std::optional<std::size_t> indexOfId(std::vector<Package> const& packages, std::string_view modId) {
    for (std::size_t i = 0; i < packages.size(); ++i) {
        if (packages[i].manifest.id == modId) return i;
    }
    return std::nullopt;
}

// How a game's changed-game mod found in the catalog is named in messages.
std::string copyName(Catalog const& catalog, Package const& package, ModFolders const& folders) {
    if (package.comesWithProgram) return "the copy that comes with Vastrel";
    std::string name = "the copy in " + shownPath(folders.modsFolder);
    // A shadowed package of the same id means a bundled copy exists too. Saying so helps a player
    // whose own copy does not fit the game, since the bundled one is hidden behind it.
    bool const replaces = std::any_of(catalog.shadowed.begin(), catalog.shadowed.end(), [&](Package const& bundled) {
        return bundled.manifest.id == package.manifest.id;
    });
    if (replaces) name += " (it replaces the one that comes with Vastrel)";
    return name;
}

// A package of the catalog is used from here on: one only listed from its
// archive is unpacked now.
void takeCopy(Package const& found, std::vector<Package>& packages, std::vector<std::string>& problems) {
    // The catalog is read-only here and may serve further ids, so the unpacking changes a copy.
    // When it fails, nothing joins `packages`, and the problem makes the caller fail as a whole.
    Package package = found;
    if (auto const unpacked = unpackListed(package); !unpacked) {
        problems.push_back(unpacked.error());
        return;
    }
    packages.push_back(std::move(package));
}

}  // namespace

EnabledMods enableMods(EnableRequest const& request) {
    std::vector<Package> packages;
    std::vector<std::string> problems;
    std::optional<Catalog> catalog;  // scanned at the first id, then reused
    for (std::string const& text : request.requested) {
        fs::path path = core::pathFromUtf8(text);
        // An absolute path is left as it is, and with no base folder a relative one is resolved by
        // the system against the working folder.
        if (!request.baseFolder.empty() && !path.is_absolute()) path = request.baseFolder / path;
        std::error_code error;
        // A path wins over an id: if the base folder has an entry "bigmaps", that entry is read
        // and the catalog is not asked. symlink_status looks at the link itself, so a link whose
        // target is gone also counts as existing and is reported as a package that cannot be read,
        // not as an unknown id.
        if (fs::exists(fs::symlink_status(path, error))) {
            auto read = readPackage(path, request.cacheFolder);
            if (read) {
                packages.push_back(std::move(read).value());
            } else {
                problems.push_back(read.error());
            }
            continue;
        }
        if (isModId(text)) {
            // Scanning lists each package in both folders, so it is put off until an id needs it.
            // A request made only of existing paths never scans.
            if (!catalog) catalog = scanModFolders(request.folders, request.cacheFolder);
            if (Package const* found = findPackage(*catalog, text)) {
                takeCopy(*found, packages, problems);
                continue;
            }
            problems.push_back(core::format("no mod '{}' in {}", text, modFoldersText(request.folders)));
            // One of the scan's problems may be why the id was not found, for instance a package
            // that could not be listed, so they follow indented under the message.
            for (std::string const& problem : catalog->problems) problems.push_back("  " + problem);
            continue;
        }
        problems.push_back(
            core::format("{}: no such mod (a folder or .zip, or the id of a mod in the mods folder)", shown(text)));
    }
    // Ordering waits until each request has been met; otherwise a mod that failed to read would
    // show up again as a requirement that is not enabled.
    if (!problems.empty()) return failed(std::move(problems));
    return orderMods(std::move(packages));
}

EnabledMods enableGameMods(std::span<ModRef const> gameMods, ModFolders const& folders, fs::path const& cacheFolder) {
    // A game without mods needs no scan, so the state of the folders cannot hinder it.
    if (gameMods.empty()) return EnabledMods::success({});
    Catalog const catalog = scanModFolders(folders, cacheFolder);
    std::vector<Package> packages;
    std::vector<std::string> problems;
    for (ModRef const& ref : gameMods) {
        Package const* found = findPackage(catalog, ref.id);
        // Neither version nor identity is compared for such a mod, and a missing one is left out
        // without a problem.
        if (!ref.changesGame) {
            // A mod that only changes the look does not bind the game.
            if (found != nullptr) takeCopy(*found, packages, problems);
            continue;
        }
        if (found == nullptr) {
            problems.push_back(core::format("the game uses mod {} {}, which is not in {}", shown(ref.id),
                                            shown(ref.version), modFoldersText(folders)));
            continue;
        }
        std::string const name = copyName(catalog, *found, folders);
        // Version is compared before identity because it says more: copies of different versions
        // will normally differ in their files as well, and "has other files" is kept for copies
        // that claim the same version.
        if (found->manifest.version.text != ref.version) {
            problems.push_back(core::format("the game uses mod {} {}; {} has version {}", shown(ref.id),
                                            shown(ref.version), name, found->manifest.version.text));
        } else if (found->identity != ref.identity) {
            problems.push_back(core::format("the game uses mod {} {}, but {} has other files", shown(ref.id),
                                            shown(ref.version), name));
        } else {
            takeCopy(*found, packages, problems);
        }
    }
    if (!problems.empty()) return failed(std::move(problems));
    // orderMods is not called: the packages stay in the game's own order, and requirements are not
    // checked again.
    return EnabledMods::success(std::move(packages));
}

EnabledMods orderMods(std::vector<Package> packages) {
    std::vector<std::string> problems;
    for (std::size_t i = 0; i < packages.size(); ++i) {
        // Each pair is compared once. Three packages with one id, at places 0, 1 and 2, give three
        // problems: 0 and 1, 0 and 2, 1 and 2.
        for (std::size_t j = i + 1; j < packages.size(); ++j) {
            if (packages[i].manifest.id != packages[j].manifest.id) continue;
            problems.push_back(core::format("mod {} is enabled twice: {} and {}", packages[i].manifest.id,
                                            shownPath(packages[i].source), shownPath(packages[j].source)));
        }
    }
    if (!problems.empty()) return failed(std::move(problems));

    // after[i] holds the places in `packages` of the mods that must load before package i. Since
    // these are places, `packages` must not be reordered until the order is complete.
    std::vector<std::vector<std::size_t>> after(packages.size());
    for (std::size_t i = 0; i < packages.size(); ++i) {
        Manifest const& manifest = packages[i].manifest;
        for (Requirement const& requirement : manifest.requirements) {
            std::optional<std::size_t> const found = indexOfId(packages, requirement.modId);
            if (!found) {
                // Where it asks, so a misspelt id is found at once.
                std::string const asked =
                    requirement.line > 0 ? core::format(" ({}/mod.toml:{})", shownSlashed(packages[i].source),
                                                        requirement.line)
                                         : std::string();
                problems.push_back(core::format("mod {} needs mod {} ({}){}, which is not enabled",
                                                idAndVersion(packages[i]), requirement.modId, requirement.range.text,
                                                asked));
            } else if (!requirement.range.matches(packages[*found].manifest.version)) {
                problems.push_back(core::format("mod {} needs mod {} {}, but the one enabled is version {}",
                                                idAndVersion(packages[i]), requirement.modId, requirement.range.text,
                                                packages[*found].manifest.version.text));
            } else if (*found == i) {
                // Adding i to its own list would keep it from ever being placed, so it is reported
                // here by name rather than as part of a circle below.
                problems.push_back(core::format("mod {} requires itself", idAndVersion(packages[i])));
            } else {
                after[i].push_back(*found);
            }
        }
        // Unlike a requirement, this is only a wish about order: an id that is not enabled, or the
        // mod's own, is ignored.
        for (std::string const& id : manifest.after) {
            std::optional<std::size_t> const found = indexOfId(packages, id);
            if (found && *found != i) after[i].push_back(*found);
        }
    }
    if (!problems.empty()) return failed(std::move(problems));

    // Each round places the first package whose predecessors are all
    // placed, so ties keep the given order.
    std::vector<bool> placed(packages.size(), false);
    std::vector<std::size_t> order;
    while (order.size() < packages.size()) {
        std::optional<std::size_t> next;
        for (std::size_t i = 0; i < packages.size() && !next; ++i) {
            if (placed[i]) continue;
            // all_of is true for an empty list, so a mod that waits for nothing is ready at once.
            // Given A, B, C where A requires C, the rounds place B, then C, then A.
            if (std::all_of(after[i].begin(), after[i].end(), [&](std::size_t j) { return placed[j]; })) next = i;
        }
        // Nothing ready while some remain means a circle. The list names all that are unplaced, so
        // if A and B require each other and C requires A, it reads A, B, C.
        if (!next) {
            std::string waiting;
            for (std::size_t i = 0; i < packages.size(); ++i) {
                if (placed[i]) continue;
                if (!waiting.empty()) waiting += ", ";
                waiting += packages[i].manifest.id;
            }
            return failed({core::format(
                "these mods each require, or load after, another of them, so none can load first: {}", waiting)});
        }
        placed[*next] = true;
        order.push_back(*next);
    }
    std::vector<Package> ordered;
    ordered.reserve(packages.size());
    // Each place occurs once in `order`, so no package is read after it has been moved from.
    for (std::size_t const i : order) ordered.push_back(std::move(packages[i]));
    return EnabledMods::success(std::move(ordered));
}

Selection::Selection(Catalog catalog, std::vector<std::string> const& names) { reset(std::move(catalog), names); }

void Selection::reset(Catalog catalog, std::vector<std::string> const& requested,
                      std::optional<std::vector<std::string>> initial) {
    // The new catalog must be in place before the loop, since select looks ids up in it.
    // `requested` is read after the lists are cleared, so it must not be this object's own
    // chosen() or missing().
    catalog_ = std::move(catalog);
    chosen_.clear();
    missing_.clear();
    initial_ = initial ? std::move(*initial) : requested;
    for (std::string const& id : requested) {
        if (findPackage(catalog_, id) != nullptr) {
            select(id);
        } else if (std::find(missing_.begin(), missing_.end(), id) == missing_.end()) {
            missing_.push_back(id);
        }
    }
}

bool Selection::isSelected(std::string_view modId) const {
    return std::find(chosen_.begin(), chosen_.end(), modId) != chosen_.end();
}

void Selection::select(std::string_view modId) {
    // Keeps two rules for chosen_: each id has a package in the catalog, and none occurs twice.
    if (findPackage(catalog_, modId) == nullptr || isSelected(modId)) return;
    chosen_.emplace_back(modId);
}

void Selection::deselect(std::string_view modId) { std::erase(chosen_, modId); }

void Selection::toggle(std::string_view modId) {
    if (isSelected(modId)) {
        deselect(modId);
    } else {
        select(modId);
    }
}

void Selection::removeMissing(std::string_view modId) { std::erase(missing_, modId); }

// The missing test counts on its own: with initial {a} and requested {a, b}, b having no package,
// chosen_ equals initial_ but b is still listed. After removeMissing("b") this is false.
bool Selection::changed() const { return !missing_.empty() || chosen_ != initial_; }

void Selection::move(std::string_view modId, std::int32_t places) {
    auto const found = std::find(chosen_.begin(), chosen_.end(), modId);
    if (places == 0 || found == chosen_.end()) return;
    std::int64_t const from = found - chosen_.begin();
    std::int64_t const last = static_cast<std::int64_t>(chosen_.size()) - 1;
    // The sum is made in 64 bits, so an extreme `places` cannot overflow before it is clamped.
    std::int64_t const to = std::clamp<std::int64_t>(from + places, 0, last);
    std::string id = std::move(*found);
    chosen_.erase(found);
    // `to` is the place in the finished list. With four ids, moving place 1 by 2 gives 3; three
    // are left after the erase, so the insert at 3 is at the end. The clamp to `last` keeps this
    // within range.
    chosen_.insert(chosen_.begin() + to, std::move(id));
}

EnabledMods Selection::enable() const {
    std::vector<Package> packages;
    for (std::string const& id : chosen_) {
        if (Package const* found = findPackage(catalog_, id)) packages.push_back(*found);
    }
    return orderMods(std::move(packages));
}

std::span<Package const> enabledPackages(ruleset::Ruleset const& rules) {
    ruleset::GameFiles const* files = rules.gameFiles.get();
    // Only the overlay itself, not something made from it.
    if (files == nullptr || typeid(*files) != typeid(GameData)) return {};
    return static_cast<GameData const*>(files)->packages();
}

}  // namespace vastrel::mods
