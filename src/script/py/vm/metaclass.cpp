// Metaclasses other than type.
#include "script/py/vm/metaclass.h"

#include "script/py/vm/builtins_min.h"
#include "script/py/vm/class_object.h"
#include "script/py/vm/descriptors.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/lookup_cache.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/vm/special_methods.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <vector>

namespace vastrel::script::py {
namespace {

// Carries a class statement and later operations on the class through its metaclass. The metaclass
// is chosen first, then prepares the namespace, then is called with name, bases and namespace;
// type's own __new__ leads that call on to typeWithNamespace. The remaining functions look a
// method up on the class of the class, bind it to the class and call it. An empty Word can mean
// either absence or a raised exception, so callers need the flag they pass in and often the
// runtime's pending state as well.
Word metaclassWordOf(Word cls) noexcept {
    return typeWord(classOfObject(cls.asObject()));
}

// Arguments and keyword values in one row, as calls take them.
std::vector<Word> joined(std::span<Word const> first, std::span<Word const> keywordValues) {
    // Keyword values go last, in the order of the names tuple that travels beside the row. The
    // copies are not rooted here, so the caller must keep the originals alive.
    std::vector<Word> all(first.begin(), first.end());
    all.insert(all.end(), keywordValues.begin(), keywordValues.end());
    return all;
}

// With an empty self the first argument takes its place, as in type.__new__(Meta, "C", (), ns,
// flag=1): five words shrink to four, one of them belongs to a keyword, and 4 - 1 leaves the three
// required. The keyword values after those three are passed on apart.
Word typeNew(Runtime& rt, Word self, std::span<Word const> arguments, Word keywordNames) {
    if (self.isEmpty() && !arguments.empty()) {
        self = arguments[0];
        arguments = arguments.subspan(1);
    }
    if (self.isEmpty() || !isTypeObject(self) || !isSubtype(asTypeObject(self), &typeType))
        return rt.raise(&typeErrorType, "type.__new__(X): X is not a type object");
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
    // Type objects that are not classes in the isClass sense take callType, the rest
    // constructInstance. No __call__ is looked up at this point, so a metaclass's own __call__ can
    // delegate here.
    if (!isClass(self)) return callType(rt, asTypeObject(self), arguments, keywordNames);
    return constructInstance(rt, self, arguments, keywordNames);
}

}  // namespace

NativeFunction const typeNewFunction{{&nativeFunctionType}, "__new__", typeNew};
NativeFunction const typeCallFunction{{&nativeFunctionType}, "__call__", typeCall};

// Finds the most derived metaclass among the given one, or type when none is given, and those of
// the bases. With bases whose metaclasses are M and then N, a subclass of M, the winner goes from
// type to M to N. If neither of two is a subclass of the other, TypeError is raised. The result
// may be a callable that is no type at all, which later steps must allow for.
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
        // The winner already derives from this base's metaclass, or is the same, so it stays.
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
    // Interning the name, looking up the hook and calling it can all run the collector, so the
    // words needed afterwards are rooted first. The keyword values are not rooted here and remain
    // the caller's duty.
    RootedWord keepMeta(rt.heap(), metaclass);
    RootedWord keepName(rt.heap(), name);
    RootedWord keepBases(rt.heap(), bases);
    RootedWord keepNames(rt.heap(), keywordNames);
    Word key = specialName(rt, "__prepare__");
    if (key.isEmpty()) return Word();
    // A metaclass that is a plain callable has no order to search, so it gets the ordinary empty
    // dict below.
    Word hook = isTypeObject(metaclass) ? classLookup(rt, asTypeObject(metaclass), key) : Word();
    if (hook.isEmpty()) {
        // An empty hook may be a failed lookup; going on to the default dict would leave its
        // exception pending behind a successful result.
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
    if (!(isTable(ns) && isDictKind(ns.asObject()->type)))
        return rt.raiseFormat(&typeErrorType, "{}.__prepare__() must return a dict here, not {}",
                              asTypeObject(keepMeta.get())->name, typeName(ns));
    return ns;
}

Word callMetaclass(Runtime& rt, Word metaclass, Word name, Word bases, Word ns, std::span<Word const> keywordValues,
                   Word keywordNames) {
    // For class C(B, flag=1) the row becomes "C", (B,), the namespace and 1, with ("flag",) as the
    // keyword names.
    Word const first[3] = {name, bases, ns};
    std::vector<Word> const all = joined(first, keywordValues);
    // The vector's words are the caller's rooted words.
    return rt.call(metaclass, all, keywordNames);
}

// The caller must pass at least three arguments, since first(3) does not check; typeNew counts
// them beforehand.
Word newClassOf(Runtime& rt, Word metaclass, std::span<Word const> arguments, std::span<Word const> keywordValues,
                Word keywordNames) {
    return typeWithNamespace(rt, arguments.first(3), keywordValues, keywordNames, metaclass);
}

// Leaves handled false only when the metaclass has no __call__ and nothing was raised, so the
// caller may still create the instance another way. When handled is true, an empty result means an
// exception is pending.
Word callThroughMetaclass(Runtime& rt, Word cls, std::span<Word const> arguments, Word keywordNames, bool& handled) {
    RootedWord keep(rt.heap(), cls);
    RootedWord keepNames(rt.heap(), keywordNames);
    Word key = specialName(rt, "__call__");
    if (key.isEmpty()) return handled = true, Word();
    Word hook = classLookup(rt, classOfObject(cls.asObject()), key);
    handled = !hook.isEmpty() || rt.hasPending();
    if (hook.isEmpty()) return Word();
    RootedWord bound(rt.heap(), bindAttribute(rt, hook, keep.get(), metaclassWordOf(keep.get())));
    if (bound.get().isEmpty()) return Word();
    return rt.call(bound.get(), arguments, keepNames.get());
}

namespace {

// Calls the metaclass's method `name` (a string literal) on the class;
// `found` false when the value is no class with such a metaclass method.
Word callOnMetaclass(Runtime& rt, Word cls, std::string_view name, bool& found, std::span<Word const> arguments = {}) {
    found = false;
    // A class with no metaclass recorded leaves here before any name is interned or looked up.
    if (!isClass(cls) || asClass(cls)->metaclass.isEmpty()) return Word();
    RootedWord keep(rt.heap(), cls);
    Word key = specialName(rt, name);
    if (key.isEmpty()) return Word();
    Word method = classLookup(rt, classOfObject(cls.asObject()), key);
    // Found stays false both for a missing method and for a lookup that raised, which is why
    // callers ask hasPending before falling back.
    if (method.isEmpty()) return Word();
    // Set before binding, so that a failure in binding or in the call counts as the method's own
    // and starts no fallback.
    found = true;
    RootedWord bound(rt.heap(), bindAttribute(rt, method, keep.get(), asClass(keep.get())->metaclass));
    if (bound.get().isEmpty()) return Word();
    return rt.call(bound.get(), arguments);
}

}  // namespace

Word metaclassText(Runtime& rt, Word cls, bool asStr, bool& found) {
    RootedWord keep(rt.heap(), cls);
    Word text = callOnMetaclass(rt, cls, asStr ? std::string_view("__str__") : std::string_view("__repr__"), found);
    // str() falls back to the metaclass's __repr__ only if __str__ was absent without an
    // exception. The class is read from its root because the first lookup may have collected.
    if (!found && asStr && !rt.hasPending()) text = callOnMetaclass(rt, keep.get(), "__repr__", found);
    if (!found || text.isEmpty() || isStr(text)) return text;
    return rt.raiseFormat(&typeErrorType, "__{}__ returned non-string (type {})", asStr ? "str" : "repr",
                          typeName(text));
}

// Returns -1 exactly when an exception is pending; a negative length from __len__ becomes a
// ValueError, so it cannot be mistaken for that mark.
std::int64_t metaclassLength(Runtime& rt, Word self) {
    bool found = false;
    Word result = callOnMetaclass(rt, self, "__len__", found);
    if (!found) {
        // A lookup that raised keeps its own exception instead of having it replaced by the
        // missing len() message.
        if (!rt.hasPending())
            rt.raiseFormat(&typeErrorType, "object of type '{}' has no len()", classOfObject(self.asObject())->name);
        return -1;
    }
    if (result.isEmpty()) return -1;
    // Bools are answered ahead of the small-integer test: True gives 1 and False gives 0.
    if (result.isBool()) return result == Word::trueWord() ? 1 : 0;
    if (!result.isSmallInt()) {
        rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(result));
        return -1;
    }
    if (result.smallIntValue() < 0) {
        rt.raise(&valueErrorType, "__len__() should return >= 0");
        return -1;
    }
    return result.smallIntValue();
}

