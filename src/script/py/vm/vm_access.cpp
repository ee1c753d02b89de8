// The longer instruction bodies of the virtual machine.
#include "script/py/vm/vm_access.h"

#include "script/py/objects/table_probe.h"

#include "script/py/objects/arrays.h"
#include "script/py/vm/builtins_min.h"
#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/class_object.h"
#include "script/py/objects/dict_views.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/frame.h"
#include "script/py/objects/list.h"
#include "script/py/vm/ops.h"
#include "script/py/vm/runtime.h"
#include "script/py/vm/special_methods.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/table_probe.h"
#include "script/py/objects/text_format.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <fmt/format.h>

namespace vastrel::script::py {

// These are the bodies of instructions that need more than a few steps: name access, building
// containers and functions, unpacking, raising, imports, with blocks and spreading call arguments.
// The functions keep no state of their own; they read and write the frame slots and operand stack
// slots passed in, and reach the heap, the budget and the pending exception through the runtime.
// Failure is reported by an empty Word or false with an exception pending, so a caller must test
// the result before going on. Stack slots count as roots for the heap, while objects held just in
// C++ variables are put in a RootedWord before further work that may allocate. The larger bodies
// lean on the smaller ones: spreading a call uses extendList and buildSequence, and filling a dict
// or set goes through addToTable.
Word MachineAccess::callNative(Runtime& rt, Word callable, Word const* arguments, std::size_t count, Word names) {
    return rt.call(callable, std::span<Word const>(arguments, count), names);
}

namespace {

// tableGetName with the str probe inline: names are looked up on every
// instruction that reads a global.
[[gnu::always_inline]] inline TableOutcome nameIn(Runtime& rt, Word table, Word name, Word& value) {
    // A key that is not a str needs the general hashing and comparing of tableGet, so it skips the
    // inline probe.
    if (!isStr(name)) return tableGet(rt.heap(), rt.budget(), table, name, value);
    Table const* t = asTable(table);
    StrProbe const p = probeStrKey(t, name);
    // An unsure probe has settled neither presence nor absence, so the general lookup must decide.
    // Treating it as missing could hide a name that is there.
    if (p.unsure) return tableGet(rt.heap(), rt.budget(), table, name, value);
    // The inline path bypasses tableGet, so it charges its own probes here, and does so before the
    // miss test so that a failed lookup costs budget too.
    tableChargeProbes(rt.budget(), t, p.probes);
    if (p.entry < 0) return TableOutcome::Missing;
    value = tableEntryValue(t, p.entry);
    return TableOutcome::Ok;
}

}  // namespace

// Searches locals, then globals, then builtins, and the first table that holds the name wins. An
// outcome other than Ok just moves the search on, so after three misses the NameError is raised
// here.
Word MachineAccess::lookupName(Runtime& rt, Word const* frame, Word name, bool useLocals) {
    Word value;
    Word const locals = frame[frame_slot::kLocals];
    // Locals take part when the instruction asks for them and the frame has such a namespace. An
    // empty slot means there is none, and it must not be handed to the table lookup.
    if (useLocals && !locals.isEmpty()) {
        TableOutcome o = nameIn(rt, locals, name, value);
        if (o == TableOutcome::Ok) return value;
    }
    if (nameIn(rt, frame[frame_slot::kGlobals], name, value) == TableOutcome::Ok) return value;
    if (nameIn(rt, frame[frame_slot::kBuiltins], name, value) == TableOutcome::Ok) return value;
    return rt.raiseFormat(&nameErrorType, "name '{}' is not defined", asStr(name)->text());
}

// Picks a single target, locals if asked for and present, else globals, so a store never reaches
// the builtins table. Assigning a name that exists in builtins therefore shadows it rather than
// changing it.
bool MachineAccess::storeName(Runtime& rt, Word const* frame, Word name, Word value, bool useLocals) {
    Word const locals = frame[frame_slot::kLocals];
    Word const target = useLocals && !locals.isEmpty() ? locals : frame[frame_slot::kGlobals];
    return setItem(rt, target, name, value);
}

// Chooses the same target as storeName and does not fall back to another namespace: with locals in
// use, deleting a name that exists just in globals is a NameError.
bool MachineAccess::deleteName(Runtime& rt, Word const* frame, Word name, bool useLocals) {
    Word const locals = frame[frame_slot::kLocals];
    Word const target = useLocals && !locals.isEmpty() ? locals : frame[frame_slot::kGlobals];
    Word old;
    if (tableRemove(rt.heap(), rt.budget(), target, name, old) == TableOutcome::Ok) return true;
    rt.raiseFormat(&nameErrorType, "name '{}' is not defined", asStr(name)->text());
    return false;
}

Word MachineAccess::unboundLocal(Runtime& rt, Word name) {
    return rt.raiseFormat(&unboundLocalErrorType,
                          "cannot access local variable '{}' where it is not associated with a value",
                          asStr(name)->text());
}

// The index counts cell variables first and free variables after them. With 2 cellvars, index 1 is
// cellvars[1] and is reported as an unbound local, while index 3 is freevars[1] and gets the free
// variable message.
Word MachineAccess::unboundDeref(Runtime& rt, Code const* code, std::uint32_t index) {
    std::uint64_t const cells = asTuple(code->cellvars)->length;
    if (index < cells) return unboundLocal(rt, asTuple(code->cellvars)->items()[index]);
    return rt.raiseFormat(&nameErrorType,
                          "cannot access free variable '{}' where it is not associated with a value in "
                          "enclosing scope",
                          asStr(asTuple(code->freevars)->items()[index - cells])->text());
}

// Builds a tuple or list of the n words at `items`.
Word MachineAccess::buildSequence(Runtime& rt, Word const* items, std::uint32_t n, bool list) {
    // Nothing here roots the words at items, so the caller must keep them reachable across the
    // allocation, as stack slots do. Both branches keep the order, items[0] becoming element 0.
    if (list) {
        List* made = newList(rt.heap(), n);
        if (made == nullptr) return rt.raiseNoMemory();
        for (std::uint32_t i = 0; i < n; ++i) made->items()[i] = items[i];
        return Word::object(&made->header);
    }
    if (n == 0) return emptyTuple();
    Tuple* made = newTuple(rt.heap(), n);
    if (made == nullptr) return rt.raiseNoMemory();
    for (std::uint32_t i = 0; i < n; ++i) made->items()[i] = items[i];
    return Word::object(&made->header);
}

// For a map, items holds 2 * n words in key, value order, so entry 1 is items[2] and items[3]. For
// a set it holds n words, and each is stored as a key with None as its value.
Word MachineAccess::buildTable(Runtime& rt, Word const* items, std::uint32_t n, bool map) {
    Table* made = newTable(rt.heap(), map ? &dictType : &setType);
    if (made == nullptr) return rt.raiseNoMemory();
    // Adding entries can allocate, so the new table is rooted first and read back through the root
    // from then on.
    RootedWord table(rt.heap(), Word::object(&made->header));
    for (std::uint32_t i = 0; i < n; ++i) {
        Word const key = map ? items[2 * i] : items[i];
        Word const value = map ? items[2 * i + 1] : Word::none();
        if (!addToTable(rt, table.get(), key, value)) return Word();
    }
    return table.get();
}

// Turns a table outcome into the matching Python exception, so that the callers need just a bool.
// It serves dicts and sets alike; a set passes None as the value.
bool MachineAccess::addToTable(Runtime& rt, Word table, Word key, Word value) {
    switch (tableSet(rt.heap(), rt.budget(), table, key, value)) {
    case TableOutcome::Ok: return true;
    case TableOutcome::Unhashable:
        rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(key));
        return false;
    case TableOutcome::TooDeep: rt.raiseRecursionError(); return false;
    // Raised means an exception is already pending, for example from a key's own hash or
    // comparison code. Raising another one here would hide it.
    case TableOutcome::Raised: return false;
    default: rt.raiseNoMemory(); return false;
    }
}

