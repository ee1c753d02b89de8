#pragma once
// The text encodings of str.encode, bytes.decode and the bytes and
// bytearray constructors: UTF-8, ASCII and Latin-1, with the error
// handlers strict, ignore, replace, backslashreplace and (encoding only)
// xmlcharrefreplace, and CPython's error texts. Decoding never yields an
// invalid UTF-8 str: overlong forms, surrogates and values above U+10FFFF
// are errors like any other bad byte.

#include "script/py/objects/word.h"

#include <cstddef>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::script::py {

class Runtime;

// Why strict UTF-8 decoding stops at `position` (the bad sequence runs to
// `end`); empty when the text is valid through its end.
[[nodiscard]] std::string_view utf8Fault(std::string_view s, std::size_t& position, std::size_t& end);

// `text` is valid UTF-8 (a str's own text); false when raised.
bool encodeText(Runtime& rt, std::string_view text, std::string_view encoding, std::string_view errors, std::string& out);
// `out` becomes valid UTF-8; false when raised.
bool decodeBytes(Runtime& rt, std::string_view data, std::string_view encoding, std::string_view errors, std::string& out);

// The optional encoding and errors arguments (empty words when absent):
// "utf-8" and "strict" by default; false when raised (not a str).
bool codecArguments(Runtime& rt, std::string_view function, Word encoding, Word errors, std::string& encodingOut,
                    std::string& errorsOut);

// str(object, encoding, errors), the call of str with more than an object:
// the object decoded. `keywordNames` is empty or a tuple naming the last
// arguments.
[[nodiscard]] Word decodedStr(Runtime& rt, std::span<Word const> args, Word keywordNames);

}  // namespace vastrel::script::py
