#pragma once
// io.StringIO and io.BytesIO: in-memory text and byte streams. Positions
// count bytes (of UTF-8 for StringIO), which agrees with CPython for ASCII.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <span>

namespace vastrel::script::py {

class Runtime;

extern Type const stringIOType;
extern Type const bytesIOType;

// StringIO(...) and BytesIO(...); `handled` false for other types.
[[nodiscard]] Word constructStream(Runtime& rt, Type const* type, std::span<Word const> arguments, Word keywordNames,
                                   bool& handled);

// The `io` module; empty with the error pending.
[[nodiscard]] Word makeIoModule(Runtime& rt);

}  // namespace vastrel::script::py
