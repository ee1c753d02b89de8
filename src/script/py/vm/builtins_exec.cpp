// exec, eval, compile, globals, locals, vars and dir.
#include "script/py/vm/builtins_exec.h"

#include "script/py/syntax/ast.h"
#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/call_args.h"
#include "script/py/vm/class_object.h"
#include "script/py/compiler/compiler.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/list.h"
#include "script/py/objects/list_sort.h"
#include "script/py/vm/ops.h"
#include "script/py/syntax/parser.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <array>

namespace vastrel::script::py {

// A native function reads its caller's namespace from the innermost entry of frames_. With no
// frame running, the builtins dict stands in for both globals and locals.
Word Runtime::callerGlobals() const noexcept {
    if (frames_.empty()) return builtins();
    return stack_[frames_.back().base + frame_slot::kGlobals];
}

// A frame with a locals object in its slot hands out that object itself, so writes to it are seen
// by the code. Otherwise a new dict is built from the variable slots on each call, and changing it
// leaves the variables alone. Empty means an exception is set.
Word Runtime::callerLocals() {
    if (frames_.empty()) return builtins();
    Frame const& top = frames_.back();
    Word const locals = stack_[top.base + frame_slot::kLocals];
    if (!locals.isEmpty()) return locals;
    Table* made = newTable(heap_, &dictType);
    if (made == nullptr) return raiseNoMemory();
    RootedWord dict(heap_, Word::object(&made->header));
    // The frame's words stay where they are while the dict grows.
    Frame const frame = frames_.back();
    Code const* code = frame.code;
    Tuple const* varnames = asTuple(code->varnames);
    Tuple const* cellvars = asTuple(code->cellvars);
    Tuple const* freevars = asTuple(code->freevars);
    // The slots from `fast` hold the plain variables, then the cells of cellvars, then those of
    // freevars. With two varnames, one cellvar and one freevar, the cells are at fast[2] and
    // fast[3].
    Word const* fast = stack_.get() + frame.fast;
    // A name can be in both varnames and cellvars, as with a parameter that an inner function
    // uses. Its current value is then in the cell, so the plain slot is passed over.
    auto isCellName = [&](Word name) {
        for (std::uint64_t c = 0; c < cellvars->length; ++c)
            if (asStr(cellvars->items()[c])->text() == asStr(name)->text()) return true;
        return false;
    };
    // An empty value is a variable not assigned yet; it is left out of the dict and counts as
    // success. False therefore means that setItem failed.
    auto add = [&](Word name, Word value) {
        return value.isEmpty() || setItem(*this, dict.get(), name, value);
    };
    for (std::uint64_t i = 0; i < varnames->length; ++i)
        if (!isCellName(varnames->items()[i]) && !add(varnames->items()[i], fast[i])) return Word();
    for (std::uint64_t i = 0; i < cellvars->length; ++i) {
        Word const cell = fast[varnames->length + i];
        // Both the cell slot and the value within the cell may be empty; the first case must be
        // caught before asCell reads through it.
        if (!add(cellvars->items()[i], cell.isEmpty() ? cell : asCell(cell)->value)) return Word();
    }
    for (std::uint64_t i = 0; i < freevars->length; ++i) {
        Word const cell = fast[varnames->length + cellvars->length + i];
        if (!add(freevars->items()[i], cell.isEmpty() ? cell : asCell(cell)->value)) return Word();
    }
    return dict.get();
}

// Runs `code` in a new frame and returns its result, or empty with an exception set. Locals can be
// stored only after the push, since the slot belongs to the new frame, and before runFrames, which
// starts the code. They are rooted here because they are not yet on the stack during the push.
Word Runtime::runCodeWith(Code* code, Word globals, Word locals) {
    Rooted<Code> keepCode(heap_, code);
    RootedWord keepLocals(heap_, locals);
    if (!checkCStack() || !pushModuleFrame(keepCode.get(), globals, true)) return Word();
    stack_[frames_.back().base + frame_slot::kLocals] = keepLocals.get();
    return runFrames();
}

// Compiling is not charged to the script.
Word compileText(Runtime& rt, std::string_view source, std::string_view fileName, bool expression) {
    // The parser and the compiler report through the same issue, so one block below turns a
    // failure of either into an exception.
    SyntaxIssue issue;
    Rooted<Code> code(rt.heap());
    Budget free{kUnmetered};
    AstArena arena(rt.heap());
    ParseOptions parseOptions{fileName};
    parseOptions.mode = expression ? ParseMode::Expression : ParseMode::Module;
    Node* tree = parse(arena, source, parseOptions, issue);
    bool ok = tree != nullptr;
    // Without a tree the compiler is skipped, and the issue left by the parser is the one
    // reported.
    if (ok) {
        CompileOptions const options{fileName};
        ok = expression ? compileExpression(rt.heap(), rt.interns(), free, tree, options, code, issue)
                        : compileModule(rt.heap(), rt.interns(), free, tree, options, code, issue);
    }
    if (!ok) {
        // Running out of memory is not the script's mistake, so it becomes MemoryError instead of
        // SyntaxError.
        if (issue.kind == SyntaxErrorKind::Memory) return rt.raiseNoMemory();
        return rt.raise(&syntaxErrorType, fmt::format("{} ({}, line {})", issue.message,
                                                      issue.fileName.empty() ? fileName : issue.fileName, issue.line));
    }
    return code.word();
}

namespace {

using Args = std::span<Word const>;

// Sets are tables too, so isTable alone is not enough; the type test keeps them out.
bool isDict(Word w) noexcept { return isTable(w) && isSubtype(typeOfWord(w), &dictType); }

// The text of a source argument (str, or bytes as UTF-8).
bool sourceText(Runtime& rt, Word source, std::string_view function, std::string& out) {
    if (isStr(source)) {
        out = asStr(source)->text();
        return true;
    }
    rt.raiseFormat(&typeErrorType, "{}() arg 1 must be a string, bytes or code object", function);
    return false;
}

// exec and eval: source or code, then globals and locals.
Word runIn(Runtime& rt, Args args, Word names, bool evaluate) {
    std::string_view const name = evaluate ? "eval" : "exec";
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, name, {"globals", "locals"})) return Word();
    if (a.positional.empty() || a.positional.size() > 3)
        return rt.raiseFormat(&typeErrorType, "{} expected at {} {} argument{}, got {}", name,
                              a.positional.empty() ? "least" : "most", a.positional.empty() ? 1 : 3,
                              a.positional.empty() ? "" : "s", a.positional.size());
    Word globals = a.positional.size() > 1 ? a.positional[1] : a.named("globals");
    Word locals = a.positional.size() > 2 ? a.positional[2] : a.named("locals");
    // Leaving an argument out and passing None mean the same from here on.
    if (globals.isEmpty()) globals = Word::none();
    if (locals.isEmpty()) locals = Word::none();
    // Globals must be a dict table, as names are looked up and stored in it directly below. Locals
    // may be another table or an instance of a Python class, whose mapping methods are not checked
    // here.
    if (!globals.isNone() && !isDict(globals))
        return rt.raiseFormat(&typeErrorType, "{}() globals must be a dict, not {}", name, typeName(globals));
    if (!locals.isNone() && !isTable(locals) && !isHeapClass(typeOfWord(locals)))
        return rt.raiseFormat(&typeErrorType, "locals must be a mapping");
    RootedWord g(rt.heap(), globals);
    RootedWord l(rt.heap(), locals);
    // With neither namespace given, the caller's two are used. With globals alone, as in eval("x",
    // {"x": 3}), that dict serves as locals too. With locals alone, they are paired with the
    // caller's globals.
    if (g.get().isNone()) {
        g.set(rt.callerGlobals());
        if (l.get().isNone()) {
            l.set(rt.callerLocals());
            // Reading the caller's locals may have to build a dict and can fail, unlike reading
            // its globals.
            if (l.get().isEmpty()) return Word();
        }
    } else if (l.get().isNone()) {
        l.set(g.get());
    }
    // Code run with a dict of its own still finds the builtins.
    Word const key = rt.internString("__builtins__");
    if (key.isEmpty()) return Word();
    Word present;
    // The key is added to the dict the script passed in, so the script can see it there
    // afterwards. An entry that is already present is kept, which lets a script supply its own
    // builtins.
    if (tableGet(rt.heap(), rt.budget(), g.get(), key, present) == TableOutcome::Missing &&
        !setItem(rt, g.get(), key, rt.builtins()))
        return Word();
    RootedWord code(rt.heap(), a.positional[0]);
    // A code object from compile() skips the text steps and runs as it is.
    if (!isCode(code.get())) {
        std::string text;
        if (!sourceText(rt, code.get(), name, text)) return Word();
        if (evaluate) {
            // eval ignores leading blanks and tabs.
            std::size_t const start = text.find_first_not_of(" \t");
            text.erase(0, start == std::string::npos ? text.size() : start);
        }
        code.set(compileText(rt, text, "<string>", evaluate));
        if (code.get().isEmpty()) return Word();
    }
    Word const result = rt.runCodeWith(asCode(code.get()), g.get(), l.get());
    // The empty word must pass through before the choice below, or exec would turn a raised
    // exception into None.
    if (result.isEmpty()) return result;
    return evaluate ? result : Word::none();
}

