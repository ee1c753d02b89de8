/*
 * Turns an empire setup into an empire file for the classic game and reports the outcome as one
 * message, with the file name, the folder and the conversion itself coming from helpers of
 * classicfile and core.
 */
#include "client/classic/new_game/classic_empire_export.h"

#include "classicfile/empire_file.h"
#include "classicfile/map_file.h"
#include "client/classic/new_game/empire_files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "net/random.h"

#include <filesystem>

namespace vastrel::client::classic {

// The static is built on the first call and lives as long as the process, so callers may keep the
// reference; a write through it is what the next caller reads.
std::string& defaultClassicEmpiresFolder() {
    static std::string folder;
    return folder;
}

std::string classicEmpireFileName(std::string_view typed) { return classicfile::fileNameFor(typed, ".emp"); }

ClassicEmpireExport exportClassicEmpire(game::Rules const& rules, game::EmpireSetup const& setup,
                                        std::string_view folder, std::string_view typed, std::uint8_t playerNumber,
                                        bool withDesigns) {
    std::filesystem::path const path =
        core::pathFromUtf8(std::string(folder)) / core::pathFromUtf8(classicEmpireFileName(typed));
    // The cast keeps the low 32 bits of the 64-bit random number.
    classicfile::EmpireExportOptions const options{static_cast<std::uint32_t>(net::randomU64()), playerNumber,
                                                   withDesigns};
    classicfile::ConversionNotes notes;
    classicfile::EmpireWrite const written = classicfile::exportEmpireFile(rules, setup, path, &notes, options);
    // A failure returns here, so conversion notes gathered before it do not reach the message.
    if (!written) return ClassicEmpireExport{false, core::format("Not saved: {}", written.error())};
    return ClassicEmpireExport{
        true, appendNotes(core::format("Saved for Farcourt Saga as {}. Copy it into the original's Empires folder "
                                       "to add it there.",
                                       core::pathToUtf8(path)),
                          notes.notes)};
}

}  // namespace vastrel::client::classic
