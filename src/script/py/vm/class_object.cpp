// Classes defined in Python, their instances and bound methods.
#include "script/py/vm/class_object.h"

#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/builtins_min.h"
#include "script/py/modules/collections_module.h"
#include "script/py/vm/descriptors.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/identity.h"
#include "script/py/objects/list.h"
#include "script/py/vm/lookup_cache.h"
#include "script/py/vm/metaclass.h"
#include "script/py/vm/mro.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/special_methods.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::script::py {
namespace {

// makeClass installs this for classes whose instances are not exceptions. The dict stays empty
// until an attribute needs it, and `builtin` is empty without a built-in base. A new field holding
// a Word must be visited here too.
void traceInstance(Object const* self, Tracer& tracer) {
    tracer.visit(as<Instance>(self)->dict);
    tracer.visit(as<Instance>(self)->builtin);
}

void traceMethod(Object const* self, Tracer& tracer) {
    tracer.visit(as<Method>(self)->function);
    tracer.visit(as<Method>(self)->self);
}

// Gives the address of the dict's slot, so callers can store a fresh dict through it. There is no
// check that the object is an exception or an Instance: callers test isHeapClass first. Ask again
// after an allocation rather than keep the pointer.
Word* instanceDict(Word object) noexcept {
    Type const* type = object.asObject()->type;
    if (isExceptionType(type)) return &asException(object)->dict;
    return &as<Instance>(object.asObject())->dict;
}

// Names other than the two handled here are read from the function, so a method answers with its
// function's attributes, and a missing name fails as it does there.
Word methodAttribute(Runtime& rt, Word self, Word name) {
    std::string_view const text = asStr(name)->text();
    Method const* method = asMethod(self);
    if (text == "__self__") return method->self;
    if (text == "__func__") return method->function;
    return getAttribute(rt, method->function, name);
}

// "<bound_method 0xID OBJREPR.NAME>": the method's own identity, never an address.
Word methodRepr(Runtime& rt, Word self) {
    // An identity of 0 means none could be given, which is reported as lack of memory.
    std::uint64_t const id = identity(rt.heap(), self);
    if (id == 0) return rt.raiseNoMemory();
    std::string out = fmt::format("<bound_method 0x{:x} ", id);
    if (!appendText(rt, asMethod(self)->self, false, out)) return Word();
    Word const function = asMethod(self)->function;
    out += '.';
    // A method may wrap a callable that is not a Python function and so has no name field; its
    // type's name stands in.
    out += isFunction(function) ? asStr(asFunction(function)->name)->text() : typeName(function);
    out += '>';
    return rt.newString(out);
}

void traceSuper(Object const* self, Tracer& tracer) {
    tracer.visit(as<Super>(self)->cls);
    tracer.visit(as<Super>(self)->self);
}

// BaseException.__init__ and object.__init__, reached through super().
Word exceptionInit(Runtime& rt, Word self, std::span<Word const> arguments, Word keywordNames) {
    // A names tuple that is present but empty counts as no keywords.
    if (!keywordNames.isEmpty() && asTuple(keywordNames)->length > 0)
        return rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", typeName(self));
    // The new tuple's allocation may collect, so the exception is held and read back through
    // `keep` afterwards.
    RootedWord keep(rt.heap(), self);
    Tuple* args = newTuple(rt.heap(), arguments.size());
    if (args == nullptr) return rt.raiseNoMemory();
    for (std::size_t i = 0; i < arguments.size(); ++i) args->items()[i] = arguments[i];
    // Replaces the args newInstance stored at creation. If E("a", 1) calls super().__init__("a"),
    // args ends up as ("a",).
    asException(keep.get())->args = Word::object(&args->header);
    return Word::none();
}
// Accepts any arguments and ignores them, so that a chain of super().__init__ calls can end at
// object.
Word objectInit(Runtime&, Word, std::span<Word const>, Word) { return Word::none(); }
NativeFunction const exceptionInitFunction{{&nativeFunctionType}, "__init__", exceptionInit};
NativeFunction const objectInitFunction{{&nativeFunctionType}, "__init__", objectInit};

Word nameKey(Runtime& rt, std::string_view name) { return specialName(rt, name); }

// Before the class is announced: __init_subclass__ and __class_getitem__
// are class methods even when written as plain functions, and a class
// without a docstring has __doc__ None.
bool prepareNamespace(Runtime& rt, Word cls) {
    // makeClass runs this before it works out the resolution order and before any hook is looked
    // up, so later lookups find the wrapped forms.
    Heap& heap = rt.heap();
    RootedWord keep(heap, cls);
    for (std::string_view name : {std::string_view("__init_subclass__"), std::string_view("__class_getitem__"),
                                  std::string_view("__new__")}) {
        RootedWord key(heap, nameKey(rt, name));
        if (key.get().isEmpty()) return false;
        Word value;
        // Only a plain function in the class's own namespace is wrapped. One the body already
        // decorated is another kind of object and stays as it is.
        if (tableGet(heap, rt.budget(), asClass(keep.get())->dict, key.get(), value) != TableOutcome::Ok ||
            !isFunction(value))
            continue;
        RootedWord function(heap, value);
        // __new__ becomes a static method, because it gets the class as an explicit first
        // argument; the other two become class methods.
        auto* wrapped = heap.make<WrappedCallable>(name == "__new__" ? &staticMethodType : &classMethodType);
        if (wrapped == nullptr) return rt.raiseNoMemory(), false;
        wrapped->function = function.get();
        if (!setItem(rt, asClass(keep.get())->dict, key.get(), Word::object(&wrapped->header))) return false;
    }
    RootedWord doc(heap, nameKey(rt, "__doc__"));
    if (doc.get().isEmpty()) return false;
    Word value;
    // A docstring stored by the class body is found here and left alone.
    if (tableGet(heap, rt.budget(), asClass(keep.get())->dict, doc.get(), value) != TableOutcome::Ok &&
        !setItem(rt, asClass(keep.get())->dict, doc.get(), Word::none()))
        return false;
    return true;
}

// Whether the class's resolution order defines __getattribute__, kept as a
// flag so that reading attributes of other classes' instances costs no
// lookup. The namespaces are searched without charge: no script asked for
// this.
bool markGetattributeHook(Runtime& rt, Word cls) {
    // Needs the finished resolution order. False means that the key could not be made; a class
    // without the hook also returns true, with the flag left clear.
    Word const key = nameKey(rt, "__getattribute__");
    if (key.isEmpty()) return false;
    Budget uncharged;
    Tuple const* order = asTuple(asClass(cls)->mro);
    for (std::uint64_t i = 0; i < order->length; ++i) {
        Word const w = order->items()[i];
        Word value;
        // Built-in types in the order have no namespace table and are passed over.
        if (isClass(w) && tableGetStr(uncharged, asTable(asClass(w)->dict), key, value) == TableOutcome::Ok) {
            asClass(cls)->type.flags |= type_flags::kGetattributeHook;
            return true;
        }
    }
    return true;
}

// After the class exists: a class with __eq__ and no __hash__ of its own
// is unhashable, attributes learn their names (__set_name__), and the
// nearest base hears of the new subclass (__init_subclass__).
bool announceClass(Runtime& rt, Word cls, Word kwValues, Word kwNames) {
    // Steps run in a fixed order: hash rules, the __getattribute__ flag, __set_name__ hooks, then
    // __init_subclass__, which therefore sees attributes that already know their names. False
    // means an exception is raised and makeClass gives up the class.
    Heap& heap = rt.heap();
    RootedWord keep(heap, cls);
    Word hashKey = nameKey(rt, "__hash__");
    if (hashKey.isEmpty()) return false;
    Word eqKey = nameKey(rt, "__eq__");
    if (eqKey.isEmpty()) return false;
    Word value;
    // These look in the class's own dict, not along the order: a class that defines __eq__ but
    // merely inherits __hash__ still gets __hash__ = None.
    bool const ownEq = tableGet(heap, rt.budget(), asClass(keep.get())->dict, eqKey, value) == TableOutcome::Ok;
    bool const ownHash = tableGet(heap, rt.budget(), asClass(keep.get())->dict, hashKey, value) == TableOutcome::Ok;
    if (ownEq && !ownHash && !setItem(rt, asClass(keep.get())->dict, hashKey, Word::none())) return false;
    // This lookup does follow the order, so a None set on a base makes its subclasses unhashable
    // too, unless they define __hash__ themselves.
    Word const hash = classLookup(rt, &asClass(keep.get())->type, hashKey);
    Type const* layout = builtinLayout(&asClass(keep.get())->type);
    // No __hash__ anywhere is fine for a plain class, but a class built on list, dict or set takes
    // over their unhashability. A subclass of list with its own __hash__ stays hashable.
    if (hash.isNone() || (hash.isEmpty() && (layout == &listType || layout == &dictType || layout == &setType)))
        asClass(keep.get())->type.flags |= type_flags::kUnhashable;
    if (!markGetattributeHook(rt, keep.get())) return false;

    // __set_name__, over a snapshot of the namespace: the hooks may change it.
    RootedWord setName(heap, nameKey(rt, "__set_name__"));
    if (setName.get().isEmpty()) return false;
    std::vector<std::pair<Word, Word>> items;
    {
        std::uint64_t position = 0;
        Word key;
        Word item;
        // The hook is searched with classLookup, which finds nothing for built-in types, so only
        // values whose type is a Python class are collected.
        while (tableNext(asTable(asClass(keep.get())->dict), position, key, item))
            if (item.isObject() && isHeapClass(item.asObject()->type)) items.emplace_back(key, item);
    }
    if (!items.empty()) {
        // The list keeps keys and values alive while hooks run, even if a hook deletes them from
        // the namespace.
        List* snapshot = newList(heap, 0);
        if (snapshot == nullptr) return rt.raiseNoMemory(), false;
        RootedWord snapshotWord(heap, Word::object(&snapshot->header));
        for (auto const& [key, item] : items)
            if (!listAppend(heap, snapshotWord.get(), key) || !listAppend(heap, snapshotWord.get(), item))
                return rt.raiseNoMemory(), false;
        // The list alternates key and value: {"x": d, "y": e} becomes [x, d, y, e], so the value
        // is at i + 1 and the name at i.
        for (std::uint64_t i = 0; i + 1 < asList(snapshotWord.get())->length; i += 2) {
            Word const item = asList(snapshotWord.get())->items()[i + 1];
            // Looked up on the value's type, not on the value itself, as for other special
            // methods.
            Word hook = classLookup(rt, item.asObject()->type, setName.get());
            if (hook.isEmpty()) continue;
            RootedWord hookWord(heap, hook);
            Word bound = bindAttribute(rt, hookWord.get(), item, typeWord(item.asObject()->type));
            if (bound.isEmpty()) return false;
            RootedWord boundWord(heap, bound);
            // The hook is already bound to the value, so the arguments are the new class and the
            // attribute's name.
            std::array<Word, 2> const args{keep.get(), asList(snapshotWord.get())->items()[i]};
            if (rt.call(boundWord.get(), args).isEmpty()) return false;
        }
    }

    RootedWord initKey(heap, nameKey(rt, "__init_subclass__"));
    if (initKey.get().isEmpty()) return false;
    Tuple const* order = asTuple(asClass(keep.get())->mro);
    Word hook;
    // Starts at 1 to pass over the class itself: its own __init_subclass__ is meant for its
    // subclasses. The first one found along the order wins.
    for (std::uint64_t i = 1; i < order->length && hook.isEmpty(); ++i) {
        Word const w = order->items()[i];
        if (isClass(w) && tableGet(heap, rt.budget(), asClass(w)->dict, initKey.get(), value) == TableOutcome::Ok)
            hook = value;
    }
    std::size_t const count = asTuple(kwNames)->length;
    if (hook.isEmpty()) {
        // With no hook there is nobody to take the class keywords, so class A(B, tag=1) fails here
        // instead of dropping tag.
        if (count > 0) {
            rt.raiseFormat(&typeErrorType, "{}.__init_subclass__() takes no keyword arguments",
                           asTypeObject(keep.get())->name);
            return false;
        }
        return true;
    }
    // Bound without an instance and with the new class as owner. prepareNamespace made the hook a
    // class method, so it receives the new class first.
    Word bound = bindAttribute(rt, hook, Word::none(), keep.get());
    if (bound.isEmpty()) return false;
    RootedWord boundWord(heap, bound);
    // Slot 0 of kwValues is unused, hence the + 1. All the values are keyword arguments, so there
    // are as many values as names.
    return !rt.call(boundWord.get(), std::span<Word const>(asTuple(kwValues)->items() + 1, count), kwNames).isEmpty();
}

}  // namespace