// Both entry points share runIn; the flag picks the parse mode, the name used in messages, and
// whether the result is kept.
Word builtinExec(Runtime& rt, Word, Args args, Word names) { return runIn(rt, args, names, false); }
Word builtinEval(Runtime& rt, Word, Args args, Word names) { return runIn(rt, args, names, true); }

Word builtinCompile(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "compile", {"source", "filename", "mode", "flags", "dont_inherit", "optimize"}))
        return Word();
    // The position in this array is the argument's position in the call, and the indexes into
    // `values` below rely on it.
    std::array<std::string_view, 6> const order{"source", "filename", "mode", "flags", "dont_inherit", "optimize"};
    std::array<Word, 6> values{};
    if (a.positional.size() > 6)
        return rt.raiseFormat(&typeErrorType, "compile() takes at most 6 arguments ({} given)", a.positional.size());
    // For compile(text, "a.py", mode="exec") the first two values come by position and values[2]
    // by name. Those not given stay empty, which the checks below use to tell them from None.
    for (std::size_t i = 0; i < 6; ++i)
        values[i] = i < a.positional.size() ? a.positional[i] : a.named(order[i]);
    // Only the first three arguments are required; i + 1 gives the position counted from one, as
    // Python's messages do.
    for (std::size_t i = 0; i < 3; ++i)
        if (values[i].isEmpty())
            return rt.raiseFormat(&typeErrorType, "compile() missing required argument '{}' (pos {})", order[i], i + 1);
    // Leaving flags out or passing the integer 0 is accepted; another value raises ValueError
    // instead of being ignored.
    if (!values[3].isEmpty() && !(values[3].isSmallInt() && values[3].smallIntValue() == 0))
        return rt.raise(&valueErrorType, "compile() flags are not supported");
    if (!isStr(values[1]))
        return rt.raiseFormat(&typeErrorType, "compile() argument 'filename' must be str, not {}", typeName(values[1]));
    if (!isStr(values[2]))
        return rt.raiseFormat(&typeErrorType, "compile() argument 'mode' must be str, not {}", typeName(values[2]));
    std::string_view const mode = asStr(values[2])->text();
    if (mode != "exec" && mode != "eval") return rt.raise(&valueErrorType, "compile() mode must be 'exec' or 'eval'");
    // A code object is returned unchanged, but only after filename and mode have passed their
    // checks.
    if (isCode(values[0])) return values[0];
    std::string text;
    if (!sourceText(rt, values[0], "compile", text)) return Word();
    std::string const fileName(asStr(values[1])->text());
    return compileText(rt, text, fileName, mode == "eval");
}

