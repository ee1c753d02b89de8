#pragma once
// The built-in module `ucollections`: OrderedDict (the interpreter's own
// ordered map, a dict kind whose every lookup, insertion and removal takes
// the ordered-map charge) and namedtuple (tuple subclasses with fields
// named by position).

#include "script/py/objects/word.h"

#include <string>
#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

// The module object, registered in sys.modules; empty with the error set.
[[nodiscard]] Word makeCollectionsModule(Runtime& rt);

// OrderedDict's own methods (move_to_end, popitem), or null.
[[nodiscard]] NativeFunction const* findOrderedDictMethod(std::string_view name) noexcept;

// copy() of an instance of a class derived from OrderedDict, bound to the
// instance: the class called with the instance.
extern NativeFunction const orderedDictSubclassCopyFunction;

// repr of an OrderedDict: "OrderedDict()" or "OrderedDict([(k, v), ...])",
// with the name of the class derived from it in place of "OrderedDict" for
// the one inside an instance of such a class; false when raised.
[[nodiscard]] bool appendOrderedDictRepr(Runtime& rt, Word value, std::string& out, int depth,
                                         std::string_view name = "OrderedDict");

}  // namespace vastrel::script::py
