// Queue types: the reading of the file line by line (a table of lines), the
// round trip through the writer, saves that fail without losing the old
// file, a file too large to read, and applying and making types over a
// small game of the sample data set.

#include "client/classic/windows/colony_game.h"

#include "client/classic/windows/parts/construction_choices.h"
#include "client/classic/windows/parts/queue_types.h"
#include "client/classic/windows/parts/queue_types_file.h"
#include "client/classic/windows/parts/status_text.h"
#include "client/classic/windows/user_folder_override.h"
#include "core/files.h"
#include "support/test_files.h"
#include "support/this_process.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using testing::ColonyGame;

// A facility item, with a count of one unless told otherwise. These are also the kind and the
// count the reader falls back to, so many expected results below need only a name.
QueueTypeItem kept(std::string name, std::int32_t count = 1) {
    return QueueTypeItem{game::kQueueItemFacility, std::move(name), count};
}

TEST(QueueTypesReading, LineByLine) {
    // The reader mends or skips and never rejects a whole file. Kind words count case, and an
    // unknown one, such as "Vehicle", reads as facility. Counts that are unreadable or below 1
    // become 1 and 12000 is cut to 9999; the number too long for an integer counts as unreadable
    // and gives 1, not 9999.
    struct Case {
        char const* name;
        char const* text;
        std::vector<QueueTypeSpec> types;
    } const cases[] = {
        {"header only", "# Vastrel construction queue types\n", {}},
        {"empty", "", {}},
        {"kind words exactly",
         "type\tA\nitem\tVehicle\t2\tScout\nitem\tvehicle\t2\tScout\nitem\tupgrade\t1\tBore\nitem\twhat\t1\tBore\n",
         {{"A",
           {kept("Scout", 2), {game::kQueueItemVehicle, "Scout", 2}, {game::kQueueItemUpgrade, "Bore", 1},
            kept("Bore")},
           {}}}},
        {"counts",
         "type\tA\nitem\tfacility\tx\tF\nitem\tfacility\t1.5\tF\nitem\tfacility\t\tF\nitem\tfacility\t0\tF\n"
         "item\tfacility\t-3\tF\nitem\tfacility\t12000\tF\nitem\tfacility\t+7\tF\n"
         "item\tfacility\t99999999999999999999\tF\n",
         {{"A",
           {kept("F"), kept("F"), kept("F"), kept("F"), kept("F"), kept("F", 9999),
            kept("F", 7), kept("F")},
           {}}}},
        {"an item before the first type", "item\tfacility\t1\tF\ntype\tA\n", {{"A", {}, {}}}},
        {"an empty type name sends its items to the type before",
         "type\tA\ntype\t\nitem\tfacility\t2\tF\ntype\nitem\tfacility\t3\tG\n",
         {{"A", {kept("F", 2), kept("G", 3)}, {}}}},
        {"short and empty-named items and other lines",
         "type\tA\textra\nitem\tfacility\t2\nitem\tfacility\t2\t\nitem\tfacility\t2\tF\tmore\nwhat\nTYPE\tB\n",
         {{"A", {kept("F", 2)}, {}}}},
        {"CR LF reads as LF", "# header\r\ntype\tA\r\n\r\nitem\tfacility\t2\tF\r\ntype\tA\r\n",
         {{"A", {kept("F", 2)}, {}}, {"A", {}, {}}}},
        {"no end of the last line", "type\tA\nitem\tfacility\t4\tF", {{"A", {kept("F", 4)}, {}}}},
    };
    // The table also fixes which lines are dropped: items before a first type and items whose name
    // is missing or empty. A type line without a name opens nothing, so its items join the type
    // before. Extra fields are ignored, and two types of one name both stay.
    for (Case const& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(readQueueTypes(each.text), each.types);
    }
}

