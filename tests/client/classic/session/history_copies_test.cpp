#include "client/classic/recent_log.h"

#include "client/classic/session/history_files.h"

#include "core/text_encoding.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using test::readFile;
using test::TempFolder;
using testing::loggedLately;

// Every entry of the folder by name: a file's content, or "/" for a folder.
std::map<std::string, std::string> contents(fs::path const& folder) {
    std::map<std::string, std::string> found;
    for (fs::directory_entry const& entry : fs::directory_iterator(folder)) {
        found[entry.path().filename().string()] = entry.is_directory() ? "/" : readFile(entry.path());
    }
    return found;
}

// A file the copies refuse to read: above what a history file can grow to
// (sparse, so nothing is really written).
void makeTooLarge(fs::path const& file) {
    test::writeFile(file, "x");
    fs::resize_file(file, kHistoryCopyLimit + 1);
}

class HistoryCopies : public ::testing::Test {
protected:
    TempFolder temp;
    fs::path history = temp.folder("user/History");
    fs::path saves = temp.folder("saves");
};

// Every file of the folder lies beside the save under the save's stem,
// replacing older copies; the writer's leftovers are not copied, and the
// replaced save's copies that were not made again go.
TEST_F(HistoryCopies, NextToASaveUnderItsStem) {
    test::writeFile(history / "plr_1_stats.txt", "s\r\n");
    test::writeFile(history / "plr_1_events.txt", "e\r\n");
    test::writeFile(history / "plr_1_stats.txt.old", "old");
    test::writeFile(history / "plr_1_log.txt.tmp", "cut");
    fs::create_directory(history / "sub");
    fs::path const save = saves / "AutoSav3.gam";
    test::writeFile(save, "game");
    std::map<std::string, std::string> const others{{"AutoSav3_notes.txt", "kept"},
                                                    {"AutoSav3_plr_1_stats.dat", "kept"},
                                                    {"AutoSav30_plr_5_stats.txt", "another save's"},
                                                    {"AutoSav3_plr_x_stats.txt", "no empire's"}};
    for (auto const& [name, text] : others) test::writeFile(saves / name, text);
    test::writeFile(saves / "AutoSav3_plr_1_stats.txt", "older copy");
    test::writeFile(saves / "AutoSav3_plr_5_stats.txt", "an empire of the older save");
    test::writeFile(saves / "AutoSav3_plr_1_log.txt", "the older save's log");

    EXPECT_TRUE(copyHistoryNextTo(save, history));
    std::map<std::string, std::string> expected = others;
    expected.insert({{"AutoSav3.gam", "game"},
                     {"AutoSav3_plr_1_events.txt", "e\r\n"},
                     {"AutoSav3_plr_1_stats.txt", "s\r\n"}});
    EXPECT_EQ(contents(saves), expected);
    EXPECT_TRUE(copyHistoryNextTo(save, temp.path() / "missing")) << "a folder that cannot be listed gives nothing";
}

TEST_F(HistoryCopies, AFailedCopyIsLoggedAndTheOthersGoOn) {
    test::writeFile(history / "plr_1_events.txt", "e\r\n");
    makeTooLarge(history / "plr_1_stats.txt");
    test::writeFile(history / "plr_2_stats.txt", "t\r\n");
    fs::path const save = saves / "Mine.gam";
    test::writeFile(saves / "Mine_plr_1_stats.txt", "the older save's");
    EXPECT_FALSE(copyHistoryNextTo(save, history));
    EXPECT_EQ(readFile(saves / "Mine_plr_1_events.txt"), "e\r\n");
    EXPECT_EQ(readFile(saves / "Mine_plr_2_stats.txt"), "t\r\n");
    EXPECT_FALSE(fs::exists(saves / "Mine_plr_1_stats.txt")) << "no older history comes back in its place";
    EXPECT_TRUE(loggedLately("Cannot copy " + core::pathToUtf8(history / "plr_1_stats.txt") + " next to "));
}