void MachineAccess::wrongOperand(Runtime& rt, std::string_view instruction) {
    rt.raiseFormat(&typeErrorType, "bad compiled code: {} got an operand of the wrong kind", instruction);
}

// Checks the keyword names operand of a call before it is used: a tuple of strings, no longer than
// the count of arguments. With count 3, two names fit and four do not. The loop stops at the first
// entry that is not a str.
bool MachineAccess::keywordNamesFit(Runtime& rt, Word names, std::uint32_t count, std::string_view instruction) {
    bool fits = isTuple(names) && asTuple(names)->length <= count;
    for (std::uint64_t i = 0; fits && i < asTuple(names)->length; ++i) fits = isStr(asTuple(names)->items()[i]);
    if (!fits) wrongOperand(rt, instruction);
    return fits;
}

// Joins pieces that must already be strings; nothing is converted here. The check covers all items
// before any text is built, so a bad operand gives a TypeError and not a misread object.
Word MachineAccess::buildString(Runtime& rt, Word const* items, std::uint32_t n) {
    for (std::uint32_t i = 0; i < n; ++i)
        if (!isStr(items[i])) return wrongOperand(rt, "BuildString"), Word();
    // The items are stack slots (roots): the text goes straight into the heap.
    StrOutcome outcome{};
    Str* s = newJoinedStr(rt.heap(), Word(), items, n, outcome);
    if (s == nullptr) return rt.raiseNoMemory();
    return Word::object(&s->header);
}

Word MachineAccess::formatValue(Runtime& rt, Word value, std::uint32_t how, Word spec) {
    // An empty spec means that the field has no format spec and is allowed; one that is present
    // must be a str.
    if (!spec.isEmpty() && !isStr(spec)) return wrongOperand(rt, "FormatValue"), Word();
    // Just the low two bits of the operand choose the conversion, so a value of 6 acts as 2.
    return formatField(rt, value, how & 3, spec);
}

