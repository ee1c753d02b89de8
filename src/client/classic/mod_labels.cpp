/*
 * Picks the words shown for a mod and its options: a mod falls back from its texts to its manifest
 * name and then its id, an option from its label to its name.
 */
#include "client/classic/mod_labels.h"

#include "client/classic/mod_interface.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/package.h"

namespace vastrel::client::classic {

std::string modDisplayName(game::Rules const& rules, std::string_view modId) {
    std::string_view fallback = modId;
    for (mods::Package const& package : mods::enabledPackages(rules)) {
        if (package.manifest.id != modId) continue;
        // An empty manifest name leaves the id in place.
        if (!package.manifest.name.empty()) fallback = package.manifest.name;
        break;
    }
    return modText(rules, modId, "mod.name", fallback);
}

std::string modOptionLabel(mods::DeclaredOption const& option) {
    return option.decl.label.empty() ? option.decl.name : option.decl.label;
}

std::string modOptionDescription(mods::DeclaredOption const& option) { return option.decl.description; }

}  // namespace vastrel::client::classic