Type const superType{{&typeType}, "super", 0, nullptr, traceSuper, {}};
NativeFunction const superFunction{{&nativeFunctionType}, "super", makeSuper};
Type const methodType{
    {&typeType}, "method", 0, nullptr, traceMethod, {.repr = methodRepr, .getAttribute = methodAttribute}};
NativeFunction const buildClassFunction{{&nativeFunctionType}, "__build_class__", buildClass};

void traceTypeRecord(Object const* self, Tracer& tracer) {
    auto const* type = as<Type>(self);
    // A built-in type is a bare Type record without the ClassObject fields, so this test must come
    // before the cast.
    if (!type->has(type_flags::kHeapType)) return;
    auto const* cls = as<ClassObject>(self);
    tracer.visit(cls->name);
    tracer.visit(cls->dict);
    tracer.visit(cls->bases);
    tracer.visit(cls->mro);
    tracer.visit(cls->metaclass);
    // The base is a plain pointer rather than a Word, so its header is visited to keep the class
    // it names alive.
    if (type->base != nullptr) tracer.visit(&type->base->header);
}

namespace {

Word raiseNotDerivable(Runtime& rt, Type const* type) {
    return rt.raiseFormat(&typeErrorType, "type '{}' is not an acceptable base type", type->name);
}

}  // namespace