TEST(QueueTypesWriting, RoundTripLeavesOutBuiltInTypesAndMendsNames) {
    EXPECT_EQ(writeQueueTypes({}), "# Vastrel construction queue types\n");
    std::vector<QueueTypeSpec> list = builtInQueueTypes();
    // The count is relied on below, where the first six entries are skipped to get the types that
    // are written.
    ASSERT_EQ(list.size(), 6U);
    // A tab separates fields, so one inside a name would cut the name short when read back; it is
    // written as a space.
    list.push_back({"Mining\tworld", {kept("Mineral Bore I", 3), {game::kQueueItemVehicle, "Scout", 2}}, {}});
    // Written as it is, this name would end its line and add a false item line to the file. Each
    // tab, line feed and carriage return becomes one space, which is why the expected name ends in
    // a space.
    list.push_back({"Forged", {{game::kQueueItemUpgrade, "Bore\nitem\tfacility\t9\tFake\r", 1}}, {}});
    // A type without items must still get its type line, or it would be lost on the next load.
    list.push_back({"Empty", {}, {}});
    std::string const text = writeQueueTypes(list);
    EXPECT_EQ(text,
              "# Vastrel construction queue types\n"
              "type\tMining world\n"
              "item\tfacility\t3\tMineral Bore I\n"
              "item\tvehicle\t2\tScout\n"
              "type\tForged\n"
              "item\tupgrade\t1\tBore item facility 9 Fake \n"
              "type\tEmpty\n");
    std::vector<QueueTypeSpec> const back = readQueueTypes(text);
    // Reading back cannot restore the mended characters, so the expected list takes the names as
    // they were written.
    std::vector<QueueTypeSpec> expected(list.begin() + 6, list.end());
    expected[0].name = "Mining world";
    expected[1].items[0].name = "Bore item facility 9 Fake ";
    EXPECT_EQ(back, expected);
}

// Reads in binary, so that a comparison covers the exact bytes, line ends included. A file that
// cannot be opened gives an empty text.
std::string contentOf(fs::path const& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(QueueTypesFile, SavesAndLoadsAndAFailedSaveKeepsTheOldFile) {
    vastrel::test::TempFolder folder;
    fs::path const path = folder.path() / "queue_types.txt";
    EXPECT_TRUE(loadQueueTypes(path).empty());  // missing: nothing, no message

    std::vector<QueueTypeSpec> const first{{"One", {kept("F", 2)}, {}}};
    // This form of the save answers a message, and an empty one means success.
    EXPECT_EQ(saveQueueTypes(path, first), "");
    EXPECT_EQ(loadQueueTypes(path), first);
    std::string const old = contentOf(path);

    std::vector<QueueTypeSpec> const second{{"Two", {}, {}}};
    std::string const failure = "Could not save the queue types to " + path.string();
    // The temporary file cannot be made (a folder stands in its place),
    // whoever runs the test.
    fs::create_directories(folder.path() / "queue_types.txt.tmp" / "inside");
    // The folder in the way holds another folder, so it cannot be cleared by removing a single
    // entry or be replaced by a file.
    EXPECT_EQ(saveQueueTypes(path, second), failure);
    EXPECT_EQ(contentOf(path), old);
    // Cleared away so that the next failure can only come from the file's permissions.
    fs::remove_all(folder.path() / "queue_types.txt.tmp");

    // A file the player protected from writing is left as it is.
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    // Replacing a file by a rename asks for write permission on the folder, not on the file. The
    // player's protection therefore holds only if the save looks at the file's own permissions.
    EXPECT_EQ(saveQueueTypes(path, second), failure);
    EXPECT_EQ(contentOf(path), old);
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);

    if (vastrel::test::lockedFoldersStopWrites()) {
        // A folder that may not be written to: the superuser writes anyway.
        fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
        EXPECT_EQ(saveQueueTypes(path, second), failure);
        // Given back before the check, so that later saves and the removal of the temporary folder
        // are not blocked.
        fs::permissions(folder.path(), fs::perms::owner_all);
        EXPECT_EQ(contentOf(path), old);
    }
    // The same save now succeeds, which shows that the failed tries left nothing behind that
    // stands in its way.
    EXPECT_EQ(saveQueueTypes(path, second), "");
    EXPECT_EQ(loadQueueTypes(path), second);
}

TEST(QueueTypesFile, AFileOverTheLimitReadsAsNoTypes) {
    vastrel::test::TempFolder folder;
    fs::path const path = folder.path() / "queue_types.txt";
    {
        std::ofstream out(path, std::ios::binary);
        // A valid type at the start of the file: without the size limit it would be read, so the
        // empty result below comes from the limit alone. The block closes the stream, and so
        // writes the text out, before the file is resized.
        out << "type\tA\n";
    }
    // One byte over the limit, the smallest size that must be refused.
    fs::resize_file(path, core::kSmallFileLimit + 1);  // sparse: takes no room
    EXPECT_TRUE(loadQueueTypes(path).empty());
}

