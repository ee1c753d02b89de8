// Exception classes, instances, tracebacks and their text.
#include "script/py/vm/exceptions.h"

#include "script/py/objects/arrays.h"
#include "script/py/objects/list.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/class_object.h"
#include "script/py/compiler/code.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/objects/tuple.h"
#include "script/py/objects/unicode_errors.h"
#include "script/py/vm/vm_objects.h"

#include <array>
#include <unordered_set>
#include <vector>

namespace vastrel::script::py {

// Defines the built-in exception types as static records linked by base pointers, and builds,
// extends and prints their instances. An instance starts with its arguments, gathers a (code,
// line) pair through addTracebackEntry for each frame recorded, and is turned into text at the
// end. For printing, formatTraceback collects the linked exceptions and hands them one by one to
// formatOneTraceback, which writes the frames, then exceptionLastLine, then the notes. The
// formatting functions append to the caller's string, so a false return can leave partial text in
// it. The tracer here visits the Word fields of an instance, so a Word field added to
// ExceptionObject has to be visited here too.
void traceException(Object const* self, Tracer& tracer) {
    auto const* e = as<ExceptionObject>(self);
    tracer.visit(e->args);
    tracer.visit(e->traceback);
    tracer.visit(e->cause);
    tracer.visit(e->context);
    tracer.visit(e->dict);
}

namespace {

constexpr std::uint32_t kExceptionFlags = type_flags::kBaseType;

}  // namespace

// Each record differs only in name and base; all share the tracer above, since every built-in
// exception uses the same ExceptionObject layout.
#define VASTREL_EXCEPTION_TYPE(var, name, base) \
    Type const var{{&typeType}, name, kExceptionFlags, base, traceException, {}}

// The null base ends the chain that isExceptionType climbs, so a class counts as an exception when
// its bases lead to this record.
VASTREL_EXCEPTION_TYPE(baseExceptionType, "BaseException", nullptr);
VASTREL_EXCEPTION_TYPE(exceptionType, "Exception", &baseExceptionType);
VASTREL_EXCEPTION_TYPE(arithmeticErrorType, "ArithmeticError", &exceptionType);
VASTREL_EXCEPTION_TYPE(assertionErrorType, "AssertionError", &exceptionType);
VASTREL_EXCEPTION_TYPE(attributeErrorType, "AttributeError", &exceptionType);
VASTREL_EXCEPTION_TYPE(importErrorType, "ImportError", &exceptionType);
VASTREL_EXCEPTION_TYPE(moduleNotFoundErrorType, "ModuleNotFoundError", &importErrorType);
VASTREL_EXCEPTION_TYPE(lookupErrorType, "LookupError", &exceptionType);
VASTREL_EXCEPTION_TYPE(indexErrorType, "IndexError", &lookupErrorType);
VASTREL_EXCEPTION_TYPE(keyErrorType, "KeyError", &lookupErrorType);
VASTREL_EXCEPTION_TYPE(memoryErrorType, "MemoryError", &exceptionType);
VASTREL_EXCEPTION_TYPE(nameErrorType, "NameError", &exceptionType);
VASTREL_EXCEPTION_TYPE(unboundLocalErrorType, "UnboundLocalError", &nameErrorType);
VASTREL_EXCEPTION_TYPE(runtimeErrorType, "RuntimeError", &exceptionType);
VASTREL_EXCEPTION_TYPE(notImplementedErrorType, "NotImplementedError", &runtimeErrorType);
VASTREL_EXCEPTION_TYPE(recursionErrorType, "RecursionError", &runtimeErrorType);
VASTREL_EXCEPTION_TYPE(overflowErrorType, "OverflowError", &arithmeticErrorType);
VASTREL_EXCEPTION_TYPE(zeroDivisionErrorType, "ZeroDivisionError", &arithmeticErrorType);
VASTREL_EXCEPTION_TYPE(stopIterationType, "StopIteration", &exceptionType);
VASTREL_EXCEPTION_TYPE(syntaxErrorType, "SyntaxError", &exceptionType);
VASTREL_EXCEPTION_TYPE(typeErrorType, "TypeError", &exceptionType);
VASTREL_EXCEPTION_TYPE(valueErrorType, "ValueError", &exceptionType);
VASTREL_EXCEPTION_TYPE(unicodeErrorType, "UnicodeError", &valueErrorType);
VASTREL_EXCEPTION_TYPE(unicodeEncodeErrorType, "UnicodeEncodeError", &unicodeErrorType);
VASTREL_EXCEPTION_TYPE(unicodeDecodeErrorType, "UnicodeDecodeError", &unicodeErrorType);
// This class and the two after it hang directly on BaseException, so a handler for Exception does
// not catch them.
VASTREL_EXCEPTION_TYPE(keyboardInterruptType, "KeyboardInterrupt", &baseExceptionType);
VASTREL_EXCEPTION_TYPE(generatorExitType, "GeneratorExit", &baseExceptionType);
VASTREL_EXCEPTION_TYPE(systemExitType, "SystemExit", &baseExceptionType);
// Derives from BaseException so that `except Exception:` lets it pass.
VASTREL_EXCEPTION_TYPE(budgetExceededType, "BudgetExceeded", &baseExceptionType);

#undef VASTREL_EXCEPTION_TYPE

// The budget type is left out of this list. The array is static because the returned span points
// into it.
std::span<Type const* const> builtinExceptionTypes() noexcept {
    // The size is written by hand and has to follow the list: with too few entries the remaining
    // slots would be null pointers, with too many it does not compile.
    static constexpr std::array<Type const*, 28> kTypes{
        &unicodeErrorType, &unicodeEncodeErrorType, &unicodeDecodeErrorType,
        &syntaxErrorType,
        &baseExceptionType, &exceptionType,      &arithmeticErrorType,   &assertionErrorType,
        &attributeErrorType, &importErrorType,   &moduleNotFoundErrorType, &lookupErrorType,
        &indexErrorType,    &keyErrorType,       &memoryErrorType,       &nameErrorType,
        &unboundLocalErrorType, &runtimeErrorType, &notImplementedErrorType, &recursionErrorType,
        &overflowErrorType, &zeroDivisionErrorType, &stopIterationType,   &typeErrorType,
        &valueErrorType,    &keyboardInterruptType, &systemExitType, &generatorExitType};
    return kTypes;
}

ExceptionObject* newExceptionObject(Runtime& rt, Type const* type, Word args) {
    ExceptionObject* e = rt.heap().make<ExceptionObject>(type);
    if (e == nullptr) return nullptr;
    // An empty word becomes the empty tuple, because exceptionMessage reads args as a tuple
    // without checking.
    e->args = args.isEmpty() ? emptyTuple() : args;
    e->cause = Word::none();
    e->context = Word::none();
    e->growable = 1;
    return e;
}

// Pairs lie flat in the array, the code at 2 * n and its line at 2 * n + 1, and tracebackCount
// counts pairs while the capacity counts words. A false return leaves the exception as it was.
bool addTracebackEntry(Runtime& rt, Word exception, Word code, std::uint32_t line) {
    ExceptionObject* e = asException(exception);
    std::uint64_t const need = 2 * (e->tracebackCount + 1);
    std::uint64_t room = e->traceback.isEmpty() ? 0 : as<WordArray>(e->traceback.asObject())->capacity;
    // The first array has 8 words, room for 4 pairs. The fifth entry needs 10 words, so the array
    // doubles to 16 and then lasts for 8 pairs.
    if (need > room) {
        // Tested before anything is allocated, so a preallocated exception with a full array drops
        // the entry without touching the heap.
        if (e->growable == 0) return false;
        RootedWord keep(rt.heap(), exception);
        RootedWord keepCode(rt.heap(), code);
        WordArray* grown = newWordArray(rt.heap(), room == 0 ? 8 : room * 2);
        if (grown == nullptr) return false;
        // Both values are read back from their roots, so nothing obtained before the allocation is
        // relied on after it.
        e = asException(keep.get());
        code = keepCode.get();
        if (!e->traceback.isEmpty()) {
            auto const* old = as<WordArray>(e->traceback.asObject());
            for (std::uint64_t i = 0; i < 2 * e->tracebackCount; ++i) grown->items()[i] = old->items()[i];
        }
        // Attached only once the old pairs are copied, so the exception refers to a complete array
        // at all times.
        e->traceback = Word::object(&grown->header);
    }
    auto* array = as<WordArray>(e->traceback.asObject());
    array->items()[2 * e->tracebackCount] = code;
    array->items()[2 * e->tracebackCount + 1] = Word::smallInt(line);
    ++e->tracebackCount;
    return true;
}

// Unicode errors that supply their own text come first. Otherwise no arguments add nothing, one
// argument is shown as str() gives it, and several are shown as the repr of the whole tuple:
// ValueError("a", 1) gives ('a', 1).
bool exceptionMessage(Runtime& rt, Word exception, std::string& out) {
    if (unicodeErrorText(rt, exception, out)) return true;
    ExceptionObject const* e = asException(exception);
    Tuple const* args = asTuple(e->args);
    if (args->length == 0) return true;
    if (args->length == 1) {
        // KeyError shows its key as repr() gives it, so that an empty string
        // key is still visible.
        bool const keyError = isSubtype(e->header.type, &keyErrorType);
        return appendText(rt, args->items()[0], !keyError, out);
    }
    return appendText(rt, e->args, false, out);
}

bool exceptionLastLine(Runtime& rt, Word exception, std::string& out) {
    Type const* type = exception.asObject()->type;
    // Classes from builtins, __main__ or no known module appear bare; one called Empty in module
    // shop appears as shop.Empty.
    if (std::string_view const module = classModule(rt, type); module != "builtins" && module != "__main__" &&
                                                                 !module.empty()) {
        out += module;
        out += '.';
    }
    out += type->name;
    // str() of the exception, so that a class's own __str__ shows.
    std::string message;
    // Collected in a separate string, so that the colon is written only when there is a message to
    // follow it.
    if (!appendText(rt, exception, true, message)) return false;
    if (!message.empty()) {
        out += ": ";
        out += message;
    }
    return true;
}

namespace {

// The notes add_note gave the exception, one line each after its last line.
bool appendNotes(Runtime& rt, Word exception, std::string& out) {
    // Notes live in the instance's attribute dict, so an exception without one has none.
    Word const dict = asException(exception)->dict;
    if (dict.isEmpty()) return true;
    RootedWord keep(rt.heap(), exception);
    Word const key = rt.internString("__notes__");
    if (key.isEmpty()) return false;
    Word notes;
    // The dict is reached again through the root, after the key was interned. An outcome other
    // than Ok counts as having no notes and is not a failure.
    if (tableGetStr(rt.budget(), asTable(asException(keep.get())->dict), key, notes) != TableOutcome::Ok) return true;
    RootedWord keepNotes(rt.heap(), notes);
    Word const items = plainValue(notes);
    // A value that is neither list nor tuple is shown whole on one line, as its repr.
    if (!isList(items) && !isTuple(items)) {
        if (!appendText(rt, notes, false, out)) return false;
        out += '\n';
        return true;
    }
    // Measured again after each note, whose __str__ may change the list.
    for (std::uint64_t i = 0;; ++i) {
        Word const inside = plainValue(keepNotes.get());
        std::uint64_t const length = isTuple(inside) ? asTuple(inside)->length : asList(inside)->length;
        // If a note's __str__ shortens the list, the loop ends here before reading past its new
        // end.
        if (i >= length) return true;
        Word const note = isTuple(inside) ? asTuple(inside)->items()[i] : asList(inside)->items()[i];
        if (!appendText(rt, note, true, out)) return false;
        out += '\n';
    }
}

// One exception's frames, outermost first, and its last line. A run of more
// than three identical frames (a recursion) shows three and a count.
bool formatOneTraceback(Runtime& rt, Word exception, std::string& out) {
    constexpr std::uint64_t kRepeatCutoff = 3;
    ExceptionObject const* e = asException(exception);
    // An exception with no recorded frames gets no heading, just its last line and notes.
    if (e->tracebackCount > 0) {
        out += "Traceback (most recent call last):\n";
        auto const* array = as<WordArray>(e->traceback.asObject());
        Word lastCode;
        std::int64_t lastLine = -1;
        std::uint64_t count = 0;
        // Called when a run ends. Ten identical frames print three times and then give "repeated 7
        // more times"; four give "1 more time", and three or fewer add nothing.
        auto flushRepeats = [&] {
            if (count <= kRepeatCutoff) return;
            std::uint64_t const more = count - kRepeatCutoff;
            out += fmt::format("  [Previous line repeated {} more time{}]\n", more, more > 1 ? "s" : "");
        };
        // Pairs are stored innermost first, so walking from the end prints the outermost frame
        // first.
        for (std::uint64_t i = e->tracebackCount; i-- > 0;) {
            Word const codeWord = array->items()[2 * i];
            std::int64_t const line = array->items()[2 * i + 1].smallIntValue();
            Code const* code = asCode(codeWord);
            // The count test guards the first pass, when lastCode is still empty. Distinct code
            // objects with the same file, name and line count as the same frame, because their
            // printed lines would be identical.
            bool const same = count > 0 && line == lastLine &&
                              (codeWord == lastCode || (asStr(code->filename)->text() ==
                                                            asStr(asCode(lastCode)->filename)->text() &&
                                                        asStr(code->name)->text() == asStr(asCode(lastCode)->name)->text()));
            if (!same) {
                flushRepeats();
                count = 0;
                lastCode = codeWord;
                lastLine = line;
            }
            if (++count > kRepeatCutoff) continue;
            out += fmt::format("  File \"{}\", line {}, in {}\n", asStr(code->filename)->text(), line,
                               asStr(code->name)->text());
        }
        // The last run has no differing frame after it to flush it, so a recursion that reaches
        // the innermost frame is reported here.
        flushRepeats();
    }
    if (!exceptionLastLine(rt, exception, out)) return false;
    out += '\n';
    return appendNotes(rt, exception, out);
}

}  // namespace

bool formatTraceback(Runtime& rt, Word exception, std::string& out) {
    // The chain of causes and contexts, newest first, each once; written
    // oldest first with the line that links it to the next.
    std::vector<Word> chain{exception};
    std::vector<char const*> links;
    std::unordered_set<Object const*> seen{exception.asObject()};
    for (;;) {
        ExceptionObject const* e = asException(chain.back());
        Word next;
        char const* link = nullptr;
        // An explicit cause wins over the context, and suppressContext hides only the context.
        if (isException(e->cause)) {
            next = e->cause;
            link = "\nThe above exception was the direct cause of the following exception:\n\n";
        } else if (isException(e->context) && e->suppressContext == 0) {
            next = e->context;
            link = "\nDuring handling of the above exception, another exception occurred:\n\n";
        }
        // The set stops a chain that loops back on itself, which would otherwise never end.
        if (next.isEmpty() || !seen.insert(next.asObject()).second) break;
        chain.push_back(next);
        links.push_back(link);
    }
    // Registered only after the chain is complete, since push_back could move the buffer this
    // range points to. It keeps the exceptions rooted while formatting runs their __str__ methods.
    RootRange keep(rt.heap(), chain.data(), chain.size());
    for (std::size_t i = chain.size(); i-- > 0;) {
        if (!formatOneTraceback(rt, chain[i], out)) return false;
        // links[i - 1] joins chain[i] to the newer chain[i - 1]. For a chain of A, B, C with A
        // newest, the output is C, links[1], B, links[0], A.
        if (i > 0) out += links[i - 1];
    }
    return true;
}

bool formatOwnTraceback(Runtime& rt, Word exception, std::string& out) {
    return formatOneTraceback(rt, exception, out);
}

}  // namespace vastrel::script::py
