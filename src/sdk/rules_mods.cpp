/*
 * Chooses the mod packages whose rules scripts take part in a game, and works out which script
 * modules a package offers. rulesModsOf filters the packages of the game files, then the extra
 * ones, against the mod list in the game state and returns them in that list's order.
 * moduleNamesOf looks at one package alone and needs no game. rulesModsOf hands out pointers to
 * the packages it went through, so its result is good only while those packages live.
 */
#include "sdk/rules_mods.h"

#include "game/rules/rules.h"
#include "mods/mod_options.h"

#include <algorithm>

namespace vastrel::sdk::detail {
namespace {

// Tests characters only, and only ASCII ones pass: "_a1" is accepted, while "2a", "a-b" and the
// empty name are not.
bool isPythonName(std::string_view name) noexcept {
    if (name.empty() || (name.front() >= '0' && name.front() <= '9')) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// Where the mod's id first stands in the game's list; the list's end when absent.
std::size_t gamePosition(game::GameState const& state, std::string const& id) {
    auto const found = std::find_if(state.mods.begin(), state.mods.end(),
                                    [&](mods::ModRef const& ref) { return ref.id == id; });
    return static_cast<std::size_t>(found - state.mods.begin());
}

bool changesThisGame(game::GameState const& state, std::string const& id) {
    return std::any_of(state.mods.begin(), state.mods.end(),
                       [&](mods::ModRef const& ref) { return ref.id == id && ref.changesGame; });
}

}  // namespace

std::vector<mods::Package const*> rulesModsOf(game::Rules const& rules, game::GameState const& state,
                                              std::span<mods::Package const> extra) {
    std::vector<mods::Package const*> found;
    auto consider = [&](mods::Package const& package) {
        if ((package.holds & mods::kHoldsRules) == 0) return;
        std::string const& id = package.manifest.id;
        // The first package with an id wins, so a game file package hides an extra one of the same
        // id.
        bool const known = std::any_of(found.begin(), found.end(),
                                       [&](mods::Package const* taken) { return taken->manifest.id == id; });
        if (known || !changesThisGame(state, id)) return;
        found.push_back(&package);
    };
    for (mods::Package const& package : mods::gameFilePackages(rules)) consider(package);
    for (mods::Package const& package : extra) consider(package);
    // Each id left here occurs once and is in state.mods, so no two positions are equal. With mods
    // listed as b, a and packages met as a, b, the result is b, a.
    std::stable_sort(found.begin(), found.end(), [&](mods::Package const* a, mods::Package const* b) {
        return gamePosition(state, a->manifest.id) < gamePosition(state, b->manifest.id);
    });
    return found;
}

std::vector<std::string> moduleNamesOf(mods::Package const& package) {
    // A list in the manifest is returned as it stands, without the name check, duplicate test and
    // sorting below.
    if (!package.manifest.rules.modules.empty()) return package.manifest.rules.modules;
    constexpr std::string_view kFolder = "scripts/";
    std::vector<std::string> names;
    for (mods::PackageFile const& file : package.files) {
        std::string_view const path = file.relPath;
        if (!path.starts_with(kFolder) || !path.ends_with(".py")) continue;
        std::string_view const rest = path.substr(kFolder.size());
        std::string_view name;
        std::size_t const slash = rest.find('/');
        if (slash == std::string_view::npos) {
            // The folder ends in '/' and the suffix starts with '.', so they cannot overlap and
            // rest has at least the three characters cut here. "a.py" gives "a"; ".py" gives an
            // empty name, which isPythonName refuses.
            name = rest.substr(0, rest.size() - 3);
        } else if (rest.substr(slash + 1) == "__init__.py") {
            name = rest.substr(0, slash);
        } else {
            continue;
        }
        if (!isPythonName(name)) continue;
        // "a.py" and "a/__init__.py" both give the name "a".
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.emplace_back(name);
    }
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace vastrel::sdk::detail
