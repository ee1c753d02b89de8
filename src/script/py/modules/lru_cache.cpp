// The native cache wrapper of functools.lru_cache.
#include "script/py/modules/lru_cache.h"

#include "script/py/vm/class_object.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/method_args.h"
#include "script/py/modules/native_module_table.h"
#include "script/py/objects/object.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/vm/tracer.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <algorithm>
#include <array>
#include <span>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// Remembers the results of a script function in a dict keyed by the call's arguments and returns
// the stored result when an equal call comes again. makeWrapper builds the wrapper object, and
// callWrapper then runs each call: it forms a key with keyOf, looks it up, and on a miss calls the
// function and stores the result. Recency is kept in the dict's own order, oldest entry first, so
// a used entry is removed and inserted again to move it to the end. The cache_* functions read or
// reset the state that callWrapper updates.
struct LruWrapper {
    Object header;
    Word function;
    Word cache;       // dict: key -> result, least recently used first
    Word attributes;  // dict of what was set on the wrapper, or empty
    Word infoClass;   // what cache_info() calls with the four counts
    Word mark;        // the object between positional and keyword arguments in a key
    std::int64_t maxsize;  // -1: no maximum
    std::uint64_t typed;
    // hits and misses are advanced by callWrapper and set back to 0 by cacheClear together with
    // the cache, so the counts describe the present table.
    std::uint64_t hits;
    std::uint64_t misses;
};

// Does not test the type, so callers must already hold a wrapper.
LruWrapper* wrapperOf(Word w) noexcept { return as<LruWrapper>(w.asObject()); }

// Must visit each Word field of LruWrapper; a new one has to be added here too, or the collector
// would not see what it refers to. The numeric fields hold no references.
void traceWrapper(Object const* self, Tracer& tracer) {
    auto const* w = as<LruWrapper>(self);
    tracer.visit(w->function);
    tracer.visit(w->cache);
    tracer.visit(w->attributes);
    tracer.visit(w->infoClass);
    tracer.visit(w->mark);
}

// Turns a table result into true, or into false with an error pending. Missing counts as success,
// so a caller for whom absence matters must test the outcome itself. Raised adds nothing because
// the error is already set, and NoMemory leaves the switch to be raised below.
bool tableDone(Runtime& rt, TableOutcome outcome, Word key) {
    switch (outcome) {
    case TableOutcome::Ok:
    case TableOutcome::Missing: return true;
    case TableOutcome::Unhashable:
        rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(key));
        return false;
    case TableOutcome::TooDeep: rt.raiseRecursionError(); return false;
    case TableOutcome::Raised: return false;
    case TableOutcome::NoMemory: break;
    }
    rt.raiseNoMemory();
    return false;
}

// The key of a call: the positional arguments, then the mark and the
// keyword names and values, then the types of the arguments when typed.
Word keyOf(Runtime& rt, Word self, Args args, Word names) {
    std::size_t const keywords = method_args::keywordCount(names);
    std::size_t const positional = args.size() - keywords;
    bool const typed = wrapperOf(self)->typed != 0;
    // For a typed call f(1, x=2) there are 2 arguments, 1 of them a keyword: 2 + (1 + 1) + 2 = 6
    // slots, filled with 1, mark, 'x', 2, int, int. The length must match the loops below exactly,
    // since they write through a bare pointer.
    std::size_t const length = args.size() + (keywords > 0 ? 1 + keywords : 0) + (typed ? args.size() : 0);
    Tuple* key = newTuple(rt.heap(), length);
    if (key == nullptr) return rt.raiseNoMemory();
    Word* at = key->items();
    for (std::size_t i = 0; i < positional; ++i) *at++ = args[i];
    if (keywords > 0) {
        *at++ = wrapperOf(self)->mark;
        // Keyword names stay in the order of the call, so f(a=1, b=2) and f(b=2, a=1) form
        // different keys and are cached separately.
        for (std::size_t k = 0; k < keywords; ++k) {
            *at++ = asTuple(names)->items()[k];
            *at++ = args[positional + k];
        }
    }
    // The types are needed because equal values can differ in type: 1 == 1.0, so without them f(1)
    // and f(1.0) would share one entry.
    if (typed)
        for (Word const a : args) *at++ = typeWord(a.isObject() ? classOfObject(a.asObject()) : typeOfWord(a));
    return Word::object(&key->header);
}

