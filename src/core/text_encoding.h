#pragma once
// Where the system's UTF-8 texts meet UTF-16 and the file system.
//
// Paths are UTF-8 everywhere inside the system. On systems whose file names
// are byte strings (Linux, macOS) a path is used as the bytes it is; the
// strict conversions below are what a UTF-16 file system needs, and the
// Windows layer plugs them into the standard path type.

#include <cstddef>
#include <filesystem>
#include <string>
#include <string_view>

namespace vastrel::core {

// Strict path conversions. Each measures when `out` is null and otherwise
// writes at most `capacity` units, returning the units needed or written.
// Failures throw std::filesystem::filesystem_error (through throwPathError):
// "path too long" when the input or the capacity is 2^31 units or more,
// "a narrow path that is not UTF-8", "a path that is not valid UTF-16".
std::size_t utf8ToWide(std::string_view text, char16_t* out, std::size_t capacity);
std::size_t wideToUtf8(std::u16string_view text, char* out, std::size_t capacity);

// Throws the filesystem error with `message` and the generic category's
// "illegal byte sequence".
[[noreturn]] void throwPathError(char const* message);

// Lenient conversions for text that is not a path: every invalid sequence
// (an unpaired surrogate, a bad UTF-8 sequence) becomes U+FFFD.
[[nodiscard]] std::string narrowToUtf8(char16_t const* units, std::size_t count);
[[nodiscard]] std::string narrowToUtf8(std::u16string_view units);
[[nodiscard]] std::u16string widenUtf8(std::string_view text);

// A path from UTF-8 text and back, the only way the system turns text into
// paths and paths into text.
[[nodiscard]] std::filesystem::path pathFromUtf8(std::string_view text);
[[nodiscard]] std::string pathToUtf8(std::filesystem::path const& path);

}  // namespace vastrel::core