// Pushes the n items of the sequence, the first on top; false when raised.
bool MachineAccess::unpack(Runtime& rt, Word sequence, std::uint32_t n, Word* out) {
    Word const* items = nullptr;
    std::uint64_t length = 0;
    if (isTuple(sequence)) {
        items = asTuple(sequence)->items();
        length = asTuple(sequence)->length;
    } else if (isList(sequence)) {
        items = asList(sequence)->items();
        length = asList(sequence)->length;
    }
    // Tuples and lists have a known length, so a mismatch is found before any slot is written. The
    // iterator path further down learns the length as it goes and may have filled some slots when
    // it fails.
    if (items != nullptr) {
        if (length < n) {
            rt.raiseFormat(&valueErrorType, "not enough values to unpack (expected {}, got {})", n, length);
            return false;
        }
        if (length > n) {
            rt.raiseFormat(&valueErrorType, "too many values to unpack (expected {})", n);
            return false;
        }
        // Each item is an iterator step, as over any other iterable.
        for (std::uint32_t i = 0; i < n; ++i)
            if (!chargeStep(rt.budget())) return rt.raiseBudgetExceeded(), false;
        // Reversed so that the first item ends on top of the stack. For n = 3 and items a, b, c
        // the slots become out[2] = a, out[1] = b, out[0] = c.
        for (std::uint32_t i = 0; i < n; ++i) out[n - 1 - i] = items[i];
        return true;
    }
    // Rejects what has no way to be iterated, so that the message speaks of unpacking. Instances
    // of heap classes are let through, since getIterator has to find out whether they can be
    // iterated.
    if (!isStr(sequence) && !isTable(sequence) && typeOfWord(sequence) != &rangeType &&
        typeOfWord(sequence)->slots.iterate == nullptr && typeOfWord(sequence) != &sequenceIteratorType &&
        typeOfWord(sequence) != &rangeIteratorType && !isGenerator(sequence) &&
        !isHeapClass(typeOfWord(sequence))) {
        rt.raiseFormat(&typeErrorType, "cannot unpack non-iterable {} object", typeName(sequence));
        return false;
    }
    // The items go straight into the stack slots, which are roots.
    RootedWord iterator(rt.heap(), getIterator(rt, sequence));
    if (iterator.get().isEmpty()) return false;
    // Runs n + 1 times on purpose: the last step stores nothing and only checks that the iterator
    // is finished. For n = 2 a third item gives the "too many" error, and so an endless iterator
    // is stopped after one extra step.
    for (std::uint32_t i = 0; i <= n; ++i) {
        Word item = nextItem(rt, iterator.get());
        // An empty Word means the step raised, an unbound one that the iterator is exhausted. The
        // two must be told apart, or an error in the iterator would look like its normal end.
        if (item.isEmpty()) return false;
        if (item.isUnbound()) {
            if (i == n) return true;
            rt.raiseFormat(&valueErrorType, "not enough values to unpack (expected {}, got {})", n, i);
            return false;
        }
        if (i == n) {
            rt.raiseFormat(&valueErrorType, "too many values to unpack (expected {})", n);
            return false;
        }
        out[n - 1 - i] = item;
    }
    return true;
}

// The exception a raise statement names: an instance, or a class
// called without arguments.
Word MachineAccess::exceptionOf(Runtime& rt, Word value, bool cause) {
    // The cause flag changes just the wording of the error for a value that is neither an
    // exception class nor an exception instance.
    if (isTypeObject(value) && isExceptionType(asTypeObject(value))) {
        // A class defined in Python is called as any call would call it,
        // so that its own __init__ (or its bases') runs.
        if (isHeapClass(asTypeObject(value))) return rt.call(value, {});
        return callType(rt, asTypeObject(value), {}, Word());
    }
    if (isException(value)) return value;
    return rt.raise(&typeErrorType,
                    cause ? "exception causes must derive from BaseException" : "exceptions must derive from BaseException");
}

// Raises in every path. The result is true just for a bare raise that found a handled exception to
// raise again, and false for a newly raised exception and for all errors.
bool MachineAccess::raiseStatement(Runtime& rt, Word* items, std::uint32_t count) {
    if (count == 0) {
        Word const handled = rt.handled();
        if (handled.isNone() || handled.isEmpty()) {
            rt.raise(&runtimeErrorType, "No active exception to reraise");
            return false;
        }
        rt.raiseException(handled);
        return true;
    }
    // The items stay on the stack (roots) while the exception is made.
    Word exception = exceptionOf(rt, items[0], false);
    if (exception.isEmpty()) return false;
    // Written back to the stack so that the new exception is rooted while the cause, which may
    // also be made by calling a class, is built.
    items[0] = exception;
    if (count == 2) {
        Word cause = items[1];
        // None is a valid cause and is stored as it is: "raise X from None" makes no cause
        // exception, yet still sets suppressContext below, which hides the earlier exception when
        // the error is shown.
        if (!cause.isNone()) {
            cause = exceptionOf(rt, cause, true);
            if (cause.isEmpty()) return false;
        }
        asException(items[0])->cause = cause;
        asException(items[0])->suppressContext = 1;
    }
    rt.raiseException(items[0]);
    return false;
}

