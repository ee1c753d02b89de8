#pragma once
// vastrel-sdk new: a first mod folder, made from one of four templates or
// copied from one of the SDK's example mods under the maker's own id.

#include "tools/sdk/options.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

// The whole argument list (program, "new", the rest); the exit status.
[[nodiscard]] int cmdNew(std::vector<std::string> const& arguments);

// The example form: copies `example` from the examples folder into `folder`.
[[nodiscard]] int newFromExample(Options const& options, std::string_view example, std::string_view folder);

// The copy's mod.toml with its first "id = " line (and, when `name` is
// given, its first "name = " line) rewritten; other lines and their line
// ends are kept byte for byte.
[[nodiscard]] std::string renamedManifest(std::string_view text, std::string_view id, std::string const* name);

}  // namespace vastrel::sdktool
