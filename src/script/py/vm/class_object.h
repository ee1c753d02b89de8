#pragma once
// Classes defined in Python and their instances. A class is a type record
// on the heap followed by its name, namespace, bases and method resolution
// order; its instances hold an identity number and an attribute dict, or,
// for classes derived from an exception class, the exception's own record
// with an attribute dict. Methods found through an instance come back bound.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <span>
#include <string_view>

namespace vastrel::script::py {

class Runtime;

struct ClassObject {
    Type type;  // its header names `type`; flags include kHeapType
    Word name;  // str, whose bytes type.name views
    Word dict;
    Word bases;  // tuple
    Word mro;    // tuple: the class, then its ancestors
    // The class's metaclass when it is not `type` (a class derived from
    // type), else empty. The header still names `type`, so everything that
    // only needs to know that this is a class keeps working.
    Word metaclass;
};

struct Instance {
    Object header;
    std::uint64_t identity;
    Word dict;
    Word builtin;  // the list or dict inside, for classes deriving from one; else empty
};

struct Method {
    Object header;
    Word function;
    Word self;
};

extern Type const methodType;
extern Type const superType;

// super(): attribute lookup along the instance's class order, after `cls`.
struct Super {
    Object header;
    Word cls;
    Word self;
};

[[nodiscard]] inline bool isClass(Word w) noexcept {
    return w.isObject() && w.asObject()->type == &typeType &&
           as<Type>(w.asObject())->has(type_flags::kHeapType);
}
[[nodiscard]] inline ClassObject* asClass(Word w) noexcept { return as<ClassObject>(w.asObject()); }
// The type of a value as Python sees it: a class's metaclass included.
[[nodiscard]] inline Type const* classOfObject(Object const* object) noexcept {
    Type const* type = object->type;
    if (type == &typeType && as<Type>(object)->has(type_flags::kHeapType)) {
        Word const meta = reinterpret_cast<ClassObject const*>(object)->metaclass;
        if (!meta.isEmpty()) return as<Type>(meta.asObject());
    }
    return type->has(type_flags::kSecondForm) ? type->base : type;
}
[[nodiscard]] inline bool isHeapClass(Type const* type) noexcept { return type->has(type_flags::kHeapType); }
[[nodiscard]] inline bool isMethod(Word w) noexcept { return w.isObject() && w.asObject()->type == &methodType; }
[[nodiscard]] inline Method* asMethod(Word w) noexcept { return as<Method>(w.asObject()); }

// Traces the words of any type record (heap classes have some).
void traceTypeRecord(Object const* self, Tracer& tracer);

// __build_class__(body, name, *bases): runs the body in a fresh namespace
// and makes the class.
[[nodiscard]] Word buildClass(Runtime& rt, Word self, std::span<Word const> arguments, Word keywordNames);
extern struct NativeFunction const buildClassFunction;

// A class from its name, bases (a tuple of types) and namespace (a dict it
// takes over); `kwValues` (first item unused) and `kwNames` (tuples) are the
// class keywords passed to __init_subclass__. `metaclass`, when given, is
// the class's metaclass (a class derived from type).
[[nodiscard]] Word makeClass(Runtime& rt, Word name, Word bases, Word ns, Word kwValues, Word kwNames,
                             Word metaclass = Word());

// super() and super(cls, obj).
[[nodiscard]] Word makeSuper(Runtime& rt, Word self, std::span<Word const> arguments, Word keywordNames);
extern struct NativeFunction const superFunction;
// An attribute found through a super object; empty with AttributeError.
[[nodiscard]] Word superAttribute(Runtime& rt, Word super, Word name);

// Looks a name up along the class's resolution order; empty when absent.
[[nodiscard]] Word classLookup(Runtime& rt, Type const* type, Word name);
// A bare instance of the class (object.__new__); `positional` becomes the
// args of an exception.
[[nodiscard]] Word newInstance(Runtime& rt, Word cls, std::span<Word const> positional);
// Calls a class: through its metaclass's __call__ when there is one, else
// constructInstance.
[[nodiscard]] Word callClass(Runtime& rt, Word cls, std::span<Word const> arguments, Word keywordNames);
// A new instance from __new__, initialised by __init__.
[[nodiscard]] Word constructInstance(Runtime& rt, Word cls, std::span<Word const> arguments, Word keywordNames);
// Attributes of instances of Python classes, and of the classes; `found`
// false when the caller should go on with its own lookup.
[[nodiscard]] Word instanceAttribute(Runtime& rt, Word object, Word name, bool& found);
[[nodiscard]] bool setInstanceAttribute(Runtime& rt, Word object, Word name, Word value, bool& handled);
// The instance's __repr__ or __str__ result, or empty with `found` false.
[[nodiscard]] Word specialText(Runtime& rt, Word object, bool asStr, bool& found);
// The repr a built-in container type gives an object: of the value inside
// an instance of a subclass (a set's with the class's name), else the
// object's own.
[[nodiscard]] Word builtinValueRepr(Runtime& rt, Word object);
// "module.Name" for classes outside __main__ (as tracebacks name them).
[[nodiscard]] std::string_view classModule(Runtime& rt, Type const* type);

}  // namespace vastrel::script::py
