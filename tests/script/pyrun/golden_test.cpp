// The golden suite: every program under tests/data/script/golden/ that has
// a NAME.golden file runs as the engine runs scripts, and its record (what
// it printed, its traceback, the budget it used) must equal the file. The
// figures are frozen: the same program must print the same identities,
// reprs, hashes, orders and math bits and cost the same on every build and
// computer. Each program runs twice in one process, first with the
// compiled-module cache emptied and then with it warm, and once more with
// exactly the budget it used. A changed record means the interpreter's
// behaviour or charges changed; regenerate a file (vastrel-pyrun NAME.py
// --golden in the folder) only when that is intended.
#include "program_runner.h"

#include "script/module_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace vastrel::script::pyrun::test {
namespace {

namespace fs = std::filesystem;

fs::path goldenRoot() { return fs::path(VASTREL_TEST_DATA) / "script" / "golden"; }

std::string readFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The programs of the folder; files beginning with "_" are modules they
// import.
std::vector<std::string> programs() {
    std::vector<std::string> found;
    std::error_code error;
    for (auto const& file : fs::directory_iterator(goldenRoot(), error)) {
        fs::path const& p = file.path();
        if (p.extension() == ".py" && !p.filename().string().starts_with("_")) found.push_back(p.stem().string());
    }
    std::sort(found.begin(), found.end());
    return found;
}

TEST(GoldenSuite, EveryProgramHasItsFrozenRecord) {
    // Traceback programs (NAME.traceback) belong to the interpreter's own
    // golden test and the compiled module (NAME.code) to the compiler's;
    // every other program needs a record here.
    for (std::string const& name : programs()) {
        fs::path const base = goldenRoot() / name;
        EXPECT_TRUE(fs::exists(fs::path(base).replace_extension(".golden")) ||
                    fs::exists(fs::path(base).replace_extension(".traceback")) ||
                    fs::exists(fs::path(base).replace_extension(".code")))
            << name << " has no .golden, .traceback or .code file";
    }
}

class Golden : public ::testing::TestWithParam<std::string> {};

TEST_P(Golden, GivesItsRecordWhateverTheCacheHolds) {
    fs::path const program = goldenRoot() / (GetParam() + ".py");
    std::string const source = readFile(program);
    std::string const expected = readFile(goldenRoot() / (GetParam() + ".golden"));
    std::string const fileName = program.filename().string();
    RunOptions options = goldenOptions(goldenRoot().string());

    clearModuleCache();
    RunResult const cold = runGoldenProgram(source, fileName, options);
    ASSERT_TRUE(cold.started) << cold.startError;
    EXPECT_TRUE(cold.refused.empty()) << cold.refused.front();
    EXPECT_EQ(goldenRecord(cold), expected);

    RunResult const warm = runGoldenProgram(source, fileName, options);
    EXPECT_EQ(goldenRecord(warm), goldenRecord(cold)) << "loaded from the compiled-module cache";

    // A budget of exactly what it used runs it the same; one less stops it.
    options.budget = cold.budgetUsed;
    RunResult const exact = runGoldenProgram(source, fileName, options);
    EXPECT_EQ(goldenRecord(exact), goldenRecord(cold)) << "with a budget of exactly " << cold.budgetUsed;
    options.budget = cold.budgetUsed - 1;
    RunResult const shortOfOne = runGoldenProgram(source, fileName, options);
    EXPECT_FALSE(shortOfOne.ok);
    EXPECT_EQ(shortOfOne.errorKind, "Budget") << shortOfOne.traceback;
}

std::vector<std::string> recorded() {
    std::vector<std::string> out;
    for (std::string const& name : programs())
        if (fs::exists(goldenRoot() / (name + ".golden"))) out.push_back(name);
    return out;
}

INSTANTIATE_TEST_SUITE_P(Programs, Golden, ::testing::ValuesIn(recorded()),
                         [](::testing::TestParamInfo<std::string> const& info) { return info.param; });

}  // namespace
}  // namespace vastrel::script::pyrun::test
