/*
 * Carries the Python side of the test runner as text: discover imports the test modules and lists
 * their tests, and run_one runs one of them by name. Call discover first in the same interpreter,
 * since run_one finds modules only in sys.modules.
 */
#include "tools/sdk/python_tests.h"

namespace vastrel::sdktool {

// The view is of a string literal and stays valid for the whole program. run_one splits a name at
// its last dot: "pkg.test_a.test_b" is test_b in pkg.test_a. Skips are known by the exception's
// exact type name.
std::string_view testRunnerSource() noexcept {
    // Only what the embedded runtime has: sys, the standard library's
    // traceback and the builtins. Exceptions beyond Exception (an exit)
    // end the engine's call and are reported there.
    return R"py("""Finds and runs the test_ functions of a mod's test modules for vastrel-sdk test."""

import sys


def _traceback(e):
    try:
        import traceback

        return "".join(traceback.format_exception(e))
    except Exception:
        return ""


def _message(e):
    try:
        text = str(e)
    except Exception:
        text = ""
    return type(e).__name__ + ": " + text


def discover(modules):
    tests = []
    errors = []
    for name in modules:
        try:
            __import__(name)
        except Exception as e:
            errors.append({"test": name, "message": _message(e), "traceback": _traceback(e)})
            continue
        module = sys.modules[name]
        for attribute in sorted(dir(module)):
            if attribute.startswith("test_") and callable(getattr(module, attribute)):
                tests.append(name + "." + attribute)
    return {"tests": tests, "errors": errors}


def run_one(name):
    dot = name.rfind(".")
    function = getattr(sys.modules[name[:dot]], name[dot + 1:])
    try:
        function()
    except Exception as e:
        outcome = "skipped" if type(e).__name__ in ("Skip", "SkipTest") else "failed"
        return {"outcome": outcome, "message": _message(e), "traceback": _traceback(e)}
    return {"outcome": "passed", "message": "", "traceback": ""}
)py";
}

}  // namespace vastrel::sdktool
