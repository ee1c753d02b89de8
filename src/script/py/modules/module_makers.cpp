// The table of native library modules by name.
#include "script/py/modules/module_makers.h"

#include "script/py/modules/array_module.h"
#include "script/py/modules/collections_module.h"
#include "script/py/modules/heapq_module.h"
#include "script/py/modules/itertools_module.h"
#include "script/py/modules/json_module.h"
#include "script/py/modules/lru_cache.h"
#include "script/py/modules/struct_module.h"

#include <array>
#include <utility>

namespace vastrel::script::py {

// Finds the maker for a library module by comparing the whole name with each row of a small
// constant table; nothing is built here, since the caller runs the maker.
NativeModuleMaker findLibraryModule(std::string_view name) noexcept {
    static constexpr std::array<std::pair<std::string_view, NativeModuleMaker>, 7> kModules{{
        {"array", &makeArrayModule},
        {"struct", &makeStructModule},
        {"ucollections", &makeCollectionsModule},
        {"uheapq", &makeHeapqModule},
        {"uitertools", &makeItertoolsModule},
        {"ufunctools", &makeFunctoolsModule},
        {"json", &makeJsonModule},
    }};
    for (auto const& [moduleName, maker] : kModules)
        if (moduleName == name) return maker;
    // Null is an ordinary answer, not an error: makeNativeModule then checks for `umath`, which
    // has no row above.
    return nullptr;
}

}  // namespace vastrel::script::py
