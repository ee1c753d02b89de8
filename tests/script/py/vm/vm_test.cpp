// The virtual machine: the step charge down to the instruction, the depth
// limit, native re-entry against the C stack check, tracebacks in the
// reference form, and the collector's stress switch over whole programs.
#include "script/py/objects/dict.h"
#include "script/py/vm/exceptions.h"
#include "script/py/vm/program.h"
#include "script/py/vm/runtime.h"
#include "script/py/objects/tuple.h"
#include "script/py/vm/vm_objects.h"
#include "../test_heap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace vastrel::script::py::test {
namespace {

// The heap size given by the caller is overwritten with 4 MiB. A test that needs another size
// calls runProgram directly.
ProgramResult run(std::string_view source, ProgramOptions options = {}) {
    options.heapBytes = std::size_t{4} << 20;
    return runProgram(source, "t.py", options);
}

constexpr std::string_view kCountingLoop = "i = 0\nwhile i < 50:\n    i = i + 1\n";

// The first run measures the cost, and the next two get exactly that and one step less. This
// relies on the same source costing the same number of steps on each run.
TEST(VmBudget, ALoopRunsExactlyItsBudget) {
    ProgramResult const free = run(kCountingLoop);
    ASSERT_TRUE(free.ok) << free.traceback;
    std::int64_t const needed = free.budgetUsed;
    // 150 is three steps for each of the 50 passes, so the measured cost has to include the work
    // of the loop itself.
    ASSERT_GT(needed, 150);

    ProgramOptions exact;
    exact.budget = needed;
    ProgramResult const enough = run(kCountingLoop, exact);
    EXPECT_TRUE(enough.ok) << enough.traceback;
    EXPECT_EQ(enough.budgetUsed, needed);

    ProgramOptions short1;
    short1.budget = needed - 1;
    ProgramResult const stopped = run(kCountingLoop, short1);
    EXPECT_FALSE(stopped.ok);
    EXPECT_EQ(stopped.budgetUsed, needed - 1);
    EXPECT_EQ(stopped.lastLine, "BudgetExceeded: the script used up its budget of bytecodes");
    EXPECT_EQ(stopped.traceback,
              "Traceback (most recent call last):\n  File \"t.py\", line 2, in <module>\n"
              "BudgetExceeded: the script used up its budget of bytecodes\n");
}

TEST(VmBudget, CatchingTheExhaustionDoesNotHelp) {
    // The handler's first instruction raises again, as does every later
    // one, so neither the print nor the flag runs.
    constexpr std::string_view source =
        "flag = 0\n"
        "def spin():\n"
        "    while True:\n"
        "        pass\n"
        "try:\n"
        "    spin()\n"
        "except BaseException:\n"
        "    flag = 1\n"
        "    print('caught')\n";
    ProgramOptions options;
    options.budget = 1000;
    ProgramResult const result = run(source, options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.lastLine, "BudgetExceeded: the script used up its budget of bytecodes");
    // Raising again in the handler adds nothing to the count, which stays at the limit.
    EXPECT_EQ(result.budgetUsed, 1000);
    // Stopped in the loop, then again at the handler's first instruction
    // (the except line), never reaching the handler's body.
    EXPECT_NE(result.traceback.find(", in spin\n"), std::string::npos) << result.traceback;
    EXPECT_NE(result.traceback.find("line 7, in <module>\n"), std::string::npos) << result.traceback;
    EXPECT_EQ(result.traceback.find("line 8"), std::string::npos) << result.traceback;
}

TEST(VmBudget, ExceptExceptionLetsItPass) {
    constexpr std::string_view source =
        "try:\n"
        "    while True:\n"
        "        pass\n"
        "except Exception:\n"
        "    print('caught')\n";
    ProgramOptions options;
    options.budget = 500;
    ProgramResult const result = run(source, options);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.output, "");
    EXPECT_EQ(result.lastLine, "BudgetExceeded: the script used up its budget of bytecodes");
}

