#pragma once
// The built-in module `ucollections`: OrderedDict (the interpreter's own
// ordered map, a dict kind whose every lookup, insertion and removal takes
// the ordered-map charge) and namedtuple (tuple subclasses with fields
// named by position).

#include "script/py/word.h"

#include <string>
#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

// The module object, registered in sys.modules; empty with the error set.
[[nodiscard]] Word makeCollectionsModule(Runtime& rt);

// OrderedDict's own methods (move_to_end, popitem), or null.
[[nodiscard]] NativeFunction const* findOrderedDictMethod(std::string_view name) noexcept;

// repr of an OrderedDict: "OrderedDict()" or "OrderedDict([(k, v), ...])";
// false when raised.
[[nodiscard]] bool appendOrderedDictRepr(Runtime& rt, Word value, std::string& out, int depth);

}  // namespace vastrel::script::py
