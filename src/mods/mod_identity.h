#pragma once
// What identifies a mod for the players of one game: the digest of the
// files that change the game, the ModRef a game records, and the
// mod.identity file with which a packed mod carries the digest it had when
// it was packed.

#include "game/model/mod_ref.h"
#include "mods/package.h"

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

// BLAKE2b-128 over a domain text, then, for each counted file in byte order
// of its path, "path\nsize\n" and its content (text files with CR LF and
// lone CR made LF); 32 lower-case hex digits. Pictures, interface and
// translations (assets/, ui/, text/) and mod.identity itself do not count.
[[nodiscard]] std::string identityDigest(std::span<PackageFile const> files, bool classic);

// Hands a file's bytes to `piece`, in pieces; nothing when it cannot be read.
using FileReader = std::function<void(PackageFile const& file, std::function<void(std::string_view)> const& piece)>;

// The same over files read by `read`, such as those still in an archive.
[[nodiscard]] std::string identityDigest(std::span<PackageFile const> files, bool classic, FileReader const& read);

// The four lines of a mod.identity file for the package.
[[nodiscard]] std::string identityText(Package const& package);

[[nodiscard]] ModRef modRefOf(Package const& package);
[[nodiscard]] std::vector<ModRef> modRefs(std::span<Package const> packages);

// changingModsHash of the packages' refs.
[[nodiscard]] std::string changingPackagesHash(std::span<Package const> packages);

// The names of the set bits ("assets", "data", "AI", "rules", "interface",
// "text") joined by ", "; "nothing" for none.
[[nodiscard]] std::string holdsText(std::uint32_t holds);

// A path whose lower-cased name ends with one of the text extensions
// (.txt, .toml, .py, .pyi, .md, .json, .csv, .ini, .cfg, .yaml, .yml).
[[nodiscard]] bool isTextFile(std::string_view relPath) noexcept;

// The part before the first '/', ASCII lower case; empty at the top level.
[[nodiscard]] std::string topFolder(std::string_view relPath);

// The installation path a classic mod's file stands in for, or empty.
[[nodiscard]] std::string classicGamePath(PackageFile const& file, bool hasDataFolder);

}  // namespace vastrel::mods
