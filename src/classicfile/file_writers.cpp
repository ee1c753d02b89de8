/*
 * Turns a save, empire or map record into the bytes of a classic file. Each public writer first
 * refuses a version that isClassicVersion does not accept, then builds one ClassicWriter and
 * passes it through the section helpers, which append their fields in file order. The helpers
 * return nothing: a failure stays in the writer, and finish turns either that failure or the bytes
 * into the result. Fields go out without names, so the order of the calls is the format itself,
 * and moving a call changes the layout.
 */
#include "classicfile/file_writers.h"

#include "classicfile/classic_version.h"
#include "classicfile/list_writers.h"
#include "classicfile/record_writers.h"

namespace vastrel::classicfile {

namespace {

// The readers refuse a summary of more empires than a game can hold, so
// the writer does not make one.
constexpr std::size_t kMaxSummaryEmpires = 20;

// An empty result means the version can be written; otherwise the text is the failure to hand
// back. It is asked before a ClassicWriter exists, so no byte is made for a refused version.
std::optional<std::string> versionProblem(std::string const& version) {
    if (isClassicVersion(version)) return std::nullopt;
    return core::format("version {} cannot be written; the versions are {} to {}", version, kFirstReadableVersion,
                        kLastReadableVersion);
}

// Has to be the last step, since it takes the bytes out of the writer. The failure is asked for
// first, so whatever was written before a failed step is dropped and not returned.
ClassicBytes finish(ClassicWriter& writer) {
    if (writer.failed()) return ClassicBytes::failure(writer.failure());
    return ClassicBytes::success(writer.takeBytes());
}

// Only specific points carry a player byte. For common points p.player is left out, so such a
// record is a system word and a sector word and nothing more.
void writeStartingPoints(ClassicWriter& writer, std::vector<ClassicStartingPoint> const& points, std::string_view label,
                         bool withPlayer) {
    writeCountedList(writer, points, CountWidth::word, label, [&](ClassicStartingPoint const& p) {
        writer.writeWord(p.system);
        writer.writeWord(p.sector);
        if (withPlayer) writer.writeByte(p.player);
    });
}

void writeSystem(ClassicWriter& writer, ClassicSystem const& s) {
    writer.writeText(s.name);
    writer.writeByte(s.number);
    writer.writeByte(s.x);
    writer.writeByte(s.y);
    writer.writeText(s.type_description);
    writer.writeByte(s.physical_type);
    writer.writeBoolean(s.start_allowed);
    writer.writeBoolean(s.mask_background);
    writer.writeBoolean(s.non_tiled_centre);
    writer.writeText(s.background);
    writer.writeBoolean(s.changed);
    writeAbilities(writer, s.abilities);
    writeMemberSet(writer, s.explored, "explored");
    writeMemberSet(writer, s.claimed, "claimed");
    // No count goes before the notes, so a reader has to know their number beforehand.
    for (std::string const& note : s.notes) writer.writeText(note);
}

// Systems, starting points: the part of the galaxy that maps and saved
// games share.
void writeGalaxyLists(ClassicWriter& writer, std::vector<ClassicSystem> const& systems,
                      std::vector<ClassicStartingPoint> const& specific, std::vector<ClassicStartingPoint> const& common) {
    // Systems have a byte count, which can express 255 at most, while both lists of starting
    // points use word counts.
    writeCountedList(writer, systems, CountWidth::byte, "system", [&](ClassicSystem const& s) { writeSystem(writer, s); });
    writeStartingPoints(writer, specific, "specific starting point", true);
    writeStartingPoints(writer, common, "common starting point", false);
}

void writeDesigns(ClassicWriter& writer, std::vector<ClassicDesign> const& designs) {
    writeCountedList(writer, designs, CountWidth::word, "design", [&](ClassicDesign const& d) { writeDesign(writer, d); });
}

void writeObjects(ClassicWriter& writer, std::vector<ClassicObject> const& objects) {
    writeCountedList(writer, objects, CountWidth::word, "object", [&](ClassicObject const& o) { writeObject(writer, o); });
}

// The rows have no count directly before them: empire_count gives their number, with three other
// fields in between. The two can only agree because writeSave compares them before calling this.
void writeSummary(ClassicWriter& writer, ClassicSaveSummary const& s) {
    writer.writeText(s.version);
    writer.writeInteger(s.date);
    writer.writeByte(s.empire_count);
    writer.writeBoolean(s.simultaneous);
    writer.writeByte(s.next_byte);
    writer.writeByte(s.human_players);
    for (ClassicSummaryRow const& row : s.rows) {
        writer.writeByte(row.player);
        writer.writeText(row.full_name);
        writer.writeText(row.leader);
        writer.writeText(row.email);
        writer.writeBoolean(row.alive);
    }
}

// The empire count, date and version each stand here twice: the copies come before the empire
// names and the other set after them. Only the later empire_count is compared with the empire
// records, in writeSave.
void writePrologue(ClassicWriter& writer, ClassicPrologue const& p) {
    ContextScope scope(writer, "prologue");
    writer.writeBoolean(p.unused_flag_1);
    writer.writeBoolean(p.unused_flag_2);
    writer.writeBoolean(p.autosave);
    writer.writeByte(p.empire_count_copy);
    writer.writeByte(p.current_player_copy);
    writer.writeInteger(p.date_copy);
    writer.writeText(p.version_copy);
    writer.writeBoolean(p.hand_over);
    // The names' count is the empire count copy before them.
    if (checkCount(writer, p.empire_names, p.empire_count_copy, "empire name")) {
        std::size_t number = 0;
        for (ClassicEmpireName const& name : p.empire_names) {
            ++number;
            // After a failure no further name is tried. The number is raised before its use, so
            // the context counts names from 1.
            if (writer.failed()) break;
            ContextScope scope(writer, core::format("empire name {}", number));
            writer.writeText(name.full_name);
            writer.writeText(name.leader);
            writer.writeText(name.race_folder);
        }
    }
    writer.writeByte(p.empire_count);
    writer.writeInteger(p.date);
    writer.writeInteger(p.turn_counter);
    writer.writeText(p.version);
}

// The layout depends on the version the writer was built with. The gated fields sit at their file
// positions, not in order of version.
void writeGameOptions(ClassicWriter& writer, ClassicGameOptions const& o) {
    writer.writeWord(o.quadrant_type);
    writer.writeByte(o.quadrant_size);
    writer.writeBoolean(o.all_warp_points_connected);
    writer.writeBoolean(o.no_warp_points);
    writer.writeBoolean(o.warp_points_anywhere);
    writer.writeBoolean(o.all_systems_seen);
    writer.writeBoolean(o.omnipresent);
    writer.writeBoolean(o.finite_resources);
    writer.writeBoolean(o.same_size_planets);
    writer.writeByte(o.event_frequency);
    writer.writeByte(o.event_severity);
    writer.writeByte(o.technology_cost);
    writeLongTextList(writer, o.allowed_tech_areas, "allowed tech area");
    writer.writeByte(o.starting_resources);
    writer.writeByte(o.home_planet_value);
    writer.writeByte(o.starting_planets);
    writer.writeBoolean(o.same_system);
    writer.writeBoolean(o.evenly_distributed);
    writer.writeByte(o.score_display);
    writer.writeByte(o.starting_tech_level);
    writer.writeByte(o.racial_points);
    writer.writeBoolean(o.random_computer_empires);
    writer.writeBoolean(o.random_neutral_empires);
    writer.writeByte(o.computer_players);
    writer.writeByte(o.computer_difficulty);
    writer.writeByte(o.computer_bonus);
    writer.writeText(o.game_master_password);
    writer.writeWord(o.maximum_units);
    writer.writeWord(o.maximum_ships);
    // The order of this list is the file order, so swapping two names would store each flag in the
    // other's place.
    for (bool flag : {o.cheat_codes, o.team_mode, o.no_tactical_combat, o.unused_flag_1, o.unused_flag_2, o.complete_tech_tree,
                      o.gifts, o.tech_trades, o.surrender, o.intelligence, o.no_ruins, o.only_breathable, o.only_home_type,
                      o.save_map}) {
        writer.writeBoolean(flag);
    }
    writer.writeByte(o.play_style);
    writer.writeText(o.game_name);
    writer.writeText(o.save_folder);
    // Version 1.42 writes the checksums below but neither this byte nor the three integers; 1.43
    // adds this byte, and 1.72 the integers too.
    if (writer.versionAtLeast("1.43")) writer.writeByte(o.connection);
    writer.writeByte(o.autosave);
    writer.writeBoolean(o.turn_based);
    writer.writeBoolean(o.simultaneous);
    writer.writeInteger(o.replay_counter);
    if (writer.versionAtLeast("1.72")) {
        writer.writeInteger(o.game_code);
        writer.writeInteger(o.turn_code);
        writer.writeInteger(o.program_sum);
    }
    // The lowest gate comes last because the checksums close the options. They go out without a
    // count.
    if (writer.versionAtLeast("1.42")) {
        for (std::int32_t checksum : o.data_checksums) writer.writeInteger(checksum);
    }
}

// Each condition's value is written even when its flag is off, so the section has the same fields
// in each save.
void writeVictory(ClassicWriter& writer, ClassicVictory const& v) {
    writer.writeBoolean(v.score_on);
    writer.writeInteger(v.score);
    writer.writeBoolean(v.years_on);
    writer.writeInteger(v.years);
    writer.writeBoolean(v.percent_on);
    writer.writeInteger(v.percent);
    writer.writeBoolean(v.technology_on);
    writer.writeWord(v.technology);
    writer.writeBoolean(v.peace_on);
    writer.writeInteger(v.peace);
    writer.writeInteger(v.peaceful_turns);
    writer.writeBoolean(v.delay_on);
    writer.writeInteger(v.delay);
    writer.writeBoolean(v.completed);
}

void writeGlobals(ClassicWriter& writer, ClassicGlobals const& g) {
    writer.writeByte(g.shown_system);
    writer.writeByte(g.shown_sector);
    writer.writeByte(g.current_player);
    writer.writeInteger(g.seed);
    writer.writeBoolean(g.scenario);
    writer.writeBoolean(g.tutorial);
    writer.writeText(g.scenario_name);
    writer.writeWord(g.scenario_page);
}

}  // namespace

// The counts are checked before the writer is built, so a record that contradicts itself fails
// with a plain message about the two numbers. After that the sections follow in file order.
ClassicBytes writeSave(ClassicSave save) {
    if (auto problem = versionProblem(save.version)) return ClassicBytes::failure(*problem);
    if (save.summary.empire_count != save.summary.rows.size()) {
        return ClassicBytes::failure(
            core::format("the summary counts {} empires but has {} rows", save.summary.empire_count, save.summary.rows.size()));
    }
    // Comes after the comparison with the rows: 21 empires with 21 rows pass that test and are
    // stopped here, while 20 with 20 go on.
    if (save.summary.empire_count > kMaxSummaryEmpires) {
        return ClassicBytes::failure(core::format("the summary names {} empires", save.summary.empire_count));
    }
    // The empire records are written below with no count of their own, so the prologue's count is
    // the one that tells how many follow. A mismatch would shift the sections after them.
    if (save.prologue.empire_count != save.empires.size()) {
        return ClassicBytes::failure(
            core::format("the prologue counts {} empires; there are {}", save.prologue.empire_count, save.empires.size()));
    }
    // The version given here is the one the gates in writeGameOptions ask about.
    ClassicWriter writer(save.key_header, save.version);
    writer.writeKeyHeader();
    writer.writeText(save.version);
    writeSummary(writer, save.summary);
    writePrologue(writer, save.prologue);
    writeGameOptions(writer, save.options);
    writeVictory(writer, save.victory);
    writeCountedList(writer, save.timed_events, CountWidth::byte, "timed event", [&](ClassicTimedEvent const& e) {
        writer.writeWord(e.event);
        writer.writeInteger(e.date);
        writer.writeByte(e.system);
        writer.writeByte(e.sector);
        writer.writeWord(e.target);
        writer.writeByte(e.player);
    });
    writeGlobals(writer, save.globals);
    writeGalaxyLists(writer, save.systems, save.specific_starting_points, save.common_starting_points);
    std::size_t number = 0;
    for (ClassicEmpireRecord const& empire : save.empires) {
        ++number;
        // Leaves the loop at the first failure, so that no later empire opens a context of its
        // own.
        if (writer.failed()) break;
        ContextScope scope(writer, core::format("empire {}", number));
        // The last argument is false for an empire inside a save and true in writeEmpire, so the
        // two record forms are not interchangeable.
        writeEmpireRecord(writer, empire, save.racial_trait_count, false);
    }
    writeDesigns(writer, save.designs);
    writeObjects(writer, save.objects);
    writeCountedList(writer, save.launches, CountWidth::word, "launch", [&](ClassicLaunch const& l) {
        writer.writeWord(l.launcher);
        writer.writeByte(l.unit_kind);
        writer.writeWord(l.count);
    });
    return finish(writer);
}

ClassicBytes writeEmpire(ClassicEmpire empire) {
    if (auto problem = versionProblem(empire.version)) return ClassicBytes::failure(*problem);
    ClassicWriter writer(empire.key_header, empire.version);
    writer.writeKeyHeader();
    writer.writeText(empire.version);
    {
        // The block ends the context before the designs are written, so it covers the empire
        // record alone.
        ContextScope scope(writer, "empire");
        writeEmpireRecord(writer, empire.empire, empire.racial_trait_count, true);
    }
    writeDesigns(writer, empire.designs);
    return finish(writer);
}

// A map holds only the galaxy lists and the objects, written by the same helpers as a save's. A
// change to those helpers changes both kinds of file.
ClassicBytes writeMap(ClassicMap map) {
    if (auto problem = versionProblem(map.version)) return ClassicBytes::failure(*problem);
    ClassicWriter writer(map.key_header, map.version);
    writer.writeKeyHeader();
    writer.writeText(map.version);
    writeGalaxyLists(writer, map.systems, map.specific_starting_points, map.common_starting_points);
    writeObjects(writer, map.objects);
    return finish(writer);
}

}  // namespace vastrel::classicfile
