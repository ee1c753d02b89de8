// The sys, io and builtins modules.
#include "script/py/modules/library_modules.h"

#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/builtins_min.h"
#include "script/py/vm/call_args.h"
#include "script/py/vm/descriptors.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/exceptions_more.h"
#include "script/py/modules/io_module.h"
#include "script/py/objects/list.h"
#include "script/py/objects/literal_objects.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <array>
#include <limits>

namespace vastrel::script::py {
namespace {

using Args = std::span<Word const>;

// sys.stdout and sys.stderr: both write to the runtime's output.
struct PortOutput {
    Object header;
};

// Takes one positional argument and no keywords; splitCallArgs separates the two kinds first. A
// failed check returns an empty Word with the error pending, the convention the functions below
// follow as well. The self argument is ignored because stdout and stderr share one output.
Word outputWrite(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "write", {}) || !positionalCount(rt, a, "write", 1, 1)) return Word();
    if (!isStr(a.positional[0]))
        return rt.raiseFormat(&typeErrorType, "write() argument must be str, not {}", typeName(a.positional[0]));
    rt.write(asStr(a.positional[0])->text());
    // The result is the length held by the string object, so write("abc") returns 3.
    return Word::smallInt(static_cast<std::int64_t>(asStr(a.positional[0])->length));
}

// PortOutput holds nothing but its header, so there is no buffered text to push out here.
Word outputFlush(Runtime&, Word, Args, Word) { return Word::none(); }

NativeFunction const outputWriteFunction{{&nativeFunctionType}, "write", outputWrite};
NativeFunction const outputFlushFunction{{&nativeFunctionType}, "flush", outputFlush};

// Handles reads such as sys.stdout.write by matching the name against the two native functions and
// binding the match to self. A new bound object is made on each read. Names other than write and
// flush raise AttributeError.
Word outputAttribute(Runtime& rt, Word self, Word name) {
    std::string_view const attribute = asStr(name)->text();
    NativeFunction const* f = attribute == "write" ? &outputWriteFunction
                              : attribute == "flush" ? &outputFlushFunction
                                                     : nullptr;
    if (f == nullptr)
        return rt.raiseFormat(&attributeErrorType, "'TextIOWrapper' object has no attribute '{}'", attribute);
    // self is rooted because making the bound object allocates. The function needs no root: it is
    // a static object outside the heap.
    RootedWord keep(rt.heap(), self);
    auto* bound = rt.heap().make<BoundNative>(&boundNativeType);
    if (bound == nullptr) return rt.raiseNoMemory();
    bound->self = keep.get();
    bound->function = f;
    return Word::object(&bound->header);
}

Word outputRepr(Runtime& rt, Word) { return rt.newString("<output of the script>"); }

// Both sys.stdout and sys.stderr are instances of this type, and writeToFile recognises them by
// the address of this object. It must therefore stay a single definition.
Type const portOutputType{{&typeType}, "TextIOWrapper", 0, nullptr, nullptr,
                          {.repr = outputRepr, .getAttribute = outputAttribute}};

// --- sys ---------------------------------------------------------------

Word sysExit(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "exit", {}) || !positionalCount(rt, a, "exit", 0, 1)) return Word();
    // Called without an argument, exit() acts as exit(None).
    return raiseSystemExit(rt, a.positional.empty() ? Word::none() : a.positional[0]);
}

Word sysGetrecursionlimit(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "getrecursionlimit", {}) || !positionalCount(rt, a, "getrecursionlimit", 0, 0))
        return Word();
    // Reports the runtime's own depth limit, so a value given earlier to setrecursionlimit does
    // not show up here.
    return Word::smallInt(static_cast<std::int64_t>(rt.maxDepth()));
}

// Accepted and ignored: the depth limit belongs to the host.
Word sysSetrecursionlimit(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "setrecursionlimit", {}) || !positionalCount(rt, a, "setrecursionlimit", 1, 1))
        return Word();
    Word const n = a.positional[0];
    if (!n.isSmallInt())
        return rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(n));
    // The argument is still checked although it is not stored: 0 raises ValueError, while 1 is
    // accepted and changes nothing.
    if (n.smallIntValue() < 1) return rt.raise(&valueErrorType, "recursion limit must be greater or equal than 1");
    return Word::none();
}

