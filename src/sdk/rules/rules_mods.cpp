/*
 * Picks out the packages whose rules run in a game and names the Python modules of one package.
 * Both sources pass through the same filter, game files first, so a package from there wins over
 * an extra one with the same id, and the sort by the game's mod list comes last. The result holds
 * pointers and copies no package, so the packages must outlive it.
 */
#include "sdk/rules/rules_mods.h"

#include "game/rules/rules.h"
#include "mods/mod_options.h"
#include "sdk/rules/mod_modules.h"

#include <algorithm>

namespace vastrel::sdk::detail {
namespace {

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
        // A package without rules is dropped before its id counts as taken, so a later one with
        // the same id that holds rules can still get in.
        if ((package.holds & mods::kHoldsRules) == 0) return;
        std::string const& id = package.manifest.id;
        bool const known = std::any_of(found.begin(), found.end(),
                                       [&](mods::Package const* taken) { return taken->manifest.id == id; });
        if (known || !changesThisGame(state, id)) return;
        found.push_back(&package);
    };
    for (mods::Package const& package : mods::gameFilePackages(rules)) consider(package);
    for (mods::Package const& package : extra) consider(package);
    // Whatever is in `found` has an entry in the state's list, so no position here is the list's
    // end. With the game listing B, A, packages found as A, B come out as B, A.
    std::stable_sort(found.begin(), found.end(), [&](mods::Package const* a, mods::Package const* b) {
        return gamePosition(state, a->manifest.id) < gamePosition(state, b->manifest.id);
    });
    return found;
}

std::vector<std::string> moduleNamesOf(mods::Package const& package) {
    if (!package.manifest.rules.modules.empty()) return package.manifest.rules.modules;
    return topModuleNames(package.files, "scripts/");
}

}  // namespace vastrel::sdk::detail
