// sorted, min, max and the remaining names of the builtins module.
#include "script/py/vm/builtins_more.h"

#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/builtins_exec.h"
#include "script/py/vm/call_args.h"
#include "script/py/vm/builtins_min.h"
#include "script/py/vm/class_object.h"
#include "script/py/objects/container_methods.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/exceptions_more.h"
#include "script/py/objects/list.h"
#include "script/py/objects/list_sort.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/slices.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_access.h"
#include "script/py/vm/vm_objects.h"

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// A new list of the iterable's items.
Word listOf(Runtime& rt, Word iterable) {
    Word const w = iterable;
    return rt.call(typeWord(&listType), std::span<Word const>(&w, 1));
}

Word builtinSorted(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (a.positional.size() != 1)
        return rt.raiseFormat(&typeErrorType, "sorted expected 1 argument, got {}", a.positional.size());
    if (!onlyKeywords(rt, a, "sort", {"key", "reverse"})) return Word();
    RootedWord list(rt.heap(), listOf(rt, a.positional[0]));
    if (list.get().isEmpty()) return Word();
    // list.sort reads key and reverse.
    NativeFunction const* sort = findContainerMethod(&listType, "sort");
    if (sort->call(rt, list.get(), args.subspan(1), names).isEmpty()) return Word();
    return list.get();
}

// min and max: `greater` picks the item that compares greater.
Word minMax(Runtime& rt, Args args, Word names, bool greater) {
    std::string_view const name = greater ? "max" : "min";
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, name, {"key", "default"})) return Word();
    if (a.positional.empty())
        return rt.raiseFormat(&typeErrorType, "{} expected at least 1 argument, got 0", name);
    RootedWord key(rt.heap(), a.named("key"));
    if (key.get().isNone()) key.set(Word());
    RootedWord fallback(rt.heap(), a.named("default"));
    if (a.positional.size() > 1 && !fallback.get().isEmpty())
        return rt.raiseFormat(&typeErrorType, "Cannot specify a default for {}() with multiple positional arguments",
                              name);
    RootedWord source(rt.heap(), Word());
    if (a.positional.size() == 1) {
        source.set(a.positional[0]);
    } else {
        Tuple* t = newTuple(rt.heap(), a.positional.size());
        if (t == nullptr) return rt.raiseNoMemory();
        for (std::size_t i = 0; i < a.positional.size(); ++i) t->items()[i] = a.positional[i];
        source.set(Word::object(&t->header));
    }
    RootedWord iterator(rt.heap(), getIterator(rt, source.get()));
    if (iterator.get().isEmpty()) return Word();
    RootedWord best(rt.heap(), Word());
    RootedWord bestKey(rt.heap(), Word());
    RootedWord item(rt.heap(), Word());
    for (;;) {
        item.set(nextItem(rt, iterator.get()));
        if (item.get().isEmpty()) return Word();
        if (item.get().isUnbound()) break;
        Word k = item.get();
        if (!key.get().isEmpty()) {
            Word const x = item.get();
            k = rt.call(key.get(), std::span<Word const>(&x, 1));
            if (k.isEmpty()) return Word();
        }
        if (best.get().isEmpty()) {
            best.set(item.get());
            bestKey.set(k);
            continue;
        }
        RootedWord keepK(rt.heap(), k);
        Word const r = compareOperation(rt, greater ? CompareOp::Greater : CompareOp::Less, k, bestKey.get());
        if (r.isEmpty()) return Word();
        int const t = truth(rt, r);
        if (t < 0) return Word();
        if (t == 1) {
            best.set(item.get());
            bestKey.set(keepK.get());
        }
    }
    if (!best.get().isEmpty()) return best.get();
    if (!fallback.get().isEmpty()) return fallback.get();
    return rt.raiseFormat(&valueErrorType, "{}() arg is an empty sequence", name);
}

Word builtinMax(Runtime& rt, Word, Args args, Word names) { return minMax(rt, args, names, true); }
Word builtinMin(Runtime& rt, Word, Args args, Word names) { return minMax(rt, args, names, false); }