Word MachineAccess::makeFunction(Runtime& rt, Word const* frame, Word* items, std::uint32_t flags) {
    // items: [defaults] [keyword defaults] [closure] code, all on the stack.
    {
        // This block only checks the operands and the second pass below consumes them. Both walk
        // the items in the same order, so a new optional item must be added to both at the same
        // place. With defaults and a closure, items[0] is the defaults, items[1] the closure and
        // items[2] the code.
        std::uint32_t k = 0;
        bool sound = true;
        if ((flags & kMakeDefaults) != 0) sound = sound && isTuple(items[k++]);
        if ((flags & kMakeKeywordDefaults) != 0) {
            sound = sound && isTable(items[k]) && isDictKind(typeOfWord(items[k]));
            ++k;
        }
        Word const closure = (flags & kMakeClosure) != 0 ? items[k++] : Word();
        sound = sound && isCode(items[k]);
        if (sound) {
            // A closure holds one cell for every free name of the code.
            std::uint64_t const free = asTuple(asCode(items[k])->freevars)->length;
            // Without a closure the code must have no free names, otherwise its derefs would read
            // cells that do not exist.
            if (closure.isEmpty()) {
                sound = free == 0;
            } else {
                sound = isTuple(closure) && asTuple(closure)->length == free;
                for (std::uint64_t i = 0; sound && i < free; ++i) sound = isCell(asTuple(closure)->items()[i]);
            }
        }
        if (!sound) return wrongOperand(rt, "MakeFunction"), Word();
    }
    auto* f = rt.heap().make<Function>(&functionType);
    if (f == nullptr) return rt.raiseNoMemory();
    std::uint32_t k = 0;
    if ((flags & kMakeDefaults) != 0) f->defaults = items[k++];
    if ((flags & kMakeKeywordDefaults) != 0) f->keywordDefaults = items[k++];
    if ((flags & kMakeClosure) != 0) f->closure = items[k++];
    Code const* code = asCode(items[k]);
    f->code = items[k];
    f->name = code->name;
    f->qualifiedName = code->qualifiedName;
    f->globals = frame[frame_slot::kGlobals];
    // None stands as the module until the lookup of __name__ in the globals succeeds, and remains
    // if they have no such entry.
    f->module = Word::none();
    Word module;
    // Interning the key and searching the globals come after the function is made, so it is rooted
    // here and reached through the root afterwards.
    RootedWord keep(rt.heap(), Word::object(&f->header));
    Word key = rt.internString("__name__");
    if (key.isEmpty()) return Word();
    if (tableGet(rt.heap(), rt.budget(), frame[frame_slot::kGlobals], key, module) == TableOutcome::Ok)
        asFunction(keep.get())->module = module;
    return keep.get();
}

namespace {

// The absolute name of a relative import: the importing module's package
// (itself when it is a package, else its parent), up `level` - 1 packages,
// then the name. False with ImportError raised.
bool resolveRelative(Runtime& rt, std::string_view name, std::int64_t level, Word globals, std::string& out) {
    std::string package;
    if (isTable(globals)) {
        Word moduleName, path;
        Word const nameKey = rt.internString("__name__");
        if (nameKey.isEmpty()) return false;
        if (tableGet(rt.heap(), rt.budget(), globals, nameKey, moduleName) == TableOutcome::Ok && isStr(moduleName)) {
            package = asStr(moduleName)->text();
            Word const pathKey = rt.internString("__path__");
            if (pathKey.isEmpty()) return false;
            // A module with __path__ is a package and is its own starting point. Any other module
            // starts from its parent: "a.b.c" becomes "a.b", and a top-level name such as "main"
            // becomes empty, which is the "no known parent" error below.
            if (tableGet(rt.heap(), rt.budget(), globals, pathKey, path) != TableOutcome::Ok) {
                std::size_t const dot = package.rfind('.');
                package.resize(dot == std::string::npos ? 0 : dot);
            }
        }
    }
    if (package.empty()) {
        rt.raise(&importErrorType, "attempted relative import with no known parent package");
        return false;
    }
    // Level 1 means the package itself, so the loop climbs level - 1 times. From package "a.b",
    // level 2 and name "d" give "a.d", while level 3 fails because "a" has no parent left.
    for (std::int64_t up = 1; up < level; ++up) {
        std::size_t const dot = package.rfind('.');
        if (dot == std::string::npos) {
            rt.raise(&importErrorType, "attempted relative import beyond top-level package");
            return false;
        }
        package.resize(dot);
    }
    // An empty name is the form "from . import x", where the package itself is the module wanted.
    out = name.empty() ? package : package + "." + std::string(name);
    return true;
}

}  // namespace

// Gives the word the import statement binds or takes names from. A level that is not a positive
// small int is treated as an absolute import.
Word MachineAccess::importName(Runtime& rt, Word name, Word fromList, Word level, Word globals) {
    if (level.isSmallInt() && level.smallIntValue() > 0) {
        std::string absolute;
        if (!resolveRelative(rt, asStr(name)->text(), level.smallIntValue(), globals, absolute)) return Word();
        // A relative import always names what it takes (from . import x),
        // so it gives the module itself.
        return rt.importModule(absolute);
    }
    std::string_view const dotted = asStr(name)->text();
    Word module = rt.importModule(dotted);
    if (module.isEmpty()) return module;
    // None and an empty tuple both mean that no names are taken, as in a plain "import a.b".
    bool const wantsNames = !fromList.isNone() && !(isTuple(fromList) && asTuple(fromList)->length == 0);
    std::size_t const dot = dotted.find('.');
    if (wantsNames || dot == std::string_view::npos) return module;
    // A plain "import a.b.c" binds the top package, so after the full path was imported this asks
    // for "a" alone. With names wanted, or no dot in the name, the module already in hand is the
    // answer.
    return rt.importModule(dotted.substr(0, dot));
}