// Arguments are the body function, the name, the bases, then the keyword values. class A(B, C,
// metaclass=M, tag=1) gives six arguments with two keywords. The bases are checked, a metaclass
// chosen, a namespace made and the body run in it; then makeClass or the metaclass turns the
// namespace into a class.
Word buildClass(Runtime& rt, Word, std::span<Word const> arguments, Word keywordNames) {
    std::size_t const keywords = keywordNames.isEmpty() ? 0 : asTuple(keywordNames)->length;
    // The size test also guards the later subtraction: size - 2 - keywords would wrap around if
    // there were fewer arguments.
    if (arguments.size() < 2 + keywords || !isFunction(arguments[0]) || !isStr(arguments[1]))
        return rt.raise(&typeErrorType, "__build_class__: needs a body function and a name");
    Heap& heap = rt.heap();
    RootedWord names(heap, keywordNames);
    // Keywords other than metaclass go to __init_subclass__ (or to the
    // metaclass).
    std::vector<std::size_t> passed;
    RootedWord givenMetaclass(heap, Word());
    for (std::size_t k = 0; k < keywords; ++k) {
        // Keyword values are the last arguments: with six arguments and two keywords, they are at
        // 4 and 5.
        Word const value = arguments[arguments.size() - keywords + k];
        if (asStr(asTuple(keywordNames)->items()[k])->text() != "metaclass") {
            passed.push_back(k);
            continue;
        }
        givenMetaclass.set(value);
    }
    std::size_t const baseCount = arguments.size() - 2 - keywords;
    // Checked before the body runs, so an unusable base raises before the body has had any effect.
    for (std::size_t i = 0; i < baseCount; ++i) {
        Word const base = arguments[2 + i];
        if (!isTypeObject(base)) return rt.raise(&typeErrorType, "bases must be types");
        Type const* t = asTypeObject(base);
        if (!isHeapClass(t) && t != &objectType && t != &typeType && !isExceptionType(t) && !isDerivableBuiltin(t))
            return raiseNotDerivable(rt, t);
    }
    Tuple* bases = newTuple(heap, baseCount);
    if (bases == nullptr) return rt.raiseNoMemory();
    for (std::size_t i = 0; i < baseCount; ++i) bases->items()[i] = arguments[2 + i];
    RootedWord basesWord(heap, Word::object(&bases->header));
    // Keyword values for __init_subclass__, kept in a tuple.
    Tuple* kwValues = newTuple(heap, passed.size() + 1);
    if (kwValues == nullptr) return rt.raiseNoMemory();
    // The values start at index 1, as announceClass expects. With no keywords passed the tuple
    // still has one slot, so items() + 1 is a valid end pointer.
    for (std::size_t i = 0; i < passed.size(); ++i)
        kwValues->items()[i + 1] = arguments[arguments.size() - keywords + passed[i]];
    RootedWord kwValuesWord(heap, Word::object(&kwValues->header));
    Tuple* kwNames = newTuple(heap, passed.size());
    if (kwNames == nullptr) return rt.raiseNoMemory();
    // Names and values are both filled in the order of `passed`, so name i belongs to value i + 1.
    for (std::size_t i = 0; i < passed.size(); ++i) kwNames->items()[i] = asTuple(names.get())->items()[passed[i]];
    RootedWord kwNamesWord(heap, Word::object(&kwNames->header));
    RootedWord nameWord(heap, arguments[1]);
    RootedWord body(heap, arguments[0]);
    RootedWord metaclass(heap, chooseMetaclass(rt, givenMetaclass.get(), basesWord.get()));
    if (metaclass.get().isEmpty()) return Word();
    // Only `type` itself takes the direct route through makeClass; any other metaclass is called
    // and may return something of its own.
    bool const plainType = isTypeObject(metaclass.get()) && asTypeObject(metaclass.get()) == &typeType;
    auto const keywordValues = std::span<Word const>(asTuple(kwValuesWord.get())->items() + 1, passed.size());
    RootedWord namespaceWord(heap, Word());
    if (plainType) {
        Table* ns = newTable(heap, &dictType);
        if (ns == nullptr) return rt.raiseNoMemory();
        namespaceWord.set(Word::object(&ns->header));
    } else {
        // A metaclass may supply the namespace, so the body can run in something other than a
        // fresh dict.
        namespaceWord.set(prepareClassNamespace(rt, metaclass.get(), nameWord.get(), basesWord.get(), keywordValues,
                                                kwNamesWord.get()));
        if (namespaceWord.get().isEmpty()) return Word();
    }
    // The result is kept because it may be a cell waiting for the class; an empty word means the
    // body raised.
    RootedWord cell(heap, rt.runClassBody(body.get(), namespaceWord.get()));
    if (cell.get().isEmpty()) return Word();

    Word made = plainType ? makeClass(rt, nameWord.get(), basesWord.get(), namespaceWord.get(), kwValuesWord.get(),
                                      kwNamesWord.get())
                          : callMetaclass(rt, metaclass.get(), nameWord.get(), basesWord.get(), namespaceWord.get(),
                                          keywordValues, kwNamesWord.get());
    if (made.isEmpty()) return made;
    // The class does not exist while its body runs, so functions that captured the cell can reach
    // the class only once it is stored here.
    if (isCell(cell.get())) asCell(cell.get())->value = made;
    return made;
}

// Returns a finished class or an empty word with an exception raised. The order matters: the
// record is filled and rooted, the namespace prepared, the resolution order computed, and only
// then are hooks called, since they may use the class like any other.
Word makeClass(Runtime& rt, Word name, Word bases, Word ns, Word kwValues, Word kwNames, Word metaclass) {
    // First of all: cached words from an earlier heap at this heap's
    // address must not survive into the lookups below.
    classesChanged();
    Heap& heap = rt.heap();
    // Everything passed in is rooted first, because what follows allocates and runs Python code.
    // Below, the words are read back from these roots.
    RootedWord nameWord(heap, name);
    RootedWord basesWord(heap, bases);
    RootedWord namespaceWord(heap, ns);
    RootedWord kwValuesWord(heap, kwValues);
    RootedWord kwNamesWord(heap, kwNames);
    RootedWord metaclassWord(heap, metaclass);
    std::size_t const baseCount = asTuple(bases)->length;
    for (std::size_t i = 0; i < baseCount; ++i) {
        Word const b = asTuple(basesWord.get())->items()[i];
        if (!isTypeObject(b)) return rt.raise(&typeErrorType, "bases must be types");
        Type const* t = asTypeObject(b);
        if (!isHeapClass(t) && t != &objectType && t != &typeType && !isExceptionType(t) && !isDerivableBuiltin(t))
            return raiseNotDerivable(rt, t);
    }
    // The instances' layout comes from the first base with an exception,
    // list or dict layout, else from the first base; two different such
    // layouts cannot be combined.
    Type const* base = baseCount > 0 ? asTypeObject(asTuple(basesWord.get())->items()[0]) : &objectType;
    Type const* layout = nullptr;
    for (std::size_t i = 0; i < baseCount; ++i) {
        Type const* t = asTypeObject(asTuple(basesWord.get())->items()[i]);
        Type const* own = builtinLayout(t);
        // Plain classes have object's layout, which fits with anything and so decides nothing.
        if (own == &objectType) continue;
        // The base that brings the first special layout becomes `base` wherever it is listed:
        // class C(Mixin, list) takes its layout from list, though Mixin comes first in the
        // resolution order.
        if (layout == nullptr) {
            layout = own;
            base = t;
        } else if (own != layout && !isSubtype(own, layout) && !isSubtype(layout, own)) {
            return rt.raise(&typeErrorType, "multiple bases have instance lay-out conflict");
        }
    }
    bool const exception = isExceptionType(base);
    auto* cls = heap.make<ClassObject>(&typeType);
    if (cls == nullptr) return rt.raiseNoMemory();
    cls->name = nameWord.get();
    cls->type.name = asStr(nameWord.get())->text();
    // Exception instances are ExceptionObject records, others are Instance records with an
    // identity field. The flag and the trace function below must both agree with what newInstance
    // allocates.
    cls->type.flags = type_flags::kHeapType | type_flags::kBaseType | (exception ? 0 : type_flags::kIdentityField);
    cls->type.base = base;
    cls->type.trace = exception ? traceException : traceInstance;
    cls->type.slots = instanceSlots;
    cls->dict = namespaceWord.get();
    cls->bases = basesWord.get();
    // A valid empty tuple until the real order is known: the class can be traced or looked up
    // while prepareNamespace allocates.
    cls->mro = emptyTuple();
    // Known before __set_name__ and __init_subclass__ run.
    if (!metaclassWord.get().isEmpty() && asTypeObject(metaclassWord.get()) != &typeType)
        cls->metaclass = metaclassWord.get();
    // Rooted before the first step that can collect. From here on the class is reached through
    // `classWord`, not `cls`.
    RootedWord classWord(heap, Word::object(&cls->type.header));
    if (!prepareNamespace(rt, classWord.get())) return Word();

    // Empty when the bases allow no consistent order, with the exception already raised.
    Word mro = linearise(rt, classWord.get(), basesWord.get());
    if (mro.isEmpty()) return Word();
    asClass(classWord.get())->mro = mro;
    // Lookups made while the order was still empty could be remembered as misses, so they are
    // dropped before the hooks ask.
    classesChanged();
    bool const announced = announceClass(rt, classWord.get(), kwValuesWord.get(), kwNamesWord.get());
    // The hooks may have changed the namespace. This comes before the failure test, so that
    // entries for a class about to be given up go as well.
    classesChanged();
    if (!announced) return Word();
    return classWord.get();
}

