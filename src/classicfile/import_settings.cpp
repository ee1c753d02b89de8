/*
 * Brings the date, random seed, game options and victory conditions of a classic save into the
 * engine's state, and checks that the save fits the loaded data set. A different number of tech
 * areas is an error that ends the checks, while differing file checksums only leave a note for the
 * player. Option choices are brought into range by classicLevel, and some are then turned into
 * amounts through small tables. importOptions calls importAllowedTechAreas, which compares the
 * save's list of names with the loaded rules.
 */
#include "classicfile/data_checksums.h"
#include "classicfile/save_importer.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>

namespace vastrel::classicfile {

namespace {

// The table's length sets the highest level passed to classicLevel, so table and range cannot
// drift apart. The result is used as an index without another check and has to lie between 0 and N
// - 1.
template <std::size_t N>
std::int64_t fromTable(std::uint8_t choice, std::array<std::int64_t, N> const& table) {
    return table[static_cast<std::size_t>(classicLevel(choice, static_cast<std::int32_t>(N) - 1))];
}

}  // namespace

void SaveImporter::importDateAndChecks() {
    state_.turn = save_.prologue.date - kClassicStartDate;
    // Zero and negative seeds become 0, since a negative one would turn into a huge number in the
    // unsigned type. The random state is made from the stored seed and must follow it.
    state_.seed = save_.globals.seed > 0 ? static_cast<std::uint64_t>(save_.globals.seed) : 0U;
    state_.random_state = game::RandomState::fromSeed(state_.seed);
    state_.mods = rules_.mods;

    // Tech levels are matched to areas by position, so a different count leaves no way to pair
    // them. Every empire is tested, and the first that differs gives the message.
    std::size_t const areas = rules_.techAreas.size();
    for (ClassicEmpireRecord const& empire : save_.empires) {
        if (empire.tech_levels.size() != areas) {
            setFirstError(core::format("the empires know {} tech areas; the data set has {}: the save was made with another data set",
                                       empire.tech_levels.size(), areas));
            return;
        }
    }

    auto const& saved = save_.options.data_checksums;
    // With no checksum set there is nothing to compare, and a note would name every file.
    if (std::all_of(saved.begin(), saved.end(), [](std::int32_t sum) { return sum == 0; })) return;
    auto const loaded = dataChecksums(rules_);
    // Failing to compute the sums is not an error for the import; the comparison is just left out.
    if (!loaded.ok()) return;
    std::string differing;
    for (std::size_t f = 0; f < kChecksumFiles; ++f) {
        if (saved[f] == loaded.value().sums[f]) continue;
        if (!differing.empty()) differing += ", ";
        differing += checksumFileNames()[f];
    }
    if (differing.empty()) return;
    addNote(notes_, core::format("The game was saved with data files that differ from the loaded ones ({}): positions in them may mean "
                                 "other things here.",
                                 differing));
    addDetail(notes_, core::format("data-set checksums differ for {}", differing));
}

// Only an area that can be removed may be switched off, and only when the save does not name it.
// With three areas of which the second is removable and unnamed, the flags are 1, 0, 1. If nothing
// is switched off the list is left empty, which stands for all areas allowed.
void SaveImporter::importAllowedTechAreas() {
    std::vector<std::uint8_t> allowed(rules_.techAreas.size(), 1);
    bool all = true;
    for (std::size_t i = 0; i < rules_.techAreas.size(); ++i) {
        game::TechArea const& area = rules_.techAreas[i];
        if (!area.canBeRemoved) continue;
        bool const named = std::any_of(save_.options.allowed_tech_areas.begin(), save_.options.allowed_tech_areas.end(),
                                       [&](std::string const& name) { return datafile::sameName(name, area.name); });
        if (!named) {
            allowed[i] = 0;
            all = false;
        }
    }
    if (all) {
        state_.options.tech_areas_allowed.clear();
    } else {
        state_.options.tech_areas_allowed = std::move(allowed);
    }
}

void SaveImporter::importOptions() {
    ClassicGameOptions const& c = save_.options;
    game::GameOptions& o = state_.options;
    // The type is numbered from 1 in the save and kept by name here. An unknown number leaves the
    // name the options already had, and the galaxy then gets the same one.
    if (c.quadrant_type >= 1 && c.quadrant_type <= rules_.quadrantTypes.size()) {
        o.quadrant_type = rules_.quadrantTypes[c.quadrant_type - 1].name;
    }
    state_.galaxy.quadrant_type = o.quadrant_type;
    o.quadrant_size = classicLevel(c.quadrant_size, 2);
    o.all_warp_points_connected = c.all_warp_points_connected;
    o.no_warp_points = c.no_warp_points;
    o.warp_points_anywhere = c.warp_points_anywhere;
    o.all_systems_seen = c.all_systems_seen;
    o.omnipresent = c.omnipresent;
    o.finite_resources = c.finite_resources;
    o.all_planets_same_size = c.same_size_planets;
    o.event_frequency = classicLevel(c.event_frequency, 3);
    o.max_event_severity = classicLevel(c.event_severity, 3);
    o.tech_cost = classicLevel(c.technology_cost, 2);
    importAllowedTechAreas();
    // One choice sets all three resources alike.
    std::int64_t const resources = fromTable(c.starting_resources, std::array<std::int64_t, 3>{5000, 20000, 100000});
    o.starting_resources = {resources, resources, resources};
    o.home_planet_value = classicLevel(c.home_planet_value, 2);
    o.starting_planets = static_cast<std::int32_t>(fromTable(c.starting_planets, std::array<std::int64_t, 4>{1, 3, 5, 10}));
    o.same_system_allowed = c.same_system;
    o.evenly_distributed = c.evenly_distributed;
    o.score_display = classicLevel(c.score_display, 2);
    o.start_tech_level = classicLevel(c.starting_tech_level, 2);
    o.racial_points = static_cast<std::int32_t>(fromTable(c.racial_points, std::array<std::int64_t, 4>{0, 2000, 3000, 5000}));
    o.ai_difficulty = classicLevel(c.computer_difficulty, 2);
    // Choices 0 and 1 both mean 0 here, and 3 becomes 2.
    o.ai_bonus = c.computer_bonus == 0 ? 0 : c.computer_bonus - 1;
    o.max_units_per_player = c.maximum_units;
    o.max_ships_per_player = c.maximum_ships;
    o.team_mode = c.team_mode;
    o.no_tactical_combat = c.no_tactical_combat;
    o.complete_tech_tree = c.complete_tech_tree;
    o.allow_gifts = c.gifts;
    o.allow_tech_trades = c.tech_trades;
    o.allow_intel = c.intelligence;
    o.no_ruins = c.no_ruins;
    o.allow_surrender = c.surrender;
    o.only_breathable = c.only_breathable;
    o.only_home_type = c.only_home_type;
    o.players_save_map = c.save_map;
    o.autosave_turns = c.autosave;
    o.simultaneous = c.simultaneous;

    ClassicVictory const& v = save_.victory;
    game::VictoryConditions& w = o.victory;
    w.score = v.score_on;
    w.score_value = v.score;
    w.years = v.years_on;
    w.years_turns = v.years;
    w.percent_of_second = v.percent_on;
    w.percent_of_second_value = v.percent;
    w.tech_percent = v.technology_on;
    w.tech_percent_value = v.technology;
    w.peace = v.peace_on;
    w.peace_turns = v.peace;
    w.delay = v.delay_on;
    w.delay_turns = v.delay;
    // A negative count would make no sense as a number of turns and is held at 0.
    state_.peaceful_turns = v.peaceful_turns < 0 ? 0 : v.peaceful_turns;
    state_.last_turn = v.completed ? 1 : 0;

    // Not kept: the master password is held in clear in the file.
    if (!c.game_master_password.empty()) countNote("the game master password");
    if (c.cheat_codes) countNote("cheat codes allowed");
}

}  // namespace vastrel::classicfile
