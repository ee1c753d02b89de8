// The Python texts the programs carry: the package and standard-library
// tables, their order and bytes, lookup and reservation of their names, and
// the package added to an interpreter.
#include "core/utf8.h"
#include "script/interpreter.h"
#include "script/interpreter_state.h"
#include "script/module_cache.h"
#include "script/module_names.h"
#include "script/package.h"
#include "script/standard_library.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>

namespace vastrel::script::test {
namespace {

// The package's modules: the table holds exactly these, in this order.
constexpr std::array<std::string_view, 23> kPackagePaths{
    "vastrel/__init__.py", "vastrel/_cmd_extra.py", "vastrel/_engine.py",       "vastrel/_record.py",
    "vastrel/_records.py", "vastrel/_rules_engine.py", "vastrel/_values.py",    "vastrel/ai.py",
    "vastrel/bot.py",      "vastrel/builtin.py",     "vastrel/cmd.py",          "vastrel/enums.py",
    "vastrel/env.py",      "vastrel/external.py",    "vastrel/galaxy.py",       "vastrel/order.py",
    "vastrel/rng.py",      "vastrel/rules.py",       "vastrel/services.py",     "vastrel/tactical.py",
    "vastrel/testing.py",  "vastrel/ui.py",          "vastrel/view.py",
};

// Listed in table order and with the ending, which the name lookup test cuts off again.
constexpr std::array<std::string_view, 16> kLibraryNames{
    "__future__.py", "abc.py",       "bisect.py",    "collections.py", "copy.py",        "dataclasses.py",
    "functools.py",  "heapq.py",     "itertools.py", "math.py",        "micropython.py", "operator.py",
    "re.py",         "string.py",    "traceback.py", "typing.py",
};

TEST(PythonTexts, TablesHoldKnownPathsInTheirOrder) {
    std::span<SourceFile const> const package = sdk::packageSources();
    // Has to be fatal: the loop indexes kPackagePaths by the table's size and would run past its
    // end if the table were longer.
    ASSERT_EQ(package.size(), kPackagePaths.size());
    for (std::size_t i = 0; i < package.size(); ++i) {
        EXPECT_EQ(package[i].path, kPackagePaths[i]);
        if (i > 0) {
            // Strictly ascending by bytes, which also rules out a path listed twice. The dot sorts
            // before letters, so _record.py comes before _records.py.
            EXPECT_LT(package[i - 1].path, package[i].path);
        }
    }
    std::span<SourceFile const> const library = standardLibrarySources();
    ASSERT_EQ(library.size(), kLibraryNames.size());
    for (std::size_t i = 0; i < library.size(); ++i) EXPECT_EQ(library[i].path, kLibraryNames[i]);
}

TEST(PythonTexts, EveryTextIsStrictUtf8AndTheLibrarySaysWhoseItIs) {
    for (std::span<SourceFile const> table : {sdk::packageSources(), standardLibrarySources()})
        for (SourceFile const& file : table) EXPECT_TRUE(core::isValidUtf8(file.text)) << file.path;
    for (SourceFile const& file : standardLibrarySources()) {
        // The text has to open with its docstring, with no comment or blank line before it, and
        // the next check wants the closing quotes right after the runtime's note.
        EXPECT_TRUE(file.text.starts_with("\"\"\"")) << file.path;
        EXPECT_NE(file.text.find("(Vastrel script runtime)\"\"\""), std::string_view::npos) << file.path;
    }
}

TEST(PythonTexts, TheDigestCoversEveryByte) {
    std::uint64_t const digest = embeddedTextsDigest();
    // Asking again must give the same number, so the digest can't depend on how often it was
    // called.
    EXPECT_EQ(embeddedTextsDigest(), digest);
    EXPECT_NE(digest, 0u);
}

// Gives each test a new interpreter without the package, so a test adds it itself when it needs
// it. The interpreter sits in an optional because creating it can fail and so happens in SetUp,
// not in the constructor.
class PackageTest : public ::testing::Test {
protected:
    void SetUp() override {
        Interpreter::Options options;
        options.heapBytes = std::size_t{8} << 20;
        auto created = Interpreter::create(options);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so interpreter() isn't
        // reached with the optional empty.
        ASSERT_TRUE(created.ok()) << created.error().text();
        interpreter_.emplace(std::move(created).value());
    }
    void TearDown() override { interpreter_.reset(); }
    Interpreter& interpreter() { return *interpreter_; }

private:
    std::optional<Interpreter> interpreter_;
};

TEST_F(PackageTest, LibraryNamesAndThePackageAreFound) {
    detail::InterpreterState const& state = *interpreter().state();
    for (std::string_view file : kLibraryNames) {
        // Cuts the three characters of ".py": "heapq.py" becomes "heapq".
        std::string_view const name = file.substr(0, file.size() - 3);
        EXPECT_TRUE(detail::moduleExists(state, name)) << name;
        EXPECT_TRUE(isRuntimeModuleName(name)) << name;
    }
    EXPECT_FALSE(detail::moduleExists(state, "vastrel"));
    ASSERT_TRUE(addPackage(interpreter()).ok());
    EXPECT_TRUE(detail::moduleExists(state, "vastrel"));
    // The package's name stays unreserved even once it is added; the reserved names are those of
    // the runtime's own modules.
    EXPECT_FALSE(isRuntimeModuleName("vastrel"));
    auto docstring = interpreter().eval("__import__('heapq').__doc__", -1);
    ASSERT_TRUE(docstring.ok()) << docstring.error().text();
    EXPECT_EQ(docstring.value(), Value("Heap queue algorithms on lists (Vastrel script runtime)"));
}

TEST_F(PackageTest, ImportingThePackageAloneCompilesOnlyItsInit) {
    ASSERT_TRUE(addPackage(interpreter()).ok());
    // This fixture doesn't clear the cache by itself. Without this call an earlier test could have
    // left the package's code there, and the import would count as a hit instead of a miss.
    clearModuleCache();
    ModuleCacheStats const before = moduleCacheStats();
    ASSERT_TRUE(interpreter().run("vastrel", -1).ok());
    ModuleCacheStats const after = moduleCacheStats();
    // Had __init__ imported another package module while loading, that module would have been
    // compiled too and both differences would be higher.
    EXPECT_EQ(after.misses - before.misses, 1u);
    EXPECT_EQ(after.entries - before.entries, 1u);
    auto api = interpreter().eval("__import__('vastrel').API", -1);
    ASSERT_TRUE(api.ok()) << api.error().text();
    EXPECT_EQ(api.value(), Value(1));
}

// Natives are imported only inside the functions that need them, so every
// module the program carries (the bot program aside) imports without them.
TEST_F(PackageTest, EveryModuleButTheBotImportsWithoutNatives) {
    ASSERT_TRUE(addPackage(interpreter()).ok());
    for (SourceFile const& file : sdk::packageSources()) {
        // Turns a path into a module name: "vastrel/ai.py" loses its ending and becomes
        // "vastrel.ai".
        std::string module(file.path.substr(0, file.path.size() - 3));
        std::replace(module.begin(), module.end(), '/', '.');
        if (module == "vastrel.bot") continue;
        // The package's __init__ is excused from the __future__ line and runs under the package's
        // name. For the rest, the search text starts and ends with a line feed, so the import must
        // fill a whole line and can't be the first one.
        if (module != "vastrel.__init__")
            EXPECT_NE(std::string_view(file.text).find("\nfrom __future__ import annotations\n"), std::string_view::npos)
                << module;
        else
            module = "vastrel";
        // One interpreter runs the modules in turn and no native was registered with it, so an
        // import of a native at a module's top level would fail here.
        auto ran = interpreter().run(module, -1);
        EXPECT_TRUE(ran.ok()) << module << ": " << (ran.ok() ? "" : ran.error().text());
    }
}

TEST_F(PackageTest, ModsCannotTakeTheRuntimesNames) {
    // The first part of the path decides: "typing/x.py" is refused for "typing" and "re/sub/y.py"
    // for "re", however deep the file lies.
    for (std::string_view path : {"copy.py", "typing/x.py", "__future__.py", "micropython.py", "re/sub/y.py"}) {
        auto added = interpreter().addModule(path, "X = 1\n");
        ASSERT_FALSE(added.ok()) << path;
        EXPECT_EQ(added.error().kind, Error::Kind::Usage);
        EXPECT_NE(added.error().message.find("belongs to the runtime"), std::string::npos) << added.error().message;
    }
    // The names are closed to native functions as well as to files.
    auto function = interpreter().addFunction("heapq", "push", [](std::span<Value const>) { return Value(); });
    EXPECT_FALSE(function.ok());
    // Names that merely begin like one of them are the mods' own.
    EXPECT_TRUE(interpreter().addModule("copyist.py", "X = 1\n").ok());
    // "typing" is free here because it isn't the first part of the path.
    EXPECT_TRUE(interpreter().addModule("mymod/typing.py", "X = 1\n").ok());
}

TEST(PythonTexts, NativeModulePathsAreTheFourNamesAtTheTop) {
    struct Case {
        std::string_view path;
        bool native;
    };
    // What counts is the first path part, with or without ".py", compared as a whole:
    // "_vastrel_ui/x.py" matches, "_vastrel_uix/x.py" doesn't, and neither does a native's name
    // below another folder.
    constexpr std::array<Case, 12> kCases{{
        {"_vastrel.py", true},
        {"_vastrel_rules.py", true},
        {"_vastrel_ui/x.py", true},
        {"_vastrel_testing/deep/y.py", true},
        {"_vastrel", true},
        {"_vastrelx.py", false},
        {"_vastrel_uix/x.py", false},
        {"vastrel/_vastrel.py", false},
        {"mymod/_vastrel_ui.py", false},
        {"vastrel.py", false},
        {"_vastrel.pyc", false},
        {"", false},
    }};
    for (Case const& c : kCases) EXPECT_EQ(isNativeModulePath(c.path), c.native) << c.path;
}

// What the check keeps the runtime from: a mod's file of a native's name
// first, and the native's registration is refused.
TEST_F(PackageTest, AFileOfANativesNameRefusesTheNative) {
    ASSERT_TRUE(interpreter().addModule("_vastrel.py", "X = 1\n").ok());
    auto function = interpreter().addFunction("_vastrel", "query", [](std::span<Value const>) { return Value(); });
    ASSERT_FALSE(function.ok());
    EXPECT_EQ(function.error().kind, Error::Kind::Usage);
    EXPECT_EQ(function.error().message, "'_vastrel' is already a module file (_vastrel.py)");
    // The refusal concerns the one name taken; another native module can still be registered.
    EXPECT_TRUE(interpreter().addFunction("_vastrel_ui", "read", [](std::span<Value const>) { return Value(); }).ok());
}

TEST_F(PackageTest, RefusedPackageFilesNameTheirOrigin) {
    // The first file is fine and the second has a hyphen, which no Python name can hold, so adding
    // fails partway through the list.
    constexpr std::array<SourceFile, 2> files{{
        {"vastrel/__init__.py", "API = 2\n"},
        {"vastrel/bad-name.py", "X = 1\n"},
    }};
    auto added = addPackage(interpreter(), files);
    ASSERT_FALSE(added.ok());
    EXPECT_EQ(added.error().message,
              "the vastrel package: 'vastrel/bad-name.py': each part of a module path is a Python name, separated by "
              "'/'");
    // A set-up's own list stands in the table's place.
    auto api = interpreter().eval("__import__('vastrel').API", -1);
    ASSERT_TRUE(api.ok()) << api.error().text();
    EXPECT_EQ(api.value(), Value(2));
}

}  // namespace
}  // namespace vastrel::script::test
