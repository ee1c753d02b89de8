#pragma once
// The text of an annotation expression as CPython 3.11 keeps it under
// `from __future__ import annotations`: the expression written out again
// with the fewest parentheses its operators need. Classes record their
// annotations as this text, so dataclass-style modules can read it.

#include "script/py/syntax/ast.h"

#include <string>

namespace vastrel::script::py {

[[nodiscard]] std::string annotationText(Node const* expression);

}  // namespace vastrel::script::py
