/*
 * Flattens a classic save into a list of named values and finds where two such lists differ.
 * flattenSave walks the save section by section, through the local listers here and the shared
 * ones for empires and objects, all adding to the same list. compareSaves does this for both saves
 * and then pairs the lines by full name, not by their place in the list. Listed items carry their
 * ordinal in the name, so the third system of one save is compared with the third of the other. A
 * list's version has to be set before it is filled, since it decides which lines are added.
 */
#include "classicfile/inspect_compare.h"

#include "classicfile/inspect_listers.h"

#include "core/format.h"

#include <string_view>
#include <unordered_map>

namespace vastrel::classicfile {

namespace {

// The empire count, current player, date and version have copies with names of their own. A copy
// that disagrees with its counterpart inside one save is not reported; only a difference between
// the two saves is.
void listPrologue(FieldList& list, ClassicPrologue const& p) {
    FieldGroup group(list, "prologue");
    list.addBoolean(p.unused_flag_1, "unused flag 1");
    list.addBoolean(p.unused_flag_2, "unused flag 2");
    list.addBoolean(p.autosave, "autosave");
    list.addNumber(p.empire_count_copy, "empire count copy");
    list.addNumber(p.current_player_copy, "current player copy");
    list.addNumber(p.date_copy, "date copy");
    list.addText(p.version_copy, "version copy");
    list.addBoolean(p.hand_over, "hand-over");
    list.addCount(p.empire_names, "empire names");
    // The increment comes before the formatting, so the first group is "empire names 1". No item
    // limit applies here, unlike in listCounted.
    std::size_t number = 0;
    for (ClassicEmpireName const& name : p.empire_names) {
        FieldGroup item(list, core::format("empire names {}", ++number));
        list.addText(name.full_name, "full name");
        list.addText(name.leader, "leader");
        list.addText(name.race_folder, "race folder");
    }
    list.addNumber(p.empire_count, "empire count");
    list.addNumber(p.date, "date");
    list.addNumber(p.turn_counter, "turn counter");
    list.addText(p.version, "version");
}

// The version checks ask the list, not the options. They stand in the order of the lines, not of
// the versions: a 1.43 save lists the connection and the data checksums but not the three lines
// that need 1.72.
void listGameOptions(FieldList& list, ClassicGameOptions const& o) {
    FieldGroup group(list, "game options");
    list.addNumber(o.quadrant_type, "quadrant type");
    list.addNumber(o.quadrant_size, "quadrant size");
    list.addBoolean(o.all_warp_points_connected, "all warp points connected");
    list.addBoolean(o.no_warp_points, "no warp points");
    list.addBoolean(o.warp_points_anywhere, "warp points anywhere");
    list.addBoolean(o.all_systems_seen, "all systems seen");
    list.addBoolean(o.omnipresent, "omnipresent");
    list.addBoolean(o.finite_resources, "finite resources");
    list.addBoolean(o.same_size_planets, "same-size planets");
    list.addNumber(o.event_frequency, "event frequency");
    list.addNumber(o.event_severity, "event severity");
    list.addNumber(o.technology_cost, "technology cost");
    listTexts(list, o.allowed_tech_areas, "allowed tech area");
    list.addNumber(o.starting_resources, "starting resources");
    list.addNumber(o.home_planet_value, "home planet value");
    list.addNumber(o.starting_planets, "starting planets");
    list.addBoolean(o.same_system, "same system");
    list.addBoolean(o.evenly_distributed, "evenly distributed");
    list.addNumber(o.score_display, "score display");
    list.addNumber(o.starting_tech_level, "starting tech level");
    list.addNumber(o.racial_points, "racial points");
    list.addBoolean(o.random_computer_empires, "random computer empires");
    list.addBoolean(o.random_neutral_empires, "random neutral empires");
    list.addNumber(o.computer_players, "computer players");
    list.addNumber(o.computer_difficulty, "computer difficulty");
    list.addNumber(o.computer_bonus, "computer bonus");
    list.addPassword(o.game_master_password, "game master password");
    list.addNumber(o.maximum_units, "maximum units");
    list.addNumber(o.maximum_ships, "maximum ships");
    list.addBoolean(o.cheat_codes, "cheat codes");
    list.addBoolean(o.team_mode, "team mode");
    list.addBoolean(o.no_tactical_combat, "no tactical combat");
    list.addBoolean(o.unused_flag_1, "unused flag 1");
    list.addBoolean(o.unused_flag_2, "unused flag 2");
    list.addBoolean(o.complete_tech_tree, "complete tech tree");
    list.addBoolean(o.gifts, "gifts");
    list.addBoolean(o.tech_trades, "tech trades");
    list.addBoolean(o.surrender, "surrender");
    list.addBoolean(o.intelligence, "intelligence");
    list.addBoolean(o.no_ruins, "no ruins");
    list.addBoolean(o.only_breathable, "only breathable");
    list.addBoolean(o.only_home_type, "only home type");
    list.addBoolean(o.save_map, "save map");
    list.addNumber(o.play_style, "play style");
    list.addText(o.game_name, "game name");
    list.addText(o.save_folder, "save folder");
    if (list.versionAtLeast("1.43")) list.addNumber(o.connection, "connection");
    list.addNumber(o.autosave, "autosave");
    list.addBoolean(o.turn_based, "turn-based");
    list.addBoolean(o.simultaneous, "simultaneous");
    list.addNumber(o.replay_counter, "replay counter");
    // When just one of the two saves is 1.72 or later, these three are reported as found only in
    // that save, even if their values are zero.
    if (list.versionAtLeast("1.72")) {
        list.addNumber(o.game_code, "game code");
        list.addNumber(o.turn_code, "turn code");
        list.addNumber(o.program_sum, "program sum");
    }
    if (list.versionAtLeast("1.42")) {
        for (std::int32_t checksum : o.data_checksums) list.addNumber(checksum, "data checksum");
    }
}

// Each amount is listed whether or not its condition is on, so two saves with the score condition
// off but different scores stored still give a difference line.
void listVictory(FieldList& list, ClassicVictory const& v) {
    FieldGroup group(list, "victory conditions");
    list.addBoolean(v.score_on, "score on");
    list.addNumber(v.score, "score");
    list.addBoolean(v.years_on, "years on");
    list.addNumber(v.years, "years");
    list.addBoolean(v.percent_on, "percent on");
    list.addNumber(v.percent, "percent");
    list.addBoolean(v.technology_on, "technology on");
    list.addNumber(v.technology, "technology");
    list.addBoolean(v.peace_on, "peace on");
    list.addNumber(v.peace, "peace");
    list.addNumber(v.peaceful_turns, "peaceful turns");
    list.addBoolean(v.delay_on, "delay on");
    list.addNumber(v.delay, "delay");
    list.addBoolean(v.completed, "completed");
}

void listGlobals(FieldList& list, ClassicGlobals const& g) {
    FieldGroup group(list, "globals");
    list.addNumber(g.shown_system, "shown system");
    list.addNumber(g.shown_sector, "shown sector");
    list.addNumber(g.current_player, "current player");
    list.addNumber(g.seed, "seed");
    list.addBoolean(g.scenario, "scenario");
    list.addBoolean(g.tutorial, "tutorial");
    list.addText(g.scenario_name, "scenario");
    list.addNumber(g.scenario_page, "scenario page");
}

// Opens no group: the caller's "system 1", "system 2" and so on keep the names of different
// systems apart.
void listSystem(FieldList& list, ClassicSystem const& s) {
    list.addText(s.name, "name");
    list.addNumber(s.number, "number");
    list.addNumber(s.x, "x");
    list.addNumber(s.y, "y");
    list.addText(s.type_description, "type description");
    list.addNumber(s.physical_type, "physical type");
    list.addBoolean(s.start_allowed, "start allowed");
    list.addBoolean(s.mask_background, "mask background");
    list.addBoolean(s.non_tiled_centre, "non-tiled centre");
    list.addText(s.background, "background");
    list.addBoolean(s.changed, "changed");
    listAbilities(list, s.abilities);
    // A set is a single line, so one changed member gives one difference that shows both whole
    // sets.
    addIndexSet(list, s.explored, "explored");
    addIndexSet(list, s.claimed, "claimed");
    for (std::string const& note : s.notes) list.addText(note, "note");
}

void listDesign(FieldList& list, ClassicDesign const& d) {
    list.addNumber(d.id, "id");
    list.addNumber(d.owner, "owner");
    list.addNumber(d.hull, "hull");
    list.addText(d.design_type, "design type");
    // Left out before 1.62, whatever the record holds.
    if (list.versionAtLeast("1.62")) list.addText(d.template_name, "template");
    list.addText(d.name, "name");
    list.addNumber(d.date_created, "date created");
    list.addBoolean(d.obsolete, "obsolete");
    list.addBoolean(d.built, "built");
    list.addNumber(d.speed, "speed");
    for (std::int32_t cost : d.cost) list.addNumber(cost, "cost");
    // A part is known by its place in the design, so one inserted at the front shifts all the
    // later ones, and each is then compared with its former neighbour.
    listCounted(list, d.parts, kWordCountLimit, "part", [&](ClassicDesignPart const& p) {
        list.addNumber(p.component, "component");
        list.addNumber(p.mount, "mount");
    });
    list.addNumber(d.strategy, "strategy");
    list.addNumber(d.type_code, "type code");
    for (std::int32_t seen : d.last_seen) list.addNumber(seen, "last seen");
    listAbilities(list, d.abilities);
    list.addNumber(d.built_count, "built");
    list.addNumber(d.lost, "lost");
    list.addNumber(d.scrapped, "scrapped");
    list.addNumber(d.tonnage_destroyed, "tonnage destroyed");
    list.addBoolean(d.changed, "changed");
}

// Full name to line number; the names of one field list are unique.
using Index = std::unordered_map<std::string_view, std::size_t>;

// The keys are views of the names held by the list, so the list must outlive the index and gain no
// lines while it is in use. The number advances even where emplace finds the name present and
// keeps the earlier entry, so it stays equal to the line's position.
Index indexOf(FieldList const& list) {
    Index index;
    index.reserve(list.lines().size());
    std::size_t number = 0;
    for (FieldList::Line const& line : list.lines()) index.emplace(line.name, number++);
    return index;
}

}  // namespace

// The order of these calls is the order in which differences come out. The save's own version gets
// no line here; compareSaves adds it before the call.
void flattenSave(FieldList& list, ClassicSave const& save) {
    listPrologue(list, save.prologue);
    listGameOptions(list, save.options);
    listVictory(list, save.victory);
    listCounted(list, save.timed_events, kByteCountLimit, "timed event", [&](ClassicTimedEvent const& e) {
        list.addNumber(e.event, "event");
        list.addNumber(e.date, "date");
        list.addNumber(e.system, "system");
        list.addNumber(e.sector, "sector");
        list.addNumber(e.target, "target");
        list.addNumber(e.player, "player");
    });
    listGlobals(list, save.globals);
    listCounted(list, save.systems, kByteCountLimit, "system", [&](ClassicSystem const& s) { listSystem(list, s); });
    listCounted(list, save.specific_starting_points, kWordCountLimit, "specific starting point", [&](ClassicStartingPoint const& p) {
        list.addNumber(p.system, "system");
        list.addNumber(p.sector, "sector");
        list.addNumber(p.player, "player");
    });
    // Uses the same item type as the specific points but leaves the player out, so a player stored
    // in a common point is not compared.
    listCounted(list, save.common_starting_points, kWordCountLimit, "common starting point", [&](ClassicStartingPoint const& p) {
        list.addNumber(p.system, "system");
        list.addNumber(p.sector, "sector");
    });
    // Done by hand in place of listCounted: there is a count line but no own-name line, and no
    // limit above which the empires are dropped.
    list.addCount(save.empires, "empire");
    std::size_t number = 0;
    for (ClassicEmpireRecord const& empire : save.empires) {
        FieldGroup group(list, core::format("empire {}", ++number));
        listEmpireRecord(list, empire);
    }
    listCounted(list, save.designs, kWordCountLimit, "design", [&](ClassicDesign const& d) { listDesign(list, d); });
    listCounted(list, save.objects, kWordCountLimit, "object", [&](ClassicObject const& o) { listObject(list, o); });
    listCounted(list, save.launches, kWordCountLimit, "launch", [&](ClassicLaunch const& l) {
        list.addNumber(l.launcher, "launcher");
        list.addNumber(l.unit_kind, "unit kind");
        list.addNumber(l.count, "count");
    });
}

// Say the first save gives x = 1 and y = 2 and the second x = 3 and z = 4. The result is "x: 1 !=
// 3", "y: 2 (only in the first)" and "z: 4 (only in the second)"; with `greatest` 2 the line for z
// is left off. Equal lines give nothing.
std::vector<std::string> compareSaves(ClassicSave const& first, ClassicSave const& second, std::uint64_t greatest) {
    FieldList a;
    FieldList b;
    // Set before any line is added, because the listers ask for the version as they go. Each save
    // is listed by the rules of its own version.
    a.setVersion(first.version);
    b.setVersion(second.version);
    a.addText(first.version, "version");
    flattenSave(a, first);
    b.addText(second.version, "version");
    flattenSave(b, second);
    // One index, of the second list: each line of the first is looked up
    // once, and the second's lines that no lookup found are its own.
    Index const indexB = indexOf(b);
    std::vector<bool> matched(b.lines().size(), false);

    std::vector<std::string> result;
    for (FieldList::Line const& line : a.lines()) {
        // Tested before each line, and a line adds at most one entry, so the result cannot pass
        // the limit. With `greatest` 0 it is empty.
        if (result.size() >= greatest) return result;
        auto const found = indexB.find(line.name);
        if (found == indexB.end()) {
            result.push_back(core::format("{}: {} (only in the first)", line.name, line.value));
            continue;
        }
        // Marked before the values are compared: a line whose value differs was still found, and
        // would otherwise be reported a second time as the second save's own.
        matched[found->second] = true;
        std::string const& other = b.lines()[found->second].value;
        if (other != line.value) result.push_back(core::format("{}: {} != {}", line.name, line.value, other));
    }
    std::size_t number = 0;
    for (FieldList::Line const& line : b.lines()) {
        if (result.size() >= greatest) return result;
        // The increment happens for each line, matched or not, which keeps `matched` in step with
        // the list.
        if (!matched[number++]) result.push_back(core::format("{}: {} (only in the second)", line.name, line.value));
    }
    return result;
}

}  // namespace vastrel::classicfile
