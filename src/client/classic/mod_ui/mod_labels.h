#pragma once
// The texts the front screens show for a mod and for the options it
// declares, each asked for in one place so that translated texts can take
// their place behind the same calls.

#include "mods/mod_options.h"

#include <string>
#include <string_view>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The enabled mod's name in the mod's texts ("mod.name"), else as its
// manifest gives it; its id when it has none or is not enabled.
[[nodiscard]] std::string modDisplayName(game::Rules const& rules, std::string_view modId);
// The option's label and description in its mod's texts, else as declared
// (the label the option's name when it has none).
[[nodiscard]] std::string modOptionLabel(game::Rules const& rules, mods::DeclaredOption const& option);
[[nodiscard]] std::string modOptionDescription(game::Rules const& rules, mods::DeclaredOption const& option);

}  // namespace vastrel::client::classic