Word makeSuper(Runtime& rt, Word, std::span<Word const> arguments, Word keywordNames) {
    if (!keywordNames.isEmpty() && asTuple(keywordNames)->length > 0)
        return rt.raise(&typeErrorType, "super() takes no keyword arguments");
    Word cls;
    Word self;
    // Without arguments the class and the object come from the calling frame; false means that it
    // has already raised.
    if (arguments.empty()) {
        if (!rt.callerClassAndSelf(cls, self)) return Word();
    } else if (arguments.size() == 2) {
        cls = arguments[0];
        self = arguments[1];
    } else {
        return rt.raise(&typeErrorType, "super() takes no arguments or two arguments here");
    }
    if (!isTypeObject(cls)) return rt.raiseFormat(&typeErrorType, "super() argument 1 must be a type, not {}", typeName(cls));
    // The second argument may be an instance of the class, or a subclass of it, as in super(B,
    // cls) within a class method or __new__.
    if (!isInstance(self, asTypeObject(cls)) && !(isTypeObject(self) && isSubtype(asTypeObject(self), asTypeObject(cls))))
        return rt.raise(&typeErrorType, "super(type, obj): obj must be an instance or subtype of type");
    RootedWord keepClass(rt.heap(), cls);
    RootedWord keepSelf(rt.heap(), self);
    auto* super = rt.heap().make<Super>(&superType);
    if (super == nullptr) return rt.raiseNoMemory();
    super->cls = keepClass.get();
    super->self = keepSelf.get();
    return Word::object(&super->header);
}

// Chooses a type whose order to follow, skips to the entry after the named class, takes the first
// match and binds it to the original object. Built-in types in the order have no namespace, so
// their methods are matched by name in the branches.
Word superAttribute(Runtime& rt, Word superWord, Word name) {
    Super const* super = as<Super>(superWord.asObject());
    // super() inside a class method looks along the class's own order.
    // A class that is an instance of the class named (a metaclass's
    // method on its class) looks along its metaclass's order instead.
    bool const throughClass = isClass(super->self) && isSubtype(asTypeObject(super->self), asTypeObject(super->cls));
    // Three cases: a class used as a subclass of the named one supplies its own order, a class
    // used as an instance supplies its metaclass's, and any other object its type's.
    Type const* type = throughClass         ? asTypeObject(super->self)
                       : isClass(super->self) ? classOfObject(super->self.asObject())
                                              : typeOfWord(super->self);
    Word value;
    bool after = false;
    // Only classes made in Python carry an order; for other types the search finds nothing and
    // ends in AttributeError.
    if (isHeapClass(type)) {
        Tuple const* order = asTuple(reinterpret_cast<ClassObject const*>(type)->mro);
        for (std::uint64_t i = 0; i < order->length && value.isEmpty(); ++i) {
            Word const w = order->items()[i];
            // Skips up to and including the named class. With the order D, B, C, object, super(B,
            // d) searches C and then object. If the named class is not in the order, nothing is
            // searched.
            if (!after) {
                after = w == super->cls;
                continue;
            }
            if (isClass(w)) {
                Word found;
                // Any outcome but Ok leaves `value` empty, and the loop goes on to the next class.
                if (tableGet(rt.heap(), rt.budget(), asClass(w)->dict, name, found) == TableOutcome::Ok) value = found;
            } else if (asTypeObject(w) == &typeType && asStr(name)->text() == "__new__") {
                value = Word::object(&typeNewFunction.header);
            } else if (asTypeObject(w) == &typeType && asStr(name)->text() == "__call__") {
                value = Word::object(&typeCallFunction.header);
            } else if (asStr(name)->text() == "__new__" && isDerivableBuiltin(asTypeObject(w))) {
                value = Word::object(&builtinBaseNewFunction.header);
            } else if (asStr(name)->text() == "__init__") {
                // __init__ is matched here for every built-in type in the order, by kind:
                // exceptions store their args, derivable built-ins fill the object inside, and
                // object's does nothing.
                value = Word::object(isExceptionType(asTypeObject(w))        ? &exceptionInitFunction.header
                                     : isDerivableBuiltin(asTypeObject(w)) ? &builtinBaseInitFunction.header
                                                                           : &objectInitFunction.header);
            } else if (Word inside = builtinBase(super->self);
                       !inside.isEmpty() && findMethod(asTypeObject(w), asStr(name)->text()) != nullptr) {
                // list.append and friends through super(): on the object
                // inside, but for OrderedDict's copy of the whole instance.
                bool const wholeCopy = asTypeObject(w) == &orderedDictType && asStr(name)->text() == "copy";
                // Native methods work on the list, dict or other value inside the instance, so
                // that is what gets bound; the whole-instance copy needs the outer object.
                RootedWord keepInside(rt.heap(), wholeCopy ? super->self : inside);
                auto* bound = rt.heap().make<BoundNative>(&boundNativeType);
                if (bound == nullptr) return rt.raiseNoMemory();
                bound->self = keepInside.get();
                bound->function = wholeCopy ? &orderedDictSubclassCopyFunction
                                            : findMethod(asTypeObject(w), asStr(name)->text());
                // Returned at once, because the common ending would bind the function to the outer
                // instance instead.
                return Word::object(&bound->header);
            } else if (asTypeObject(w) == &objectType) {
                // The built-in root is the last resort: reached when no class or built-in base
                // after the named one had the name.
                if (NativeFunction const* f = objectMethod(asStr(name)->text()); f != nullptr)
                    value = Word::object(&f->header);
            }
        }
    }
    if (value.isEmpty())
        return rt.raiseFormat(&attributeErrorType, "'super' object has no attribute '{}'", asStr(name)->text());
    // Python functions, properties and other objects go through normal binding. From a class
    // method there is no instance, so None is passed and the class is the owner.
    if (!(value.isObject() && value.asObject()->type == &nativeFunctionType))
        return bindAttribute(rt, value, throughClass ? Word::none() : super->self,
                             throughClass ? super->self : typeWord(type));
    // __new__ is static: it is returned unbound, and the caller passes the class itself, as in
    // super().__new__(cls).
    if (asStr(name)->text() == "__new__") return value;
    RootedWord keepValue(rt.heap(), value);
    RootedWord keepSelf(rt.heap(), super->self);
    auto* bound = rt.heap().make<BoundNative>(&boundNativeType);
    if (bound == nullptr) return rt.raiseNoMemory();
    bound->self = keepSelf.get();
    bound->function = as<NativeFunction>(keepValue.get().asObject());
    return Word::object(&bound->header);
}

