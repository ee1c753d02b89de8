#pragma once
// mod.toml, the manifest every mod but a classic one carries: who the mod
// is, what it needs, what it loads after, the computer players it offers and
// what its rules declare. A manifest with any problem is refused whole, with
// every problem as one "file:line: message" text.

#include "core/result.h"
#include "mods/rules_decls.h"
#include "mods/version.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

// The SDK interface this engine offers mods.
inline constexpr std::int32_t kSdkInterface = 1;

// mod.toml comes from others: the text is read up to this size only.
inline constexpr std::uint64_t kMaxManifestBytes = std::uint64_t{1} << 20;

// One [requires] entry.
struct Requirement {
    std::string modId;
    VersionRange range;
    std::uint32_t line = 0;  // of its value in mod.toml
};

// One [[ai.players]] table.
struct PlayerDecl {
    std::string name;    // unique in the mod, no ':' (a game names it "MOD:PLAYER")
    std::string module;  // dotted, under the mod's ai/ folder
    std::string className;
    std::string description;
    bool classicState = true;  // the classic computer player's state keeps running
    std::uint32_t line = 0;    // of its table

    friend bool operator==(PlayerDecl const&, PlayerDecl const&) = default;
};

struct Manifest {
    std::string id;
    std::string name;
    Version version;
    std::int32_t api = 0;  // the SDK interface it was written for
    std::vector<std::string> authors;
    std::string description;
    // In byte order of the required mod ids. (`requires` is a keyword.)
    std::vector<Requirement> requirements;
    std::vector<std::string> after;  // mod ids this one loads after, in file order
    std::vector<PlayerDecl> players;
    RulesDecls rules;

    // The player of exactly that name, or null.
    [[nodiscard]] PlayerDecl const* findPlayer(std::string_view name) const noexcept;
};

using ManifestResult = core::Result<Manifest, std::vector<std::string>>;

// Reads one mod.toml text; `path` names the file in every problem. Never
// throws for bad input.
[[nodiscard]] ManifestResult readManifest(std::string_view text, std::string_view path);

// Reads the file (at most kMaxManifestBytes) and then its text.
[[nodiscard]] ManifestResult loadManifest(std::filesystem::path const& file, std::string_view path);

}  // namespace vastrel::mods
