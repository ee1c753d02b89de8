/*
 * Reads a classic file front to back into one record, field by field in byte order. The whole-file
 * readers start with the header and version, pass one ClassicReader through the section readers
 * and end in finished, where the reader's state becomes a result; the sections are not checked one
 * by one in between. The trait count of the data set comes from the caller. When a read fails, the
 * data-set variants try other counts to tell a wrong data set from damage.
 */
#include "classicfile/file_readers.h"

#include "classicfile/record_readers.h"
#include "core/format.h"

#include <algorithm>

namespace vastrel::classicfile {

namespace {

constexpr std::size_t kMaxSummaryEmpires = 20;

// The 5 or 4 is the size of one item in bytes: two words make 4, and the player byte makes 5. A
// field added to the lambda changes that number too.
void readStartingPoints(ClassicReader& reader, std::vector<ClassicStartingPoint>& points, std::string_view label, bool withPlayer) {
    readCountedList(reader, points, ReadCount::word, withPlayer ? 5 : 4, label, [&](ClassicStartingPoint& p) {
        p.system = reader.readWord();
        p.sector = reader.readWord();
        if (withPlayer) p.player = reader.readByte();
    });
}

// The order of these reads is the order of the bytes. A read moved, added or dropped here shifts
// the fields after it, in this system and in the rest of the file.
void readSystem(ClassicReader& reader, ClassicSystem& s) {
    s.name = reader.readText();
    s.number = reader.readByte();
    s.x = reader.readByte();
    s.y = reader.readByte();
    s.type_description = reader.readText();
    s.physical_type = reader.readByte();
    s.start_allowed = reader.readBoolean();
    s.mask_background = reader.readBoolean();
    s.non_tiled_centre = reader.readBoolean();
    s.background = reader.readText();
    s.changed = reader.readBoolean();
    readAbilities(reader, s.abilities);
    readMemberSet(reader, s.explored);
    readMemberSet(reader, s.claimed);
    for (std::string& note : s.notes) note = reader.readText();
}

void readGalaxyLists(ClassicReader& reader, std::vector<ClassicSystem>& systems, std::vector<ClassicStartingPoint>& specific,
                     std::vector<ClassicStartingPoint>& common) {
    // The systems are counted by a byte, so a file holds at most 255 of them; both lists of
    // starting points are counted by a word.
    readCountedList(reader, systems, ReadCount::byte, least_bytes::kSystem, "system", [&](ClassicSystem& s) { readSystem(reader, s); });
    readStartingPoints(reader, specific, "specific starting point", true);
    readStartingPoints(reader, common, "common starting point", false);
}

void readDesigns(ClassicReader& reader, std::vector<ClassicDesign>& designs) {
    readCountedList(reader, designs, ReadCount::word, least_bytes::kDesign, "design", [&](ClassicDesign& d) { readDesign(reader, d); });
}

void readObjects(ClassicReader& reader, std::vector<ClassicObject>& objects) {
    readCountedList(reader, objects, ReadCount::word, least_bytes::kObject, "object", [&](ClassicObject& o) { readObject(reader, o); });
}

// The header and the version that follows it, which sets the gates.
ClassicKeyHeader readStart(ClassicReader& reader, std::string& version) {
    ClassicKeyHeader header = reader.readKeyHeader();
    version = reader.readText();
    // This must run before readGameOptions asks versionAtLeast. The gates follow this text; the
    // version texts in the summary and the prologue are kept as data and not handed to the reader.
    reader.setVersion(version);
    return header;
}

void readSummary(ClassicReader& reader, ClassicSaveSummary& s) {
    ReadContext scope(reader, "summary");
    s.version = reader.readText();
    s.date = reader.readInteger();
    s.empire_count = reader.readByte();
    // After a failed read the count means nothing, so it is not judged.
    if (!reader.ok()) return;
    // 20 empires pass and 21 fail. The return leaves the rest of the block unread; readSave makes
    // no check of its own, and finished reports the failure at the end.
    if (s.empire_count > kMaxSummaryEmpires) {
        reader.fail(core::format("the summary names {} empires", s.empire_count));
        return;
    }
    s.simultaneous = reader.readBoolean();
    s.next_byte = reader.readByte();
    s.human_players = reader.readByte();
    // The least a row takes is 8 bytes: one for the player, two for each of three empty texts and
    // one for the flag. By the same sum an empire name takes 6.
    readItems(reader, s.rows, s.empire_count, 8, "row", [&](ClassicSummaryRow& row) {
        row.player = reader.readByte();
        row.full_name = reader.readText();
        row.leader = reader.readText();
        row.email = reader.readText();
        row.alive = reader.readBoolean();
    });
}

// The prologue holds two empire counts with different jobs: empire_count_copy sizes the names
// below, while empire_count, read after them, sizes the empire records in readSave.
void readPrologue(ClassicReader& reader, ClassicPrologue& p) {
    ReadContext scope(reader, "prologue");
    p.unused_flag_1 = reader.readBoolean();
    p.unused_flag_2 = reader.readBoolean();
    p.autosave = reader.readBoolean();
    p.empire_count_copy = reader.readByte();
    p.current_player_copy = reader.readByte();
    p.date_copy = reader.readInteger();
    p.version_copy = reader.readText();
    p.hand_over = reader.readBoolean();
    readItems(reader, p.empire_names, p.empire_count_copy, 6, "empire name", [&](ClassicEmpireName& name) {
        name.full_name = reader.readText();
        name.leader = reader.readText();
        name.race_folder = reader.readText();
    });
    p.empire_count = reader.readByte();
    p.date = reader.readInteger();
    p.turn_counter = reader.readInteger();
    p.version = reader.readText();
}

void readGameOptions(ClassicReader& reader, ClassicGameOptions& o) {
    ReadContext scope(reader, "game options");
    o.quadrant_type = reader.readWord();
    o.quadrant_size = reader.readByte();
    o.all_warp_points_connected = reader.readBoolean();
    o.no_warp_points = reader.readBoolean();
    o.warp_points_anywhere = reader.readBoolean();
    o.all_systems_seen = reader.readBoolean();
    o.omnipresent = reader.readBoolean();
    o.finite_resources = reader.readBoolean();
    o.same_size_planets = reader.readBoolean();
    o.event_frequency = reader.readByte();
    o.event_severity = reader.readByte();
    o.technology_cost = reader.readByte();
    readTextList(reader, o.allowed_tech_areas, ReadCount::word, "allowed tech area");
    o.starting_resources = reader.readByte();
    o.home_planet_value = reader.readByte();
    o.starting_planets = reader.readByte();
    o.same_system = reader.readBoolean();
    o.evenly_distributed = reader.readBoolean();
    o.score_display = reader.readByte();
    o.starting_tech_level = reader.readByte();
    o.racial_points = reader.readByte();
    o.random_computer_empires = reader.readBoolean();
    o.random_neutral_empires = reader.readBoolean();
    o.computer_players = reader.readByte();
    o.computer_difficulty = reader.readByte();
    o.computer_bonus = reader.readByte();
    o.game_master_password = reader.readText();
    o.maximum_units = reader.readWord();
    o.maximum_ships = reader.readWord();
    // The list stands in file order, one boolean for each of the 14 flags. Sorting it or moving a
    // name would put values into the wrong flags without any error.
    for (bool* flag : {&o.cheat_codes, &o.team_mode, &o.no_tactical_combat, &o.unused_flag_1, &o.unused_flag_2,
                       &o.complete_tech_tree, &o.gifts, &o.tech_trades, &o.surrender, &o.intelligence, &o.no_ruins,
                       &o.only_breathable, &o.only_home_type, &o.save_map}) {
        *flag = reader.readBoolean();
    }
    o.play_style = reader.readByte();
    o.game_name = reader.readText();
    o.save_folder = reader.readText();
    // A closed gate reads nothing and leaves the default. A "1.42" file skips the connection and
    // the three codes but has the checksums; a "1.40" file has none of them; a "1.72" file has
    // them all.
    if (reader.versionAtLeast("1.43")) o.connection = reader.readByte();
    o.autosave = reader.readByte();
    o.turn_based = reader.readBoolean();
    o.simultaneous = reader.readBoolean();
    o.replay_counter = reader.readInteger();
    if (reader.versionAtLeast("1.72")) {
        o.game_code = reader.readInteger();
        o.turn_code = reader.readInteger();
        o.program_sum = reader.readInteger();
    }
    // This older gate comes last because the checksums lie after the codes in the file; the gates
    // follow the bytes, not the versions.
    if (reader.versionAtLeast("1.42")) {
        for (std::int32_t& checksum : o.data_checksums) checksum = reader.readInteger();
    }
}

// Each limit is read whether its flag is on or off, so the block does not branch. The technology
// limit is a word; the other numbers are integers.
void readVictory(ClassicReader& reader, ClassicVictory& v) {
    ReadContext scope(reader, "victory conditions");
    v.score_on = reader.readBoolean();
    v.score = reader.readInteger();
    v.years_on = reader.readBoolean();
    v.years = reader.readInteger();
    v.percent_on = reader.readBoolean();
    v.percent = reader.readInteger();
    v.technology_on = reader.readBoolean();
    v.technology = reader.readWord();
    v.peace_on = reader.readBoolean();
    v.peace = reader.readInteger();
    v.peaceful_turns = reader.readInteger();
    v.delay_on = reader.readBoolean();
    v.delay = reader.readInteger();
    v.completed = reader.readBoolean();
}

void readGlobals(ClassicReader& reader, ClassicGlobals& g) {
    ReadContext scope(reader, "globals");
    g.shown_system = reader.readByte();
    g.shown_sector = reader.readByte();
    g.current_player = reader.readByte();
    g.seed = reader.readInteger();
    g.scenario = reader.readBoolean();
    g.tutorial = reader.readBoolean();
    g.scenario_name = reader.readText();
    g.scenario_page = reader.readWord();
}

template <typename Record>
core::Result<Record, std::string> finished(ClassicReader& reader, Record&& record) {
    // finish comes before ok because bytes left over count as a failure too; the record is moved
    // out only after that check.
    reader.finish();
    if (!reader.ok()) return core::Result<Record, std::string>::failure(reader.error());
    return core::Result<Record, std::string>::success(std::move(record));
}

}  // namespace

// The steps lean on each other: the version opens the gates of the options, and the prologue gives
// the number of empires read much later. racialTraitCount is not in the bytes; it is stored first
// and passed on to the reading of each empire record.
core::Result<ClassicSave, std::string> readSave(std::span<std::uint8_t const> bytes, std::uint64_t racialTraitCount) {
    ClassicSave save;
    save.racial_trait_count = racialTraitCount;
    ClassicReader reader(bytes);
    save.key_header = readStart(reader, save.version);
    ClassicSaveSummary summary;
    readSummary(reader, summary);
    save.summary = std::move(summary);
    readPrologue(reader, save.prologue);
    readGameOptions(reader, save.options);
    readVictory(reader, save.victory);
    // 11 bytes an event: the event 2, the date 4, system and sector 1 each, the target 2 and the
    // player 1.
    readCountedList(reader, save.timed_events, ReadCount::byte, 11, "timed event", [&](ClassicTimedEvent& e) {
        e.event = reader.readWord();
        e.date = reader.readInteger();
        e.system = reader.readByte();
        e.sector = reader.readByte();
        e.target = reader.readWord();
        e.player = reader.readByte();
    });
    readGlobals(reader, save.globals);
    readGalaxyLists(reader, save.systems, save.specific_starting_points, save.common_starting_points);
    readItems(reader, save.empires, save.prologue.empire_count, least_bytes::kEmpireRecord, "empire",
              [&](ClassicEmpireRecord& empire) { readEmpireRecord(reader, empire, racialTraitCount, false); });
    readDesigns(reader, save.designs);
    readObjects(reader, save.objects);
    // 5 bytes a launch: two words with a byte between them.
    readCountedList(reader, save.launches, ReadCount::word, 5, "launch", [&](ClassicLaunch& l) {
        l.launcher = reader.readWord();
        l.unit_kind = reader.readByte();
        l.count = reader.readWord();
    });
    return finished(reader, std::move(save));
}

core::Result<ClassicEmpire, std::string> readEmpire(std::span<std::uint8_t const> bytes, std::uint64_t racialTraitCount) {
    ClassicEmpire empire;
    empire.racial_trait_count = racialTraitCount;
    ClassicReader reader(bytes);
    empire.key_header = readStart(reader, empire.version);
    {
        ReadContext scope(reader, "empire");
        readEmpireRecord(reader, empire.empire, racialTraitCount, true);
    }
    readDesigns(reader, empire.designs);
    return finished(reader, std::move(empire));
}

core::Result<ClassicMap, std::string> readMap(std::span<std::uint8_t const> bytes) {
    ClassicMap map;
    ClassicReader reader(bytes);
    map.key_header = readStart(reader, map.version);
    readGalaxyLists(reader, map.systems, map.specific_starting_points, map.common_starting_points);
    readObjects(reader, map.objects);
    return finished(reader, std::move(map));
}

// Each count costs a whole readSave whose record is thrown away, 65 reads in all. Several counts
// can fit: in a save with no empires the trait count touches no bytes, so if one count reads, all
// 65 do.
std::vector<std::uint64_t> racialTraitCountsThatRead(std::span<std::uint8_t const> bytes) {
    std::vector<std::uint64_t> counts;
    for (std::uint64_t count = 0; count <= kMostSaveTraits; ++count) {
        if (readSave(bytes, count).ok()) counts.push_back(count);
    }
    return counts;
}

std::vector<std::uint64_t> empireTraitCountsThatRead(std::span<std::uint8_t const> bytes) {
    std::vector<std::uint64_t> counts;
    for (std::uint64_t count = 0; count <= kMostEmpireTraits; ++count) {
        if (readEmpire(bytes, count).ok()) counts.push_back(count);
    }
    return counts;
}

namespace {

// What the two kinds of file say when they do not read: which thing was
// saved, how it came to be, and how else a file fails.
struct OtherDataSetTexts {
    std::string_view saved;    // "the game was saved"
    std::string_view made;     // "played"
    std::string_view damaged;  // "the saved game is damaged"
};

// A read that failed, explained: when the bytes read whole with some other
// trait counts only, the file is of another data set.
template <typename Record>
core::Result<Record, std::string> explainedRead(core::Result<Record, std::string> read,
                                                std::vector<std::uint64_t> const& counts, std::uint64_t traits,
                                                std::string_view shown, OtherDataSetTexts const& texts) {
    if (read.ok()) return read;
    // The counts are ascending, so front names the smallest that fits. With counts {12} and traits
    // 15 the text says the game was saved with 12 racial traits and the loaded data set has 15.
    // With no fitting count the file is reported as damaged, and the reader's own error is added.
    if (!counts.empty() && std::find(counts.begin(), counts.end(), traits) == counts.end()) {
        return core::Result<Record, std::string>::failure(
            core::format("{}: {} with a data set of {} racial traits; the loaded data set has {}. Load it with the data "
                         "set (mod) it was {} with.",
                         shown, texts.saved, counts.front(), traits, texts.made));
    }
    return core::Result<Record, std::string>::failure(core::format("{}: {}: {}", shown, texts.damaged, read.error()));
}

}  // namespace

core::Result<ClassicSave, std::string> readSaveOfDataSet(std::span<std::uint8_t const> bytes, std::uint64_t racialTraitCount,
                                                         std::string_view shown) {
    auto save = readSave(bytes, racialTraitCount);
    // The costly probe runs only after a failed read; a good save is read once. This line must
    // stay before the move of save into explainedRead, since it still asks for its state.
    std::vector<std::uint64_t> const counts = save.ok() ? std::vector<std::uint64_t>() : racialTraitCountsThatRead(bytes);
    return explainedRead(std::move(save), counts, racialTraitCount, shown,
                         {"the game was saved", "played", "the saved game is damaged"});
}

core::Result<ClassicEmpire, std::string> readEmpireOfDataSet(std::span<std::uint8_t const> bytes, std::uint64_t racialTraitCount,
                                                             std::string_view shown) {
    auto empire = readEmpire(bytes, racialTraitCount);
    std::vector<std::uint64_t> const counts = empire.ok() ? std::vector<std::uint64_t>() : empireTraitCountsThatRead(bytes);
    return explainedRead(std::move(empire), counts, racialTraitCount, shown,
                         {"the empire was saved", "made", "the empire file could not be loaded"});
}

}  // namespace vastrel::classicfile
