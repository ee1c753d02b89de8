#pragma once
// The part of patch reading that works on toml++ nodes, for the reader and
// its tests.

#include "mods/patch_value.h"

#include <toml++/toml.h>

namespace vastrel::mods {

// Any node: a table's entries in toml++'s key order, then stably sorted by
// their lines, so that they stand as the file writes them.
[[nodiscard]] PatchValue fromToml(toml::node const& node);

}  // namespace vastrel::mods
