#pragma once
// UnicodeDecodeError and UnicodeEncodeError as CPython has them: made from
// (encoding, object, start, end, reason), with those five as attributes and
// a message written from them; UnicodeTranslateError likewise from (object,
// start, end, reason), its encoding None.

#include "script/py/objects/word.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::script::py {

class Runtime;

// Raises the error of a failed decoding of `data` (the bytes [start, end)).
Word raiseDecodeError(Runtime& rt, std::string_view encoding, std::string_view data, std::uint64_t start,
                      std::uint64_t end, std::string_view reason);
// Raises the error of a failed encoding of the UTF-8 `text` (the code points
// [start, end)).
Word raiseEncodeError(Runtime& rt, std::string_view encoding, std::string_view text, std::uint64_t start,
                      std::uint64_t end, std::string_view reason);

// encoding, object, start, end and reason of a decode, encode or translate
// error; `found` false for other names and other exceptions, and for errors
// made without their arguments.
[[nodiscard]] Word unicodeErrorAttribute(Runtime& rt, Word exception, std::string_view name, bool& found);

// str() of a decode, encode or translate error made with its arguments;
// false (nothing written) for any other exception, which keeps the usual
// text.
[[nodiscard]] bool unicodeErrorText(Runtime& rt, Word exception, std::string& out);

}  // namespace vastrel::script::py