// The result is the namespace dict itself and not a copy, so a script can add global names through
// it.
Word builtinGlobals(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "globals", {}) || !positionalCount(rt, a, "globals", 0, 0)) return Word();
    return rt.callerGlobals();
}

Word builtinLocals(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "locals", {}) || !positionalCount(rt, a, "locals", 0, 0)) return Word();
    return rt.callerLocals();
}

Word builtinVars(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "vars", {})) return Word();
    if (a.positional.size() > 1)
        return rt.raiseFormat(&typeErrorType, "vars expected at most 1 argument, got {}", a.positional.size());
    // Without an argument vars() is the same as locals().
    if (a.positional.empty()) return rt.callerLocals();
    RootedWord object(rt.heap(), a.positional[0]);
    Word const key = rt.internString("__dict__");
    if (key.isEmpty()) return Word();
    Word const d = getAttribute(rt, object.get(), key);
    if (!d.isEmpty()) return d;
    // Only a missing attribute is reworded as TypeError. Another exception, such as one raised by
    // a property's own code, stays pending and reaches the script.
    if (!isInstance(rt.pending(), &attributeErrorType)) return Word();
    rt.clearPending();
    return rt.raise(&typeErrorType, "vars() argument must have __dict__ attribute");
}

// The keys of a dict-like namespace added to a list.
bool addKeys(Runtime& rt, Word list, Word table) {
    // A namespace that is not a table adds nothing and counts as success. False means that the
    // list could not grow; no exception is raised here, so callers must raise MemoryError
    // themselves.
    if (!isTable(table)) return true;
    RootedWord keep(rt.heap(), table);
    std::uint64_t position = 0;
    Word key;
    Word value;
    // Keys that are not strings are skipped, so the list holds only str, which the sort at the end
    // of dir() can compare.
    while (tableNext(asTable(keep.get()), position, key, value))
        if (isStr(key) && !listAppend(rt.heap(), list, key)) return false;
    return true;
}