TEST(VmBudget, RaisingTheExhaustionAllocatesNothing) {
    TestHeap heap(1 << 20);
    Runtime rt(*heap);
    ASSERT_TRUE(rt.startUp());
    // The baseline is taken after startUp, so that whatever the start allocates is not counted.
    std::size_t const used = heap->used();
    std::uint64_t const collections = heap->collections();
    for (int i = 0; i < 1000; ++i) {
        // Each round raises, adds a traceback entry and clears, so both the exception and its
        // entry have to do without new memory. Over 1000 rounds even a small allocation would
        // show.
        rt.raiseBudgetExceeded();
        addTracebackEntry(rt, rt.pending(), Word::none(), 1);
        rt.clearPending();
    }
    EXPECT_EQ(heap->used(), used);
    // The amount used is not enough by itself: a collection in between could have freed what was
    // allocated and brought the number back.
    EXPECT_EQ(heap->collections(), collections);
}

TEST(VmDepth, TheFrameAfterTheMaximumRaises) {
    constexpr std::string_view source =
        "deepest = 0\n"
        "def f(n):\n"
        "    global deepest\n"
        "    deepest = n\n"
        "    f(n + 1)\n"
        "try:\n"
        "    f(1)\n"
        "except RecursionError as e:\n"
        "    print(deepest, e)\n"
        "f(1)\n";
    ProgramOptions options;
    // The module's own frame is not counted: f(1) to f(200) fill the limit, and f(201) raises
    // before its body can set deepest, which stays 200. The last f(1) stands outside the try, so
    // that the error also ends the program and reaches lastLine.
    options.maxDepth = 200;
    ProgramResult const result = run(source, options);
    EXPECT_EQ(result.output, "200 maximum recursion depth exceeded\n");
    EXPECT_EQ(result.lastLine, "RecursionError: maximum recursion depth exceeded");
}

TEST(VmDepth, TheDepthFallsWhenFramesEnd) {
    // Many calls in a row, each returning or failing, never add up.
    constexpr std::string_view source =
        "def ok(n):\n    return n\n"
        "def bad(n):\n    raise ValueError(n)\n"
        "for i in range(1000):\n"
        "    ok(i)\n"
        "    try:\n        bad(i)\n    except ValueError:\n        pass\n"
        "print('done')\n";
    ProgramOptions options;
    // If each ended call left one unit behind, three calls would use up the limit and the fourth
    // would raise RecursionError, which the except ValueError does not catch.
    options.maxDepth = 3;
    ProgramResult const result = run(source, options);
    EXPECT_TRUE(result.ok) << result.traceback;
    EXPECT_EQ(result.output, "done\n");
}

TEST(VmDepth, ResumingAGeneratorTakesADepthUnitCheckedFirst) {
    // Three frames deep is the limit: even a finished generator cannot be
    // resumed there, one frame less and it reports its end.
    constexpr std::string_view source =
        "def g():\n    yield 1\n"
        "it = g()\nprint(list(it))\n"
        "def at(n):\n    if n == 0:\n        return next(it, 'end')\n    return at(n - 1)\n"
        "print(at(1))\n"
        "try:\n    at(2)\nexcept RecursionError as e:\n    print(e)\n";
    ProgramOptions options;
    // at(1) takes two frames, at(1) and at(0), and the generator is the third unit, so next gives
    // 'end'. at(2) already fills all three, and the resumption would be the fourth.
    options.maxDepth = 3;
    ProgramResult const result = run(source, options);
    EXPECT_TRUE(result.ok) << result.traceback;
    EXPECT_EQ(result.output, "[1]\nend\nmaximum recursion depth exceeded\n");
}

// A native that calls back into Python: reenter(f, n) is f(n).
Word reenter(Runtime& rt, Word, std::span<Word const> arguments, Word) {
    // Two arguments are expected, the function and its one argument, as g passes them.
    Word const argument = arguments[1];
    // The result is handed back as it is, so a failure of the inner call is passed on to the
    // Python caller.
    return rt.call(arguments[0], std::span<Word const>(&argument, 1));
}
NativeFunction const reenterFunction{{&nativeFunctionType}, "reenter", reenter};

