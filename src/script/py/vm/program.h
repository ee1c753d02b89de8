#pragma once
// Running a whole program in a fresh interpreter: a heap of its own, the
// runtime started, the file run as `__main__`, imports found in a folder.
// Used by vastrel-pyrun, the corpus tests and the program benchmark.

#include "script/py/vm/runtime.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace vastrel::script::py {

struct ProgramOptions {
    std::size_t heapBytes = std::size_t{64} << 20;
    std::int64_t budget = kUnmetered;
    std::uint64_t maxDepth = 1000;
    // C stack bytes the interpreter may use below the call.
    std::size_t cStackBytes = std::size_t{4} << 20;
    // Where imports look for NAME.py (dots become folders); empty: nowhere.
    std::string folder;
    // When set, imports ask it instead of the folder.
    ModuleFinder* finder = nullptr;
    // Collect at every allocation (also on when VASTREL_GC_STRESS=1).
    bool gcStress = false;
};

struct ProgramResult {
    bool ok = false;
    bool started = false;   // false when the heap was too small to start
    std::string output;     // what the program printed
    std::string traceback;  // on failure, as the reference interpreter writes it
    std::string lastLine;   // on failure, "ValueError: x"
    std::int64_t budgetUsed = 0;
};

// Modules as files NAME.py (a.b as a/b.py) under a folder, and packages as
// folders with an __init__.py.
class FolderFinder final : public ModuleFinder {
public:
    explicit FolderFinder(std::string folder) : folder_(std::move(folder)) {}
    [[nodiscard]] bool find(std::string_view name, std::string& source, std::string& fileName) override;

private:
    std::string folder_;
};

[[nodiscard]] ProgramResult runProgram(std::string_view source, std::string_view fileName,
                                       ProgramOptions const& options);

}  // namespace vastrel::script::py