// exit() and quit(): only ever raise SystemExit, whose code the host reads.
Word builtinExit(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "exit", {}) || !positionalCount(rt, a, "exit", 0, 1)) return Word();
    return raiseSystemExit(rt, a.positional.empty() ? Word::none() : a.positional[0]);
}

// __import__(name, globals, locals, fromlist, level): through the module
// finder like an import statement, never from anywhere else.
Word builtinImport(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "__import__", {"name", "globals", "locals", "fromlist", "level"})) return Word();
    if (a.positional.size() > 5)
        return rt.raiseFormat(&typeErrorType, "__import__() takes at most 5 arguments ({} given)", a.positional.size());
    std::array<std::string_view, 5> const order{"name", "globals", "locals", "fromlist", "level"};
    std::array<Word, 5> values{};
    for (std::size_t i = 0; i < 5; ++i) values[i] = i < a.positional.size() ? a.positional[i] : a.named(order[i]);
    if (values[0].isEmpty()) return rt.raise(&typeErrorType, "__import__() missing required argument 'name' (pos 1)");
    if (!isStr(values[0]))
        return rt.raiseFormat(&typeErrorType, "__import__() argument 1 must be str, not {}", typeName(values[0]));
    if (asStr(values[0])->byteLength == 0) return rt.raise(&valueErrorType, "Empty module name");
    Word const fromList = values[3].isEmpty() ? Word::none() : values[3];
    Word const level = values[4].isEmpty() ? Word::smallInt(0) : values[4];
    Word const globals = values[1].isEmpty() ? Word::none() : values[1];
    return MachineAccess::importName(rt, values[0], fromList, level, globals);
}

Word callSlice(Runtime& rt, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "slice", {})) return Word();
    if (a.positional.empty()) return rt.raise(&typeErrorType, "slice expected at least 1 argument, got 0");
    if (a.positional.size() > 3)
        return rt.raiseFormat(&typeErrorType, "slice expected at most 3 arguments, got {}", a.positional.size());
    if (a.positional.size() == 1) return makeSlice(rt, Word::none(), a.positional[0], Word::none());
    return makeSlice(rt, a.positional[0], a.positional[1], a.positional.size() == 3 ? a.positional[2] : Word::none());
}

#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(sortedFunction, "sorted", builtinSorted);
VASTREL_NATIVE(maxFunction, "max", builtinMax);
VASTREL_NATIVE(minFunction, "min", builtinMin);
VASTREL_NATIVE(exitFunction, "exit", builtinExit);
VASTREL_NATIVE(quitFunction, "quit", builtinExit);
VASTREL_NATIVE(importFunction, "__import__", builtinImport);
#undef VASTREL_NATIVE

bool add(Runtime& rt, Word builtins, std::string_view name, Word value) {
    RootedWord keep(rt.heap(), value);
    Word key = rt.internString(name);
    return !key.isEmpty() && setItem(rt, builtins, key, keep.get());
}

}  // namespace

bool installMoreBuiltins(Runtime& rt, Word builtins) {
    RootedWord b(rt.heap(), builtins);
    for (NativeFunction const* f :
         {&sortedFunction, &maxFunction, &minFunction, &exitFunction, &quitFunction, &importFunction})
        if (!add(rt, b.get(), f->name, Word::object(&f->header))) return false;
    if (!add(rt, b.get(), "__build_class__", Word::object(&buildClassFunction.header))) return false;
    if (!add(rt, b.get(), "Ellipsis", ellipsis())) return false;
    // Class bodies run by exec with a globals dict of their own find their
    // module name here, as in CPython.
    if (!add(rt, b.get(), "__name__", rt.internString("builtins"))) return false;
    if (!add(rt, b.get(), "slice", typeWord(&sliceType))) return false;
    for (Type const* t : moreExceptionTypes())
        if (!add(rt, b.get(), t->name, typeWord(t))) return false;
    if (!add(rt, b.get(), "EnvironmentError", typeWord(&osErrorType))) return false;
    if (!add(rt, b.get(), "IOError", typeWord(&osErrorType))) return false;
    return installExecBuiltins(rt, b.get());
}