Word callWrapper(Runtime& rt, Word callable, Args args, Word names) {
    RootedWord self(rt.heap(), callable);
    RootedWord keepNames(rt.heap(), names);
    // The arguments stay in the caller's slots (roots) throughout.
    RootedWord key(rt.heap(), keyOf(rt, callable, args, names));
    if (key.get().isEmpty()) return Word();
    Word found;
    // The lookup has to hash the arguments, so an unhashable one raises here, before the function
    // runs and before either counter changes.
    TableOutcome const got = tableGet(rt.heap(), rt.budget(), wrapperOf(self.get())->cache, key.get(), found);
    if (!tableDone(rt, got, key.get())) return Word();
    if (got == TableOutcome::Ok) {
        // Rooted because the entry is taken out of the cache below, after which the table no
        // longer keeps the result alive.
        RootedWord result(rt.heap(), found);
        ++wrapperOf(self.get())->hits;
        // A cache without a maximum drops no entries, so the order does not matter there and the
        // reordering is skipped.
        if (wrapperOf(self.get())->maxsize >= 0) {
            // Most recently used last.
            Word old;
            Word const cache = wrapperOf(self.get())->cache;
            // Removing and setting the key again places it at the end of the dict. With order A,
            // B, C, a hit on A gives B, C, A, which makes B the next to be dropped.
            if (!tableDone(rt, tableRemove(rt.heap(), rt.budget(), cache, key.get(), old), key.get()) ||
                !tableDone(rt, tableSet(rt.heap(), rt.budget(), wrapperOf(self.get())->cache, key.get(), result.get()),
                           key.get()))
                return Word();
        }
        return result.get();
    }
    // Counted before the function runs, so a call that raises is still a miss, although no result
    // is stored for it.
    ++wrapperOf(self.get())->misses;
    // The function may call this same wrapper again or clear its cache. Whatever was known about
    // the cache before this point must be read again afterwards.
    RootedWord result(rt.heap(), rt.call(wrapperOf(self.get())->function, args, keepNames.get()));
    if (result.get().isEmpty()) return Word();
    std::int64_t const maxsize = wrapperOf(self.get())->maxsize;
    // With a maximum of 0 nothing is stored, so each successful lookup attempt is followed by a
    // real call and counts as a miss.
    if (maxsize == 0) return result.get();
    // Read after the call on purpose: cache_clear() replaces the table, and the result belongs in
    // the current one.
    Word const cache = wrapperOf(self.get())->cache;
    if (maxsize > 0) {
        // The call may have filled the cache with this key meanwhile.
        Word old;
        TableOutcome const removed = tableRemove(rt.heap(), rt.budget(), cache, key.get(), old);
        if (!tableDone(rt, removed, key.get())) return Word();
        // Makes room only when the key is new and the table is full. With maxsize 2 and entries A,
        // B, a call for C drops A and leaves B, C. If the key was present, removing it has already
        // freed its place.
        if (removed == TableOutcome::Missing && tableSize(asTable(cache)) >= static_cast<std::uint64_t>(maxsize)) {
            std::uint64_t position = 0;
            Word oldest;
            Word value;
            // Starting from position 0 yields the first entry in dict order, which is the least
            // recently used one.
            if (tableNext(asTable(cache), position, oldest, value)) {
                // The key is rooted because removing its entry drops the table's reference to it
                // while it is still in use.
                RootedWord keepOldest(rt.heap(), oldest);
                if (!tableDone(rt, tableRemove(rt.heap(), rt.budget(), cache, keepOldest.get(), value), oldest))
                    return Word();
            }
        }
    }
    // The key is no longer in a limited cache at this point, so this adds it at the end as the
    // most recently used.
    if (!tableDone(rt, tableSet(rt.heap(), rt.budget(), wrapperOf(self.get())->cache, key.get(), result.get()),
                   key.get()))
        return Word();
    return result.get();
}

Word wrapperRepr(Runtime& rt, Word) { return rt.newString("<functools._lru_cache_wrapper object>"); }

