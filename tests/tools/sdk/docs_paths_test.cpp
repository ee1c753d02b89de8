// Every document a program, a template, the Python package or an example mod
// names (docs/...) is there, with the section it names; and every link
// between the documents leads to a file that is there.

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace vastrel {
namespace {

namespace fs = std::filesystem;

fs::path const kSource = fs::weakly_canonical(fs::path(VASTREL_TEST_DATA) / ".." / "..");

std::vector<fs::path> filesBelow(fs::path const& folder, std::set<std::string> const& extensions) {
    std::vector<fs::path> files;
    for (fs::directory_entry const& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && extensions.contains(entry.path().extension().string())) {
            files.push_back(entry.path());
        }
    }
    return files;
}

// "docs/..." where it starts a path (so not the release layout's
// "sdk/docs/README.md"), with the section of a following "§14.7" or
// ", section 14.5".
std::regex const kNamed(R"((^|[^A-Za-z0-9_./-])(docs/[A-Za-z0-9_./-]*[A-Za-z0-9_-]\.md)( §|, section )?([0-9.]+[0-9])?)");

TEST(DocsPaths, EveryDocumentTheProgramsNameIsThere) {
    std::vector<fs::path> sources;
    for (std::string const folder : {"src", "python/vastrel", "sdk/examples", "scripts"}) {
        std::vector<fs::path> const found = filesBelow(kSource / folder, {".cpp", ".h", ".py", ".md", ".toml", ""});
        sources.insert(sources.end(), found.begin(), found.end());
    }
    ASSERT_FALSE(sources.empty());
    std::set<std::string> named;
    for (fs::path const& file : sources) {
        std::string const text = test::readFile(file);
        for (std::sregex_iterator it(text.begin(), text.end(), kNamed), end; it != end; ++it) {
            std::string const document = (*it)[2].str();
            named.insert(document);
            SCOPED_TRACE(file.string() + " names " + document);
            ASSERT_TRUE(fs::is_regular_file(kSource / document));
            if ((*it)[3].matched && (*it)[4].matched) {
                std::string const section = (*it)[4].str();
                std::regex const heading("(^|\n)#+ " + std::regex_replace(section, std::regex(R"(\.)"), R"(\.)") + " ");
                EXPECT_TRUE(std::regex_search(test::readFile(kSource / document), heading)) << "section " << section;
            }
        }
    }
    // The ones the new user meets first.
    for (std::string const document : {"docs/sdk/guide/computer-players.md", "docs/sdk/guide/rules-scripts.md",
                                       "docs/MODDING_SDK.md", "docs/sdk/interface.md", "docs/sdk/README.md",
                                       "docs/sdk/bots-and-arena.md"}) {
        EXPECT_TRUE(named.contains(document)) << document;
    }
}

// Links between documents, [text](path) with a path of this tree.
TEST(DocsPaths, EveryLinkBetweenTheDocumentsLeadsToAFile) {
    std::regex const link(R"(\]\(([^)#\s]+)(#[^)]*)?\))");
    std::vector<fs::path> documents = filesBelow(kSource / "docs", {".md"});
    documents.push_back(kSource / "README.md");
    for (fs::path const& document : documents) {
        std::string const text = test::readFile(document);
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            std::string const target = (*it)[1].str();
            if (target.find("://") != std::string::npos) continue;
            EXPECT_TRUE(fs::exists(document.parent_path() / target)) << document << " links to " << target;
        }
    }
}

}  // namespace
}  // namespace vastrel