// Looks for the name in the module's dict first and then tries it as a submodule, so "from a
// import b" can load "a.b". An object that is not a module is simply asked for the attribute.
Word MachineAccess::importFrom(Runtime& rt, Word module, Word name) {
    if (isModule(module)) {
        Word value;
        if (tableGet(rt.heap(), rt.budget(), asModule(module)->dict, name, value) == TableOutcome::Ok) return value;
        std::string const full = fmt::format("{}.{}", asStr(asModule(module)->name)->text(), asStr(name)->text());
        RootedWord keep(rt.heap(), module);
        Word sub = rt.importModule(full);
        if (!sub.isEmpty()) return sub;
        Word const failure = rt.takePending();
        // Just a ModuleNotFoundError becomes the "cannot import name" error. Any other failure,
        // such as an exception thrown while the submodule's body ran, is raised again so that its
        // real cause stays visible.
        if (!isInstance(failure, &moduleNotFoundErrorType)) return rt.raiseException(failure);
        Word file;
        Word key = rt.internString("__file__");
        if (key.isEmpty()) return Word();
        std::string where = "unknown location";
        if (tableGet(rt.heap(), rt.budget(), asModule(keep.get())->dict, key, file) == TableOutcome::Ok &&
            isStr(file))
            where = asStr(file)->text();
        // A module still running its body may simply not have reached the definition yet, so this
        // case gets its own message pointing to a circular import.
        if (rt.isInitializing(keep.get()))
            return rt.raiseFormat(&importErrorType,
                                  "cannot import name '{}' from partially initialized module '{}' (most likely due to "
                                  "a circular import) ({})",
                                  asStr(name)->text(), asStr(asModule(keep.get())->name)->text(), where);
        return rt.raiseFormat(&importErrorType, "cannot import name '{}' from '{}' ({})", asStr(name)->text(),
                              asStr(asModule(keep.get())->name)->text(), where);
    }
    return getAttribute(rt, module, name);
}

// Copies the module's entries into the frame through storeName, so they land in locals if the
// frame has them, else in globals. Names that start with an underscore are left out. Names stored
// before a failure stay stored.
bool MachineAccess::importStar(Runtime& rt, Word const* frame, Word module) {
    if (!isModule(module)) {
        rt.raise(&typeErrorType, "import * needs a module");
        return false;
    }
    RootedWord keep(rt.heap(), module);
    std::uint64_t position = 0;
    Word key;
    Word value;
    while (tableNext(asTable(asModule(keep.get())->dict), position, key, value)) {
        if (isStr(key) && asStr(key)->text().starts_with('_')) continue;
        if (!storeName(rt, frame, key, value, true)) return false;
    }
    return true;
}

// Makes sure the current namespace has an __annotations__ dict. An existing one is kept, so
// running this again does not lose the annotations already gathered.
bool MachineAccess::setupAnnotations(Runtime& rt, Word const* frame) {
    Word key = rt.internString("__annotations__");
    if (key.isEmpty()) return false;
    // The key is used again after newTable has allocated, so it is rooted across that call.
    RootedWord k(rt.heap(), key);
    Word const locals = frame[frame_slot::kLocals].isEmpty() ? frame[frame_slot::kGlobals] : frame[frame_slot::kLocals];
    Word existing;
    if (tableGet(rt.heap(), rt.budget(), locals, key, existing) == TableOutcome::Ok) return true;
    Table* dict = newTable(rt.heap(), &dictType);
    if (dict == nullptr) return rt.raiseNoMemory(), false;
    Word const target = frame[frame_slot::kLocals].isEmpty() ? frame[frame_slot::kGlobals] : frame[frame_slot::kLocals];
    return setItem(rt, target, k.get(), Word::object(&dict->header));
}

// In a class body: the body's namespace first, then the cell.
Word MachineAccess::loadClassDeref(Runtime& rt, Word const* frame, Code const* code, Word const* fast, std::uint32_t index) {
    // The index has the same cells-then-free numbering as in unboundDeref, and gives both the name
    // to look up and the cell to read.
    std::uint64_t const cells = asTuple(code->cellvars)->length;
    Word const name = index < cells ? asTuple(code->cellvars)->items()[index]
                                    : asTuple(code->freevars)->items()[index - cells];
    Word value;
    Word const locals = frame[frame_slot::kLocals];
    if (!locals.isEmpty() && tableGet(rt.heap(), rt.budget(), locals, name, value) == TableOutcome::Ok) return value;
    // The cells sit behind the plain local variables in fast. With 4 varnames, index 1 is fast[5].
    // An empty cell value means the variable is not bound yet.
    value = asCell(fast[asTuple(code->varnames)->length + index])->value;
    if (value.isEmpty()) return unboundDeref(rt, code, index);
    return value;
}

