/*
 * Checks how records of a saved game, a map and an empire turn into named lines, short summaries
 * and difference reports. Lister functions append name and value lines to a FieldList, whose
 * version decides which fields appear; the tests read those lines back by full name through the
 * small helpers at the top. The summary tests compare text built straight from records, and the
 * comparison tests check which differing lines compareSaves reports and in what order. Sample
 * records come from the test namespace and are copied before a test changes them. Expected names,
 * counts and wording are exact, so a new field or a reordered line has to be matched here.
 */
#include "classicfile/field_list.h"
#include "classicfile/inspect_compare.h"
#include "classicfile/inspect_listers.h"
#include "classicfile/inspect_summaries.h"
#include "classicfile/record_names.h"

#include "core/control_characters.h"

#include "sample_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace vastrel::classicfile {
namespace {

// Keeps list order, so comparing the result with a vector checks the sequence of lines as well as
// their names. Each name is the full one, with its group prefix and repeat suffix.
std::vector<std::string> namesOf(FieldList const& list) {
    std::vector<std::string> names;
    for (auto const& line : list.lines()) names.push_back(line.name);
    return names;
}

// Returns the value of the first line with exactly this name. The marker for a missing name can't
// be mistaken for a text field, because text values are printed inside quotes.
std::string valueOf(FieldList const& list, std::string const& name) {
    for (auto const& line : list.lines()) {
        if (line.name == name) return line.value;
    }
    return "<absent>";
}

// Relies on the marker returned by valueOf; if that string changes, the two must change together
// or missing lines will count as present.
bool hasLine(FieldList const& list, std::string const& name) { return valueOf(list, name) != "<absent>"; }

// The first use of a name stays bare and repeats get #2, #3 and so on. The count belongs to the
// full name with its group, so the cost under design 5 starts bare again after three costs under
// design 4.
TEST(FieldLists, NamesValuesAndSuffixes) {
    FieldList list;
    list.addNumber(1, "alone");
    {
        // The group adds its prefix for as long as it is in scope. The braces end it before the
        // next group opens; without them the second would nest inside the first, and "word" would
        // carry a prefix too.
        FieldGroup group(list, "design 4");
        for (int i = 0; i < 3; ++i) list.addNumber(i, "cost");
    }
    {
        FieldGroup group(list, "design 5");
        list.addNumber(0, "cost");
    }
    list.addNumber(std::uint16_t{65535}, "word");
    list.addNumber(std::int32_t{-1}, "integer");
    // A byte has to print as the number 200; streamed as a character type it would come out as a
    // single raw character.
    list.addNumber(std::uint8_t{200}, "byte");
    list.addText("", "empty");
    list.addText("say \"hi\"", "quoted");
    // The list keeps the control character raw, and quotes inside a text are not escaped either.
    // Escaping is a separate step for whoever prints the line, done by
    // core::escapeControlCharacters.
    list.addText("a\x1B[2Jb", "escape");
    list.addPassword("", "no");
    list.addPassword("secret", "yes");
    // Reals are shown in tenths followed by their exact x87 encoding. Ten tenths is 1.0, which the
    // 80-bit format stores as 3fff 8000000000000000, so two reals that differ only in their lowest
    // bits still give different lines.
    list.addReal(ClassicReal::fromTenths(10), "real");
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"alone", "design 4 > cost", "design 4 > cost #2", "design 4 > cost #3",
                                                       "design 5 > cost", "word", "integer", "byte", "empty", "quoted", "escape",
                                                       "no", "yes", "real"}));
    EXPECT_EQ(valueOf(list, "word"), "65535");
    EXPECT_EQ(valueOf(list, "integer"), "-1");
    EXPECT_EQ(valueOf(list, "byte"), "200");
    EXPECT_EQ(valueOf(list, "empty"), "\"\"");
    EXPECT_EQ(valueOf(list, "quoted"), "\"say \"hi\"\"");
    EXPECT_EQ(valueOf(list, "escape"), "\"a\x1B[2Jb\"");
    EXPECT_EQ(core::escapeControlCharacters(valueOf(list, "escape")), "\"a\\x1B[2Jb\"");
    EXPECT_EQ(valueOf(list, "no"), "no password");
    EXPECT_EQ(valueOf(list, "yes"), "a password");
    EXPECT_EQ(valueOf(list, "real"), "10 (x87 3fff8000000000000000)");
}

