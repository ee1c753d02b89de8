// Hashing and equality of keys.
#include "script/py/objects/hash.h"

#include "script/py/objects/big_range.h"
#include "script/py/objects/bytearray_object.h"
#include "script/py/objects/dict.h"
#include "script/py/objects/heap.h"
#include "script/py/objects/identity.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/objects/number_ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"

namespace vastrel::script::py {
namespace {

// True and False compare and hash as 1 and 0.
bool asInteger(Word word, std::int64_t& n) noexcept {
    // Small integers and booleans come out as one 64-bit number, so equalWords finds True equal to
    // 1 and hashWord gives both the hash 1. Keys that compare equal have to hash alike, or a
    // lookup would miss them. Big integers and floats return false here and are handled by the
    // number functions.
    if (word.isSmallInt()) {
        n = word.smallIntValue();
        return true;
    }
    if (word.isBool()) {
        n = word == Word::trueWord() ? 1 : 0;
        return true;
    }
    return false;
}

bool equalTables(Budget& budget, Table const* a, Table const* b, int depth) {
    // Equal live counts make the one-way search below enough: if each key of `a` is found in `b`,
    // `b` has no room for an extra key.
    if (a->used != b->used) return false;
    bool const dicts = isDictKind(a->header.type);
    if (dicts != isDictKind(b->header.type)) return false;
    // Two OrderedDicts are equal only with their keys in the same order.
    if (a->header.type == &orderedDictType && b->header.type == &orderedDictType) {
        // Each table has its own cursor because removed entries may leave gaps at different
        // places. With equal counts both walks run out together, so reaching the end means equal.
        // {a, b} against {b, a} fails on the first pair.
        std::uint64_t i = 0;
        std::uint64_t j = 0;
        Word ka, va, kb, vb;
        while (tableNext(a, i, ka, va) && tableNext(b, j, kb, vb))
            if (!equalWords(budget, ka, kb, depth) || !equalWords(budget, va, vb, depth)) return false;
        return true;
    }
    // `filled` also counts entries whose key was removed. Those have an empty key and are skipped.
    for (std::uint64_t i = 0; i < a->filled; ++i) {
        Word const key = entryKey(a, i);
        if (key.isEmpty()) continue;
        // The hash stored in `a` is reused, so the key is not hashed again. The position found
        // belongs to `b` and can differ from `i`.
        std::int64_t const at = tableFind(budget, b, entryHash(a, i), key, depth);
        if (at < 0) return false;
        if (dicts && !equalWords(budget, entryValue(a, i), entryValue(b, static_cast<std::uint64_t>(at)), depth))
            return false;
    }
    return true;
}

bool equalRows(Budget& budget, Word const* a, Word const* b, std::uint64_t length, int depth) {
    for (std::uint64_t i = 0; i < length; ++i)
        if (!(a[i] == b[i] || equalWords(budget, a[i], b[i], depth))) return false;
    return true;
}

}  // namespace

HashOutcome hashWord(Heap& heap, Word word, std::uint32_t& hash, int depth) {
    // hashInt maps -1 to 1073741788, because the negative remainder is shifted up by the modulus.
    if (std::int64_t n = 0; asInteger(word, n)) {
        hash = hashInt(n);
        return HashOutcome::Ok;
    }
    if (isNumber(word)) {
        hash = hashNumber(word);
        return HashOutcome::Ok;
    }
    if (isStr(word)) {
        hash = asStr(word)->hash;
        return HashOutcome::Ok;
    }
    if (isBytes(word)) {
        hash = hashText(asBytes(word)->bytes());
        return HashOutcome::Ok;
    }
    if (isTuple(word)) {
        // The limit stops the native recursion at 1000 nested tuples and reports it, where
        // equalWords simply answers false.
        if (depth >= kMaxKeyNesting) return HashOutcome::TooDeep;
        // Hashing an element can allocate an identity or run Python code, and so collect. The
        // tuple stays rooted and is read again through `kept` on each round.
        RootedWord kept(heap, word);
        std::uint64_t const length = asTuple(word)->length;
        std::uint32_t h = kTupleHashStart;
        for (std::uint64_t i = 0; i < length; ++i) {
            std::uint32_t e = 0;
            HashOutcome const outcome = hashWord(heap, asTuple(kept.get())->items()[i], e, depth + 1);
            // The first element that fails decides the outcome, so a tuple holding a list is
            // Unhashable; `hash` is left unset.
            if (outcome != HashOutcome::Ok) return outcome;
            h = tupleHashStep(h, e);
        }
        hash = tupleHashFinish(h, length);
        return HashOutcome::Ok;
    }
    if (word.isObject()) {
        Type const* type = word.asObject()->type;
        if (type == &frozensetType) {
            // The entries keep their hashes: nothing to hash again.
            Table const* table = asTable(word);
            // An empty frozenset hashes to 0. Xor makes the result independent of the order in
            // which the entries were inserted.
            std::uint32_t h = 0;
            for (std::uint64_t i = 0; i < table->filled; ++i)
                if (!entryKey(table, i).isEmpty()) h ^= frozensetHashPart(entryHash(table, i));
            hash = h & kHashMask;
            return HashOutcome::Ok;
        }
        if (type == &listType || isDictKind(type) || type == &setType) return HashOutcome::Unhashable;
        if (isRangeObject(word)) {
            hash = rangeHash(heap, word);
            return HashOutcome::Ok;
        }
        // This comes before the identity fallback so that a __hash__ defined in Python takes
        // effect. Without hooks, such an instance goes on to the checks below.
        if (type->has(type_flags::kHeapType) && heap.keyHooks() != nullptr)
            return heap.keyHooks()->hash(heap.keyHooksContext(), word, hash);
        if (type->has(type_flags::kUnhashable)) return HashOutcome::Unhashable;
    }
    // None and every object without a hash of its own: its identity.
    std::uint64_t const id = identity(heap, word);
    // Zero means that no identity could be given, so it never becomes a hash.
    if (id == 0) return HashOutcome::NoMemory;
    hash = static_cast<std::uint32_t>(id & kHashMask);
    return HashOutcome::Ok;
}

bool comparesInPython(Word word, int depth) noexcept {
    if (!word.isObject()) return false;
    Type const* type = word.asObject()->type;
    // An instance counts at any depth, since this test precedes the nesting limit. Tuples at the
    // limit are not opened, just as equalWords does not open them.
    if (type->has(type_flags::kHeapType)) return true;
    if (type != &tupleType || depth >= kMaxKeyNesting) return false;
    Tuple const* tuple = asTuple(word);
    for (std::uint64_t i = 0; i < tuple->length; ++i)
        if (comparesInPython(tuple->items()[i], depth + 1)) return true;
    return false;
}

bool equalWords(Budget& budget, Word a, Word b, int depth) {
    // The same word is equal at once, without looking inside. A NaN object therefore matches
    // itself as a key, and containers at the nesting limit can still be equal by identity.
    if (a == b) return true;
    std::int64_t x = 0;
    std::int64_t y = 0;
    if (asInteger(a, x) && asInteger(b, y)) return x == y;
    // Big integers and floats compare by value across the number types.
    if (int const n = numbersEqual(a, b); n >= 0) return n == 1;
    // A negative answer from numbersEqual leads here. Words that are not objects, such as None,
    // had their only chance to match in the first test.
    if (!a.isObject() || !b.isObject()) return false;
    if (depth >= kMaxKeyNesting) return false;
    Type const* ta = a.asObject()->type;
    Type const* tb = b.asObject()->type;
    // Comparing the stored hashes first rejects most different strings without reading their text.
    if (ta == &strType) return tb == &strType && asStr(a)->hash == asStr(b)->hash && asStr(a)->text() == asStr(b)->text();
    if (isBytesLike(a)) return isBytesLike(b) && bytesOf(a) == bytesOf(b);
    if (isRangeObject(a)) return isRangeObject(b) && rangesEqual(a, b);
    if (ta == &tupleType || ta == &listType) {
        // A tuple never equals a list, even with the same elements. The lengths are compared
        // before equalRows, which reads both rows up to one shared length.
        if (ta != tb) return false;
        if (ta == &tupleType)
            return asTuple(a)->length == asTuple(b)->length &&
                   equalRows(budget, asTuple(a)->items(), asTuple(b)->items(), asTuple(a)->length, depth + 1);
        return asList(a)->length == asList(b)->length &&
               equalRows(budget, asList(a)->items(), asList(b)->items(), asList(a)->length, depth + 1);
    }
    if (isTable(a) && isTable(b)) return equalTables(budget, asTable(a), asTable(b), depth + 1);
    return false;
}

}  // namespace vastrel::script::py
