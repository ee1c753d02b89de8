#pragma once
// The native library modules beside umath (uheapq, json, ...): which
// maker builds the module of a name.

#include "script/py/objects/word.h"

#include <string_view>

namespace vastrel::script::py {

class Runtime;

using NativeModuleMaker = Word (*)(Runtime&);

// The maker of the library module of that name, or null.
[[nodiscard]] NativeModuleMaker findLibraryModule(std::string_view name) noexcept;

}  // namespace vastrel::script::py
