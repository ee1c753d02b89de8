#pragma once
// The one tidy-up of a name that a player typed (a design, a fleet, a ship, a
// queue or colony type...). Names travel in saved games, turn files and over
// the network and are shown in fixed-width lists, so every command that takes
// a name stores it through here.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace vastrel::game {

inline constexpr std::size_t kCleanNameMaxBytes = 128;

// Drops control characters (below 32, 127, and the C1 controls U+0080 to
// U+009F) and byte sequences that are not valid UTF-8, trims spaces at both
// ends and cuts the text to at most kCleanNameMaxBytes bytes without
// splitting a character.
//
// Stricter than a tidy-up on bytes alone (which would keep every byte from
// 32 up but 127, and keep a blank the cut leaves at the end), in three ways,
// all on purpose and relied on by the commands and new games that store
// names and e-mail addresses through here:
// - The C1 controls go as well: terminals obey them (U+009B opens a control
//   sequence as ESC [ does), and names reach the host's console and logs.
// - Broken UTF-8 goes. The text is stored in saved games and turn files,
//   sent in network frames and script players' JSON and drawn in the lists;
//   every one of those takes UTF-8, and one stray byte would make each of
//   them refuse, replace or mangle the text, and leave the cut below no
//   character boundaries to keep to.
// - A blank left at the end by the cut is trimmed like any other end blank.
//   So the result never begins or ends in a blank and cleaning it again
//   gives it back unchanged: a name or address stored once and sent back in
//   a later command (a client echoes what it shows) stays the same bytes,
//   and since names are compared byte for byte (GameState::nameInUse, the
//   Rename checks), two names that look alike in a list never differ by a
//   blank no list shows.
[[nodiscard]] std::string cleanName(std::string_view text);

// The same tidy-up for a longer text (a note), cut to at most `maxBytes`.
[[nodiscard]] std::string cleanText(std::string_view text, std::size_t maxBytes);

// The one rule for a text that comes in a command: one longer than
// `maxBytes` as sent is refused with "{what} too long", never cut, so a
// sender that was told success holds what the game holds. Nothing when the
// text fits; the caller then stores it through cleanName or cleanText, whose
// cut can no longer fall.
[[nodiscard]] std::optional<std::string> tooLong(std::string_view text, std::size_t maxBytes,
                                                 std::string_view what);

// tooLong with the limit of names, kCleanNameMaxBytes.
[[nodiscard]] std::optional<std::string> nameTooLong(std::string_view text, std::string_view what);

}  // namespace vastrel::game
