#pragma once
// One mod's collected patches carried out on the overlaid game files: its
// ability declarations registered, its edits sent to the data-set file or
// the per-race computer-player files they change (each removal of a named
// record noted for the removal cascade), and the words for a field that
// nothing reads. Every finding is one problem text; nothing here throws
// for bad mod content.

#include "mods/game_data.h"
#include "mods/patch_edits.h"

#include <string>
#include <string_view>
#include <vector>

namespace vastrel::mods {

// The mod's declarations in order: a name of the game's own abilities is
// refused; the first declaration of a name is kept, and a later one with
// another combine rule is reported.
void declareModAbilities(GameData& data, DataPatches const& patches, std::vector<std::string>& problems);

// The mod's edits in their order: name-list edits on the table's file (made
// empty when the overlay has none), record edits on a data-set file or on
// every computer-player file of the table's section that the edit's 'files'
// select.
void applyTablePatches(GameData& data, DataPatches const& patches, std::vector<std::string>& problems);

// Whether a computer-player file's game path fits one 'files' filter:
// "default", "style:<folder>" or "race:<folder>".
[[nodiscard]] bool aiFileFitsFilter(std::string_view gamePath, std::string_view filter);

// Why nothing reads a field of a record of the table: past the end of one
// of its numbered lists, or a name no file of the table uses.
void reportUnreadField(std::vector<std::string>& out, PatchTable const& table, std::string_view origin,
                       std::string_view file, std::string_view record, std::string_view field);

}  // namespace vastrel::mods
