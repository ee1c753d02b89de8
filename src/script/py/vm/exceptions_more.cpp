// The rest of the exception hierarchy, and traceback objects.
#include "script/py/vm/exceptions_more.h"

#include "script/py/objects/arrays.h"
#include "script/py/vm/builtin_bases.h"
#include "script/py/vm/call_args.h"
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/objects/list.h"
#include "script/py/vm/ops.h"
#include "script/py/objects/rooted.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/str_object.h"
#include "script/py/vm/tracer.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"

#include <array>

namespace vastrel::script::py {
namespace {

// Defines the less common exception classes as static Type objects and answers the attribute and
// method lookups that exceptions share beyond their args. An exception keeps its traceback as a
// flat array of pairs with a count, and a traceback object is a small view on that: the exception
// and an index. moreExceptionAttribute makes the view of the outermost frame, tracebackAttribute
// steps inwards from there, and withTraceback copies the pairs a view covers into another
// exception. An empty Word as a result stands for a raised exception, except where
// moreExceptionAttribute reports an unknown name.
constexpr std::uint32_t kExceptionFlags = type_flags::kBaseType;

// One frame of an exception's traceback: entry `index` of its (code, line)
// pairs, which run innermost first; tb_next goes one frame inwards.
struct TracebackRef {
    Object header;
    // The pairs are looked up through the exception on each read; none are copied into this
    // object.
    Word exception;
    // Also the number of frames still further in: with three pairs the chain of tb_next runs over
    // the indices 2, 1, 0.
    std::uint64_t index;
};

// The exception is the one reference held here; the index is a plain number and needs no visit.
void traceTraceback(Object const* self, Tracer& tracer) { tracer.visit(as<TracebackRef>(self)->exception); }

// Makes the view of one frame. The caller must pass an index below the exception's pair count,
// since nothing is checked here. The exception is rooted because making the object may start a
// collection.
Word makeTraceback(Runtime& rt, Word exception, std::uint64_t index) {
    RootedWord keep(rt.heap(), exception);
    auto* tb = rt.heap().make<TracebackRef>(&tracebackType);
    if (tb == nullptr) return rt.raiseNoMemory();
    tb->exception = keep.get();
    tb->index = index;
    return Word::object(&tb->header);
}

Word tracebackAttribute(Runtime& rt, Word self, Word name) {
    auto const* tb = as<TracebackRef>(self.asObject());
    ExceptionObject const* e = asException(tb->exception);
    std::string_view const attribute = asStr(name)->text();
    auto const* pairs = as<WordArray>(e->traceback.asObject());
    // Pair i has its code at 2 * i and its line at 2 * i + 1, so index 2 reads item 5.
    if (attribute == "tb_lineno") return pairs->items()[2 * tb->index + 1];
    // Going inwards counts down, and index 0 is the innermost frame, where the chain ends with
    // None. Each read makes a new object, so two reads of tb_next do not give the same one.
    if (attribute == "tb_next") return tb->index == 0 ? Word::none() : makeTraceback(rt, tb->exception, tb->index - 1);
    return rt.raiseFormat(&attributeErrorType, "'traceback' object has no attribute '{}'", attribute);
}

// Gives `self` the frames that the traceback object covers and returns `self`, so that a script
// can write `raise e.with_traceback(tb)`. None takes the traceback away.
Word withTraceback(Runtime& rt, Word self, std::span<Word const> args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    // The list of allowed keywords is empty and exactly one positional argument is asked for.
    if (!onlyKeywords(rt, a, "with_traceback", {}) || !positionalCount(rt, a, "with_traceback", 1, 1)) return Word();
    Word const tb = a.positional[0];
    if (tb.isNone()) {
        // Resetting the count is enough: moreExceptionAttribute reads a count of 0 as no
        // traceback, and the array itself stays where it is.
        asException(self)->tracebackCount = 0;
        return self;
    }
    if (!(tb.isObject() && tb.asObject()->type == &tracebackType))
        return rt.raise(&typeErrorType, "__traceback__ must be a traceback or None");
    RootedWord keepSelf(rt.heap(), self);
    RootedWord keepTb(rt.heap(), tb);
    // A view covers its own frame and those further in, which are the pairs 0 to index. Index 2
    // therefore means three pairs, or six words.
    std::uint64_t const count = as<TracebackRef>(tb.asObject())->index + 1;
    // The pairs are copied, not shared, so that frames added to one exception later do not show up
    // in the other. It also works when the traceback comes from `self`, as the old array is
    // replaced only after the loop.
    WordArray* copy = newWordArray(rt.heap(), 2 * count);
    if (copy == nullptr) return rt.raiseNoMemory();
    auto const* from = as<TracebackRef>(keepTb.get().asObject());
    auto const* pairs = as<WordArray>(asException(from->exception)->traceback.asObject());
    for (std::uint64_t i = 0; i < 2 * count; ++i) copy->items()[i] = pairs->items()[i];
    ExceptionObject* e = asException(keepSelf.get());
    // The preallocated BudgetExceeded instance keeps its own array.
    if (e->growable == 0) return keepSelf.get();
    // Array and count change together, since the count says how many pairs of the array may be
    // read.
    e->traceback = Word::object(&copy->header);
    e->tracebackCount = count;
    return keepSelf.get();
}

// A constant outside the heap; findExceptionMethod hands out its address.
NativeFunction const withTracebackFunction{{&nativeFunctionType}, "with_traceback", withTraceback};

// The note goes to the list in __notes__, made on the first note.
Word addNote(Runtime& rt, Word self, std::span<Word const> args, Word names) {
    CallArgs const a = splitCallArgs(args, names);
    if (!onlyKeywords(rt, a, "add_note", {}) || !positionalCount(rt, a, "add_note", 1, 1)) return Word();
    // The check looks at the plain value, while the list gets the note as it was passed.
    if (!isStr(plainValue(a.positional[0])))
        return rt.raiseFormat(&typeErrorType, "note must be a str, not '{}'", typeName(a.positional[0]));
    RootedWord keepSelf(rt.heap(), self);
    RootedWord note(rt.heap(), a.positional[0]);
    RootedWord key(rt.heap(), rt.internString("__notes__"));
    if (key.get().isEmpty()) return Word();
    // An ordinary attribute lookup, so a __notes__ that a script has set itself is found and used
    // too.
    RootedWord notes(rt.heap(), getAttribute(rt, self, key.get()));
    if (notes.get().isEmpty()) {
        // Only AttributeError means that there are no notes yet. Another exception from the lookup
        // goes on to the caller.
        if (!isInstance(rt.pending(), &attributeErrorType)) return Word();
        rt.clearPending();
        List* fresh = newList(rt.heap(), 0);
        if (fresh == nullptr) return rt.raiseNoMemory();
        // The list is rooted before setAttribute, which may allocate. It is attached to the
        // exception while still empty, and the append below then fills that same list.
        notes.set(Word::object(&fresh->header));
        if (!setAttribute(rt, keepSelf.get(), key.get(), notes.get())) return Word();
    }
    // The value may come from the script, so its type is checked before it is used as a list.
    Word const list = plainValue(notes.get());
    if (!isList(list)) return rt.raise(&typeErrorType, "Cannot add note: __notes__ is not a list");
    if (!listAppend(rt.heap(), list, note.get())) return rt.raiseNoMemory();
    return Word::none();
}

NativeFunction const addNoteFunction{{&nativeFunctionType}, "add_note", addNote};

}  // namespace

// The types differ only in name and base: all share the flags and traceException, so their
// instances must be laid out as ExceptionObject. A const at namespace scope has internal linkage
// unless an earlier declaration makes it extern, as the header does for osErrorType; the others
// are reached through moreExceptionTypes().
#define VASTREL_EXCEPTION_TYPE(var, name, base) \
    Type const var{{&typeType}, name, kExceptionFlags, base, traceException, {}}

// The classes below that derive from this one, directly or through ConnectionError, also get errno
// and strerror, because moreExceptionAttribute tests with isSubtype.
VASTREL_EXCEPTION_TYPE(osErrorType, "OSError", &exceptionType);
VASTREL_EXCEPTION_TYPE(fileNotFoundErrorType, "FileNotFoundError", &osErrorType);
VASTREL_EXCEPTION_TYPE(fileExistsErrorType, "FileExistsError", &osErrorType);
VASTREL_EXCEPTION_TYPE(permissionErrorType, "PermissionError", &osErrorType);
VASTREL_EXCEPTION_TYPE(timeoutErrorType, "TimeoutError", &osErrorType);
VASTREL_EXCEPTION_TYPE(isADirectoryErrorType, "IsADirectoryError", &osErrorType);
VASTREL_EXCEPTION_TYPE(notADirectoryErrorType, "NotADirectoryError", &osErrorType);
VASTREL_EXCEPTION_TYPE(blockingIOErrorType, "BlockingIOError", &osErrorType);
VASTREL_EXCEPTION_TYPE(interruptedErrorType, "InterruptedError", &osErrorType);
VASTREL_EXCEPTION_TYPE(connectionErrorType, "ConnectionError", &osErrorType);
// Two steps below OSError: a handler for ConnectionError catches it, and so does one for OSError.
VASTREL_EXCEPTION_TYPE(brokenPipeErrorType, "BrokenPipeError", &connectionErrorType);
VASTREL_EXCEPTION_TYPE(connectionAbortedErrorType, "ConnectionAbortedError", &connectionErrorType);
VASTREL_EXCEPTION_TYPE(connectionRefusedErrorType, "ConnectionRefusedError", &connectionErrorType);
VASTREL_EXCEPTION_TYPE(connectionResetErrorType, "ConnectionResetError", &connectionErrorType);
VASTREL_EXCEPTION_TYPE(eofErrorType, "EOFError", &exceptionType);
VASTREL_EXCEPTION_TYPE(bufferErrorType, "BufferError", &exceptionType);
VASTREL_EXCEPTION_TYPE(referenceErrorType, "ReferenceError", &exceptionType);
VASTREL_EXCEPTION_TYPE(systemErrorType, "SystemError", &exceptionType);
VASTREL_EXCEPTION_TYPE(stopAsyncIterationType, "StopAsyncIteration", &exceptionType);
VASTREL_EXCEPTION_TYPE(floatingPointErrorType, "FloatingPointError", &arithmeticErrorType);
VASTREL_EXCEPTION_TYPE(indentationErrorType, "IndentationError", &syntaxErrorType);
// The chain runs TabError, IndentationError, SyntaxError, so a handler for either base catches it.
VASTREL_EXCEPTION_TYPE(tabErrorType, "TabError", &indentationErrorType);
VASTREL_EXCEPTION_TYPE(unicodeTranslateErrorType, "UnicodeTranslateError", &unicodeErrorType);
// The warnings are exception classes like the others, so a script can raise and catch them.
VASTREL_EXCEPTION_TYPE(warningType, "Warning", &exceptionType);
VASTREL_EXCEPTION_TYPE(userWarningType, "UserWarning", &warningType);
VASTREL_EXCEPTION_TYPE(deprecationWarningType, "DeprecationWarning", &warningType);
VASTREL_EXCEPTION_TYPE(pendingDeprecationWarningType, "PendingDeprecationWarning", &warningType);
VASTREL_EXCEPTION_TYPE(syntaxWarningType, "SyntaxWarning", &warningType);
VASTREL_EXCEPTION_TYPE(runtimeWarningType, "RuntimeWarning", &warningType);
VASTREL_EXCEPTION_TYPE(futureWarningType, "FutureWarning", &warningType);
VASTREL_EXCEPTION_TYPE(importWarningType, "ImportWarning", &warningType);
VASTREL_EXCEPTION_TYPE(unicodeWarningType, "UnicodeWarning", &warningType);
VASTREL_EXCEPTION_TYPE(bytesWarningType, "BytesWarning", &warningType);
VASTREL_EXCEPTION_TYPE(resourceWarningType, "ResourceWarning", &warningType);
VASTREL_EXCEPTION_TYPE(encodingWarningType, "EncodingWarning", &warningType);

#undef VASTREL_EXCEPTION_TYPE

// Without kBaseType, unlike the exception classes, and without a base. Attribute reads all go
// through the hook. The extern declaration in the header lets makeTraceback use the address before
// this definition.
Type const tracebackType{{&typeType}, "traceback", 0, nullptr, traceTraceback, {.getAttribute = tracebackAttribute}};

std::span<Type const* const> moreExceptionTypes() noexcept {
    // The size is written by hand and must follow the list: an entry too many does not compile,
    // but one too few leaves a null pointer at the end. The array is static, so the returned span
    // stays valid.
    static constexpr std::array<Type const*, 35> kTypes{
        &osErrorType,           &fileNotFoundErrorType,      &fileExistsErrorType,
        &permissionErrorType,   &timeoutErrorType,           &isADirectoryErrorType,
        &notADirectoryErrorType, &blockingIOErrorType,       &interruptedErrorType,
        &connectionErrorType,   &brokenPipeErrorType,        &connectionAbortedErrorType,
        &connectionRefusedErrorType, &connectionResetErrorType, &eofErrorType,
        &bufferErrorType,       &referenceErrorType,         &systemErrorType,
        &stopAsyncIterationType, &floatingPointErrorType,    &indentationErrorType,
        &tabErrorType,          &unicodeTranslateErrorType,  &warningType,
        &userWarningType,       &deprecationWarningType,     &pendingDeprecationWarningType,
        &syntaxWarningType,     &runtimeWarningType,         &futureWarningType,
        &importWarningType,     &unicodeWarningType,         &bytesWarningType,
        &resourceWarningType,   &encodingWarningType};
    return kTypes;
}

// Packs the code into the exception's args, from which moreExceptionAttribute reads it back: None
// gives empty args and reads as None, 3 gives (3,) and reads as 3. A tuple is wrapped like any
// other value and so comes back whole.
Word raiseSystemExit(Runtime& rt, Word code) {
    RootedWord keep(rt.heap(), code);
    Word args = emptyTuple();
    if (!code.isNone()) {
        Tuple* t = newTuple(rt.heap(), 1);
        if (t == nullptr) return rt.raiseNoMemory();
        t->items()[0] = keep.get();
        args = Word::object(&t->header);
    }
    // The new tuple is held by nothing else while the exception object is made.
    RootedWord keepArgs(rt.heap(), args);
    ExceptionObject* e = newExceptionObject(rt, &systemExitType, keepArgs.get());
    if (e == nullptr) return rt.raiseNoMemory();
    return rt.raiseException(Word::object(&e->header));
}

Word moreExceptionAttribute(Runtime& rt, Word exception, std::string_view name, bool& found) {
    // Set first and taken back only at the end, so an empty result with `found` true means that
    // making the traceback failed, not that the name is unknown.
    found = true;
    ExceptionObject const* e = asException(exception);
    Type const* type = exception.asObject()->type;
    if (name == "__traceback__") {
        if (e->tracebackCount == 0) return Word::none();
        // Pairs run innermost first, so the last one is the outermost frame, where a traceback
        // starts: a count of 3 gives index 2.
        return makeTraceback(rt, exception, e->tracebackCount - 1);
    }
    Tuple const* args = asTuple(e->args);
    if (name == "code" && isSubtype(type, &systemExitType))
        return args->length == 0 ? Word::none() : args->length == 1 ? args->items()[0] : e->args;
    if ((name == "errno" || name == "strerror") && isSubtype(type, &osErrorType)) {
        // Both names need at least two args: OSError("x") gives None for each, while OSError(2,
        // "gone") gives 2 and "gone".
        if (args->length < 2) return Word::none();
        return args->items()[name == "errno" ? 0 : 1];
    }
    found = false;
    return Word();
}

// The result is the shared function object, not bound to an exception; the caller has to supply
// `self`.
NativeFunction const* findExceptionMethod(std::string_view name) noexcept {
    if (name == "add_note") return &addNoteFunction;
    return name == "with_traceback" ? &withTracebackFunction : nullptr;
}

Word exceptionDict(Runtime& rt, Word exception) {
    if (!asException(exception)->dict.isEmpty()) return asException(exception)->dict;
    // Rooted while the table is made, then read again through the root to store it. Later calls
    // return this same dict.
    RootedWord keep(rt.heap(), exception);
    Table* fresh = newTable(rt.heap(), &dictType);
    if (fresh == nullptr) return rt.raiseNoMemory();
    asException(keep.get())->dict = Word::object(&fresh->header);
    return asException(keep.get())->dict;
}

}  // namespace vastrel::script::py