// 1 when the exception matches the class (or a class of the tuple).
int MachineAccess::exceptionMatches(Runtime& rt, Word exception, Word classes, int depth) {
    // Returns 1 for a match, 0 for none and -1 with a TypeError raised, so the result must not be
    // used as a plain bool.
    if (isTypeObject(classes) && isExceptionType(asTypeObject(classes)))
        return isInstance(exception, asTypeObject(classes)) ? 1 : 0;
    // Tuples may be nested, and the depth limit keeps the recursion off the end of the native
    // stack. A tuple found at depth 100 falls through to the TypeError.
    if (isTuple(classes) && depth < 100) {
        for (std::uint64_t i = 0; i < asTuple(classes)->length; ++i) {
            int const m = exceptionMatches(rt, exception, asTuple(classes)->items()[i], depth + 1);
            // Stops at the first match or error, from left to right. With (ValueError, 5) a
            // ValueError matches at once and the 5 is never looked at, while another exception
            // reaches it and gives -1.
            if (m != 0) return m;
        }
        return 0;
    }
    rt.raise(&typeErrorType, "catching classes that do not inherit from BaseException is not allowed");
    return -1;
}

// slot[0] holds the manager; it becomes the bound __exit__ and the
// result of __enter__ goes above it.
bool MachineAccess::beforeWith(Runtime& rt, Word* slot) {
    // Both methods are looked up before __enter__ is called, so a manager without __exit__ fails
    // before it has been entered. The caller must have room for slot[1].
    Word const manager = slot[0];
    Word enter = lookupSpecial(rt, manager, "__enter__", "");
    if (enter.isEmpty()) return false;
    // Parked in its stack slot so that the bound __enter__ stays rooted while __exit__ is looked
    // up. slot[0] still holds the manager during that time.
    slot[1] = enter;
    Word exit = lookupSpecial(rt, manager, "__exit__", " (missed __exit__ method)");
    if (exit.isEmpty()) return false;
    slot[0] = exit;
    Word entered = rt.call(slot[1], {}, Word());
    if (entered.isEmpty()) return false;
    slot[1] = entered;
    return true;
}

Word MachineAccess::lookupSpecial(Runtime& rt, Word object, std::string_view name, std::string_view missing) {
    Word key = rt.internString(name);
    if (key.isEmpty()) return key;
    Word found = getAttribute(rt, object, key);
    // Just a missing attribute is turned into the protocol TypeError. Other exceptions, such as
    // one raised by a property, pass through unchanged.
    if (found.isEmpty() && isInstance(rt.pending(), &attributeErrorType)) {
        rt.clearPending();
        return rt.raiseFormat(&typeErrorType, "'{}' object does not support the context manager protocol{}",
                              typeName(object), missing);
    }
    return found;
}

Word MachineAccess::withExceptStart(Runtime& rt, Word exit, Word exception) {
    // __exit__ takes the type, the value and the traceback; the last is given as None. The caller
    // gets the result of the call and has to judge its truth to know whether the exception is
    // swallowed.
    Word const args[3] = {typeWord(typeOfWord(exception)), exception, Word::none()};
    return rt.call(exit, std::span<Word const>(args, 3), Word());
}

// Appends in place until the iterator ends. Items added before a failure stay in the list, so on
// false the caller should drop the list or accept a partial one.
bool MachineAccess::extendList(Runtime& rt, Word list, Word iterable) {
    RootedWord keepList(rt.heap(), list);
    RootedWord iterator(rt.heap(), getIterator(rt, iterable));
    if (iterator.get().isEmpty()) {
        // The message is replaced just when the type has no iterate slot. A TypeError raised by a
        // type's own iterate code is kept, since it tells of a different problem.
        if (isInstance(rt.pending(), &typeErrorType) && typeOfWord(iterable)->slots.iterate == nullptr) {
            rt.clearPending();
            rt.raiseFormat(&typeErrorType, "Value after * must be an iterable, not {}", typeName(iterable));
        }
        return false;
    }
    for (;;) {
        Word item = nextItem(rt, iterator.get());
        if (item.isEmpty()) return false;
        if (item.isUnbound()) return true;
        if (!listAppend(rt.heap(), keepList.get(), item)) return rt.raiseNoMemory(), false;
    }
}

// Adds each item with None as the value, the form buildTable uses for sets. An unhashable item
// stops the loop, and the items before it remain in the set.
bool MachineAccess::updateSet(Runtime& rt, Word set, Word iterable) {
    RootedWord keepSet(rt.heap(), set);
    RootedWord iterator(rt.heap(), getIterator(rt, iterable));
    if (iterator.get().isEmpty()) return false;
    for (;;) {
        Word item = nextItem(rt, iterator.get());
        if (item.isEmpty()) return false;
        if (item.isUnbound()) return true;
        if (!addToTable(rt, keepSet.get(), item, Word::none())) return false;
    }
}

// Gives the text that starts call errors. A function f in module m reads "m.f()"; the module is
// left out when it is "builtins" or not a str, giving "f()".
std::string MachineAccess::callableDescription(Word callable) {
    if (isFunction(callable)) {
        Function const* f = asFunction(callable);
        if (isStr(f->module) && asStr(f->module)->text() != "builtins")
            return fmt::format("{}.{}()", asStr(f->module)->text(), asStr(f->qualifiedName)->text());
        return fmt::format("{}()", asStr(f->qualifiedName)->text());
    }
    if (callable.isObject() && callable.asObject()->type == &nativeFunctionType)
        return fmt::format("{}()", as<NativeFunction>(callable.asObject())->name);
    return fmt::format("{} object", typeName(callable));
}

