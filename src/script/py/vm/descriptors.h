#pragma once
// property, classmethod and staticmethod, and the binding of whatever a
// class lookup finds to the object it was looked up through: functions
// become bound methods, class methods bind to the class, and objects whose
// class defines __get__/__set__/__delete__ are descriptors as in Python.

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <span>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

extern Type const propertyType;
extern Type const classMethodType;
extern Type const staticMethodType;

struct Property {
    Object header;
    Word getter;  // None when absent
    Word setter;
    Word deleter;
    Word doc;
};

// classmethod and staticmethod wrap one callable.
struct WrappedCallable {
    Object header;
    Word function;
};

// Calls property(...), classmethod(f) or staticmethod(f); `handled` false
// for any other type.
[[nodiscard]] Word callDescriptorType(Runtime& rt, Type const* type, std::span<Word const> arguments,
                                      Word keywordNames, bool& handled);

// Whether a class attribute takes precedence over the instance dict
// (it defines __set__ or __delete__).
[[nodiscard]] bool isDataDescriptor(Runtime& rt, Word attribute);

// What reading the class attribute `attribute` through `object` gives
// (`object` None when read through the class `owner` itself).
[[nodiscard]] Word bindAttribute(Runtime& rt, Word attribute, Word object, Word owner);

// Assigns or (with an empty value) deletes through a data descriptor.
[[nodiscard]] bool setThroughDescriptor(Runtime& rt, Word attribute, Word object, Word value);

// object.__setattr__ and friends: the attribute protocol without the
// class's own overrides. `value` empty deletes.
[[nodiscard]] bool genericSetAttribute(Runtime& rt, Word object, Word name, Word value);

// type(name, bases, dict), and type.__new__ for a metaclass: a class made
// from a copy of the dict, with keywords for __init_subclass__ (`keywordNames`
// empty or a tuple naming `keywordValues`) and its metaclass (empty for type).
[[nodiscard]] Word typeWithNamespace(Runtime& rt, std::span<Word const> arguments,
                                     std::span<Word const> keywordValues, Word keywordNames, Word metaclass);

// The methods of `object` itself that scripts may call explicitly
// (object.__setattr__(self, ...), super().__eq__(...)); null when absent.
[[nodiscard]] NativeFunction const* objectMethod(std::string_view name) noexcept;

}  // namespace vastrel::script::py
