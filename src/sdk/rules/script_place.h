#pragma once
// Where in a mod a script failed. The interpreter knows a mod's module by its
// path below the mod's script folder ("bad_import.py"); a modder knows it by
// its path inside the mod ("scripts/bad_import.py"), so tracebacks are
// rewritten to that path and the innermost frame of the mod's own files
// names the file and line a notice shows.

#include "mods/package.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

struct ScriptPlace {
    std::string file;       // inside the mod, "scripts/a.py"; empty: none of the mod's files
    std::int32_t line = 0;  // 1 on; 0 unknown

    friend bool operator==(ScriptPlace const&, ScriptPlace const&) = default;
};

// The module paths below `folder` ("scripts/") of the mod's .py files.
[[nodiscard]] std::vector<std::string> modulePathsOf(mods::Package const& package, std::string_view folder);

// The traceback with every frame of one of `paths` named by `folder` + path.
[[nodiscard]] std::string tracebackInMod(std::string_view traceback, std::string_view folder,
                                         std::vector<std::string> const& paths);

// The innermost frame of the (rewritten or not) traceback in one of the
// mod's files; a syntax error's "File ..., line N" line counts as a frame.
[[nodiscard]] ScriptPlace placeInMod(std::string_view traceback, std::string_view folder,
                                     std::vector<std::string> const& paths);

// "scripts/a.py, line 3", "scripts/a.py" or empty.
[[nodiscard]] std::string placeText(ScriptPlace const& place);

}  // namespace vastrel::sdk