// Built-in objects keep their methods and attributes outside any __dict__:
// the public names of the built-in types, each kept when the object has it.
constexpr std::array<std::string_view, 106> kBuiltinPublicNames{
    "add", "add_note", "append", "args", "as_integer_ratio", "bit_count", "bit_length", "capitalize", "casefold",
    "center", "clear", "close", "conjugate", "copy", "count", "decode", "denominator", "difference",
    "difference_update", "discard", "encode", "endswith", "expandtabs", "extend", "find", "format", "format_map",
    "from_bytes", "fromhex", "fromkeys", "get", "gi_code", "gi_frame", "gi_running", "gi_suspended", "gi_yieldfrom",
    "hex", "imag", "index", "indices", "insert", "intersection", "intersection_update", "is_integer", "isalnum",
    "isalpha", "isascii", "isdecimal", "isdigit", "isdisjoint", "isidentifier", "islower", "isnumeric",
    "isprintable", "isspace", "issubset", "issuperset", "istitle", "isupper", "items", "join", "keys", "ljust",
    "lower", "lstrip", "maketrans", "mapping", "numerator", "partition", "pop", "popitem", "real", "remove",
    "removeprefix", "removesuffix", "replace", "reverse", "rfind", "rindex", "rjust", "rpartition", "rsplit",
    "rstrip", "send", "setdefault", "sort", "split", "splitlines", "start", "startswith", "step", "stop", "strip",
    "swapcase", "symmetric_difference", "symmetric_difference_update", "throw", "title", "to_bytes", "translate",
    "union", "update", "upper", "values", "with_traceback", "zfill",
};

// Tries the listed names by real attribute lookups, so a name shows up only when the object or its
// type answers to it. Unlike addKeys, false here means an exception is already set.
bool addBuiltinNames(Runtime& rt, Word list, Word object) {
    RootedWord keep(rt.heap(), object);
    for (std::string_view name : kBuiltinPublicNames) {
        RootedWord key(rt.heap(), rt.internString(name));
        if (key.get().isEmpty()) return false;
        // Class methods (dict.fromkeys, int.from_bytes) are found on the type.
        bool found = false;
        for (Word holder : {keep.get(), typeWord(typeOfWord(keep.get()))}) {
            if (!getAttribute(rt, holder, key.get()).isEmpty()) {
                found = true;
                break;
            }
            // AttributeError means "not here" and is cleared so that the next holder can be tried;
            // another exception ends the search and stays pending.
            if (!isInstance(rt.pending(), &attributeErrorType)) return false;
            rt.clearPending();
        }
        if (!found) continue;
        if (!listAppend(rt.heap(), list, key.get())) return rt.raiseNoMemory(), false;
    }
    return true;
}

