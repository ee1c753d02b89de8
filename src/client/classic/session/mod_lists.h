#pragma once
// What the Mods windows list and what a saved game asks of the mods: the
// rows of the Mods window over its selection (the chosen mods in load
// order, those that are gone, then the rest by name), the word match that
// ties a problem text to a mod, and the mods a saved game needs against
// those in force. The windows draw these; the classic mode carries out a
// change they accept. Main thread only.

#include "client/classic/session/session_mods.h"
#include "game/model/mod_ref.h"
#include "mods/enable.h"
#include "mods/package.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The word stands whole in the text: before it the start or a character
// that cannot be part of a mod id (lower-case letters, digits, '_', '-',
// '.'), after it the end, such a character, or a full stop that ends the
// text or a sentence. Upper-case letters are boundaries.
[[nodiscard]] bool containsWord(std::string_view text, std::string_view word);

struct ModRow {
    std::string id;
    mods::Package const* package = nullptr;  // into the selection's catalog; none for a missing mod
    bool enabled = false;
    std::int32_t position = 0;  // 1, 2, ... in load order for a chosen mod that is there; else 0
};

// The chosen mods in their order, the missing ones, then the other
// packages by display name without ASCII case, a line feed and the id,
// compared byte by byte. The rows point into the selection.
[[nodiscard]] std::vector<ModRow> modRows(mods::Selection const& selection);

// What opening a saved game would change in the mods.
struct SavedGameModNeeds {
    std::vector<std::string> differences;  // between the game's mods and those in use
    std::vector<mods::ModRef> recordedMods;
    std::vector<std::string> ids;       // to enable, in load order, when every mod was found
    std::vector<std::string> problems;  // else why not
};

// None when the header cannot be read (opening the game reports that) or
// the game's mods are those in use.
[[nodiscard]] std::optional<SavedGameModNeeds> savedGameMods(std::filesystem::path const& path,
                                                             game::Rules const& rules, SessionMods const& record);

}  // namespace vastrel::client::classic
