// Imports of a whole program from its folder: module files, and packages as
// folders with an __init__.py (the program benchmark imports the package so).
#include "script/py/vm/program.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace vastrel::script::py {
namespace {

namespace fs = std::filesystem;

class FolderFinderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder per test, since ctest may run the tests side by side.
        folder_ = fs::path(::testing::TempDir()) /
                  (std::string("vastrel_folder_finder_") + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "pkg" / "inner");
        fs::create_directories(folder_ / "bare");
        write("plain.py", "VALUE = 1\n");
        write("pkg/__init__.py", "NAME = 'pkg'\n");
        write("pkg/mod.py", "from . import sibling\nVALUE = sibling.VALUE + 1\n");
        write("pkg/sibling.py", "VALUE = 10\n");
        write("pkg/inner/__init__.py", "DEEP = True\n");
        write("bare/mod.py", "VALUE = 3\n");
    }
    void TearDown() override { fs::remove_all(folder_); }

    void write(std::string const& relative, std::string const& text) { std::ofstream(folder_ / relative) << text; }

    ProgramResult run(std::string const& source) {
        ProgramOptions options;
        options.heapBytes = std::size_t{4} << 20;
        options.folder = folder_.string();
        return runProgram(source, "main.py", options);
    }

    fs::path folder_;
};

TEST_F(FolderFinderTest, FindsModulesAndPackages) {
    ProgramResult const result = run(
        "import plain\nimport pkg.mod\nimport pkg.inner\nfrom pkg import sibling\n"
        "print(plain.VALUE, pkg.NAME, pkg.mod.VALUE, pkg.inner.DEEP, sibling.VALUE)\n");
    ASSERT_TRUE(result.ok) << result.traceback;
    EXPECT_EQ(result.output, "1 pkg 11 True 10\n");
}

TEST_F(FolderFinderTest, AFolderWithoutInitIsNoModule) {
    ProgramResult const result = run("import bare.mod\n");
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.lastLine, "ModuleNotFoundError: No module named 'bare'");
}

}  // namespace
}  // namespace vastrel::script::py
