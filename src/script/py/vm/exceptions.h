#pragma once
// Exception classes and instances. The built-in classes are static type
// records chained through their bases; an instance holds its arguments,
// the traceback gathered while it travels out of frames, and its cause and
// context. A traceback is a word array of (code, line) pairs, innermost
// first, that grows as the exception leaves frames; the one BudgetExceeded
// instance gets its array at start-up and never grows it, so raising it
// allocates nothing (entries beyond its room are dropped).

#include "script/py/objects/object.h"
#include "script/py/objects/word.h"

#include <cstdint>
#include <string>
#include <span>
#include <string_view>

namespace vastrel::script::py {

class Runtime;

struct ExceptionObject {
    Object header;
    Word args;       // tuple
    Word traceback;  // word array of (code, small int line) pairs, or empty
    std::uint64_t tracebackCount;  // pairs in use
    Word cause;      // exception or None
    Word context;    // exception or None
    std::uint64_t suppressContext;
    std::uint64_t growable;  // 0 for the preallocated BudgetExceeded instance
    Word dict;       // attributes of instances of classes defined in Python, or empty
};

// Traces an exception instance (also of classes defined in Python).
void traceException(Object const* self, Tracer& tracer);

extern Type const baseExceptionType;
extern Type const exceptionType;
extern Type const arithmeticErrorType;
extern Type const assertionErrorType;
extern Type const attributeErrorType;
extern Type const importErrorType;
extern Type const moduleNotFoundErrorType;
extern Type const lookupErrorType;
extern Type const indexErrorType;
extern Type const keyErrorType;
extern Type const memoryErrorType;
extern Type const nameErrorType;
extern Type const unboundLocalErrorType;
extern Type const notImplementedErrorType;
extern Type const overflowErrorType;
extern Type const recursionErrorType;
extern Type const runtimeErrorType;
extern Type const stopIterationType;
extern Type const syntaxErrorType;
extern Type const typeErrorType;
extern Type const valueErrorType;
extern Type const unicodeErrorType;
extern Type const unicodeEncodeErrorType;
extern Type const unicodeDecodeErrorType;
extern Type const zeroDivisionErrorType;
extern Type const keyboardInterruptType;
extern Type const systemExitType;
extern Type const generatorExitType;
extern Type const budgetExceededType;

// The classes scripts can name, for the builtins.
[[nodiscard]] std::span<Type const* const> builtinExceptionTypes() noexcept;

[[nodiscard]] inline bool isExceptionType(Type const* type) noexcept {
    for (Type const* t = type; t != nullptr; t = t->base)
        if (t == &baseExceptionType) return true;
    return false;
}
[[nodiscard]] inline bool isException(Word w) noexcept {
    return w.isObject() && isExceptionType(w.asObject()->type);
}
[[nodiscard]] inline ExceptionObject* asException(Word w) noexcept { return as<ExceptionObject>(w.asObject()); }

// A new exception of the class with these arguments (a tuple); null for
// MemoryError. The caller keeps `args` rooted.
[[nodiscard]] ExceptionObject* newExceptionObject(Runtime& rt, Type const* type, Word args);

// Adds a (code, line) pair; false when the array could not grow (the entry
// is then dropped).
bool addTracebackEntry(Runtime& rt, Word exception, Word code, std::uint32_t line);

// What str() of the exception gives, as text.
[[nodiscard]] bool exceptionMessage(Runtime& rt, Word exception, std::string& out);
// "ValueError: x", or the class name alone when the message is empty.
[[nodiscard]] bool exceptionLastLine(Runtime& rt, Word exception, std::string& out);
// The traceback as CPython writes it, without source lines, ending in the
// last line and a line feed.
[[nodiscard]] bool formatTraceback(Runtime& rt, Word exception, std::string& out);
// The same for the exception alone: its frames and last line, none of the
// exceptions it was raised from or while handling.
[[nodiscard]] bool formatOwnTraceback(Runtime& rt, Word exception, std::string& out);

}  // namespace vastrel::script::py
