#pragma once
// The script side of a mod as the modding tool's check sees it: its rules
// scripts and scenarios, and its computer players. The checks only read the
// package's files; the mod's code runs, if at all, inside an interpreter of
// the check's own that lives for one check and is gone when it returns.

#include "mods/package.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

// What one check found, each list in the order found.
struct CheckReport {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// One Python file of a checked folder: its path below the folder with its
// ".py" ("crowding.py", "crowding/__init__.py") and its bytes as they are.
struct CollectedSource {
    std::string path;
    std::string text;
};

// Every ".py" file of the package under `folder`/ whose path parts are all
// Python names, in file-list order. Any other ".py" there gets a warning:
// the file's whole path followed by `warningTail`. A file that cannot be
// read is collected with an empty text, as is one past what the folder's
// files may hold together (64 MiB), with an error that says so.
[[nodiscard]] std::vector<CollectedSource> collectSources(mods::Package const& package, std::string_view folder,
                                                          std::string_view warningTail, CheckReport& report);

// The rules scripts (imported once in a fresh interpreter), their
// registrations against mod.toml's [rules], and the mod's scenarios.
[[nodiscard]] CheckReport checkModRules(mods::Package const& package);

// The computer players that mod.toml declares against the files of ai/,
// which are searched as text and compiled, never run.
[[nodiscard]] CheckReport checkModPlayers(mods::Package const& package);

// The source of the module at `modulePath` ("admiral/base"): its ".py"
// before its package's "__init__.py".
[[nodiscard]] CollectedSource const* findModuleSource(std::vector<CollectedSource> const& sources,
                                                      std::string_view modulePath);

// Whether `entry` defines a top-level class `className`, or imports it with
// "from ... import" out of a file among `sources` that does, following at
// most five such imports from depth 0. An absolute import from outside the
// sources is trusted; a relative one is not.
[[nodiscard]] bool definesClass(std::vector<CollectedSource> const& sources, CollectedSource const& entry,
                                std::string_view className, int depth);

}  // namespace vastrel::sdk
