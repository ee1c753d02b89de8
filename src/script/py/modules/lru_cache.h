#pragma once
// ufunctools: the cache wrapper behind functools.lru_cache and cache, as a
// native callable. A call builds its key from the arguments (the
// positional ones, then a marker and the keyword items when there are any,
// then the argument types when typed), looks it up in an insertion-ordered
// dict that keeps recency (a hit moves its entry to the end; past the
// maximum the first entry goes) and calls the wrapped function only on a
// miss, so a cached call costs its dict probes and no bytecode.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <string_view>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

extern Type const lruWrapperType;

[[nodiscard]] inline bool isLruWrapper(Word w) noexcept {
    return w.isObject() && w.asObject()->type == &lruWrapperType;
}

// cache_info, cache_clear and cache_parameters, or null.
[[nodiscard]] NativeFunction const* findLruWrapperMethod(std::string_view name) noexcept;

[[nodiscard]] Word makeFunctoolsModule(Runtime& rt);

}  // namespace vastrel::script::py
