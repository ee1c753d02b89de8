// The learning content as the classic mode loads it: a "--learn-dir"
// folder alone or the carried files, the problems and the summary in the
// log; the classic game's own manual found in its installation and the
// address it is opened at.
#include "client/classic/windows/learn/learning_content.h"

#include "client/classic/captured_log.h"
#include "client/app/builtin_assets.h"
#include "core/text_encoding.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// Checks which learning content is loaded for a given folder, what the log says about it, and how
// the classic game's manual is found and turned into a file address. The cases build their folders
// in temporary places and start capturing the log before the load, since its summary and problems
// are searched for in that text. Small HTML files stand in for manual pages, because only their
// names and places matter to the search.
void touch(fs::path const& path) {
    fs::create_directories(path.parent_path());
    std::ofstream(path) << "<html></html>\n";
}

TEST(LearningContent, AFolderGivenIsTheOnlySourceEvenWhenEmptyOrMissing) {
    vastrel::test::TempFolder const folder;
    fs::create_directories(folder.path() / "empty");
    // The first folder exists without files and the second is never created; both must give empty
    // lists and a summary with zeros, not the carried content.
    for (fs::path const& given : {folder.path() / "empty", folder.path() / "missing"}) {
        SCOPED_TRACE(given.string());
        // Made anew in each round, so the summary found belongs to this folder and not to the one
        // before.
        testing::CapturedLog const log;
        std::unique_ptr<LearningContent> const content = loadLearningContent(given, folder.path());
        EXPECT_EQ(content->origin, core::pathToUtf8(given));
        EXPECT_TRUE(content->library.manualPages.empty()) << "no carried page";
        EXPECT_TRUE(content->library.tutorials.empty()) << "no carried tutorial";
        EXPECT_TRUE(content->library.trainingGames.empty()) << "no carried training game";
        EXPECT_NE(log.text().find("Learning content (" + core::pathToUtf8(given) +
                                  "): 0 manual pages, 0 tutorials, 0 training games"),
                  std::string::npos)
            << log.text();
    }

    testing::CapturedLog const log;
    std::unique_ptr<LearningContent> const tests =
        loadLearningContent(fs::path(VASTREL_TEST_DATA) / "learn", folder.path());
    EXPECT_EQ(tests->library.tutorials.size(), 1u);
    EXPECT_EQ(tests->library.trainingGames.size(), 1u);
    // Each problem kept in the library must also be in the log, with the same text after the
    // prefix.
    for (learn::Problem const& problem : tests->library.problems) {
        EXPECT_NE(log.text().find("Learning content: " + problem.text()), std::string::npos) << problem.text();
    }
    EXPECT_TRUE(tests->originalManual.empty()) << "an installation without a manual";
}

TEST(LearningContent, TheCarriedFilesAreReadWithoutAFolder) {
    vastrel::test::TempFolder const folder;
    testing::CapturedLog const log;
    // The empty path means that no folder was given, which selects the carried files.
    std::unique_ptr<LearningContent> const content = loadLearningContent({}, folder.path());
    EXPECT_EQ(content->origin, "built in");
    // The expected counts come from the list of carried files, so adding a page does not break the
    // test, while a file that fails to load does.
    std::size_t const pages = listBuiltinAssets("assets/learn/manual/").size();
    std::size_t const tutorials = listBuiltinAssets("assets/learn/tutorials/").size();
    std::size_t const training = listBuiltinAssets("assets/learn/training/").size();
    EXPECT_EQ(content->library.manualPages.size(), pages);
    EXPECT_EQ(content->library.tutorials.size(), tutorials);
    EXPECT_EQ(content->library.trainingGames.size(), training);
    // front() is safe on an empty list here, as the streamed message is evaluated only when the
    // expectation fails.
    EXPECT_TRUE(content->library.problems.empty()) << content->library.problems.front().text();
    std::string const summary = "Learning content (built in): " + std::to_string(pages) + " manual pages, " +
                                std::to_string(tutorials) + " tutorials, " + std::to_string(training) +
                                " training games";
    EXPECT_NE(log.text().find(summary), std::string::npos) << log.text();
}

// The order of choice: an index page, else the first HTML page by path, else the folder itself,
// else an empty path. With b.htm, a.html and notes.txt the result is a.html.
TEST(LearningContent, TheClassicManualIsItsIndexElseItsFirstPageElseItsFolder) {
    struct Case {
        char const* name;
        char const* folder;
        std::vector<char const*> files;
        char const* chosen;  // relative to the root; empty for none
    };
    Case const cases[] = {
        {"upper-case folder", "MANUAL", {"a.html"}, "MANUAL/a.html"},
        {"mixed-case folder", "Manual", {"a.html"}, "Manual/a.html"},
        {"the index first", "manual", {"a.html", "INDEX.HTM"}, "manual/INDEX.HTM"},
        {"the first in path order", "manual", {"b.htm", "a.html", "notes.txt"}, "manual/a.html"},
        {"no page", "manual", {"readme.txt"}, "manual"},
        {"no manual folder", "Docs", {"index.html"}, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        vastrel::test::TempFolder const root;
        fs::create_directories(root.path() / c.folder);
        for (char const* file : c.files) touch(root.path() / c.folder / file);
        // Joining the root with an empty name would give the root with a trailing separator, not
        // the empty path that stands for "none".
        fs::path const expected = std::string_view(c.chosen).empty() ? fs::path() : root.path() / c.chosen;
        // Paths compare by their spelling, so the folder's name must come back in the case it has
        // on disk.
        EXPECT_EQ(findOriginalManual(root.path()), expected);
    }
    EXPECT_EQ(findOriginalManual(fs::path("/no/such/installation")), fs::path());
    vastrel::test::TempFolder const root;
    touch(root.path() / "manual");  // a file, not a folder
    EXPECT_EQ(findOriginalManual(root.path()), fs::path());
}

// A drive path gains a '/' in front, while one that starts with '/' keeps just its own. A space
// becomes %20; letters, digits and the characters _ - ~ . stay as they are.
TEST(LearningContent, TheManualsAddressEscapesEveryOtherByte) {
    EXPECT_EQ(fileAddress(fs::path("C:\\My Games\\manual\\Index.html")),
              "file:///C:/My%20Games/manual/Index.html");
    EXPECT_EQ(fileAddress(fs::path("/games/manual/index.html")), "file:///games/manual/index.html")
        << "no second '/'";
    EXPECT_EQ(fileAddress(core::pathFromUtf8("/d/\xC3\xA9t\xC3\xA9/a_b-c~d.htm")),
              "file:///d/%C3%A9t%C3%A9/a_b-c~d.htm")
        << "one group per byte";
    EXPECT_FALSE(LearningContent{}.openOriginalManual()) << "nothing to open";
}

}  // namespace
}  // namespace vastrel::client::classic
