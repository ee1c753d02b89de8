// Classes defined in Python, their instances and bound methods.
#include "script/py/class_object.h"

#include "script/py/dict.h"
#include "script/py/exceptions.h"
#include "script/py/identity.h"
#include "script/py/list.h"
#include "script/py/ops.h"
#include "script/py/rooted.h"
#include "script/py/runtime.h"
#include "script/py/str_object.h"
#include "script/py/tuple.h"
#include "script/py/vm_objects.h"

#include <vector>

namespace vastrel::script::py {
namespace {

// Creates Python classes, makes instances of them and resolves their attributes. buildClass runs
// the class body into a namespace table and stores it with the bases and a flattened resolution
// order, which classLookup then walks. callClass allocates the instance and runs the __init__ that
// this lookup finds, while instanceAttribute and superAttribute search in their own order and bind
// the functions they find to the object. Values needed after a heap allocation are mostly held in
// RootedWord and read back through it. An empty Word means failure or not found, and the found and
// handled flags tell the two apart.
void traceInstance(Object const* self, Tracer& tracer) { tracer.visit(as<Instance>(self)->dict); }

void traceMethod(Object const* self, Tracer& tracer) {
    tracer.visit(as<Method>(self)->function);
    tracer.visit(as<Method>(self)->self);
}

// Returns the address of the dict slot, so callers can store through it as well as read. Instances
// of exception classes have a different layout from Instance, hence the two cases. The object must
// be an instance of a class defined in Python; callers check isHeapClass first, since other
// objects have neither layout.
Word* instanceDict(Word object) noexcept {
    Type const* type = object.asObject()->type;
    if (isExceptionType(type)) return &asException(object)->dict;
    return &as<Instance>(object.asObject())->dict;
}

// The classes a new class's resolution order lists after itself: each
// base's order in turn, without repeats (single inheritance is exact).
bool appendOrder(Runtime& rt, Word list, Type const* base) {
    // Compares by identity over the whole list. A class that is already present keeps its earlier
    // place.
    auto present = [&](Word w) {
        for (std::uint64_t i = 0; i < asList(list)->length; ++i)
            if (asList(list)->items()[i] == w) return true;
        return false;
    };
    // A Python class brings its finished order along. A built-in type has no stored order, so its
    // chain of base pointers is followed instead. If class A has the order A, object, then class
    // B(A) starts with B and receives A, object here. False means that the list could not grow.
    if (isHeapClass(base)) {
        Tuple const* order = asTuple(reinterpret_cast<ClassObject const*>(base)->mro);
        for (std::uint64_t i = 0; i < order->length; ++i) {
            Word const w = asTuple(reinterpret_cast<ClassObject const*>(base)->mro)->items()[i];
            if (!present(w) && !listAppend(rt.heap(), list, w)) return false;
        }
        return true;
    }
    for (Type const* t = base; t != nullptr; t = t->base)
        if (!present(typeWord(t)) && !listAppend(rt.heap(), list, typeWord(t))) return false;
    return true;
}

void traceSuper(Object const* self, Tracer& tracer) {
    tracer.visit(as<Super>(self)->cls);
    tracer.visit(as<Super>(self)->self);
}

// BaseException.__init__ and object.__init__, reached through super().
Word exceptionInit(Runtime& rt, Word self, std::span<Word const> arguments, Word keywordNames) {
    // Reached for exception objects only, as asException requires. It replaces args with the
    // arguments given to super().__init__, so they take the place of those callClass stored when
    // the object was made.
    if (!keywordNames.isEmpty() && asTuple(keywordNames)->length > 0)
        return rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", typeName(self));
    // self is used again after the tuple has been allocated, so it is rooted and read back.
    RootedWord keep(rt.heap(), self);
    Tuple* args = newTuple(rt.heap(), arguments.size());
    if (args == nullptr) return rt.raiseNoMemory();
    for (std::size_t i = 0; i < arguments.size(); ++i) args->items()[i] = arguments[i];
    asException(keep.get())->args = Word::object(&args->header);
    return Word::none();
}
// Accepts and ignores all arguments. This is what super().__init__ reaches at the end of the chain
// in an ordinary class.
Word objectInit(Runtime&, Word, std::span<Word const>, Word) { return Word::none(); }
NativeFunction const exceptionInitFunction{{&nativeFunctionType}, "__init__", exceptionInit};
NativeFunction const objectInitFunction{{&nativeFunctionType}, "__init__", objectInit};

}  // namespace

Type const superType{{&typeType}, "super", 0, nullptr, traceSuper, {}};
NativeFunction const superFunction{{&nativeFunctionType}, "super", makeSuper};
Type const methodType{{&typeType}, "method", 0, nullptr, traceMethod, {}};
NativeFunction const buildClassFunction{{&nativeFunctionType}, "__build_class__", buildClass};

void traceTypeRecord(Object const* self, Tracer& tracer) {
    auto const* type = as<Type>(self);
    // Only types marked kHeapType are the first part of a ClassObject. The cast below would read
    // past a built-in Type record, so those leave here.
    if (!type->has(type_flags::kHeapType)) return;
    auto const* cls = as<ClassObject>(self);
    tracer.visit(cls->name);
    tracer.visit(cls->dict);
    tracer.visit(cls->bases);
    tracer.visit(cls->mro);
    // The base pointer is a plain Type pointer outside the Word fields, so it is reported through
    // the header of the base.
    if (type->base != nullptr) tracer.visit(&type->base->header);
}

// Expects the body function, the name and then the bases. The steps are ordered so that nothing is
// allocated or run before the bases are accepted, and the class becomes visible through its cell
// only when it is complete.
Word buildClass(Runtime& rt, Word, std::span<Word const> arguments, Word keywordNames) {
    if (!keywordNames.isEmpty() && asTuple(keywordNames)->length > 0)
        return rt.raise(&typeErrorType, "class keywords such as metaclass are not available yet");
    if (arguments.size() < 2 || !isFunction(arguments[0]) || !isStr(arguments[1]))
        return rt.raise(&typeErrorType, "__build_class__: needs a body function and a name");
    Heap& heap = rt.heap();
    std::size_t const baseCount = arguments.size() - 2;
    for (std::size_t i = 0; i < baseCount; ++i) {
        Word const base = arguments[2 + i];
        if (!isTypeObject(base)) return rt.raise(&typeErrorType, "bases must be types");
        Type const* t = asTypeObject(base);
        // Allowed bases are Python classes, object and exception types. Their instances have one
        // of the two layouts this code can create and trace; other built-in types are refused by
        // name.
        if (!isHeapClass(t) && t != &objectType && !isExceptionType(t))
            return rt.raiseFormat(&typeErrorType, "deriving from '{}' is not available yet", t->name);
    }
    Tuple* bases = newTuple(heap, baseCount);
    if (bases == nullptr) return rt.raiseNoMemory();
    for (std::size_t i = 0; i < baseCount; ++i) bases->items()[i] = arguments[2 + i];
    RootedWord basesWord(heap, Word::object(&bases->header));
    Table* ns = newTable(heap, &dictType);
    if (ns == nullptr) return rt.raiseNoMemory();
    RootedWord namespaceWord(heap, Word::object(&ns->header));
    // The body runs with the new table as its namespace, so its assignments and functions become
    // the class attributes. It may return a cell, which is filled in at the end. An empty result
    // means the body raised, and that exception is passed on.
    RootedWord cell(heap, rt.runClassBody(arguments[0], namespaceWord.get()));
    if (cell.get().isEmpty()) return Word();

    // The first base alone decides between the exception layout and the Instance layout. Without
    // bases it is object.
    Type const* base = baseCount > 0 ? asTypeObject(asTuple(basesWord.get())->items()[0]) : &objectType;
    bool const exception = isExceptionType(base);
    auto* cls = heap.make<ClassObject>(&typeType);
    if (cls == nullptr) return rt.raiseNoMemory();
    cls->name = arguments[1];
    cls->type.name = asStr(arguments[1])->text();
    // Instances made by callClass carry an identity number, but exception objects do not get one
    // there, so the flag is left out for them.
    cls->type.flags = type_flags::kHeapType | type_flags::kBaseType | (exception ? 0 : type_flags::kIdentityField);
    cls->type.base = base;
    // The trace function must match the layout chosen above, because it reads the object's fields
    // directly.
    cls->type.trace = exception ? traceException : traceInstance;
    cls->dict = namespaceWord.get();
    cls->bases = basesWord.get();
    // The allocations below can happen while the class is already reachable, and traceTypeRecord
    // visits mro. The empty tuple gives it a proper value until the real order is ready.
    cls->mro = emptyTuple();
    RootedWord classWord(heap, Word::object(&cls->type.header));

    // The order is collected in a list because its length is unknown until repeats have been
    // dropped; it is then copied into a tuple of the exact size.
    List* order = newList(heap, 0);
    if (order == nullptr) return rt.raiseNoMemory();
    RootedWord orderWord(heap, Word::object(&order->header));
    if (!listAppend(heap, orderWord.get(), classWord.get())) return rt.raiseNoMemory();
    for (std::size_t i = 0; i < baseCount; ++i)
        if (!appendOrder(rt, orderWord.get(), asTypeObject(asTuple(basesWord.get())->items()[i])))
            return rt.raiseNoMemory();
    // With bases, object arrives through their own orders. A class without any needs it added, so
    // class A gets A, object.
    if (baseCount == 0 && !listAppend(heap, orderWord.get(), typeWord(&objectType))) return rt.raiseNoMemory();
    Tuple* mro = newTuple(heap, asList(orderWord.get())->length);
    if (mro == nullptr) return rt.raiseNoMemory();
    for (std::uint64_t i = 0; i < mro->length; ++i) mro->items()[i] = asList(orderWord.get())->items()[i];
    asClass(classWord.get())->mro = Word::object(&mro->header);
    // Functions in the body that hold this cell see the class from here on, after its resolution
    // order has been set.
    if (isCell(cell.get())) asCell(cell.get())->value = classWord.get();
    return classWord.get();
}

// Without arguments the class and the object come from the calling frame; with two they are given
// directly. The result only records the pair, and the search happens later in superAttribute.
Word makeSuper(Runtime& rt, Word, std::span<Word const> arguments, Word keywordNames) {
    if (!keywordNames.isEmpty() && asTuple(keywordNames)->length > 0)
        return rt.raise(&typeErrorType, "super() takes no keyword arguments");
    Word cls;
    Word self;
    if (arguments.empty()) {
        if (!rt.callerClassAndSelf(cls, self)) return Word();
    } else if (arguments.size() == 2) {
        cls = arguments[0];
        self = arguments[1];
    } else {
        return rt.raise(&typeErrorType, "super() takes no arguments or two arguments here");
    }
    if (!isTypeObject(cls)) return rt.raiseFormat(&typeErrorType, "super() argument 1 must be a type, not {}", typeName(cls));
    // superAttribute looks for cls in the resolution order of the object's type, so an object
    // unrelated to cls is refused here.
    if (!isInstance(self, asTypeObject(cls)))
        return rt.raise(&typeErrorType, "super(type, obj): obj must be an instance or subtype of type");
    RootedWord keepClass(rt.heap(), cls);
    RootedWord keepSelf(rt.heap(), self);
    auto* super = rt.heap().make<Super>(&superType);
    if (super == nullptr) return rt.raiseNoMemory();
    super->cls = keepClass.get();
    super->self = keepSelf.get();
    return Word::object(&super->header);
}

// Searches the order of the object's own type, not that of the recorded class. For an object of
// class C with the order C, B, A, object and the recorded class B, the search covers A and then
// object. That is what lets cooperative calls continue along the full chain.
Word superAttribute(Runtime& rt, Word superWord, Word name) {
    Super const* super = as<Super>(superWord.asObject());
    Type const* type = typeOfWord(super->self);
    Word value;
    bool after = false;
    if (isHeapClass(type)) {
        Tuple const* order = asTuple(reinterpret_cast<ClassObject const*>(type)->mro);
        for (std::uint64_t i = 0; i < order->length && value.isEmpty(); ++i) {
            Word const w = order->items()[i];
            // Entries up to and including the recorded class are passed over; looking at that
            // class again would make a method calling super() find itself.
            if (!after) {
                after = w == super->cls;
                continue;
            }
            if (isClass(w)) {
                Word found;
                if (tableGet(rt.heap(), rt.budget(), asClass(w)->dict, name, found) == TableOutcome::Ok) value = found;
            } else if (asStr(name)->text() == "__init__") {
                value = Word::object(isExceptionType(asTypeObject(w)) ? &exceptionInitFunction.header
                                                                      : &objectInitFunction.header);
            }
        }
    }
    if (value.isEmpty())
        return rt.raiseFormat(&attributeErrorType, "'super' object has no attribute '{}'", asStr(name)->text());
    // Plain class values are returned as they are. Only functions and native functions are bound
    // to the object, each in its own kind of bound object.
    if (!isFunction(value) && !(value.isObject() && value.asObject()->type == &nativeFunctionType)) return value;
    RootedWord keepValue(rt.heap(), value);
    if (isFunction(value)) {
        RootedWord keepSelf(rt.heap(), super->self);
        auto* method = rt.heap().make<Method>(&methodType);
        if (method == nullptr) return rt.raiseNoMemory();
        method->function = keepValue.get();
        method->self = keepSelf.get();
        return Word::object(&method->header);
    }
    RootedWord keepSelf(rt.heap(), super->self);
    auto* bound = rt.heap().make<BoundNative>(&boundNativeType);
    if (bound == nullptr) return rt.raiseNoMemory();
    bound->self = keepSelf.get();
    bound->function = as<NativeFunction>(keepValue.get().asObject());
    return Word::object(&bound->header);
}

// Returns the first match along the resolution order, so a class overrides its bases. An empty
// Word means no Python class in the order defines the name. Built-in entries are skipped, and
// callers deal with those themselves.
Word classLookup(Runtime& rt, Type const* type, Word name) {
    if (!isHeapClass(type)) return Word();
    auto const* cls = reinterpret_cast<ClassObject const*>(type);
    Tuple const* order = asTuple(cls->mro);
    for (std::uint64_t i = 0; i < order->length; ++i) {
        Word const w = order->items()[i];
        if (!isClass(w)) continue;
        Word value;
        if (tableGet(rt.heap(), rt.budget(), asClass(w)->dict, name, value) == TableOutcome::Ok) return value;
    }
    return Word();
}

// Allocates the instance, then looks up __init__ and calls it with the instance in front of the
// arguments. The instance is returned only if __init__ finished and returned None.
Word callClass(Runtime& rt, Word cls, std::span<Word const> arguments, Word keywordNames) {
    Heap& heap = rt.heap();
    RootedWord classWord(heap, cls);
    Type const* type = asTypeObject(cls);
    std::size_t const keywords = keywordNames.isEmpty() ? 0 : asTuple(keywordNames)->length;
    RootedWord instance(heap, Word());
    if (isExceptionType(type)) {
        // Exception objects receive the positional arguments as args before any __init__ runs, so
        // args is filled even if the class's own __init__ ignores it. Keyword values stand at the
        // end and are left out: three arguments with one keyword give a tuple of two.
        Tuple* args = newTuple(heap, arguments.size() - keywords);
        if (args == nullptr) return rt.raiseNoMemory();
        for (std::size_t i = 0; i + keywords < arguments.size(); ++i) args->items()[i] = arguments[i];
        RootedWord argsWord(heap, Word::object(&args->header));
        ExceptionObject* e = newExceptionObject(rt, asTypeObject(classWord.get()), argsWord.get());
        if (e == nullptr) return rt.raiseNoMemory();
        instance.set(Word::object(&e->header));
    } else {
        auto* object = heap.make<Instance>(asTypeObject(classWord.get()));
        if (object == nullptr) return rt.raiseNoMemory();
        instance.set(Word::object(&object->header));
        // The number is taken once the object is rooted, and the object is then read back through
        // the root before the store.
        std::uint64_t const id = nextObjectId(heap);
        as<Instance>(instance.get().asObject())->identity = id;
    }
    Word key = rt.internString("__init__");
    if (key.isEmpty()) return Word();
    RootedWord init(heap, classLookup(rt, asTypeObject(classWord.get()), key));
    if (init.get().isEmpty()) {
        // With no __init__, exceptions still accept positional arguments, since those are already
        // in args. Other classes accept none, and keywords are refused in both cases.
        if (keywords > 0 || (!isExceptionType(type) && !arguments.empty()))
            return rt.raiseFormat(&typeErrorType, "{}() takes no arguments", type->name);
        return instance.get();
    }
    // The instance goes in front, so the keyword values remain at the end, where keywordNames
    // expects them.
    std::vector<Word> all;
    all.reserve(arguments.size() + 1);
    all.push_back(instance.get());
    all.insert(all.end(), arguments.begin(), arguments.end());
    Word result = rt.call(init.get(), all, keywordNames);
    if (result.isEmpty()) return result;
    if (!result.isNone())
        return rt.raiseFormat(&typeErrorType, "__init__() should return None, not '{}'", typeName(result));
    return instance.get();
}

// found set to false means that the name is not handled here and nothing was raised for it, so the
// caller can go on. An empty Word with found still true is a failure, such as a method object that
// could not be allocated.
Word instanceAttribute(Runtime& rt, Word object, Word name, bool& found) {
    found = true;
    std::string_view const text = asStr(name)->text();
    // On a class, the reserved names are answered before the search, so an entry of the same name
    // in the class body does not hide them. Functions come back unbound, because there is no
    // instance to bind.
    if (isClass(object)) {
        ClassObject const* cls = asClass(object);
        if (text == "__name__") return cls->name;
        if (text == "__bases__") return cls->bases;
        if (text == "__mro__") return cls->mro;
        if (text == "__dict__") return cls->dict;
        Word value = classLookup(rt, &cls->type, name);
        if (!value.isEmpty()) return value;
        found = false;
        return Word();
    }
    Type const* type = typeOfWord(object);
    if (!isHeapClass(type)) {
        found = false;
        return Word();
    }
    Word const dict = *instanceDict(object);
    Word value;
    // The object's own dict comes before its class. A function stored on the instance is returned
    // here without binding, unlike one found in the class below.
    if (!dict.isEmpty() && tableGet(rt.heap(), rt.budget(), dict, name, value) == TableOutcome::Ok) return value;
    if (text == "__dict__" && !isExceptionType(type)) return dict;
    value = classLookup(rt, type, name);
    if (value.isEmpty()) {
        found = false;
        return Word();
    }
    if (!isFunction(value)) return value;
    RootedWord keepObject(rt.heap(), object);
    RootedWord keepFunction(rt.heap(), value);
    // Each access makes a new Method, so reading the same method twice gives two objects. The
    // function and the object are rooted because this allocation comes before they are stored.
    auto* method = rt.heap().make<Method>(&methodType);
    if (method == nullptr) return rt.raiseNoMemory();
    method->function = keepFunction.get();
    method->self = keepObject.get();
    return Word::object(&method->header);
}

// An empty value asks for deletion. handled set to false means the object is not an instance of a
// Python class or such a class itself, and no exception was raised. With handled true, a false
// result comes with an exception.
bool setInstanceAttribute(Runtime& rt, Word object, Word name, Word value, bool& handled) {
    handled = true;
    if (isClass(object)) return setItem(rt, asClass(object)->dict, name, value);
    Type const* type = typeOfWord(object);
    if (!isHeapClass(type)) {
        handled = false;
        return false;
    }
    // The dict is created at the first write, so instances without attributes need none. This
    // comes before the deletion case, which therefore always has a table to look in and reports
    // the missing name from there.
    if (instanceDict(object)->isEmpty()) {
        RootedWord keepObject(rt.heap(), object);
        RootedWord keepValue(rt.heap(), value);
        Table* dict = newTable(rt.heap(), &dictType);
        if (dict == nullptr) return rt.raiseNoMemory(), false;
        *instanceDict(keepObject.get()) = Word::object(&dict->header);
        // The allocation lies between here and the caller's values, so both are taken from their
        // roots again.
        object = keepObject.get();
        value = keepValue.get();
    }
    if (value.isEmpty()) {
        Word old;
        if (tableRemove(rt.heap(), rt.budget(), *instanceDict(object), name, old) == TableOutcome::Ok) return true;
        rt.raiseFormat(&attributeErrorType, "'{}' object has no attribute '{}'", type->name, asStr(name)->text());
        return false;
    }
    return setItem(rt, *instanceDict(object), name, value);
}

// Finds and calls the text method of an instance. found stays false when the class defines none,
// and the caller then supplies its own text. Once found is true, an empty Word means that the call
// raised or returned something other than a str.
Word specialText(Runtime& rt, Word object, bool asStrForm, bool& found) {
    found = false;
    Type const* type = typeOfWord(object);
    if (!isHeapClass(type)) return Word();
    Word method;
    // The str form tries __str__ and then falls back to __repr__. For the repr form both entries
    // are __repr__, so a miss only repeats the lookup.
    for (std::string_view name : {asStrForm ? std::string_view("__str__") : std::string_view("__repr__"),
                                  std::string_view("__repr__")}) {
        Word key = rt.internString(name);
        if (key.isEmpty()) return Word();
        method = classLookup(rt, type, key);
        if (!method.isEmpty()) break;
    }
    if (method.isEmpty()) return Word();
    found = true;
    Word const self = object;
    Word result = rt.call(method, std::span<Word const>(&self, 1));
    if (result.isEmpty()) return result;
    if (!isStr(result))
        return rt.raiseFormat(&typeErrorType, "__{}__ returned non-string (type {})", asStrForm ? "str" : "repr",
                              typeName(result));
    return result;
}

// Gives builtins for types not made by buildClass. Otherwise it reads __module__ from the class's
// own namespace without asking the bases, and returns an empty view if the entry is absent or not
// a str.
std::string_view classModule(Runtime& rt, Type const* type) {
    if (!isHeapClass(type)) return "builtins";
    Word key = rt.internString("__module__");
    if (key.isEmpty()) {
        // A string_view cannot signal an error, so the pending exception is dropped; left in
        // place, it would surface at some later, unrelated operation.
        rt.clearPending();
        return "";
    }
    Word value;
    if (tableGet(rt.heap(), rt.budget(), reinterpret_cast<ClassObject const*>(type)->dict, key, value) ==
            TableOutcome::Ok &&
        isStr(value))
        return asStr(value)->text();
    return "";
}

}  // namespace vastrel::script::py
