// Instances of Python subclasses of built-in types.
#include "script/py/vm/builtin_bases.h"

#include "script/py/vm/builtins_min.h"
#include "script/py/vm/class_object.h"
#include "script/py/modules/deque_object.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

namespace vastrel::script::py {
namespace {

// dict(mapping or nothing, **keywords), as a dict subclass is made.
Word dictFrom(Runtime& rt, std::span<Word const> arguments, Word keywordNames) {
    // Keyword values sit at the end of `arguments`, in the order of `keywordNames`. For D(m, a=1)
    // there are two arguments and one name, so positional is 1 and the value of `a` is
    // arguments[1].
    std::size_t const keywords = keywordNames.isEmpty() ? 0 : asTuple(keywordNames)->length;
    std::size_t const positional = arguments.size() - keywords;
    if (positional > 1) return rt.raiseFormat(&typeErrorType, "dict expected at most 1 argument, got {}", positional);
    if (positional == 1 && !(isTable(arguments[0]) && isDictKind(arguments[0].asObject()->type)))
        return rt.raiseFormat(&typeErrorType, "'{}' object is not a mapping here", typeName(arguments[0]));
    // The copy is made as dictType, so an OrderedDict passed in still gives a plain dict.
    Table* table = positional == 1 ? tableCopy(rt.heap(), rt.budget(), arguments[0], &dictType)
                                   : newTable(rt.heap(), &dictType);
    if (table == nullptr) return rt.raiseNoMemory();
    RootedWord made(rt.heap(), Word::object(&table->header));
    // Keywords are set after the copy, so for a key present in both the keyword's value wins.
    for (std::size_t k = 0; k < keywords; ++k)
        if (!setItem(rt, made.get(), asTuple(keywordNames)->items()[k], arguments[positional + k])) return Word();
    return made.get();
}

// Bound (through super()) or called with the instance first (the default
// __init__ of the class).
Word initInside(Runtime& rt, Word self, std::span<Word const> arguments, Word keywordNames) {
    // An unbound call such as list.__init__(obj, items) arrives with an empty self; the instance
    // is then split off the front and the rest are the constructor's arguments.
    if (self.isEmpty() && !arguments.empty()) {
        self = arguments[0];
        arguments = arguments.subspan(1);
    }
    if (self.isEmpty() || builtinBase(self).isEmpty())
        return rt.raise(&typeErrorType, "__init__ of a built-in base needs an instance of its subclass");
    RootedWord keep(rt.heap(), self);
    Type const* base = builtinLayout(typeOfWord(self));
    if (isImmutableBuiltin(base)) return Word::none();
    Word made = base == &dictType ? dictFrom(rt, arguments, keywordNames) : callType(rt, base, arguments, keywordNames);
    // The inner object is replaced as a whole, and only once the new one exists, so an argument
    // that raises leaves the old contents in place.
    if (made.isEmpty()) return made;
    as<Instance>(keep.get().asObject())->builtin = made;
    return Word::none();
}

// The instance of `cls` (rooted by the caller) with the value inside made
// from the arguments.
Word instanceWithValue(Runtime& rt, Word cls, std::span<Word const> arguments, Word keywordNames) {
    RootedWord keepNames(rt.heap(), keywordNames);
    Type const* base = builtinLayout(asTypeObject(cls));
    // The value comes before the instance, so arguments that raise fail before an instance exists.
    // It is rooted because newInstance allocates.
    RootedWord value(rt.heap(), base == &dictType ? dictFrom(rt, arguments, keywordNames)
                                                   : callType(rt, base, arguments, keywordNames));
    if (value.get().isEmpty()) return Word();
    Word const made = newInstance(rt, cls, {});
    if (made.isEmpty()) return made;
    // Overwrites whatever the instance was created with, such as the empty value from
    // makeBuiltinInside.
    as<Instance>(made.asObject())->builtin = value.get();
    return made;
}

Word newInside(Runtime& rt, Word self, std::span<Word const> arguments, Word keywordNames) {
    if (self.isEmpty() && !arguments.empty()) {
        self = arguments[0];
        arguments = arguments.subspan(1);
    }
    if (self.isEmpty() || !isTypeObject(self))
        return rt.raiseFormat(&typeErrorType, "__new__(X): X is not a type object ({})",
                              self.isEmpty() ? std::string_view("nothing") : typeName(self));
    Type const* type = asTypeObject(self);
    // A type that is not a Python class needs no instance around its value, so int.__new__(int,
    // "5") is handled just like int("5").
    if (!isHeapClass(type)) return callType(rt, type, arguments, keywordNames);
    Type const* base = builtinLayout(type);
    if (!isDerivableBuiltin(base))
        return rt.raiseFormat(&typeErrorType, "__new__({}): {} is not a subtype of a built-in value type", type->name,
                              type->name);
    if (!isImmutableBuiltin(base)) return newInstance(rt, self, {});
    return instanceWithValue(rt, self, arguments, keywordNames);
}
}  // namespace

// For class A(list) and class B(A) the walk goes B, A, list and returns listType. A built-in type
// returns itself, and null returns null.
Type const* builtinLayout(Type const* type) noexcept {
    while (type != nullptr && isHeapClass(type)) type = type->base;
    return type;
}

NativeFunction const builtinBaseInitFunction{{&nativeFunctionType}, "__init__", initInside};
NativeFunction const builtinBaseNewFunction{{&nativeFunctionType}, "__new__", newInside};

bool isDerivableBuiltin(Type const* type) noexcept {
    return type == &listType || type == &dictType || type == &orderedDictType || type == &setType ||
           type == &dequeType || isImmutableBuiltin(type);
}

// Types are compared by address, so a Python class must go through builtinLayout first; passed
// directly, it gives false even when it derives from int.
bool isImmutableBuiltin(Type const* type) noexcept {
    return type == &intType || type == &floatType || type == &strType || type == &bytesType || type == &tupleType ||
           type == &frozensetType;
}

// Roots the class for the whole call, which instanceWithValue expects of its caller.
Word newWithBuiltinValue(Runtime& rt, Word cls, std::span<Word const> arguments, Word keywordNames) {
    RootedWord keep(rt.heap(), cls);
    return instanceWithValue(rt, keep.get(), arguments, keywordNames);
}

// The tests must come before the cast: a small integer is no heap object, and an object that is
// not an instance of a Python class over a derivable built-in has no `builtin` field to read.
Word builtinBase(Word object) noexcept {
    if (!object.isObject()) return Word();
    Type const* type = object.asObject()->type;
    if (!isHeapClass(type) || !type->has(type_flags::kIdentityField) || !isDerivableBuiltin(builtinLayout(type)))
        return Word();
    return as<Instance>(object.asObject())->builtin;
}

// An instance of a subclass of int holding 5 gives 5. An instance of a list subclass comes back
// itself, as its layout is mutable. The type can be read without a check because a non-empty
// `inside` proves that `object` is a heap object.
Word plainValue(Word object) noexcept {
    Word const inside = builtinBase(object);
    if (inside.isEmpty() || !isImmutableBuiltin(builtinLayout(object.asObject()->type))) return object;
    return inside;
}

// Callers must tell three results apart: an object to store, None for a class without a derivable
// built-in base, and empty when making the object failed with an exception set.
Word makeBuiltinInside(Runtime& rt, Type const* type) {
    Type const* layout = builtinLayout(type);
    if (layout == &listType) {
        List* list = newList(rt.heap(), 0);
        return list == nullptr ? rt.raiseNoMemory() : Word::object(&list->header);
    }
    if (layout == &dequeType) return callType(rt, layout, {}, Word());
    if (layout == &dictType || layout == &orderedDictType || layout == &setType) {
        Table* table = newTable(rt.heap(), layout);
        return table == nullptr ? rt.raiseNoMemory() : Word::object(&table->header);
    }
    // object.__new__ on such a class: the built-in's empty value, until
    // the built-in __new__ gives the real one.
    if (isImmutableBuiltin(layout)) return callType(rt, layout, {}, Word());
    return Word::none();
}

}  // namespace vastrel::script::py
