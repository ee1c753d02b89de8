#pragma once
// Formatting values as text: format() and the format-spec language, the
// fields of str.format and format_map, f-string fields, and printf-style
// `%` on str.

#include "script/py/objects/word.h"

#include <span>
#include <string>
#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

// format(value, spec) appended to `out`; false when raised.
[[nodiscard]] bool appendFormatted(Runtime& rt, Word value, std::string_view spec, std::string& out);
// An f-string field: the conversion (kFormat*) then the format text (a str or empty).
[[nodiscard]] Word formatField(Runtime& rt, Word value, std::uint32_t conversion, Word spec);
// format % args for a str or bytes format.
[[nodiscard]] Word percentFormat(Runtime& rt, Word format, Word args);
// ascii(): repr with every non-ASCII code point escaped.
[[nodiscard]] std::string asciiEscape(std::string_view repr);

// format, str.format and str.format_map.
extern NativeFunction const formatBuiltin;
extern NativeFunction const asciiBuiltin;
extern NativeFunction const ordBuiltin;
extern NativeFunction const chrBuiltin;
[[nodiscard]] NativeFunction const* findTextFormatMethod(std::string_view name) noexcept;

}  // namespace vastrel::script::py
