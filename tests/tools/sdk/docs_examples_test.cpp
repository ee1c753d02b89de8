// The examples the modder's documents give are accepted as written: each
// block after an "<!-- example: PATH -->" line is written to PATH in a new
// mod, and vastrel-sdk check passes that mod.

#include "sdk_program.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;

// Takes the marked examples out of two Markdown documents, writes them as the files of a new mod
// and runs the check command on that mod. examplesOf supplies the pairs of path and text; each
// test first fixes how many there are, so a damaged marker cannot shrink the mod unnoticed. The
// run must then end with status 0 and report no problems.
fs::path const kSource = fs::weakly_canonical(fs::path(VASTREL_TEST_DATA) / ".." / "..");
std::string const kSample = (fs::path(VASTREL_TEST_DATA) / "classic").string();

// (path, text) of each example, in the document's order.
std::vector<std::pair<std::string, std::string>> examplesOf(fs::path const& document) {
    std::ifstream in(document);
    std::stringstream whole;
    whole << in.rdbuf();
    std::string const text = whole.str();
    std::vector<std::pair<std::string, std::string>> found;
    std::string const mark = "<!-- example: ";
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + 1)) {
        // A search that fails gives npos, and the next search started from there fails too. The
        // exception is body, where npos + 1 wraps to 0, so close alone proves nothing and pathEnd
        // and open are tested as well.
        std::size_t const pathEnd = text.find(" -->", at);
        std::size_t const open = text.find("```", pathEnd);
        std::size_t const body = text.find('\n', open) + 1;
        std::size_t const close = text.find("\n```", body);
        if (pathEnd == std::string::npos || open == std::string::npos || close == std::string::npos) break;
        // The + 1 keeps the newline before the closing fence. For a block holding "a = 1", close
        // lies 5 characters after body and the text is the 6 characters "a = 1\n".
        found.emplace_back(text.substr(at + mark.size(), pathEnd - at - mark.size()), text.substr(body, close - body + 1));
    }
    return found;
}

TEST(DocsExamples, TheScenarioDocumentsWorkedExampleChecksCleanly) {
    std::vector<std::pair<std::string, std::string>> const examples = examplesOf(kSource / "docs/sdk/scenarios.md");
    ASSERT_EQ(examples.size(), 2U);
    vastrel::test::TempFolder folder;
    fs::path const mod = folder.path() / "frontier";
    for (auto const& [path, text] : examples) vastrel::test::writeFile(mod / path, text);
    test::Outcome const run = test::runSdkProgram({"check", mod.string(), "--data=" + kSample});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("No problems found.\n"), std::string::npos) << run.out;
}

TEST(DocsExamples, TheManifestReferencesExampleChecksCleanly) {
    std::vector<std::pair<std::string, std::string>> const examples = examplesOf(kSource / "docs/sdk/manifest.md");
    // A single example makes up the whole mod here, so the manifest has to pass the check without
    // any other file beside it.
    ASSERT_EQ(examples.size(), 1U);
    vastrel::test::TempFolder folder;
    fs::path const mod = folder.path() / "frontier-rules";
    for (auto const& [path, text] : examples) vastrel::test::writeFile(mod / path, text);
    test::Outcome const run = test::runSdkProgram({"check", mod.string(), "--data=" + kSample});
    EXPECT_EQ(run.status, 0) << run.out << run.err;
    EXPECT_NE(run.out.find("No problems found.\n"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace vastrel::sdktool
