// Making and ending the interpreter, its error record, module files and
// engine functions.
#include "interpreter_fixture.h"

#include <thread>

namespace vastrel::script::test {
namespace {

using Kind = Error::Kind;

// Each limit is tried at the smallest accepted value and, where there is a refusal, at one less,
// with the other options held at accepted values so that the refusal can have just one cause. A
// budget of 0 is accepted here, although it leaves nothing to run with.
TEST_F(InterpreterTest, OptionsAreCheckedAtTheirLimits) {
    struct Case {
        char const* what;
        std::uint64_t heap;
        std::uint64_t stack;
        std::uint64_t depth;
        std::int64_t budget;
        char const* refusal;  // null: accepted
    };
    // 1 MiB, well above the minimum, for the cases that are not about the heap.
    std::uint64_t const heap = std::uint64_t{1} << 20;
    for (Case const c : {
             Case{"heap 65,535", 65535, 16384, 1, 0, "the heap must be at least 64 KiB"},
             Case{"heap 65,536", 65536, 16384, 1, 0, nullptr},
             Case{"stack 16,383", heap, 16383, 1, 0, "the C stack limit must be at least 16 KiB"},
             Case{"stack 16,384", heap, 16384, 1, 0, nullptr},
             Case{"depth 0", heap, 16384, 0, 0, "the depth limit must be positive and the budget not negative"},
             Case{"budget -1", heap, 16384, 1, -1, "the depth limit must be positive and the budget not negative"},
             Case{"budget 0", heap, 16384, 1, 0, nullptr},
         }) {
        Interpreter::Options options;
        options.heapBytes = c.heap;
        options.cStackBytes = c.stack;
        options.maxCallDepth = c.depth;
        options.budget = c.budget;
        // Lives for one turn of the loop: an accepted interpreter ends before the next case, which
        // would otherwise be refused as a second one.
        auto made = Interpreter::create(options);
        if (c.refusal == nullptr) {
            ASSERT_TRUE(made.ok()) << c.what << ": " << made.error().text();
            EXPECT_TRUE(Interpreter::alive());
        } else {
            ASSERT_FALSE(made.ok()) << c.what;
            EXPECT_EQ(made.error().kind, Kind::Usage) << c.what;
            EXPECT_EQ(made.error().message, c.refusal) << c.what;
            // The type names a Python exception, and there is none behind a refusal of the
            // options.
            EXPECT_TRUE(made.error().type.empty());
            // A refused creation must not claim the process's one place.
            EXPECT_FALSE(Interpreter::alive()) << c.what;
        }
    }
    EXPECT_FALSE(Interpreter::alive());
}

TEST_F(InterpreterTest, AHeapThatCannotBeHadIsAMemoryErrorAndNothingStaysClaimed) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer stops the process at an impossible allocation";
#endif
    Interpreter::Options options = smallOptions();
    // 2^62 bytes passes the check of the options, which has just a lower limit for the heap, and
    // then fails at the allocation. That is why the kind below is Memory and not Usage.
    options.heapBytes = std::uint64_t{1} << 62;
    auto made = Interpreter::create(options);
    ASSERT_FALSE(made.ok());
    EXPECT_EQ(made.error().kind, Kind::Memory);
    EXPECT_EQ(made.error().message, "no memory for the interpreter's heap");
    EXPECT_FALSE(Interpreter::alive());
    // Had the failed attempt kept its claim, this would be refused because another interpreter is
    // alive.
    EXPECT_TRUE(Interpreter::create(smallOptions()).ok());
}

TEST_F(InterpreterTest, TheSmallestHeapRunsCode) {
    Interpreter::Options options = smallOptions();
    options.heapBytes = 65536;
    auto made = Interpreter::create(options);
    ASSERT_TRUE(made.ok()) << made.error().text();
    Interpreter& interpreter = made.value();
    // Takes a list, a comprehension and two built-ins, so the smallest accepted heap has to be of
    // real use. The squares of 0 to 19 add up to 19 * 20 * 39 / 6 = 2470.
    EXPECT_EQ(exec(interpreter, "x = [i * i for i in range(20)]\nprint(sum(x))\n"), "");
    EXPECT_EQ(interpreter.output(), "2470\n");
    EXPECT_GT(interpreter.heapUsed(), 0u);
    EXPECT_LE(interpreter.heapUsed(), 65536u);
}

// The claim belongs to the process, not to a thread, and it is held by the interpreter itself, not
// by the variable it was first put in.
TEST_F(InterpreterTest, OneAliveAtATime) {
    auto first = Interpreter::create(smallOptions());
    ASSERT_TRUE(first.ok());
    // A global is left behind so that the refused attempts can be shown not to disturb it, and so
    // that a later interpreter can be shown not to inherit it.
    EXPECT_EQ(exec(first.value(), "kept = 41\n"), "");

    auto second = Interpreter::create(smallOptions());
    ASSERT_FALSE(second.ok());
    EXPECT_EQ(second.error().kind, Kind::Usage);
    EXPECT_EQ(second.error().message, "another script interpreter is alive in this process; only one runs at a time");
    EXPECT_TRUE(Interpreter::alive());
    // The first is untouched.
    EXPECT_EQ(exec(first.value(), "print(kept + 1)\n"), "");
    EXPECT_EQ(first.value().output(), "42\n");

    // Also from another thread, which may then make its own once the first ends.
    std::string fromThread;
    // The join comes before fromThread is read, so the two threads do not touch the string at the
    // same time.
    std::thread([&] {
        auto again = Interpreter::create(smallOptions());
        fromThread = again.ok() ? "made" : again.error().message;
    }).join();
    EXPECT_EQ(fromThread, kAnotherInterpreterMessage);

    { Interpreter ended = std::move(first.value()); }
    EXPECT_FALSE(Interpreter::alive());
    std::thread([&] {
        auto again = Interpreter::create(smallOptions());
        fromThread = again.ok() ? "made" : again.error().message;
    }).join();
    EXPECT_EQ(fromThread, "made");
    // The thread's interpreter was a local of its function and ended with it, so the place is free
    // again for the main thread.
    EXPECT_FALSE(Interpreter::alive());
    auto third = Interpreter::create(smallOptions());
    ASSERT_TRUE(third.ok());
    // A fresh interpreter starts with nothing of the last one.
    EXPECT_EQ(exec(third.value(), "print(kept)\n"), "Exception: NameError: name 'kept' is not defined");
}

// Moving hands over the one interpreter without ending it or making a second. An emptied handle
// still answers: it has no state, reports 0 bytes and returns an error from addModule.
TEST_F(InterpreterTest, MovedFromHandlesHoldNothing) {
    auto made = Interpreter::create(smallOptions());
    ASSERT_TRUE(made.ok());
    Interpreter a = std::move(made.value());
    Interpreter b = std::move(a);
    EXPECT_EQ(a.state(), nullptr);
    EXPECT_EQ(a.heapUsed(), 0u);
    EXPECT_FALSE(a.addModule("x.py", "").ok());
    EXPECT_TRUE(Interpreter::alive());
    // a is empty at this point, so the assignment has nothing of its own to end and simply takes
    // the interpreter over.
    a = std::move(b);  // moving back keeps the one interpreter alive
    EXPECT_TRUE(Interpreter::alive());
    // Running code shows that the interpreter works after three moves, not just that it counts as
    // alive.
    EXPECT_EQ(exec(a, "print('still')\n"), "");
    EXPECT_EQ(a.output(), "still\n");
}

TEST_F(InterpreterTest, ModulePaths) {
    auto made = Interpreter::create(smallOptions());
    ASSERT_TRUE(made.ok());
    Interpreter& interpreter = made.value();
    struct Case {
        char const* path;
        char const* refusal;  // null: accepted
    };
    // The path must end in .py, each part must be a Python name, and the first part must not be a
    // name of the runtime. That last rule covers whole folders: the library table has just
    // pkg_in_library/inner.py, yet other.py beside it is refused. Names outside the table, such as
    // io, json and __main__, are reserved too.
    for (Case const c : {
             Case{"a.py", nullptr},
             Case{"re2.py", nullptr},
             Case{"pkg/sub/_m9.py", nullptr},
             Case{"a.txt", "'a.txt': module files end in .py"},
             Case{"py", "'py': module files end in .py"},
             Case{".py", "'.py': each part of a module path is a Python name, separated by '/'"},
             Case{"a//b.py", "'a//b.py': each part of a module path is a Python name, separated by '/'"},
             Case{"1a.py", "'1a.py': each part of a module path is a Python name, separated by '/'"},
             Case{"a-b.py", "'a-b.py': each part of a module path is a Python name, separated by '/'"},
             Case{"a/.py", "'a/.py': each part of a module path is a Python name, separated by '/'"},
             Case{"/a.py", "'/a.py': each part of a module path is a Python name, separated by '/'"},
             Case{"math.py", "'math.py': the module name 'math' belongs to the runtime"},
             Case{"collections/x.py", "'collections/x.py': the module name 'collections' belongs to the runtime"},
             Case{"copy.py", "'copy.py': the module name 'copy' belongs to the runtime"},
             Case{"pkg_in_library/other.py", "'pkg_in_library/other.py': the module name 'pkg_in_library' belongs to the runtime"},
             Case{"ucollections.py", "'ucollections.py': the module name 'ucollections' belongs to the runtime"},
             Case{"io.py", "'io.py': the module name 'io' belongs to the runtime"},
             Case{"__main__.py", "'__main__.py': the module name '__main__' belongs to the runtime"},
             Case{"json/x.py", "'json/x.py': the module name 'json' belongs to the runtime"},
         }) {
        // The text is the same valid line for each path, so a refusal can come from the path
        // alone.
        auto added = interpreter.addModule(c.path, "X = 1\n");
        if (c.refusal == nullptr) {
            EXPECT_TRUE(added.ok()) << c.path << ": " << added.error().text();
        } else {
            ASSERT_FALSE(added.ok()) << c.path;
            EXPECT_EQ(added.error().kind, Kind::Usage);
            EXPECT_EQ(added.error().message, c.refusal);
        }
    }
    // The path is fine and the text is not: C0 AF is an overlong form, which UTF-8 forbids. The
    // text is checked when it is added, not at its first import.
    auto bad = interpreter.addModule("text.py", std::string("s = '\xC0\xAF'\n"));
    ASSERT_FALSE(bad.ok());
    EXPECT_EQ(bad.error().message, "'text.py' is not valid UTF-8 text");
    EXPECT_EQ(bad.error().kind, Kind::Usage);
}

TEST_F(InterpreterTest, TheSecondTextOfAPathIsKept) {
    auto made = Interpreter::create(smallOptions());
    ASSERT_TRUE(made.ok());
    Interpreter& interpreter = made.value();
    ASSERT_TRUE(interpreter.addModule("a/b.py", "WHICH = 'first'\n").ok());
    // Adding a path again is no error: it replaces the text. Both happen before the first import
    // here, so the import sees just the second.
    ASSERT_TRUE(interpreter.addModule("a/b.py", "WHICH = 'second'\n").ok());
    // The folder a works as a package without an __init__.py of its own.
    EXPECT_EQ(exec(interpreter, "import a.b\nprint(a.b.WHICH)\n"), "");
    EXPECT_EQ(interpreter.output(), "second\n");
}

// Module files and engine functions share one set of names, and whichever takes a name first keeps
// it. The refusals are tried from both sides: functions against files in the table of cases, files
// against functions at the end.
TEST_F(InterpreterTest, EngineFunctionRefusals) {
    auto made = Interpreter::create(smallOptions());
    ASSERT_TRUE(made.ok());
    Interpreter& interpreter = made.value();
    // This one file takes the name 'vastrel' as a folder, while lone.py below takes its name as a
    // file.
    ASSERT_TRUE(interpreter.addModule("vastrel/ai.py", "").ok());
    ASSERT_TRUE(interpreter.addModule("lone.py", "").ok());
    auto none = [](std::span<Value const>) { return Value(); };
    ASSERT_TRUE(interpreter.addFunction("_vastrel", "query", none).ok());
    // A second function in the same engine module is allowed; only the same pair of module and
    // name is refused, as the last case shows.
    ASSERT_TRUE(interpreter.addFunction("_vastrel", "rules", none).ok());
    struct Case {
        char const* module;
        char const* name;
        char const* refusal;
    };
    // Both names must be single Python names, so dots are refused in either; an empty module name
    // and a digit as the function's name fail the same rule. The message puts the two together,
    // which for the empty module gives '.f'.
    for (Case const c : {
             Case{"math", "f", "the module name 'math' belongs to the runtime"},
             Case{"ucollections", "f", "the module name 'ucollections' belongs to the runtime"},
             Case{"__main__", "f", "the module name '__main__' belongs to the runtime"},
             Case{"vastrel", "f", "'vastrel' is already a module file (vastrel/ai.py)"},
             Case{"lone", "f", "'lone' is already a module file (lone.py)"},
             Case{"a.b", "f", "'a.b.f': a module and a function name, each one Python name"},
             Case{"m", "f.g", "'m.f.g': a module and a function name, each one Python name"},
             Case{"", "f", "'.f': a module and a function name, each one Python name"},
             Case{"m", "9", "'m.9': a module and a function name, each one Python name"},
             Case{"_vastrel", "query", "'_vastrel.query' exists already"},
         }) {
        auto added = interpreter.addFunction(c.module, c.name, none);
        ASSERT_FALSE(added.ok()) << c.module << "." << c.name;
        EXPECT_EQ(added.error().kind, Kind::Usage);
        EXPECT_EQ(added.error().message, c.refusal);
    }
    // "vast" is no folder of vastrel/ai.py, nor "lon" a file.
    EXPECT_TRUE(interpreter.addFunction("vast", "f", none).ok());
    EXPECT_TRUE(interpreter.addFunction("lon", "f", none).ok());

    // A folder of an engine module's name is refused as well as a file, for either would give the
    // name two meanings.
    auto blocked = interpreter.addModule("_vastrel/x.py", "");
    ASSERT_FALSE(blocked.ok());
    EXPECT_EQ(blocked.error().message, "'_vastrel/x.py': '_vastrel' is a module of engine functions");
    EXPECT_FALSE(interpreter.addModule("_vastrel.py", "").ok());
}

TEST_F(InterpreterTest, EngineFunctionsAreRegisteredAtTheNextCall) {
    auto made = Interpreter::create(smallOptions());
    ASSERT_TRUE(made.ok());
    Interpreter& interpreter = made.value();
    auto none = [](std::span<Value const>) { return Value(); };
    // Adding a function just records it. The fixture's exec registers what is waiting before it
    // runs the text, as a call does.
    ASSERT_TRUE(interpreter.addFunction("_game", "move", none).ok());
    EXPECT_EQ(exec(interpreter, "import _game\nprint(_game.move)\n"), "");
    ASSERT_TRUE(interpreter.addFunction("_game", "stop", none).ok());
    ASSERT_TRUE(interpreter.addFunction("_other", "go", none).ok());
    // _game was imported by the first text and is not imported again, so stop must have been added
    // to the module object that __main__ already holds. The earlier function move has to survive
    // that.
    EXPECT_EQ(exec(interpreter, "import _other\nprint(_game.stop, _other.go, _game.move)\n"), "");
    // Output gathers over both calls, so the first line comes from the first text.
    EXPECT_EQ(interpreter.output(),
              "<engine function move>\n<engine function stop> <engine function go> <engine function move>\n");
    // The functions stand in the order they were added: 0 is move, from the first call, and 2 is
    // go, from the second.
    EXPECT_TRUE(interpreter.state()->functions[0].registered);
    EXPECT_TRUE(interpreter.state()->functions[2].registered);
}

TEST_F(InterpreterTest, ABusyInterpreterRefusesAndChangesNothing) {
    auto made = Interpreter::create(smallOptions());
    ASSERT_TRUE(made.ok());
    Interpreter& interpreter = made.value();
    {
        // Takes the place of a running call, so the refusals can be tested without a script.
        detail::BusyClaim const running(*interpreter.state());
        ASSERT_TRUE(running.claimed());
        // A claim that was not granted must not release the one that was: it stays in scope while
        // the refusals below are checked.
        detail::BusyClaim const overlapping(*interpreter.state());
        EXPECT_FALSE(overlapping.claimed());
        auto module = interpreter.addModule("a.py", "");
        ASSERT_FALSE(module.ok());
        EXPECT_EQ(module.error().message, kBusyMessage);
        EXPECT_EQ(module.error().kind, Kind::Usage);
        auto function = interpreter.addFunction("m", "f", [](std::span<Value const>) { return Value(); });
        ASSERT_FALSE(function.ok());
        EXPECT_EQ(function.error().message, kBusyMessage);
    }
    // The refused requests left no trace, neither a file nor a function to be registered at a
    // later call.
    EXPECT_TRUE(interpreter.state()->moduleFiles.empty());
    EXPECT_TRUE(interpreter.state()->functions.empty());
    // The claim ended with the block above, so the same request now succeeds.
    EXPECT_TRUE(interpreter.addModule("a.py", "").ok());
}

TEST_F(InterpreterTest, OutputIsKeptUpToItsLimit) {
    // The newline counts: in the first case nine digits and a newline fill the 10 bytes. The
    // notice starts with a newline of its own, which gives the empty line there but merely ends
    // the line in the second case. Nine bytes stay below the limit and bring no notice.
    for (auto const& [printed, kept] : std::initializer_list<std::pair<char const*, char const*>>{
             {"print('123456789')\nprint('more')\n", "123456789\n\n[further output dropped]\n"},
             {"print('1234567890', end='')\nprint('more')\n", "1234567890\n[further output dropped]\n"},
             {"print('123456789', end='')\n", "123456789"},
         }) {
        Interpreter::Options options = smallOptions();
        options.maxOutputBytes = 10;
        // Each case gets a fresh interpreter, which ends with its turn of the loop, so no output
        // carries over.
        auto made = Interpreter::create(options);
        ASSERT_TRUE(made.ok());
        EXPECT_EQ(exec(made.value(), printed), "");
        EXPECT_EQ(made.value().output(), kept) << printed;
    }
}

// The text is the kind, then the type if there is one, then the message. An empty message is left
// out after a type, but without a type the separator stays, as in "NotFound: ". The traceback is
// never part of it.
TEST(InterpreterError, TextsAndKindNames) {
    EXPECT_EQ((Error{Kind::Exception, "ValueError", "x", "tb"}.text()), "Exception: ValueError: x");
    EXPECT_EQ((Error{Kind::Exception, "StopIteration", "", ""}.text()), "Exception: StopIteration");
    EXPECT_EQ((Error{Kind::Usage, "", "bad", ""}.text()), "Usage: bad");
    EXPECT_EQ((Error{Kind::NotFound, "", "", ""}.text()), "NotFound: ");
    std::vector<std::string_view> names;
    // Goes one past the last kind, Usage at 7, so that a number without a name gives "?". The list
    // also fixes the order of the kinds.
    for (int k = 0; k <= 8; ++k) names.push_back(Error::kindName(static_cast<Kind>(k)));
    EXPECT_EQ(names, (std::vector<std::string_view>{"Syntax", "Exception", "Budget", "Memory", "Recursion",
                                                    "Conversion", "NotFound", "Usage", "?"}));
}

// All the texts run in one interpreter, so the later ones also show that an error leaves it able
// to run more code.
TEST_F(InterpreterTest, PythonErrorsBecomeErrorRecords) {
    auto made = Interpreter::create(smallOptions());
    ASSERT_TRUE(made.ok());
    Interpreter& interpreter = made.value();
    // Text that does not come from a module file is called <exec> in the message.
    EXPECT_EQ(exec(interpreter, "def f(:\n"), "Syntax: SyntaxError: invalid syntax (<exec>, line 1)");
    EXPECT_EQ(exec(interpreter, "raise ValueError('x')\n"), "Exception: ValueError: x");
    // Endless recursion ends as a Python error with a kind of its own, apart from ordinary
    // exceptions, so a caller can tell it without reading the type.
    EXPECT_EQ(exec(interpreter, "def r():\n    r()\nr()\n"),
              "Recursion: RecursionError: maximum recursion depth exceeded");
}

}  // namespace
}  // namespace vastrel::script::test
