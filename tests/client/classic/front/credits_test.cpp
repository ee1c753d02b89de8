// What the Credits screen says it is built with, held against the build's
// one list of third-party libraries and the imported targets the programs
// link; the notices the build wrote beside the program; how the notices are
// read for the screen; and its window's height on both classic screens.
#include "client/classic/front/credits_screen.h"
#include "client/classic/front/third_party_names.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;

// One line of the list, split at its two bars. The name is the text the Credits screen shows, the
// notice is a path the tests open, and several entries may share one notice. takenIn decides
// whether the link test looks for the entry.
struct Entry {
    std::string name;
    std::string notice;
    std::string takenIn;  // an imported target, or "compiled"
};

// Empty lines are dropped, so a newline at the end or a gap in the file never becomes an entry.
// getline takes off the \n alone: a \r would stay at the end of the line and in its last field.
std::vector<std::string> lines(std::string const& text) {
    std::vector<std::string> found;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty()) found.push_back(line);
    }
    return found;
}

// A line with fewer than two bars fails the calling test by its text and is left out, so the other
// lines are still checked. With no bar at all, first is npos and first + 1 wraps to 0; the second
// search then finds nothing either and the line is caught here too.
std::vector<Entry> listedLibraries() {
    std::vector<Entry> entries;
    for (std::string const& line : lines(vastrel::test::readFile(VASTREL_THIRD_PARTY_LIST))) {
        std::size_t const first = line.find('|');
        std::size_t const second = line.find('|', first + 1);
        EXPECT_NE(second, std::string::npos) << line;
        if (second == std::string::npos) continue;
        // For "volk|n.txt|compiled" the bars are at 4 and 10, so the middle field starts at 5 and
        // is 10 - 4 - 1 = 5 characters long. A third bar would stay inside takenIn.
        entries.push_back(
            {line.substr(0, first), line.substr(first + 1, second - first - 1), line.substr(second + 1)});
    }
    return entries;
}

TEST(Credits, BuiltWithNamesEveryListedLibraryInItsOrder) {
    std::vector<Entry> const listed = listedLibraries();
    ASSERT_FALSE(listed.empty());
    std::vector<std::string> names;
    for (Entry const& entry : listed) names.push_back(entry.name);
    // Compared as whole sequences: a missing name, an extra one, a repeated one or two swapped
    // ones all fail.
    EXPECT_EQ(names, std::vector<std::string>(kThirdPartyNames.begin(), kThirdPartyNames.end()));
    // The views point into names, which must stay unchanged while they are used.
    std::vector<std::string_view> const views(names.begin(), names.end());
    EXPECT_EQ(builtWithLine(), builtWithLine(views));

    struct Case {
        std::vector<std::string_view> names;
        char const* start;
    };
    // One, two and three names cover the joining: commas between the earlier names, "and" without
    // a comma before the last, and neither for a single name.
    for (Case const& c : {Case{{"SDL 3"}, "SDL 3, each"}, Case{{"SDL 3", "volk"}, "SDL 3 and volk, each"},
                          Case{{"SDL 3", "volk", "libzip"}, "SDL 3, volk and libzip, each"}}) {
        std::string const line = builtWithLine(c.names);
        EXPECT_TRUE(line.starts_with(c.start)) << line;
        EXPECT_TRUE(line.ends_with(" under its own licence (see THIRD_PARTY_NOTICES.txt beside the program, shown "
                                   "below)."))
            << line;
    }
}

TEST(Credits, EveryLibraryTheProgramsLinkIsListedAndEveryListedOneIsLinked) {
    std::set<std::string> listed;
    for (Entry const& entry : listedLibraries()) {
        // A "compiled" entry has no target of its own. If it were put in the set, the second loop
        // below would report it as linked by no program.
        if (entry.takenIn != "compiled") listed.insert(entry.takenIn);
    }
    std::vector<std::string> const linkedLines = lines(vastrel::test::readFile(VASTREL_THIRD_PARTY_LINKED));
    std::set<std::string> const linked(linkedLines.begin(), linkedLines.end());
    // With no linked targets the first loop would pass without checking anything.
    ASSERT_FALSE(linked.empty());
    for (std::string const& target : linked) {
        EXPECT_TRUE(listed.contains(target)) << target << " is linked but not in cmake/VastrelThirdParty.cmake";
    }
    for (std::string const& target : listed) {
        EXPECT_TRUE(linked.contains(target)) << target << " is listed but no program links it";
    }
}

