// A script that logs an exception it caught with the traceback module writes
// the same text as the report of that exception left uncaught, chained
// causes and all left out, so logs and failed calls read alike.
#include "script/interpreter.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::script::pyrun::test {
namespace {

// The program raises through two calls; `mode.CATCH` decides whether it
// logs the exception or lets it go with a bare raise (which keeps the
// traceback as it was).
constexpr char const* kProgram =
    "import traceback\n"
    "import mode\n"
    "def inner():\n"
    "    try:\n"
    "        {}['key']\n"
    "    except KeyError as e:\n"
    "        if mode.CHAINED:\n"
    "            raise ValueError('deep') from e\n"
    "    raise ValueError('deep')\n"
    "def outer():\n"
    "    inner()\n"
    "try:\n"
    "    outer()\n"
    "except ValueError:\n"
    "    if mode.CATCH:\n"
    "        print(traceback.format_exc(), end='')\n"
    "    else:\n"
    "        raise\n";

struct Outcome {
    std::string output;
    std::string traceback;
};

Outcome runProgram(bool catchIt, bool chained) {
    Interpreter::Options options;
    options.heapBytes = std::size_t{8} << 20;
    auto created = Interpreter::create(options);
    EXPECT_TRUE(created.ok());
    Interpreter& interpreter = created.value();
    std::string const mode = std::string("CATCH = ") + (catchIt ? "True" : "False") + "\nCHAINED = " +
                             (chained ? "True" : "False") + "\n";
    EXPECT_TRUE(interpreter.addModule("mode.py", mode).ok());
    EXPECT_TRUE(interpreter.addModule("prog.py", kProgram).ok());
    auto const ran = interpreter.run("prog", -1);
    Outcome outcome{interpreter.output(), {}};
    if (!ran.ok()) outcome.traceback = ran.error().traceback;
    return outcome;
}

TEST(StdlibTraceback, FormatExcInAHandlerIsTheTracebackOfTheUncaughtException) {
    for (bool const chained : {false, true}) {
        Outcome const caught = runProgram(true, chained);
        Outcome const uncaught = runProgram(false, chained);
        ASSERT_FALSE(uncaught.traceback.empty()) << "chained " << chained;
        EXPECT_EQ(caught.output, uncaught.traceback) << "chained " << chained;
        EXPECT_TRUE(caught.output.ends_with("ValueError: deep\n")) << caught.output;
        EXPECT_NE(caught.output.find("  File \"prog.py\", line 11, in outer\n"), std::string::npos) << caught.output;
    }
}

}  // namespace
}  // namespace vastrel::script::pyrun::test
