/*
 * Checks GameData, which lays mods over an installed game and answers for both as one set of
 * files. Most tests make mod folders with makeMod, pass them to the overlay helper in load order,
 * and look at the merged files and the collected problems. Covered are an overlay without mods,
 * which must match the installation, files and patches from one or more mods, problems that do not
 * stop the work, and overlays laid on a game that was read earlier. The last tests deal with
 * generator scripts, computer-player file names and reads from several threads.
 */
#include "mods/game_data.h"

#include "core/text_encoding.h"
#include "mods/patch_value.h"
#include "ruleset/data_set_files.h"
#include "ruleset/load.h"
#include "overlay_support.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace vastrel::mods {
namespace {

namespace fs = std::filesystem;
using Problems = std::vector<std::string>;
using testing::makeMod;

fs::path const kGame = fs::path(VASTREL_TEST_DATA) / "classic";

// Reads the sample game afresh on each call. Problems land in the caller's list while the overlay
// is still returned, so tests can look at both. Without a runner, generator scripts cannot run and
// are reported.
std::shared_ptr<GameData> overlay(std::vector<Package> packages, Problems& problems,
                                  std::shared_ptr<GeneratorRunner> runner = nullptr) {
    return GameData::make(kGame, {}, std::move(packages), std::move(runner), problems);
}

// A whole data file with a single record. Laid over the game's table it replaces it, which leaves
// exactly one record to check for.
constexpr char const* kComponents = "*BEGIN*\nName := Mod Part\n*END*\n";

TEST(GameData, WithoutModsIsTheInstallation) {
    Problems problems;
    std::shared_ptr<GameData> const data = overlay({}, problems);
    EXPECT_TRUE(problems.empty());
    std::shared_ptr<ruleset::GameFiles const> const install = ruleset::makeInstallGameFiles(kGame, {});
    EXPECT_EQ(data->digest(), install->digest());
    EXPECT_EQ(data->dataFolder(), install->dataFolder());
    // rfind with position 0 can match at the very start alone, so this asks whether the identity
    // begins with "mods|".
    EXPECT_EQ(data->identity().rfind("mods|", 0), 0U);
    EXPECT_EQ(data->identity().back(), '|');
    // Drops "mods" from one identity and the first seven characters from the other; from the bar
    // on they must be equal. The extra bar at the end opens the list of mods, which is empty here.
    EXPECT_EQ(data->identity().substr(4), install->identity().substr(7) + "|");
    for (char const* folder : {"", "ai", "data", "ai/bold", "pictures"}) {
        EXPECT_EQ(data->listGameFiles(folder), install->listGameFiles(folder)) << folder;
    }
    EXPECT_EQ(data->dataFiles().size(), 27U);
    auto const named = data->namedDataFiles();
    ASSERT_EQ(named.size(), 27U);
    // Both lists run in the same order and point at the same file objects, so an index from one is
    // good for the other.
    for (std::size_t i = 0; i < named.size(); ++i) EXPECT_EQ(named[i].second, data->dataFiles()[i]);
    EXPECT_EQ(named.front().first, ruleset::dataSetFiles().front().name);
    EXPECT_FALSE(data->aiFiles().empty());

    // Loads the rules through both sources. Errors and warnings must match too, since an overlay
    // without mods may not add or hide any.
    ruleset::LoadResult const viaMods = ruleset::loadRuleset(data, {});
    ruleset::LoadResult const viaInstall = ruleset::loadRuleset(install, {});
    ASSERT_TRUE(viaMods.ruleset && viaInstall.ruleset);
    EXPECT_EQ(viaMods.problems.errors, viaInstall.problems.errors);
    EXPECT_EQ(viaMods.problems.warnings, viaInstall.problems.warnings);
    EXPECT_EQ(viaMods.ruleset->components.size(), viaInstall.ruleset->components.size());
    EXPECT_EQ(viaMods.ruleset->facilities.size(), viaInstall.ruleset->facilities.size());
    EXPECT_EQ(viaMods.ruleset->demeanors, viaInstall.ruleset->demeanors);
}

TEST(GameData, LaysModFilesOverTheGameInLoadOrder) {
    test::TempFolder temp;
    // The names differ in case from the game's, and one folder, NewRace, is new. Everything sits
    // below data/, which the game path leaves out: data/dsgnname/Ships.txt is asked for as
    // dsgnname/ships.txt.
    Package const a = makeMod(temp, "a",
                              {{"data/COMPONENTS.TXT", kComponents},
                               {"data/dsgnname/Ships.txt", "A ships\n"},
                               {"data/Notes.txt", "not a table\n"},
                               {"data/ai/Foo_AI_General.txt", "*BEGIN*\nCulture := X\n*END*\n"},
                               {"data/pictures/races/NewRace/NewRace_AI_Anger.txt", "*BEGIN*\n*END*\n"}});
    Package const b = makeMod(temp, "b", {{"data/dsgnname/Ships.txt", "B ships\n"}});
    Problems problems;
    std::shared_ptr<GameData> const data = overlay({a, b}, problems);
    // The message after << is evaluated just when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();

    datafile::ReadResult const components = data->readFile("components.txt");
    ASSERT_TRUE(components.ok());
    // The name is the table's spelling, whatever the mod's file is called, while the source below
    // keeps the mod's own spelling.
    EXPECT_EQ(components.file->name, "Components.txt") << "the table's own name";
    EXPECT_EQ(components.file->source, "mod a: data/COMPONENTS.TXT");
    ASSERT_EQ(components.file->records.size(), 1U);
    // The game path of a data-set file reads the file on disk, not the overlay.
    datafile::ReadResult const onDisk = data->readGameFile("Data/Components.txt");
    ASSERT_TRUE(onDisk.ok()) << onDisk.error;
    EXPECT_EQ(onDisk.file->source, "mod a");

    // Both mods bring this file; b loads later and wins. The lookup ignores case, but the path
    // that comes back is spelt as on disk.
    EXPECT_EQ(data->findGameFile("dsgnname/ships.txt"), b.folder / "data" / "dsgnname" / "Ships.txt");
    // The C++ literal holds two backslashes in a row. They count as one separator, the same as a
    // slash.
    EXPECT_EQ(data->findGameFile("DSGNNAME\\\\SHIPS.TXT"), data->findGameFile("dsgnname/ships.txt"));
    datafile::ReadResult const ships = data->readGameFile("DsgnName/Ships.txt");
    ASSERT_TRUE(ships.ok());
    EXPECT_EQ(ships.file->source, "mod b");
    std::vector<ruleset::GameFileEntry> const names = data->listGameFiles("dsgnname");
    // The file is in both mods, yet the merged listing must name it once.
    EXPECT_EQ(std::count(names.begin(), names.end(), ruleset::GameFileEntry{"Ships.txt", false}), 1);
    EXPECT_GT(names.size(), 1U) << "the game's own names are listed too";
    EXPECT_EQ(data->listGameFiles("pictures/races/newrace"),
              (std::vector<ruleset::GameFileEntry>{{"NewRace_AI_Anger.txt", false}}));

    // A data/ file that no table reads is no data-set file, and no problem.
    for (datafile::DataFile const* file : data->dataFiles()) EXPECT_NE(file->name, "Notes.txt");

    // A computer-player file of a mod is found by its game path, without the leading data/, and
    // its source names the mod and the file in it.
    datafile::ReadResult const general = data->readGameFile("AI/foo_ai_general.txt");
    ASSERT_TRUE(general.ok());
    EXPECT_EQ(general.file->source, "mod a: data/ai/Foo_AI_General.txt");
    ASSERT_NE(data->knownFields("ai.general"), nullptr);
    // Field names are asked for in lower case, though the file writes "Culture".
    EXPECT_TRUE(data->knownFields("ai.general")->names.contains("culture"));
    ASSERT_NE(data->knownFields("components"), nullptr);
    EXPECT_TRUE(data->knownFields("components")->names.contains("name"));

    EXPECT_EQ(data->readGameFile("ai/none.txt").error, "ai/none.txt: no such file in the game folder or its mods");
    // After the bar comes one entry per mod in load order, id=version:identity and a semicolon, so
    // a change in the order or in a mod's files gives another identity.
    EXPECT_NE(data->identity().find("|a=1.0:" + a.identity + ";b=1.0:" + b.identity + ";"), std::string::npos);
    EXPECT_EQ(data->packages().size(), 2U);
}

// Every data-set and computer-player file of an overlay, as the data set
// writes it, by its name or game path.
std::map<std::string, std::string> writtenFiles(GameData const& data) {
    // A file that cannot be written becomes a text that says so. The maps can then still be
    // compared, and a failure shows up in the printed difference.
    auto written = [](datafile::DataFile const& file) {
        auto text = datafile::writeDataFile(file, "");
        return text ? text.value() : "cannot be written: " + text.error();
    };
    std::map<std::string, std::string> files;
    for (auto const& [name, file] : data.namedDataFiles()) files[std::string(name)] = written(*file);
    for (auto const& [path, file] : data.aiFiles()) files[path] = written(*file);
    return files;
}

// What a fuzz target or a list of mods tried one after another does: the
// game read once, each list laid over a copy of it.
TEST(GameData, ModsLaidOverAGameReadOnceGiveTheOverlayOfTheFolder) {
    test::TempFolder temp;
    Package const a = makeMod(temp, "a",
                              {{"data/COMPONENTS.TXT", kComponents},
                               {"data/ai/Foo_AI_General.txt", "*BEGIN*\nCulture := X\n*END*\n"},
                               {"data/p.toml", "[empire_names]\nremove = ['Cinder League', 'Nobody']\n"}});
    Package const b = makeMod(temp, "b", {{"data/p.toml", "[empire_names]\nremove = ['Aurelian Concord']\n"}});
    Problems none;
    std::shared_ptr<GameData> const game = overlay({}, none);
    // Taken before anything is laid over the game, to show at the end that both rounds worked on
    // copies.
    std::map<std::string, std::string> const gameFiles = writtenFiles(*game);
    // The second list loads b before a, so the comparison also covers two mods and an order that
    // differs from that of their names.
    for (std::vector<Package> const& packages : {std::vector<Package>{a}, std::vector<Package>{b, a}}) {
        Problems fromFolder;
        std::shared_ptr<GameData> const expected = overlay(packages, fromFolder);
        Problems fromCopy;
        std::shared_ptr<GameData> const laid = GameData::make(*game, packages, nullptr, fromCopy);
        EXPECT_EQ(fromCopy, fromFolder);
        // Both lists contain a, whose patch removes one name that exists and one that does not.
        // The second gives the single problem, and b's removal adds none.
        EXPECT_EQ(fromCopy.size(), 1U) << "'Nobody' is not there to remove";
        EXPECT_EQ(writtenFiles(*laid), writtenFiles(*expected));
        // With both end iterators std::equal compares the lengths too, so an extra removed record
        // on either side is noticed.
        EXPECT_TRUE(std::equal(laid->removedRecords().begin(), laid->removedRecords().end(),
                               expected->removedRecords().begin(), expected->removedRecords().end()));
        EXPECT_EQ(laid->identity(), expected->identity());
        EXPECT_EQ(laid->digest(), expected->digest());
        EXPECT_EQ(laid->packages().size(), packages.size());
    }
    EXPECT_EQ(writtenFiles(*game), gameFiles) << "the game read once is left as it was";

    // An overlay with mods of its own is not a game to lay others over.
    Problems withA;
    // Laying b over this must give the same files and problems as b over the plain game: nothing
    // of a may carry over.
    std::shared_ptr<GameData> const modded = overlay({a}, withA);
    Problems problems;
    std::shared_ptr<GameData> const again = GameData::make(*modded, {b}, nullptr, problems);
    Problems fromFolder;
    EXPECT_EQ(writtenFiles(*again), writtenFiles(*overlay({b}, fromFolder)));
    EXPECT_EQ(problems, fromFolder);
}

TEST(GameData, ALaterModReplacesAnEarlierOnesFile) {
    test::TempFolder temp;
    Package const a = makeMod(temp, "a",
                              {{"data/Components.txt", kComponents},
                               {"data/patch.toml", "[[components.change]]\nname = 'Mod Part'\nset = { X = 1 }\n"}});
    Package const b = makeMod(temp, "b", {{"data/components.txt", "*BEGIN*\nName := B Part\n*END*\n"}});
    Problems problems;
    std::shared_ptr<GameData> const data = overlay({a, b}, problems);
    // a's patch changes "Mod Part", a record that b's file does not have. That no problem is
    // reported shows that a's edits were applied before b's file took the table's place.
    EXPECT_TRUE(problems.empty()) << problems.front();
    datafile::ReadResult const components = data->readFile("Components.txt");
    ASSERT_TRUE(components.ok());
    EXPECT_EQ(components.file->source, "mod b: data/components.txt");
    // at() fails with an exception on an empty table, where an index would be undefined.
    EXPECT_EQ(components.file->records.at(0).recordName(), "B Part");
}

// One mod with six faults, which must all be reported, in a fixed order: first the data file, then
// the patches and scripts that cannot be read, then the edits that find nothing to act on.
TEST(GameData, ReportsWhatItCannotReadAndKeepsGoing) {
    test::TempFolder temp;
    std::map<std::string, std::string> files{{"data/b.toml", "[[components.change]]\nname = 'x'\nset = { X = 1 }\n"},
                                             {"data/A.toml", "[empire_names]\nremove = ['Nobody']\n"},
                                             {"data/gen.py", "def generate():\n    return {}\n"},
                                             {"data/broken.toml", "[components\n"},
                                             {"data/Components.txt", ""}};
    // Components.txt starts out empty and is then grown one byte past the limit, as is big.toml,
    // so both sit just outside what is accepted.
    Package const a = makeMod(temp, "a", files);
    // Too large to be a data file, or a patch; sparse, so it costs nothing.
    fs::resize_file(a.folder / "data" / "Components.txt", datafile::kDataFileSizeLimit + 1);
    test::writeFile(a.folder / "data" / "big.toml", "");
    fs::resize_file(a.folder / "data" / "big.toml", kMaxPatchFileBytes + 1);
    // Made again with no new files once the sizes have changed, so the package is taken from the
    // folder in its final state.
    Package const rescanned = makeMod(temp, "a", {});
    Problems problems;
    std::shared_ptr<GameData> const data = overlay({rescanned}, problems);
    // The messages below are reached by index, hence the ASSERT.
    ASSERT_EQ(problems.size(), 6U) << ::testing::PrintToString(problems);
    EXPECT_EQ(problems[0].rfind("mod a: data/Components.txt: ", 0), 0U) << problems[0];
    // Named once, by its path in the mod, with the limit.
    EXPECT_EQ(problems[1], "mod a: data/big.toml: a patch file may hold at most " + std::to_string(kMaxPatchFileBytes) +
                               " bytes; this one holds " + std::to_string(kMaxPatchFileBytes + 1) +
                               " (a table that big belongs in a data file)");
    // These three come in name order: big, broken, gen. The line number is where the faulty text
    // begins.
    EXPECT_EQ(problems[2].rfind("mod a, data/broken.toml:1: ", 0), 0U) << problems[2];
    EXPECT_EQ(problems[3],
              "mod a: data/gen.py: data generators need the script runtime, which this Vastrel does not "
              "have yet: write the records as a .toml patch for now");
    // Every file is read before the mod's edits apply, A.toml's first.
    EXPECT_EQ(problems[4], "mod a, data/A.toml:2: EmpireNames.txt has no 'Nobody' to remove");
    EXPECT_EQ(problems[5], "mod a, data/b.toml:1: Components.txt has no record 'x' to change");
    // The game's own files have an empty source, so this shows that the oversized file did not
    // replace the table.
    EXPECT_EQ(data->readFile("Components.txt").file->source, "") << "the game's own file stays";
}

// The patch here is the broken text that the test above reports as a problem. In a classic mod it
// goes unmentioned because patches are not read, while the data file is laid as usual.
TEST(GameData, AClassicModLaysFilesAndRunsNoPatches) {
    test::TempFolder temp;
    Package const classic =
        makeMod(temp, "c", {{"data/Components.txt", kComponents}, {"data/patch.toml", "[components\n"}}, true);
    // Makes sure that the last argument of makeMod had its effect; otherwise the test would check
    // an ordinary mod.
    ASSERT_TRUE(classic.classic);
    Problems problems;
    std::shared_ptr<GameData> const data = overlay({classic}, problems);
    EXPECT_TRUE(problems.empty()) << problems.front();
    EXPECT_EQ(data->readFile("Components.txt").file->source, "mod classic.mod-c: data/Components.txt");
}

TEST(GameData, PatchesGetTheRunnerGiven) {
    struct Recorder final : GeneratorRunner {
        GeneratorResult run(GeneratorRequest const& request) override {
            // Joins id, path and script text, so one comparison covers what was passed and how
            // often the runner was called.
            seen.push_back(request.modId + ":" + request.file + ":" + request.source);
            // The same shape as a patch file with [empire_names] and add = ['Zed']: a map of
            // tables, each a map of operations.
            return GeneratorResult::success(script::Value(script::Value::Map{
                {"empire_names", script::Value(script::Value::Map{
                                     {"add", script::Value(script::Value::List{script::Value("Zed")})}})}}));
        }
        std::vector<std::string> seen;
    };
    test::TempFolder temp;
    Package const a = makeMod(temp, "a", {{"data/names.py", "code"}});
    // The test keeps its own pointer, so it can read `seen` after the overlay has used the runner.
    auto const runner = std::make_shared<Recorder>();
    Problems problems;
    std::shared_ptr<GameData> const data = overlay({a}, problems, runner);
    EXPECT_EQ(runner->seen, (std::vector<std::string>{"a:data/names.py:code"}));
    EXPECT_TRUE(problems.empty()) << problems.front();
    ASSERT_NE(data, nullptr);
    // Added names go to the end of the table, so the new one is the last record.
    EXPECT_EQ(data->readFile("EmpireNames.txt").file->records.back().recordName(), "Zed");
}

TEST(GameData, DataFilesForPatches) {
    Problems problems;
    std::shared_ptr<GameData> const data = overlay({}, problems);
    // The second argument says whether an unknown file may be made. With false such a name gives
    // null; with true it gives a new, empty file under the name as written.
    EXPECT_NE(data->dataFileForPatch("COMPONENTS.txt", false), nullptr);
    EXPECT_EQ(data->dataFileForPatch("Extra.txt", false), nullptr);
    datafile::DataFile* made = data->dataFileForPatch("Extra.txt", true);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->name, "Extra.txt");
    EXPECT_TRUE(made->records.empty());
    // The file just made is found again without regard to case, and it is the same object, so a
    // later patch would add to it and not to a second copy.
    EXPECT_EQ(data->dataFileForPatch("extra.TXT", false), made);
    // Unlike the file names above, this key is case-sensitive: "components" is known, "Components"
    // is not.
    EXPECT_EQ(data->knownFields("Components"), nullptr);
}