TEST(Credits, TheNoticesBesideTheProgramHoldEachListedFileOnceUnderItsNames) {
    std::string const notices = vastrel::test::readFile(VASTREL_NOTICES_FILE);
    std::vector<Entry> const listed = listedLibraries();
    for (Entry const& entry : listed) {
        std::string const text = vastrel::test::readFile(entry.notice);
        // An empty text is found at any position, so the search below would prove nothing for it.
        ASSERT_FALSE(text.empty()) << entry.notice;
        std::size_t const at = notices.find(text);
        EXPECT_NE(at, std::string::npos) << entry.notice;
        // The search goes on one character past the first hit, so even an overlapping second copy
        // is found. If the text was missing, at + 1 wraps to 0 and the whole file is searched
        // again without a hit, which leaves one failure instead of two.
        EXPECT_EQ(notices.find(text, at + 1), std::string::npos) << entry.notice << " twice";
        // Its heading names it, with the others of the same file.
        std::string heading;
        // Entries with the same notice path share one heading, joined in list order: A and B of
        // one file give "A, B". Both therefore look for the same heading, and the shared text must
        // still appear just once.
        for (Entry const& other : listed) {
            if (other.notice != entry.notice) continue;
            heading += (heading.empty() ? "" : ", ") + other.name;
        }
        // The newlines make the heading a whole line, followed by a line that opens with a
        // bracket. A name that merely occurs within a longer line does not count.
        EXPECT_NE(notices.find("\n" + heading + "\n("), std::string::npos) << heading;
    }
}

TEST(Credits, TheNoticesAreShownLineByLineWithinTheirBound) {
    vastrel::test::TempFolder folder;
    EXPECT_EQ(readThirdPartyNotices(folder.path() / kNoticesFileName), "THIRD_PARTY_NOTICES.txt is missing");

    fs::path const file = folder.write(kNoticesFileName, "Library\r\n\tLicence: MIT\x1b[2J\nlast line");
    // Four changes in one text: \r\n becomes \n, a tab becomes four spaces, the escape byte is
    // spelled out as \x1B, and the last line gets the newline it lacked.
    EXPECT_EQ(readThirdPartyNotices(file), "Library\n    Licence: MIT\\x1B[2J\nlast line\n");

    // A file past the bound is shown up to its last whole line within it.
    std::string const line(1023, 'a');
    // Each line is 1024 bytes with its newline, and the loop stops before a line that would pass
    // the bound.
    std::string big;
    while (big.size() + line.size() + 1 <= kMaxNoticesBytes) big += line + "\n";
    std::size_t const whole = big.size();
    // These bytes have no newline and run past the bound, so they never form a whole line and none
    // of them may be shown.
    big += std::string(4096, 'b');
    vastrel::test::writeFile(file, big);
    std::string const shown = readThirdPartyNotices(file);
    EXPECT_EQ(shown.substr(0, whole), big.substr(0, whole));
    EXPECT_EQ(shown.substr(whole), "(The rest is not shown: the file is longer than 1 MiB.)\n");

    // Exactly the bound is whole.
    vastrel::test::writeFile(file, std::string(kMaxNoticesBytes - 1, 'c') + "\n");
    // The same size means that nothing was cut, no remark was added and no second newline was put
    // at the end.
    EXPECT_EQ(readThirdPartyNotices(file).size(), kMaxNoticesBytes);
}

TEST(Credits, TheWindowKeepsItsHeightWhereTheScreenHasRoomAndEndsWithTheSmallScreen) {
    EXPECT_FLOAT_EQ(creditsWindowHeight(768), 568);
    EXPECT_FLOAT_EQ(creditsWindowHeight(600), 500);
}

}  // namespace
}  // namespace vastrel::client::classic
