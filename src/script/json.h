#pragma once
// Script values as JSON text, the form in which they meet external bots, the
// Python training environment and files. The dialect is narrow: whole numbers
// in the signed 64-bit range only, texts in strict UTF-8 both ways, each key
// once per object, no byte order mark. Both conversions keep no state and may
// run on any thread.

#include "core/result.h"
#include "script/value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::script {

using core::Result;

// A protocol line wraps the value it carries in a one-entry map
// ({"response": ...}, {"result": ...}), one level deeper than the value
// itself; its reader allows that level so the carried value keeps the full
// depth of kMaxValueDepth.
inline constexpr std::size_t kMaxProtocolDepth = kMaxValueDepth + 1;

// The first problem found in a JSON text.
struct JsonError {
    std::string message;
    std::uint64_t offset = 0;  // byte offset of the problem, from 0
    std::uint64_t line = 1;    // from 1
    std::uint64_t column = 1;  // from 1, in bytes

    // "line {}, column {}: {}" with the line, the column and the message.
    [[nodiscard]] std::string text() const;
};

// Reads one whole JSON text. A list or map may open at depth 0 (the whole
// text) to `depthLimit`; one deeper is refused. The reader recurses once per
// level, so the limit also bounds its stack use: keep it in the hundreds.
[[nodiscard]] Result<Value, JsonError> parseJson(std::string_view text, std::size_t depthLimit = kMaxValueDepth);

// Writes a value compactly (protocol lines) or indented by two spaces per
// level (files people read). The only failure is a text or key that is not
// valid UTF-8, reported with the path of that part: "the value['players'][1]
// is not valid UTF-8 text".
[[nodiscard]] Result<std::string, std::string> toJson(Value const& value, bool indent);

}  // namespace vastrel::script
