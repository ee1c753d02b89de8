#pragma once
// The system's one embedded Python interpreter: a heap of fixed size, a
// bytecode budget, a call-depth limit, a C stack limit and a cap on printed
// output. Its modules come only from the module files the engine adds and
// the runtime's standard-library table; it reaches the engine only through
// the engine functions the engine adds.
//
// At most one interpreter is alive in a process (a process-wide flag claimed
// by compare-and-exchange): a second creation is refused, never waited for.
// Waiting is the callers' affair: they retry while the error's kind is
// Usage and alive() is true, not by the text.

#include "core/result.h"
#include "script/value.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace vastrel::script {

// The error of every interpreter operation.
struct Error {
    enum class Kind : std::uint8_t {
        Syntax = 0,      // a module or text does not compile
        Exception = 1,   // any other Python exception
        Budget = 2,      // the bytecode budget ran out, or there was none
        Memory = 3,      // the heap is exhausted, or could not be had
        Recursion = 4,   // the call-depth or C stack limit was passed
        Conversion = 5,  // a value cannot cross between the engine and Python
        NotFound = 6,    // no such module or function
        Usage = 7,       // the caller broke a rule of this interface
    };

    Kind kind = Kind::Usage;
    std::string type;       // the Python exception's type name; empty for the runtime's own errors
    std::string message;
    std::string traceback;  // empty unless the error comes from a Python exception

    // "Kind: Type: message", "Kind: Type" or "Kind: message".
    [[nodiscard]] std::string text() const;
    // "Syntax" ... "Usage"; "?" beyond them.
    [[nodiscard]] static std::string_view kindName(Kind kind) noexcept;
};

// Thrown by an engine function to make Python raise an exception of the
// named type (one of the built-in ones the port knows; any other name gives
// RuntimeError) with the message.
class NativeError : public std::runtime_error {
public:
    NativeError(std::string type, std::string const& message)
        : std::runtime_error(message), type_(type.empty() ? std::string("RuntimeError") : std::move(type)) {}
    [[nodiscard]] std::string const& type() const noexcept { return type_; }

private:
    std::string type_;
};

namespace detail {
struct InterpreterState;
}

class Interpreter {
public:
    // Five 64-bit fields in this order.
    struct Options {
        std::uint64_t heapBytes = std::uint64_t{64} << 20;  // at least 64 KiB
        std::int64_t budget = std::int64_t{1} << 60;          // the whole life's bytecodes; not negative
        std::uint64_t maxCallDepth = 200;                    // not 0
        std::uint64_t cStackBytes = std::uint64_t{256} << 10;  // at least 16 KiB
        std::uint64_t maxOutputBytes = std::uint64_t{64} << 10;
    };

    // An engine function: script values in, a script value out. It runs on
    // the calling thread inside the call that reached it.
    using Function = std::function<Value(std::span<Value const>)>;

    using Nothing = std::monostate;

    [[nodiscard]] static core::Result<Interpreter, Error> create(Options const& options);

    Interpreter(Interpreter&& other) noexcept;
    Interpreter& operator=(Interpreter&& other) noexcept;
    Interpreter(Interpreter const&) = delete;
    Interpreter& operator=(Interpreter const&) = delete;
    ~Interpreter();

    // Whether an interpreter exists in this process.
    [[nodiscard]] static bool alive() noexcept;

    // Adds (or replaces) the module file at `path` ("vastrel/ai.py"); it is
    // found by the next import.
    [[nodiscard]] core::Result<Nothing, Error> addModule(std::string_view path, std::string source);
    // Adds the engine function module.name, reached from Python by
    // importing `module`; registered in Python at the start of the next call.
    [[nodiscard]] core::Result<Nothing, Error> addFunction(std::string_view module, std::string_view name,
                                                           Function function);

    // --- Calls (each under a bytecode budget) ---
    //
    // A budget request of 0 or more below the remaining total is the call's
    // budget; a negative request, or one at or above the remaining total,
    // gives the call the remaining total. Every outcome is a value or an
    // error; after any error the interpreter is usable again.

    // Calls module.function (both dotted Python names; the function may be
    // an attribute path such as "Class.method") with the arguments,
    // positionally, and returns its result as a value.
    [[nodiscard]] core::Result<Value, Error> call(std::string_view module, std::string_view function,
                                                  std::span<Value const> arguments, std::int64_t budget);
    // Imports the module, running its top-level code the first time.
    [[nodiscard]] core::Result<Nothing, Error> run(std::string_view module, std::int64_t budget);
    // Runs the statements (named "<exec>") in the main namespace, which
    // persists from call to call.
    [[nodiscard]] core::Result<Nothing, Error> exec(std::string_view source, std::int64_t budget);
    // Evaluates one expression (named "<eval>") in the main namespace.
    [[nodiscard]] core::Result<Value, Error> eval(std::string_view expression, std::int64_t budget);

    // Charges the running engine function's call `units` more bytecodes,
    // taken when the function returns; nothing outside an engine function or
    // for units of 0 or less. A charge can end a call, never extend it.
    void addBudget(std::int64_t units) noexcept;

    // The bytecodes the interpreter may still run over its whole life.
    [[nodiscard]] std::int64_t budgetLeft() const noexcept;
    // The budget option minus what is left.
    [[nodiscard]] std::int64_t budgetUsed() const noexcept;
    // The units used by the last call that reached its budget step.
    [[nodiscard]] std::int64_t lastCallCost() const noexcept;

    // Bytes in use on the interpreter heap.
    [[nodiscard]] std::size_t heapUsed() const noexcept;
    // Everything printed since creation, as kept (at most maxOutputBytes and
    // the one notice).
    [[nodiscard]] std::string const& output() const noexcept;

    // The state behind the handle, for the runtime's own call paths;
    // null for a moved-from handle.
    [[nodiscard]] detail::InterpreterState* state() const noexcept { return state_.get(); }

private:
    explicit Interpreter(std::unique_ptr<detail::InterpreterState> state) noexcept;
    void destroy() noexcept;

    std::unique_ptr<detail::InterpreterState> state_;
};

// The fixed refusal texts callers and tests compare against.
inline constexpr std::string_view kAnotherInterpreterMessage =
    "another script interpreter is alive in this process; only one runs at a time";
inline constexpr std::string_view kBusyMessage =
    "the interpreter is already running a call (calls must not overlap, nor come from inside an engine function)";

}  // namespace vastrel::script
