// The table of native library modules by name.
#include "script/py/module_makers.h"

#include "script/py/array_module.h"
#include "script/py/collections_module.h"
#include "script/py/heapq_module.h"
#include "script/py/itertools_module.h"
#include "script/py/json_module.h"
#include "script/py/lru_cache.h"
#include "script/py/struct_module.h"

#include <array>
#include <utility>

namespace vastrel::script::py {

// Maps an import name to the function that makes the native module, by a linear scan of a small
// table fixed at compile time.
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
    // Names must match exactly: "uheapq" is found, "heapq" is not.
    for (auto const& [moduleName, maker] : kModules)
        if (moduleName == name) return maker;
    // Null means no entry has this name, so the caller must test the result before calling it.
    return nullptr;
}

}  // namespace vastrel::script::py
