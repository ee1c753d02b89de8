#pragma once
// The texts of the mods that vastrel-sdk new makes from its templates.

#include "mods/manifest.h"

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdktool {

// The six kinds: assets, data, ai, rules, interface and scenario.
[[nodiscard]] bool isTemplateKind(std::string_view kind) noexcept;

// A Python module name for a mod id: every byte but a-z and 0-9 becomes
// '_', and "mod_" goes in front of an empty name or one that starts with a
// digit.
[[nodiscard]] std::string moduleNameForId(std::string_view id);

// The manifest of a new mod of that kind: version 0.1.0, api 1, the one
// author "You", and for an ai mod its computer player.
[[nodiscard]] mods::Manifest templateManifest(std::string_view kind, std::string id, std::string name);

// The README.md at the top of every new mod; `folder` as the maker wrote it.
[[nodiscard]] std::string templateReadme(std::string_view name, std::string_view kind, std::string_view folder);

// The one starting file of the kind, as its path below the mod and its text.
struct KindFile {
    std::string relPath;
    std::string_view text;
};
[[nodiscard]] KindFile templateKindFile(std::string_view kind, std::string_view id);

// Every starting file of the kind: the one above, or for an interface mod
// its declarations and a translation of them, for a scenario mod its
// scenario file.
[[nodiscard]] std::vector<KindFile> templateKindFiles(std::string_view kind, std::string_view id);

}  // namespace vastrel::sdktool