Word sysGetIntMaxStrDigits(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "get_int_max_str_digits", {}) || !positionalCount(rt, a, "get_int_max_str_digits", 0, 0))
        return Word();
    return Word::smallInt(static_cast<std::int64_t>(rt.maxIntDigits()));
}

// The limit belongs to the interpreter: it holds for every later call.
Word sysSetIntMaxStrDigits(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    // The limit may come by position or as maxdigits. When the keyword is present the allowed
    // positional count drops from exactly 1 to exactly 0, so giving both is an error and line-up
    // of the two sources is never needed.
    if (!onlyKeywords(rt, a, "set_int_max_str_digits", {"maxdigits"}) ||
        !positionalCount(rt, a, "set_int_max_str_digits", a.named("maxdigits").isEmpty() ? 1 : 0,
                         a.named("maxdigits").isEmpty() ? 1 : 0))
        return Word();
    Word const n = a.positional.empty() ? a.named("maxdigits") : a.positional[0];
    std::int64_t digits = 0;
    // Bools are converted like ints: False gives 0 and passes the range check below, while True
    // gives 1 and is refused there. A big int cannot fit the C int range, so it is reported as an
    // overflow without looking at its value.
    if (n.isSmallInt())
        digits = n.smallIntValue();
    else if (n.isBool())
        digits = n == Word::trueWord() ? 1 : 0;
    else if (isBigInt(n))
        return rt.raise(&overflowErrorType, "Python int too large to convert to C int");
    else
        return rt.raiseFormat(&typeErrorType, "'{}' object cannot be interpreted as an integer", typeName(n));
    // Accepted values are 0 and 640 up to 2147483647. For example 639 and -1 raise ValueError, 640
    // passes, and 2147483648 raises OverflowError.
    if (digits > 0x7FFFFFFF) return rt.raise(&overflowErrorType, "Python int too large to convert to C int");
    if (digits < 0 || (digits > 0 && digits < 640))
        return rt.raise(&valueErrorType, "maxdigits must be 0 or larger than 640");
    rt.setMaxIntDigits(static_cast<std::uint64_t>(digits));
    return Word::none();
}

// Formats the exception into one string first and writes it in a single step at the end, so a
// failure while formatting leaves the file untouched.
Word sysPrintException(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "print_exception", {"file", "chain"}) || !positionalCount(rt, a, "print_exception", 1, 2))
        return Word();
    // A second positional argument takes precedence over the file keyword. The file is rooted
    // because testing chain and formatting the traceback both come before its use.
    RootedWord file(rt.heap(), a.positional.size() == 2 ? a.positional[1] : a.named("file"));
    // chain=False leaves the causes and contexts out, as a failed call's
    // report does, so a script can log the same text.
    Word const chainArgument = a.named("chain");
    // truth gives a negative number when the test itself raised, which is why the result is kept
    // as an int with three cases and not as a bool. A missing chain counts as 1.
    int const chain = chainArgument.isEmpty() ? 1 : truth(rt, chainArgument);
    if (chain < 0) return Word();
    Word const exception = a.positional[0];
    std::string text;
    if (exception.isNone()) {
        text = "NoneType: None\n";
    } else {
        if (!isException(exception))
            return rt.raiseFormat(&typeErrorType, "print_exception(): Exception expected for value, {} found",
                                  typeName(exception));
        if (!(chain != 0 ? formatTraceback(rt, exception, text) : formatOwnTraceback(rt, exception, text)))
            return Word();
    }
    // A missing file is turned into None, which writeToFile sends to the runtime's output.
    if (!writeToFile(rt, file.get().isEmpty() ? Word::none() : file.get(), text)) return Word();
    return Word::none();
}

// Declared ahead of its definition because sysExcInfo needs it.
Word tupleOf(Runtime& rt, std::initializer_list<Word> items);

// (type, value, traceback) of the exception being handled, or three Nones.
Word sysExcInfo(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "exc_info", {}) || !positionalCount(rt, a, "exc_info", 0, 0)) return Word();
    // The handled exception is rooted across the interning and the attribute lookup that follow,
    // since it is used again for the result.
    RootedWord handled(rt.heap(), rt.handled());
    if (handled.get().isEmpty() || handled.get().isNone() || !isException(handled.get()))
        return tupleOf(rt, {Word::none(), Word::none(), Word::none()});
    Word const name = rt.internString("__traceback__");
    if (name.isEmpty()) return Word();
    // The traceback is read through the normal attribute path, so this step can fail; an empty
    // result passes its pending error on.
    RootedWord traceback(rt.heap(), getAttribute(rt, handled.get(), name));
    if (traceback.get().isEmpty()) return Word();
    return tupleOf(rt, {typeWord(typeOfWord(handled.get())), handled.get(), traceback.get()});
}