// The kind is the part after "_AI_", underscores included, and comes back in a fixed spelling:
// "research.TXT" gives "Research". Files count directly in ai/ or one folder below it, and one
// folder below pictures/races or pictures/raceneutral. A deeper folder, another parent or an
// extension other than .txt gives no kind.
TEST(GameData, FindsComputerPlayerFilesByTheirPlace) {
    struct Case {
        char const* path;
        std::optional<std::string_view> kind;
    };
    Case const cases[] = {
        {"ai/Foo_AI_General.txt", "General"},
        {"AI\\Bold\\bold_ai_research.TXT", "Research"},
        {"pictures/races/Foo/Foo_AI_Construction_Units.txt", "Construction_Units"},
        {"Pictures/RaceNeutral/X/x_ai_anger.txt", "Anger"},
        {"data/Foo_AI_General.txt", std::nullopt},
        {"pictures/other/x/Foo_AI_General.txt", std::nullopt},
        {"ai/a/b/Foo_AI_General.txt", std::nullopt},
        {"ai/Foo_AI_General.toml", std::nullopt},
        {"Foo_AI_General.txt", std::nullopt},
    };
    for (Case const& c : cases) EXPECT_EQ(aiFileKind(c.path), c.kind) << c.path;
}

// Readers share one const overlay without a lock of their own, so its read methods must stand
// being called at the same time.
TEST(GameData, ServesManyThreadsAtOnce) {
    Problems problems;
    std::shared_ptr<GameData const> const data = overlay({}, problems);
    // Sized before the threads start. Each thread writes its own element and the vector never
    // grows, so these writes do not clash.
    std::vector<std::uint64_t> digests(4);
    std::vector<std::thread> threads;
    for (int i = 0; i < 4; ++i) {
        // i is captured by value because the loop goes on changing it while the threads run. The
        // rest is captured by reference and must outlive them, which the join below sees to.
        threads.emplace_back([&, i] {
            // Asked for first, so that the four threads want the digest at about the same time;
            // the last check is that they got the same one.
            digests[i] = data->digest();
            for (int round = 0; round < 20; ++round) {
                EXPECT_TRUE(data->readFile("Components.txt").ok());
                EXPECT_TRUE(data->readGameFile("ai/default_ai_general.txt").ok());
                (void)data->listGameFiles("ai");
            }
        });
    }
    // Must come before the digests are compared, and before the vector is destroyed: a std::thread
    // that is still joinable then would end the program.
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(digests, std::vector<std::uint64_t>(4, digests[0]));
}

}  // namespace
}  // namespace vastrel::mods
