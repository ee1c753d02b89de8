// Module objects for the table-driven native modules.
#include "script/py/modules/native_module_table.h"

#include "script/py/objects/dict.h"
#include "script/py/objects/heap.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

namespace vastrel::script::py {

// Builds a module in a fixed order: the name, the dict, the module object, then `__name__` and the
// functions. Each new object is rooted before the next allocation, and a failure at any step
// returns empty or false with the error left pending.
std::size_t keywordCountOf(Word names) noexcept { return names.isEmpty() ? 0 : asTuple(names)->length; }

bool setModuleEntry(Runtime& rt, Word globals, std::string_view key, Word value) {
    // The value may be fresh from its maker, so it is rooted before the key is interned. An empty
    // value means its maker failed, and no entry is stored.
    RootedWord keep(rt.heap(), value);
    if (keep.get().isEmpty()) return false;
    RootedWord k(rt.heap(), rt.internString(key));
    return !k.get().isEmpty() && setItem(rt, globals, k.get(), keep.get());
}

Word makeTableModule(Runtime& rt, std::string_view name, std::span<NativeFunction const* const> functions,
                     Word* globalsOut) {
    RootedWord nameWord(rt.heap(), rt.internString(name));
    if (nameWord.get().isEmpty()) return Word();
    Table* dict = newTable(rt.heap(), &dictType);
    if (dict == nullptr) return rt.raiseNoMemory();
    RootedWord globals(rt.heap(), Word::object(&dict->header));
    auto* module = rt.heap().make<Module>(&moduleType);
    if (module == nullptr) return rt.raiseNoMemory();
    module->name = nameWord.get();
    module->dict = globals.get();
    RootedWord moduleWord(rt.heap(), Word::object(&module->header));
    if (!setModuleEntry(rt, globals.get(), "__name__", nameWord.get())) return Word();
    for (NativeFunction const* f : functions)
        if (!setModuleEntry(rt, globals.get(), f->name, Word::object(&f->header))) return Word();
    // Registration comes after the function entries, so a failure among them leaves no half-filled
    // module registered.
    if (!setItem(rt, rt.modules(), nameWord.get(), moduleWord.get())) return Word();
    if (globalsOut != nullptr) *globalsOut = globals.get();
    return moduleWord.get();
}

}  // namespace vastrel::script::py