// Serves both dict displays and keyword spreading. With merge set, keys must be strings and a key
// already in the target is an error; without it the value goes straight to addToTable. The
// callable is needed just for the merge messages.
bool MachineAccess::updateDict(Runtime& rt, Word dict, Word mapping, bool merge, Word callable) {
    RootedWord keepTarget(rt.heap(), dict);
    RootedWord keepCallable(rt.heap(), callable);
    if (!isTable(mapping) || !isDictKind(mapping.asObject()->type)) {
        // An instance of a dict subclass, or any object with keys(), is
        // read as a mapping, as dict() reads it.
        RootedWord source(rt.heap(), mapping);
        bool mappingLike = isHeapClass(typeOfWord(mapping)) && isDictKind(typeOfWord(builtinBase(mapping)));
        if (!mappingLike && (isHeapClass(typeOfWord(mapping)) || typeOfWord(mapping) == &moduleType)) {
            Word const keysName = rt.internString("keys");
            if (keysName.isEmpty()) return false;
            mappingLike = !getAttribute(rt, source.get(), keysName).isEmpty();
            if (!mappingLike) {
                // An AttributeError just means the object has no keys() and is no mapping. Any
                // other exception came from running the lookup and must reach the program.
                if (!isInstance(rt.pending(), &attributeErrorType)) return false;
                rt.clearPending();
            }
        }
        if (mappingLike) {
            Word const argument = source.get();
            Word const copied = constructTable(rt, &dictType, std::span<Word const>(&argument, 1), Word());
            if (copied.isEmpty()) return false;
            // The copy is a plain dict, so the nested call skips this branch and goes directly to
            // the loop below; the recursion is one level deep.
            return updateDict(rt, keepTarget.get(), copied, merge, keepCallable.get());
        }
        mapping = source.get();
        dict = keepTarget.get();
        callable = keepCallable.get();
        if (merge)
            rt.raiseFormat(&typeErrorType, "{} argument after ** must be a mapping, not {}",
                           callableDescription(callable), typeName(mapping));
        else
            rt.raiseFormat(&typeErrorType, "'{}' object is not a mapping", typeName(mapping));
        return false;
    }
    RootedWord keepDict(rt.heap(), dict);
    RootedWord keepMapping(rt.heap(), mapping);
    std::uint64_t position = 0;
    Word key;
    Word value;
    while (tableNext(asTable(keepMapping.get()), position, key, value)) {
        if (merge) {
            if (!isStr(key)) {
                rt.raise(&typeErrorType, "keywords must be strings");
                return false;
            }
            Word existing;
            // Tested before the write, so the value already in the target is not replaced when a
            // keyword is given twice, as in f(x=1, **{'x': 2}). Entries merged earlier in the loop
            // remain.
            if (tableGet(rt.heap(), rt.budget(), keepDict.get(), key, existing) == TableOutcome::Ok) {
                rt.raiseFormat(&typeErrorType, "{} got multiple values for keyword argument '{}'",
                               callableDescription(callable), asStr(key)->text());
                return false;
            }
        }
        if (!addToTable(rt, keepDict.get(), key, value)) return false;
    }
    return true;
}

// The sequence at slot[0] becomes: after items, a list of the middle,
// before items, the first on top.
bool MachineAccess::unpackEx(Runtime& rt, Word* slot, std::uint32_t before, std::uint32_t after) {
    RootedWord items(rt.heap(), Word());
    Word const sequence = slot[0];
    if (isList(sequence) || isTuple(sequence) || isStr(sequence) || isTable(sequence) ||
        typeOfWord(sequence) == &rangeType || typeOfWord(sequence) == &sequenceIteratorType ||
        typeOfWord(sequence) == &rangeIteratorType || typeOfWord(sequence)->slots.iterate != nullptr || isGenerator(sequence) ||
        isHeapClass(typeOfWord(sequence))) {
        // Everything is first drained into a fresh rooted list, even when the source is a list or
        // tuple. The total length is needed to find the trailing items, and slot[0] itself is
        // overwritten below.
        List* copy = newList(rt.heap(), 0);
        if (copy == nullptr) return rt.raiseNoMemory(), false;
        items.set(Word::object(&copy->header));
        if (!extendList(rt, items.get(), slot[0])) return false;
    } else {
        rt.raiseFormat(&typeErrorType, "cannot unpack non-iterable {} object", typeName(sequence));
        return false;
    }
    List* list = asList(items.get());
    std::uint64_t const n = list->length;
    if (n < before + after) {
        rt.raiseFormat(&valueErrorType, "not enough values to unpack (expected at least {}, got {})",
                       before + after, n);
        return false;
    }
    // With before = 1, after = 2 and items a to e, total is 4: slot[3] = a, slot[2] = [b, c],
    // slot[1] = d and slot[0] = e. The caller must provide all total slots from slot[0] up.
    std::uint32_t const total = before + 1 + after;
    // Positions from the top: the first item lands at slot[total - 1].
    for (std::uint32_t i = 0; i < before; ++i) slot[total - 1 - i] = asList(items.get())->items()[i];
    for (std::uint32_t i = 0; i < after; ++i)
        slot[after - 1 - i] = asList(items.get())->items()[n - after + i];
    // May be 0, in which case the starred name gets an empty list and not an error.
    std::uint64_t const middle = n - before - after;
    List* rest = newList(rt.heap(), middle);
    if (rest == nullptr) return rt.raiseNoMemory(), false;
    for (std::uint64_t i = 0; i < middle; ++i) rest->items()[i] = asList(items.get())->items()[before + i];
    slot[after] = Word::object(&rest->header);
    return true;
}