TEST(QueueTypesFile, TheWindowsSaveFailsIntoItsStatusText) {
    vastrel::test::TempFolder folder;
    // Declared after the folder and so undone before the folder is removed. While it lives,
    // queueTypesPath answers a path in the test's folder and the player's own file is not touched.
    testing::UserFolderOverride const pointed(folder.path());
    EXPECT_EQ(queueTypesPath(), folder.path() / "queue_types.txt");
    StatusText status;
    std::vector<QueueTypeSpec> const list{{"Kept", {}, {}}};
    // This form saves to the user folder and answers true or false; its message goes to the status
    // text, which a success leaves empty.
    EXPECT_TRUE(saveQueueTypes(list, status));
    EXPECT_TRUE(status.text.empty());
    EXPECT_EQ(loadQueueTypes(queueTypesPath()), list);
    fs::create_directories(folder.path() / "queue_types.txt.tmp" / "inside");
    EXPECT_FALSE(saveQueueTypes(list, status));
    EXPECT_EQ(status.text, "Could not save the queue types to " + queueTypesPath().string());
    EXPECT_TRUE(status.error);
}

TEST(QueueTypeNames, AvailableOnlyWhenNewNotEmptyShortAndRoomLeft) {
    std::vector<std::string> const names{"Mining", "Research"};
    // Names are compared exactly: neither case nor a space at the end is evened out, so "mining"
    // and "Mining " are both new.
    EXPECT_TRUE(nameAvailable(names, "mining", 255));  // case counts
    EXPECT_TRUE(nameAvailable(names, "Mining ", 255));
    EXPECT_FALSE(nameAvailable(names, "Mining", 255));
    EXPECT_FALSE(nameAvailable(names, "", 255));
    // The last argument is the most names allowed in all. Two names already fill a limit of 2,
    // while a limit of 3 leaves room for one more.
    EXPECT_FALSE(nameAvailable(names, "Fleet", 2));
    EXPECT_TRUE(nameAvailable(names, "Fleet", 3));
    // The length counts bytes, and the limit itself is still allowed; one byte more is refused.
    EXPECT_TRUE(nameAvailable(names, std::string(kMaxQueueTypeNameBytes, 'a'), kMaxEmpireQueueTypes));
    EXPECT_FALSE(nameAvailable(names, std::string(kMaxQueueTypeNameBytes + 1, 'a'), kMaxEmpireQueueTypes));
    std::vector<QueueTypeSpec> const types = builtInQueueTypes();
    // Types can be passed in place of plain names, and the built-in ones take up their names too.
    // Only the whole name counts, so its first part alone is still available.
    EXPECT_FALSE(nameAvailable(types, "Fill free slots: balanced", 255));
    EXPECT_TRUE(nameAvailable(types, "Fill free slots", 255));
}

class QueueTypes : public ColonyGame {};

TEST_F(QueueTypes, FromAQueueARunOfOneFacilityBecomesOneItem) {
    std::int32_t const design = firstDesign();
    std::string const designName = state.designs.at(static_cast<std::size_t>(design)).name;
    game::QueueItem upgrade = facilityItem("Mineral Bore I");
    upgrade.kind = game::kQueueItemUpgrade;
    game::QueueItem unknown = facilityItem("Mineral Silo");
    // No facility has this index, so the item has no name to be kept under and is left out, as is
    // the design of -1.
    unknown.facility = 9999;
    // Neighbouring facility items of one kind merge, each adding one whatever its own count: the
    // first three silos give 3, although the middle one has a count of 4. The vehicle ends that
    // run, so the later silo starts a new item. Upgrades do not merge, and a vehicle keeps its
    // count of 3 while a count of 0 is raised to 1.
    std::vector<game::QueueItem> const items{facilityItem("Mineral Silo"), facilityItem("Mineral Silo", 4),
                                             facilityItem("Mineral Silo"), designItem(design, 0),
                                             facilityItem("Mineral Silo"), designItem(-1), unknown, upgrade,
                                             upgrade, designItem(design, 3)};
    QueueTypeSpec const type = queueTypeFromQueue(rules, state, "Yards", items);
    QueueTypeSpec const expected{"Yards",
                                 {kept("Mineral Silo", 3),
                                  {game::kQueueItemVehicle, designName, 1},
                                  kept("Mineral Silo", 1),
                                  {game::kQueueItemUpgrade, "Mineral Bore I", 1},
                                  {game::kQueueItemUpgrade, "Mineral Bore I", 1},
                                  {game::kQueueItemVehicle, designName, 3}},
                                 {}};
    EXPECT_EQ(type, expected);
}

