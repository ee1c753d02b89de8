// __len__, __getitem__, __setitem__, __delitem__ and __contains__ of the
// built-in containers.
#include "script/py/objects/container_dunders.h"

#include "script/py/objects/big_range.h"
#include "script/py/objects/bytearray_object.h"
#include "script/py/vm/class_object.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/ops.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <span>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// CPython words a wrong count two ways: list's and dict's __getitem__ and
// the dict's and set's __contains__ are methods of their own, the rest
// wrappers of the type's slots.
bool plainArguments(Runtime& rt, Word self, std::string_view name, Args args, Word names, std::size_t count) {
    Type const* type = typeOfWord(self);
    // Each dict kind is reported as "dict" in the messages; other types go by their own name.
    std::string_view const owner = isDictKind(type) ? "dict" : type->name;
    bool const method = (name == "__getitem__" && (type == &listType || isDictKind(type))) ||
                        (name == "__contains__" && (isDictKind(type) || isSetKind(type)));
    // An absent names word and an empty tuple both mean that no keywords were passed.
    if (!names.isEmpty() && asTuple(names)->length > 0) {
        if (method)
            rt.raiseFormat(&typeErrorType, "{}.{}() takes no keyword arguments", owner, name);
        else
            rt.raiseFormat(&typeErrorType, "wrapper {}() takes no keyword arguments", name);
        return false;
    }
    // For example, calling a list's __getitem__ with two arguments reports "list.__getitem__()
    // takes exactly one argument (2 given)", while a tuple's without arguments reports "expected 1
    // argument, got 0".
    if (args.size() == count) return true;
    if (method)
        rt.raiseFormat(&typeErrorType, "{}.{}() takes exactly one argument ({} given)", owner, name, args.size());
    else  // __setitem__'s wrapper unpacks with an empty name, hence the blank
        rt.raiseFormat(&typeErrorType, "{}expected {} argument{}, got {}", name == "__setitem__" ? " " : "", count,
                       count == 1 ? "" : "s", args.size());
    return false;
}

Word lenMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainArguments(rt, self, "__len__", args, names, 0)) return Word();
    std::int64_t const n = lengthOf(rt, self);
    // A negative length means that lengthOf raised, which is passed on as the empty word.
    return n < 0 ? Word() : Word::smallInt(n);
}

Word getItemMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainArguments(rt, self, "__getitem__", args, names, 1)) return Word();
    return getItem(rt, self, args[0]);
}

Word setItemMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainArguments(rt, self, "__setitem__", args, names, 2)) return Word();
    // Success must be reported as None, because an empty word tells the caller that an exception
    // is pending.
    return setItem(rt, self, args[0], args[1]) ? Word::none() : Word();
}

Word delItemMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainArguments(rt, self, "__delitem__", args, names, 1)) return Word();
    // Deletion is an assignment of the empty word, so setItem serves both operations.
    return setItem(rt, self, args[0], Word()) ? Word::none() : Word();
}

Word containsMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainArguments(rt, self, "__contains__", args, names, 1)) return Word();
    int const found = containsValue(rt, self, args[0]);
    // Three results are folded into two forms: a negative one is a raised exception, 1 becomes
    // True and 0 becomes False.
    return found < 0 ? Word() : Word::boolean(found == 1);
}

Word reprMethod(Runtime& rt, Word self, Args args, Word names) {
    if (!plainArguments(rt, self, "__repr__", args, names, 0)) return Word();
    return builtinValueRepr(rt, self);
}

// These constants live as long as the program, and findContainerDunder hands out their addresses,
// so nobody has to free them.
NativeFunction const reprFunction{{&nativeFunctionType}, "__repr__", reprMethod};
NativeFunction const lenFunction{{&nativeFunctionType}, "__len__", lenMethod};
NativeFunction const getItemFunction{{&nativeFunctionType}, "__getitem__", getItemMethod};
NativeFunction const setItemFunction{{&nativeFunctionType}, "__setitem__", setItemMethod};
NativeFunction const delItemFunction{{&nativeFunctionType}, "__delitem__", delItemMethod};
NativeFunction const containsFunction{{&nativeFunctionType}, "__contains__", containsMethod};

}  // namespace

// Sequence types are matched by address, so a class derived from list is not recognised as one
// here; the caller has to pass the built-in type.
NativeFunction const* findContainerDunder(Type const* type, std::string_view name) noexcept {
    // The shortest name served, __len__, has 7 characters, so shorter names and those without the
    // leading underscores are turned away before the type is examined.
    if (name.size() < 7 || !name.starts_with("__")) return nullptr;
    bool const mapping = isDictKind(type);
    bool const mutableSequence = type == &listType || type == &bytearrayType;
    bool const sequence = mutableSequence || type == &tupleType || type == &strType || type == &bytesType ||
                          type == &rangeType || type == &bigRangeType;
    bool const set = isSetKind(type);
    // Needed before the name tests, since __len__ and __contains__ are handed out below without
    // looking at the type again.
    if (!mapping && !sequence && !set) return nullptr;
    if (name == "__len__") return &lenFunction;
    // Strings, bytes, bytearrays and ranges get null for __repr__ from this lookup.
    if (name == "__repr__" && (mapping || set || type == &listType || type == &tupleType)) return &reprFunction;
    if (name == "__contains__") return &containsFunction;
    if (name == "__getitem__" && !set) return &getItemFunction;
    // Tuples, strings, bytes and ranges fall through to null here, and so do sets.
    if (name == "__setitem__" && (mapping || mutableSequence)) return &setItemFunction;
    if (name == "__delitem__" && (mapping || mutableSequence)) return &delItemFunction;
    return nullptr;
}

}  // namespace vastrel::script::py