// slots[0] args (any iterable), slots[1] kwargs (a dict) when `keywords`:
// slots[0] becomes a tuple of the positional then keyword values, and
// slots[1] the tuple of keyword names.
bool MachineAccess::gatherCallArguments(Runtime& rt, Word* slots, bool keywords) {
    // The callable must sit directly below the arguments. It is used here just to word the errors.
    Word const callable = slots[-1];
    // Spreading a tuple or list takes an iterator step per item, as any
    // other iterable does.
    if (isTuple(slots[0]) || isList(slots[0])) {
        std::uint64_t const n = isTuple(slots[0]) ? asTuple(slots[0])->length : asList(slots[0])->length;
        for (std::uint64_t i = 0; i < n; ++i)
            if (!chargeStep(rt.budget())) return rt.raiseBudgetExceeded(), false;
    }
    if (!isTuple(slots[0])) {
        if (!isList(slots[0])) {
            List* list = newList(rt.heap(), 0);
            if (list == nullptr) return rt.raiseNoMemory(), false;
            RootedWord keep(rt.heap(), Word::object(&list->header));
            RootedWord iterator(rt.heap(), getIterator(rt, slots[0]));
            if (iterator.get().isEmpty()) {
                // Any TypeError from making the iterator is replaced by one that names the
                // callable; other exceptions are left as raised.
                if (isInstance(rt.pending(), &typeErrorType)) {
                    rt.clearPending();
                    rt.raiseFormat(&typeErrorType, "{} argument after * must be an iterable, not {}",
                                   callableDescription(callable), typeName(slots[0]));
                }
                return false;
            }
            // The iterator already made is the one drained: __iter__ runs once.
            if (!extendList(rt, keep.get(), iterator.get())) return false;
            slots[0] = keep.get();
        }
        Word tuple = buildSequence(rt, asList(slots[0])->items(), static_cast<std::uint32_t>(asList(slots[0])->length), false);
        if (tuple.isEmpty()) return false;
        slots[0] = tuple;
    }
    if (!keywords) return true;
    if (!isTable(slots[1]) || !isDictKind(slots[1].asObject()->type)) {
        rt.raiseFormat(&typeErrorType, "{} argument after ** must be a mapping, not {}",
                       callableDescription(callable), typeName(slots[1]));
        return false;
    }
    // For args (1, 2) and kwargs {'x': 3}, slots[0] ends as (1, 2, 3) and slots[1] as ('x',). The
    // callee finds the keyword values as the last entries, in the order of the names tuple.
    std::uint64_t const positional = asTuple(slots[0])->length;
    std::uint64_t const named = asTable(slots[1])->used;
    Tuple* all = newTuple(rt.heap(), positional + named);
    if (all == nullptr) return rt.raiseNoMemory(), false;
    RootedWord keepAll(rt.heap(), Word::object(&all->header));
    Tuple* names = newTuple(rt.heap(), named);
    if (names == nullptr) return rt.raiseNoMemory(), false;
    // The names tuple was allocated after this one, so the pointer is read again from its root
    // before the tuple is filled.
    all = asTuple(keepAll.get());
    for (std::uint64_t i = 0; i < positional; ++i) all->items()[i] = asTuple(slots[0])->items()[i];
    std::uint64_t position = 0;
    std::uint64_t k = 0;
    Word key;
    Word value;
    while (tableNext(asTable(slots[1]), position, key, value)) {
        if (!isStr(key)) {
            rt.raiseFormat(&typeErrorType, "keywords must be strings");
            return false;
        }
        names->items()[k] = key;
        all->items()[positional + k] = value;
        ++k;
    }
    slots[0] = keepAll.get();
    // An empty kwargs dict gives an empty Word and not an empty tuple, so the call looks like one
    // without keywords. Both slots are replaced only after every key was checked.
    slots[1] = named == 0 ? Word() : Word::object(&names->header);
    return true;
}

// The handler of the instruction at `index`, or -1.
ExceptionEntry const* MachineAccess::findHandler(Code const* code, std::uint32_t index) noexcept {
    // Returns the first entry whose range covers the index, or nullptr when there is none. Ranges
    // are half open, so one from 4 to 9 covers 4 through 8. Because the first match wins, the
    // entry of an inner try block must stand before that of the block around it.
    ExceptionEntry const* entries = code->exceptions();
    for (std::uint32_t i = 0; i < code->exceptionCount; ++i)
        if (index >= entries[i].start && index < entries[i].end) return &entries[i];
    return nullptr;
}

}  // namespace vastrel::script::py
