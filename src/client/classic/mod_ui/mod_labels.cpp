/*
 * Names a mod from its texts, its manifest or its id, and passes option lookups on to the calls
 * that take a mod id and a declaration.
 */
#include "client/classic/mod_ui/mod_labels.h"

#include "client/classic/mod_ui/mod_interface.h"
#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/package.h"

namespace vastrel::client::classic {

std::string modDisplayName(game::Rules const& rules, std::string_view modId) {
    std::string_view fallback = modId;
    for (mods::Package const& package : mods::enabledPackages(rules)) {
        if (package.manifest.id != modId) continue;
        if (!package.manifest.name.empty()) fallback = package.manifest.name;
        break;
    }
    return modText(rules, modId, "mod.name", fallback);
}

// The call inside has three arguments and so reaches the other overload, not this one again.
std::string modOptionLabel(game::Rules const& rules, mods::DeclaredOption const& option) {
    return modOptionLabel(rules, option.modId, option.decl);
}

std::string modOptionDescription(game::Rules const& rules, mods::DeclaredOption const& option) {
    return modOptionDescription(rules, option.modId, option.decl);
}

}  // namespace vastrel::client::classic
