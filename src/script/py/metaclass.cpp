// Metaclasses other than type.
#include "script/py/metaclass.h"

#include "script/py/builtins_min.h"
#include "script/py/class_object.h"
#include "script/py/descriptors.h"
#include "script/py/dict.h"
#include "script/py/exceptions.h"
#include "script/py/lookup_cache.h"
#include "script/py/ops.h"
#include "script/py/rooted.h"
#include "script/py/runtime.h"
#include "script/py/tuple.h"
#include "script/py/vm_objects.h"

#include <vector>

namespace vastrel::script::py {
namespace {

// Chooses the metaclass for a new class, makes its namespace, and routes calls and attribute reads
// on a class through that metaclass. A class is made in steps: chooseMetaclass, then
// prepareClassNamespace, then callMetaclass, whose call can come back through typeNew and
// newClassOf to typeWithNamespace. An empty Word stands for failure with an exception pending,
// except where an out parameter reports that nothing was found.
Word metaclassWordOf(Word cls) noexcept {
    return typeWord(classOfObject(cls.asObject()));
}

// Arguments and keyword values in one row, as calls take them.
std::vector<Word> joined(std::span<Word const> first, std::span<Word const> keywordValues) {
    // Keyword values go last, in the order of the names tuple passed beside the row. With name,
    // bases and flag=1 the row is [name, bases, 1] and the names are ("flag",).
    std::vector<Word> all(first.begin(), first.end());
    all.insert(all.end(), keywordValues.begin(), keywordValues.end());
    return all;
}

Word typeNew(Runtime& rt, Word self, std::span<Word const> arguments, Word keywordNames) {
    // An unbound call such as type.__new__(M, ...) has no self, so the first argument takes its
    // place and leaves the row before anything is counted.
    if (self.isEmpty() && !arguments.empty()) {
        self = arguments[0];
        arguments = arguments.subspan(1);
    }
    if (self.isEmpty() || !isTypeObject(self) || !isSubtype(asTypeObject(self), &typeType))
        return rt.raise(&typeErrorType, "type.__new__(X): X is not a type object");
    // The row ends with the keyword values, so they are taken off before counting: after self,
    // ("C", (), {}, flag=1) has 4 words, 1 keyword and 3 positionals. The check must come before
    // first(3) and subspan(3), which need at least three words.
    std::size_t const keywords = keywordNames.isEmpty() ? 0 : asTuple(keywordNames)->length;
    if (arguments.size() - keywords != 3) return rt.raise(&typeErrorType, "type.__new__() takes exactly 3 arguments");
    return newClassOf(rt, self, arguments.first(3), arguments.subspan(3), keywordNames);
}

Word typeCall(Runtime& rt, Word self, std::span<Word const> arguments, Word keywordNames) {
    if (self.isEmpty() && !arguments.empty()) {
        self = arguments[0];
        arguments = arguments.subspan(1);
    }
    if (self.isEmpty() || !isTypeObject(self)) return rt.raise(&typeErrorType, "type.__call__(X): X is not a type object");
    // Type objects that are not class objects go to callType. For a class the instance is
    // constructed directly, with no second search for __call__, so a metaclass's own __call__ can
    // end by calling this one.
    if (!isClass(self)) return callType(rt, asTypeObject(self), arguments, keywordNames);
    return constructInstance(rt, self, arguments, keywordNames);
}

}  // namespace

NativeFunction const typeNewFunction{{&nativeFunctionType}, "__new__", typeNew};
NativeFunction const typeCallFunction{{&nativeFunctionType}, "__call__", typeCall};

// Needs bases to be a tuple, as it is cast unchecked. Returns the most derived metaclass among
// given (or type) and those of the bases: with bases of metaclasses M and N, N deriving from M,
// the winner goes type, M, N.
Word chooseMetaclass(Runtime& rt, Word given, Word bases) {
    Type const* winner = given.isEmpty() ? &typeType : nullptr;
    if (!given.isEmpty()) {
        // Any other callable makes the class itself, bases notwithstanding.
        if (!isTypeObject(given) || !isSubtype(asTypeObject(given), &typeType)) return given;
        winner = asTypeObject(given);
    }
    Tuple const* row = asTuple(bases);
    for (std::uint64_t i = 0; i < row->length; ++i) {
        Word const base = row->items()[i];
        if (!isTypeObject(base)) continue;
        Type const* meta = classOfObject(base.asObject());
        // The winner already derives from this metaclass or is the same one, so it stays. If
        // neither derives from the other, no single metaclass suits all bases.
        if (isSubtype(winner, meta)) continue;
        if (isSubtype(meta, winner)) {
            winner = meta;
            continue;
        }
        return rt.raise(&typeErrorType,
                        "metaclass conflict: the metaclass of a derived class must be a (non-strict) subclass of the "
                        "metaclasses of all its bases");
    }
    return typeWord(winner);
}

Word prepareClassNamespace(Runtime& rt, Word metaclass, Word name, Word bases, std::span<Word const> keywordValues,
                           Word keywordNames) {
    // Interning the key below may collect, and so may the calls after it, so these words are
    // rooted first. The keywordValues are not rooted here; the caller must keep them alive.
    RootedWord keepMeta(rt.heap(), metaclass);
    RootedWord keepName(rt.heap(), name);
    RootedWord keepBases(rt.heap(), bases);
    RootedWord keepNames(rt.heap(), keywordNames);
    Word key = specialName(rt, "__prepare__");
    if (key.isEmpty()) return Word();
    // A metaclass that is just a callable has no __prepare__ to look up and gets a plain dict.
    Word hook = isTypeObject(metaclass) ? classLookup(rt, asTypeObject(metaclass), key) : Word();
    if (hook.isEmpty()) {
        // An empty hook can mean absent or failed; only the pending exception tells them apart.
        if (rt.hasPending()) return Word();
        Table* ns = newTable(rt.heap(), &dictType);
        return ns == nullptr ? rt.raiseNoMemory() : Word::object(&ns->header);
    }
    // __prepare__ is looked up like a class method of the metaclass.
    RootedWord bound(rt.heap(), bindAttribute(rt, hook, Word::none(), keepMeta.get()));
    if (bound.get().isEmpty()) return Word();
    Word const first[2] = {keepName.get(), keepBases.get()};
    std::vector<Word> const all = joined(first, keywordValues);
    Word ns = rt.call(bound.get(), all, keepNames.get());
    if (ns.isEmpty()) return ns;
    // The cast of keepMeta in the message holds because a hook is only found when the metaclass is
    // a type object.
    if (!(isTable(ns) && isDictKind(ns.asObject()->type)))
        return rt.raiseFormat(&typeErrorType, "{}.__prepare__() must return a dict here, not {}",
                              asTypeObject(keepMeta.get())->name, typeName(ns));
    return ns;
}

Word callMetaclass(Runtime& rt, Word metaclass, Word name, Word bases, Word ns, std::span<Word const> keywordValues,
                   Word keywordNames) {
    Word const first[3] = {name, bases, ns};
    std::vector<Word> const all = joined(first, keywordValues);
    // The vector's words are the caller's rooted words.
    return rt.call(metaclass, all, keywordNames);
}

// Needs at least three arguments (name, bases, namespace); typeNew checks this before calling.
Word newClassOf(Runtime& rt, Word metaclass, std::span<Word const> arguments, std::span<Word const> keywordValues,
                Word keywordNames) {
    return typeWithNamespace(rt, arguments.first(3), keywordValues, keywordNames, metaclass);
}

// Leaves handled false only when no __call__ was found and nothing was raised, so the caller must
// then construct the instance itself. An empty result with handled true means an exception.
Word callThroughMetaclass(Runtime& rt, Word cls, std::span<Word const> arguments, Word keywordNames, bool& handled) {
    RootedWord keep(rt.heap(), cls);
    RootedWord keepNames(rt.heap(), keywordNames);
    Word key = specialName(rt, "__call__");
    if (key.isEmpty()) return handled = true, Word();
    Word hook = classLookup(rt, classOfObject(cls.asObject()), key);
    handled = !hook.isEmpty() || rt.hasPending();
    if (hook.isEmpty()) return Word();
    // The class is bound as the instance and its metaclass as the owner, so the hook receives cls
    // as self.
    RootedWord bound(rt.heap(), bindAttribute(rt, hook, keep.get(), metaclassWordOf(keep.get())));
    if (bound.get().isEmpty()) return Word();
    return rt.call(bound.get(), arguments, keepNames.get());
}

Word metaclassAttribute(Runtime& rt, Word cls, Word name, bool& found) {
    found = false;
    // A class with no metaclass recorded has nothing to add, and found stays false.
    Word const meta = asClass(cls)->metaclass;
    if (meta.isEmpty()) return Word();
    if (asStr(name)->text() == "__class__") {
        found = true;
        return meta;
    }
    Word value = classLookup(rt, asTypeObject(meta), name);
    if (value.isEmpty()) return Word();
    // Set before binding, so a descriptor that raises is reported as found with an empty result,
    // not as a missing attribute.
    found = true;
    return bindAttribute(rt, value, cls, meta);
}

}  // namespace vastrel::script::py