TEST(FieldLists, CountedListsAndGates) {
    FieldList list;
    // An empty list still gives its two leading lines, the bare name and the count, so a
    // comparison can see it become non-empty.
    listShortTexts(list, {}, "design type");
    EXPECT_EQ(namesOf(list), (std::vector<std::string>{"design type", "design type count"}));
    EXPECT_EQ(valueOf(list, "design type count"), "0");
    FieldList over;
    // 255 entries is the most this list takes. With 256 it adds nothing at all, not even a count;
    // with 255 it adds the two leading lines plus one text line for each entry.
    listShortTexts(over, std::vector<std::string>(256, "t"), "design type");
    EXPECT_TRUE(over.lines().empty());
    FieldList full;
    listShortTexts(full, std::vector<std::string>(255, "t"), "design type");
    EXPECT_EQ(full.lines().size(), 2U + 255U);
    EXPECT_EQ(valueOf(full, "design type 255 > text"), "\"t\"");

    FieldList old;
    old.setVersion("1.4");
    EXPECT_FALSE(old.versionAtLeast("1.42"));
    ClassicSave save;
    save.version = "1.4";
    flattenSave(old, save);
    EXPECT_FALSE(hasLine(old, "game options > connection"));
    EXPECT_FALSE(hasLine(old, "game options > data checksum"));
    EXPECT_FALSE(hasLine(old, "game options > game code"));
}

TEST(FieldLists, GenericListers) {
    FieldList abilities;
    // Two abilities give two leading lines and four lines each, ten in all. Entries are numbered
    // from 1, so the -5 in the second initializer appears under "ability 2".
    listAbilities(abilities, {{1, "a", 2, 3}, {4, "b", -5, 6}});
    EXPECT_EQ(valueOf(abilities, "ability"), "2");
    EXPECT_EQ(valueOf(abilities, "ability count"), "2");
    EXPECT_EQ(valueOf(abilities, "ability 2 > ability value 1"), "-5");
    EXPECT_EQ(abilities.lines().size(), 2U + 8U);

    FieldList sets;
    // A set prints its size in brackets and then its members in rising order. An empty set of size
    // 20 and one of size 0 therefore stay distinguishable, as "[20]" and "[0]".
    ClassicMemberSet twenty(20);
    twenty.add(0);
    twenty.add(3);
    twenty.add(17);
    addIndexSet(sets, twenty, "a");
    addIndexSet(sets, ClassicMemberSet(20), "b");
    addIndexSet(sets, ClassicMemberSet{}, "c");
    ClassicMemberSet beyond(3);
    beyond.words[0] = 0xFFU;  // bits 3 to 7 lie beyond the size
    addIndexSet(sets, beyond, "d");
    ClassicMemberSet shortWords;
    // A size of 64 needs more words than the one stored. The lister must stop at the end of the
    // stored words and treat the other members as absent, or it would read past the vector.
    shortWords.member_count = 64;
    shortWords.words = {1U};  // only the first word is stored
    addIndexSet(sets, shortWords, "e");
    EXPECT_EQ(valueOf(sets, "a"), "[20] 0 3 17");
    EXPECT_EQ(valueOf(sets, "b"), "[20]");
    EXPECT_EQ(valueOf(sets, "c"), "[0]");
    EXPECT_EQ(valueOf(sets, "d"), "[3] 0 1 2");
    EXPECT_EQ(valueOf(sets, "e"), "[64] 0");

    FieldList queue;
    ClassicQueue big;
    // One more than 16 bits can hold. The leading line shows the count wrapped to 0, while the
    // count line gives the full 65536 and the last item is still listed, so nothing is lost from
    // the output.
    big.items.resize(65536);
    listQueue(queue, big);
    EXPECT_EQ(valueOf(queue, "queue item"), "0");
    EXPECT_EQ(valueOf(queue, "queue item count"), "65536");
    EXPECT_EQ(valueOf(queue, "spent #3"), "0");
    EXPECT_TRUE(hasLine(queue, "queue item 65536 > count"));

    // The versions lie on either side of the point where eleven facility marker lines are added.
    // They sit directly after the coordinate location, so 1.75 goes straight on to the grid lines
    // and has 95 - 11 = 84 lines.
    for (char const* version : {"1.75", "1.78"}) {
        FieldList options;
        options.setVersion(version);
        listEmpireOptions(options, ClassicEmpireOptions{});
        std::vector<std::string> const names = namesOf(options);
        auto const at = std::find(names.begin(), names.end(), "empire options > coordinate location");
        // Stops the test here if the line is missing, since the checks below step forward from
        // this iterator.
        ASSERT_NE(at, names.end());
        if (std::string(version) == "1.75") {
            EXPECT_EQ(*(at + 1), "empire options > grid lines");
            EXPECT_EQ(names.size(), 95U - 11U);
        } else {
            EXPECT_EQ(*(at + 1), "empire options > facility marker");
            EXPECT_EQ(*(at + 11), "empire options > facility marker #11");
            EXPECT_EQ(names.size(), 95U);
        }
        EXPECT_EQ(valueOf(options, "empire options > unused #4"), "false");
        // Fields of different kinds that share a name also share one numbering: the first "unused"
        // is a number and the fourth a boolean. Adding or moving one renumbers those after it.
        EXPECT_EQ(valueOf(options, "empire options > unused"), "20");
        EXPECT_EQ(valueOf(options, "empire options > sort key #20"), "0");
    }
}

