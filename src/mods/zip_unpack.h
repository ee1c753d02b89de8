#pragma once
// Unpacking a vetted mod archive into a folder (of the user's mod cache).
// Nothing is written before the whole archive has passed listZipEntries.
// Only folders and regular files are made, never through a link, and every
// file gets exactly the bytes its entry states, checked against its CRC.

#include "core/result.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace vastrel::mods {

using ZipOutcome = core::Result<std::monostate, std::string>;

struct ZipEntry;

// Asked with the vetted listing before anything is written: a text refuses
// the archive with it (the caller's own bounds, such as room left).
using ZipListingCheck = std::function<std::optional<std::string>(std::vector<ZipEntry> const& entries)>;

class ZipArchive;

// Hands the bytes of the listed entry `index` to `sink` in pieces, exactly
// its stated size and checked against its CRC; `sink` answering false stops
// the reading (a success). Messages as unpackZip's.
[[nodiscard]] ZipOutcome streamZipEntry(ZipArchive const& archive, std::string_view label, std::size_t index,
                                        ZipEntry const& entry,
                                        std::function<bool(std::span<std::uint8_t const> piece)> const& sink);

// Opens, lists and checks the archive, creates `folder` and writes every
// entry under it. The first failure ends the work; files finished before it
// stay, a file cut short does not.
[[nodiscard]] ZipOutcome unpackZip(std::filesystem::path const& archivePath, std::filesystem::path const& folder);

// The same over an archive already read into memory; `label` names it in
// messages.
[[nodiscard]] ZipOutcome unpackZipBytes(std::vector<std::uint8_t> bytes, std::string_view label,
                                        std::filesystem::path const& folder, ZipListingCheck const& check = {});

}  // namespace vastrel::mods
