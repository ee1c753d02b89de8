#pragma once
// The port of the embedded interpreter: the one calling surface through which
// the engine reaches Python. It holds the process-wide interpreter (exactly
// one at a time), the callbacks that give it output, module sources and the
// compiled-code cache, the budget counter, the call depth, protected calls,
// and the reading and making of exceptions.
//
// Objects cross as interpreter words. Every operation that may raise runs
// inside protectedCall; an exception raised outside one ends the process.
//
// The collector's roots are precise: the virtual machine's word stack, its
// frame chain and the native handles (Rooted, RootRange) stand where a
// conservative collector would scan the C stack and the registers. The port
// adds its root list, the two root slots and, through the heap, the keys of
// the identity table. No conservative scan: it would make heap exhaustion and
// heapUsed depend on the compiler and its options.
//
// Nothing here opens a file, reads the environment or the clock: modules come
// only through the callbacks.

#include "script/py/vm/runtime.h"
#include "script/py/objects/word.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::script::port {

using py::Word;

// The budget that no charge can use up, set whenever no script is metered.
inline constexpr std::int64_t unmetered = py::kUnmetered;

// The budget of a write of an exception, and of compiling one module.
inline constexpr std::int64_t writeBudget = 1'000'000;
inline constexpr std::int64_t compileBudget = 10'000'000;

inline constexpr std::string_view budgetExceededMessage = "the script used up its budget of bytecodes";
inline constexpr std::string_view recursionMessage = "maximum recursion depth exceeded";
inline constexpr std::string_view messageFallback = "(the message could not be written)";
inline constexpr std::string_view tracebackFallback = "(the traceback could not be written)\n";
inline constexpr std::string_view fatalLine =
    "Vastrel script runtime: a Python exception was raised outside a protected call";

// Every callback gets `userData` first. Any of them may be null.
struct Callbacks {
    void* userData = nullptr;
    // Everything the interpreter prints.
    void (*output)(void* userData, char const* bytes, std::size_t length) = nullptr;
    // The source of the module file at `path` ("a/b.py"), or null.
    char const* (*source)(void* userData, char const* path, std::size_t* length) = nullptr;
    // Whether `path` ("a/b") names a package folder.
    bool (*isPackage)(void* userData, char const* path) = nullptr;
    // Compiled code bytes kept for `path`, or null.
    std::uint8_t const* (*cachedCode)(void* userData, char const* path, std::size_t* length) = nullptr;
    // Keeps a copy of the bytes and says where it lies; null when it cannot.
    std::uint8_t const* (*storeCode)(void* userData, char const* path, std::uint8_t const* bytes,
                                     std::size_t length, std::size_t* storedLength) = nullptr;
    // Calls the engine function `index`: 0 with the result, or non-zero with
    // an exception in `result`.
    int (*callEngine)(void* userData, std::uint64_t index, std::size_t argumentCount, Word const* arguments,
                      Word* result) = nullptr;
};

// --- Start and end ------------------------------------------------------------

// Starts the interpreter on the caller's heap block (which stays the
// caller's, freed after deinit). 0 when started; 1 when an interpreter is
// running already (nothing changes); 2 when there is no block or it is too
// small to start one (the port stays uninitialised).
[[nodiscard]] int init(Callbacks const& callbacks, void* heapMemory, std::size_t heapBytes, std::uint64_t maxDepth);
// Makes BudgetExceeded's instance a port root and gives scripts the name
// RecursionError; run inside a protected call right after init.
void startUp();
// Ends the interpreter; nothing when none runs.
void deinit();
[[nodiscard]] bool initialised() noexcept;
[[nodiscard]] bool started() noexcept;
// The running interpreter (only between init and deinit).
[[nodiscard]] py::Runtime& runtime() noexcept;

// --- Calls ----------------------------------------------------------------------

void setStack(void const* top, std::size_t bytes) noexcept;
[[nodiscard]] std::size_t heapUsed() noexcept;
// Depth to 0 and an empty traceback on the BudgetExceeded instance.
void resetForCall() noexcept;
[[nodiscard]] std::int64_t callDepth() noexcept;
[[nodiscard]] std::uint64_t maxDepth() noexcept;
[[nodiscard]] int protectedNesting() noexcept;

