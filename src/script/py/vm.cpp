// The virtual machine: frames on one word stack and the evaluation loop.
//
// Python-to-Python calls push a frame and go on in the same loop, so deep
// Python recursion never deepens the C stack; only natives that call back
// into Python (Runtime::call) re-enter the loop, behind the C stack check.
// Every dispatched instruction first takes the step charge, a decrement and
// a sign test; once the counter has run out each instruction raises
// BudgetExceeded again at that instruction, through the frame's own
// exception table, so a handler sees it but cannot go on working.
//
// Each instruction has a small handler below, reached by computed goto
// through a table in opcode order; work that is more than a few lines lives
// in the functions of MachineAccess.
#include "script/py/runtime.h"

#include "script/py/arrays.h"
#include "script/py/builtins_min.h"
#include "script/py/call_binding.h"
#include "script/py/class_object.h"
#include "script/py/dict.h"
#include "script/py/exceptions.h"
#include "script/py/list.h"
#include "script/py/ops.h"
#include "script/py/str_object.h"
#include "script/py/tuple.h"
#include "script/py/vm_objects.h"

#include <cstring>

namespace vastrel::script::py {

// The longer instruction bodies, kept out of the loop.
struct MachineAccess {
    // Handles the callables for which the loop pushes no frame itself. count covers positional and
    // keyword values together, keyword values last, and names is an empty word when there are no
    // keywords. An empty result means an exception is pending.
    static Word callNative(Runtime& rt, Word callable, Word const* arguments, std::size_t count, Word names) {
        return rt.call(callable, std::span<Word const>(arguments, count), names);
    }

    // The search order is locals, globals, builtins. LoadName passes useLocals as true and
    // LoadGlobal as false. pushFunctionFrame leaves the locals slot empty, so in such a frame both
    // forms begin at the globals. The name has to be a str, because the NameError text reads it.
    static Word lookupName(Runtime& rt, Word const* frame, Word name, bool useLocals) {
        Word value;
        Word const locals = frame[frame_slot::kLocals];
        if (useLocals && !locals.isEmpty()) {
            TableOutcome o = tableGet(rt.heap(), rt.budget(), locals, name, value);
            if (o == TableOutcome::Ok) return value;
        }
        if (tableGet(rt.heap(), rt.budget(), frame[frame_slot::kGlobals], name, value) == TableOutcome::Ok)
            return value;
        if (tableGet(rt.heap(), rt.budget(), frame[frame_slot::kBuiltins], name, value) == TableOutcome::Ok)
            return value;
        return rt.raiseFormat(&nameErrorType, "name '{}' is not defined", asStr(name)->text());
    }

    // A store picks one target instead of searching: the locals when the opcode asks for them and
    // the frame has some, otherwise the globals. The builtins table is not a target, so binding a
    // name that exists there shadows it through the order used by lookupName.
    static bool storeName(Runtime& rt, Word const* frame, Word name, Word value, bool useLocals) {
        Word const locals = frame[frame_slot::kLocals];
        Word const target = useLocals && !locals.isEmpty() ? locals : frame[frame_slot::kGlobals];
        return setItem(rt, target, name, value);
    }

    // Chooses its target as storeName does, so a name that resolves through the builtins alone
    // gives NameError here. In a module frame the locals and globals slots hold the same dict, and
    // both delete opcodes then act alike.
    static bool deleteName(Runtime& rt, Word const* frame, Word name, bool useLocals) {
        Word const locals = frame[frame_slot::kLocals];
        Word const target = useLocals && !locals.isEmpty() ? locals : frame[frame_slot::kGlobals];
        Word old;
        if (tableRemove(rt.heap(), rt.budget(), target, name, old) == TableOutcome::Ok) return true;
        rt.raiseFormat(&nameErrorType, "name '{}' is not defined", asStr(name)->text());
        return false;
    }

    static Word unboundLocal(Runtime& rt, Word name) {
        return rt.raiseFormat(&unboundLocalErrorType,
                              "cannot access local variable '{}' where it is not associated with a value",
                              asStr(name)->text());
    }

    // Cell indexes run through the cellvars first and then the freevars. With 2 cellvars, index 1
    // is a variable of this function and gets the local-variable message, while index 3 is
    // freevars[1] and gets the enclosing-scope message.
    static Word unboundDeref(Runtime& rt, Code const* code, std::uint32_t index) {
        std::uint64_t const cells = asTuple(code->cellvars)->length;
        if (index < cells) return unboundLocal(rt, asTuple(code->cellvars)->items()[index]);
        return rt.raiseFormat(&nameErrorType,
                              "cannot access free variable '{}' where it is not associated with a value in "
                              "enclosing scope",
                              asStr(asTuple(code->freevars)->items()[index - cells])->text());
    }

