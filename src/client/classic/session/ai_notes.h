#pragma once
// What the computer players of mods tell the people who write them: the
// one-line text of a failed request, and their notes on things of the game
// turned into entries ready for display (who wrote it, what it is about and
// where that is). The notes are read from the game state on the main
// thread; nothing here keeps them.

#include "game/model/game_state.h"
#include "sdk/runtime/player_events.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// One note ready for display.
struct AiNoteEntry {
    std::uint32_t empire = 0;  // whose computer player wrote it
    std::string author;        // "{} ({})" of the empire's name and the player label
    std::string kind;          // "object" when the note has none
    std::uint64_t object = 0;  // 2^32 - 1 or more names nothing
    std::string subject;       // empty when the note names nothing
    std::int32_t system = -1;  // where the subject is; -1 for nowhere
    std::int8_t sectorX = 0;
    std::int8_t sectorY = 0;
    bool hasSector = false;
    std::int32_t turn = 0;
    std::string text;
};

// Object ids from here on name nothing.
inline constexpr std::uint64_t kNoNoteObject = 0xFFFFFFFFULL;

// "{player}, playing {empire}, failed in {call's words}: {message}." and
// what the classic AI does about it; the message loses its closing full
// stops, a call of no known name is written as it is.
// A rules mod's failure (its `rulesMod` set) reads "The rules scripts of the
// mod {} did not load ({file}, line {n}): {message}. ..." or "The rules mod
// {} failed in {call} ({file}, line {n}): {message}.".
[[nodiscard]] std::string playerFailureText(sdk::PlayerFailure const& failure);

// "{file}, line {n}", the file alone, or empty when the failure names none.
[[nodiscard]] std::string rulesFailurePlace(sdk::PlayerFailure const& failure);

// "classic AI", the script player's name (not its mod) or "external {slot}".
[[nodiscard]] std::string playerLabel(game::ComputerPlayer const& player);

// Every empire's notes, empire by empire, each in the order written.
[[nodiscard]] std::vector<AiNoteEntry> collectAiNotes(game::GameState const& state);

// The entries of exactly that kind about that object, in list order.
[[nodiscard]] std::vector<AiNoteEntry> notesAbout(std::vector<AiNoteEntry> const& entries, std::string_view kind,
                                                  std::uint64_t object);

// "{subject}: {text}", or the text alone for a note about nothing.
[[nodiscard]] std::string noteLine(AiNoteEntry const& entry);

}  // namespace vastrel::client::classic
