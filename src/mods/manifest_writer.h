#pragma once
// mod.toml written back in one fixed layout that readManifest reads again
// (the modding tool's new-mod command). The [rules] declarations and the
// line fields are not written.

#include "core/result.h"
#include "mods/manifest.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>

namespace vastrel::mods {

// The whole text, lines ended by a line feed. Writes any manifest, even one
// the reader would refuse.
[[nodiscard]] std::string writeManifest(Manifest const& manifest);

// The text as a TOML basic string: between double quotes, with backslash,
// quote, tab and line feed escaped and every other control byte as \uXXXX.
[[nodiscard]] std::string quoteToml(std::string_view text);

// writeManifest, put in place through a temporary file.
[[nodiscard]] core::Result<std::monostate, std::string> saveManifest(std::filesystem::path const& file,
                                                                     Manifest const& manifest);

}  // namespace vastrel::mods