// Looks in a fixed order: __wrapped__ comes from the function field, __dict__ gives the attribute
// dict, and other names are searched in that dict. The cache_* methods are not found here;
// findLruWrapperMethod supplies them.
Word wrapperAttribute(Runtime& rt, Word self, Word name) {
    std::string_view const attribute = asStr(name)->text();
    if (attribute == "__wrapped__") return wrapperOf(self)->function;
    if (attribute == "__dict__") {
        // The dict is made on first request and kept in the wrapper. The caller gets that dict
        // itself, so entries added through it are found by later attribute reads.
        if (wrapperOf(self)->attributes.isEmpty()) {
            Table* made = newTable(rt.heap(), &dictType);
            if (made == nullptr) return rt.raiseNoMemory();
            wrapperOf(self)->attributes = Word::object(&made->header);
        }
        return wrapperOf(self)->attributes;
    }
    if (!wrapperOf(self)->attributes.isEmpty()) {
        Word value;
        TableOutcome const got = tableGet(rt.heap(), rt.budget(), wrapperOf(self)->attributes, name, value);
        if (got == TableOutcome::Ok) return value;
        if (!tableDone(rt, got, name)) return Word();
    }
    return rt.raiseFormat(&attributeErrorType, "'_lru_cache_wrapper' object has no attribute '{}'", attribute);
}

// Sets an attribute, or deletes it when value is empty. Returns 0 on success and -1 with an error
// pending.
int wrapperSetAttribute(Runtime& rt, Word self, Word name, Word value) {
    RootedWord keep(rt.heap(), self);
    RootedWord keepValue(rt.heap(), value);
    if (wrapperOf(self)->attributes.isEmpty()) {
        // Deleting from a wrapper that has no attribute dict must fail, so no dict is made just to
        // find it empty.
        if (value.isEmpty()) {
            rt.raiseFormat(&attributeErrorType, "'_lru_cache_wrapper' object has no attribute '{}'", asStr(name)->text());
            return -1;
        }
        Table* made = newTable(rt.heap(), &dictType);
        if (made == nullptr) return rt.raiseNoMemory(), -1;
        wrapperOf(keep.get())->attributes = Word::object(&made->header);
    }
    if (keepValue.get().isEmpty()) {
        Word old;
        TableOutcome const removed = tableRemove(rt.heap(), rt.budget(), wrapperOf(keep.get())->attributes, name, old);
        // Tested before tableDone, which would accept Missing as success and let the deletion of
        // an unknown attribute pass.
        if (removed == TableOutcome::Missing) {
            rt.raiseFormat(&attributeErrorType, "'_lru_cache_wrapper' object has no attribute '{}'", asStr(name)->text());
            return -1;
        }
        return tableDone(rt, removed, name) ? 0 : -1;
    }
    return setItem(rt, wrapperOf(keep.get())->attributes, name, keepValue.get()) ? 0 : -1;
}

bool noArguments(Runtime& rt, std::string_view name, Args args, Word names) {
    if (args.empty() && method_args::keywordCount(names) == 0) return true;
    rt.raiseFormat(&typeErrorType, "{}() takes no arguments", name);
    return false;
}

// Undoes the encoding of makeWrapper: the stored -1 is shown to scripts as None, and other values
// as they are.
Word maxsizeWord(LruWrapper const* w) { return w->maxsize < 0 ? Word::none() : Word::smallInt(w->maxsize); }

Word cacheInfo(Runtime& rt, Word self, Args args, Word names) {
    if (!noArguments(rt, "cache_info", args, names)) return Word();
    LruWrapper const* w = wrapperOf(self);
    // The order is hits, misses, maximum, current size, and infoClass receives them by position,
    // so it must declare its fields in that order.
    std::array<Word, 4> const counts{Word::smallInt(static_cast<std::int64_t>(w->hits)),
                                     Word::smallInt(static_cast<std::int64_t>(w->misses)), maxsizeWord(w),
                                     Word::smallInt(static_cast<std::int64_t>(tableSize(asTable(w->cache))))};
    return rt.call(w->infoClass, counts);
}

// Puts a new table in place of the old one. It is allocated before anything is changed, so a
// failure leaves the cache and both counters as they were. Attributes set on the wrapper are kept.
Word cacheClear(Runtime& rt, Word self, Args args, Word names) {
    if (!noArguments(rt, "cache_clear", args, names)) return Word();
    RootedWord keep(rt.heap(), self);
    Table* fresh = newTable(rt.heap(), &dictType);
    if (fresh == nullptr) return rt.raiseNoMemory();
    LruWrapper* w = wrapperOf(keep.get());
    w->cache = Word::object(&fresh->header);
    w->hits = 0;
    w->misses = 0;
    return Word::none();
}