// Builds a static function object: the header names nativeFunctionType, followed by the
// script-visible name and the C++ function. ModuleMaker::set later stores the address of that
// header in a module's dict, so these objects must outlive the runtime's use of them.
#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(sysExitFunction, "exit", sysExit);
VASTREL_NATIVE(sysGetrecursionlimitFunction, "getrecursionlimit", sysGetrecursionlimit);
VASTREL_NATIVE(sysSetrecursionlimitFunction, "setrecursionlimit", sysSetrecursionlimit);
VASTREL_NATIVE(sysPrintExceptionFunction, "print_exception", sysPrintException);
VASTREL_NATIVE(sysGetIntMaxStrDigitsFunction, "get_int_max_str_digits", sysGetIntMaxStrDigits);
VASTREL_NATIVE(sysSetIntMaxStrDigitsFunction, "set_int_max_str_digits", sysSetIntMaxStrDigits);
VASTREL_NATIVE(sysExcInfoFunction, "exc_info", sysExcInfo);
#undef VASTREL_NATIVE

// A module object with a fresh dict, registered under its name.
class ModuleMaker {
public:
    // The constructor has no way to report a failed interning of the name, so start() tests for
    // it. The order of use is start(), then set() for the contents, then finish() to register the
    // module.
    ModuleMaker(Runtime& rt, std::string_view name)
        : rt_(rt), name_(rt.heap(), rt.internString(name)), dict_(rt.heap()), module_(rt.heap()) {}

    // Without an argument the module gets a new dict. A dict passed in is used directly, so later
    // set() calls and attribute writes on the module reach that same table.
    bool start(Word dict = Word()) {
        if (name_.get().isEmpty()) return false;
        if (dict.isEmpty()) {
            Table* t = newTable(rt_.heap(), &dictType);
            if (t == nullptr) return rt_.raiseNoMemory(), false;
            dict = Word::object(&t->header);
        }
        // The dict is rooted before the module object is allocated, because nothing else refers to
        // a newly made one yet.
        dict_.set(dict);
        auto* m = rt_.heap().make<Module>(&moduleType);
        if (m == nullptr) return rt_.raiseNoMemory(), false;
        m->name = name_.get();
        m->dict = dict_.get();
        module_.set(Word::object(&m->header));
        return true;
    }
    // An empty value is taken as the failure of whatever produced it and gives false with that
    // error still pending. Callers can therefore pass the result of internString or emptyList
    // straight in. The value is rooted before the key is interned, since interning may allocate.
    bool set(std::string_view key, Word value) {
        RootedWord keep(rt_.heap(), value);
        if (keep.get().isEmpty()) return false;
        Word k = rt_.internString(key);
        return !k.isEmpty() && setItem(rt_, dict_.get(), k, keep.get());
    }
    bool set(NativeFunction const& f) { return set(f.name, Word::object(&f.header)); }
    Word finish() {
        // This is the step that puts the module in the runtime's module table; until then it is
        // held by this object's root.
        if (!setItem(rt_, rt_.modules(), name_.get(), module_.get())) return Word();
        return module_.get();
    }
    // Gives the module without registering it. makeSys uses this for sys.implementation, which
    // becomes an attribute of sys and gets no entry in the module table from here.
    [[nodiscard]] Word module() const noexcept { return module_.get(); }

private:
    Runtime& rt_;
    RootedWord name_;
    RootedWord dict_;
    RootedWord module_;
};

Word emptyList(Runtime& rt) {
    List* l = newList(rt.heap(), 0);
    return l == nullptr ? rt.raiseNoMemory() : Word::object(&l->header);
}

