#pragma once
// The modding tool's check of a mod's interface: the ui/*.toml declarations
// as the game gathers them with the mods the check is given, the mod's
// translations, the files under ui/ that nothing reads, and whether every
// computed value the mod's panels, columns and empire pages show is one
// its ui/*.py modules register, and every registered one is shown. The
// modules are imported in an interpreter of the check's own, the way a
// game imports them, and no value is asked for.

#include "mods/package.h"
#include "mods/ui_declarations.h"
#include "sdk/checks/mod_checks.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

using UiCheckResult = CheckReport;

// Records the use of a computed value when `source` is one of the checked
// mod's own: its name, a line feed, then its place "file:line". A value
// name never holds a line feed.
void noteValueUse(mods::Package const& package, std::vector<std::string>& uses, mods::ValueDecl const& source,
                  std::string_view file, std::int32_t line);

// Checks `package` with `packages`, the load order it is enabled with
// (which may or may not hold it). Runs on the caller's thread, makes the
// process's one interpreter and ends it before it returns; while another
// interpreter is alive the scripts go unchecked, with a warning. A classic
// mod gives nothing. Everything found is in the result: nothing throws.
[[nodiscard]] UiCheckResult checkUiModules(mods::Package const& package,
                                           std::span<mods::Package const> packages) noexcept;

}  // namespace vastrel::sdk
