#pragma once
// Runs a whole Python program the way the engine runs scripts: an
// interpreter made with Interpreter::create, the vastrel package and every
// module file of the program's folder (and of any further paths) added with
// addModule, and the program run through the
// interpreter's own calls: its text executed in the main namespace (so its
// __name__ is "__main__", as CPython runs a file), or, asked for, imported
// as the module its file name gives. Used by vastrel-pyrun and the
// differential corpus.

#include "core/result.h"
#include "script/interpreter.h"
#include "script/py/vm/runtime.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::script::pyrun {

struct RunOptions {
    std::size_t heapBytes = std::size_t{64} << 20;
    std::int64_t budget = py::kUnmetered;
    std::uint64_t maxDepth = 1000;
    std::size_t cStackBytes = std::size_t{4} << 20;
    // Its .py files, in folders named as Python names, become module files
    // ("pkg/mod.py"); empty: none.
    std::string folder;
    // More folders whose files become module files the same way, each at the
    // top level, after the folder's (the stand-ins of native modules).
    std::vector<std::string> paths;
    // Import the program as a module named by its file (Interpreter::run)
    // instead of executing its text as __main__ (Interpreter::exec).
    bool asModule = false;
};

struct RunResult {
    bool started = false;     // false: the interpreter could not be made
    std::string startError;   // then, why
    bool ok = false;
    std::string output;       // what the program printed
    std::string traceback;    // on failure, as the reference interpreter writes it
    std::string lastLine;     // on failure, the traceback's last line ("ValueError: x")
    std::string errorKind;    // on failure, the error's kind, type and message
    std::string errorType;
    std::string errorMessage;
    std::int64_t budgetUsed = 0;
    std::size_t heapUsed = 0;  // bytes in use on the heap after the run
    // Files of the folder the interpreter refused, with the reason.
    std::vector<std::string> refused;
};

// An interpreter made as the engine makes one, with the options' limits,
// the vastrel package and the files of the folder and the paths added; what
// could not be added is put in `refused`. Fails only when the interpreter
// cannot be made, with the reason.
[[nodiscard]] core::Result<Interpreter, std::string> makeInterpreter(RunOptions const& options,
                                                                    std::vector<std::string>& refused);

[[nodiscard]] RunResult runProgramFile(std::string_view source, std::string_view fileName, RunOptions const& options);

// What a golden file freezes of a run: the printed output, the traceback of
// an uncaught exception, and the budget used on a line "== budget N".
[[nodiscard]] std::string goldenRecord(RunResult const& result);

// The options of the golden runs: a 4 MiB heap, depth 200 (the engine's
// default), a budget no golden program reaches, and a C stack allowance
// large enough that the depth limit, not the C stack check, stops every
// golden program in every build (a sanitizer build's frames are several
// times larger, so the C stack check would stop deep native recursion
// earlier there).
[[nodiscard]] RunOptions goldenOptions(std::string folder);

// runProgramFile on a thread of its own whose stack holds the golden
// options' C stack allowance, whatever the calling thread's stack size.
[[nodiscard]] RunResult runGoldenProgram(std::string_view source, std::string_view fileName,
                                         RunOptions const& options);

}  // namespace vastrel::script::pyrun