TEST(FieldLists, EmpireRecordLinesByVersion) {
    ClassicEmpireRecord record = test::sampleEmpireRecord();
    // One strategy is enough, as its lines are looked up under "strategy 1".
    record.strategies.resize(1);
    struct Case {
        char const* version;
        bool droneCounter, networkName, drones;
        std::size_t pairs;
    };
    // Each row is a version with the fields it must show. 1.45 lacks all three and has 13 entries
    // per priority list; 1.51 has the counter, the network name and 14 entries, but drones per
    // target is still missing until the last row.
    for (Case const c : {Case{"1.45", false, false, false, 13}, Case{"1.51", true, true, false, 14}, Case{"1.81", true, true, true, 14}}) {
        FieldList list;
        list.setVersion(c.version);
        listEmpireRecord(list, record);
        EXPECT_EQ(hasLine(list, "computer player > drone name counter"), c.droneCounter) << c.version;
        EXPECT_EQ(hasLine(list, "network name"), c.networkName) << c.version;
        EXPECT_EQ(hasLine(list, "strategy 1 > drones per target"), c.drones) << c.version;
        EXPECT_EQ(hasLine(list, "strategy 1 > type priority #14"), c.pairs == 14) << c.version;
        EXPECT_EQ(hasLine(list, "strategy 1 > break formation #14"), c.pairs == 14) << c.version;
        EXPECT_TRUE(hasLine(list, "strategy 1 > don't fire on #13"));
    }
    FieldList list;
    listEmpireRecord(list, record);
    // This pair of checks pins the number of minister lines at exactly 25.
    EXPECT_TRUE(hasLine(list, "computer player > minister #25"));
    EXPECT_FALSE(hasLine(list, "computer player > minister #26"));
    EXPECT_TRUE(hasLine(list, "fleet 1 > minister"));
    EXPECT_EQ(valueOf(list, "intelligence > project 1 > project"), "6");
    EXPECT_EQ(valueOf(list, "research > project 2 > area"), "5");
    EXPECT_EQ(valueOf(list, "unused #3"), "5");
    EXPECT_EQ(valueOf(list, "computer player > anger #20"), "20");
    EXPECT_EQ(valueOf(list, "computer player > turns since war #20"), "1019");
    EXPECT_EQ(valueOf(list, "password"), "a password");
    EXPECT_EQ(valueOf(list, "race > trait #3"), "true");

    ClassicEmpireRecord noTraits = record;
    // Without traits the trait lines vanish, so the culture is followed directly by the
    // characteristics. The two lists of 256 entries are over the limit and leave no line, yet the
    // fields after them must still be listed.
    noTraits.traits.clear();
    noTraits.queue_templates.resize(256);
    noTraits.systems_to_avoid.assign(256, 1);
    FieldList bare;
    listEmpireRecord(bare, noTraits);
    std::vector<std::string> const names = namesOf(bare);
    auto const culture = std::find(names.begin(), names.end(), "race > culture");
    ASSERT_NE(culture, names.end());
    EXPECT_EQ(*(culture + 1), "race > characteristic");
    EXPECT_FALSE(hasLine(bare, "queue template"));
    EXPECT_FALSE(hasLine(bare, "queue template count"));
    EXPECT_FALSE(hasLine(bare, "system to avoid count"));
    EXPECT_TRUE(hasLine(bare, "tagged mine field count"));
    EXPECT_TRUE(hasLine(bare, "politics with player 20 > treaty"));
}