// Returns a new dict, so changing it does not affect the wrapper. For a wrapper without a maximum
// and without typed it is {'maxsize': None, 'typed': False}.
Word cacheParameters(Runtime& rt, Word self, Args args, Word names) {
    if (!noArguments(rt, "cache_parameters", args, names)) return Word();
    RootedWord keep(rt.heap(), self);
    Table* made = newTable(rt.heap(), &dictType);
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord dict(rt.heap(), Word::object(&made->header));
    RootedWord maxsizeKey(rt.heap(), rt.internString("maxsize"));
    RootedWord typedKey(rt.heap(), rt.internString("typed"));
    if (maxsizeKey.get().isEmpty() || typedKey.get().isEmpty()) return Word();
    LruWrapper const* w = wrapperOf(keep.get());
    if (!setItem(rt, dict.get(), maxsizeKey.get(), maxsizeWord(w)) ||
        !setItem(rt, dict.get(), typedKey.get(), Word::boolean(wrapperOf(keep.get())->typed != 0)))
        return Word();
    return dict.get();
}

// lru_wrapper(function, maxsize, typed, info_class, mark): maxsize None
// or an int (below 0 counts as 0).
Word makeWrapper(Runtime& rt, Word, Args args, Word names) {
    if (method_args::keywordCount(names) > 0 || args.size() != 5)
        return rt.raise(&typeErrorType, "lru_wrapper() takes 5 positional arguments");
    // -1 stands for no maximum and remains when None is given. True becomes 1, 16 stays 16, and -5
    // becomes 0, so a negative argument cannot be mistaken for the no-maximum mark.
    std::int64_t maxsize = -1;
    if (args[1].isBool()) {
        maxsize = args[1] == Word::trueWord() ? 1 : 0;
    } else if (!args[1].isNone()) {
        if (!args[1].isSmallInt()) return rt.raise(&typeErrorType, "Expected maxsize to be an integer or None");
        maxsize = std::max<std::int64_t>(args[1].smallIntValue(), 0);
    }
    // The test can raise, in which case the result is negative; it comes before anything is
    // allocated.
    int const typed = truth(rt, args[2]);
    if (typed < 0) return Word();
    std::array<Word, 5> words{args[0], Word(), Word(), args[3], args[4]};
    // Roots the array's slots rather than the values they hold now, so the cache written to
    // words[1] below is covered during the next allocation.
    RootRange keep(rt.heap(), words.data(), words.size());
    Table* cache = newTable(rt.heap(), &dictType);
    if (cache == nullptr) return rt.raiseNoMemory();
    words[1] = Word::object(&cache->header);
    auto* w = rt.heap().make<LruWrapper>(&lruWrapperType);
    if (w == nullptr) return rt.raiseNoMemory();
    // Read back from the rooted slots in the order of the array above: function, cache, an unused
    // slot, info class, mark.
    w->function = words[0];
    w->cache = words[1];
    w->infoClass = words[3];
    w->mark = words[4];
    w->maxsize = maxsize;
    w->typed = typed == 1 ? 1 : 0;
    return Word::object(&w->header);
}

#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(cacheInfoFunction, "cache_info", cacheInfo);
VASTREL_NATIVE(cacheClearFunction, "cache_clear", cacheClear);
VASTREL_NATIVE(cacheParametersFunction, "cache_parameters", cacheParameters);
VASTREL_NATIVE(makeWrapperFunction, "lru_wrapper", makeWrapper);
#undef VASTREL_NATIVE

}  // namespace

// Connects the wrapper to the interpreter: calling it runs callWrapper, and attribute reads,
// writes and deletions go to the two attribute functions. traceWrapper must be listed here for the
// fields to be visited.
Type const lruWrapperType{{&typeType},
                          "_lru_cache_wrapper",
                          0,
                          nullptr,
                          traceWrapper,
                          {.repr = wrapperRepr,
                           .call = callWrapper,
                           .getAttribute = wrapperAttribute,
                           .setAttribute = wrapperSetAttribute}};

// Finds one of the three cache methods by exact name. An unknown name gives nullptr with no error
// raised, so the caller decides what that means.
NativeFunction const* findLruWrapperMethod(std::string_view name) noexcept {
    for (NativeFunction const* f : {&cacheInfoFunction, &cacheClearFunction, &cacheParametersFunction})
        if (f->name == name) return f;
    return nullptr;
}

// Exposes just lru_wrapper under the module name ufunctools; the cache_* functions are reached
// through a wrapper, not through this module.
Word makeFunctoolsModule(Runtime& rt) {
    static constexpr std::array<NativeFunction const*, 1> kFunctions{&makeWrapperFunction};
    return makeTableModule(rt, "ufunctools", kFunctions);
}

}  // namespace vastrel::script::py
