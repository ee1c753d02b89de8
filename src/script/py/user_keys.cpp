// The runtime's key hooks: instances of classes defined in Python as keys
// of dicts and sets hash and compare through their own methods.
#include "script/py/hash.h"
#include "script/py/key_hooks.h"
#include "script/py/object.h"
#include "script/py/ops.h"
#include "script/py/runtime.h"
#include "script/py/vm_objects.h"

namespace vastrel::script::py {
namespace {

HashOutcome hashInPython(void* context, Word key, std::uint32_t& hash) {
    auto& rt = *static_cast<Runtime*>(context);
    std::int64_t const h = typeOfWord(key)->slots.hash(rt, key);
    if (h < 0) return HashOutcome::Raised;
    hash = static_cast<std::uint32_t>(h) & kHashMask;
    return HashOutcome::Ok;
}

int equalInPython(void* context, Word stored, Word key) {
    auto& rt = *static_cast<Runtime*>(context);
    Word const result = compareOperation(rt, CompareOp::Equal, stored, key);
    if (result.isEmpty()) return -1;
    if (result.isBool()) return result == Word::trueWord() ? 1 : 0;
    return truth(rt, result);
}

}  // namespace

KeyHooks const runtimeKeyHooks{hashInPython, equalInPython};

}  // namespace vastrel::script::py