namespace {

// The walk along the order, kept out of classLookup so that a cache hit
// costs little.
[[gnu::noinline]] Word walkClassOrder(Runtime& rt, Type const* type, Word name) {
    // The result is remembered with its cost, so a repeat of this lookup need not walk the order
    // again.
    Word value;
    auto const* cls = reinterpret_cast<ClassObject const*>(type);
    Tuple const* order = asTuple(cls->mro);
    // The drop in the budget over the walk is the lookup's price. If 1000 falls to 994, a charge
    // of 6 is remembered with the result.
    std::int64_t const before = rt.budget().remaining;
    for (std::uint64_t i = 0; i < order->length; ++i) {
        Word const w = order->items()[i];
        // Built-in types are passed over, so an empty result says nothing about their methods.
        // Callers handle those separately.
        if (!isClass(w)) continue;
        if (tableGetName(rt.heap(), rt.budget(), asClass(w)->dict, name, value) == TableOutcome::Ok) {
            rememberLookup(rt.heap(), type, name, value, before - rt.budget().remaining);
            return value;
        }
    }
    // Misses are remembered as well, as an empty word. Code that adds a name to a class must
    // therefore call classesChanged.
    rememberLookup(rt.heap(), type, name, Word(), before - rt.budget().remaining);
    return Word();
}

}  // namespace

// Gives the raw value from the class or its bases, unbound, or an empty word if there is none.
// Callers pass it to bindAttribute when they need a method or descriptor result.
Word classLookup(Runtime& rt, Type const* type, Word name) {
    if (!isHeapClass(type)) return Word();
    Word value;
    std::int64_t charge = 0;
    if (cachedLookup(rt.heap(), type, name, value, charge)) {
        // A hit costs the script as much as the walk did, so its budget doesn't depend on what
        // happens to be cached.
        chargeSilent(rt.budget(), charge);
        return value;
    }
    return walkClassOrder(rt, type, name);
}

// Creates the object without running __init__. The positional arguments matter for exceptions,
// which store them as args; other instances ignore them.
Word newInstance(Runtime& rt, Word cls, std::span<Word const> positional) {
    Heap& heap = rt.heap();
    RootedWord classWord(heap, cls);
    Type const* type = asTypeObject(cls);
    if (isExceptionType(type)) {
        Tuple* args = newTuple(heap, positional.size());
        if (args == nullptr) return rt.raiseNoMemory();
        for (std::size_t i = 0; i < positional.size(); ++i) args->items()[i] = positional[i];
        RootedWord argsWord(heap, Word::object(&args->header));
        ExceptionObject* e = newExceptionObject(rt, asTypeObject(classWord.get()), argsWord.get());
        if (e == nullptr) return rt.raiseNoMemory();
        return Word::object(&e->header);
    }
    auto* object = heap.make<Instance>(asTypeObject(classWord.get()));
    if (object == nullptr) return rt.raiseNoMemory();
    RootedWord instance(heap, Word::object(&object->header));
    std::uint64_t const id = nextObjectId(heap);
    as<Instance>(instance.get().asObject())->identity = id;
    // Three results: empty for failure, None when the class has no built-in value to hold,
    // otherwise the list, dict or other object that the instance wraps.
    Word inside = makeBuiltinInside(rt, asTypeObject(classWord.get()));
    if (inside.isEmpty()) return inside;
    if (!inside.isNone()) as<Instance>(instance.get().asObject())->builtin = inside;
    return instance.get();
}

Word callClass(Runtime& rt, Word cls, std::span<Word const> arguments, Word keywordNames) {
    if (!asClass(cls)->metaclass.isEmpty()) {
        // An empty metaclass means plain `type`. A metaclass that leaves `handled` false has no
        // say in the call, and construction goes on as usual.
        bool handled = false;
        Word made = callThroughMetaclass(rt, cls, arguments, keywordNames, handled);
        if (handled) return made;
    }
    return constructInstance(rt, cls, arguments, keywordNames);
}

