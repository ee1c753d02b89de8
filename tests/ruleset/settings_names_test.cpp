// The list of settings the engine reads against the sources: every name
// that a part of the engine asks Settings.txt for is on it, so a mod may
// set it on any data set.
#include "ruleset/settings_names.h"

#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>

namespace vastrel::ruleset {
namespace {

namespace fs = std::filesystem;

TEST(SettingsNames, EveryNameTheSourcesReadIsListedInOrder) {
    std::span<std::string_view const> const listed = settingsNamesRead();
    EXPECT_TRUE(std::is_sorted(listed.begin(), listed.end()));
    std::set<std::string, std::less<>> const names(listed.begin(), listed.end());

    fs::path const sources = fs::path(VASTREL_TEST_DATA).parent_path().parent_path() / "src";
    ASSERT_TRUE(fs::is_directory(sources)) << sources;
    std::regex const read(R"re(settings(\(\))?\.(integer|flag)\("([^"]+)")re");
    std::size_t found = 0;
    for (auto const& entry : fs::recursive_directory_iterator(sources)) {
        std::string const extension = entry.path().extension().string();
        if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h")) continue;
        std::string const text = test::readFile(entry.path());
        for (std::sregex_iterator it(text.begin(), text.end(), read), end; it != end; ++it) {
            ++found;
            EXPECT_TRUE(names.contains((*it)[3].str())) << (*it)[3].str() << " read in " << entry.path();
        }
    }
    EXPECT_GT(found, 50U);
}

}  // namespace
}  // namespace vastrel::ruleset