TEST(FieldLists, ObjectLines) {
    std::vector<ClassicObject> objects = test::sampleObjects();
    // For these two classes only the class line is written, although the copied planet still holds
    // all its other data. The class decides what is listed, not what the record happens to
    // contain.
    for (std::uint8_t cls : {std::uint8_t{0}, std::uint8_t{11}}) {
        ClassicObject odd = objects[3];
        odd.object_class = cls;
        FieldList list;
        listObject(list, odd);
        EXPECT_EQ(namesOf(list), std::vector<std::string>{"class"});
    }
    ClassicObject planet = objects[3];
    FieldList withColony;
    listObject(withColony, planet);
    EXPECT_TRUE(hasLine(withColony, "colony > queue > queue item"));
    EXPECT_TRUE(hasLine(withColony, "colony > landed troops 1 > design"));
    EXPECT_TRUE(hasLine(withColony, "value #3"));
    EXPECT_EQ(valueOf(withColony, "value #2"), "20");
    // The flag alone hides the colony; its data stays in the record. A lister that looked at the
    // data instead would print fields the record says are not there.
    planet.colony_follows = false;
    FieldList without;
    listObject(without, planet);
    EXPECT_FALSE(hasLine(without, "colony > owner"));
    FieldList ship;
    listObject(ship, objects[4]);
    EXPECT_TRUE(hasLine(ship, "queue item"));
    EXPECT_TRUE(hasLine(ship, "cargo > unit 1 > design"));
    // The parts are a set of size 40 with members 3 and 39, and 39 is the highest member such a
    // set can hold.
    EXPECT_EQ(valueOf(ship, "destroyed parts"), "[40] 3 39");
    // A drone gets its name, and its orders a target name, from 1.51 on. A fighter shows no name
    // in either version, even when the record has one filled in.
    for (char const* version : {"1.50", "1.51"}) {
        FieldList drone;
        drone.setVersion(version);
        listObject(drone, objects[9]);
        EXPECT_EQ(hasLine(drone, "name"), std::string(version) == "1.51");
        EXPECT_EQ(hasLine(drone, "order 1 > target name"), std::string(version) == "1.51");
        FieldList fighter;
        fighter.setVersion(version);
        ClassicObject named = objects[8];
        named.name = "ignored";
        listObject(fighter, named);
        EXPECT_FALSE(hasLine(fighter, "name"));
    }
}

TEST(FieldLists, OrdersCargoAndExperience) {
    for (char const* version : {"1.45", "1.46"}) {
        FieldList list;
        list.setVersion(version);
        // The inputs are in tenths: 300.0, -1.0 and 127.5. In 1.45 experience prints as a whole
        // number from 0 to 255, so they become 255, 0 and 127, the last cut off rather than
        // rounded. From 1.46 the real itself is printed, unclamped and with its sign.
        addExperience(list, ClassicReal::fromTenths(3000));
        addExperience(list, ClassicReal::fromTenths(-10));
        addExperience(list, ClassicReal::fromTenths(1275));
        if (std::string(version) == "1.45") {
            EXPECT_EQ(valueOf(list, "experience"), "255");
            EXPECT_EQ(valueOf(list, "experience #2"), "0");
            EXPECT_EQ(valueOf(list, "experience #3"), "127");
        } else {
            EXPECT_EQ(valueOf(list, "experience").substr(0, 10), "3000 (x87 ");
            EXPECT_EQ(valueOf(list, "experience #2").substr(0, 9), "-10 (x87 ");
        }
    }
    FieldList empty;
    listOrders(empty, ClassicOrderList{});
    EXPECT_EQ(namesOf(empty), (std::vector<std::string>{"order", "repeat", "current order", "order count"}));
    // With no orders at all, the current order is still 1.
    EXPECT_EQ(valueOf(empty, "current order"), "1");
    ClassicCargo cargo;
    // The unit is stored but the flag that says units follow is left at its default, so the list
    // ends with the flag's own line.
    cargo.units = {{1, 2, 3}};
    FieldList hidden;
    listCargo(hidden, cargo);
    EXPECT_EQ(namesOf(hidden), (std::vector<std::string>{"population", "population count", "units follow"}));
}