// The object comes from one of four places: the class's own __new__, type's for metaclasses, the
// built-in one for immutable values, or newInstance. Then __init__ runs on it, if there is one.
// `arguments` holds positional values followed by keyword values throughout.
Word constructInstance(Runtime& rt, Word cls, std::span<Word const> arguments, Word keywordNames) {
    Heap& heap = rt.heap();
    RootedWord classWord(heap, cls);
    Type const* type = asTypeObject(cls);
    std::size_t const keywords = keywordNames.isEmpty() ? 0 : asTuple(keywordNames)->length;
    Word key = specialName(rt, "__init__");
    if (key.isEmpty()) return Word();
    RootedWord init(heap, classLookup(rt, type, key));
    key = specialName(rt, "__new__");
    if (key.isEmpty()) return Word();
    RootedWord maker(heap, classLookup(rt, type, key));
    RootedWord instance(heap, Word());
    std::vector<Word> all;
    if (!maker.get().isEmpty()) {
        // The bound __new__ doesn't carry the class, so the class is pushed as the first argument.
        // The keyword values stay at the end, where keywordNames expects them.
        Word callable = bindAttribute(rt, maker.get(), Word::none(), classWord.get());
        if (callable.isEmpty()) return callable;
        RootedWord callableWord(heap, callable);
        all.push_back(classWord.get());
        all.insert(all.end(), arguments.begin(), arguments.end());
        instance.set(rt.call(callableWord.get(), all, keywordNames));
        if (instance.get().isEmpty()) return Word();
        // An object of another class is returned as it is, uninitialised.
        if (!isInstance(instance.get(), asTypeObject(classWord.get()))) return instance.get();
    } else if (builtinLayout(type) == &typeType) {
        // A metaclass called without a __new__ of its own: type.__new__.
        if (arguments.size() - keywords != 3) return rt.raise(&typeErrorType, "type.__new__() takes exactly 3 arguments");
        // The first three are the name, the bases and the namespace; whatever follows is keyword
        // values.
        instance.set(newClassOf(rt, classWord.get(), arguments.first(3), arguments.subspan(3), keywordNames));
        if (instance.get().isEmpty()) return Word();
    } else if (isImmutableBuiltin(builtinLayout(type))) {
        // The built-in __new__ takes every argument, then __init__ does.
        instance.set(newWithBuiltinValue(rt, classWord.get(), arguments, keywordNames));
        if (instance.get().isEmpty()) return Word();
    } else {
        bool const builtinInit = isDerivableBuiltin(builtinLayout(type));
        // Without an __init__ of its own, class L(list) uses the built-in one, so L([1, 2]) fills
        // the list inside after the instance is made.
        if (init.get().isEmpty() && builtinInit) init.set(Word::object(&builtinBaseInitFunction.header));
        // With no __init__ at all, arguments would be lost, so they are refused. Exceptions may
        // still take positional ones, which become their args.
        if (init.get().isEmpty() && (keywords > 0 || (!isExceptionType(type) && !arguments.empty())))
            return rt.raiseFormat(&typeErrorType, "{}() takes no arguments", type->name);
        if (isExceptionType(type) && keywords > 0)
            return rt.raiseFormat(&typeErrorType, "{}() takes no keyword arguments", type->name);
        // A derivable built-in starts out empty here and receives its arguments through __init__,
        // so they are not applied twice.
        instance.set(newInstance(rt, classWord.get(),
                                 builtinInit ? std::span<Word const>() : arguments.first(arguments.size() - keywords)));
        if (instance.get().isEmpty()) return Word();
    }
    // Nothing is left to initialise, for example when the class has only a __new__.
    if (init.get().isEmpty()) return instance.get();
    // Most classes take a few arguments: no allocation for those.
    std::array<Word, 8> few{};
    std::span<Word const> withSelf;
    // One slot is for the instance, so seven arguments still fit the array and eight go to the
    // vector. Keyword values count too.
    if (arguments.size() < few.size()) {
        few[0] = instance.get();
        std::copy(arguments.begin(), arguments.end(), few.begin() + 1);
        withSelf = std::span<Word const>(few.data(), arguments.size() + 1);
    } else {
        // The vector may still hold the class-first list built for __new__, so it is cleared.
        all.clear();
        all.push_back(instance.get());
        all.insert(all.end(), arguments.begin(), arguments.end());
        withSelf = all;
    }
    Word result = rt.call(init.get(), withSelf, keywordNames);
    if (result.isEmpty()) return result;
    // __init__ changes the instance in place; a returned value would be dropped unseen, so it is
    // refused.
    if (!result.isNone())
        return rt.raiseFormat(&typeErrorType, "__init__() should return None, not '{}'", typeName(result));
    return instance.get();
}

namespace {

// The data descriptor (property, or an object whose class has __set__ or
// __delete__) the class's metaclass has under `name`, or empty: it comes
// before the class's own attributes.
Word metaclassDataDescriptor(Runtime& rt, Word cls, Word name) {
    Word const meta = asClass(cls)->metaclass;
    if (meta.isEmpty() || !isClass(meta)) return Word();
    RootedWord onMeta(rt.heap(), classLookup(rt, asTypeObject(meta), name));
    // A plain function is never a data descriptor, so the common case ends without the fuller
    // check.
    if (onMeta.get().isEmpty() || isFunction(onMeta.get())) return Word();
    // Empty can also mean that the check raised, so callers test hasPending after an empty result.
    return isDataDescriptor(rt, onMeta.get()) ? onMeta.get() : Word();
}

}  // namespace

// `found` tells apart two kinds of empty result: still true, an exception is raised; false,
// nothing has the name and the caller must report that. It starts true, so the early failure
// returns need not set it.
Word instanceAttribute(Runtime& rt, Word object, Word name, bool& found) {
    found = true;
    std::string_view const text = asStr(name)->text();
    // For a class the order is: the built-in names, a data descriptor on the metaclass, the
    // class's own resolution order, other metaclass attributes, then object's methods.
    if (isClass(object)) {
        ClassObject const* cls = asClass(object);
        if (text == "__name__") return cls->name;
        if (text == "__bases__") return cls->bases;
        if (text == "__mro__") return cls->mro;
        if (text == "__class__") return typeWord(classOfObject(object.asObject()));
        if (text == "__dict__") {
            // A copy: a class's namespace changes only through attribute
            // assignment, which keeps the lookup caches right.
            Table* copy = tableCopy(rt.heap(), rt.budget(), cls->dict, &dictType);
            return copy == nullptr ? rt.raiseNoMemory() : Word::object(&copy->header);
        }
        if (text == "__base__") return asTuple(cls->bases)->length > 0 ? asTuple(cls->bases)->items()[0] : typeWord(&objectType);
        if (Word const onMeta = metaclassDataDescriptor(rt, object, name); !onMeta.isEmpty())
            return metaclassAttribute(rt, object, name, found);
        if (rt.hasPending()) return Word();
        Word value = classLookup(rt, &cls->type, name);
        // There is no instance, so None is passed and the class is the owner, which is what class
        // methods receive.
        if (!value.isEmpty()) return bindAttribute(rt, value, Word::none(), object);
        if (rt.hasPending()) return Word();
        if (!cls->metaclass.isEmpty()) {
            value = metaclassAttribute(rt, object, name, found);
            if (found || rt.hasPending()) return value;
            // The metaclass lookup cleared it, but object's methods are still to be tried.
            found = true;
        }
        if (NativeFunction const* f = objectMethod(text); f != nullptr) return Word::object(&f->header);
        found = false;
        return Word();
    }
    Type const* type = typeOfWord(object);
    if (!isHeapClass(type)) {
        // Values of built-in types have their attributes resolved elsewhere; nothing is raised
        // here.
        found = false;
        return Word();
    }
    Heap& heap = rt.heap();
    // The common case allocates nothing: a plain attribute in the
    // instance's dict, with no data descriptor of that name on the class.
    Word const onClass = classLookup(rt, type, name);
    // Neither an absent name nor a plain function can be a data descriptor, so the instance's own
    // dict may be asked first.
    bool const plain = onClass.isEmpty() || isFunction(onClass);
    if (plain) {
        Word const dict = *instanceDict(object);
        Word value;
        TableOutcome const o = dict.isEmpty() ? TableOutcome::Missing : tableGetName(heap, rt.budget(), dict, name, value);
        if (o == TableOutcome::Ok) return value;
        // The lookup itself failed, so the exception must go out rather than be taken for a
        // missing attribute.
        if (o == TableOutcome::Raised) return Word();
        // A method: bound at once.
        if (!onClass.isEmpty()) return bindAttribute(rt, onClass, object, typeWord(type));
    }
    // From here `onClass` is either empty or something other than a function. The following steps
    // may allocate or run Python code, so the words are rooted.
    RootedWord keepObject(heap, object);
    RootedWord keepName(heap, name);
    RootedWord attribute(heap, onClass);
    // A data descriptor such as a property beats the instance's dict.
    if (!attribute.get().isEmpty() && !isFunction(attribute.get()) && isDataDescriptor(rt, attribute.get()))
        return bindAttribute(rt, attribute.get(), keepObject.get(), typeWord(type));
    if (rt.hasPending()) return Word();
    Word const dict = *instanceDict(keepObject.get());
    Word value;
    // The plain case has already searched the dict. Otherwise the instance wins over an ordinary
    // class value: with C.x = 5 and c.x = 7, c.x reads 7.
    if (!plain && !dict.isEmpty() && tableGet(heap, rt.budget(), dict, keepName.get(), value) == TableOutcome::Ok)
        return value;
    if (text == "__dict__" && !isExceptionType(type)) {
        // The dict is made on first request and stored in the instance, so changes made through
        // obj.__dict__ show up as attributes.
        if (dict.isEmpty()) {
            Table* fresh = newTable(heap, &dictType);
            if (fresh == nullptr) return rt.raiseNoMemory();
            *instanceDict(keepObject.get()) = Word::object(&fresh->header);
        }
        return *instanceDict(keepObject.get());
    }
    // Class values and descriptors without __set__ or __delete__ come after the instance's dict.
    if (!attribute.get().isEmpty()) return bindAttribute(rt, attribute.get(), keepObject.get(), typeWord(type));
    if (text == "__class__") return typeWord(type);
    if (Word inside = builtinBase(keepObject.get()); !inside.isEmpty()) {
        // The methods of the built-in base work on the object inside, but
        // for OrderedDict's copy, which copies the instance as a whole.
        bool const wholeCopy = text == "copy" && typeOfWord(inside) == &orderedDictType;
        NativeFunction const* const f =
            wholeCopy ? &orderedDictSubclassCopyFunction : findMethod(typeOfWord(inside), text);
        if (f != nullptr) {
            // Binding to the object inside lets list.append and the like work on the real list
            // rather than on the instance wrapped around it.
            RootedWord keepInside(heap, wholeCopy ? keepObject.get() : inside);
            auto* bound = heap.make<BoundNative>(&boundNativeType);
            if (bound == nullptr) return rt.raiseNoMemory();
            bound->self = keepInside.get();
            bound->function = f;
            return Word::object(&bound->header);
        }
    }
    // Object's methods come after the class and its built-in base, so either of them can override
    // one.
    if (NativeFunction const* f = objectMethod(text); f != nullptr && !isExceptionType(type)) {
        auto* bound = heap.make<BoundNative>(&boundNativeType);
        if (bound == nullptr) return rt.raiseNoMemory();
        bound->self = keepObject.get();
        bound->function = f;
        return Word::object(&bound->header);
    }
    // The class's last word on missing attributes.
    Word key = specialName(rt, "__getattr__");
    if (key.isEmpty()) return Word();
    // Reached only when every other place has failed, so attributes that exist never pay for the
    // hook. What it returns or raises is the final result.
    Word fallback = classLookup(rt, type, key);
    if (!fallback.isEmpty() && text != "__getattr__") {
        RootedWord hook(heap, fallback);
        Word bound = bindAttribute(rt, hook.get(), keepObject.get(), typeWord(type));
        if (bound.isEmpty()) return bound;
        Word const argument = keepName.get();
        return rt.call(bound, std::span<Word const>(&argument, 1));
    }
    found = false;
    return Word();
}

