/*
 * Builds the game's empires from the classic empire records, in player order. importEmpires runs
 * importEmpire for each record and then importIntelligence as a second pass, so that project
 * targets are checked against the full list of empires. Once firstError_ is set, the loops stop
 * before the next empire. Smaller mismatches are replaced by a default or dropped, many with a
 * counted note. The current turn has to be in state_ before this runs, since treaty and war turns
 * are worked out from it.
 */
#include "classicfile/classic_numbers.h"
#include "classicfile/classic_version.h"
#include "classicfile/empire_option_positions.h"
#include "classicfile/interface_options_import.h"
#include "classicfile/save_importer.h"
#include "classicfile/strategy_import.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/ai/data/race_ai_load.h"
#include "game/combat/strategies.h"
#include "game/commands/checks/clean_name.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"
#include "net/password_work.h"
#include "net/verifier.h"

#include <algorithm>
#include <string>

namespace vastrel::classicfile {

namespace {

constexpr std::uint8_t kNoContactTreaty = 3;
// A larger counter is taken to mean that there is no war to remember, so last_war_turn keeps its
// default.
constexpr std::int32_t kLongestRememberedWar = 998;

}  // namespace

// Returns false only when a research area cannot be resolved, and then the empire is not appended.
// Other errors are recorded through setFirstError while the conversion goes on, and the loop in
// importEmpires stops afterwards.
bool SaveImporter::importEmpire(std::size_t i, ClassicEmpireRecord const& r) {
    std::string const subject = core::format("empire {} ({})", i + 1, r.empire_name);
    // Player numbers count from 1 and must match the position, because other records refer to
    // empires by that number: the record at index 0 has to be player 1.
    if (r.player_number != i + 1) setFirstError(core::format("{} has player number {}", subject, r.player_number));
    game::Empire e;
    e.id = game::EmpireId{static_cast<std::int32_t>(i)};
    e.name = r.empire_name;
    e.empire_type = r.empire_type;
    e.leader_title = r.leader_title;
    e.leader_name = r.leader_name;
    e.email = game::cleanName(r.email);
    e.color = game::empireColor(i);
    // The neutral kind is only for computer empires. A neutral empire played by a human stays
    // human in kind and has the neutral flag on the next line set instead.
    e.kind = !r.computer_controlled ? game::kEmpireHuman : (r.neutral ? game::kEmpireNeutral : game::kEmpireComputer);
    e.neutral = !r.computer_controlled && r.neutral ? 1 : 0;
    e.alive = r.destroyed ? 0 : 1;

    // Race.
    game::RacePreset const* preset = rules_.findRacePreset(r.race_folder);
    game::Race& race = e.race;
    // An installed preset gives its own spelling of the folder. Without one, the name from the
    // file is kept and has to pass the test below.
    race.style = preset != nullptr ? preset->folder : r.race_folder;
    race.name = preset != nullptr && !preset->name.empty() ? preset->name : r.empire_name;
    race.biology = r.biology;
    race.society = r.society;
    race.history = r.history;
    race.demeanor = r.demeanor;
    race.design_name_file = r.ship_name_file;
    bool const badStyle = !race.style.empty() && !isPlainComponent(race.style);
    bool const badNames = !race.design_name_file.empty() && !isPlainComponent(race.design_name_file);
    // One bad name replaces both: the style is cleared, and the design names come from the preset,
    // or from nowhere if there is none.
    if (badStyle || badNames) {
        race.style.clear();
        race.design_name_file = preset != nullptr ? preset->designNameFile : std::string();
        countNote("race styles that are not folder names (generic art used)");
    }
    race.atmosphere = std::string(atmosphereOf(r.atmosphere));
    race.native_surface = std::string(surfaceOf(r.surface));
    // Without a matching name the first model stays. The loop does not stop at a match, so the
    // later of two equal names counts.
    race.happiness_model = 0;
    for (std::size_t h = 0; h < rules_.happinessModels.size(); ++h) {
        if (rules_.happinessModels[h].name == r.happiness_type) race.happiness_model = static_cast<std::int32_t>(h);
    }
    // Culture 0 names no record, so it is handled here and not by the reference check, which would
    // look for a record number.
    if (r.culture == 0) {
        race.culture = 0;
        countNote("empires without a culture (given the first)");
    } else if (auto const culture = checkRecordReference(r.culture, rules_.cultures.size(), "Cultures.txt", subject)) {
        race.culture = static_cast<std::int32_t>(*culture);
    }
    race.traits.clear();
    // The file has one flag per trait and the game a list of trait indexes: flags on, off, on
    // become 0 and 2.
    for (std::size_t t = 0; t < r.traits.size(); ++t) {
        if (r.traits[t]) race.traits.push_back(static_cast<std::int32_t>(t));
    }
    // The game's array must be at least as long as the classic one, as std::copy does not check
    // the destination.
    std::copy(r.characteristics.begin(), r.characteristics.end(), race.characteristics.begin());
    if (!r.art_folder.empty() && !datafile::sameName(r.art_folder, r.race_folder)) countNote("empires whose art came from another race");
    if (!r.emblem_folder.empty()) countNote("rebel empires' own emblems");

    // The password is held in clear in the file: it becomes a verifier of
    // this game and is never kept.
    std::string const password = classicPasswordText(r.password);
    if (!password.empty()) {
        // Failed password work becomes the import's error text, so the exception does not leave
        // the importer.
        try {
            e.password_check = net::makeVerifier(password, gameId_);
        } catch (net::PasswordWorkError const& error) {
            setFirstError(error.what());
        }
        countNote("passwords (type them in lower case in Vastrel)");
    }

    // Economy and research.
    e.stored = game::Resources{r.stored_resources[0], r.stored_resources[1], r.stored_resources[2]};
    e.research.points = r.research_points;
    e.intelligence.points = r.intelligence_points;
    e.research.repeat = r.research_repeat ? 1 : 0;
    e.research.spend_evenly = r.research_evenly ? 1 : 0;
    e.research.unique_areas.assign(r.unique_areas.begin(), r.unique_areas.end());
    e.research.tech_levels.assign(r.tech_levels.begin(), r.tech_levels.end());
    for (ClassicResearchProject const& project : r.research_projects) {
        auto const area = checkRecordReference(project.area, rules_.techAreas.size(), "TechArea.txt", subject + " research");
        // Gives up before the empire reaches state_.empires.
        if (!area) return false;
        e.research.queue.push_back({static_cast<std::int32_t>(*area), project.spent});
        if (project.weight != 2) countNote("research projects with a share weight other than 2");
    }

    // Relations toward every empire of the save, its own included.
    std::size_t const empires = save_.empires.size();
    // One relation for each empire of the save, so that an empire's index finds its relation
    // directly. The politics, anger and war arrays of the record must be at least that long.
    e.relations.assign(empires, game::Relation{});
    for (std::size_t j = 0; j < empires; ++j) {
        game::Relation& relation = e.relations[j];
        ClassicPolitics const& politics = r.politics[j];
        // An empire has no contact with itself, whatever the file says. Without contact the treaty
        // is None and the stored treaty byte is not translated.
        relation.contact = j != i && politics.treaty != kNoContactTreaty ? 1 : 0;
        game::Treaty const treaty = relation.contact != 0 ? treatyOf(politics.treaty) : game::Treaty::None;
        relation.treaty = static_cast<std::uint8_t>(treaty);
        relation.remembered_treaty = relation.treaty;
        relation.dominant = politics.dominant ? 1 : 0;
        relation.trade_turns = politics.trade_counter;
        // The current turn is used as the start of the treaty, since nothing else is read for it
        // here.
        relation.treaty_turn = state_.turn;
        relation.anger = r.anger[j];
        relation.turns_since_war = r.turns_since_war[j];
        // At turn 120 a counter of 20 gives war turn 100.
        if (r.turns_since_war[j] <= kLongestRememberedWar) relation.last_war_turn = state_.turn - r.turns_since_war[j];
    }

    // Home and places.
    e.home_system = game::SystemId{checkSystemReference(r.home_system, subject + " home system")};
    e.home_sector = sectorOf(r.home_sector);
    for (std::uint8_t system : r.systems_to_avoid) {
        std::int32_t const checked = checkSystemReference(system, subject + " systems to avoid");
        if (checked >= 0) e.systems_to_avoid.push_back(game::SystemId{checked});
    }
    for (ClassicMineFieldTag const& tag : r.tagged_mine_fields) {
        std::int32_t const checked = checkSystemReference(tag.system, subject + " tagged mine fields");
        if (checked >= 0) e.tagged_minefields.push_back(game::Location{game::SystemId{checked}, sectorOf(tag.sector)});
    }
    for (std::size_t w = 0; w < kClassicWaypoints; ++w) {
        ClassicWaypoint const& classic = r.waypoints[w];
        game::Waypoint& waypoint = e.waypoints[w];
        waypoint.name = classic.name;
        // System 0 marks an unused waypoint. Its name is still kept, but it is not marked as set
        // and gets no location.
        if (classic.system == 0) continue;
        waypoint.set = 1;
        waypoint.location.system = game::SystemId{checkSystemReference(classic.system, subject + " waypoints")};
        waypoint.location.sector = sectorOf(classic.sector);
    }

    // Lists.
    e.design_types = r.design_types;
    // Saves before 1.51 get these two types added. They go at the end so that the positions of the
    // types from the file do not change.
    if (!versionAtLeast(save_.version, "1.51")) {
        e.design_types.edit().push_back("Anti-Planet Drone");
        e.design_types.edit().push_back("Anti-Ship Drone");
    }
    e.colony_types = r.colony_types;
    e.repair_priorities = r.repair_priorities;
    for (ClassicStrategy const& strategy : r.strategies) e.strategies.edit().push_back(strategyFromClassic(strategy));
    // Keeps the list from being empty: importDesigns falls back to strategy index 0, which has to
    // exist.
    if (e.strategies.empty()) e.strategies.edit().push_back(game::combat::defaultStrategy("Default"));

    // The computer player.
    e.experience = r.experience;
    // States count from 1 in the file, so 5 becomes 4, while 0 and 1 both become 0.
    e.ai_state = r.state == 0 ? 0 : r.state - 1;
    e.turns_in_state = r.turns_in_state;
    e.ai_memory.after_attack_timer = r.after_attack_timer;
    e.ai_memory.staging_system = game::SystemId{checkSystemReference(r.staging_system, subject)};
    e.ai_memory.secured_system = game::SystemId{checkSystemReference(r.secured_system, subject)};
    for (std::uint8_t system : r.systems_to_defend) {
        std::int32_t const checked = checkSystemReference(system, subject);
        if (checked >= 0) e.ai_memory.systems_to_defend.push_back(game::SystemId{checked});
    }
    for (std::uint8_t system : r.attack_targets) {
        std::int32_t const checked = checkSystemReference(system, subject);
        if (checked >= 0) e.ai_memory.attack_targets.push_back(game::SystemId{checked});
    }
    // Difficulties 1, 2 and 3 become 0, 1 and 2. A missing value of 0 gives 0, and anything above
    // 3 is held to 2.
    e.ai_difficulty = r.difficulty == 0 ? 0 : std::min<std::int32_t>(r.difficulty, 3) - 1;

    // Ministers; a style that is not installed would name no files.
    e.minister_style = r.minister_style;
    if (!e.minister_style.empty()) {
        std::vector<std::string> const installed = game::ai::installedMinisterStyles(rules_);
        bool const known = std::any_of(installed.begin(), installed.end(),
                                       [&](std::string const& style) { return datafile::sameName(style, e.minister_style); });
        if (!known) {
            e.minister_style.clear();
            countNote("minister styles that are not installed (the race's own used)");
        }
    }
    e.use_race_style = r.race_minister_style ? 1 : 0;
    e.minister_areas = 0;
    for (std::size_t k = 0; k < kClassicMinisters; ++k) {
        // Minister k becomes bit k: ministers 0 and 3 give 1 + 8 = 9.
        if (r.ministers[k]) e.minister_areas |= std::uint32_t{1} << k;
    }
    e.new_vehicles_under_minister = r.ministers_for_new_vehicles ? 1 : 0;
    e.ai_minimal_changes = r.no_changes ? 1 : 0;

    // Options.
    using namespace option;
    auto const& options = r.options.values;
    // Clearing on any empire is the wider choice and wins when both options are set.
    e.clear_orders_on_encounter = options[kClearOnAny] != 0 ? game::kClearOrdersOnAnyEmpire : (options[kClearOnEnemy] != 0 ? 1 : 0);
    e.avoid_tagged_minefields = options[kAvoidTaggedMineFields] != 0 ? 1 : 0;
    e.avoid_restricted_systems = options[kAvoidRestrictedSystems] != 0 ? 1 : 0;
    e.choose_colony_type = options[kChooseColonyType] != 0 ? 1 : 0;
    e.interface_settings = interfaceOptionsFromClassic(r.options);

    // Records are added in order and the loop stops on failure, so the place in state_.empires
    // equals the id set above.
    state_.empires.push_back(std::move(e));
    return true;
}

// Relies on state_.empires and save_.empires having the same order, as both are read with the
// index m.
void SaveImporter::importIntelligence() {
    std::size_t const empires = state_.empires.size();
    for (std::size_t m = 0; m < empires && firstError_.empty(); ++m) {
        ClassicEmpireRecord const& r = save_.empires[m];
        game::Empire& e = state_.empires[m];
        e.intelligence.repeat = r.intelligence_repeat ? 1 : 0;
        e.intelligence.spend_evenly = r.intelligence_evenly ? 1 : 0;
        std::string const subject = core::format("empire {} intelligence", m + 1);
        for (ClassicIntelligenceProject const& project : r.intelligence_projects) {
            auto const index = checkRecordReference(project.project, rules_.intelProjects.size(), "IntelProjects.txt", subject);
            if (!index) return;
            game::IntelItem item;
            item.project = static_cast<std::int32_t>(*index);
            // With 4 empires, targets 1 to 4 become 0 to 3, and any other number becomes -1.
            item.target_empire = project.target_empire >= 1 && project.target_empire <= empires ? project.target_empire - 1 : -1;
            item.progress = project.spent;
            // Has to come before the push_back: the queue's size is then the index the new item
            // will get. The raw target number is stored with the empire and that index.
            pendingIntelTargets_.push_back({m, e.intelligence.queue.size(), project.specific_target});
            e.intelligence.queue.push_back(item);
        }
    }
}

void SaveImporter::importEmpires() {
    if (!firstError_.empty()) return;
    // Verifiers are made with the game id, so a save with passwords needs one. A password that is
    // empty once trimmed does not count, and a save without passwords goes through with id 0.
    if (gameId_ == 0) {
        bool const anyPassword = std::any_of(save_.empires.begin(), save_.empires.end(),
                                             [](ClassicEmpireRecord const& r) { return !trimmedBlanks(r.password).empty(); });
        if (anyPassword) {
            setFirstError("the game has no id for its passwords");
            return;
        }
    }
    for (std::size_t i = 0; i < save_.empires.size() && firstError_.empty(); ++i) {
        if (!importEmpire(i, save_.empires[i])) return;
    }
    importIntelligence();
}

}  // namespace vastrel::classicfile
