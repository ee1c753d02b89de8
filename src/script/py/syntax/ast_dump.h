#pragma once
// A text of the syntax tree in the shape of CPython 3.11's
// ast.dump(tree, include_attributes=True), for tests that compare the two.

#include "script/py/syntax/ast.h"

#include <string>

namespace vastrel::script::py {

[[nodiscard]] std::string dumpAst(Node const* tree);

}  // namespace vastrel::script::py
