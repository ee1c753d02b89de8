/*
 * Fills an interface, an empire, a set of game options and a galaxy with recognisable values, and
 * works out how the first three look after passing through an older format. The AsReadAt functions
 * take the record by value and put back the default of each field that the given version does not
 * carry. Their checks are cumulative: an old version passes through several blocks and loses the
 * fields of all of them. The interface sample is also part of the empire and of a sample command,
 * so a change to it reaches those too.
 */
#pragma once
// Records with every field away from its default, so that a field the codec
// dropped or misplaced shows in a round trip; and the same records as a
// reader of an older format leaves them.

#include "game/model/empire.h"
#include "game/model/galaxy.h"
#include "game/model/game_options.h"

#include <cstdint>

namespace vastrel::game::test {

inline InterfaceOptions sampleInterface() {
    InterfaceOptions r;
    r.show_log_at_turn_start = 0;
    r.confirm_scrap = 0;
    r.skip_damaged = 1;
    r.planet_names = 1;
    // Negative values here and in log_position show whether the codec keeps the sign.
    r.facility_markers = -2;
    r.auto_claim_colonized = 0;
    r.log_filter = 7;
    r.log_position = -5;
    // Above 65,535, so a field cut to 16 bits would not come back equal.
    r.log_scroll = 123456;
    r.planets_tab = 3;
    r.queues_shown = 200;
    // Five different values make a change of order visible. In the next array only the last slot
    // is set, so a reader that stops early loses the 9.
    r.planets_sort = {1, 2, 3, 4, 5};
    r.queues_sort = {0, 0, 0, 0, 9};
    r.replay_grid = 1;
    r.ships_tab = 4;
    r.ships_shown = 1;
    r.design_condensed = 1;
    r.designs_hide_obsolete = 1;
    r.designs_stats_view = 1;
    r.scenario_page = 12;
    r.designs_tab = 3;
    r.empires_tab = 2;
    r.galaxy_map_distances = 1;
    r.cargo_step = 4;
    r.units_step = 0;
    r.set_queue_tab = 3;
    r.colonies_tab = 8;
    return r;
}

inline Empire sampleEmpire() {
    Empire e;
    e.id = EmpireId(1);
    e.name = "Ketrani";
    e.empire_type = "Hegemony";
    e.leader_title = "Archon";
    e.leader_name = "Vel";
    e.race.name = "Ketran";
    e.race.style = "Ketran";
    e.race.biology = "b";
    // One slot in the middle is set, so a shift by one position shows.
    e.race.characteristics[3] = 140;
    e.race.traits = {2, 5};
    e.race.culture = 4;
    e.race.happiness_model = 1;
    e.race.native_surface = "Ice";
    e.race.atmosphere = "Methane";
    e.race.design_name_file = "KetranDesignNames.txt";
    // The three bytes differ, so reversing them would give another colour.
    e.color = 0x123456;
    e.kind = kEmpireComputer;
    e.neutral = 1;
    e.alive = 0;
    e.password_check = "verifier";
    e.email = "a@b.c";
    e.further_value = 77;
    e.stored = {1, 2, 3};
    e.economy.trade = {4, 5, 6};
    // The opposite sign to the stock and trade above, with a different number for each resource.
    e.economy.storage_capacity = {-1, -2, -3};
    e.economy.research = 99;
    e.economy.intelligence = -99;
    e.economy.exchanges = {EmpireExchange{EmpireId(3), {1, 1, 1}, 2, 3, {4, 4, 4}, {5, 5, 5}}};
    e.research.tech_levels = {0, 3, 1};
    // The second item has a negative area, which must stay in the queue and not be dropped or made
    // unsigned.
    e.research.queue = {ResearchItem{1, 500}, ResearchItem{-1, 0}};
    e.research.spend_evenly = 0;
    e.research.repeat = 1;
    e.research.unique_areas = {7};
    e.research.points = 1234;
    e.intelligence.queue = {IntelItem{2, 0, -1, 5, -1, 3, 77}};
    e.intelligence.spend_evenly = 0;
    e.intelligence.repeat = 1;
    e.intelligence.points = 55;
    // Left at its defaults. It goes into relations at index 1, this empire's own id, while the
    // filled relation takes index 0.
    Relation toSelf;
    Relation toOther;
    toOther.contact = 1;
    // The field holds the number of the enumerator, hence the cast.
    toOther.treaty = static_cast<std::uint8_t>(Treaty::Partnership);
    toOther.dominant = 1;
    toOther.trade_turns = 12;
    toOther.last_war_turn = 4;
    toOther.anger = 80;
    // Needs more than 16 bits.
    toOther.turns_since_war = 1'000'000;
    toOther.remembered_treaty = 0;
    toOther.peace_list = 2;
    toOther.second_memory_flag = 1;
    toOther.remembered_turn = 9;
    toOther.memory_value6 = 6;
    e.relations = {toOther, toSelf};
    e.knowledge.systems_explored = {1, 0, 2};
    e.knowledge.systems_present = {0, 1, 0};
    // Four entries, against three in the system lists above, so mixing up the counts would be
    // noticed.
    e.knowledge.objects_known = {1, 1, 0, 0};
    e.knowledge.last_seen = {5, 0, 9};
    e.knowledge.seen_vehicles = {4, 8};
    e.knowledge.seen_designs = {SeenDesign{2, 7}};
    e.knowledge.notes = {"", "rich", ""};
    e.home_system = SystemId(2);
    e.home_sector = Sector{1, 12};
    e.claimed_systems = {SystemId(0), SystemId(2)};
    e.systems_to_avoid = {SystemId(1)};
    e.tagged_minefields = {Location{SystemId(1), Sector{0, 0}}};
    e.waypoints[0] = Waypoint{"Rally", Location{SystemId(2), Sector{3, 4}}, 1};
    // Slot 9 has just a name, while slot 0 is filled completely. The slots between stay at their
    // defaults and must be carried as well, or this one would come back in the wrong place.
    e.waypoints[9].name = "Unset";
    e.design_types = {"Attack Ship", "Colony Ship"};
    e.colony_types = {"Mining"};
    e.queue_types = {QueueType{"Defence", {QueueItem{1, -1, 4, 2, {10, 0, 0}}}}};
    e.strategies = {Strategy{"Cautious", {StrategySetting{"Break Off", "TRUE"}}}, Strategy{"Empty", {}}};
    e.repair_priorities = {"Ships"};
    e.designs = {0, 3};
    // This entry leaves the classic fields at their defaults and fills the plain texts. The next
    // one does the reverse, so together they cover both groups.
    LogEntry plain;
    plain.turn = 12;
    plain.category = 1;
    plain.title = "Research";
    plain.text = "A new level.";
    plain.subject = "research:3";
    plain.go_to = 2;
    LogEntry classic;
    classic.turn = 11;
    classic.location = Location{SystemId(0), Sector{6, 7}};
    classic.message = 3;
    classic.classic_kind = 36;
    classic.classic_owner = 2;
    classic.classic_system = 9;
    classic.classic_sector = 40;
    classic.date_read = 24011;
    // The largest value that 16 unsigned bits can hold; read as signed, it would become -1.
    classic.picture_key = 65535;
    classic.other_empire = EmpireId(0);
    classic.event_notice = 1;
    classic.event_kind = 3;
    classic.tech_area = 12;
    classic.battle_number = 2;
    // The first section has one ship and one survivor, the second is left at its defaults, so
    // nested lists are covered both with and without entries.
    classic.sections = {LogSection{1, 1, {LogShip{"Sword", "DN", 40000}}, {LogSurvivor{"Sword", 30}}},
                        LogSection{}};
    e.turn_log = {plain, classic};
    // The first entry has a location and the second has none, which covers both states of the
    // optional field.
    e.history = {HistoryEntry{3, EmpireId(0), "Met the Oru.", Location{SystemId(1), Sector{2, 2}}},
                 HistoryEntry{4, EmpireId::none(), "Founded a colony.", std::nullopt}};
    // The same figures go into the empire's own statistics and into those kept about empire 0.
    // Formats before 10 carry the former but not the latter.
    EmpireStats stats;
    stats.turn = 10;
    // A million millions needs more than 32 bits.
    stats.score = 1'000'000'000'000;
    stats.production = {1, 2, 3};
    stats.bases = 4;
    e.statistics = {stats};
    e.others_statistics = {OtherEmpireStats{EmpireId(0), stats}};
    e.experience = 31;
    e.fleets_created = 6;
    e.ai_state = 2;
    e.turns_in_state = 8;
    e.ai_minimal_changes = 1;
    e.ai_memory.attack_targets = {SystemId(2)};
    e.ai_memory.staging_system = SystemId(1);
    // The none id is a real entry here and must keep its place, so the list comes back with two
    // elements.
    e.ai_memory.systems_to_defend = {SystemId(0), SystemId::none()};
    e.ai_memory.after_attack_timer = 3;
    e.ai_memory.systems_to_leave = {1};
    e.ai_memory.systems_to_attack = {2, 0};
    e.ai_memory.mines_met = 1;
    e.ai_memory.designs_met = {{3, 11}};
    e.ai_difficulty = 2;
    e.last_player_turn = LastPlayerTurn{1, 12, 3, {4, 0}, 19};
    e.ministers_on = 1;
    e.minister_areas = 0x1F;
    e.minister_style = "Aggressive";
    e.use_race_style = 1;
    e.new_vehicles_under_minister = 1;
    e.clear_orders_on_encounter = 2;
    e.avoid_tagged_minefields = 0;
    e.avoid_restricted_systems = 0;
    e.choose_colony_type = 0;
    e.colony_type_choices = {3, 4};
    e.interface_settings = sampleInterface();
    e.computer_player = ComputerPlayer{ComputerPlayerKind::Script, "mymod", "Hunter", 0};
    // Script memory is a text to the codec, and its quotes must come back exactly as they are
    // here.
    e.script_memory = "{\"plan\":1}";
    e.script_player_failures.turn = 12;
    e.script_player_failures.failures = 2;
    // The second note has -1 where the first has 42. Both notes are lost below format 12.
    e.script_notes = {ScriptNote{11, "object", 42, "staging here"}, ScriptNote{12, "plan", -1, "expand"}};
    e.mod_data = {{"mymod", "{\"x\":1}"}};
    return e;
}

// What a reader of `version` makes of an interface written from `full`.
inline InterfaceOptions interfaceAsReadAt(InterfaceOptions full, std::uint32_t version) {
    // An untouched interface supplies the default that a reader leaves in a field it finds no
    // bytes for.
    InterfaceOptions const fresh;
    if (version < 8) {
        full.designs_hide_obsolete = fresh.designs_hide_obsolete;
        full.designs_stats_view = fresh.designs_stats_view;
    }
    // Format 9 skips the block above and enters this one: designs_hide_obsolete keeps its 1, while
    // designs_tab goes from 3 back to its default. Format 7 goes through both.
    if (version < 10) {
        full.scenario_page = fresh.scenario_page;
        full.designs_tab = fresh.designs_tab;
        full.empires_tab = fresh.empires_tab;
        full.galaxy_map_names = fresh.galaxy_map_names;
        full.galaxy_map_distances = fresh.galaxy_map_distances;
        full.cargo_step = fresh.cargo_step;
        full.units_step = fresh.units_step;
        full.set_queue_tab = fresh.set_queue_tab;
        full.colonies_tab = fresh.colonies_tab;
    }
    return full;
}

// What a reader of `version` makes of an empire written from `full`; the
// fleet counter of older formats is the state reader's to derive.
inline Empire empireAsReadAt(Empire full, std::uint32_t version) {
    Empire const fresh;
    // At format 7 the second sample entry keeps its turn 11, its location and its message 3 but
    // loses kind 36, its sections and the other fields reset here. The first entry never set these
    // fields and stays as it was.
    if (version < 8) {
        LogEntry const plain;
        // The loop goes through edit() to get entries it can assign to. The log belongs to the
        // copy passed in, not to the caller's sample.
        for (LogEntry& entry : full.turn_log.edit()) {
            entry.classic_kind = plain.classic_kind;
            entry.classic_owner = plain.classic_owner;
            entry.classic_system = plain.classic_system;
            entry.classic_sector = plain.classic_sector;
            entry.date_read = plain.date_read;
            entry.picture_key = plain.picture_key;
            entry.other_empire = plain.other_empire;
            entry.event_notice = plain.event_notice;
            entry.event_kind = plain.event_kind;
            entry.tech_area = plain.tech_area;
            entry.battle_number = plain.battle_number;
            entry.sections = plain.sections;
        }
    }
    // Stands outside the version checks because interfaceAsReadAt has its own limits, at 8 and 10.
    full.interface_settings = interfaceAsReadAt(full.interface_settings, version);
    if (version < 9) {
        full.computer_player = fresh.computer_player;
        full.script_memory = fresh.script_memory;
        full.script_player_failures = fresh.script_player_failures;
        full.mod_data = fresh.mod_data;
    }
    // The exchanges are reset alone; trade, storage capacity and the other economy fields are
    // still compared at formats below 10.
    if (version < 10) {
        full.economy.exchanges = fresh.economy.exchanges;
        full.others_statistics = fresh.others_statistics;
        full.queue_types = fresh.queue_types;
    }
    if (version < 11) full.fleets_created = fresh.fleets_created;
    // Format 11 is still too old for the notes, so both sample notes disappear there while the
    // fleet counter of 6 is kept.
    if (version < 12) full.script_notes = fresh.script_notes;
    return full;
}

inline GameOptions sampleOptions() {
    GameOptions o;
    o.quadrant_type = "Spiral";
    // The number of systems and the size code after it differ, as do the budgets further down (1
    // to 6), so that neighbouring fields cannot be exchanged unnoticed.
    o.systems = 40;
    o.quadrant_size = 2;
    o.all_warp_points_connected = false;
    o.no_warp_points = true;
    o.finite_resources = true;
    o.event_frequency = 3;
    o.max_event_severity = 0;
    o.tech_cost = 2;
    o.start_tech_level = 1;
    o.tech_areas_allowed = {0, 1, 2};
    o.starting_resources = {1, 2, 3};
    o.racial_points = 3000;
    o.home_planet_value = 2;
    o.starting_planets = 20;
    o.all_planets_same_size = false;
    o.same_system_allowed = true;
    o.evenly_distributed = false;
    o.complete_tech_tree = true;
    o.allow_intel = false;
    o.team_mode = true;
    o.allow_surrender = false;
    o.score_display = 2;
    o.max_ships_per_player = 500;
    o.max_units_per_player = 10;
    o.ai_difficulty = 0;
    o.ai_bonus = 3;
    o.victory.score = true;
    // Above the 32-bit range, so a narrowed score limit would not come back equal.
    o.victory.score_value = 123'456'789'012;
    o.victory.years = true;
    // 250, like the 40 and 0 turns below, is a multiple of ten, so it passes unchanged through the
    // formats that store whole years.
    o.victory.years_turns = 250;
    o.victory.percent_of_second_value = 150;
    o.victory.tech_percent = true;
    o.victory.peace_turns = 40;
    o.victory.delay = true;
    o.victory.delay_turns = 0;
    o.simultaneous = true;
    o.option_flags = {1, 0, 1};
    o.players_save_map = true;
    o.autosave_turns = 5;
    o.ai_sees_everything = true;
    o.ai_planning_budget = 1;
    o.ai_call_budget = 2;
    o.ai_memory_limit = 3;
    // Two options of the same mod must remain separate entries in this order, and the -4 must keep
    // its sign.
    o.mod_options = {ModOption{"mymod", "", -4}, ModOption{"mymod", "hard", 1}};
    o.rules_hook_budget = 4;
    o.rules_turn_budget = 5;
    o.mod_data_limit = 6;
    return o;
}

inline GameOptions optionsAsReadAt(GameOptions full, std::uint32_t version) {
    GameOptions const fresh;
    if (version < 9) {
        full.ai_sees_everything = fresh.ai_sees_everything;
        full.ai_planning_budget = fresh.ai_planning_budget;
        full.ai_call_budget = fresh.ai_call_budget;
        full.ai_memory_limit = fresh.ai_memory_limit;
        full.mod_options = fresh.mod_options;
        full.rules_hook_budget = fresh.rules_hook_budget;
        full.rules_turn_budget = fresh.rules_turn_budget;
        full.mod_data_limit = fresh.mod_data_limit;
    }
    // Ten turns make a year, and the integer division drops the rest: 257 turns would be stored as
    // 25 years and read back as 250. The division has to come before the multiplication, or
    // nothing would be rounded.
    if (version < 10) {
        // Years on the wire: the turns of a part year are lost.
        full.victory.years_turns = full.victory.years_turns / 10 * 10;
        full.victory.peace_turns = full.victory.peace_turns / 10 * 10;
        full.victory.delay_turns = full.victory.delay_turns / 10 * 10;
    }
    return full;
}

inline Galaxy sampleGalaxy() {
    Galaxy g;
    // Width and height differ, so exchanging them would show.
    g.width = 20;
    g.height = 15;
    g.quadrant_type = "Standard";
    System a;
    a.id = SystemId(0);
    a.name = "Aldar";
    a.x = 3;
    a.y = -1;
    a.type = 2;
    a.physical_type = "Nebula";
    a.abilities = {Ability{"Sector - Sight Obscuration", "Hides ships.", "1", ""}};
    // The ids are not in ascending order, so a codec that sorted the list would be caught.
    a.objects = {ObjectId(1), ObjectId(0)};
    System b;
    b.id = SystemId(1);
    b.name = "Brin";
    // Each system stands at the position given by its id, and the objects at the end follow the
    // same rule.
    g.systems = {a, b};
    Object star;
    star.id = ObjectId(0);
    star.slot = 4;
    star.kind = kObjectStar;
    star.system = SystemId(0);
    star.name = "Aldar";
    star.star_age = "Young";
    star.star_color = "White";
    star.star_luminosity = "Bright";
    // The kind is not set here, unlike in the star and the warp point, so the planet relies on the
    // default of Object.
    Object planet;
    planet.id = ObjectId(1);
    planet.slot = 2;
    planet.system = SystemId(0);
    planet.sector = Sector{2, 11};
    planet.sector_type = 3;
    planet.name = "Aldar I";
    // A filled ability is followed by a default one, which must still be counted and read back.
    planet.abilities = {Ability{"Ancient Ruins", "", "1", "2"}, Ability{}};
    planet.size = "Large";
    planet.surface = "Rock";
    planet.atmosphere = "Oxygen";
    // 0.1 has no exact binary form, so comparing equal after a round trip needs the stored value
    // back without any rounding.
    planet.conditions = 0.1;
    planet.minerals = 120;
    planet.organics = -3;
    planet.radioactives = 90;
    Object warp;
    warp.id = ObjectId(2);
    warp.kind = kObjectWarpPoint;
    warp.system = SystemId(1);
    // Refers by id to the star, which belongs to the other system; the link must come back as the
    // same number.
    warp.destination = ObjectId(0);
    g.objects = {star, planet, warp};
    return g;
}

}  // namespace vastrel::game::test