TEST_F(QueueTypes, BalancedFillsFiveFreeSlotsInTurn) {
    // Each best facility looked up below must exist, as value() throws on an empty result.
    researchEverything();
    freeSlots(5);
    ASSERT_EQ(freeFacilitySlots(rules, state, colony()), 5);
    std::vector<QueueTypeSpec> const builtIn = builtInQueueTypes();
    // The balanced type is the last of the built-in ones.
    std::vector<game::QueueItem> const items = applyQueueType(rules, state, human, homeRef(), builtIn.back());

    auto const best = [&](game::AbilityType kind) {
        return static_cast<std::int32_t>(rules.bestFacilityWith(empire(), kind).value());
    };
    std::int32_t const minerals = best(game::AbilityType::ResourceGenerationMinerals);
    // Four kinds share five slots, so the turn starts over and the fifth slot gets minerals again.
    std::vector<std::int32_t> const expected{minerals, best(game::AbilityType::ResourceGenerationOrganics),
                                             best(game::AbilityType::ResourceGenerationRadioactives),
                                             best(game::AbilityType::PointGenerationResearch), minerals};
    std::vector<std::int32_t> made;
    for (game::QueueItem const& item : items) {
        EXPECT_EQ(item.kind, game::kQueueItemFacility);
        // Every slot gets an item of its own, even when a facility comes up twice, which keeps the
        // kinds in turn in the queue.
        EXPECT_EQ(item.count, 1);
        made.push_back(item.facility);
    }
    EXPECT_EQ(made, expected);
    EXPECT_EQ(rules.facilities.at(static_cast<std::size_t>(minerals)).name, "Mineral Bore III");

    // A ship's queue, and a planet that is not the empire's, take nothing.
    for (QueueTypeSpec const& type : builtIn) {
        EXPECT_TRUE(applyQueueType(rules, state, human, shipRef(), type).empty()) << type.name;
    }
    game::EmpireId const other = testing::firstOfKind(state, testing::kComputer);
    // The queue is real but belongs to another empire, so ownership alone decides here.
    EXPECT_TRUE(applyQueueType(rules, state, other, homeRef(), builtIn.back()).empty());
}

TEST_F(QueueTypes, NamedItemsStandForTheBestFacilityAndTheLatestDesign) {
    researchEverything();
    std::int32_t const design = firstDesign();
    // A copy, not a reference: the list of designs grows further down, and that may move its
    // elements.
    game::Design const first = state.designs.at(static_cast<std::size_t>(design));
    QueueTypeSpec const type{"Mix",
                             {kept(" mineral  BORE i ", 2),
                              {game::kQueueItemUpgrade, "Mineral Bore II", 5},
                              {game::kQueueItemVehicle, first.name, 0},
                              kept("No Such Facility", 3),
                              {game::kQueueItemVehicle, "No Such Design", 1}},
                             {}};
    std::vector<game::QueueItem> const items = applyQueueType(rules, state, human, homeRef(), type);
    std::int32_t const family = rules.facilities.at(static_cast<std::size_t>(facility("Mineral Bore I"))).family;
    auto const bore = static_cast<std::int32_t>(rules.bestFacility(empire(), family).value());
    ASSERT_EQ(items.size(), 4U);
    EXPECT_EQ(items[0].kind, game::kQueueItemFacility);
    EXPECT_EQ(items[0].facility, bore);
    EXPECT_EQ(items[1], items[0]);
    EXPECT_EQ(items[2].kind, game::kQueueItemUpgrade);
    EXPECT_EQ(items[2].facility, bore);
    // The 5 in the type is not carried over to an upgrade.
    EXPECT_EQ(items[2].count, 1);
    EXPECT_EQ(items[3].kind, game::kQueueItemVehicle);
    EXPECT_EQ(items[3].design, design);
    // The type asks for 0 of the design, which is raised to one.
    EXPECT_EQ(items[3].count, 1);

    // A later design of the name replaces the first unless it is obsolete.
    game::Design later = first;
    // Designs are looked up by using their ID as an index, so the new ID must be the position the
    // design gets at the end of the list.
    later.id = static_cast<std::int32_t>(state.designs.size());
    state.designs.edit().push_back(later);
    // The design must also be on the empire's own list, not only in the state.
    empire().designs.push_back(later.id);
    QueueTypeSpec const one{"One", {{game::kQueueItemVehicle, later.name, 2}}, {}};
    EXPECT_EQ(applyQueueType(rules, state, human, homeRef(), one).at(0).design, later.id);
    state.designs.edit().back().obsolete = 1;
    // With the newer design obsolete, the name leads back to the earlier one instead of to
    // nothing.
    EXPECT_EQ(applyQueueType(rules, state, human, homeRef(), one).at(0).design, design);
}

}  // namespace
}  // namespace vastrel::client::classic
