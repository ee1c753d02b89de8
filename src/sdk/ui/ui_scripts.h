#pragma once
// What the interface values and the modding tool's check of a mod's ui/
// scripts share: the top-level modules of a mod's ui/ folder, the budget
// of their import, and the texts of the error maps vastrel.ui answers.

#include "mods/package.h"
#include "script/value.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::sdk {

// The bytecodes the import of every enabled mod's ui/ modules may use,
// beside the values' own budget.
inline constexpr std::int64_t kUiLoadBudget = 50'000'000;

// The names a mod's ui/ folder offers for import, sorted bytewise: each
// ui/<name>.py and each package ui/<name>/__init__.py whose name is a
// Python name. Files deeper down are reached only through their package.
[[nodiscard]] std::vector<std::string> uiModuleNames(std::span<mods::PackageFile const> files);

// Why a ui/ file (its path below ui/) is left out before the interpreter
// sees it: it would take the place of one of the engine's modules or of a
// file of the vastrel package, vastrel.ui among them. Empty for a file
// that is added.
[[nodiscard]] std::string_view uiModuleLeftOutReason(std::string_view modulePath);

// "Type: message" of an error map ("Type" without a message; "Error" for
// anything that is no map or has no text type).
[[nodiscard]] std::string scriptErrorText(script::Value const& error);
// The paths below ui/ (as the interpreter knows them) of the modules each
// mod gave the interpreter, by mod id in load order.
using UiModulesOfMods = std::vector<std::pair<std::string, std::vector<std::string>>>;

// Where a mod's code failed: the mod and "ui/{}:{}", the file as the mod has
// it and the line, of the traceback's innermost frame in one of the mods'
// modules; empty texts when no frame is in one.
struct ModScriptPlace {
    std::string mod;
    std::string place;
};
[[nodiscard]] ModScriptPlace modScriptPlace(std::string_view traceback, UiModulesOfMods const& modules);

// "the interface scripts could not be loaded: ", then "mod {}: {}: " with
// the mod and the place where the traceback has one, then the error's text.
[[nodiscard]] std::string uiLoadFailureText(std::string_view errorText, std::string_view traceback,
                                            UiModulesOfMods const& modules);
// The error map's traceback text, or empty.
[[nodiscard]] std::string scriptErrorTraceback(script::Value const& error);

// An import error of one mod's ui/ modules as the mod has its files, given
// the paths below ui/ of its modules: its text and traceback naming them by
// their path inside the mod ("ui/b.py"), and "ui/b.py:3: " where the mod's
// code failed (empty when the error lies in none of its files).
struct UiImportFailure {
    std::string place;
    std::string text;
    std::string traceback;
};
[[nodiscard]] UiImportFailure uiImportFailure(script::Value const& error, std::vector<std::string> const& paths);

}  // namespace vastrel::sdk
