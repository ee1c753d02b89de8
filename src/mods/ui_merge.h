#pragma once
// The interface declarations of a list of mods in load order, gathered into
// one UiDeclarations: each mod's ui/*.toml files read whole or not at all,
// names a mod uses twice for one kind refused, icons looked up among the
// mod's files and references to other mods' orders checked against the
// mods of the list. Nothing a mod writes stops the reading; each thing
// left out becomes a UiProblem under the mod that wrote it. The client's
// interface cache passes the enabled mods, the Mods screen and the check of
// a mod's interface scripts one package.

#include "mods/package.h"
#include "mods/ui_declarations.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vastrel::mods {

// What an order reference is checked against: the mod whose files name the
// order, every mod being read, and the declarations that take the problems.
struct UiReadContext {
    Package const& package;
    std::span<Package const> packages;
    UiDeclarations& result;
};

// True for an order of the package being read (its file reader checked
// those against its own mod.toml) and for one that a package of the list
// declares. Otherwise adds "mod <id>: file:line: <why> (left out)" to the
// result's problems and gives false.
bool checkOrderReference(UiReadContext const& context, std::string_view orderMod, std::string_view orderName,
                         std::string_view file, std::int32_t line);

// The declarations of the packages in their order. Classic mods and
// packages without files under ui/ give nothing, not even a script mod.
// Only exhausted memory ends it early.
[[nodiscard]] UiDeclarations readUiDeclarations(std::span<Package const> packages);

}  // namespace vastrel::mods
