// The SDK's example mods as a new user meets them: copied with
// `vastrel-sdk new --from-example` from beside the program, where the build
// puts them, then checked over the sample data set without a single problem;
// the computer player plays real games, without a failure, and beats a
// player that does nothing.

#include "sdk_program.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;
using test::Outcome;
using vastrel::test::TempFolder;

std::string const kData = "--data=" + (fs::path(VASTREL_TEST_DATA) / "classic").string();
std::string const kSource = (fs::path(VASTREL_TEST_DATA) / ".." / ".." / "sdk" / "examples").string();

struct Example {
    char const* name;
    char const* id;  // the copy's, from its folder's name
};
constexpr Example kExamples[] = {
    {"balance", "my.balance"},
    {"new-ability", "my.new-ability"},
    {"new-hull", "my.new-hull"},
    {"small-ai", "my.small-ai"},
};

// The examples the build put beside the program are those of the source
// tree, and the tool lists them when asked for one it does not have.
TEST(ExampleMods, BesideTheProgramAreTheFourOfTheSourceTree) {
    TempFolder temp;
    Outcome const listed = test::runSdkProgram({"new", "--from-example", "nothing", "x"}, {temp.path(), {}});
    EXPECT_EQ(listed.status, 2);
    for (Example const& example : kExamples) {
        EXPECT_NE(listed.err.find(std::string("\n  ") + example.name + " "), std::string::npos) << listed.err;
        EXPECT_TRUE(fs::exists(fs::path(kSource) / example.name / "mod.toml")) << example.name;
    }
    EXPECT_EQ(std::count(listed.err.begin(), listed.err.end(), '\n'), 1 + static_cast<long>(std::size(kExamples)))
        << listed.err;
}

TEST(ExampleMods, EachCopiesAndChecksWithoutAProblem) {
    TempFolder temp;
    for (Example const& example : kExamples) {
        SCOPED_TRACE(example.name);
        Outcome const copied = test::runSdkProgram({"new", "--from-example", example.name, example.name}, {temp.path(), {}});
        ASSERT_EQ(copied.status, 0) << copied.err;
        EXPECT_TRUE(copied.out.starts_with(std::string("Copied the example ") + example.name + " into " + example.name))
            << copied.out;
        EXPECT_NE(copied.out.find(std::string(" as the mod ") + example.id + ". Next: vastrel-sdk check "),
                  std::string::npos)
            << copied.out;
        Outcome const checked = test::runSdkProgram({"check", example.name, kData}, {temp.path(), {}});
        EXPECT_EQ(checked.status, 0) << checked.out << checked.err;
        EXPECT_TRUE(checked.out.ends_with("\nNo problems found.\n")) << checked.out;
        EXPECT_EQ(checked.err, "");
    }
    Outcome const tested = test::runSdkProgram({"test", "small-ai", kData}, {temp.path(), {}});
    EXPECT_EQ(tested.status, 0) << tested.out << tested.err;
    EXPECT_NE(tested.out.find(" 0 failed, 0 skipped\n"), std::string::npos) << tested.out;
}

// Wins of each player: the fifth column of the arena's report.csv, whose
// first is the player's name.
std::map<std::string, std::int64_t> winsOf(fs::path const& out) {
    std::map<std::string, std::int64_t> wins;
    std::string const csv = vastrel::test::readFile(out / "report.csv");
    std::size_t start = csv.find('\n') + 1;  // past the header
    while (start > 0 && start < csv.size()) {
        std::size_t const end = csv.find('\n', start);
        std::string const line = csv.substr(start, end - start);
        std::vector<std::string> fields;
        for (std::size_t from = 0;;) {
            std::size_t const comma = line.find(',', from);
            fields.push_back(line.substr(from, comma - from));
            if (comma == std::string::npos) break;
            from = comma + 1;
        }
        if (fields.size() > 4) wins[fields[0]] = std::stoll(fields[4]);
        start = end == std::string::npos ? 0 : end + 1;
    }
    return wins;
}

TEST(ExampleMods, TheSmallComputerPlayerPlaysRealGamesAndBeatsOneThatDoesNothing) {
    TempFolder temp;
    ASSERT_EQ(test::runSdkProgram({"new", "--from-example", "small-ai", "small-ai"}, {temp.path(), {}}).status, 0);
    // A player that overrides every planning call with nothing at all.
    temp.write("idle/mod.toml", "[mod]\nid = \"test.idle\"\nname = \"Idle\"\nversion = \"1.0\"\napi = 1\n\n"
                                "[[ai.players]]\nname = \"Idle\"\nmodule = \"idle\"\nclass = \"Idle\"\n");
    temp.write("idle/ai/idle.py", "from vastrel import ai\n\n\nclass Idle(ai.Player):\n"
                                  "    def politics(self, view, orders):\n        return None\n\n"
                                  "    def orders(self, view, orders):\n        return None\n\n"
                                  "    def economy(self, view, orders):\n        return None\n");

    Outcome const against = test::runSdkProgram({"arena", kData, "--mod=small-ai", "--ai=builtin",
                                                 "--ai=Scholar=my.small-ai:Scholar", "--games=2", "--turns=12",
                                                 "--jobs=2", "--out=builtin"},
                                                {temp.path(), {}});
    EXPECT_EQ(against.status, 0) << against.out << against.err;
    EXPECT_EQ(against.out.find(" failed"), std::string::npos) << against.out;
    EXPECT_NE(against.out.find("\nScholar "), std::string::npos) << against.out;
    EXPECT_NE(against.out.find("   0/0   "), std::string::npos) << against.out;

    Outcome const idle = test::runSdkProgram({"arena", kData, "--mod=small-ai", "--mod=idle",
                                              "--ai=Scholar=my.small-ai:Scholar", "--ai=Idle=test.idle:Idle",
                                              "--games=2", "--turns=12", "--jobs=2", "--out=idle"},
                                             {temp.path(), {}});
    EXPECT_EQ(idle.status, 0) << idle.out << idle.err;
    std::map<std::string, std::int64_t> const wins = winsOf(temp.path() / "idle");
    EXPECT_EQ(wins.at("Scholar"), 2) << idle.out;
    EXPECT_EQ(wins.at("Idle"), 0) << idle.out;
}

}  // namespace
}  // namespace vastrel::sdktool
