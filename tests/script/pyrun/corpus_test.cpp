// The differential corpus: every program under tests/data/script/corpus/
// <area>/NAME.py runs in the interpreter, and what it prints, followed by
// the last line of an uncaught exception, must equal NAME.expected, which
// the reference interpreter wrote (tools/gen_script_expected.py run).
// Files whose names begin with "_" are modules the programs import. Each
// program runs in an interpreter made as the engine makes one, with the
// .py files of its area added as module files, so imports go through the
// interpreter's own module finder, and the program's text runs through
// Interpreter::exec in the main namespace, as CPython runs a file.
#include "program_runner.h"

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

fs::path corpusRoot() { return fs::path(VASTREL_TEST_DATA) / "script" / "corpus"; }

std::vector<std::string> programs() {
    std::vector<std::string> found;
    std::error_code error;
    for (auto const& area : fs::directory_iterator(corpusRoot(), error)) {
        if (!area.is_directory()) continue;
        for (auto const& file : fs::directory_iterator(area.path())) {
            fs::path const& p = file.path();
            // umath.py, uheapq.py and ucollections.py stand in for the built-in
            // modules when CPython runs the corpus.
            if (p.extension() == ".py" && !p.filename().string().starts_with("_") && p.filename() != "umath.py" &&
                p.filename() != "uheapq.py" && p.filename() != "ucollections.py")
                found.push_back(area.path().filename().string() + "/" + p.stem().string());
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

std::string readFile(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class Corpus : public ::testing::TestWithParam<std::string> {};

TEST_P(Corpus, PrintsWhatTheReferencePrints) {
    fs::path const program = corpusRoot() / (GetParam() + ".py");
    fs::path const expectedFile = corpusRoot() / (GetParam() + ".expected");
    ASSERT_TRUE(fs::exists(expectedFile)) << "run tools/gen_script_expected.py run";
    RunOptions options;
    // Small enough that the collector's stress switch stays quick.
    options.heapBytes = std::size_t{4} << 20;
    options.folder = program.parent_path().string();
    RunResult const result = runProgramFile(readFile(program), program.filename().string(), options);
    ASSERT_TRUE(result.started) << result.startError;
    std::string got = result.output;
    if (!result.ok) got += result.lastLine + "\n";
    EXPECT_EQ(got, readFile(expectedFile)) << (result.ok ? "" : result.traceback);
    // An uncaught exception comes back as an error whose type and message
    // make the reference's last line.
    if (!result.ok && result.errorKind == "Exception") {
        std::string const line = result.errorMessage.empty() ? result.errorType
                                                             : result.errorType + ": " + result.errorMessage;
        EXPECT_EQ(line, result.lastLine);
    }
}

std::string testName(::testing::TestParamInfo<std::string> const& info) {
    std::string name = info.param;
    std::replace(name.begin(), name.end(), '/', '_');
    return name;
}

INSTANTIATE_TEST_SUITE_P(Programs, Corpus, ::testing::ValuesIn(programs()), testName);

}  // namespace
}  // namespace vastrel::script::pyrun::test