TEST(VmDepth, DeepNativeReentryRaisesRecursionError) {
    TestHeap heap(16 << 20);
    RuntimeOptions options;
    // The depth limit and the value stack are made very large so that the C stack allowance of 2
    // MiB, set below, is what runs out first. Each round of g, reenter and rt.call nests further
    // C++ calls.
    options.maxDepth = 1'000'000;
    options.stackWords = std::size_t{4} << 20;
    Runtime rt(*heap, options);
    rt.setStack(VASTREL_PY_STACK_HERE(), std::size_t{2} << 20);
    ASSERT_TRUE(rt.startUp());
    Word key = rt.internString("reenter");
    // The name has to be in the builtins before the source runs, since g looks it up there.
    ASSERT_TRUE(tableSet(*heap, rt.budget(), rt.builtins(), key, Word::object(&reenterFunction.header)) ==
                TableOutcome::Ok);
    std::string output;
    rt.setOutput([&output](std::string_view bytes) { output += bytes; });
    // Stopping below 100000 rounds, far from the depth limit of 1000000, shows that the C stack
    // check raised the error. To get that far, a round would have to fit into about 21 bytes of
    // the 2 MiB.
    Word module = rt.runSource(
        "reached = 0\n"
        "def g(n):\n"
        "    global reached\n"
        "    reached = n\n"
        "    return reenter(g, n + 1)\n"
        "try:\n"
        "    g(0)\n"
        "except RecursionError as e:\n"
        "    print(reached < 100000, e)\n",
        "__main__", "t.py");
    EXPECT_FALSE(module.isEmpty());
    EXPECT_EQ(output, "True maximum recursion depth exceeded\n");
}

// The two nests are built separately, so a and b share no list at any level and a comparison
// cannot end early on identity. The program catches each error and goes on to the next lambda,
// hence three equal lines and a normal end.
TEST(VmDepth, DeeplyNestedValuesRaiseRatherThanCrash) {
    constexpr std::string_view source =
        "a = []\nb = []\nfor i in range(3000):\n    a = [a]\n    b = [b]\n"
        "for f in [lambda: a < b, lambda: repr(a), lambda: a == b]:\n"
        "    try:\n        print(f())\n    except RecursionError as e:\n        print(e)\n";
    ProgramOptions options;
    // Small, so that the collector's stress switch stays quick; the C
    // stack allowance is what the nesting runs into.
    options.heapBytes = std::size_t{1} << 20;
    // 128 KiB over 3000 levels leaves about 43 bytes a level.
    options.cStackBytes = std::size_t{128} << 10;
    ProgramResult const result = runProgram(source, "t.py", options);
    EXPECT_TRUE(result.ok) << result.traceback;
    // == too goes item by item through the machine, as CPython's does.
    EXPECT_EQ(result.output,
              "maximum recursion depth exceeded\nmaximum recursion depth exceeded\nmaximum recursion depth exceeded\n");
}

