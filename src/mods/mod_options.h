#pragma once
// The game options that the mods of a game declare ([[rules.options]] of
// their mod.toml), the values chosen for them and the value in force. An
// option is named outside its mod by its key, "<mod id>:<option name>". The
// chosen values travel with the game as `game::GameOptions::mod_options`.

#include "game/model/game_options.h"
#include "mods/package.h"
#include "mods/rules_decls.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::ruleset {
struct Ruleset;
}

namespace vastrel::mods {

// One option as a mod declares it.
struct DeclaredOption {
    std::string modId;
    OptionDecl decl;

    friend bool operator==(DeclaredOption const&, DeclaredOption const&) = default;
};

// The chosen values, in the order they were first set.
using OptionValues = std::vector<game::ModOption>;

// The options of the packages that change the game (data, computer players
// or rules), in package order and then declaration order. Two mods may
// declare options of one name; their keys differ by the mod id.
[[nodiscard]] std::vector<DeclaredOption> declaredOptions(std::span<Package const> packages);
// The same over the packages a data set was loaded with; empty when it was
// not loaded through mods.
[[nodiscard]] std::vector<DeclaredOption> declaredOptions(ruleset::Ruleset const& ruleset);

// The packages a data set was loaded with, in load order; none when it was
// not loaded through mods.
[[nodiscard]] std::span<Package const> gameFilePackages(ruleset::Ruleset const& ruleset);

// "<mod id>:<name>".
[[nodiscard]] std::string optionKey(DeclaredOption const& option);

// The first stored value of the option, held to its range; else its default
// as declared.
[[nodiscard]] std::int64_t optionValue(OptionValues const& values, DeclaredOption const& option);

// Sets the value of the option the key names among the declared ones: empty
// on success, else why not; a refused value leaves the list as it was.
[[nodiscard]] std::string setOptionValue(OptionValues& values, std::span<DeclaredOption const> declared,
                                         std::string_view key, std::int64_t value);

}  // namespace vastrel::mods
