/*
 * Turns a running session into a classic saved game on disk. The mode is checked first, then the
 * converter gets its options and writes the file, and only after a successful write are the
 * history files copied and the notes trimmed, logged and handed back. A refusal or a failed write
 * returns its text in place of the notes.
 */
#include "client/classic/session/classic_export.h"

#include "classicfile/save_exporter.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/history_files.h"
#include "client/classic/session/saved_game_open.h"
#include "core/text_encoding.h"
#include "net/random.h"

#include <algorithm>
#include <utility>

namespace vastrel::client::classic {
namespace {

// The converter says the graphs stay behind; the history files copied
// beside the export carry them.
constexpr std::string_view kGraphsNote = "History and score graphs";

}  // namespace

ExportedNotes exportClassicSave(ClassicSession const& session, std::filesystem::path const& path,
                                std::vector<std::string> scriptedMods,
                                std::function<bool(std::string const&)> pictureExists) {
    if (session.mode != SessionMode::Local && session.mode != SessionMode::Hotseat) {
        return ExportedNotes::failure(std::string(kExportOnlyLocalGames));
    }
    classicfile::SaveExportOptions options;
    // A fresh 32-bit seed for the file's keyed values, as vastrel-convert
    // draws one.
    options.seed = net::randomU64() & 0xFFFF'FFFFu;
    // The stem drops the folder and the last extension: "saves/Duel.gam" names the game "Duel".
    options.gameName = core::pathToUtf8(path.stem());
    options.scriptedModIds = std::move(scriptedMods);
    options.pictureExists = std::move(pictureExists);
    classicfile::ConversionNotes notes;
    auto const written =
        classicfile::exportClassicSavedGame(*session.rules, session.state, path, &notes, std::move(options));
    // Leaving here keeps the history copy and the log entry from running for a file that was not
    // written.
    if (!written.ok()) return ExportedNotes::failure(written.error());
    (void)copyHistoryNextTo(path, historyFolder());
    // Erased before the logging, so neither the log nor the returned list holds this note.
    std::erase_if(notes.notes, [](std::string const& note) { return note.starts_with(kGraphsNote); });
    logConversionNotes("Saved for Farcourt Saga:", path, notes);
    return ExportedNotes::success(std::move(notes.notes));
}

}  // namespace vastrel::client::classic
