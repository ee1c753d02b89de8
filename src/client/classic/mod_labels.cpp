#include "client/classic/mod_labels.h"

#include "game/rules/rules.h"
#include "mods/enable.h"
#include "mods/package.h"

namespace vastrel::client::classic {

std::string modDisplayName(game::Rules const& rules, std::string_view modId) {
    for (mods::Package const& package : mods::enabledPackages(rules)) {
        if (package.manifest.id == modId && !package.manifest.name.empty()) return package.manifest.name;
    }
    return std::string(modId);
}

std::string modOptionLabel(mods::DeclaredOption const& option) {
    return option.decl.label.empty() ? option.decl.name : option.decl.label;
}

std::string modOptionDescription(mods::DeclaredOption const& option) { return option.decl.description; }

}  // namespace vastrel::client::classic
