#pragma once
// The objects of `ure` as scripts see them: compiled patterns and match
// objects, and what the module's functions share to build them.

#include "script/py/objects/arrays.h"
#include "script/py/objects/object.h"
#include "script/py/modules/regex_match.h"
#include "script/py/objects/word.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace vastrel::script::py {
class Runtime;
}

namespace vastrel::script::py::regex {

struct PatternObject {
    Object header;
    Word source;     // the pattern's str or bytes
    Word program;    // Program
    Word stack;      // RawArray reused by every match of the pattern
    Word registers;  // RawArray of program->registers() entries
};

struct MatchObject {
    Object header;
    Word string;   // the text searched
    Word pattern;  // PatternObject
    Word spans;    // RawArray: byte offsets, two per group (kUnset when the group did not take part)
    std::int64_t pos;
    std::int64_t endpos;
    std::uint64_t groups;  // groups of the pattern, the whole match not counted
};

extern Type const patternType;
extern Type const matchType;

[[nodiscard]] inline bool isPattern(Word w) noexcept { return w.isObject() && w.asObject()->type == &patternType; }
[[nodiscard]] inline PatternObject* asPattern(Word w) noexcept { return as<PatternObject>(w.asObject()); }
[[nodiscard]] inline bool isMatch(Word w) noexcept { return w.isObject() && w.asObject()->type == &matchType; }
[[nodiscard]] inline MatchObject* asMatch(Word w) noexcept { return as<MatchObject>(w.asObject()); }

// The compiled pattern of a str or bytes pattern (a pattern object given
// back as it is); `flags` may be empty. Empty with the error raised.
[[nodiscard]] Word compilePattern(Runtime& rt, Word source, Word flags);

// The bytes of a text to match and whether it is bytes; false with
// TypeError raised when it is neither or does not suit the pattern.
[[nodiscard]] bool textOf(Runtime& rt, Word pattern, Word text, std::string_view& bytes);

// Runs the pattern over the text from byte `start` to byte `end`; the
// positions land in the pattern's registers. False with the error raised
// (budget, memory); `found` tells whether it matched.
[[nodiscard]] bool runPattern(Runtime& rt, Word pattern, std::string_view text, std::size_t start, bool search,
                              bool mustAdvance, bool& found);

// A match object from the pattern's registers after a match.
[[nodiscard]] Word makeMatch(Runtime& rt, Word pattern, Word text, std::int64_t pos, std::int64_t endpos);

// A str or bytes (as the text is) of the bytes.
[[nodiscard]] Word sliceLike(Runtime& rt, Word text, std::string_view bytes);

// sub and split, on a compiled pattern (regex_sub.cpp).
[[nodiscard]] Word substitute(Runtime& rt, Word pattern, Word replacement, Word text, std::int64_t count);
[[nodiscard]] Word splitText(Runtime& rt, Word pattern, Word text, std::int64_t maxsplit);

}  // namespace vastrel::script::py::regex
