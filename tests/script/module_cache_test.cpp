// Module lookup (added files, then the standard-library table) and the
// process-wide cache of compiled modules.
#include "interpreter_fixture.h"

#include "script/module_cache.h"

namespace vastrel::script::test {
namespace {

// The cache belongs to the process, so entries left by one test would turn another's misses into
// hits. Clearing it before each test prevents that. The counters are still compared with a
// snapshot taken inside the test, which holds whatever they stood at before.
class ModuleLookupTest : public InterpreterTest {
protected:
    void SetUp() override {
        InterpreterTest::SetUp();
        clearModuleCache();
    }
    Interpreter make() {
        auto made = Interpreter::create(smallOptions());
        // A fatal ASSERT can't stand here, because it returns without a value and this function
        // has to return one.
        EXPECT_TRUE(made.ok());
        return std::move(made.value());
    }
};

TEST_F(ModuleLookupTest, PackageTestsAndModuleExists) {
    Interpreter interpreter = make();
    // No vastrel/__init__.py is added: a file below the folder is enough to make "vastrel" a
    // package.
    ASSERT_TRUE(interpreter.addModule("vastrel/ai.py", "").ok());
    ASSERT_TRUE(interpreter.addModule("mod.py", "").ok());
    ASSERT_TRUE(interpreter.addFunction("_vastrel", "query", [](std::span<Value const>) { return Value(); }).ok());
    detail::InterpreterState const& state = *interpreter.state();
    EXPECT_TRUE(detail::isPackageFolder(state, "vastrel"));
    // A folder has to match as a whole path part, so "vast" is no package although an added path
    // begins with it.
    EXPECT_FALSE(detail::isPackageFolder(state, "vast"));
    EXPECT_FALSE(detail::isPackageFolder(state, "vastrel/ai"));
    EXPECT_FALSE(detail::isPackageFolder(state, "mod"));
    EXPECT_TRUE(detail::isPackageFolder(state, "pkg_in_library"));
    EXPECT_FALSE(detail::isPackageFolder(state, "pkg_in"));
    struct Case {
        char const* name;
        bool exists;
    };
    // Built-in and engine modules answer to their top-level name alone, which is why
    // "vastrel.umath" and "a._vastrel" fail. "functools.x" fails because functools is a file, not
    // a folder that could hold x.
    for (Case const c : {Case{"functools", true},  // a file of the standard-library table
                         {"math", true},           // likewise (the built-in one is umath)
                         {"umath", true},
                         {"json", true},
                         {"__main__", true},
                         {"_vastrel", true},  // the module of an engine function
                         {"vastrel", true},
                         {"vastrel.ai", true},
                         {"vastrel.nope", false},
                         {"mod", true},
                         {"pkg_in_library", true},
                         {"pkg_in_library.inner", true},
                         {"a._vastrel", false},
                         {"vastrel.umath", false},
                         {"nope", false},
                         {"functools.x", false}}) {
        EXPECT_EQ(detail::moduleExists(state, c.name), c.exists) << c.name;
    }
    // The text comes back as a pointer with its length set through the last argument; a null
    // pointer means no such file.
    std::size_t length = 0;
    char const* source = detail::moduleSource(state, "functools.py", length);
    EXPECT_EQ(std::string_view(source, length), kTestLibrary[2].text);
    EXPECT_EQ(detail::moduleSource(state, "nope.py", length), nullptr);
}

TEST_F(ModuleLookupTest, ImportsFindAddedFilesThenTheLibrary) {
    Interpreter interpreter = make();
    ASSERT_TRUE(interpreter.addModule("game/__init__.py", "NAME = 'game'\n").ok());
    // game/units has no __init__.py of its own, yet the import below passes through it.
    ASSERT_TRUE(interpreter.addModule("game/units/ships.py", "from functools import identity\nX = identity(7)\n").ok());
    EXPECT_EQ(exec(interpreter, "import game.units.ships as s\nimport pkg_in_library.inner as i\n"
                                "from collections import OrderedDict\n"
                                "print(s.X, i.WHERE, s.__name__, OrderedDict.__name__)\n"),
              "");
    EXPECT_EQ(interpreter.output(), "7 library game.units.ships OrderedDict\n");
    EXPECT_EQ(exec(interpreter, "import game.nope\n"), "Exception: ModuleNotFoundError: No module named 'game.nope'");
    EXPECT_EQ(exec(interpreter, "import zzz\n"), "Exception: ModuleNotFoundError: No module named 'zzz'");
}

TEST_F(ModuleLookupTest, ASecondInterpreterLoadsFromTheCache) {
    std::string const text = "print('running cached')\nVALUE = [n * 2 for n in range(4)]\n";
    ModuleCacheStats const before = moduleCacheStats();
    {
        Interpreter first = make();
        ASSERT_TRUE(first.addModule("cached_mod.py", text).ok());
        // The second import finds the module already loaded in this interpreter, so its body
        // prints once and the cache counts one miss and no hit.
        EXPECT_EQ(exec(first, "import cached_mod\nimport cached_mod\nprint(cached_mod.VALUE)\n"), "");
        EXPECT_EQ(first.output(), "running cached\n[0, 2, 4, 6]\n");
    }
    ModuleCacheStats const afterFirst = moduleCacheStats();
    EXPECT_EQ(afterFirst.misses, before.misses + 1);
    EXPECT_EQ(afterFirst.hits, before.hits);
    EXPECT_EQ(afterFirst.entries, before.entries + 1);
    // An entry is charged for its source text as well as its compiled code, so the growth exceeds
    // the text alone.
    EXPECT_GT(afterFirst.bytes, before.bytes + text.size());
    {
        Interpreter second = make();
        ASSERT_TRUE(second.addModule("cached_mod.py", text).ok());
        EXPECT_EQ(exec(second, "import cached_mod\nprint(cached_mod.VALUE)\n"), "");
        // A hit saves the compiling, not the running: the module's body prints again in the new
        // interpreter.
        EXPECT_EQ(second.output(), "running cached\n[0, 2, 4, 6]\n");
    }
    ModuleCacheStats const afterSecond = moduleCacheStats();
    // The first interpreter is gone by now, so this hit also shows that an entry outlives the
    // interpreter that stored it.
    EXPECT_EQ(afterSecond.hits, afterFirst.hits + 1);
    EXPECT_EQ(afterSecond.misses, afterFirst.misses);
    EXPECT_EQ(afterSecond.entries, afterFirst.entries);
    EXPECT_EQ(afterSecond.bytes, afterFirst.bytes);

    // A changed text under the same path misses and is compiled afresh.
    {
        Interpreter third = make();
        ASSERT_TRUE(third.addModule("cached_mod.py", "VALUE = 'changed'\n").ok());
        EXPECT_EQ(exec(third, "import cached_mod\nprint(cached_mod.VALUE)\n"), "");
        EXPECT_EQ(third.output(), "changed\n");
    }
    EXPECT_EQ(moduleCacheStats().misses, afterSecond.misses + 1);
    // The new text gets an entry of its own beside the old one, since path and text together
    // decide what matches.
    EXPECT_EQ(moduleCacheStats().entries, afterSecond.entries + 1);
}

TEST_F(ModuleLookupTest, AStoreUnderAnEqualKeyReplacesTheEntry) {
    Interpreter interpreter = make();
    ASSERT_TRUE(interpreter.addModule("same.py", "A = 1\n").ok());
    std::vector<std::uint8_t> const code(100, 7), other(50, 9);
    std::size_t stored = 0;
    detail::InterpreterState& state = *interpreter.state();
    ModuleCacheStats const before = moduleCacheStats();
    // The code here is plain filler that is stored but not run. storeCode copies no size back by
    // return value: it gives the address of the cached bytes and sets stored to their count.
    std::uint8_t const* first = detail::storeCode(state, "same.py", code.data(), code.size(), stored);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(stored, 100u);
    std::uint8_t const* second = detail::storeCode(state, "same.py", other.data(), other.size(), stored);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(stored, 50u);
    EXPECT_EQ(moduleCacheStats().entries, before.entries + 1);
    // "A = 1\n" is 6 bytes of source and the second code is 50; the 100 bytes of the replaced code
    // are no longer counted.
    EXPECT_EQ(moduleCacheStats().bytes, before.bytes + 6 + 50);
    // The replaced entry's bytes stay valid for the interpreter that pinned it.
    EXPECT_EQ(first[99], 7);
    std::size_t length = 0;
    EXPECT_EQ(detail::cachedCode(state, "same.py", length), second);
    EXPECT_EQ(length, 50u);
    // The path was not added to this interpreter, so there is no source to key the code by, and
    // both storing and looking up give null.
    EXPECT_EQ(detail::storeCode(state, "absent.py", code.data(), code.size(), stored), nullptr);
    EXPECT_EQ(detail::cachedCode(state, "absent.py", length), nullptr);
}

TEST_F(ModuleLookupTest, PinnedEntriesOutgrowTheLimitAndGoOnceUnpinned) {
    // 17 << 20 is 17 MiB, so the four entries stored below come to 68 MiB, more than the limit.
    std::vector<std::uint8_t> const big(std::size_t{17} << 20, 1);
    ModuleCacheStats const before = moduleCacheStats();
    {
        Interpreter interpreter = make();
        detail::InterpreterState& state = *interpreter.state();
        for (int i = 0; i < 4; ++i) {
            std::string const path = "big" + std::to_string(i) + ".py";
            ASSERT_TRUE(interpreter.addModule(path, "pass\n").ok());
            std::size_t stored = 0;
            ASSERT_NE(detail::storeCode(state, path, big.data(), big.size(), stored), nullptr);
        }
        ModuleCacheStats const full = moduleCacheStats();
        EXPECT_GT(full.bytes, kModuleCacheBytes);
        EXPECT_EQ(full.entries, before.entries + 4);
        // Clearing keeps what a live interpreter pinned.
        clearModuleCache();
        EXPECT_EQ(moduleCacheStats().entries, full.entries);
    }
    {
        // The interpreter that pinned the big entries has ended, so they may now be dropped. After
        // the small store they must be gone, which the absolute count of 1 checks.
        Interpreter interpreter = make();
        ASSERT_TRUE(interpreter.addModule("small.py", "pass\n").ok());
        std::size_t stored = 0;
        ASSERT_NE(detail::storeCode(*interpreter.state(), "small.py", big.data(), 1000, stored), nullptr);
        ModuleCacheStats const after = moduleCacheStats();
        EXPECT_EQ(after.entries, 1u);
        // 1000 bytes of code and the 5 of "pass\n".
        EXPECT_EQ(after.bytes, 1005u);
    }
    // The last interpreter ended with the block above, so nothing is pinned and clearing empties
    // the cache.
    clearModuleCache();
    EXPECT_EQ(moduleCacheStats().entries, 0u);
    EXPECT_EQ(moduleCacheStats().bytes, 0u);
}

TEST_F(ModuleLookupTest, SyntaxErrorsAreNotCachedAndReportTheirPlace) {
    Interpreter interpreter = make();
    ASSERT_TRUE(interpreter.addModule("broken.py", "x = 1\ndef f(:\n").ok());
    ModuleCacheStats const before = moduleCacheStats();
    EXPECT_EQ(exec(interpreter, "import broken\n"), "Syntax: SyntaxError: invalid syntax (broken.py, line 2)");
    EXPECT_EQ(moduleCacheStats().entries, before.entries);
}

TEST(ModuleCache, SourceHashIsFnv1aXorLength) {
    // The empty text leaves FNV-1a at its 64-bit starting value, and a length of 0 changes
    // nothing. For "foobar" the length 6 turns the last byte from e8 into ee.
    EXPECT_EQ(detail::sourceHash(""), 0xcbf29ce484222325u);
    EXPECT_EQ(detail::sourceHash("a"), 0xaf63dc4c8601ec8cu ^ 1u);
    EXPECT_EQ(detail::sourceHash("foobar"), 0x85944171f73967e8u ^ 6u);
}

}  // namespace
}  // namespace vastrel::script::test
