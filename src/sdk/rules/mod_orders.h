#pragma once
// The orders that rules mods declare, between a declaration and the mod's
// Python: which orders an empire may give to a selected thing, the command
// that gives one, and the check of such a command when it is carried out.
// A mod order arrives from players, files, bots and peers like any other
// command, so the check trusts nothing in it but what it tests here: the
// giving empire is the one the command entry bound the command to, the
// targets must be that empire's own, and the arguments text is read with a
// nesting limit and every value held to its declared type and range.

#include "core/result.h"
#include "game/commands/records/command.h"
#include "game/commands/records/command_result.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "mods/package.h"
#include "mods/rules_decls.h"
#include "script/value.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::sdk {

// An order on offer: the declaring mod and a copy of its declaration.
struct ModOrderEntry {
    std::string modId;
    mods::OrderDecl decl;

    friend bool operator==(ModOrderEntry const&, ModOrderEntry const&) = default;
};

// A thing of the game as a client names its selection. `kind` is "self",
// "vehicle", "fleet", "colony" (the id is the space object holding it) or
// "empire" (the id is the empire's index); a negative id is none.
struct ThingRef {
    std::string kind;
    std::int64_t id = -1;

    friend bool operator==(ThingRef const&, ThingRef const&) = default;
};

// The longest text a text argument may hold, in bytes.
inline constexpr std::size_t kMaxOrderTextBytes = 4096;

// The orders the game's rules mods declare for the thing's kind, mods in the
// game's order and orders in declaration order; empty unless the empire is
// alive and may order that thing. `extraPackages` count as the game's mods
// too (a client passes none).
[[nodiscard]] std::vector<ModOrderEntry> modOrdersFor(game::Rules const& rules, game::GameState const& state,
                                                      game::EmpireId empire, ThingRef const& thing,
                                                      std::span<mods::Package const> extraPackages = {});

// The command that gives the order to the thing with the arguments (a map;
// anything else, an empty map or one that cannot be written as JSON gives
// no arguments). A thing id outside 0 to 4294967295 sets no target.
[[nodiscard]] game::cmd::ModCommand makeModCommand(ModOrderEntry const& order, ThingRef const& thing,
                                                   script::Value const& args);

// Tests the command against the declaration its mod and order name select,
// for `empire` (the one the command entry admitted it for, never anything
// the command carries), and gives the map of its arguments in declaration
// order with the defaults filled in; or the refusal's text. Reads the state
// and the declaration only.
[[nodiscard]] core::Result<script::Value, std::string> checkModOrder(game::Rules const& rules,
                                                                     game::GameState const& state,
                                                                     game::EmpireId empire,
                                                                     mods::OrderDecl const& decl,
                                                                     game::cmd::ModCommand const& command);

// The refusal of an order of a mod whose rules the game does not run.
[[nodiscard]] game::CommandResult noRulesOfMod(std::string_view modId);

}  // namespace vastrel::sdk