    // Builds a tuple or list of the n words at `items`.
    static Word buildSequence(Runtime& rt, Word const* items, std::uint32_t n, bool list) {
        // The new object is filled in place with nothing allocated before it is returned, so it
        // needs no root here. The source words stay where the caller keeps them; on the operand
        // stack they are popped after this succeeds.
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

    // For a map, items holds n pairs, key at 2 * i and value at 2 * i + 1; for a set it holds n
    // keys stored with None. The table is rooted because adding a key can run a Python hash or
    // equality method, which may allocate.
    static Word buildTable(Runtime& rt, Word const* items, std::uint32_t n, bool map) {
        Table* made = newTable(rt.heap(), map ? &dictType : &setType);
        if (made == nullptr) return rt.raiseNoMemory();
        RootedWord table(rt.heap(), Word::object(&made->header));
        for (std::uint32_t i = 0; i < n; ++i) {
            Word const key = map ? items[2 * i] : items[i];
            Word const value = map ? items[2 * i + 1] : Word::none();
            if (!addToTable(rt, table.get(), key, value)) return Word();
        }
        return table.get();
    }

    // Turns the outcome of tableSet into a pending Python exception, so that callers test a bool
    // and jump to their error path. It serves the display builders, the SetAdd and MapAdd opcodes
    // and the unpacking updates, which gives them the same error texts.
    static bool addToTable(Runtime& rt, Word table, Word key, Word value) {
        switch (tableSet(rt.heap(), rt.budget(), table, key, value)) {
        case TableOutcome::Ok: return true;
        case TableOutcome::Unhashable:
            rt.raiseFormat(&typeErrorType, "unhashable type: '{}'", typeName(key));
            return false;
        case TableOutcome::TooDeep: rt.raiseRecursionError(); return false;
        default: rt.raiseNoMemory(); return false;
        }
    }

    // The items must already be str objects, since asStr is applied without a test; the bytecode
    // has to format other values first. Joining in a C++ string means one Python string is
    // allocated at the end, however many parts there are.
    static Word buildString(Runtime& rt, Word const* items, std::uint32_t n) {
        std::string out;
        for (std::uint32_t i = 0; i < n; ++i) out += asStr(items[i])->text();
        return rt.newString(out);
    }

    static Word formatValue(Runtime& rt, Word value, std::uint32_t how, Word spec) {
        // The low two bits select the conversion and the higher bits are masked off here. The
        // value is turned into text before the spec is looked at, so an exception from its own
        // conversion method comes first. A spec of zero length counts as no spec.
        std::uint32_t const conversion = how & 3;
        Word text = conversion == kFormatRepr || conversion == kFormatAscii ? reprOf(rt, value) : strOf(rt, value);
        if (text.isEmpty()) return text;
        if (!spec.isEmpty() && asStr(spec)->byteLength > 0)
            return rt.raise(&notImplementedErrorType, "format specifications are not available yet");
        return text;
    }

    // Pushes the n items of the sequence, the first on top; false when raised.
    static bool unpack(Runtime& rt, Word sequence, std::uint32_t n, Word* out) {
        // Tuples and lists are read directly, without an iterator. Their length is compared with n
        // before a slot is written, so on a mismatch the sequence is still in place and the
        // message can report the real length.
        Word const* items = nullptr;
        std::uint64_t length = 0;
        if (isTuple(sequence)) {
            items = asTuple(sequence)->items();
            length = asTuple(sequence)->length;
        } else if (isList(sequence)) {
            items = asList(sequence)->items();
            length = asList(sequence)->length;
        }
        if (items != nullptr) {
            if (length < n) {
                rt.raiseFormat(&valueErrorType, "not enough values to unpack (expected {}, got {})", n, length);
                return false;
            }
            if (length > n) {
                rt.raiseFormat(&valueErrorType, "too many values to unpack (expected {})", n);
                return false;
            }
            // out[0] is the slot of the sequence itself. For (a, b, c) the writes are out[2] = a,
            // out[1] = b, out[0] = c, so the sequence's own slot is overwritten last, after its
            // final item has been read.
            for (std::uint32_t i = 0; i < n; ++i) out[n - 1 - i] = items[i];
            return true;
        }
        // Rejects values with no known way to iterate before getIterator is tried, so the message
        // speaks of unpacking. Kinds without an iterate slot that are still iterable, such as str,
        // tables and ranges, have to be listed by name.
        if (!isStr(sequence) && !isTable(sequence) && typeOfWord(sequence) != &rangeType &&
            typeOfWord(sequence)->slots.iterate == nullptr && typeOfWord(sequence) != &sequenceIteratorType &&
            typeOfWord(sequence) != &rangeIteratorType) {
            rt.raiseFormat(&typeErrorType, "cannot unpack non-iterable {} object", typeName(sequence));
            return false;
        }
        // The items go straight into the stack slots, which are roots.
        RootedWord iterator(rt.heap(), getIterator(rt, sequence));
        if (iterator.get().isEmpty()) return false;
        // Runs one round more than n: the extra call must report exhaustion, otherwise there are
        // too many values. For n = 2 and an iterator giving 3 items, rounds 0 and 1 store and
        // round 2 raises. An endless iterator is therefore stopped after n + 1 items.
        for (std::uint32_t i = 0; i <= n; ++i) {
            Word item = nextItem(rt, iterator.get());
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
    static Word exceptionOf(Runtime& rt, Word value, bool cause) {
        // Instantiating the class can run a Python constructor, which may raise; the empty word
        // then comes back and that exception stays pending. The cause flag does nothing except
        // choose the wording for a value that is neither an exception class nor an instance.
        if (isTypeObject(value) && isExceptionType(asTypeObject(value)))
            return callType(rt, asTypeObject(value), {}, Word());
        if (isException(value)) return value;
        return rt.raise(&typeErrorType,
                        cause ? "exception causes must derive from BaseException" : "exceptions must derive from BaseException");
    }

    // The result does not mean success, since both outcomes leave an exception pending. True marks
    // a bare raise, for which the loop goes straight to unwind and adds no new traceback entry for
    // this frame; false sends it through error, which adds one.
    static bool raiseStatement(Runtime& rt, Word* items, std::uint32_t count) {
        if (count == 0) {
            // The exception being handled is the one PushExcInfo made current. Outside a handler
            // it is None or empty, and the RuntimeError raised instead is a new exception, hence
            // the false result.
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
        // The finished exception replaces the class in its stack slot, so it is rooted while the
        // cause is built, which can run Python code as well.
        items[0] = exception;
        if (count == 2) {
            Word cause = items[1];
            if (!cause.isNone()) {
                cause = exceptionOf(rt, cause, true);
                if (cause.isEmpty()) return false;
            }
            // For "raise X from None" the cause is stored as None and the context is still
            // suppressed, so both assignments stay outside the None test.
            asException(items[0])->cause = cause;
            asException(items[0])->suppressContext = 1;
        }
        rt.raiseException(items[0]);
        return false;
    }

    static Word makeFunction(Runtime& rt, Word const* frame, Word* items, std::uint32_t flags) {
        // items: [defaults] [keyword defaults] [closure] code, all on the stack.
        auto* f = rt.heap().make<Function>(&functionType);
        if (f == nullptr) return rt.raiseNoMemory();
        // k walks over the optional operands in the order they were pushed. With defaults and a
        // closure but no keyword defaults, items[0] is the defaults, items[1] the closure and
        // items[2] the code. op_MakeFunction has to count the same flags to find the first item.
        std::uint32_t k = 0;
        if ((flags & kMakeDefaults) != 0) f->defaults = items[k++];
        if ((flags & kMakeKeywordDefaults) != 0) f->keywordDefaults = items[k++];
        if ((flags & kMakeClosure) != 0) f->closure = items[k++];
        Code const* code = asCode(items[k]);
        f->code = items[k];
        f->name = code->name;
        f->qualifiedName = code->qualifiedName;
        f->globals = frame[frame_slot::kGlobals];
        // The module stays None when the globals have no "__name__" entry; callableDescription
        // then prints the qualified name alone.
        f->module = Word::none();
        Word module;
        // Up to here nothing was allocated after the function itself. Interning the key can
        // allocate, so the function is rooted first and reached through the root afterwards.
        RootedWord keep(rt.heap(), Word::object(&f->header));
        Word key = rt.internString("__name__");
        if (key.isEmpty()) return Word();
        if (tableGet(rt.heap(), rt.budget(), frame[frame_slot::kGlobals], key, module) == TableOutcome::Ok)
            asFunction(keep.get())->module = module;
        return keep.get();
    }

    static Word importName(Runtime& rt, Word name, Word fromList, Word level) {
        if (level.isSmallInt() && level.smallIntValue() > 0)
            return rt.raise(&importErrorType, "relative imports are not supported");
        std::string_view const dotted = asStr(name)->text();
        // The whole dotted path is imported first, whichever module is handed back. "import a.b"
        // then returns a, because that is the name the statement binds, while "from a.b import c"
        // returns a.b. An empty tuple as the from-list counts as having no names.
        Word module = rt.importModule(dotted);
        if (module.isEmpty()) return module;
        bool const wantsNames = !fromList.isNone() && !(isTuple(fromList) && asTuple(fromList)->length == 0);
        std::size_t const dot = dotted.find('.');
        if (wantsNames || dot == std::string_view::npos) return module;
        return rt.importModule(dotted.substr(0, dot));
    }

    static Word importFrom(Runtime& rt, Word module, Word name) {
        // A name that the module's dict lacks may be a submodule not loaded yet, so "from a import
        // b" goes on to try importing a.b. Values that are not modules get a plain attribute
        // lookup instead.
        if (isModule(module)) {
            Word value;
            if (tableGet(rt.heap(), rt.budget(), asModule(module)->dict, name, value) == TableOutcome::Ok) return value;
            std::string const full = fmt::format("{}.{}", asStr(asModule(module)->name)->text(), asStr(name)->text());
            RootedWord keep(rt.heap(), module);
            Word sub = rt.importModule(full);
            if (!sub.isEmpty()) return sub;
            // The failure is taken out of the pending state to inspect it. ModuleNotFoundError is
            // replaced by the ImportError below, which names the parent module and its file;
            // another kind of failure, such as an error raised while the submodule ran, is raised
            // again unchanged.
            Word const failure = rt.takePending();
            if (!isInstance(failure, &moduleNotFoundErrorType)) return rt.raiseException(failure);
            Word file;
            Word key = rt.internString("__file__");
            if (key.isEmpty()) return Word();
            std::string where = "unknown location";
            if (tableGet(rt.heap(), rt.budget(), asModule(keep.get())->dict, key, file) == TableOutcome::Ok &&
                isStr(file))
                where = asStr(file)->text();
            return rt.raiseFormat(&importErrorType, "cannot import name '{}' from '{}' ({})", asStr(name)->text(),
                                  asStr(asModule(keep.get())->name)->text(), where);
        }
        return getAttribute(rt, module, name);
    }

    // Copies the module's names through storeName with locals preferred, so in a module frame they
    // land in the module's dict. String keys starting with an underscore are skipped. After a
    // failure partway, the names already stored stay bound.
    static bool importStar(Runtime& rt, Word const* frame, Word module) {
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

    static bool setupAnnotations(Runtime& rt, Word const* frame) {
        Word key = rt.internString("__annotations__");
        if (key.isEmpty()) return false;
        RootedWord k(rt.heap(), key);
        Word const locals = frame[frame_slot::kLocals].isEmpty() ? frame[frame_slot::kGlobals] : frame[frame_slot::kLocals];
        Word existing;
        // An existing entry is kept, so running the instruction twice in one namespace does not
        // lose annotations recorded earlier.
        if (tableGet(rt.heap(), rt.budget(), locals, key, existing) == TableOutcome::Ok) return true;
        Table* dict = newTable(rt.heap(), &dictType);
        if (dict == nullptr) return rt.raiseNoMemory(), false;
        Word const target = frame[frame_slot::kLocals].isEmpty() ? frame[frame_slot::kGlobals] : frame[frame_slot::kLocals];
        return setItem(rt, target, k.get(), Word::object(&dict->header));
    }

    // In a class body: the body's namespace first, then the cell.
    static Word loadClassDeref(Runtime& rt, Word const* frame, Code const* code, Word const* fast, std::uint32_t index) {
        std::uint64_t const cells = asTuple(code->cellvars)->length;
        Word const name = index < cells ? asTuple(code->cellvars)->items()[index]
                                        : asTuple(code->freevars)->items()[index - cells];
        Word value;
        // The namespace of the body is searched first, so a name assigned there hides the variable
        // of the enclosing function. Until that assignment runs, the lookup falls through to the
        // cell.
        Word const locals = frame[frame_slot::kLocals];
        if (!locals.isEmpty() && tableGet(rt.heap(), rt.budget(), locals, name, value) == TableOutcome::Ok) return value;
        // Cell slots follow the local variables in the fast area, cellvars before freevars, which
        // is why the length of varnames is added to the index. An empty cell means the variable
        // has no value at the moment.
        value = asCell(fast[asTuple(code->varnames)->length + index])->value;
        if (value.isEmpty()) return unboundDeref(rt, code, index);
        return value;
    }

    // 1 when the exception matches the class (or a class of the tuple).
    static int exceptionMatches(Runtime& rt, Word exception, Word classes, int depth = 0) {
        // Returns 1 for a match, 0 for none and -1 with a TypeError pending. Tuples are searched
        // from the left, and the first nonzero result ends the search, so an invalid entry after a
        // matching one is not noticed. Nesting is followed to a depth of 100, after which a tuple
        // is treated as an invalid class.
        if (isTypeObject(classes) && isExceptionType(asTypeObject(classes)))
            return isInstance(exception, asTypeObject(classes)) ? 1 : 0;
        if (isTuple(classes) && depth < 100) {
            for (std::uint64_t i = 0; i < asTuple(classes)->length; ++i) {
                int const m = exceptionMatches(rt, exception, asTuple(classes)->items()[i], depth + 1);
                if (m != 0) return m;
            }
            return 0;
        }
        rt.raise(&typeErrorType, "catching classes that do not inherit from BaseException is not allowed");
        return -1;
    }

    // slot[0] holds the manager; it becomes the bound __exit__ and the
    // result of __enter__ goes above it.
    static bool beforeWith(Runtime& rt, Word* slot) {
        // Both methods are looked up before __enter__ runs, so an object that lacks __exit__ is
        // not entered. The bound __enter__ waits in slot[1], which is above sp but inside the
        // frame's zeroed and rooted area; the loop raises sp after success.
        Word const manager = slot[0];
        Word enter = lookupSpecial(rt, manager, "__enter__", "");
        if (enter.isEmpty()) return false;
        slot[1] = enter;
        Word exit = lookupSpecial(rt, manager, "__exit__", " (missed __exit__ method)");
        if (exit.isEmpty()) return false;
        slot[0] = exit;
        Word entered = rt.call(slot[1], {}, Word());
        if (entered.isEmpty()) return false;
        slot[1] = entered;
        return true;
    }

    static Word lookupSpecial(Runtime& rt, Word object, std::string_view name, std::string_view missing) {
        Word key = rt.internString(name);
        if (key.isEmpty()) return key;
        Word found = getAttribute(rt, object, key);
        // An AttributeError alone is reworded as a missing protocol method. Other exceptions, for
        // instance one raised inside a property, stay pending and reach the caller as they are.
        if (found.isEmpty() && isInstance(rt.pending(), &attributeErrorType)) {
            rt.clearPending();
            return rt.raiseFormat(&typeErrorType, "'{}' object does not support the context manager protocol{}",
                                  typeName(object), missing);
        }
        return found;
    }

    static Word withExceptStart(Runtime& rt, Word exit, Word exception) {
        // __exit__ receives the type, the exception and None in the place of the traceback. Its
        // result is pushed by the loop, and the bytecode after it tests whether the exception is
        // to be swallowed.
        Word const args[3] = {typeWord(typeOfWord(exception)), exception, Word::none()};
        return rt.call(exit, std::span<Word const>(args, 3), Word());
    }

    // Both the list and the iterator are rooted, because nextItem may run Python code. Items
    // appended before a failure remain in the list. The three results of nextItem are an empty
    // word for an exception, the unbound word for exhaustion and otherwise an item.
    static bool extendList(Runtime& rt, Word list, Word iterable) {
        RootedWord keepList(rt.heap(), list);
        RootedWord iterator(rt.heap(), getIterator(rt, iterable));
        if (iterator.get().isEmpty()) {
            // The message is replaced only when the type has no iterate slot. If it has one, the
            // TypeError may come from the object's own iteration method and must stay visible.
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

    static bool updateSet(Runtime& rt, Word set, Word iterable) {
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

    // Gives the text that stands before "argument after **" and similar messages. A function f in
    // module m reads "m.f()"; one from builtins, or with no module name, reads "f()"; a callable
    // that is neither a function nor a native is described by its type, as in "C object".
    static std::string callableDescription(Word callable) {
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

    // With merge set, the dict collects keyword arguments for a call, so keys must be strings and
    // must not repeat. Without it, this is the unpacking in a dict display, where a repeated key
    // goes to tableSet as usual. The callable is used for messages alone, so the plain form passes
    // an empty word.
    static bool updateDict(Runtime& rt, Word dict, Word mapping, bool merge, Word callable) {
        if (!isTable(mapping) || !isDictKind(mapping.asObject()->type)) {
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
                    rt.raiseFormat(&typeErrorType, "{} keywords must be strings", callableDescription(callable));
                    return false;
                }
                // The test is against what the dict holds by now, so f(**{'a': 1}, **{'a': 2})
                // raises at the second mapping instead of replacing the first value.
                Word existing;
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
    static bool unpackEx(Runtime& rt, Word* slot, std::uint32_t before, std::uint32_t after) {
        // The source is first copied into a private rooted list. This gives a known length for
        // iterators too, and it lets the result overwrite slot[0], where the source sits, without
        // losing items.
        RootedWord items(rt.heap(), Word());
        Word const sequence = slot[0];
        if (isList(sequence) || isTuple(sequence) || isStr(sequence) || isTable(sequence) ||
            typeOfWord(sequence) == &rangeType || typeOfWord(sequence) == &sequenceIteratorType ||
            typeOfWord(sequence) == &rangeIteratorType || typeOfWord(sequence)->slots.iterate != nullptr) {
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
        // The starred target may be empty, so the least length is before + after. For "a, *b, c" a
        // sequence of 2 items gives an empty middle list and a sequence of 1 item raises.
        if (n < before + after) {
            rt.raiseFormat(&valueErrorType, "not enough values to unpack (expected at least {}, got {})",
                           before + after, n);
            return false;
        }
        // Traced for "a, *b, c" with 1, 2, 3, 4: before and after are 1, so total is 3; slot[2] =
        // 1, slot[0] = 4 and slot[1] = [2, 3]. The targets are then popped from the top in source
        // order.
        std::uint32_t const total = before + 1 + after;
        // Positions from the top: the first item lands at slot[total - 1].
        for (std::uint32_t i = 0; i < before; ++i) slot[total - 1 - i] = asList(items.get())->items()[i];
        for (std::uint32_t i = 0; i < after; ++i)
            slot[after - 1 - i] = asList(items.get())->items()[n - after + i];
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
    static bool gatherCallArguments(Runtime& rt, Word* slots, bool keywords) {
        // The callable sits directly under the argument slots and serves the error messages here.
        // Both slots are rewritten in place, so the gathered tuples are rooted by the stack while
        // the call is set up.
        Word const callable = slots[-1];
        if (!isTuple(slots[0])) {
            if (!isList(slots[0])) {
                List* list = newList(rt.heap(), 0);
                if (list == nullptr) return rt.raiseNoMemory(), false;
                RootedWord keep(rt.heap(), Word::object(&list->header));
                // This iterator is made to find out whether the value is iterable at all, so that
                // the error can name the callable. extendList obtains its own iterator for the
                // actual copying.
                RootedWord iterator(rt.heap(), getIterator(rt, slots[0]));
                if (iterator.get().isEmpty()) {
                    if (isInstance(rt.pending(), &typeErrorType)) {
                        rt.clearPending();
                        rt.raiseFormat(&typeErrorType, "{} argument after * must be an iterable, not {}",
                                       callableDescription(callable), typeName(slots[0]));
                    }
                    return false;
                }
                if (!extendList(rt, keep.get(), slots[0])) return false;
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
        // For f(1, 2, **{'x': 3}) the value tuple becomes (1, 2, 3) and the names tuple ('x',).
        // The position of a name in one matches the position of its value after the positional
        // part of the other, and k keeps the two in step.
        std::uint64_t const positional = asTuple(slots[0])->length;
        std::uint64_t const named = asTable(slots[1])->used;
        Tuple* all = newTuple(rt.heap(), positional + named);
        if (all == nullptr) return rt.raiseNoMemory(), false;
        RootedWord keepAll(rt.heap(), Word::object(&all->header));
        // The value tuple is rooted before this allocation. The names tuple needs no root, because
        // nothing is allocated after it on the path that succeeds, until it is stored in its stack
        // slot.
        Tuple* names = newTuple(rt.heap(), named);
        if (names == nullptr) return rt.raiseNoMemory(), false;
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
        // An empty dict gives the empty word instead of an empty tuple, so the call looks the same
        // as one made without keywords.
        slots[1] = named == 0 ? Word() : Word::object(&names->header);
        return true;
    }

    // The handler of the instruction at `index`, or -1.
    static ExceptionEntry const* findHandler(Code const* code, std::uint32_t index) noexcept {
        // The first entry in table order that covers the index wins, so an inner try block has to
        // be listed before the one around it. The start is inclusive and the end exclusive. With
        // no match the result is a null pointer.
        ExceptionEntry const* entries = code->exceptions();
        for (std::uint32_t i = 0; i < code->exceptionCount; ++i)
            if (index >= entries[i].start && index < entries[i].end) return &entries[i];
        return nullptr;
    }
};

// Tells the heap how much of the stack to treat as roots: everything up to the end of the top
// frame, not up to its sp. That is why values written above sp are still kept alive. It must
// follow each push or pop of a frame.
void Runtime::syncRange() noexcept {
    stackRange_.set(stack_.get(), frames_.empty() ? 0 : frames_.back().end);
}

Frame* Runtime::pushFrame(Code* code, std::size_t, bool entry) {
    // A frame is laid out as header slots, then locals, cellvars and freevars, then the operand
    // stack. With 3 locals, 1 cell, 1 free variable and a stack size of 4, the size is kHeader + 9
    // and the operand stack begins at base + kHeader + 5.
    std::size_t const fastCount =
        asTuple(code->varnames)->length + asTuple(code->cellvars)->length + asTuple(code->freevars)->length;
    std::size_t const base = frames_.empty() ? 0 : frames_.back().end;
    std::size_t const size = frame_slot::kHeader + fastCount + code->stackSize;
    // The limit is tested before a word is written. With base 1000, size 50 and 1040 stack words
    // the result is RecursionError; a frame ending exactly at the limit still fits.
    if (base + size > options_.stackWords) {
        raiseRecursionError();
        return nullptr;
    }
    // Clearing the whole frame removes words left by earlier frames, which the collector would
    // otherwise take for live values. It also makes unset locals, the locals slot and the
    // generator slot read as empty, which the loop relies on.
    std::memset(static_cast<void*>(stack_.get() + base), 0, size * sizeof(Word));
    // Positions are stored as offsets into the stack and the loop turns them into pointers in
    // LOAD_FRAME. The new frame starts at the previous frame's end, so it cannot overlap operands
    // the caller still has above its saved sp.
    Frame frame;
    frame.code = code;
    frame.base = base;
    frame.fast = base + frame_slot::kHeader;
    frame.stackBase = frame.fast + fastCount;
    frame.end = base + size;
    frame.sp = frame.stackBase;
    frame.entry = entry;
    frames_.push_back(frame);
    Word* slots = stack_.get() + base;
    slots[frame_slot::kFunction] = Word::none();
    slots[frame_slot::kCode] = Word::object(&code->header);
    slots[frame_slot::kBuiltins] = builtins();
    syncRange();
    return &frames_.back();
}

void Runtime::popFrame() noexcept {
    // Not every frame was added to depth_: module frames are not, nor are function frames dropped
    // before binding and cell creation are done. The flag keeps the counter balanced on those
    // paths.
    if (frames_.back().counted) --depth_;
    frames_.pop_back();
    syncRange();
}

bool Runtime::pushModuleFrame(Code* code, Word globals, bool entry) {
    RootedWord keep(heap_, globals);
    Frame* frame = pushFrame(code, 0, entry);
    if (frame == nullptr) return false;
    Word* slots = stack_.get() + frame->base;
    // At module level the locals and globals are one dict, so LoadName and LoadGlobal find the
    // same variables. The globals are rooted until they reach these slots.
    slots[frame_slot::kGlobals] = keep.get();
    slots[frame_slot::kLocals] = keep.get();
    return true;
}

bool Runtime::pushFunctionFrame(Word function, Word const* arguments, std::size_t count, Word keywordNames,
                                bool entry) {
    // This bounds the number of active Python calls, apart from the limit on stack words in
    // pushFrame. Many small frames reach this limit first, and a few large ones may reach the
    // other.
    if (depth_ >= options_.maxDepth) {
        raiseRecursionError();
        return false;
    }
    Function const* f = asFunction(function);
    Code* code = asCode(f->code);
    // The function is held by the caller's stack (or the native caller), and
    // lands in the frame before anything allocates.
    Frame* frame = pushFrame(code, 0, entry);
    if (frame == nullptr) return false;
    std::size_t const base = frame->base;
    std::size_t const fastOffset = frame->fast;
    Word* slots = stack_.get() + base;
    // The function goes into the frame before binding starts, because binding may allocate, for
    // example for extra positional or keyword arguments, and the function must then be reachable.
    slots[frame_slot::kFunction] = function;
    slots[frame_slot::kGlobals] = f->globals;
    Word* fast = stack_.get() + fastOffset;
    if (!bindArguments(*this, function, arguments, count, keywordNames, fast)) {
        popFrame();
        return false;
    }
    std::uint64_t const locals = asTuple(code->varnames)->length;
    std::uint64_t const cells = asTuple(code->cellvars)->length;
    std::uint64_t const frees = asTuple(code->freevars)->length;
    if (cells > 0) {
        // Counts the fast slots that hold parameters, including the slots for *args and **kwargs
        // when the flags say so. Locals beyond them have no value yet, so they need no copy into a
        // cell.
        std::uint64_t const parameters = code->argCount + code->keywordOnlyCount +
                                         ((code->flags & code_flags::kVarArgs) != 0 ? 1 : 0) +
                                         ((code->flags & code_flags::kVarKeywords) != 0 ? 1 : 0);
        for (std::uint64_t i = 0; i < cells; ++i) {
            Cell* cell = heap_.make<Cell>(&cellType);
            if (cell == nullptr) {
                popFrame();
                raiseNoMemory();
                return false;
            }
            // A captured parameter is copied into its cell, since the body reads it through the
            // cell. For f(a, b) with b captured, varnames are (a, b), so the cell goes to fast[2]
            // and starts with the value of fast[1]. A captured variable that is not a parameter
            // starts as an empty cell.
            Word const name = asTuple(code->cellvars)->items()[i];
            for (std::uint64_t j = 0; j < parameters && j < locals; ++j) {
                Word const parameter = asTuple(code->varnames)->items()[j];
                if (parameter == name || asStr(parameter)->text() == asStr(name)->text()) {
                    cell->value = fast[j];
                    break;
                }
            }
            fast[locals + i] = Word::object(&cell->header);
        }
    }
    Function const* fn = asFunction(slots[frame_slot::kFunction]);
    // The closure's cells themselves are placed in the frame, not their values, so an assignment
    // on either side is seen by the other. Their order must match that of freevars.
    for (std::uint64_t i = 0; i < frees; ++i) fast[locals + cells + i] = asTuple(fn->closure)->items()[i];
    // A call of a generator function does not run the body. The bound frame moves into a generator
    // object and is popped, and the result is still true. Callers must therefore test
    // takeMadeGenerator before LOAD_FRAME, as no new frame is on top.
    if ((code->flags & code_flags::kGenerator) != 0) return makeGenerator(function);
    frames_.back().counted = true;
    ++depth_;
    return true;
}

bool Runtime::makeGenerator(Word function) {
    // The bound frame is on the stack (rooted) while the generator is made.
    Frame const top = frames_.back();
    std::size_t const size = top.end - top.base;
    // The array has room for the full frame, operand stack included, because a later yield writes
    // its live operands back into the same array.
    WordArray* words = newWordArray(heap_, size);
    if (words == nullptr) {
        popFrame();
        raiseNoMemory();
        return false;
    }
    RootedWord keepWords(heap_, Word::object(&words->header));
    auto* generator = heap_.make<Generator>(&generatorType);
    if (generator == nullptr) {
        popFrame();
        raiseNoMemory();
        return false;
    }
    Word* slots = stack_.get() + top.base;
    generator->function = slots[frame_slot::kFunction];
    generator->frame = keepWords.get();
    generator->ip = 0;
    // The operand stack is still empty, so the part to save is the header and the fast slots,
    // which hold the bound arguments and the cells.
    generator->stackTop = static_cast<std::uint32_t>(top.stackBase - top.base);
    generator->state = kGeneratorCreated;
    generator->handled = Word::none();
    for (std::size_t i = 0; i < generator->stackTop; ++i) words->items()[i] = slots[i];
    (void)function;
    // The generator is handed over through a root slot, since the bool result cannot carry it.
    // Setting the root before popFrame keeps it reachable until the caller takes it.
    roots_[kMadeGenerator] = Word::object(&generator->header);
    popFrame();
    return true;
}

bool Runtime::callerClassAndSelf(Word& cls, Word& self) {
    // Serves super() without arguments: the frame on top must be that of the calling method. A
    // code object without positional parameters has no first argument to use as self.
    if (frames_.empty() || frames_.back().code->argCount == 0) {
        raise(&runtimeErrorType, "super(): no arguments");
        return false;
    }
    Frame const& top = frames_.back();
    Code const* code = top.code;
    Word const* fast = stack_.get() + top.fast;
    std::uint64_t const locals = asTuple(code->varnames)->length;
    std::uint64_t const cells = asTuple(code->cellvars)->length;
    self = fast[0];
    // A first argument that closures capture lives in its cell.
    for (std::uint64_t i = 0; i < cells; ++i)
        if (asStr(asTuple(code->cellvars)->items()[i])->text() == asStr(asTuple(code->varnames)->items()[0])->text())
            self = asCell(fast[locals + i])->value;
    Tuple const* frees = asTuple(code->freevars);
    for (std::uint64_t i = 0; i < frees->length; ++i) {
        if (asStr(frees->items()[i])->text() == "__class__") {
            // An empty __class__ cell means the class object has not been stored yet, for instance
            // when a method is called while the class body still runs. It ends in the same error
            // as having no such cell.
            cls = asCell(fast[locals + cells + i])->value;
            if (cls.isEmpty()) break;
            if (self.isEmpty()) {
                raise(&runtimeErrorType, "super(): arg[0] deleted");
                return false;
            }
            return true;
        }
    }
    raise(&runtimeErrorType, "super(): __class__ cell not found");
    return false;
}

Word Runtime::resumeGenerator(Word generatorWord, Word sent, bool& finished) {
    // The result and the flag are read together: an empty word means an exception, even when
    // finished is true because that exception ended the generator. A word with finished set is the
    // return value, and otherwise it is the yielded value.
    finished = false;
    if (depth_ >= options_.maxDepth) return raiseRecursionError();
    Generator* g = asGenerator(generatorWord);
    if (g->state == kGeneratorRunning) return raise(&valueErrorType, "generator already executing");
    if (g->state == kGeneratorFinished) {
        finished = true;
        return Word::none();
    }
    // A generator that has not started has no yield expression waiting for a value, so there is
    // nowhere to put one.
    if (g->state == kGeneratorCreated && !sent.isNone())
        return raise(&typeErrorType, "can't send non-None value to a just-started generator");
    // Resuming enters runFrames again from C++, so unlike a plain Python call it deepens the C
    // stack and has to be checked.
    if (!checkCStack()) return Word();
    RootedWord keep(heap_, generatorWord);
    RootedWord keepSent(heap_, sent);
    Code* code = asCode(asFunction(g->function)->code);
    // The frame is marked as an entry frame, which makes the loop return here on a return, a yield
    // or an uncaught exception instead of continuing in the frame below.
    Frame* frame = pushFrame(code, 0, true);
    if (frame == nullptr) return Word();
    g = asGenerator(keep.get());
    Word* slots = stack_.get() + frame->base;
    auto const* words = as<WordArray>(g->frame.asObject());
    // Copies back the header, locals, cells and live operands. The generator slot is set
    // separately because a generator that has not run yet was saved without it.
    for (std::size_t i = 0; i < g->stackTop; ++i) slots[i] = words->items()[i];
    slots[frame_slot::kGenerator] = keep.get();
    frame->ip = g->ip;
    frame->sp = frame->base + g->stackTop;
    // The yielded value was popped before the frame was saved, so the sent value takes its place
    // as the result of the yield expression. On the first resume nothing is pushed and the body
    // starts with an empty operand stack.
    if (g->state == kGeneratorSuspended) stack_[frame->sp++] = keepSent.get();
    frame->counted = true;
    ++depth_;
    g->state = kGeneratorRunning;
    // A generator has its own exception being handled, kept while it is
    // suspended inside an except block.
    RootedWord outerHandled(heap_, handled());
    // The two handled exceptions are swapped around the run: the generator's own goes in, and
    // afterwards its current one is saved and the caller's put back. Otherwise a bare raise in one
    // could pick up the exception of the other.
    setHandled(g->handled);
    Word result = runFrames();
    RootedWord keepResult(heap_, result);
    g = asGenerator(keep.get());
    // The loop records the state before it pops the frame, so the state tells a yield from an end.
    // After the end the handled exception is reset to None, so the generator does not keep it
    // alive.
    finished = g->state == kGeneratorFinished;
    g->handled = finished ? Word::none() : handled();
    setHandled(outerHandled.get());
    return keepResult.get();
}

Word Runtime::runFrames() {
// This list is expanded twice, into the jump table and into the order checks. A new opcode needs
// its place in the enum, the same place here and a label named op_ followed by its name.
#define VASTREL_OPCODE_LABELS(X)                                                                                      \
    X(Nop) X(ExtendedArg) X(PopTop) X(Copy) X(Swap) X(LoadConst) X(LoadName) X(StoreName) X(DeleteName)              \
    X(LoadGlobal) X(StoreGlobal) X(DeleteGlobal) X(LoadFast) X(StoreFast) X(DeleteFast) X(LoadDeref) X(StoreDeref)    \
    X(DeleteDeref) X(LoadClosure) X(LoadAttr) X(StoreAttr) X(DeleteAttr) X(BinarySubscr) X(StoreSubscr)              \
    X(DeleteSubscr) X(UnaryOp) X(UnaryNot) X(BinaryOp) X(CompareOp) X(IsOp) X(ContainsOp) X(BuildTuple)             \
    X(BuildList) X(BuildSet) X(BuildMap) X(Call) X(CallKw) X(Jump) X(PopJumpIfFalse) X(PopJumpIfTrue)               \
    X(JumpIfFalseOrPop) X(JumpIfTrueOrPop) X(GetIter) X(ForIter) X(ReturnValue) X(UnpackSequence) X(RaiseVarargs)   \
    X(LoadAssertionError) X(FormatValue) X(BuildString) X(BuildSlice) X(SetupAnnotations) X(MakeFunction)           \
    X(ListAppend) X(SetAdd) X(MapAdd) X(YieldValue) X(LoadBuildClass) X(LoadClassDeref) X(ImportName)               \
    X(ImportFrom) X(ImportStar) X(PushExcInfo) X(PopExcept) X(CheckExcMatch) X(Reraise) X(BeforeWith)              \
    X(WithExceptStart) X(ListExtend) X(SetUpdate) X(DictUpdate) X(DictMerge) X(ListToTuple) X(UnpackEx)             \
    X(CallFunctionEx) X(GetYieldFromIter) X(Send)
#define VASTREL_LABEL_ADDRESS(name) &&op_##name,
    static void* const kLabels[] = {VASTREL_OPCODE_LABELS(VASTREL_LABEL_ADDRESS)};
#undef VASTREL_LABEL_ADDRESS
    static_assert(sizeof(kLabels) / sizeof(kLabels[0]) == kOpcodeCount, "every opcode needs a handler");
#define VASTREL_CHECK_ORDER(name) static_assert(static_cast<std::uint32_t>(Opcode::name) == __COUNTER__ - kFirst);
    // __COUNTER__ grows by one at each use, so the checks number the list from zero. If it yields
    // 5 here, kFirst is 6, the check for Nop sees 6 - 6 = 0 and the next one 1. An entry out of
    // order then fails to compile instead of running the wrong handler.
    static constexpr std::uint32_t kFirst = __COUNTER__ + 1;
    VASTREL_OPCODE_LABELS(VASTREL_CHECK_ORDER)
#undef VASTREL_CHECK_ORDER
#undef VASTREL_OPCODE_LABELS

    Runtime& rt = *this;
    // The stack's address is cached for the whole run, as are pointers into it, so the buffer must
    // not be reallocated while the loop is active. Its fixed size and the limit in pushFrame fit
    // this.
    Word* const S = stack_.get();
    // A reference, not a copy, so that steps charged by table operations and nested runs through
    // budget_ count here as well.
    std::int64_t& remaining = budget_.remaining;
    Code const* code = nullptr;
    std::uint32_t const* instructions = nullptr;
    Word const* constants = nullptr;
    Word const* names = nullptr;
    Word* frame = nullptr;  // the frame's slots
    Word* fast = nullptr;
    Word* sp = nullptr;
    std::uint32_t ip = 0;
    std::uint32_t instruction = 0;
    std::uint32_t arg = 0;
    Word result;

// The loop works on local copies of the top frame's state. They must be reloaded after each change
// of the top frame, or the handlers would go on with the code and slots of the previous one.
#define LOAD_FRAME()                                          \
    do {                                                      \
        Frame const& top = frames_.back();                    \
        code = top.code;                                      \
        instructions = code->instructions();                  \
        constants = asTuple(code->constants)->items();        \
        names = asTuple(code->names)->items();                \
        frame = S + top.base;                                 \
        fast = S + top.fast;                                  \
        sp = S + top.sp;                                      \
        ip = top.ip;                                          \
    } while (0)
// Writes back the two values that change while a frame runs. It must come before a Python frame is
// pushed, because the return or the unwinding later restores sp and ip from this record.
#define SAVE_FRAME(stackTop)                               \
    do {                                                   \
        frames_.back().sp = static_cast<std::size_t>((stackTop) - S); \
        frames_.back().ip = ip;                            \
    } while (0)
// ip moves past the instruction before the budget test, so ip - 1 names the current instruction on
// the error path, also when the budget is what failed. The opcode is the low byte and the argument
// the 24 bits above it.
#define DISPATCH()                                  \
    do {                                            \
        instruction = instructions[ip++];           \
        if (remaining <= 0) goto budget_exhausted;  \
        --remaining;                                \
        arg = instruction >> 8;                     \
        goto* kLabels[instruction & 0xffu];         \
    } while (0)
#define TOP() sp[-1]
#define PUSH(w) (*sp++ = (w))
#define POP() (*--sp)
#define CHECK(w)                  \
    do {                          \
        if ((w).isEmpty()) goto error; \
    } while (0)

    LOAD_FRAME();
    DISPATCH();

op_Nop:
    DISPATCH();
op_ExtendedArg: {
    // Extends the argument to 32 bits: with a prefix of 1 and a following argument of 5 it is (1
    // << 24) | 5 = 16777221. The following instruction is entered directly, so the pair is charged
    // as one step, and ip - 1 then refers to the second of the two.
    std::uint32_t const high = arg;
    instruction = instructions[ip++];
    arg = (instruction >> 8) | (high << 24);
    goto* kLabels[instruction & 0xffu];
}
op_PopTop:
    --sp;
    DISPATCH();
op_Copy: {
    // Positions count from 1 at the top, so Copy 1 duplicates the top word and Copy 2 the one
    // below it. Swap counts the same way, and Swap 2 exchanges the top two.
    Word const w = sp[-static_cast<std::ptrdiff_t>(arg)];
    PUSH(w);
    DISPATCH();
}
op_Swap: {
    Word const w = sp[-static_cast<std::ptrdiff_t>(arg)];
    sp[-static_cast<std::ptrdiff_t>(arg)] = sp[-1];
    sp[-1] = w;
    DISPATCH();
}
op_LoadConst:
    PUSH(constants[arg]);
    DISPATCH();
op_LoadName:
    result = MachineAccess::lookupName(rt, frame, names[arg], true);
    CHECK(result);
    PUSH(result);
    DISPATCH();
op_StoreName:
    // The value stays on the stack until the store has succeeded, since setting an item may run
    // code that allocates. On failure sp need not be corrected, because the handler's depth resets
    // it. The other handlers follow the same pattern.
    if (!MachineAccess::storeName(rt, frame, names[arg], TOP(), true)) goto error;
    --sp;
    DISPATCH();
op_DeleteName:
    if (!MachineAccess::deleteName(rt, frame, names[arg], true)) goto error;
    DISPATCH();
op_LoadGlobal:
    result = MachineAccess::lookupName(rt, frame, names[arg], false);
    CHECK(result);
    PUSH(result);
    DISPATCH();
op_StoreGlobal:
    if (!MachineAccess::storeName(rt, frame, names[arg], TOP(), false)) goto error;
    --sp;
    DISPATCH();
op_DeleteGlobal:
    if (!MachineAccess::deleteName(rt, frame, names[arg], false)) goto error;
    DISPATCH();
op_LoadFast:
    result = fast[arg];
    if (result.isEmpty()) {
        MachineAccess::unboundLocal(rt, asTuple(code->varnames)->items()[arg]);
        goto error;
    }
    PUSH(result);
    DISPATCH();
op_StoreFast:
    fast[arg] = POP();
    DISPATCH();
op_DeleteFast:
    if (fast[arg].isEmpty()) {
        MachineAccess::unboundLocal(rt, asTuple(code->varnames)->items()[arg]);
        goto error;
    }
    fast[arg] = Word();
    DISPATCH();
op_LoadDeref:
    result = asCell(fast[asTuple(code->varnames)->length + arg])->value;
    if (result.isEmpty()) {
        MachineAccess::unboundDeref(rt, code, arg);
        goto error;
    }
    PUSH(result);
    DISPATCH();
op_StoreDeref:
    asCell(fast[asTuple(code->varnames)->length + arg])->value = POP();
    DISPATCH();
op_DeleteDeref: {
    Cell* cell = asCell(fast[asTuple(code->varnames)->length + arg]);
    if (cell->value.isEmpty()) {
        MachineAccess::unboundDeref(rt, code, arg);
        goto error;
    }
    cell->value = Word();
    DISPATCH();
}
op_LoadClosure:
    PUSH(fast[asTuple(code->varnames)->length + arg]);
    DISPATCH();
op_LoadAttr:
    result = getAttribute(rt, TOP(), names[arg]);
    CHECK(result);
    TOP() = result;
    DISPATCH();
op_StoreAttr:
    // The object is on top and the value below it. DeleteAttr uses the same function with an empty
    // word as the value, which stands for deletion; the subscript opcodes do the same with
    // setItem.
    if (!setAttribute(rt, sp[-1], names[arg], sp[-2])) goto error;
    sp -= 2;
    DISPATCH();
op_DeleteAttr:
    if (!setAttribute(rt, sp[-1], names[arg], Word())) goto error;
    --sp;
    DISPATCH();
op_BinarySubscr:
    result = getItem(rt, sp[-2], sp[-1]);
    CHECK(result);
    --sp;
    TOP() = result;
    DISPATCH();
op_StoreSubscr:
    // From the top, the stack holds the key, the container and the value.
    if (!setItem(rt, sp[-2], sp[-1], sp[-3])) goto error;
    sp -= 3;
    DISPATCH();
op_DeleteSubscr:
    if (!setItem(rt, sp[-2], sp[-1], Word())) goto error;
    sp -= 2;
    DISPATCH();
op_UnaryOp:
    result = unaryOperation(rt, static_cast<UnaryOp>(arg), TOP());
    CHECK(result);
    TOP() = result;
    DISPATCH();
op_UnaryNot: {
    int const t = truth(rt, TOP());
    if (t < 0) goto error;
    TOP() = Word::boolean(t == 0);
    DISPATCH();
}
op_BinaryOp: {
    Word const left = sp[-2];
    Word const right = sp[-1];
    // Small integers without a call: the common case of every loop.
    if (left.isSmallInt() && right.isSmallInt()) {
        std::int64_t const a = left.smallIntValue();
        std::int64_t const b = right.smallIntValue();
        std::int64_t r = 0;
        switch (static_cast<BinaryOp>(arg & ~kInPlace)) {
        case BinaryOp::Add: r = a + b; break;
        case BinaryOp::Subtract: r = a - b; break;
        case BinaryOp::Multiply:
            // The product of two small integers can exceed 64 bits, so it is checked while it is
            // computed. The checked r is not used after an overflow; binaryOperation starts again
            // from the operands.
            if (__builtin_mul_overflow(a, b, &r)) goto binary_general;
            break;
        case BinaryOp::FloorDivide:
            if (b <= 0) goto binary_general;
            // C++ division truncates toward zero while Python rounds down, so negative dividends
            // are rounded by hand: for -7 // 2 this gives -((7 + 2 - 1) / 2) = -4. Zero and
            // negative divisors go to the general path.
            r = a >= 0 ? a / b : -((-a + b - 1) / b);
            break;
        case BinaryOp::Remainder:
            if (b <= 0) goto binary_general;
            // The result takes the sign of the divisor, as in Python: -7 % 2 is -1 in C++, and
            // adding 2 gives 1. This agrees with the floor division above, since -4 * 2 + 1 = -7.
            r = a % b;
            if (r < 0) r += b;
            break;
        default: goto binary_general;
        }
        // A result that fits 64 bits may still be too large for a small integer word. The operands
        // are still on the stack here, so the general path can take over.
        if (!Word::fitsSmallInt(r)) goto binary_general;
        --sp;
        TOP() = Word::smallInt(r);
        DISPATCH();
    }
binary_general:
    result = binaryOperation(rt, static_cast<BinaryOp>(arg & ~kInPlace), (arg & kInPlace) != 0, left, right);
    CHECK(result);
    --sp;
    TOP() = result;
    DISPATCH();
}
op_CompareOp: {
    Word const left = sp[-2];
    Word const right = sp[-1];
    if (left.isSmallInt() && right.isSmallInt()) {
        std::int64_t const a = left.smallIntValue();
        std::int64_t const b = right.smallIntValue();
        bool r = false;
        switch (static_cast<CompareOp>(arg)) {
        case CompareOp::Less: r = a < b; break;
        case CompareOp::LessEqual: r = a <= b; break;
        case CompareOp::Equal: r = a == b; break;
        case CompareOp::NotEqual: r = a != b; break;
        case CompareOp::Greater: r = a > b; break;
        case CompareOp::GreaterEqual: r = a >= b; break;
        }
        --sp;
        TOP() = Word::boolean(r);
        DISPATCH();
    }
    result = compareOperation(rt, static_cast<CompareOp>(arg), left, right);
    CHECK(result);
    --sp;
    TOP() = result;
    DISPATCH();
}
op_IsOp: {
    bool const same = sp[-2] == sp[-1];
    --sp;
    // An argument of 1 inverts the test, giving "is not"; ContainsOp uses the same scheme for "not
    // in". For different objects and argument 1, false != true gives True.
    TOP() = Word::boolean(same != (arg == 1));
    DISPATCH();
}
op_ContainsOp: {
    int const found = containsValue(rt, sp[-1], sp[-2]);
    if (found < 0) goto error;
    --sp;
    TOP() = Word::boolean((found == 1) != (arg == 1));
    DISPATCH();
}
op_BuildTuple:
op_BuildList:
    // Both opcodes share this body, and the opcode byte still held in instruction tells them
    // apart. The items are popped after the build, so they stay rooted during the allocation.
    result = MachineAccess::buildSequence(rt, sp - arg, arg, (instruction & 0xffu) == static_cast<std::uint32_t>(Opcode::BuildList));
    CHECK(result);
    sp -= arg;
    PUSH(result);
    DISPATCH();
op_BuildSet:
    result = MachineAccess::buildTable(rt, sp - arg, arg, false);
    CHECK(result);
    sp -= arg;
    PUSH(result);
    DISPATCH();
op_BuildMap:
    result = MachineAccess::buildTable(rt, sp - 2 * arg, arg, true);
    CHECK(result);
    sp -= 2 * arg;
    PUSH(result);
    DISPATCH();
op_Call:
op_CallKw: {
    Word keywordNames = Word();
    // The stack holds the callable, arg values and, for CallKw, the tuple of keyword names on top.
    // top is moved below that tuple without changing sp, so both forms find the arguments in the
    // same way.
    Word* top = sp;
    if ((instruction & 0xffu) == static_cast<std::uint32_t>(Opcode::CallKw)) keywordNames = *--top;
    Word* args = top - arg;
    Word const callable = args[-1];
    if (isFunction(callable)) {
        // The saved sp already leaves out the callable and its arguments, so the callee's return
        // value lands where the callable was. The words remain readable and rooted for binding,
        // because the new frame starts at this frame's end.
        SAVE_FRAME(args - 1);
        if (!pushFunctionFrame(callable, args, arg, keywordNames, false)) goto error;
        // No frame was pushed for a generator function, so the loop stays in the current frame and
        // its local copies are still right. The generator is pushed as the result of the call.
        if (Word made = takeMadeGenerator(); !made.isEmpty()) {
            sp = args - 1;
            PUSH(made);
            DISPATCH();
        }
        LOAD_FRAME();
        DISPATCH();
    }
    if (isMethod(callable) && isFunction(asMethod(callable)->function)) {
        // The instance takes the method's slot as the first argument; the
        // function is held by the new frame before anything allocates.
        Word const function = asMethod(callable)->function;
        // For obj.f(1, 2) the slots "method, 1, 2" become "obj, 1, 2", and the call passes args -
        // 1 with a count of arg + 1. This avoids shifting or copying the arguments.
        args[-1] = asMethod(callable)->self;
        SAVE_FRAME(args - 1);
        if (!pushFunctionFrame(function, args - 1, arg + 1, keywordNames, false)) goto error;
        if (Word made = takeMadeGenerator(); !made.isEmpty()) {
            sp = args - 1;
            PUSH(made);
            DISPATCH();
        }
        LOAD_FRAME();
        DISPATCH();
    }
    // The calling frame stays on top of frames_ while a native runs, which is how
    // callerClassAndSelf finds the method that called it. If the native calls back into Python,
    // the new frames start beyond this frame's end and leave its operands alone.
    SAVE_FRAME(sp);
    result = MachineAccess::callNative(rt, callable, args, arg, keywordNames);
    CHECK(result);
    sp = args - 1;
    PUSH(result);
    DISPATCH();
}
op_Jump:
    ip = arg;
    DISPATCH();
op_PopJumpIfFalse:
op_PopJumpIfTrue: {
    Word const w = POP();
    int t = 0;
    // The two bool words are tested by comparison, which spares a call for the usual result of a
    // condition. truth can run Python code and returns a negative number when that raised.
    if (w == Word::trueWord())
        t = 1;
    else if (w != Word::falseWord() && (t = truth(rt, w)) < 0)
        goto error;
    // The jump is taken when the truth of the value agrees with the opcode: for PopJumpIfFalse and
    // a false value both sides are false, so ip changes.
    if ((t == 1) == ((instruction & 0xffu) == static_cast<std::uint32_t>(Opcode::PopJumpIfTrue))) ip = arg;
    DISPATCH();
}
op_JumpIfFalseOrPop:
op_JumpIfTrueOrPop: {
    int const t = truth(rt, TOP());
    if (t < 0) goto error;
    // The value is kept when jumping, as it is the result of an "and" or "or" expression, and
    // dropped when the next operand is to be evaluated.
    if ((t == 1) == ((instruction & 0xffu) == static_cast<std::uint32_t>(Opcode::JumpIfTrueOrPop)))
        ip = arg;
    else
        --sp;
    DISPATCH();
}
op_GetIter:
    result = getIterator(rt, TOP());
    CHECK(result);
    TOP() = result;
    DISPATCH();
op_ForIter:
    result = nextItem(rt, TOP());
    CHECK(result);
    // Exhaustion is a value of its own and not an exception. The iterator is then popped and the
    // loop left; otherwise it stays below the item for the next round.
    if (result.isUnbound()) {
        --sp;
        ip = arg;
    } else {
        PUSH(result);
    }
    DISPATCH();
op_ReturnValue: {
    result = POP();
    // The entry flag is read before popFrame destroys the record. An entry frame hands the result
    // to the C++ caller; otherwise the caller's frame is reloaded and the result pushed where its
    // callable was.
    bool const entry = frames_.back().entry;
    if (!frame[frame_slot::kGenerator].isEmpty()) asGenerator(frame[frame_slot::kGenerator])->state = kGeneratorFinished;
    popFrame();
    if (entry) return result;
    LOAD_FRAME();
    PUSH(result);
    DISPATCH();
}
op_UnpackSequence:
    // The items replace the sequence, the first on top; the iterator the
    // unpacking makes keeps the sequence alive once its slot is taken.
    if (!MachineAccess::unpack(rt, TOP(), arg, sp - 1)) goto error;
    // One word is replaced by arg words: unpacking 3 items raises sp by 2, and unpacking an empty
    // sequence into no targets lowers it by 1.
    sp += static_cast<std::ptrdiff_t>(arg) - 1;
    DISPATCH();
op_RaiseVarargs: {
    Word* items = sp - arg;
    bool const reraise = MachineAccess::raiseStatement(rt, items, arg);
    sp = items;
    if (reraise) goto unwind;
    goto error;
}
op_LoadAssertionError:
    PUSH(typeWord(&assertionErrorType));
    DISPATCH();
op_FormatValue: {
    Word spec = Word();
    if ((arg & kFormatSpec) != 0) spec = sp[-1];
    // The spec, when present, lies above the value, so this points to the value in both cases and
    // setting sp to it drops whatever was pushed.
    Word* value = (arg & kFormatSpec) != 0 ? sp - 2 : sp - 1;
    result = MachineAccess::formatValue(rt, *value, arg, spec);
    CHECK(result);
    sp = value;
    PUSH(result);
    DISPATCH();
}
op_BuildString:
    result = MachineAccess::buildString(rt, sp - arg, arg);
    CHECK(result);
    sp -= arg;
    PUSH(result);
    DISPATCH();
op_BuildSlice:
    raise(&notImplementedErrorType, "slices are not available yet");
    goto error;
op_SetupAnnotations:
    if (!MachineAccess::setupAnnotations(rt, frame)) goto error;
    DISPATCH();
op_MakeFunction: {
    // One for the code object plus one for each optional operand whose flag is set.
    std::uint32_t const items = 1 + ((arg & kMakeDefaults) != 0) + ((arg & kMakeKeywordDefaults) != 0) +
                                ((arg & kMakeClosure) != 0);
    result = MachineAccess::makeFunction(rt, frame, sp - items, arg);
    CHECK(result);
    sp -= items;
    PUSH(result);
    DISPATCH();
}
op_ListAppend:
    // The container sits arg words below the item, counted from the first word under it: with arg
    // 1 the list is sp[-2]. This lets a comprehension keep its loop iterators between the list and
    // the new item. SetAdd, ListExtend and SetUpdate count the same way.
    if (!listAppend(heap_, sp[-1 - static_cast<std::ptrdiff_t>(arg)], sp[-1])) {
        raiseNoMemory();
        goto error;
    }
    --sp;
    DISPATCH();
op_SetAdd:
    if (!MachineAccess::addToTable(rt, sp[-1 - static_cast<std::ptrdiff_t>(arg)], sp[-1], Word::none())) goto error;
    --sp;
    DISPATCH();
op_MapAdd:
    // The value is on top and the key below it, so the dict lies one word deeper than in SetAdd:
    // with arg 1 it is sp[-3].
    if (!MachineAccess::addToTable(rt, sp[-2 - static_cast<std::ptrdiff_t>(arg)], sp[-2], sp[-1])) goto error;
    sp -= 2;
    DISPATCH();
op_LoadBuildClass:
    PUSH(Word::object(&buildClassFunction.header));
    DISPATCH();
op_LoadClassDeref:
    result = MachineAccess::loadClassDeref(rt, frame, code, fast, arg);
    CHECK(result);
    PUSH(result);
    DISPATCH();
op_YieldValue: {
    // Generator frames are always entered from resumeGenerator, so the
    // yielded value goes back to it.
    result = POP();
    Generator* g = asGenerator(frame[frame_slot::kGenerator]);
    auto* words = as<WordArray>(g->frame.asObject());
    // The yielded value has been popped, so what is saved is the header, the fast slots and the
    // operands below it. ip already points after the yield, which is where resuming continues. The
    // copy must be done before popFrame gives up the slots.
    g->stackTop = static_cast<std::uint32_t>(sp - frame);
    for (std::uint32_t i = 0; i < g->stackTop; ++i) words->items()[i] = frame[i];
    g->ip = ip;
    g->state = kGeneratorSuspended;
    popFrame();
    return result;
}
op_GetYieldFromIter:
    // A generator is left as it is, so that Send can resume it directly with the sent value.
    if (!isGenerator(TOP())) {
        result = getIterator(rt, TOP());
        CHECK(result);
        TOP() = result;
    }
    DISPATCH();
op_Send: {
    bool finished = false;
    if (isGenerator(sp[-2])) {
        result = resumeGenerator(sp[-2], sp[-1], finished);
    } else {
        result = nextItem(rt, sp[-2]);
        if (result.isUnbound()) {
            finished = true;
            result = Word::none();
        }
    }
    // The exception test has to come before the finished flag, because resumeGenerator also sets
    // the flag when an exception ended the generator.
    CHECK(result);
    // At the end both the iterator and the sent value are replaced by the final result, and the
    // loop of the yield from is left. Otherwise the result replaces the sent value alone, and the
    // iterator stays below it for the next round.
    if (finished) {
        --sp;
        TOP() = result;
        ip = arg;
    } else {
        TOP() = result;
    }
    DISPATCH();
}
op_ImportName:
    result = MachineAccess::importName(rt, names[arg], sp[-1], sp[-2]);
    CHECK(result);
    --sp;
    TOP() = result;
    DISPATCH();
op_ImportFrom:
    result = MachineAccess::importFrom(rt, TOP(), names[arg]);
    CHECK(result);
    PUSH(result);
    DISPATCH();
op_ImportStar:
    if (!MachineAccess::importStar(rt, frame, TOP())) goto error;
    --sp;
    DISPATCH();

op_PushExcInfo: {
    // The exception previously handled is slid under the new one, so the stack holds "previous,
    // exception". Nested handlers thus each restore the right one.
    Word const exception = TOP();
    TOP() = handled();
    PUSH(exception);
    setHandled(exception);
    DISPATCH();
}
op_PopExcept:
    // The word popped is the previous exception that PushExcInfo saved, so the bytecode must have
    // removed the caught exception from above it first.
    setHandled(POP());
    DISPATCH();
op_CheckExcMatch: {
    int const matches = MachineAccess::exceptionMatches(rt, sp[-2], sp[-1]);
    if (matches < 0) goto error;
    // The result replaces the class, and the exception stays below it for the next except clause
    // to test.
    TOP() = Word::boolean(matches == 1);
    DISPATCH();
}
op_Reraise:
    // Goes to unwind and not to error, so this frame does not add a second traceback entry for an
    // exception it already recorded.
    reraise(POP());
    goto unwind;
op_BeforeWith:
    if (!MachineAccess::beforeWith(rt, sp - 1)) goto error;
    ++sp;
    DISPATCH();
op_WithExceptStart:
    // From the top, the stack holds the exception, the previous exception saved by PushExcInfo and
    // the bound __exit__ left by BeforeWith. None of them is popped, since the exception may still
    // have to be raised again.
    result = MachineAccess::withExceptStart(rt, sp[-3], sp[-1]);
    CHECK(result);
    PUSH(result);
    DISPATCH();
op_ListExtend:
    if (!MachineAccess::extendList(rt, sp[-1 - static_cast<std::ptrdiff_t>(arg)], sp[-1])) goto error;
    --sp;
    DISPATCH();
op_SetUpdate:
    if (!MachineAccess::updateSet(rt, sp[-1 - static_cast<std::ptrdiff_t>(arg)], sp[-1])) goto error;
    --sp;
    DISPATCH();
op_DictUpdate:
op_DictMerge: {
    bool const merge = (instruction & 0xffu) == static_cast<std::uint32_t>(Opcode::DictMerge);
    // In a merge the positional arguments and then the callable lie below the dict. With arg 1 the
    // mapping is sp[-1], the dict sp[-2], the arguments sp[-3] and the callable sp[-4].
    Word const callable = merge ? sp[-3 - static_cast<std::ptrdiff_t>(arg)] : Word();
    if (!MachineAccess::updateDict(rt, sp[-1 - static_cast<std::ptrdiff_t>(arg)], sp[-1], merge, callable))
        goto error;
    --sp;
    DISPATCH();
}
op_ListToTuple:
    result = MachineAccess::buildSequence(rt, asList(TOP())->items(), static_cast<std::uint32_t>(asList(TOP())->length), false);
    CHECK(result);
    TOP() = result;
    DISPATCH();
op_UnpackEx:
    // The low byte is the number of targets before the starred one and the bits above it the
    // number after. For "a, *b, c" the argument is 0x101 and sp rises by 2, as three words replace
    // one.
    if (!MachineAccess::unpackEx(rt, sp - 1, arg & 0xffu, arg >> 8)) goto error;
    sp += static_cast<std::ptrdiff_t>((arg & 0xffu) + (arg >> 8));
    DISPATCH();
op_CallFunctionEx: {
    // callable args [kwargs]: the arguments are gathered into one tuple
    // (positional values, then keyword values) and a tuple of the keyword
    // names, kept in the stack slots they replace.
    Word* slots = sp - 1 - static_cast<std::ptrdiff_t>(arg);
    if (!MachineAccess::gatherCallArguments(rt, slots, arg == 1)) goto error;
    Word const callable = slots[-1];
    Tuple const* gathered = asTuple(slots[0]);
    Word const keywordNames = arg == 1 ? slots[1] : Word();
    std::size_t const count = gathered->length;
    if (isFunction(callable)) {
        // The gathered tuples stay in their slots above the saved sp. Those slots are still within
        // the rooted part of the stack, so the argument pointer remains valid while the new frame
        // is bound.
        SAVE_FRAME(slots - 1);
        if (!pushFunctionFrame(callable, gathered->items(), count, keywordNames, false)) goto error;
        if (Word made = takeMadeGenerator(); !made.isEmpty()) {
            sp = slots - 1;
            PUSH(made);
            DISPATCH();
        }
        LOAD_FRAME();
        DISPATCH();
    }
    SAVE_FRAME(sp);
    result = MachineAccess::callNative(rt, callable, gathered->items(), count, keywordNames);
    CHECK(result);
    sp = slots - 1;
    PUSH(result);
    DISPATCH();
}

budget_exhausted:
    // The counter is left as it is, at zero or below, so the first instruction of a handler that
    // catches this exception ends up here again.
    raiseBudgetExceeded();
    goto error;

error:
    // The instruction at ip - 1 raised: the frame joins the traceback.
    addTracebackEntry(rt, pending(), frame[frame_slot::kCode], code->lineOf(ip - 1));
unwind:
    for (;;) {
        // The search uses the loop's current code and ip, which belong to the top frame. On a
        // match the operand stack is cut back to the depth the handler expects, which drops
        // half-finished operands, and the exception is pushed as its first value.
        if (ExceptionEntry const* handler = MachineAccess::findHandler(code, ip - 1); handler != nullptr) {
            sp = S + frames_.back().stackBase + handler->depth;
            PUSH(takePending());
            ip = handler->handler;
            DISPATCH();
        }
        bool const entry = frames_.back().entry;
        // An exception that leaves the generator's frame finishes the generator, so resuming it
        // later reports the end instead of running from the old position.
        if (!frame[frame_slot::kGenerator].isEmpty())
            asGenerator(frame[frame_slot::kGenerator])->state = kGeneratorFinished;
        popFrame();
        // The exception stays pending and the empty word tells the C++ caller about it. Frames
        // below belong to an outer run of the loop, or to none, and must not be unwound here.
        if (entry) return Word();
        // The caller's saved ip is one past its call instruction, so ip - 1 is the call itself.
        // That instruction gives the line for the traceback and the position for the next search
        // for a handler.
        LOAD_FRAME();
        addTracebackEntry(rt, pending(), frame[frame_slot::kCode], code->lineOf(ip - 1));
    }

#undef LOAD_FRAME
#undef SAVE_FRAME
#undef DISPATCH
#undef TOP
#undef PUSH
#undef POP
#undef CHECK
}

}  // namespace vastrel::script::py