// The tuple is allocated before the items are stored and the items are not rooted here. Callers
// must keep heap values reachable themselves, as sysExcInfo does with the exception and its
// traceback.
Word tupleOf(Runtime& rt, std::initializer_list<Word> items) {
    Tuple* t = newTuple(rt.heap(), items.size());
    if (t == nullptr) return rt.raiseNoMemory();
    std::size_t i = 0;
    for (Word w : items) t->items()[i++] = w;
    return Word::object(&t->header);
}

// sys.version_info: a tuple whose fields are also attributes.
template <std::size_t Field>
Word versionField(Runtime& rt, Word, std::span<Word const> arguments, Word) {
    // The getter receives the version_info instance as its single argument, and plainValue yields
    // the tuple inside it. The length test guards the index: minor is versionField<1>, so it needs
    // at least two items and reads 11 from (3, 11, 0, 'final', 0).
    Word const fields = arguments.size() == 1 ? plainValue(arguments[0]) : Word();
    if (fields.isEmpty() || !isTuple(fields) || asTuple(fields)->length <= Field)
        return rt.raise(&typeErrorType, "a version_info field needs the version_info");
    return asTuple(fields)->items()[Field];
}

// The template index ties each name to its place in the tuple built by makeVersionInfo's caller.
// Names and indexes must change together with that tuple.
NativeFunction const versionFields[] = {
    {{&nativeFunctionType}, "major", versionField<0>},        {{&nativeFunctionType}, "minor", versionField<1>},
    {{&nativeFunctionType}, "micro", versionField<2>},        {{&nativeFunctionType}, "releaselevel", versionField<3>},
    {{&nativeFunctionType}, "serial", versionField<4>},
};

// Builds a class at run time and returns one instance of it: a namespace dict is filled with a
// property per field, the class is made from it with tuple as its base, and the given values
// become the instance's tuple content.
Word makeVersionInfo(Runtime& rt, Word values) {
    RootedWord keep(rt.heap(), values);
    Table* table = newTable(rt.heap(), &dictType);
    if (table == nullptr) return rt.raiseNoMemory();
    RootedWord ns(rt.heap(), Word::object(&table->header));
    for (NativeFunction const& f : versionFields) {
        Word const getter = Word::object(&f.header);
        // Wrapping the getter in a property makes version_info.major run it with the instance as
        // argument, instead of handing back the function.
        RootedWord field(rt.heap(), callType(rt, &propertyType, std::span<Word const>(&getter, 1), Word()));
        if (field.get().isEmpty()) return Word();
        RootedWord key(rt.heap(), rt.internString(f.name));
        if (key.get().isEmpty() || !setItem(rt, ns.get(), key.get(), field.get())) return Word();
    }
    RootedWord module(rt.heap(), rt.internString("sys"));
    // Sets __module__ explicitly, so the class belongs to sys whatever code happens to be running
    // during the import.
    RootedWord moduleKey(rt.heap(), rt.internString("__module__"));
    if (module.get().isEmpty() || moduleKey.get().isEmpty() || !setItem(rt, ns.get(), moduleKey.get(), module.get()))
        return Word();
    RootedWord bases(rt.heap(), tupleOf(rt, {typeWord(&tupleType)}));
    RootedWord name(rt.heap(), rt.internString("version_info"));
    if (bases.get().isEmpty() || name.get().isEmpty()) return Word();
    // These are the arguments of type(name, bases, namespace). The plain array does not root them;
    // the three RootedWords above do.
    std::array<Word, 3> const classArguments{name.get(), bases.get(), ns.get()};
    RootedWord cls(rt.heap(), callType(rt, &typeType, classArguments, Word()));
    if (cls.get().isEmpty()) return Word();
    std::array<Word, 1> const value{keep.get()};
    return newWithBuiltinValue(rt, cls.get(), value, Word());
}