TEST(FieldLists, LogEntryLines) {
    ClassicLogEntry entry = test::sampleEmpireRecord().log_entries[1];
    FieldList full;
    listLogEntry(full, entry);
    // All twenty player slots are listed, whether or not the player took part. A slot with no
    // ships shows its lists as empty, with a count of 0.
    for (int n = 1; n <= 20; ++n) EXPECT_TRUE(hasLine(full, "battle > player " + std::to_string(n) + " > took part"));
    EXPECT_EQ(valueOf(full, "battle > player 2 > ship"), "0");
    EXPECT_EQ(valueOf(full, "battle > player 2 > survivor count"), "0");
    EXPECT_TRUE(hasLine(full, "message > system"));
    EXPECT_TRUE(hasLine(full, "system"));
    entry.message.get()->offered_items.clear();
    FieldList noItems;
    listLogEntry(noItems, entry);
    EXPECT_EQ(valueOf(noItems, "message > offered item"), "0");
    EXPECT_EQ(valueOf(noItems, "message > offered item count"), "0");
    // With both flags off, the message and battle contents are skipped although the entry still
    // holds them. The battle flag is then the last line.
    entry.message_follows = false;
    entry.battle_follows = false;
    FieldList hidden;
    listLogEntry(hidden, entry);
    EXPECT_FALSE(hasLine(hidden, "message > type"));
    EXPECT_FALSE(hasLine(hidden, "battle > battle number"));
    EXPECT_EQ(hidden.lines().back().name, "battle follows");
}

