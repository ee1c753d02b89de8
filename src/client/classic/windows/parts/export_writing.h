#pragma once
// The export tables written into a folder (the saved-games folder when the
// player exports), each file replaced whole or left as it was.

#include "client/classic/windows/parts/export_tables.h"

#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

struct ExportResult {
    std::filesystem::path path;  // the folder joined with the prefix and the file name
    bool written = false;
    std::string error;  // why not, when not written

    friend bool operator==(ExportResult const&, ExportResult const&) = default;
};

// Makes the folder, then writes each table as "{prefix}{file name}" inside
// it through core::writeFileAtomically: the old file stays on any failure,
// and a later file is still tried. A name that would leave the folder or is
// no plain file name (a prefix with a path in it, say), and a file its owner
// protected from writing, are refused without writing. Never throws for a
// file that cannot be written.
[[nodiscard]] std::vector<ExportResult> writeExportTables(std::filesystem::path const& folder, std::string_view prefix,
                                                          std::span<ExportTable const> tables);

// What the Export button does: the rules' four tables written into the
// saved-games folder (savedGamesFolder) under their own names.
[[nodiscard]] std::vector<ExportResult> exportWeaponData(game::Rules const& rules);

}  // namespace vastrel::client::classic
