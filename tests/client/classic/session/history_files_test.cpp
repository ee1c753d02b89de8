#include "client/classic/recent_log.h"

#include "client/classic/session/history_files.h"

#include "core/text_encoding.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using testing::loggedLately;

game::PlayerLogFiles report(std::int32_t empire, std::int32_t turn, std::vector<std::string> score,
                            std::vector<std::string> events, std::vector<std::string> log) {
    return game::PlayerLogFiles{game::EmpireId{empire}, turn, std::move(score), std::move(events), std::move(log)};
}

TEST(HistoryFileName, CountsEmpiresFromOne) {
    EXPECT_EQ(historyFileName(game::EmpireId{0}, "stats.txt"), "plr_1_stats.txt");
    EXPECT_EQ(historyFileName(game::EmpireId{4}, "events.txt"), "plr_5_events.txt");
    EXPECT_EQ(historyFileName(game::EmpireId{19}, "log.txt"), "plr_20_log.txt");
}

// Every line ends in CR LF, nothing else is changed; appending keeps what was
// there, replacing does not; no lines remove a replaced file and leave any
// other.
TEST(WriteLines, WritesAppendsReplacesAndRemoves) {
    TempFolder const temp;
    fs::path const file = temp.path() / "plr_1_stats.txt";
    std::vector<std::string> const first{"Turn 1", "", "tab\there\n"};
    EXPECT_TRUE(writeLines(file, first, false)) << "a missing file is begun";
    EXPECT_EQ(readFile(file), "Turn 1\r\n\r\ntab\there\n\r\n");
    std::vector<std::string> const second{"Turn 2"};
    EXPECT_TRUE(writeLines(file, second, false));
    EXPECT_EQ(readFile(file), "Turn 1\r\n\r\ntab\there\n\r\nTurn 2\r\n");
    EXPECT_TRUE(writeLines(file, {}, false));
    EXPECT_EQ(readFile(file), "Turn 1\r\n\r\ntab\there\n\r\nTurn 2\r\n") << "nothing to add";
    EXPECT_TRUE(writeLines(file, second, true));
    EXPECT_EQ(readFile(file), "Turn 2\r\n");
    EXPECT_TRUE(writeLines(file, {}, true));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_TRUE(writeLines(file, {}, true)) << "a missing file is no error";
    EXPECT_FALSE(fs::exists(temp.path() / "plr_1_stats.txt.tmp"));
}

// A write that fails before its rename leaves the file as it was, whether it
// was to be added to or replaced.
TEST(WriteLines, AFailedWriteLeavesThePreviousFile) {
    TempFolder const temp;
    fs::path const file = temp.write("plr_1_events.txt", "Turn 1\r\n");
    // The temporary file cannot be made where a folder stands.
    fs::create_directory(temp.path() / "plr_1_events.txt.tmp");
    std::vector<std::string> const lines{"Turn 2"};
    for (bool const replace : {false, true}) {
        EXPECT_FALSE(writeLines(file, lines, replace));
        EXPECT_EQ(readFile(file), "Turn 1\r\n");
    }
    EXPECT_TRUE(loggedLately("Cannot write " + core::pathToUtf8(file)));

    // A file that stands but cannot be read is not replaced by one turn.
    fs::path const folder = temp.folder("plr_2_stats.txt");
    EXPECT_FALSE(writeLines(folder, lines, false));
    EXPECT_TRUE(fs::is_directory(folder));
}

// A file above the limit is not read back: it is set aside whole and the
// turn's lines begin a new one.
TEST(WriteLines, AFileAboveTheLimitIsSetAside) {
    TempFolder const temp;
    fs::path const file = temp.write("plr_1_stats.txt", "old");
    fs::resize_file(file, kHistoryFileLimit + 1);  // sparse: nothing is really written
    std::vector<std::string> const lines{"Turn 9"};
    EXPECT_TRUE(writeLines(file, lines, false));
    EXPECT_EQ(readFile(file), "Turn 9\r\n");
    fs::path const aside = temp.path() / "plr_1_stats.txt.old";
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(fs::file_size(aside), kHistoryFileLimit + 1);
    EXPECT_TRUE(loggedLately(core::pathToUtf8(file) + " is larger than 67108864 bytes: it is kept as "));
}

