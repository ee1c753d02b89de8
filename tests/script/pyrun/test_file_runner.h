#pragma once
// Runs a file of the package's tests (tests/python/test_*.py) on the
// embedded interpreter, as tests/python/run.py runs it on CPython: the file
// imported as the module its name gives, then each of its test_ functions
// in the order the file defines them, through Interpreter::call with a
// budget of its own. Each test gives one line, "PASS name", "SKIP name:
// reason" (it raised vastrel.testing.Skip) or "FAIL name: text" (the
// error's type and message). The interpreter also holds _fixtures.load
// over the data root.

#include "program_runner.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace vastrel::script::pyrun {

struct TestFileRun {
    // 0 when every test passed or skipped, 1 when one failed or the file did not
    // import (or the interpreter could not be made).
    int status = 0;
    // What the tests printed, each test's output before its line.
    std::string report;
    // The tracebacks of the failures, and the files not added.
    std::string diagnostics;
};

// `file` is the test file's path; its folder and the options' paths are
// added as the options say. Every step (the import, the listing, each
// test) may run `testBudget` bytecodes.
[[nodiscard]] TestFileRun runTestFile(std::string_view file, RunOptions const& options, std::int64_t testBudget,
                                      std::filesystem::path const& dataRoot);

}  // namespace vastrel::script::pyrun