// An empire named for its type, or a leader whose name begins with his
// title, reads each word once in the summaries and the saved game's header.
TEST(ClassicSummaries, NamesCarryTheirTypeAndTitleOnce) {
    struct Case {
        char const* name;
        char const* type;
        char const* title;
        char const* leader;
        char const* fullName;
        char const* fullLeader;
    };
    // Words are matched whole and outer spaces are trimmed. "Korvane Dominion 2" already holds its
    // type in the middle, so nothing is added, and "Regent Ash" already starts with the title.
    // "Regentia" only begins with the same letters, so it still becomes "Regent Regentia". An
    // empty part leaves no stray space.
    Case const cases[] = {
        {"Veln", "Dominion", "Queen", "Ora", "Veln Dominion", "Queen Ora"},
        {"Korvane Dominion", "Dominion", "High Regent", "Dorran Vale", "Korvane Dominion", "High Regent Dorran Vale"},
        {"Eldest", "Eldest", "Eldest", "Eldest", "Eldest", "Eldest"},
        {"Korvane Dominion 2", "Dominion", "Regent", "Regent Ash", "Korvane Dominion 2", "Regent Ash"},
        {" Veln ", "", "", "Ora ", "Veln", "Ora"},
        {"Veln", " Dominion", "Queen ", "", "Veln Dominion", "Queen"},
        {"Regents", "Dominion", "Regent", "Regentia", "Regents Dominion", "Regent Regentia"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        ClassicEmpire empire = test::sampleEmpire();
        empire.empire.empire_name = c.name;
        empire.empire.empire_type = c.type;
        empire.empire.leader_title = c.title;
        empire.empire.leader_name = c.leader;
        EXPECT_EQ(empireFullName(empire.empire), c.fullName);
        EXPECT_EQ(leaderFullName(empire.empire), c.fullLeader);
        std::string const text = describeEmpireFile(empire);
        // The name in parentheses comes from the sample record and is not set by the table, so it
        // is the same for each row. Searching from the line break to the semicolon also catches
        // leftover spaces at either end.
        EXPECT_NE(text.find(std::string("\n") + c.fullName + " (Veln), led by " + c.fullLeader + ";"), std::string::npos)
            << text;
        ClassicSave save;
        save.empires.push_back(empire.empire);
        std::string const summary = describeSave(save);
        EXPECT_NE(summary.find(std::string(". ") + c.fullName + " (Veln),"), std::string::npos) << summary;
    }
}

TEST(ClassicSummaries, EmpireFileMapAndSave) {
    ClassicEmpire empire = test::sampleEmpire();
    std::string const text = describeEmpireFile(empire);
    EXPECT_EQ(text,
              "Farcourt Saga empire file, version 1.95\n"
              "Veln Dominion (Veln), led by Queen Ora; player 2 in the game it was saved from, computer, neutral\n"
              "2 of 3 racial traits, experience -7; 3 tech areas (12 levels)\n"
              "2 strategies, 2 design types, 1 colony types, 1 queue templates, 2 repair priorities\n"
              "2 of 25 minister switches on, minister style Aggressive; a password, e-mail ora@example.org\n"
              "1 designs\n");
    EXPECT_EQ(text.find("secret"), std::string::npos);
    // With style and e-mail empty, their parts of the line drop out together with their
    // separators. The line breaks at both ends of the expected text prove that nothing else is
    // left on it.
    empire.empire.minister_style.clear();
    empire.empire.email.clear();
    empire.empire.password.clear();
    empire.empire.ministers = {};
    std::string const plain = describeEmpireFile(empire);
    EXPECT_NE(plain.find("\n0 of 25 minister switches on; no password\n"), std::string::npos) << plain;

    ClassicMap map;
    EXPECT_EQ(describeMapFile(map), "Farcourt Saga map file, version 1.95\n0 systems, 0 specific and 0 common starting points\n0 objects:\n");
    // Objects are counted by class, not in stored order: the stars are stored last but printed
    // between the other two. Class 12 and the default class both print as "object" yet keep
    // separate counts. Blank means without a name, so naming one star leaves one of the two blank.
    map.objects.resize(4);
    map.objects[1].object_class = 12;
    map.objects[2].object_class = kClassStar;
    map.objects[3].object_class = kClassStar;
    map.objects[3].name = "Sol";
    EXPECT_EQ(describeMapFile(map).substr(describeMapFile(map).find("4 objects")),
              "4 objects: 1 object (1 blank) 2 star (1 blank) 1 object (1 blank)\n");

    ClassicSave save;
    save.empires.resize(2);
    // Numbers are right-aligned to two places behind a two-space indent; 100 is wider and pushes
    // the rest of its line along instead of being cut.
    save.empires[0].player_number = 9;
    save.empires[1].player_number = 100;
    save.prologue.date = 24019;
    // The name is filled in while the scenario flag is off, and the summary must follow the flag.
    save.globals.scenario_name = "hidden unless the flag is set";
    std::string const summary = describeSave(save);
    EXPECT_NE(summary.find("Date 2401.9 (date counter 24019, turn counter 367), turn-based game\n"), std::string::npos) << summary;
    EXPECT_NE(summary.find("\n   9.  "), std::string::npos) << summary;
    EXPECT_NE(summary.find("\n  100.  "), std::string::npos) << summary;
    EXPECT_EQ(summary.find("scenario"), std::string::npos);
    EXPECT_NE(summary.find("0 objects:\n0 colonies, 0 timed-event slots, 0 launches this turn\n"), std::string::npos) << summary;
    save.prologue.date = 24000;
    save.globals.scenario = true;
    save.globals.tutorial = true;
    EXPECT_NE(describeSave(save).find("Date 2400.0 "), std::string::npos);
    EXPECT_NE(describeSave(save).find("A game of the scenario hidden unless the flag is set (the tutorial), page 1 shown last\n"),
              std::string::npos);
    // This function counts tenths of a year from 2400, so 37 gives 2403.7, whereas the save's date
    // counter already includes the base (24019 is 2401.9). The largest unsigned value gives the
    // date of turn 2147483647: 214748364.7 + 2400 = 214750764.7.
    EXPECT_EQ(classicDateText(0), "2400.0");
    EXPECT_EQ(classicDateText(37), "2403.7");
    EXPECT_EQ(classicDateText(0xFFFFFFFFu), "214750764.7") << "the last date an engine turn has";
}

// The last argument of compareSaves caps the number of lines returned: 0 gives none and 1 gives
// only the first difference, with no extra line to say that more were left out.
TEST(ClassicComparison, DifferencesInTheirOrder) {
    ClassicSave const save = test::sampleSave();
    EXPECT_TRUE(compareSaves(save, save, 1000000).empty());

    ClassicSave other = save;
    other.designs[0].cost[1] = 999;
    other.designs[0].built_count = 70;
    // This change adds no difference, because both passwords are listed only as "a password". A
    // comparison can tell a set password from an empty one, but not one password from another.
    other.options.game_master_password = "different";
    std::vector<std::string> const lines = compareSaves(save, other, 1000000);
    EXPECT_EQ(lines, (std::vector<std::string>{"design 1 > cost #2: 200 != 999", "design 1 > built #2: 7 != 70"}));
    EXPECT_TRUE(compareSaves(save, other, 0).empty());
    EXPECT_EQ(compareSaves(save, other, 1), std::vector<std::string>{"design 1 > cost #2: 200 != 999"});

    ClassicSave noPassword = save;
    noPassword.options.game_master_password.clear();
    EXPECT_EQ(compareSaves(save, noPassword, 10),
              std::vector<std::string>{"game options > game master password: a password != no password"});

    ClassicSave control = save;
    // The hex escape ends at the g, which is not a hex digit; a following letter from a to f would
    // be read as part of the character code.
    control.options.game_name = "A\x01game";
    EXPECT_EQ(compareSaves(save, control, 10).size(), 1U);

    ClassicSave older = save;
    older.version = "1.70";
    // Each side is listed under its own version, so fields newer than 1.70 exist only on the
    // second side even though both hold the same data. The cap of 100 is well above the 30 lines
    // expected.
    std::vector<std::string> const versions = compareSaves(older, save, 100);
    // The version, the three codes from 1.72, and the later gates alike:
    // eleven facility markers per empire (1.78), drones per target of each
    // of four strategies (1.81).
    ASSERT_EQ(versions.size(), 1U + 3U + 22U + 4U);
    EXPECT_EQ(versions[0], "version: \"1.70\" != \"1.95\"");
    EXPECT_EQ(versions[1], "game options > game code: 1111 (only in the second)");
    EXPECT_EQ(versions[3], "game options > program sum: 3333 (only in the second)");
    for (std::size_t i = 1; i < versions.size(); ++i) EXPECT_NE(versions[i].find("(only in the second)"), std::string::npos);

    ClassicSave ten = save;
    // Identical systems leave only the changed counts and the lines of systems 11 and 12. Lines
    // are paired by name, so the extra ones don't make everything listed after them look
    // different; the last difference still belongs to system 12.
    ten.systems.assign(10, test::sampleSystem(1));
    ClassicSave twelve = save;
    twelve.systems.assign(12, test::sampleSystem(1));
    std::vector<std::string> const systems = compareSaves(ten, twelve, 1000000);
    ASSERT_GE(systems.size(), 3U);
    EXPECT_EQ(systems[0], "system: 10 != 12");
    EXPECT_EQ(systems[1], "system count: 10 != 12");
    EXPECT_EQ(systems[2], "system 11 > name: \"System 1\" (only in the second)");
    EXPECT_NE(systems.back().find("system 12 > note #20"), std::string::npos);
    EXPECT_EQ(compareSaves(ten, twelve, 1).size(), 1U);
    ClassicSave onlySecond = save;
    // The launch totals take the first two places, so the first field of the added launch is at
    // index 2. The cap of 4 cuts off the rest.
    onlySecond.launches.push_back({});
    std::vector<std::string> const extra = compareSaves(save, onlySecond, 4);
    EXPECT_EQ(extra.size(), 4U);
    EXPECT_EQ(extra[2], "launch 2 > launcher: 0 (only in the second)");
}

TEST(ClassicComparison, NoLineOrSummaryHoldsAStoredPassword) {
    ClassicSave save = test::sampleSave();
    // Distinctive words are planted so that a leak through any field shows up, and the name of the
    // offending line is printed on failure.
    save.options.game_master_password = "masterword";
    for (ClassicEmpireRecord& r : save.empires) r.password = "empireword";
    FieldList list;
    flattenSave(list, save);
    for (auto const& line : list.lines()) {
        EXPECT_EQ(line.value.find("masterword"), std::string::npos) << line.name;
        EXPECT_EQ(line.value.find("empireword"), std::string::npos) << line.name;
    }
    // The shorter search covers both planted words and also "password" itself, so this summary
    // must not mention one at all. The empire file summary does say "a password", which is why the
    // check below looks for the full planted word.
    EXPECT_EQ(describeSave(save).find("word"), std::string::npos);
    ClassicEmpire empire = test::sampleEmpire();
    empire.empire.password = "empireword";
    EXPECT_EQ(describeEmpireFile(empire).find("empireword"), std::string::npos);
}

}  // namespace
}  // namespace vastrel::classicfile