// The metaclass's __getitem__ takes precedence; classGetItem is tried only when that method is
// absent and nothing was raised. Both words are rooted for this second attempt.
Word metaclassGetItem(Runtime& rt, Word self, Word key) {
    RootedWord keep(rt.heap(), self);
    RootedWord keepKey(rt.heap(), key);
    bool found = false;
    Word const argument = key;
    Word result = callOnMetaclass(rt, self, "__getitem__", found, std::span<Word const>(&argument, 1));
    if (found || rt.hasPending()) return result;
    return classGetItem(rt, keep.get(), keepKey.get());
}

Word metaclassIterate(Runtime& rt, Word self) {
    RootedWord keep(rt.heap(), self);
    bool found = false;
    Word result = callOnMetaclass(rt, self, "__iter__", found);
    if (found || rt.hasPending()) return result;
    return rt.raiseFormat(&typeErrorType, "'{}' object is not iterable", classOfObject(keep.get().asObject())->name);
}

// The caller must pass a class and a str name, as neither is checked. Values found on the
// metaclass are bound with the class as the instance, so a metaclass method receives the class as
// its self.
Word metaclassAttribute(Runtime& rt, Word cls, Word name, bool& found) {
    found = false;
    Word const meta = asClass(cls)->metaclass;
    if (meta.isEmpty()) return Word();
    // Answered from the stored metaclass before the lookup, so an attribute of this name in the
    // metaclass's namespace does not replace it.
    if (asStr(name)->text() == "__class__") {
        found = true;
        return meta;
    }
    Word value = classLookup(rt, asTypeObject(meta), name);
    if (value.isEmpty()) return Word();
    found = true;
    return bindAttribute(rt, value, cls, meta);
}

}  // namespace vastrel::script::py
