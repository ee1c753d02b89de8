#pragma once
// What lies behind an Interpreter handle, for the runtime's own files only:
// the heap block, the callbacks handed to the port, the module files, the
// engine functions, the output, the budget totals, the busy flag and the
// pinned entries of the compiled-module cache.

#include "script/interpreter.h"
#include "script/port/port.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vastrel::script::detail {

struct CacheEntry;

struct EngineEntry {
    std::string module;
    std::string name;
    Interpreter::Function function;
    bool registered = false;  // stored in its Python module already
};

struct InterpreterState {
    Interpreter::Options options;
    std::unique_ptr<std::byte[]> heap;
    port::Callbacks callbacks;
    // Path ("vastrel/ai.py") to source. Node-based, so a text's bytes stay
    // where they are until that very file is replaced.
    std::unordered_map<std::string, std::string> moduleFiles;
    std::vector<std::shared_ptr<CacheEntry const>> pinned;
    // An entry's position is the number Python calls it by.
    std::vector<EngineEntry> functions;
    std::string output;
    bool outputDropped = false;
    std::int64_t budgetLeft = 0;
    std::int64_t lastCallCost = 0;
    std::atomic<std::uint8_t> busy{0};
    bool inEngineFunction = false;
    std::int64_t engineCharge = 0;
};

// Claims the busy flag for the life of the claim; `claimed()` is false when
// another operation holds it (the operation is then refused).
class BusyClaim {
public:
    explicit BusyClaim(InterpreterState& state) noexcept : state_(state) {
        std::uint8_t expected = 0;
        claimed_ = state_.busy.compare_exchange_strong(expected, 1);
    }
    ~BusyClaim() {
        if (claimed_) state_.busy.store(0);
    }
    BusyClaim(BusyClaim const&) = delete;
    BusyClaim& operator=(BusyClaim const&) = delete;
    [[nodiscard]] bool claimed() const noexcept { return claimed_; }

private:
    InterpreterState& state_;
    bool claimed_ = false;
};

[[nodiscard]] Error usageError(std::string message);

// A Python exception as an error: kind, type name, message and traceback,
// written under the port's write budget.
[[nodiscard]] Error errorOfException(port::Word exception);

// Stores every engine function added since the last call in its Python
// module (made when missing). Runs inside a protected call at the start of
// every call, before any Python runs; false when that raised.
[[nodiscard]] bool registerEngineFunctions(InterpreterState& state);

// The module finder: added files first, then the standard-library table.
[[nodiscard]] char const* moduleSource(InterpreterState const& state, std::string_view path, std::size_t& length);
// Some added file, or standard-library file, lies under `folder` + "/".
[[nodiscard]] bool isPackageFolder(InterpreterState const& state, std::string_view folder);
// Whether the dotted module name can be imported.
[[nodiscard]] bool moduleExists(InterpreterState const& state, std::string_view name);

// The port's engine-call callback (engine_calls.cpp): 0 with the object to
// return, 1 with the exception to raise.
[[nodiscard]] int callEngine(void* userData, std::uint64_t index, std::size_t count, port::Word const* arguments,
                             port::Word* result);

// The compiled-module cache (module_cache.cpp): FNV-1a 64 of the source,
// xor its length; the cached code of a module file, pinned to the
// interpreter, or null; and the store of freshly compiled code, pinned too,
// answering where the kept copy lies (null when the file has no source).
[[nodiscard]] std::uint64_t sourceHash(std::string_view source) noexcept;
[[nodiscard]] std::uint8_t const* cachedCode(InterpreterState& state, std::string_view path, std::size_t& length);
[[nodiscard]] std::uint8_t const* storeCode(InterpreterState& state, std::string_view path, std::uint8_t const* bytes,
                                            std::size_t length, std::size_t& storedLength);

}  // namespace vastrel::script::detail