// An empty `value` means delete, in both the class and the instance branch. False means that an
// exception is raised. No __setattr__ or __delattr__ hook is consulted here; setInstanceAttribute
// does that first.
bool genericSetAttribute(Runtime& rt, Word object, Word name, Word value) {
    if (isClass(object)) {
        if (Word const onMeta = metaclassDataDescriptor(rt, object, name); !onMeta.isEmpty())
            return setThroughDescriptor(rt, onMeta, object, value);
        if (rt.hasPending()) return false;
        // Any write to or removal from a class's namespace can alter what its subclasses see, so
        // the remembered lookups are dropped; otherwise classLookup would go on giving the old
        // value.
        classesChanged();
        // Classes made earlier from this one do not learn of a hook added
        // now; the class itself does.
        if (!value.isEmpty() && asStr(name)->text() == "__getattribute__")
            asClass(object)->type.flags |= type_flags::kGetattributeHook;
        if (value.isEmpty()) {
            Word old;
            if (tableRemove(rt.heap(), rt.budget(), asClass(object)->dict, name, old) == TableOutcome::Ok) return true;
            rt.raiseFormat(&attributeErrorType, "type object '{}' has no attribute '{}'", asTypeObject(object)->name,
                           asStr(name)->text());
            return false;
        }
        return setItem(rt, asClass(object)->dict, name, value);
    }
    Type const* type = typeOfWord(object);
    if (!isHeapClass(type)) {
        rt.raiseFormat(&attributeErrorType, "'{}' object has no attribute '{}'", type->name, asStr(name)->text());
        return false;
    }
    Heap& heap = rt.heap();
    RootedWord keepObject(heap, object);
    RootedWord keepName(heap, name);
    RootedWord keepValue(heap, value);
    Word attribute = classLookup(rt, type, name);
    // A data descriptor takes the assignment or deletion before the instance's dict is touched,
    // matching the order used for reading.
    if (!attribute.isEmpty() && !isFunction(attribute) && isDataDescriptor(rt, attribute))
        return setThroughDescriptor(rt, attribute, keepObject.get(), keepValue.get());
    if (rt.hasPending()) return false;
    if (instanceDict(keepObject.get())->isEmpty()) {
        // An instance without a dict has no attribute to delete, so none is created just to fail.
        if (keepValue.get().isEmpty()) {
            rt.raiseFormat(&attributeErrorType, "'{}' object has no attribute '{}'", type->name, asStr(name)->text());
            return false;
        }
        Table* dict = newTable(heap, &dictType);
        if (dict == nullptr) return rt.raiseNoMemory(), false;
        *instanceDict(keepObject.get()) = Word::object(&dict->header);
    }
    if (keepValue.get().isEmpty()) {
        Word old;
        if (tableRemove(heap, rt.budget(), *instanceDict(keepObject.get()), keepName.get(), old) == TableOutcome::Ok)
            return true;
        rt.raiseFormat(&attributeErrorType, "'{}' object has no attribute '{}'", type->name,
                       asStr(keepName.get())->text());
        return false;
    }
    // The slot is read again through the rooted object, as the dict may have been created just
    // above.
    return setItem(rt, *instanceDict(keepObject.get()), keepName.get(), keepValue.get());
}

