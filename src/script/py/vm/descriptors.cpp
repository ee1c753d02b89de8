// property, classmethod, staticmethod and the descriptor protocol.
#include "script/py/vm/descriptors.h"

#include "script/py/modules/lru_cache.h"

#include "script/py/vm/class_object.h"
#include "script/py/compiler/code.h"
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

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

namespace vastrel::script::py {
namespace {

// The collector reaches a property's values through these visits, so a Word field added to
// Property needs a visit here as well. Accessors that were not given hold None rather than an
// empty word, because callDescriptorType fills its slots with None first.
void traceProperty(Object const* self, Tracer& tracer) {
    auto const* p = as<Property>(self);
    tracer.visit(p->getter);
    tracer.visit(p->setter);
    tracer.visit(p->deleter);
    tracer.visit(p->doc);
}

// Serves both classmethod and staticmethod, which share the WrappedCallable record and differ in
// their type pointer.
void traceWrapped(Object const* self, Tracer& tracer) { tracer.visit(as<WrappedCallable>(self)->function); }

// Looks a special method up on the type, not on the value itself. An empty result has several
// meanings: the type is not a Python class, the name is absent, or the lookup failed.
// bindAttribute and setThroughDescriptor ask rt.hasPending() to tell a failure from an absence.
Word lookupOn(Runtime& rt, Type const* type, std::string_view name) {
    if (!isHeapClass(type)) return Word();
    Word key = specialName(rt, name);
    if (key.isEmpty()) return Word();
    return classLookup(rt, type, key);
}

// Pairs a function with the value to pass as its first argument: the instance for plain functions,
// the class for classmethods. Both words are rooted before the allocation and read back from the
// roots after it, so the parameters are not relied on once the heap has been touched.
Word makeMethod(Runtime& rt, Word function, Word self) {
    RootedWord f(rt.heap(), function);
    RootedWord s(rt.heap(), self);
    auto* method = rt.heap().make<Method>(&methodType);
    if (method == nullptr) return rt.raiseNoMemory();
    method->function = f.get();
    method->self = s.get();
    return Word::object(&method->header);
}

// A function's docstring (constant 0 of its code), or None.
Word docOf(Word function) {
    // Getters may be None, natives or other callables, which have no code record to read, so they
    // count as having no doc.
    if (!isFunction(function)) return Word::none();
    Code const* code = as<Code>(asFunction(function)->code.asObject());
    Tuple const* constants = asTuple(code->constants);
    return constants->length > 0 && isStr(constants->items()[0]) ? constants->items()[0] : Word::none();
}

// Takes None, not an empty word, for each missing part. The doc is settled before rooting so that
// the value taken from the getter is protected across the allocation too.
Word newProperty(Runtime& rt, Word getter, Word setter, Word deleter, Word doc) {
    // Without a doc of its own, a property shows its getter's.
    if (doc.isNone()) doc = docOf(getter);
    RootedWord g(rt.heap(), getter), s(rt.heap(), setter), d(rt.heap(), deleter), o(rt.heap(), doc);
    auto* p = rt.heap().make<Property>(&propertyType);
    if (p == nullptr) return rt.raiseNoMemory();
    p->getter = g.get();
    p->setter = s.get();
    p->deleter = d.get();
    p->doc = o.get();
    return Word::object(&p->header);
}

// p.getter(f), p.setter(f), p.deleter(f): a copy with one accessor replaced.
Word propertyCopy(Runtime& rt, Word self, std::span<Word const> arguments, int which) {
    // The single argument is the new accessor; `which` selects the slot it fills: 0 getter, 1
    // setter, 2 deleter. With `@x.setter`, which is 1 and the result holds the old getter, the new
    // setter, the old deleter and the doc, while the property it was called on stays unchanged.
    if (arguments.size() != 1) return rt.raise(&typeErrorType, "property accessor takes exactly one argument");
    Property const* p = as<Property>(self.asObject());
    // A copy keeps the doc unless it came from the getter being replaced.
    Word doc = p->doc;
    // Resetting to None makes newProperty take the doc from the new getter. If the old getter's
    // doc was "a" and the new one's is "b", the copy shows "b"; a doc passed explicitly as "c"
    // does not match the old getter's and is kept.
    if (which == 0 && doc == docOf(p->getter)) doc = Word::none();
    return newProperty(rt, which == 0 ? arguments[0] : p->getter, which == 1 ? arguments[0] : p->setter,
                       which == 2 ? arguments[0] : p->deleter, doc);
}
Word propertyGetter(Runtime& rt, Word self, std::span<Word const> a, Word) { return propertyCopy(rt, self, a, 0); }
Word propertySetter(Runtime& rt, Word self, std::span<Word const> a, Word) { return propertyCopy(rt, self, a, 1); }
Word propertyDeleter(Runtime& rt, Word self, std::span<Word const> a, Word) { return propertyCopy(rt, self, a, 2); }
NativeFunction const propertyGetterFunction{{&nativeFunctionType}, "getter", propertyGetter};
NativeFunction const propertySetterFunction{{&nativeFunctionType}, "setter", propertySetter};
NativeFunction const propertyDeleterFunction{{&nativeFunctionType}, "deleter", propertyDeleter};

// The stored parts are returned as they are. The three copying methods are natives with no
// property of their own, so they come back bound to this one, which then arrives as `self` in
// propertyCopy.
Word propertyAttribute(Runtime& rt, Word self, Word name) {
    std::string_view const text = asStr(name)->text();
    Property const* p = as<Property>(self.asObject());
    if (text == "fget") return p->getter;
    if (text == "fset") return p->setter;
    if (text == "fdel") return p->deleter;
    if (text == "__doc__") return p->doc;
    NativeFunction const* f = text == "getter"    ? &propertyGetterFunction
                              : text == "setter"  ? &propertySetterFunction
                              : text == "deleter" ? &propertyDeleterFunction
                                                  : nullptr;
    if (f == nullptr) return rt.raiseFormat(&attributeErrorType, "'property' object has no attribute '{}'", text);
    // `f` points at a static record and needs no root, unlike the property, which must survive the
    // allocation.
    RootedWord keep(rt.heap(), self);
    auto* bound = rt.heap().make<BoundNative>(&boundNativeType);
    if (bound == nullptr) return rt.raiseNoMemory();
    bound->self = keep.get();
    bound->function = f;
    return Word::object(&bound->header);
}

// Both names give the same wrapped callable. The type's name in the error comes from the value
// because classmethod and staticmethod share this function.
Word wrappedAttribute(Runtime& rt, Word self, Word name) {
    std::string_view const text = asStr(name)->text();
    if (text == "__func__" || text == "__wrapped__") return as<WrappedCallable>(self.asObject())->function;
    return rt.raiseFormat(&attributeErrorType, "'{}' object has no attribute '{}'", typeName(self), text);
}

// A staticmethod is callable itself (since 3.10).
Word callStatic(Runtime& rt, Word self, std::span<Word const> arguments, Word names) {
    // The staticmethod object itself is not passed on: the wrapped function sees just the caller's
    // arguments.
    return rt.call(as<WrappedCallable>(self.asObject())->function, arguments, names);
}

// object.__setattr__(self, name, value), object.__delattr__(self, name),
// object.__getattribute__(self, name), object.__init__, object.__eq__/__ne__
// and object.__hash__/__repr__/__str__.
// Called as object.__x__(obj, ...) or bound through super(): the same
// arguments either way.
std::vector<Word> withSelf(Word self, std::span<Word const> given) {
    // An empty `self` means the call came through the type, with the object already first in
    // `given`. So object.__setattr__(obj, "x", 1) brings three arguments and no self,
    // super().__setattr__("x", 1) brings self and two, and both end up as the same list of three.
    std::vector<Word> all;
    if (!self.isEmpty()) all.push_back(self);
    all.insert(all.end(), given.begin(), given.end());
    return all;
}

// `count` includes the object itself and must be at least 2, since arguments[1] is read as the
// name. False means an exception has been raised, and the caller must return an empty word.
bool nameArgument(Runtime& rt, std::span<Word const> arguments, std::size_t count, std::string_view what) {
    if (arguments.size() != count) {
        rt.raiseFormat(&typeErrorType, "expected {} arguments, got {}", count, arguments.size());
        return false;
    }
    if (!isStr(arguments[1])) {
        rt.raiseFormat(&typeErrorType, "{}: attribute name must be string, not '{}'", what, typeName(arguments[1]));
        return false;
    }
    return true;
}
Word objectSetattr(Runtime& rt, Word self, std::span<Word const> given, Word) {
    std::vector<Word> const all = withSelf(self, given);
    std::span<Word const> const a(all);
    if (!nameArgument(rt, a, 3, "__setattr__")) return Word();
    return genericSetAttribute(rt, a[0], a[1], a[2]) ? Word::none() : Word();
}
Word objectDelattr(Runtime& rt, Word self, std::span<Word const> given, Word) {
    std::vector<Word> const all = withSelf(self, given);
    std::span<Word const> const a(all);
    if (!nameArgument(rt, a, 2, "__delattr__")) return Word();
    // An empty value word stands for deletion, the same convention setThroughDescriptor follows.
    return genericSetAttribute(rt, a[0], a[1], Word()) ? Word::none() : Word();
}
Word objectGetattribute(Runtime& rt, Word self, std::span<Word const> given, Word) {
    std::vector<Word> const all = withSelf(self, given);
    std::span<Word const> const a(all);
    if (!nameArgument(rt, a, 2, "__getattribute__")) return Word();
    return genericGetAttribute(rt, a[0], a[1]);
}
// Accepts whatever it is given and does nothing, so a chain of super().__init__() calls can end
// here.
Word objectInitMethod(Runtime&, Word, std::span<Word const>, Word) { return Word::none(); }
Word objectEq(Runtime& rt, Word self, std::span<Word const> given, Word) {
    std::vector<Word> const all = withSelf(self, given);
    std::span<Word const> const a(all);
    if (a.size() != 2) return rt.raise(&typeErrorType, "expected 1 argument");
    // Equality here is identity. Two different objects give NotImplemented instead of False, which
    // leaves the other operand's comparison a chance to answer.
    return a[0] == a[1] ? Word::trueWord() : notImplemented();
}
Word objectNe(Runtime& rt, Word self, std::span<Word const> given, Word) {
    std::vector<Word> const all = withSelf(self, given);
    std::span<Word const> const a(all);
    if (a.size() != 2) return rt.raise(&typeErrorType, "expected 1 argument");
    return a[0] == a[1] ? Word::falseWord() : notImplemented();
}
Word objectRepr(Runtime& rt, Word self, std::span<Word const> given, Word) {
    std::vector<Word> const all = withSelf(self, given);
    std::span<Word const> const a(all);
    if (a.size() != 1) return rt.raise(&typeErrorType, "expected 0 arguments");
    std::string out;
    if (!appendDefaultRepr(rt, a[0], out)) return Word();
    return rt.newString(out);
}
Word objectStr(Runtime& rt, Word self, std::span<Word const> given, Word) {
    std::vector<Word> const all = withSelf(self, given);
    std::span<Word const> const a(all);
    if (a.size() != 1) return rt.raise(&typeErrorType, "expected 0 arguments");
    // Goes through reprOf rather than appendDefaultRepr, since str() of an object without a
    // __str__ of its own is its repr.
    return reprOf(rt, a[0]);
}
// The default hook: a class whose bases pass it keywords rejects them.
Word objectInitSubclass(Runtime& rt, Word self, std::span<Word const> given, Word names) {
    // `given` holds keyword values as well as positional ones, so either a value or a name is
    // enough to refuse the call. The class being created arrives as `self`.
    if (given.size() > 0 || (!names.isEmpty() && asTuple(names)->length > 0))
        return rt.raiseFormat(&typeErrorType, "{}.__init_subclass__() takes no keyword arguments",
                              isTypeObject(self) ? asTypeObject(self)->name : std::string_view("object"));
    return Word::none();
}

Word objectNew(Runtime& rt, Word self, std::span<Word const> given, Word) {
    // The first item is the class and the rest become newInstance's positional values:
    // object.__new__(C, 1, 2) passes C and the pair 1, 2. A built-in type such as int is refused,
    // because isClass demands the heap flag.
    std::vector<Word> const all = withSelf(self, given);
    if (all.empty() || !isClass(all[0]))
        return rt.raise(&typeErrorType, "object.__new__(X): X is not a type object defined in Python");
    return newInstance(rt, all[0], std::span<Word const>(all).subspan(1));
}

// objectMethod searches this table by the name in each row, so a row added here is found without
// further registration.
NativeFunction const objectFunctions[] = {
    {{&nativeFunctionType}, "__new__", objectNew},
    {{&nativeFunctionType}, "__init_subclass__", objectInitSubclass},
    {{&nativeFunctionType}, "__setattr__", objectSetattr},
    {{&nativeFunctionType}, "__delattr__", objectDelattr},
    {{&nativeFunctionType}, "__getattribute__", objectGetattribute},
    {{&nativeFunctionType}, "__init__", objectInitMethod},
    {{&nativeFunctionType}, "__eq__", objectEq},
    {{&nativeFunctionType}, "__ne__", objectNe},
    {{&nativeFunctionType}, "__repr__", objectRepr},
    {{&nativeFunctionType}, "__str__", objectStr},
};

}  // namespace

Word typeWithNamespace(Runtime& rt, std::span<Word const> arguments, std::span<Word const> keywordValues,
                       Word keywordNames, Word metaclass) {
    // Needs at least three arguments, which the caller must have counted: name, bases and
    // namespace. An empty `metaclass` means plain `type`, and an empty `keywordNames` means no
    // class keywords.
    if (!isStr(arguments[0]))
        return rt.raiseFormat(&typeErrorType, "type.__new__() argument 1 must be str, not {}", typeName(arguments[0]));
    if (!isTuple(arguments[1]))
        return rt.raiseFormat(&typeErrorType, "type.__new__() argument 2 must be tuple, not {}", typeName(arguments[1]));
    // Being a table is not enough: the type must also be of the dict kind.
    if (!(isTable(arguments[2]) && isDictKind(arguments[2].asObject()->type)))
        return rt.raiseFormat(&typeErrorType, "type.__new__() argument 3 must be dict, not {}", typeName(arguments[2]));
    Heap& heap = rt.heap();
    RootedWord name(heap, arguments[0]);
    RootedWord bases(heap, arguments[1]);
    RootedWord source(heap, arguments[2]);
    RootedWord keepNames(heap, keywordNames.isEmpty() ? emptyTuple() : keywordNames);
    RootedWord keepMetaclass(heap, metaclass);
    // makeClass takes over the dict it receives, so it gets a copy. Otherwise later changes to the
    // caller's dict would show up in the class, and the reverse.
    Table* copy = newTable(heap, &dictType);
    if (copy == nullptr) return rt.raiseNoMemory();
    RootedWord ns(heap, Word::object(&copy->header));
    std::uint64_t position = 0;
    Word key;
    Word value;
    // The source is read from its root on each pass because setItem may allocate between steps.
    while (tableNext(asTable(source.get()), position, key, value))
        if (!setItem(rt, ns.get(), key, value)) return Word();
    Word moduleKey = rt.internString("__module__");
    if (moduleKey.isEmpty()) return Word();
    RootedWord moduleKeyWord(heap, moduleKey);
    // A __module__ given in the namespace is kept; without one the class belongs to __main__.
    if (tableGet(heap, rt.budget(), ns.get(), moduleKeyWord.get(), value) != TableOutcome::Ok) {
        Word main = rt.internString("__main__");
        if (main.isEmpty() || !setItem(rt, ns.get(), moduleKeyWord.get(), main)) return Word();
    }
    // The keyword values (rooted by the caller) go to __init_subclass__.
    Tuple* kwValues = newTuple(heap, keywordValues.size() + 1);
    if (kwValues == nullptr) return rt.raiseNoMemory();
    // Values move up by one because makeClass ignores the first item. Two keywords give a tuple of
    // three, with the values at 1 and 2, matching names 0 and 1.
    for (std::size_t i = 0; i < keywordValues.size(); ++i) kwValues->items()[i + 1] = keywordValues[i];
    RootedWord kwValuesWord(heap, Word::object(&kwValues->header));
    return makeClass(rt, name.get(), bases.get(), ns.get(), kwValuesWord.get(), keepNames.get(), keepMetaclass.get());
}

Type const propertyType{{&typeType}, "property", 0, nullptr, traceProperty, {.getAttribute = propertyAttribute}};
// There is no call slot here, whereas staticMethodType has one: a classmethod needs a class to
// pass first, which bindAttribute supplies.
Type const classMethodType{{&typeType}, "classmethod", 0, nullptr, traceWrapped, {.getAttribute = wrappedAttribute}};
Type const staticMethodType{
    {&typeType}, "staticmethod", 0, nullptr, traceWrapped, {.call = callStatic, .getAttribute = wrappedAttribute}};

// Returns null for a name not in the table. A found record is static, so the pointer stays valid
// without rooting.
NativeFunction const* objectMethod(std::string_view name) noexcept {
    for (NativeFunction const& f : objectFunctions)
        if (f.name == name) return &f;
    return nullptr;
}

Word callDescriptorType(Runtime& rt, Type const* type, std::span<Word const> arguments, Word keywordNames,
                        bool& handled) {
    // `arguments` holds the positional values followed by the keyword values, whose names are in
    // `keywordNames` in the same order. An empty result with `handled` false sends the caller on
    // to its own path; with `handled` true it means an exception was raised.
    std::size_t const keywords = keywordNames.isEmpty() ? 0 : asTuple(keywordNames)->length;
    // Covers type(name, bases, namespace). Other calls of `type`, such as type(x), leave `handled`
    // false.
    if (type == &typeType && arguments.size() == 3 && keywords == 0) {
        handled = true;
        return typeWithNamespace(rt, arguments, {}, Word(), Word());
    }
    handled = type == &propertyType || type == &classMethodType || type == &staticMethodType;
    if (!handled) return Word();
    if (type != &propertyType) {
        if (keywords > 0) return rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", type->name);
        if (arguments.size() != 1)
            return rt.raiseFormat(&typeErrorType, "{} expected 1 argument, got {}", type->name, arguments.size());
        RootedWord f(rt.heap(), arguments[0]);
        // One record serves both wrappers; the type stored in it decides how bindAttribute treats
        // the function.
        auto* w = rt.heap().make<WrappedCallable>(type);
        if (w == nullptr) return rt.raiseNoMemory();
        w->function = f.get();
        return Word::object(&w->header);
    }
    std::array<Word, 4> slots{Word::none(), Word::none(), Word::none(), Word::none()};
    // For property(f, doc="d") there are two arguments and one keyword, so positional is 1: f goes
    // to slot 0, "doc" is found at index 3, and slot 3 takes arguments[1].
    std::size_t const positional = arguments.size() - keywords;
    if (positional > 4)
        return rt.raiseFormat(&typeErrorType, "property() takes at most 4 arguments ({} given)", positional);
    for (std::size_t i = 0; i < positional; ++i) slots[i] = arguments[i];
    // The order must match the slots, and so newProperty's parameters, because a name's index here
    // is used as the slot index.
    static constexpr std::array<std::string_view, 4> names{"fget", "fset", "fdel", "doc"};
    for (std::size_t k = 0; k < keywords; ++k) {
        std::string_view const key = asStr(asTuple(keywordNames)->items()[k])->text();
        auto const at = std::find(names.begin(), names.end(), key);
        if (at == names.end())
            return rt.raiseFormat(&typeErrorType, "property() got an unexpected keyword argument '{}'", key);
        slots[static_cast<std::size_t>(at - names.begin())] = arguments[positional + k];
    }
    return newProperty(rt, slots[0], slots[1], slots[2], slots[3]);
}

// Under Python's protocol a data descriptor on the class takes precedence over the instance's
// dict. A property counts even without a setter, so that assigning to it can raise instead of
// storing a value that hides it. For Python classes either __set__ or __delete__ is enough.
bool isDataDescriptor(Runtime& rt, Word attribute) {
    if (!attribute.isObject()) return false;
    Type const* type = attribute.asObject()->type;
    if (type == &propertyType) return true;
    if (!isHeapClass(type)) return false;
    return !lookupOn(rt, type, "__set__").isEmpty() || !lookupOn(rt, type, "__delete__").isEmpty();
}

// Turns an attribute found on a class into what the access yields. `object` is None when the
// access was made on the class itself, and `owner` is the class. Values that are not descriptors
// come back unchanged.
Word bindAttribute(Runtime& rt, Word attribute, Word object, Word owner) {
    if (!attribute.isObject()) return attribute;
    Type const* type = attribute.asObject()->type;
    // A cached function binds as the function it wraps would.
    if (type == &functionType || type == &lruWrapperType)
        return object.isNone() ? attribute : makeMethod(rt, attribute, object);
    // Binds the owner even when the access came through an instance, so the function receives the
    // class as its first argument.
    if (type == &classMethodType) return makeMethod(rt, as<WrappedCallable>(attribute.asObject())->function, owner);
    if (type == &staticMethodType) return as<WrappedCallable>(attribute.asObject())->function;
    if (type == &propertyType) {
        // Reading C.x on the class gives the property object, which is what makes `@x.setter` and
        // C.x.__doc__ work.
        if (object.isNone()) return attribute;
        Word const getter = as<Property>(attribute.asObject())->getter;
        if (getter.isNone()) return rt.raise(&attributeErrorType, "property has no getter");
        return rt.call(getter, std::span<Word const>(&object, 1));
    }
    if (!isHeapClass(type)) return attribute;
    RootedWord keepAttribute(rt.heap(), attribute);
    RootedWord keepObject(rt.heap(), object);
    RootedWord keepOwner(rt.heap(), owner);
    Word get = lookupOn(rt, type, "__get__");
    // Without __get__ the attribute is an ordinary value and is returned as it is; an empty word
    // goes back only if the lookup raised.
    if (get.isEmpty()) return rt.hasPending() ? Word() : keepAttribute.get();
    // classLookup returns __get__ unbound, so the descriptor has to be passed explicitly as its
    // first argument.
    std::array<Word, 3> const args{keepAttribute.get(), keepObject.get(), keepOwner.get()};
    return rt.call(get, args);
}

// Stores through a property or a __set__ method, or deletes when `value` is empty. `attribute`
// must be a heap object, as isDataDescriptor has checked when it returns true. False means an
// exception is pending.
bool setThroughDescriptor(Runtime& rt, Word attribute, Word object, Word value) {
    Type const* type = attribute.asObject()->type;
    if (type == &propertyType) {
        Property const* p = as<Property>(attribute.asObject());
        Word const accessor = value.isEmpty() ? p->deleter : p->setter;
        if (accessor.isNone()) {
            std::string named;
            // The name comes from the getter if that is a Python function, giving "property 'x' of
            // 'C' object has no setter". With another kind of getter, or None, the quoted name is
            // left out.
            if (isFunction(p->getter)) named = fmt::format(" '{}'", asStr(asFunction(p->getter)->name)->text());
            rt.raiseFormat(&attributeErrorType, "property{} of '{}' object has no {}", named, typeName(object),
                           value.isEmpty() ? "deleter" : "setter");
            return false;
        }
        std::array<Word, 2> const args{object, value};
        // The accessor's return value is dropped; just an empty word, meaning it raised, counts as
        // failure. For a deletion the span is cut to one item so that the empty value is not
        // passed.
        return !rt.call(accessor, std::span<Word const>(args.data(), value.isEmpty() ? 1 : 2)).isEmpty();
    }
    RootedWord keepAttribute(rt.heap(), attribute);
    RootedWord keepObject(rt.heap(), object);
    RootedWord keepValue(rt.heap(), value);
    Word method = lookupOn(rt, type, value.isEmpty() ? "__delete__" : "__set__");
    // A class may define just one of the two methods and still be a data descriptor. Deleting
    // through one that has __set__ alone ends here with an AttributeError reading "__delete__".
    if (method.isEmpty()) {
        if (!rt.hasPending())
            rt.raiseFormat(&attributeErrorType, "__{}__", value.isEmpty() ? "delete" : "set");
        return false;
    }
    std::array<Word, 3> const args{keepAttribute.get(), keepObject.get(), keepValue.get()};
    // The method is unbound, so the descriptor goes first: three arguments for __set__, and two
    // for __delete__, which takes no value.
    return !rt.call(method, std::span<Word const>(args.data(), value.isEmpty() ? 2 : 3)).isEmpty();
}

}  // namespace vastrel::script::py
