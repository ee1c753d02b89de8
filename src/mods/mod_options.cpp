/*
 * Gathers the options declared by a game's mods and keeps the chosen values as a sparse list
 * beside them. declaredOptions builds the declarations from packages, setOptionValue finds one by
 * its key and stores a value, and optionValue reads the value in force. An option never set has no
 * entry and falls back to its declared default.
 */
#include "mods/mod_options.h"

#include "core/format.h"
#include "mods/game_data.h"
#include "ruleset/ruleset.h"

#include <algorithm>

namespace vastrel::mods {
namespace {

bool isEntryOf(game::ModOption const& entry, DeclaredOption const& option) {
    return entry.mod == option.modId && entry.name == option.decl.name;
}

}  // namespace

std::vector<DeclaredOption> declaredOptions(std::span<Package const> packages) {
    std::vector<DeclaredOption> options;
    for (Package const& package : packages) {
        if ((package.holds & kHoldsGameChanges) == 0) continue;
        for (OptionDecl const& decl : package.manifest.rules.options) {
            options.push_back(DeclaredOption{package.manifest.id, decl});
        }
    }
    return options;
}

std::span<Package const> gameFilePackages(ruleset::Ruleset const& ruleset) {
    // The cast gives null both when there are no game files and when they are of another type. The
    // span owns nothing, so the game files must outlive its use.
    auto const* data = dynamic_cast<GameData const*>(ruleset.gameFiles.get());
    if (data == nullptr) return {};
    return data->packages();
}

std::vector<DeclaredOption> declaredOptions(ruleset::Ruleset const& ruleset) {
    return declaredOptions(gameFilePackages(ruleset));
}

std::string optionKey(DeclaredOption const& option) { return core::format("{}:{}", option.modId, option.decl.name); }

std::int64_t optionValue(OptionValues const& values, DeclaredOption const& option) {
    auto const found =
        std::find_if(values.begin(), values.end(), [&](game::ModOption const& entry) { return isEntryOf(entry, option); });
    if (found == values.end()) return option.decl.defaultValue;
    // Stored values may come from elsewhere than setOptionValue, so they are clamped on reading:
    // with a range of 1 to 5, a stored 9 reads as 5.
    if (found->value < option.decl.min) return option.decl.min;
    if (found->value > option.decl.max) return option.decl.max;
    return found->value;
}

std::string setOptionValue(OptionValues& values, std::span<DeclaredOption const> declared, std::string_view key,
                           std::int64_t value) {
    auto const option = std::find_if(declared.begin(), declared.end(),
                                     [&](DeclaredOption const& candidate) { return optionKey(candidate) == key; });
    if (option == declared.end()) return core::format("no mod of the game declares the option {}", key);
    OptionDecl const& decl = option->decl;
    // Out of range is refused here, not clamped, and before the list is touched.
    if (value < decl.min || value > decl.max) {
        if (decl.isSwitch) return core::format("the option {} is a switch: true or false", key);
        return core::format("the option {} takes {} to {}, not {}", key, decl.min, decl.max, value);
    }
    auto const found =
        std::find_if(values.begin(), values.end(), [&](game::ModOption const& entry) { return isEntryOf(entry, *option); });
    if (found != values.end()) {
        // Replacing in place keeps the order of first setting and changes the same first entry
        // that optionValue reads.
        found->value = value;
    } else {
        values.push_back(game::ModOption{option->modId, decl.name, value});
    }
    return {};
}

}  // namespace vastrel::mods