Word makeSys(Runtime& rt) {
    ModuleMaker sys(rt, "sys");
    if (!sys.start() || !sys.set("__name__", rt.internString("sys"))) return Word();
    // This root first holds the plain tuple and then the version_info instance made from it. It
    // lives for the whole function because the instance is stored twice, in implementation.version
    // and in sys.version_info.
    RootedWord versionInfo(rt.heap(), Word());
    {
        Word const final = rt.internString("final");
        if (final.isEmpty()) return Word();
        RootedWord keep(rt.heap(), final);
        versionInfo.set(
            tupleOf(rt, {Word::smallInt(3), Word::smallInt(11), Word::smallInt(0), keep.get(), Word::smallInt(0)}));
        if (versionInfo.get().isEmpty()) return Word();
        versionInfo.set(makeVersionInfo(rt, versionInfo.get()));
        if (versionInfo.get().isEmpty()) return Word();
    }
    // A second maker builds the namespace for sys.implementation. finish() is deliberately absent
    // for it, so it does not become an importable module.
    ModuleMaker implementation(rt, "implementation");
    if (!implementation.start() || !implementation.set("name", rt.internString("vastrel")) ||
        !implementation.set("version", versionInfo.get()))
        return Word();
    // The largest signed 64-bit value, 9223372036854775807. An empty result is reported here as
    // lack of memory.
    Word const maxsize = intFromMagnitude(rt.heap(), false, std::numeric_limits<std::int64_t>::max());
    if (maxsize.isEmpty()) return rt.raiseNoMemory();
    if (!sys.set("maxsize", maxsize)) return Word();
    auto* out = rt.heap().make<PortOutput>(&portOutputType);
    if (out == nullptr) return rt.raiseNoMemory();
    if (!sys.set("stdout", Word::object(&out->header))) return Word();
    // A second object is made for stderr, so sys.stdout and sys.stderr are distinct to a script
    // although both write to the same output.
    out = rt.heap().make<PortOutput>(&portOutputType);
    if (out == nullptr) return rt.raiseNoMemory();
    if (!sys.set("stderr", Word::object(&out->header))) return Word();
    // The conditions run from left to right and stop at the first failure, so a value is created
    // only after the one before it is held by the rooted dict. modules is the same table that
    // finish() writes to, which is how sys.modules comes to contain sys itself.
    if (!sys.set("modules", rt.modules()) || !sys.set("path", emptyList(rt)) || !sys.set("argv", emptyList(rt)) ||
        !sys.set("version", rt.internString("3.11.0 (vastrel)")) || !sys.set("version_info", versionInfo.get()) ||
        !sys.set("implementation", implementation.module()) || !sys.set("byteorder", rt.internString("little")) ||
        !sys.set(sysExitFunction) || !sys.set(sysGetrecursionlimitFunction) || !sys.set(sysSetrecursionlimitFunction) ||
        !sys.set(sysPrintExceptionFunction) || !sys.set(sysExcInfoFunction) ||
        !sys.set(sysGetIntMaxStrDigitsFunction) || !sys.set(sysSetIntMaxStrDigitsFunction))
        return Word();
    return sys.finish();
}

Word makeIo(Runtime& rt) { return makeIoModule(rt); }

Word makeBuiltinsModule(Runtime& rt) {
    ModuleMaker builtins(rt, "builtins");
    // Passes the interpreter's builtins dict, so no new table is made and nothing is copied.
    if (!builtins.start(rt.builtins())) return Word();
    return builtins.finish();
}

}  // namespace

// Picks the maker by exact name. An empty result has two meanings, and failed tells them apart: it
// stays false for a name this function does not know, and is set when a known module could not be
// made.
Word makeLibraryModule(Runtime& rt, std::string_view name, bool& failed) {
    failed = false;
    Word made;
    if (name == "sys")
        made = makeSys(rt);
    else if (name == "io")
        made = makeIo(rt);
    else if (name == "builtins")
        made = makeBuiltinsModule(rt);
    else
        return Word();
    failed = made.isEmpty();
    return made;
}

bool writeToFile(Runtime& rt, Word file, std::string_view text) {
    // The test is on the object's type, so a PortOutput saved under another name or held in a
    // variable is recognised too. These cases write directly and skip the attribute lookup and the
    // string object.
    if (file.isNone() || (file.isObject() && file.asObject()->type == &portOutputType)) {
        rt.write(text);
        return true;
    }
    RootedWord keep(rt.heap(), file);
    Word const name = rt.internString("write");
    if (name.isEmpty()) return false;
    RootedWord write(rt.heap(), getAttribute(rt, keep.get(), name));
    if (write.get().isEmpty()) return false;
    Word const s = rt.newString(text);
    if (s.isEmpty()) return false;
    // What the script's write method returns is ignored; only an empty result, meaning it raised,
    // makes this fail.
    return !rt.call(write.get(), std::span<Word const>(&s, 1)).isEmpty();
}

}  // namespace vastrel::script::py
