#pragma once
// Short texts of values for messages: a script author sees the start of the
// offending value, never a whole state snapshot.

#include "script/value.h"

#include <cstddef>
#include <string>

namespace vastrel::script {

// The value's rendering when it is at most `limit` bytes long, else its first
// `limit` bytes and "..." (the cut may fall inside a multi-byte character).
// Texts are quoted but not escaped; map keys are neither quoted nor escaped:
// {kind: "move", ids: [3, 4]}.
[[nodiscard]] std::string preview(Value const& value, std::size_t limit);

}  // namespace vastrel::script
