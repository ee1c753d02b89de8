/*
 * Pins the values that default-constructed save, empire and map records hold, then checks the
 * containers those records are built from. The first three tests read const records and compare
 * their fields with literals. Later ones grow lists with resize, create optional parts with make,
 * and copy a whole save to see that edits stay in one copy. The last two cover when an object
 * counts as blank, the names of object classes, and how a member set grows. The tests share no
 * state, so they can run in any order.
 */
#include "classicfile/design_object.h"
#include "classicfile/empire_options.h"
#include "classicfile/empire_record.h"
#include "classicfile/file_records.h"
#include "classicfile/member_set.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace vastrel::classicfile {
namespace {

// Version and date are each stored more than once, and a default save has to agree with itself:
// four version strings read "1.95" and three dates read 24000. Changing the default in one struct
// alone fails here.
TEST(ClassicDefaults, SavedGame) {
    ClassicSave const save;
    EXPECT_EQ(save.version, "1.95");
    EXPECT_EQ(save.prologue.version_copy, "1.95");
    EXPECT_EQ(save.prologue.version, "1.95");
    EXPECT_EQ(save.summary.version, "1.95");
    EXPECT_EQ(save.summary.date, 24000);
    EXPECT_EQ(save.prologue.date, 24000);
    EXPECT_EQ(save.prologue.date_copy, 24000);
    EXPECT_EQ(save.prologue.turn_counter, 367);
    EXPECT_EQ(save.victory.score, 5000000);
    EXPECT_EQ(save.victory.years, 100);
    EXPECT_EQ(save.victory.percent, 300);
    EXPECT_EQ(save.victory.technology, 50);
    EXPECT_EQ(save.victory.peace, 10);
    EXPECT_EQ(save.victory.delay, 50);
    EXPECT_EQ(save.options.maximum_units, 2000);
    EXPECT_EQ(save.options.maximum_ships, 200);
    EXPECT_EQ(save.options.connection, 1);
    EXPECT_TRUE(save.options.all_warp_points_connected);
    EXPECT_TRUE(save.options.same_size_planets);
    EXPECT_TRUE(save.options.turn_based);
    EXPECT_TRUE(save.options.gifts && save.options.tech_trades && save.options.surrender && save.options.intelligence);
    EXPECT_EQ(save.options.event_severity, 4);
    EXPECT_EQ(save.globals.scenario_page, 1);
    for (std::int32_t checksum : save.options.data_checksums) EXPECT_EQ(checksum, 0);
    EXPECT_EQ(save.key_header, ClassicKeyHeader{});
}

TEST(ClassicDefaults, EmpireRecord) {
    ClassicEmpireRecord const record;
    EXPECT_EQ(record.atmosphere, 3);
    EXPECT_EQ(record.surface, 1);
    EXPECT_EQ(record.default_formation, 1);
    EXPECT_EQ(record.default_strategy, 1);
    EXPECT_EQ(record.planet_strategy, 1);
    EXPECT_EQ(record.difficulty, 2);
    EXPECT_EQ(record.unused_byte, 100);
    EXPECT_EQ(record.unused_word_1, 0);
    EXPECT_EQ(record.unused_word_2, 4);
    EXPECT_TRUE(record.research_evenly);
    EXPECT_TRUE(record.intelligence_evenly);
    EXPECT_EQ(record.state, 1);
    // The parentheses around the braced value keep its commas from being taken by the preprocessor
    // as extra macro arguments. The array comparison below needs them for the same reason.
    for (ClassicPolitics const& p : record.politics) EXPECT_EQ(p, (ClassicPolitics{3, false, 0}));
    EXPECT_EQ(record.unused_bytes, (std::array<std::uint8_t, 7>{0, 0, 0, 1, 1, 1, 0}));
    EXPECT_TRUE(record.traits.empty());
    ClassicEmpire const file;
    EXPECT_EQ(file.version, "1.95");
    EXPECT_EQ(file.empire, record);
    EXPECT_TRUE(file.designs.empty());
}

TEST(ClassicDefaults, EmpireOptionsFollowTheirTable) {
    ClassicEmpireOptions const options;
    // The table and the value array run in parallel: entry n of the table describes values[n]. A
    // field inserted in just one of them shifts the later positions, which the name and value
    // pairs below would show.
    auto const& fields = empireOptionFields();
    struct Case {
        std::size_t position;
        char const* name;
        std::uint8_t value;
    };
    Case const cases[] = {
        {0, "unused", 20},           {2, "show log", 1},         {3, "pause", 0},
        {4, "confirm end turn", 1},  {23, "facility marker 1", 0}, {26, "facility marker", 0},
        {43, "choose colony type", 1}, {47, "colonies tab", 1},  {55, "cargo transfer tab", 3},
        {56, "units transfer tab", 3}, {72, "replay animate", 1}, {73, "replay grid", 0},
        {74, "replay viewing rectangle", 1}, {94, "sort key", 0},
    };
    for (Case const& c : cases) {
        EXPECT_EQ(fields[c.position].name, c.name) << c.position;
        EXPECT_EQ(options.values[c.position], c.value) << c.position;
    }
    // The expected total works out to 60. It matters beyond this test because sampleEmpireRecord
    // flips options marked as flags and adds one to the others.
    int flags = 0;
    for (auto const& field : fields) flags += field.flag ? 1 : 0;
    EXPECT_EQ(flags, 95 - 2 - 1 - 2 - 10 - 20);  // the unused bytes, pause, turn end place, tabs, sort keys
}

TEST(ClassicDefaults, GrownListsStartFromTheirRecordsDefaults) {
    ClassicEmpireRecord record;
    // resize value-initializes the added elements, so the member defaults apply. If growth only
    // zero-filled them, the 4 and 6 below would read 0.
    record.strategies.resize(2);
    for (ClassicStrategy const& s : record.strategies) {
        EXPECT_EQ(s.primary_movement, 4);
        EXPECT_EQ(s.secondary_movement, 6);
        EXPECT_EQ(s.targeting_priorities, (std::array<std::uint8_t, 4>{11, 1, 0, 0}));
        EXPECT_EQ(s.fighter_launch_group, 10);
        EXPECT_EQ(s.drones_per_target, 3);
        EXPECT_EQ(s.damage_percents, (std::array<std::uint8_t, 4>{100, 100, 100, 100}));
    }
    record.research_projects.resize(1);
    EXPECT_EQ(record.research_projects[0].weight, 2);
    record.intelligence_projects.resize(1);
    EXPECT_EQ(record.intelligence_projects[0].specific_target, 60000);
    record.fleets.resize(1);
    EXPECT_EQ(record.fleets[0].strategy, 1);
    record.log_entries.resize(1);
    EXPECT_EQ(record.log_entries[0].kind, 36);
    EXPECT_EQ(record.log_entries[0].category, 7);
    // An absent part and a default part are different states: has() stays false until make()
    // creates the part and returns a reference to it. These checks therefore have to come before
    // the make() calls.
    EXPECT_FALSE(record.log_entries[0].message.has());
    EXPECT_FALSE(record.log_entries[0].battle.has());
    ClassicMessage const& message = record.log_entries[0].message.make();
    EXPECT_EQ(message.type, 1);
    EXPECT_EQ(message.tone, 2);
    ClassicBattle const& battle = record.log_entries[0].battle.make();
    EXPECT_EQ(battle, ClassicBattle{});
    EXPECT_EQ(battle.players[19].ships.size(), 0U);

    ClassicQueue queue;
    queue.items.resize(2);
    for (ClassicQueueItem const& item : queue.items) EXPECT_EQ(item, (ClassicQueueItem{2, 0, 1}));

    std::vector<ClassicDesign> designs(1);
    EXPECT_EQ(designs[0].strategy, 1);
    EXPECT_EQ(designs[0].type_code, 1);

    std::vector<ClassicObject> objects(3);
    for (ClassicObject const& o : objects) {
        EXPECT_EQ(o.object_class, 0);
        EXPECT_FALSE(o.colony_follows);
        EXPECT_FALSE(o.colony.has());
        EXPECT_FALSE(o.queue.has());
        EXPECT_EQ(o.orders.current_order, 1);
    }
    // Made after the loop, which needs to see all three objects without a colony.
    ClassicColony const& colony = objects[0].colony.make();
    EXPECT_EQ(colony.anger, 25);
    EXPECT_EQ(colony.orders.current_order, 1);
    EXPECT_TRUE(colony.queue.items.empty());

    // Growing from 2 to 5 must keep what is there and default only the new elements, so index 0
    // stays "first" while indexes 2 to 4 get 1 for x, y and type. Shrinking to 1 then cuts the
    // tail and leaves index 0 alone.
    ClassicMap map;
    map.systems.resize(2);
    map.systems[0].name = "first";
    map.systems.resize(5);
    EXPECT_EQ(map.systems[0].name, "first");
    for (std::size_t i = 2; i < 5; ++i) {
        EXPECT_EQ(map.systems[i].x, 1);
        EXPECT_EQ(map.systems[i].y, 1);
        EXPECT_EQ(map.systems[i].physical_type, 1);
        EXPECT_TRUE(map.systems[i].name.empty());
    }
    map.systems.resize(1);
    EXPECT_EQ(map.systems.size(), 1U);
    EXPECT_EQ(map.systems[0].name, "first");
}

// The nested colony and message are filled before the copy is taken, so a copy that shared them
// with its source would show the later edits in both. Equality is checked first, since the four
// edits end it.
TEST(ClassicDefaults, CopiesAreIndependent) {
    ClassicSave save;
    save.systems.resize(1);
    save.objects.resize(1);
    save.objects[0].colony.make().colony_type = "Home";
    save.empires.resize(1);
    save.empires[0].log_entries.resize(1);
    save.empires[0].log_entries[0].message.make().offered_items.resize(1);

    ClassicSave copy = save;
    EXPECT_EQ(copy, save);
    copy.systems[0].name = "changed";
    copy.objects[0].colony.get()->colony_type = "Changed";
    copy.empires[0].log_entries[0].message.get()->offered_items[0].text = "changed";
    copy.options.game_name = "changed";
    EXPECT_TRUE(save.systems[0].name.empty());
    EXPECT_EQ(save.objects[0].colony.get()->colony_type, "Home");
    EXPECT_TRUE(save.empires[0].log_entries[0].message.get()->offered_items[0].text.empty());
    EXPECT_TRUE(save.options.game_name.empty());
    EXPECT_NE(copy, save);
}

// Setting the class alone leaves an object blank. The colony is reset before the name is set, so
// that the last check depends on the name only.
TEST(ClassicObjects, BlankAndClassNames) {
    ClassicObject object;
    object.object_class = kClassPlanet;
    EXPECT_TRUE(object.isBlank());
    object.colony.make();
    EXPECT_FALSE(object.isBlank());
    object.colony.reset();
    object.name = "x";
    EXPECT_FALSE(object.isBlank());
    EXPECT_EQ(objectClassName(1), "star");
    EXPECT_EQ(objectClassName(10), "drone group");
    EXPECT_EQ(objectClassName(0), "object");
    EXPECT_EQ(objectClassName(11), "object");
}

// size() is one more than the highest member there is room for, and the word counts fit 32 members
// to a word: 33 needs two words, adding 40 gives size 41 and still two, and adding 64 gives size
// 65 and a third.
TEST(ClassicMemberSets, MadeWithACountAndGrownByAdding) {
    ClassicMemberSet set(33);
    EXPECT_EQ(set.size(), 33U);
    EXPECT_EQ(set.words.size(), 2U);
    EXPECT_FALSE(set.contains(0));
    set.add(40);
    EXPECT_EQ(set.size(), 41U);
    EXPECT_EQ(set.words.size(), 2U);
    EXPECT_TRUE(set.contains(40));
    set.add(64);
    EXPECT_EQ(set.words.size(), 3U);
    EXPECT_TRUE(set.contains(64));
    // Asking about a member past the end answers false and does not grow the set; the size is
    // still 65 below.
    EXPECT_FALSE(set.contains(1000));
    // Adding 65535 changes nothing, while 65534 is accepted and brings the size to 65535.
    set.add(65535);
    EXPECT_EQ(set.size(), 65U);
    ClassicMemberSet big;
    big.add(65534);
    EXPECT_EQ(big.size(), 65535U);
    EXPECT_EQ(big.words.size(), ClassicMemberSet::wordsFor(65535));
}

}  // namespace
}  // namespace vastrel::classicfile