// Runs `function(argument)`; an exception is raised by leaving it pending in
// the runtime. 0 when none escaped; 1 with it in `exception` (and, for an
// outermost call, in the first root slot, so that it stays alive). 1 with
// an empty exception when no interpreter runs.
using ProtectedFunction = void (*)(void* argument);
[[nodiscard]] int protectedCall(ProtectedFunction function, void* argument, Word& exception);

[[nodiscard]] std::int64_t budget() noexcept;
void setBudget(std::int64_t remaining) noexcept;

// Raise into the running protected call (and return an empty word).
Word raiseBudgetExceeded() noexcept;
Word raiseRecursionError();

// --- Roots ----------------------------------------------------------------------

// Keeps the object alive until deinit.
void keepAlive(Word object);
[[nodiscard]] std::size_t rootListSize() noexcept;
void setResultRoot(Word object) noexcept;
[[nodiscard]] Word resultRoot() noexcept;
// The exception of the last failed outermost protected call.
[[nodiscard]] Word lastException() noexcept;

// --- Exceptions -------------------------------------------------------------------

[[nodiscard]] Word budgetExceeded() noexcept;
[[nodiscard]] Word recursionErrorClass() noexcept;

enum ExceptionKind : int { kOther = 0, kSyntax = 1, kBudget = 2, kMemory = 3, kRecursion = 4 };
[[nodiscard]] int classifyException(Word exception) noexcept;
[[nodiscard]] std::string_view typeName(Word object) noexcept;

using Writer = void (*)(void* argument, char const* bytes, std::size_t length);
// str() of the exception, or the message fallback.
void writeMessage(Word exception, Writer writer, void* argument);
// The exception with its traceback as the interpreter writes it, or the
// traceback fallback. Either writes its fallback for a value that is no
// exception.
void writeTraceback(Word exception, Writer writer, void* argument);
// As writeTraceback, without the chained exceptions (causes and contexts),
// so that a failed call's report runs the script's text methods of one
// exception only.
void writeOwnTraceback(Word exception, Writer writer, void* argument);

// An exception of the named built-in class (RuntimeError for names outside
// the fifteen) with the message as its one argument; empty with the
// exception raised when the message is not UTF-8 or memory ran out.
[[nodiscard]] Word newException(std::string_view typeName, char const* message, std::size_t length);

// Ends the process: an exception escaped every protected call.
[[noreturn]] void fatalUncaught() noexcept;

// --- Identities and the sort -------------------------------------------------------
//
// Run inside a protected call. Identities are numbers handed out in order
// from 1, one sequence per interpreter, never addresses.

// The next identity number (what a new instance of a Python class gets).
[[nodiscard]] std::uint64_t nextObjectId() noexcept;
// The object's identity: an instance's own number, else its number in the
// identity table, entered when first asked for (small integers, None, False
// and True have fixed ones). 0 with MemoryError raised when the table
// cannot grow.
[[nodiscard]] std::uint64_t objectId(Word object);
// Sorts the list (a list object) in place, stably, by `key` (None or empty: the items
// themselves), reversed when asked; one step charge per comparison. False
// with the exception raised ("list modified during sort" among them); the
// list keeps all its items either way.
[[nodiscard]] bool stableSort(Word list, Word key, bool reverse);

// --- What the interpreter asks of the port ----------------------------------------

void writeOutput(std::string_view bytes);

enum class ImportStat { None, File, Folder };
[[nodiscard]] ImportStat importStat(std::string_view path);
// The module text at `path`; false with OSError 2 raised when missing.
[[nodiscard]] bool openSource(std::string_view path, std::string& text);
// The compiled code of `path` through the cache, or Declined (see
// py::ModuleFinder::loadCompiled).
[[nodiscard]] py::ModuleFinder::Load loadCompiled(std::string_view path, py::Rooted<py::Code>& code);

}  // namespace vastrel::script::port