Word builtinDir(Runtime& rt, Word, Args args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "dir", {})) return Word();
    if (a.positional.size() > 1)
        return rt.raiseFormat(&typeErrorType, "dir expected at most 1 argument, got {}", a.positional.size());
    List* made = newList(rt.heap(), 0);
    if (made == nullptr) return rt.raiseNoMemory();
    RootedWord list(rt.heap(), Word::object(&made->header));
    // An empty object stands for a call without argument, which lists the caller's locals.
    RootedWord object(rt.heap(), a.positional.empty() ? Word() : a.positional[0]);
    if (object.get().isEmpty()) {
        Word const locals = rt.callerLocals();
        // Two failures meet here: callerLocals has already raised its exception, while addKeys has
        // not, so MemoryError is raised only when nothing is pending.
        if (locals.isEmpty() || !addKeys(rt, list.get(), locals)) return rt.hasPending() ? Word() : rt.raiseNoMemory();
    } else {
        Word const key = rt.internString("__dict__");
        if (key.isEmpty()) return Word();
        Word const own = getAttribute(rt, object.get(), key);
        // Having no __dict__ is normal for built-in objects, so the exception from the lookup is
        // dropped and the search goes on to the class.
        if (own.isEmpty()) rt.clearPending();
        if (!own.isEmpty() && !addKeys(rt, list.get(), own)) return rt.raiseNoMemory();
        // The attributes of the class and its bases, for instances and classes.
        Word cls = isClass(object.get()) ? object.get() : typeWord(typeOfWord(object.get()));
        // A module shows just the names in its own __dict__, so the walk over classes is switched
        // off.
        if (isModule(object.get())) cls = Word();
        RootedWord mro(rt.heap(), Word());
        if (!cls.isEmpty() && isClass(cls)) {
            Word const mroKey = rt.internString("__mro__");
            if (mroKey.isEmpty()) return Word();
            mro.set(getAttribute(rt, cls, mroKey));
            if (mro.get().isEmpty()) rt.clearPending();
        }
        if (isTuple(mro.get())) {
            // Follows the method resolution order, so inherited names are included. An overridden
            // name is added once per class that defines it; the set below removes the repeats.
            for (std::uint64_t i = 0; i < asTuple(mro.get())->length; ++i) {
                Word const base = asTuple(mro.get())->items()[i];
                if (!isClass(base)) continue;
                Word const d = getAttribute(rt, base, key);
                if (d.isEmpty()) {
                    rt.clearPending();
                    continue;
                }
                if (!addKeys(rt, list.get(), d)) return rt.raiseNoMemory();
            }
        }
    }
    if (!object.get().isEmpty()) {
        // An instance of a list subclass is probed through the list inside it, so names such as
        // append are listed beside those its class defines. Instances of Python classes without
        // such an object got their names from the walk above.
        Word const inside = builtinBase(object.get());
        Word const probe = inside.isEmpty() ? object.get() : inside;
        if (!isClass(probe) && !isModule(probe) && !isHeapClass(typeOfWord(probe)) &&
            !addBuiltinNames(rt, list.get(), probe))
            return Word();
    }
    // Unique and sorted, as CPython gives them.
    Table* seen = newTable(rt.heap(), &setType);
    if (seen == nullptr) return rt.raiseNoMemory();
    RootedWord unique(rt.heap(), Word::object(&seen->header));
    // The names go through a set and back: ["b", "a", "b"] leaves two keys, which refill the
    // emptied list and are sorted to ["a", "b"]. The set must be complete before the list is
    // cleared, since it then holds the only copy.
    for (std::uint64_t i = 0; i < asList(list.get())->length; ++i)
        if (tableSet(rt.heap(), rt.budget(), unique.get(), asList(list.get())->items()[i], Word::none()) !=
            TableOutcome::Ok)
            return rt.raiseNoMemory();
    listClear(asList(list.get()));
    std::uint64_t position = 0;
    Word k;
    Word v;
    while (tableNext(asTable(unique.get()), position, k, v))
        if (!listAppend(rt.heap(), list.get(), k)) return rt.raiseNoMemory();
    if (!stableSort(rt, list.get(), Word::none(), false)) return Word();
    return list.get();
}

// Makes a constant function object with static storage, so its address can be put in a dict
// without a heap allocation.
#define VASTREL_NATIVE(var, name, fn) NativeFunction const var{{&nativeFunctionType}, name, fn}
VASTREL_NATIVE(execFunction, "exec", builtinExec);
VASTREL_NATIVE(evalFunction, "eval", builtinEval);
VASTREL_NATIVE(compileFunction, "compile", builtinCompile);
VASTREL_NATIVE(globalsFunction, "globals", builtinGlobals);
VASTREL_NATIVE(localsFunction, "locals", builtinLocals);
VASTREL_NATIVE(varsFunction, "vars", builtinVars);
VASTREL_NATIVE(dirFunction, "dir", builtinDir);
#undef VASTREL_NATIVE

}  // namespace

// Stops at the first failure and leaves the names added so far in the dict. The dict is rooted
// because interning names and adding entries can allocate.
bool installExecBuiltins(Runtime& rt, Word builtins) {
    RootedWord b(rt.heap(), builtins);
    for (NativeFunction const* f : {&execFunction, &evalFunction, &compileFunction, &globalsFunction,
                                    &localsFunction, &varsFunction, &dirFunction}) {
        Word key = rt.internString(f->name);
        if (key.isEmpty() || !setItem(rt, b.get(), key, Word::object(&f->header))) return false;
    }
    return true;
}

}  // namespace vastrel::script::py