// `handled` is false only for objects whose type is not a Python class, and then nothing is
// raised. Otherwise the return value tells success from an exception.
bool setInstanceAttribute(Runtime& rt, Word object, Word name, Word value, bool& handled) {
    handled = true;
    if (isClass(object)) {
        // The metaclass's own __setattr__ / __delattr__ takes assignments
        // to the class's attributes.
        Word const meta = asClass(object)->metaclass;
        if (meta.isEmpty()) return genericSetAttribute(rt, object, name, value);
        RootedWord keepObject(rt.heap(), object);
        RootedWord keepName(rt.heap(), name);
        RootedWord keepValue(rt.heap(), value);
        RootedWord keepMeta(rt.heap(), meta);
        Word const key = value.isEmpty() ? specialName(rt, "__delattr__") : specialName(rt, "__setattr__");
        if (key.isEmpty()) return false;
        Word const hook = classLookup(rt, asTypeObject(keepMeta.get()), key);
        // Only a hook written as a Python function is called; anything else goes to the generic
        // path.
        if (hook.isEmpty() || !isFunction(hook)) {
            if (rt.hasPending()) return false;
            return genericSetAttribute(rt, keepObject.get(), keepName.get(), keepValue.get());
        }
        std::array<Word, 3> const args{keepObject.get(), keepName.get(), keepValue.get()};
        // The hook is called unbound, so the class comes first: class and name for a delete, with
        // the value added for an assignment.
        return !rt.call(hook, std::span<Word const>(args.data(), keepValue.get().isEmpty() ? 2 : 3)).isEmpty();
    }
    Type const* type = typeOfWord(object);
    if (!isHeapClass(type)) {
        handled = false;
        return false;
    }
    RootedWord keepObject(rt.heap(), object);
    RootedWord keepName(rt.heap(), name);
    RootedWord keepValue(rt.heap(), value);
    Word key = value.isEmpty() ? specialName(rt, "__delattr__") : specialName(rt, "__setattr__");
    if (key.isEmpty()) return false;
    Word hook = classLookup(rt, type, key);
    // Deletions skip the short path and go to the generic one, which reports missing names.
    if (hook.isEmpty() && !keepValue.get().isEmpty()) {
        // The common case: no hook and no data descriptor.
        Word const onClass = classLookup(rt, type, keepName.get());
        // Exceptions are left to the generic path, and so is any class value that is not a
        // function, since it may be a data descriptor.
        if ((onClass.isEmpty() || isFunction(onClass)) && !rt.hasPending() && !isExceptionType(type)) {
            Word dict = *instanceDict(keepObject.get());
            if (dict.isEmpty()) {
                Table* fresh = newTable(rt.heap(), &dictType);
                if (fresh == nullptr) return rt.raiseNoMemory(), false;
                dict = Word::object(&fresh->header);
                *instanceDict(keepObject.get()) = dict;
            } else if (tableReplaceStr(rt.budget(), asTable(dict), keepName.get(), keepValue.get()) ==
                       TableOutcome::Ok) {
                // The key was already there and its value has been replaced. For a new key the
                // code falls through to setItem, which inserts it.
                return true;
            }
            return setItem(rt, dict, keepName.get(), keepValue.get());
        }
    }
    if (hook.isEmpty()) return genericSetAttribute(rt, keepObject.get(), keepName.get(), keepValue.get());
    RootedWord hookWord(rt.heap(), hook);
    Word bound = bindAttribute(rt, hookWord.get(), keepObject.get(), typeWord(type));
    if (bound.isEmpty()) return false;
    // The hook is already bound, so the instance is not among the arguments: the name alone for a
    // delete, name and value for an assignment.
    std::array<Word, 2> const args{keepName.get(), keepValue.get()};
    return !rt.call(bound, std::span<Word const>(args.data(), keepValue.get().isEmpty() ? 1 : 2)).isEmpty();
}

namespace {

// Sets name their subclass: "Bag()", "Bag({1, 2})".
Word setSubclassRepr(Runtime& rt, Word object, Word inside) {
    std::string out(typeOfWord(object)->name);
    // Handled first, because the repr of an empty set is itself a call: the result would be
    // "Bag(set())".
    if (tableSize(asTable(inside)) == 0) return rt.newString(out + "()");
    RootedWord keep(rt.heap(), object);
    // A set can reach itself through an object it holds; the guard cuts the second visit short as
    // "Bag(...)".
    ReprGuard const guard(rt, object);
    if (guard.recursive()) return rt.newString(out + "(...)");
    Word text = reprOf(rt, inside);
    if (text.isEmpty()) return text;
    std::string_view body = asStr(text)->text();
    // Strips the ten characters of "frozenset(" and the final parenthesis: "frozenset({1, 2})" has
    // 17, so 6 remain, "{1, 2}".
    if (body.starts_with("frozenset(")) body = body.substr(10, body.size() - 11);
    out += '(';
    out += body;
    out += ')';
    return rt.newString(out);
}

}  // namespace

// Set kinds and OrderedDict show the subclass's name, while other built-in values print as
// themselves: a list subclass holding 1 and 2 gives "[1, 2]".
Word builtinValueRepr(Runtime& rt, Word object) {
    Word const inside = builtinBase(object);
    if (inside.isEmpty()) return reprOf(rt, object);
    if (isTable(inside) && isSetKind(inside.asObject()->type)) return setSubclassRepr(rt, object, inside);
    if (typeOfWord(inside) == &orderedDictType) {
        std::string out;
        if (!appendOrderedDictRepr(rt, inside, out, 0, typeOfWord(object)->name)) return Word();
        return rt.newString(out);
    }
    return reprOf(rt, inside);
}

// Finds the text for str() or repr(). `found` false with nothing raised means that neither the
// class nor a built-in value inside has a say, and the caller uses the default form.
Word specialText(Runtime& rt, Word object, bool asStrForm, bool& found) {
    found = false;
    Type const* type = typeOfWord(object);
    if (!isHeapClass(type)) return Word();
    Word method;
    // For str, __str__ is tried along the whole order before __repr__. For repr both entries are
    // __repr__, so a miss is just asked again.
    for (std::string_view name : {asStrForm ? std::string_view("__str__") : std::string_view("__repr__"),
                                  std::string_view("__repr__")}) {
        Word key = specialName(rt, name);
        if (key.isEmpty()) return Word();
        method = classLookup(rt, type, key);
        if (!method.isEmpty()) break;
    }
    Word const inside = builtinBase(object);
    // str's own __str__ comes before any __repr__ further along.
    if (asStrForm && isStr(inside) && !method.isEmpty()) {
        // The method found may be either one, so __str__ is asked for again by itself. A str
        // subclass that defines only __repr__ thus still gives its own text for str().
        Word key = specialName(rt, "__str__");
        if (key.isEmpty()) return Word();
        if (classLookup(rt, type, key).isEmpty()) {
            if (rt.hasPending()) return Word();
            found = true;
            return inside;
        }
    }
    if (method.isEmpty()) {
        if (rt.hasPending()) return Word();
        if (inside.isEmpty()) return Word();
        found = true;
        // A set's str is its repr, with the class's name.
        return asStrForm && !isTable(inside) ? strOf(rt, inside) : builtinValueRepr(rt, object);
    }
    found = true;
    Word const self = object;
    // The method is called as found on the class, unbound, with the object as its one argument.
    Word result = rt.call(method, std::span<Word const>(&self, 1));
    if (result.isEmpty()) return result;
    if (!isStr(result))
        return rt.raiseFormat(&typeErrorType, "__{}__ returned non-string (type {})", asStrForm ? "str" : "repr",
                              typeName(result));
    return result;
}

// The view points into the str held by the class's namespace, so it must not be kept after
// __module__ may have been replaced. Empty text means that no module is known.
std::string_view classModule(Runtime& rt, Type const* type) {
    if (!isHeapClass(type)) return "builtins";
    Word key = specialName(rt, "__module__");
    if (key.isEmpty()) {
        // The caller gets text, not an error, so a failure to make the key is dropped instead of
        // left pending.
        rt.clearPending();
        return "";
    }
    Word value;
    // Reads the class's own namespace only; following the order could give the module of a base
    // instead.
    if (tableGet(rt.heap(), rt.budget(), reinterpret_cast<ClassObject const*>(type)->dict, key, value) ==
            TableOutcome::Ok &&
        isStr(value))
        return asStr(value)->text();
    return "";
}

}  // namespace vastrel::script::py
