// The package's test files on the embedded interpreter.
#include "test_file_runner.h"

#include "fixture_loader.h"
#include "script/module_names.h"

#include <vector>

namespace vastrel::script::pyrun {

namespace {

// The failure's text as tests/python/run.py writes it on CPython: the
// exception's type and message; the runtime's own stops (budget, memory,
// depth) with their kind.
std::string failureText(Error const& error) {
    if (error.kind != Error::Kind::Exception || error.type.empty()) return error.text();
    return error.message.empty() ? error.type : error.type + ": " + error.message;
}

class Reporter {
public:
    explicit Reporter(Interpreter const& interpreter, TestFileRun& run) : interpreter_(interpreter), run_(run) {}

    // What was printed since the last line, then the line.
    void line(std::string_view text) {
        std::string const& output = interpreter_.output();
        run_.report.append(output, shown_);
        if (output.size() > shown_ && !output.ends_with('\n')) run_.report += '\n';
        shown_ = output.size();
        run_.report.append(text);
        run_.report += '\n';
    }

    void fail(std::string_view name, Error const& error) {
        run_.status = 1;
        line("FAIL " + std::string(name) + ": " + failureText(error));
        run_.diagnostics += error.traceback.empty() ? error.text() + "\n" : error.traceback;
    }

private:
    Interpreter const& interpreter_;
    TestFileRun& run_;
    std::size_t shown_ = 0;
};

// Each test runs through this function of the main namespace, so that a
// skip is told from a failure by its class, not by a name any test file
// could give an exception of its own. vastrel.testing is looked up, never
// imported: a test can only have raised its Skip once it was imported.
constexpr std::string_view kOutcome =
    "def __vastrel_test_outcome__(module, name):\n"
    "    test = getattr(__import__(module), name)\n"
    "    try:\n"
    "        test()\n"
    "    except Exception as e:\n"
    "        testing = __import__('sys').modules.get('vastrel.testing')\n"
    "        if testing is not None and isinstance(e, testing.Skip):\n"
    "            return str(e)\n"
    "        raise\n"
    "    return None\n";

std::string moduleOf(std::string_view file) {
    std::string name(file);
    if (std::size_t const slash = name.rfind('/'); slash != std::string::npos) name.erase(0, slash + 1);
    if (!name.ends_with(".py")) return {};
    name.resize(name.size() - 3);
    return isPythonName(name) ? name : std::string();
}

}  // namespace

TestFileRun runTestFile(std::string_view file, RunOptions const& options, std::int64_t testBudget,
                        std::filesystem::path const& dataRoot) {
    TestFileRun run;
    std::string const module = moduleOf(file);
    if (module.empty()) {
        run.status = 1;
        run.report = "FAIL " + std::string(file) + ": not a module file\n";
        return run;
    }
    std::vector<std::string> refused;
    auto made = makeInterpreter(options, refused);
    if (!made.ok()) {
        run.status = 1;
        run.report = "FAIL " + module + ": " + made.error() + "\n";
        return run;
    }
    Interpreter& interpreter = made.value();
    for (std::string const& refusal : refused) run.diagnostics += "not added: " + refusal + "\n";
    Reporter reporter(interpreter, run);
    if (auto added = interpreter.addFunction("_fixtures", "load", fixtureLoader(dataRoot)); !added.ok()) {
        reporter.fail(module, added.error());
        return run;
    }

    if (auto imported = interpreter.run(module, testBudget); !imported.ok()) {
        reporter.fail(module, imported.error());
        return run;
    }
    // The module's namespace keeps the order of definition; only functions
    // the file itself defines count, not ones it imported.
    std::string const listing = "[name for name, value in __import__('" + module +
                                "').__dict__.items() if name.startswith('test_') and type(value).__name__ == "
                                "'function' and value.__module__ == '" + module + "']";
    auto names = interpreter.eval(listing, testBudget);
    if (!names.ok()) {
        reporter.fail(module, names.error());
        return run;
    }
    if (names.value().list().empty()) {
        run.status = 1;
        reporter.line("FAIL " + module + ": no test_ functions");
        return run;
    }
    if (auto defined = interpreter.exec(kOutcome, testBudget); !defined.ok()) {
        reporter.fail(module, defined.error());
        return run;
    }
    for (Value const& name : names.value().list()) {
        std::string const& test = name.asString();
        // Both names sit in the text as they are, so both must be Python
        // names; a namespace key set through globals() need not be one.
        if (!isPythonName(test)) {
            run.status = 1;
            reporter.line("FAIL " + test + ": not a Python name");
            continue;
        }
        auto outcome = interpreter.eval("__vastrel_test_outcome__('" + module + "', '" + test + "')", testBudget);
        if (!outcome.ok())
            reporter.fail(test, outcome.error());
        else if (outcome.value().isString())
            reporter.line("SKIP " + test + ": " + outcome.value().asString());
        else
            reporter.line("PASS " + test);
    }
    return run;
}

}  // namespace vastrel::script::pyrun
