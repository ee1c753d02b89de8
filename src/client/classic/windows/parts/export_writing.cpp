/*
 * Checks and writes finished text tables one after another, collecting one result per table in the
 * order given. Each table goes through a name check, then a check of what already lies at its
 * path, then the write. A refusal or failed write becomes the message in that table's result, and
 * the loop goes on.
 */
#include "client/classic/windows/parts/export_writing.h"

#include "client/classic/kit/saved_game_list.h"
#include "client/classic/session/history_files.h"
#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"

#include <cstdint>
#include <system_error>

namespace vastrel::client::classic {

std::vector<ExportResult> writeExportTables(std::filesystem::path const& folder, std::string_view prefix,
                                            std::span<ExportTable const> tables) {
    // A failure shows in every write below.
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    std::vector<ExportResult> results;
    results.reserve(tables.size());
    for (ExportTable const& table : tables) {
        std::string const name = std::string(prefix) + table.fileName;
        ExportResult& result = results.emplace_back();
        // The saved-game rule: no folder part, no "..", no device name.
        result.path = folder / core::pathFromUtf8(name);
        // Prefix and file name are tested joined, so a prefix such as "../" is caught here. A name
        // that trimming would change is refused rather than written under a different name.
        if (!isValidSaveName(name) || name != trimSpaces(name)) {
            result.error = core::format("\"{}\" is not a file name the export can write.", name);
            continue;
        }
        if (core::replacementRefused(result.path)) {
            result.error = core::format("{}: the file is protected or is no file; it was left as it was.",
                                        core::pathToUtf8(result.path));
            continue;
        }
        // The length comes from the string, so no terminator is written.
        auto const* bytes = reinterpret_cast<std::uint8_t const*>(table.text.data());
        auto const written = core::writeFileAtomically(result.path, std::span(bytes, table.text.size()));
        if (written) {
            result.written = true;
        } else {
            result.error = written.error();
        }
    }
    return results;
}

std::vector<ExportResult> exportWeaponData(game::Rules const& rules) {
    return writeExportTables(savedGamesFolder(), "", buildExportTables(rules));
}

}  // namespace vastrel::client::classic
