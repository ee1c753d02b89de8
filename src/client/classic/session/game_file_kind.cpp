/*
 * Tries the readers from the most specific down, and the first that accepts the file decides its
 * kind. The saved-game test opens the path itself; the other two share one read, bounded by
 * kLargeFileLimit.
 */
#include "client/classic/session/game_file_kind.h"

#include "core/files.h"
#include "game/codec/classic_key_header.h"
#include "game/codec/saved_game.h"
#include "pbem/turn_file.h"

namespace vastrel::client::classic {

GameFileKind gameFileKind(std::filesystem::path const& path) {
    if (game::readSavedGameHeader(path)) return GameFileKind::SavedGame;
    auto const bytes = core::readFileBytes(path, core::kLargeFileLimit);
    if (!bytes) return GameFileKind::Other;
    if (net::decodeTurnFile(bytes.value())) return GameFileKind::TurnFile;
    if (classicfile::hasKeyHeader(bytes.value())) return GameFileKind::ClassicSave;
    return GameFileKind::Other;
}

}  // namespace vastrel::client::classic