// Binary mode keeps line ends as they are in the file. A file that cannot be opened reads as an
// empty string.
std::string readFile(std::filesystem::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(VmTraceback, GoldenTracebacks) {
    namespace fs = std::filesystem;
    fs::path const folder = fs::path(VASTREL_TEST_DATA) / "script" / "golden";
    int checked = 0;
    for (auto const& entry : fs::directory_iterator(folder)) {
        if (entry.path().extension() != ".py" || entry.path().filename().string().starts_with("_")) continue;
        // The record lies beside the program under the same stem: x.py is compared with
        // x.traceback.
        fs::path expected = entry.path();
        expected.replace_extension(".traceback");
        // Programs with a .golden record belong to the golden suite.
        if (!fs::exists(expected)) continue;
        ProgramOptions options;
        options.heapBytes = std::size_t{4} << 20;
        options.folder = folder.string();
        ProgramResult const result =
            runProgram(readFile(entry.path()), entry.path().filename().string(), options);
        EXPECT_FALSE(result.ok) << entry.path();
        // Imported modules are named by their path under the folder.
        std::string text = result.output + result.traceback;
        // The folder is cut out of the text wherever it occurs, so that the records do not depend
        // on where the tests are checked out. The loop ends because the prefix is never empty and
        // each pass shortens the text.
        std::string const prefix = folder.string() + "/";
        for (std::size_t at; (at = text.find(prefix)) != std::string::npos;) text.erase(at, prefix.size());
        EXPECT_EQ(text, readFile(expected)) << entry.path();
        ++checked;
    }
    // Without this, a folder in which no program has a record would pass with nothing compared.
    EXPECT_GE(checked, 3);
}

// A finder over texts in memory.
class MapFinder final : public ModuleFinder {
public:
    // The transparent comparison lets find and upper_bound take a string_view directly. The sorted
    // order is needed too, for telling packages from modules below.
    std::map<std::string, std::string, std::less<>> files;
    bool find(std::string_view name, std::string& source, std::string& fileName) override {
        auto found = files.find(name);
        // For an unknown name, source and fileName are left untouched.
        if (found == files.end()) return false;
        source = found->second;
        // A name that others extend is a package, found as its __init__.py.
        std::string const prefix = std::string(name) + ".";
        // Looking at the next key is enough, because a dot sorts before letters, digits and
        // underscores: pkg.inner would come right after pkg, ahead of pkg2. So pkg becomes
        // pkg/__init__.py, while tools, with no key after it, becomes tools.py. Dots inside a name
        // stay, as in pkg.inner.py.
        auto next = files.upper_bound(name);
        bool const package = next != files.end() && next->first.starts_with(prefix);
        fileName = std::string(name) + (package ? "/__init__.py" : ".py");
        return true;
    }
};

TEST(VmImport, ModulesComeThroughTheFinderOnce) {
    TestHeap heap(4 << 20);
    Runtime rt(*heap);
    ASSERT_TRUE(rt.startUp());
    MapFinder finder;
    finder.files["tools"] = "print('loading', __name__, __file__)\nVALUE = 7\n";
    finder.files["pkg"] = "";
    finder.files["pkg.inner"] = "def twice(x):\n    return 2 * x\n";
    // It prints before it raises, so the output shows each attempt to load it.
    finder.files["broken"] = "print('partial')\nraise ValueError('broken at load')\n";
    rt.setFinder(&finder);
    std::string output;
    rt.setOutput([&output](std::string_view bytes) { output += bytes; });
    Word module = rt.runSource(
        "import tools\nimport tools as again\nfrom tools import VALUE\nimport pkg.inner\n"
        "from pkg.inner import twice\n"
        "print(VALUE, again is tools, pkg.inner.twice(VALUE), twice(1))\n"
        "for i in range(2):\n"
        "    try:\n        import broken\n    except ValueError as e:\n        print(e)\n"
        "try:\n    from tools import nothing\nexcept ImportError as e:\n    print(e)\n"
        "try:\n    import absent.module\nexcept ImportError as e:\n    print(type(e).__name__, e)\n",
        "__main__", "main.py");
    ASSERT_FALSE(module.isEmpty());
    // "loading" appears once although tools is imported several times, while "partial" appears
    // twice: a module that failed to load is not kept, and the next import runs it again. For
    // absent.module the error names absent, the first part that could not be found.
    EXPECT_EQ(output,
              "loading tools tools.py\n7 True 14 2\npartial\nbroken at load\npartial\nbroken at load\n"
              "cannot import name 'nothing' from 'tools' (tools.py)\n"
              "ModuleNotFoundError No module named 'absent'\n");
}

TEST(VmCollector, ProgramsRunWithACollectionAtEveryAllocation) {
    // The default i=i gives each lambda its own number; without it all of them would see the last
    // value, 19. The strings pass through closures, lists, exception arguments and a join, so an
    // object freed too early on that way could spoil the joined digits 0 to 19.
    constexpr std::string_view source =
        "def make(n):\n"
        "    cells = []\n"
        "    for i in range(n):\n"
        "        cells.append(lambda i=i: [i, str(i), (i,)])\n"
        "    return cells\n"
        "total = []\n"
        "for f in make(20):\n"
        "    try:\n"
        "        raise KeyError(f())\n"
        "    except KeyError as e:\n"
        "        total.append(e.args[0][1])\n"
        "print(''.join(total), {k: v for k, v in [(1, 'a'), (2, 'b')]})\n";
    ProgramOptions options;
    options.gcStress = true;
    options.heapBytes = std::size_t{1} << 20;
    ProgramResult const result = runProgram(source, "t.py", options);
    EXPECT_TRUE(result.ok) << result.traceback;
    EXPECT_EQ(result.output, "012345678910111213141516171819 {1: 'a', 2: 'b'}\n");
}

}  // namespace
}  // namespace vastrel::script::py::test
