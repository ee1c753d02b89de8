#pragma once
// Texts that come from outside (data-set files, saved games, mods, peers)
// can hold control characters that a terminal acts on: an escape sequence
// can recolour or rewrite the screen, a NUL or a CR can hide what precedes
// it. Everything that puts such a text into a log line or a report shows
// those characters as visible escapes through this one helper.

#include <string>
#include <string_view>

namespace vastrel::core {

// True when `text` holds nothing that escapeControlCharacters would change.
[[nodiscard]] bool isFreeOfControlCharacters(std::string_view text) noexcept;

// The text with each C0 control character but tab, DEL and each C1 control
// character (U+0080 to U+009F) written as "\x" and two upper-case hex
// digits of its code (ESC as "\x1B", U+0085 as "\x85"); a byte that starts
// no valid UTF-8 sequence is written the same way. Everything else,
// backslashes included, is kept as it is.
[[nodiscard]] std::string escapeControlCharacters(std::string_view text);

// Appends the escaped text to `out`.
void appendEscapingControlCharacters(std::string& out, std::string_view text);

}  // namespace vastrel::core
