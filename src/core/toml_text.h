#pragma once
// A check that every TOML text the engine reads goes through before the TOML
// library sees it. The library installed here (toml++ 3.3) has a hole in its
// table of Unicode white space: asked whether certain non-ASCII characters
// (U+00A1 to U+0499 among them) are white space, it runs into a branch it
// marks unreachable, which is undefined behaviour in a release build. It
// asks only where TOML allows nothing but ASCII (between keys, values and
// punctuation, and right after a backslash in a string) or after the white
// space that follows a backslash in a multi-line string, so refusing a
// non-ASCII character there first loses no valid document but that one rare
// string form.
//
// It also refuses what TOML forbids but the library does not always refuse
// safely: control characters (all but tab and line ends, wherever they
// stand) and a carriage return without its line feed; and nesting beyond
// kMaxTomlDepth. The library bounds only arrays and inline tables, while it
// recurses once per part of a table header or a dotted key, so a long
// enough key runs it out of stack. And a table header that does not begin
// with a key, which the library only asserts against (and in a release
// build compiled with clang assumes away).

#include <cstddef>
#include <optional>
#include <string_view>

namespace vastrel::core {

// Every table-header part, every dotted-key part and every inline table or
// array counts one level; a text that goes deeper anywhere is refused.
inline constexpr std::size_t kMaxTomlDepth = 256;

struct TomlTextProblem {
    std::size_t line = 1;  // counted from 1
    std::string_view message;
    std::size_t column = 1;  // in characters, counted from 1
};

// The first place where `text` holds a control character or a lone carriage
// return, nests deeper than kMaxTomlDepth, opens a table header with no key,
// or holds a non-ASCII byte outside
// a string and outside a comment, right after a backslash of a basic string,
// or as the first character after the spaces, tabs and line ends that follow
// a backslash of a multi-line basic string; nothing when there is none.
// Strings and comments are found as TOML 1.0 delimits them; a text broken in
// other ways is left for the library to refuse.
[[nodiscard]] std::optional<TomlTextProblem> tomlTextProblem(std::string_view text) noexcept;

}  // namespace vastrel::core
