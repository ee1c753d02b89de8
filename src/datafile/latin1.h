#pragma once
// Data-set files are ISO 8859-1 on disk and UTF-8 inside the system.

#include <string>
#include <string_view>

namespace vastrel::datafile {

// True when no byte is 0x80 or above: such text is the same in both encodings.
[[nodiscard]] bool isAscii(std::string_view bytes) noexcept;

// Every byte from 0x80 up becomes its two-byte UTF-8 form.
[[nodiscard]] std::string fromLatin1(std::string_view bytes);
// Appends the conversion of `bytes` to `out`.
void appendFromLatin1(std::string& out, std::string_view bytes);

// Characters U+0080 to U+00FF become their byte; every other non-ASCII
// sequence (or stray byte) becomes one "?".
[[nodiscard]] std::string toLatin1(std::string_view text);
void appendToLatin1(std::string& out, std::string_view text);

}  // namespace vastrel::datafile