// Turn 0 starts every file afresh and takes away a log file it has no lines
// for; later turns add to the statistics and events and leave a log alone.
TEST(WriteHistoryFiles, TurnZeroStartsAfreshAndLaterTurnsAdd) {
    TempFolder const temp;
    fs::path const folder = temp.path() / "user" / "History";
    std::vector<game::PlayerLogFiles> const start{report(0, 0, {"s0"}, {"e0"}, {"l0"})};
    writeHistoryFiles(folder, start);
    EXPECT_EQ(readFile(folder / "plr_1_stats.txt"), "s0\r\n");
    EXPECT_EQ(readFile(folder / "plr_1_events.txt"), "e0\r\n");
    EXPECT_EQ(readFile(folder / "plr_1_log.txt"), "l0\r\n");

    std::vector<game::PlayerLogFiles> const later{report(0, 1, {"s1"}, {"e1"}, {})};
    writeHistoryFiles(folder, later);
    EXPECT_EQ(readFile(folder / "plr_1_stats.txt"), "s0\r\ns1\r\n");
    EXPECT_EQ(readFile(folder / "plr_1_events.txt"), "e0\r\ne1\r\n");
    EXPECT_EQ(readFile(folder / "plr_1_log.txt"), "l0\r\n") << "a later turn without log lines leaves the log";

    std::vector<game::PlayerLogFiles> const logged{report(0, 2, {"s2"}, {}, {"l2", "l2b"})};
    writeHistoryFiles(folder, logged);
    EXPECT_EQ(readFile(folder / "plr_1_log.txt"), "l2\r\nl2b\r\n") << "the log holds the latest turn";
    EXPECT_EQ(readFile(folder / "plr_1_events.txt"), "e0\r\ne1\r\n");

    std::vector<game::PlayerLogFiles> const again{report(0, 0, {"new"}, {"new"}, {})};
    writeHistoryFiles(folder, again);
    EXPECT_EQ(readFile(folder / "plr_1_stats.txt"), "new\r\n");
    EXPECT_EQ(readFile(folder / "plr_1_events.txt"), "new\r\n");
    EXPECT_FALSE(fs::exists(folder / "plr_1_log.txt")) << "turn 0 without log lines removes the old log";
}

TEST(WriteHistoryFiles, EachEmpireWritesItsOwnFiles) {
    TempFolder const temp;
    std::vector<game::PlayerLogFiles> const reports{report(0, 0, {"a"}, {"b"}, {"c"}),
                                                    report(4, 0, {"d"}, {"e"}, {"f"})};
    writeHistoryFiles(temp.path(), reports);
    std::vector<std::string> names;
    for (fs::directory_entry const& entry : fs::directory_iterator(temp.path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"plr_1_events.txt", "plr_1_log.txt", "plr_1_stats.txt",
                                               "plr_5_events.txt", "plr_5_log.txt", "plr_5_stats.txt"}));
    EXPECT_EQ(readFile(temp.path() / "plr_5_stats.txt"), "d\r\n");
}

TEST(WriteHistoryFiles, NothingWithoutRecordsOrAFolder) {
    TempFolder const temp;
    fs::path const unmade = temp.path() / "History";
    writeHistoryFiles(unmade, {});
    EXPECT_FALSE(fs::exists(unmade)) << "no records: not even the folder";

    // A file where the folder should be.
    fs::path const blocked = temp.write("user", "not a folder") / "History";
    std::vector<game::PlayerLogFiles> const reports{report(0, 0, {"s"}, {"e"}, {"l"})};
    writeHistoryFiles(blocked, reports);
    EXPECT_FALSE(fs::exists(blocked));
    EXPECT_TRUE(loggedLately("Cannot create " + core::pathToUtf8(blocked) + ": "));
}

}  // namespace
}  // namespace vastrel::client::classic
