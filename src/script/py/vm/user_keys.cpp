// The runtime's key hooks: instances of classes defined in Python as keys
// of dicts and sets hash and compare through their own methods.
#include "script/py/vm/user_keys.h"

#include "script/py/objects/dict.h"
#include "script/py/objects/hash.h"
#include "script/py/vm/key_hooks.h"
#include "script/py/objects/list.h"
#include "script/py/objects/rooted.h"
#include "script/py/objects/tuple.h"
#include "script/py/objects/object.h"
#include "script/py/vm/ops.h"
#include "script/py/vm/runtime.h"
#include "script/py/vm/vm_objects.h"

namespace vastrel::script::py {
namespace {

// The slot reports a raised exception as a negative number, so `hash` is written only on success.
// The value is cut to its low 32 bits and masked with kHashMask, so different hashes may coincide
// here.
HashOutcome hashInPython(void* context, Word key, std::uint32_t& hash) {
    auto& rt = *static_cast<Runtime*>(context);
    std::int64_t const h = typeOfWord(key)->slots.hash(rt, key);
    if (h < 0) return HashOutcome::Raised;
    hash = static_cast<std::uint32_t>(h) & kHashMask;
    return HashOutcome::Ok;
}

// Answers 1, 0 or -1 for raised. A comparison defined in Python may give back any object, so a
// result that is not a bool goes through truth, which can raise in its turn.
int equalInPython(void* context, Word stored, Word key) {
    auto& rt = *static_cast<Runtime*>(context);
    Word const result = compareOperation(rt, CompareOp::Equal, stored, key);
    if (result.isEmpty()) return -1;
    if (result.isBool()) return result == Word::trueWord() ? 1 : 0;
    return truth(rt, result);
}

// A container counts without a look inside, so [1, 2] answers true as well: an instance may sit at
// any depth in it.
bool needsPython(Word w) noexcept { return comparesInPython(w) || isList(w) || isTable(w) || isTuple(w); }

bool holdsPython(Table const* table) noexcept {
    bool const dict = isDictKind(table->header.type);
    std::uint64_t position = 0;
    Word key;
    Word value;
    while (tableNext(table, position, key, value))
        if (comparesInPython(key) || (dict && needsPython(value))) return true;
    return false;
}

}  // namespace

KeyHooks const runtimeKeyHooks{hashInPython, equalInPython};

bool tablesCompareInPython(Word a, Word b) noexcept {
    // Two OrderedDicts compare in order: the plain way keeps that.
    if (a.asObject()->type == &orderedDictType && b.asObject()->type == &orderedDictType) return false;
    return holdsPython(asTable(a)) || holdsPython(asTable(b));
}

int tablesEqualInPython(Runtime& rt, Word a, Word b) {
    Heap& heap = rt.heap();
    RootedWord left(heap, a);
    RootedWord right(heap, b);
    // The loop only proves that the left keys are in the right table; without equal sizes {1, 2}
    // would pass as equal to {1, 2, 3}.
    if (asTable(a)->used != asTable(b)->used) return 0;
    bool const dicts = isDictKind(a.asObject()->type);
    if (dicts != isDictKind(b.asObject()->type)) return 0;
    std::uint64_t position = 0;
    Word key;
    Word value;
    // Each step reads the table afresh: the Python code may change it.
    while (tableNext(asTable(left.get()), position, key, value)) {
        // The lookup and the comparison may run Python code that drops this entry from the left
        // table, so key and value are rooted on their own.
        RootedWord keptKey(heap, key);
        RootedWord keptValue(heap, value);
        Word other;
        switch (tableGet(heap, rt.budget(), right.get(), keptKey.get(), other)) {
        case TableOutcome::Ok: break;
        case TableOutcome::Missing: return 0;
        case TableOutcome::Raised: return -1;
        case TableOutcome::TooDeep: return rt.raiseRecursionError(), -1;
        case TableOutcome::Unhashable:
        case TableOutcome::NoMemory: return rt.raiseNoMemory(), -1;
        }
        // A set is done once its key is found. The same word on both sides counts as equal without
        // asking its own ==.
        if (!dicts || keptValue.get() == other) continue;
        int const equal = equalValues(rt, keptValue.get(), other);
        if (equal != 1) return equal;
    }
    return 1;
}

}  // namespace vastrel::script::py