// Only the save's own "_plr_" text files come back, under their names less
// the stem; the folder's old files go, its sub-folders stay.
TEST_F(HistoryCopies, RestoringTakesTheSavesOwnTextFiles) {
    test::writeFile(saves / "AutoSav3.gam", "game");
    test::writeFile(saves / "AutoSav3_plr_1_stats.txt", "s3");
    test::writeFile(saves / "AutoSav3_plr_1_events.txt", "e3");
    test::writeFile(saves / "AutoSav3_plr_1_stats.dat", "not text");
    test::writeFile(saves / "Other_plr_1_stats.txt", "another game's");
    test::writeFile(saves / "AutoSav30_plr_1_stats.txt", "a longer stem's");
    test::writeFile(saves / "AutoSav3_notes.txt", "not a player's");
    test::writeFile(history / "plr_1_stats.txt", "current");
    test::writeFile(history / "plr_2_log.txt", "current");
    test::writeFile(history / "kept/inside.txt", "the player's");

    EXPECT_TRUE(copyClassicPlayerFiles(saves / "AutoSav3.gam", history));
    EXPECT_EQ(contents(history), (std::map<std::string, std::string>{
                                     {"kept", "/"}, {"plr_1_events.txt", "e3"}, {"plr_1_stats.txt", "s3"}}));
    EXPECT_EQ(readFile(history / "kept/inside.txt"), "the player's");
    EXPECT_EQ(contents(temp.path() / "user"), (std::map<std::string, std::string>{{"History", "/"}}))
        << "no folder is left beside it";
}

TEST_F(HistoryCopies, RestoringMakesTheFolderAndEmptiesItWithoutCopies) {
    test::writeFile(saves / "Lone.gam", "game");
    fs::path const made = temp.path() / "new/user/History";
    EXPECT_TRUE(copyClassicPlayerFiles(saves / "Lone.gam", made));
    EXPECT_TRUE(contents(made).empty());

    test::writeFile(history / "plr_1_stats.txt", "current");
    EXPECT_TRUE(copyClassicPlayerFiles(saves / "Lone.gam", history));
    EXPECT_TRUE(contents(history).empty()) << "a save without history files leaves none";
}

// One copy that fails keeps the whole previous history.
TEST_F(HistoryCopies, AFailedRestoreLeavesThePreviousFolder) {
    test::writeFile(saves / "AutoSav3.gam", "game");
    test::writeFile(saves / "AutoSav3_plr_1_events.txt", "e3");
    makeTooLarge(saves / "AutoSav3_plr_1_stats.txt");
    test::writeFile(history / "plr_1_stats.txt", "current");
    test::writeFile(history / "plr_1_log.txt", "current log");

    EXPECT_FALSE(copyClassicPlayerFiles(saves / "AutoSav3.gam", history));
    EXPECT_EQ(contents(history), (std::map<std::string, std::string>{{"plr_1_log.txt", "current log"},
                                                                     {"plr_1_stats.txt", "current"}}));
    EXPECT_EQ(contents(temp.path() / "user"), (std::map<std::string, std::string>{{"History", "/"}}))
        << "the fresh folder is gone";
    EXPECT_TRUE(loggedLately("The history files of " + core::pathToUtf8(saves / "AutoSav3.gam") + " are not restored"));
}

// The working folder made `folder` for the test's length.
class InFolder {
public:
    explicit InFolder(fs::path const& folder) : before_(fs::current_path()) { fs::current_path(folder); }
    ~InFolder() { fs::current_path(before_); }
    InFolder(InFolder const&) = delete;
    InFolder& operator=(InFolder const&) = delete;

private:
    fs::path before_;
};

// A game named without a folder, as the command line may name one, lies in
// the working folder: its history comes back from there and its copies go
// there, the stale ones of the save it replaced taken away.
TEST_F(HistoryCopies, AGameNamedWithoutAFolderIsInTheWorkingFolder) {
    test::writeFile(saves / "Here.gam", "game");
    test::writeFile(saves / "Here_plr_1_stats.txt", "s");
    test::writeFile(history / "plr_2_log.txt", "another game's");
    {
        InFolder const here(saves);
        EXPECT_TRUE(copyClassicPlayerFiles("Here.gam", history));
    }
    EXPECT_EQ(contents(history), (std::map<std::string, std::string>{{"plr_1_stats.txt", "s"}}));

    test::writeFile(saves / "Here_plr_3_log.txt", "the replaced save's");
    {
        InFolder const here(saves);
        EXPECT_TRUE(copyHistoryNextTo("Here.gam", history));
    }
    EXPECT_EQ(contents(saves), (std::map<std::string, std::string>{{"Here.gam", "game"},
                                                                   {"Here_plr_1_stats.txt", "s"}}));
}

}  // namespace
}  // namespace vastrel::client::classic
