#pragma once
// Metaclasses other than `type`: classes defined in Python that derive from
// type. A class made through one records it (ClassObject::metaclass); the
// metaclass's __new__, __init__ and __prepare__ take part in making the
// class, its __call__ in calling it, and its methods and properties are
// found through the class after the class's own attributes.

#include "script/py/objects/word.h"

#include <cstdint>
#include <span>

namespace vastrel::script::py {

class Runtime;
struct NativeFunction;

// The metaclass a class statement uses: the given one (empty for none) or
// type, made more derived by the metaclasses of the bases; empty with
// TypeError "metaclass conflict: ..." when no one of them derives from all
// the others. A given callable that is not a type is used as it is.
[[nodiscard]] Word chooseMetaclass(Runtime& rt, Word given, Word bases);

// The namespace a class body runs in: a fresh dict, or what the
// metaclass's __prepare__(name, bases, **keywords) returns (a dict).
[[nodiscard]] Word prepareClassNamespace(Runtime& rt, Word metaclass, Word name, Word bases,
                                         std::span<Word const> keywordValues, Word keywordNames);

// `metaclass(name, bases, namespace, **keywords)` for a class statement.
[[nodiscard]] Word callMetaclass(Runtime& rt, Word metaclass, Word name, Word bases, Word ns,
                                 std::span<Word const> keywordValues, Word keywordNames);

// type.__new__(metaclass, name, bases, namespace, **keywords): a class
// whose metaclass is `metaclass`; the keywords go to __init_subclass__.
[[nodiscard]] Word newClassOf(Runtime& rt, Word metaclass, std::span<Word const> arguments,
                              std::span<Word const> keywordValues, Word keywordNames);
extern NativeFunction const typeNewFunction;
// type.__call__(cls, ...) (through super() in a metaclass's __call__):
// makes and initialises an instance, without asking the metaclass again.
extern NativeFunction const typeCallFunction;

// Calling a class whose metaclass defines __call__; `handled` false when it
// does not (then the class is called as usual).
[[nodiscard]] Word callThroughMetaclass(Runtime& rt, Word cls, std::span<Word const> arguments, Word keywordNames,
                                        bool& handled);

// repr() or str() of a class through its metaclass's __repr__ / __str__;
// `found` false when the metaclass has neither (nor has the class one).
[[nodiscard]] Word metaclassText(Runtime& rt, Word cls, bool asStr, bool& found);

// len(), cls[key] and iter() of a class with a metaclass: the metaclass's
// __len__, __getitem__ (else the class's __class_getitem__) and __iter__,
// else the errors `type` gives.
[[nodiscard]] std::int64_t metaclassLength(Runtime& rt, Word self);
[[nodiscard]] Word metaclassGetItem(Runtime& rt, Word self, Word key);
[[nodiscard]] Word metaclassIterate(Runtime& rt, Word self);

// An attribute of a class found on its metaclass, bound to the class;
// `found` false (nothing raised) when the metaclass has none.
[[nodiscard]] Word metaclassAttribute(Runtime& rt, Word cls, Word name, bool& found);

}  // namespace vastrel::script::py