Word sliceRepr(Runtime& rt, Word slice) {
    RootedWord keep(rt.heap(), slice);
    std::string out = "slice(";
    Slice const* s = as<Slice>(slice.asObject());
    for (Word const part : {s->start, s->stop, s->step}) {
        if (out.size() > 6) out += ", ";
        if (!appendText(rt, part, false, out)) return Word();
        s = as<Slice>(keep.get().asObject());
    }
    out += ')';
    return rt.newString(out);
}

Word ellipsisRepr(Runtime& rt, Word) { return rt.internString("Ellipsis"); }

Word sliceAttribute(Runtime& rt, Word slice, Word name) {
    Slice const* s = as<Slice>(slice.asObject());
    std::string_view const attribute = asStr(name)->text();
    if (attribute == "start") return s->start;
    if (attribute == "stop") return s->stop;
    if (attribute == "step") return s->step;
    return rt.raiseFormat(&attributeErrorType, "'slice' object has no attribute '{}'", attribute);
}

namespace {

// A method of a built-in type reached through the type: called with the
// instance first.
struct MethodDescriptor {
    Object header;
    Type const* owner;
    NativeFunction const* function;
};

Word callDescriptor(Runtime& rt, Word callable, Args args, Word names) {
    auto const* d = as<MethodDescriptor>(callable.asObject());
    std::size_t const keywords = names.isEmpty() ? 0 : asTuple(names)->length;
    if (args.size() <= keywords)
        return rt.raiseFormat(&typeErrorType, "unbound method {}.{}() needs an argument", d->owner->name,
                              d->function->name);
    if (!isSubtype(typeOfWord(args[0]), d->owner))
        return rt.raiseFormat(&typeErrorType, "descriptor '{}' for '{}' objects doesn't apply to a '{}' object",
                              d->function->name, d->owner->name, typeName(args[0]));
    // The instance of a subclass works on the built-in value inside it.
    Word const self = builtinBase(args[0]);
    return d->function->call(rt, self.isEmpty() ? args[0] : self, args.subspan(1), names);
}

Word descriptorRepr(Runtime& rt, Word self) {
    auto const* d = as<MethodDescriptor>(self.asObject());
    return rt.newString(fmt::format("<method '{}' of '{}' objects>", d->function->name, d->owner->name));
}

Type const methodDescriptorType{{&typeType}, "method_descriptor", type_flags::kNoScan, nullptr, nullptr,
                                {.repr = descriptorRepr, .call = callDescriptor}};

}  // namespace

Word builtinTypeAttribute(Runtime& rt, Type const* type, std::string_view name, bool& found) {
    found = true;
    if (name == "__base__") return type == &objectType ? Word::none() : typeWord(type->base ? type->base : &objectType);
    // The chain of built-in bases, so that code walking a class's bases
    // (dispatch on type, for one) treats built-in types as it treats classes.
    if (name == "__bases__" || name == "__mro__") {
        bool const whole = name == "__mro__";
        std::uint64_t length = 0;
        for (Type const* t = type; t != nullptr; t = t == &objectType ? nullptr : (t->base ? t->base : &objectType))
            ++length;
        if (!whole) length = type == &objectType ? 0 : 1;
        Tuple* t = newTuple(rt.heap(), length);
        if (t == nullptr) return rt.raiseNoMemory();
        Type const* at = whole ? type : (type->base ? type->base : &objectType);
        for (std::uint64_t i = 0; i < length; ++i) {
            t->items()[i] = typeWord(at);
            at = at->base ? at->base : &objectType;
        }
        return Word::object(&t->header);
    }
    if (type != &typeType) {
        if (NativeFunction const* f = findMethod(type, name); f != nullptr) {
            auto* d = rt.heap().make<MethodDescriptor>(&methodDescriptorType);
            if (d == nullptr) return rt.raiseNoMemory();
            d->owner = type;
            d->function = f;
            return Word::object(&d->header);
        }
    }
    found = false;
    return Word();
}

Word callMoreTypes(Runtime& rt, Type const* type, Args args, Word names, bool& handled) {
    handled = type == &sliceType;
    if (handled) return callSlice(rt, args, names);
    return Word();
}

}  // namespace vastrel::script::py
