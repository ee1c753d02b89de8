#pragma once
// Binding the arguments of native methods to their parameter names, with
// the TypeError texts of the built-in methods.

#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"

#include <array>
#include <cstddef>
#include <span>
#include <string_view>

namespace vastrel::script::py::method_args {

using Args = std::span<Word const>;

inline std::size_t keywordCount(Word names) noexcept { return names.isEmpty() ? 0 : asTuple(names)->length; }

// Binds positional and keyword arguments to the parameter names; false
// when raised. Missing optional parameters stay empty words. Instances of
// subclasses of the value types come as their built-in values.
template <std::size_t N>
inline bool bind(Runtime& rt, std::string_view method, Args args, Word names, std::array<std::string_view, N> const& params,
          std::size_t required, std::array<Word, N>& out, bool keywordsAllowed = true) {
    std::size_t const keywords = keywordCount(names);
    std::size_t const positional = args.size() - keywords;
    if (keywords > 0 && !keywordsAllowed) {
        rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", method);
        return false;
    }
    if (positional > N) {
        rt.raiseFormat(&typeErrorType, "{}() takes at most {} argument{} ({} given)", method, N, N == 1 ? "" : "s",
                       positional);
        return false;
    }
    for (std::size_t i = 0; i < positional; ++i) out[i] = plainValue(args[i]);
    for (std::size_t k = 0; k < keywords; ++k) {
        std::string_view const key = asStr(asTuple(names)->items()[k])->text();
        std::size_t p = 0;
        while (p < N && params[p] != key) ++p;
        if (p == N) {
            rt.raiseFormat(&typeErrorType, "{}() got an unexpected keyword argument '{}'", method, key);
            return false;
        }
        out[p] = plainValue(args[positional + k]);
    }
    for (std::size_t i = 0; i < required; ++i)
        if (out[i].isEmpty()) {
            rt.raiseFormat(&typeErrorType, "{}() takes at least {} argument{} ({} given)", method, required,
                           required == 1 ? "" : "s", positional);
            return false;
        }
    return true;
}

}  // namespace vastrel::script::py::method_args
