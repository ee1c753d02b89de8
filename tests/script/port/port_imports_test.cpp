// Imports through the callbacks: module files, package folders, the refusal
// of precompiled files, missing sources and the compiled-code cache.
#include "port_fixture.h"

#include <algorithm>

namespace vastrel::script::port::test {
namespace {

// Importing pkg.inner runs pkg/__init__.py as well, which is why pkg.NAME can be printed;
// tools.double(4) gives the 8.
TEST_F(PortTest, ImportsModulesAndPackagesThroughTheCallbacks) {
    host.sources["tools.py"] = "def double(x):\n    return 2 * x\n";
    host.packages.insert("pkg");
    host.sources["pkg/__init__.py"] = "NAME = 'pkg'\n";
    host.sources["pkg/inner.py"] = "VALUE = 7\n";
    ASSERT_EQ(run("import tools\nimport pkg.inner\nprint(tools.double(4), pkg.NAME, pkg.inner.VALUE)\n"), 0)
        << message(exception);
    EXPECT_EQ(host.output, "8 pkg 7\n");
}

TEST_F(PortTest, MissingModuleIsReportedAsUsual) {
    ASSERT_EQ(run("import nowhere\n"), 1);
    EXPECT_EQ(typeName(exception), "ModuleNotFoundError");
    EXPECT_EQ(message(exception), "No module named 'nowhere'");
}

TEST_F(PortTest, PrecompiledFilesAreNeverFound) {
    // The host does have this file, so the None below comes from a refusal by name and not from a
    // failed lookup.
    host.sources["mod.mpy"] = "x = 1\n";
    host.sources["mod.py"] = "x = 1\n";
    host.packages.insert("pkg");
    EXPECT_EQ(importStat("mod.mpy"), ImportStat::None);
    EXPECT_EQ(importStat("mod.py"), ImportStat::File);
    EXPECT_EQ(importStat("other.py"), ImportStat::None);
    EXPECT_EQ(importStat("pkg"), ImportStat::Folder);
    EXPECT_EQ(importStat("mod"), ImportStat::None);
    // `asked` records each path before the lookup, so a count of 0 shows the host was not even
    // consulted.
    EXPECT_EQ(std::count(host.asked.begin(), host.asked.end(), "mod.mpy"), 0);
}

TEST_F(PortTest, OpenSourceOfAMissingFileRaisesOSError2) {
    host.sources["here.py"] = "y = 2\n";
    std::string text;
    ASSERT_EQ(protectedCall([](void* t) { EXPECT_TRUE(openSource("here.py", *static_cast<std::string*>(t))); }, &text,
                            exception),
              0);
    EXPECT_EQ(text, "y = 2\n");
    // The failure is reported twice: openSource gives false to its caller, and the exception makes
    // the protected call give 1.
    ASSERT_EQ(protectedCall([](void* t) { EXPECT_FALSE(openSource("gone.py", *static_cast<std::string*>(t))); },
                            &text, exception),
              1);
    EXPECT_EQ(typeName(exception), "OSError");
    ASSERT_EQ(protectedCall([](void* e) { setResultRoot(*static_cast<Word*>(e)); }, &exception, exception), 0);
    // A plain script must still run after the failed open.
    ASSERT_EQ(run("import sys\n"), 0);
}

TEST_F(PortTest, CompiledCodeIsStoredOnceAndLoadedFromTheCache) {
    host.sources["lib.py"] = "def f():\n    return 41 + 1\n";
    ASSERT_EQ(run("import lib\nprint(lib.f())\n"), 0) << message(exception);
    EXPECT_EQ(host.stores, 1);
    ASSERT_EQ(host.cache.count("lib.py"), 1u);

    // A new interpreter loads the kept bytes instead of compiling again.
    deinit();
    std::unique_ptr<std::byte[]> block(new std::byte[kHeapBytes]);
    // The second interpreter gets its own block but the same Host, so the cache filled by the
    // first is still there.
    ASSERT_EQ(init(Host::callbacks(host), block.get(), kHeapBytes, 200), 0);
    startUp();
    ASSERT_EQ(run("import lib\nprint(lib.f())\n"), 0) << message(exception);
    // Still 1: the second import stored nothing. The output below holds both runs, since the Host
    // is never cleared.
    EXPECT_EQ(host.stores, 1);
    EXPECT_EQ(host.output, "42\n42\n");
    // Must come before `block` goes out of scope, or the interpreter would outlive its heap.
    // TearDown calls deinit once more after this, so a second call has to be harmless.
    deinit();
}

TEST_F(PortTest, CompilingDoesNotChargeTheCallersBudget) {
    host.sources["big.py"] = "A = [1, 2, 3]\nB = {'k': A}\ndef f(x):\n    return [x, x + 1, {x: x}]\n";
    ASSERT_EQ(run("import big\n", 1'000'000), 0);
    // Saved here because the next run overwrites `left`.
    std::int64_t const compiledLeft = left;
    ASSERT_EQ(host.stores, 1);

    // From the cache the same import costs the same: the compile was not
    // the caller's.
    deinit();
    std::unique_ptr<std::byte[]> block(new std::byte[kHeapBytes]);
    ASSERT_EQ(init(Host::callbacks(host), block.get(), kHeapBytes, 200), 0);
    startUp();
    ASSERT_EQ(run("import big\n", 1'000'000), 0);
    // Had compiling been charged, the first run would have less left than this one, which only
    // loads.
    EXPECT_EQ(left, compiledLeft);
    EXPECT_EQ(host.stores, 1);
    deinit();
}

TEST_F(PortTest, SyntaxErrorIsDeclinedByTheCacheAndRaisedByTheLoader) {
    host.sources["broken.py"] = "def f(:\n    pass\n";
    ASSERT_EQ(run("import broken\n"), 1);
    EXPECT_EQ(host.stores, 0);
    EXPECT_EQ(host.cache.count("broken.py"), 0u);
    EXPECT_EQ(classifyException(exception), kSyntax);
    EXPECT_NE(message(exception).find("broken.py, line 1"), std::string::npos) << message(exception);
}

// A store that returns null is no error: the module is still imported, and nothing is kept for the
// next time.
TEST_F(PortTest, RefusedStoreStillImports) {
    host.refuseStore = true;
    host.sources["lib.py"] = "X = 5\n";
    ASSERT_EQ(run("import lib\nprint(lib.X)\n"), 0);
    EXPECT_EQ(host.output, "5\n");
    EXPECT_EQ(host.cache.count("lib.py"), 0u);
}

// A cache entry wins over the source. Although lib.py is present and valid, bad bytes end in an
// ImportError and there is no falling back to compiling.
TEST_F(PortTest, DamagedCachedCodeIsRaisedOn) {
    host.sources["lib.py"] = "X = 5\n";
    host.cache["lib.py"] = {1, 2, 3, 4};
    ASSERT_EQ(run("import lib\n"), 1);
    EXPECT_EQ(typeName(exception), "ImportError");
}

}  // namespace
}  // namespace vastrel::script::port::test
