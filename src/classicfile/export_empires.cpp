// Every empire of the game as one classic empire record. What the record
// cannot hold is held to its fields or replaced by fixed rules and counted.

#include "classicfile/classic_numbers.h"
#include "classicfile/empire_option_positions.h"
#include "classicfile/save_exporter.h"

#include "datafile/names.h"
#include "game/abilities/ability_totals.h"
#include "game/combat/strategies.h"
#include "game/diplomacy/effect_kinds.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"

#include <array>
#include <string_view>

namespace vastrel::classicfile {

namespace {

// Written as the specific target of an intelligence project that has none, or whose target has no
// classic number.
constexpr std::int32_t kNoSpecificTarget = 60000;
}  // namespace

// Appends one record per engine empire, in state order. The fleet and vehicle numbering is read on
// the way, so it has to be filled before this runs.
void SaveExporter::exportEmpires() {
    for (game::Empire const& empire : state_.empires) save_.empires.push_back(exportEmpire(empire));
}

// Fills the record from top to bottom, with helpers for research, politics, log and fleets writing
// into the same r. Later steps reuse earlier results: the turn-end place takes the home place and
// exportFleets takes the player number, so those fields must be set first.
ClassicEmpireRecord SaveExporter::exportEmpire(game::Empire const& empire) {
    ClassicEmpireRecord r;
    game::Race const& race = empire.race;
    r.leader_name = text(empire.leader_name);
    r.leader_title = text(empire.leader_title);
    r.empire_name = text(empire.name);
    r.empire_type = text(empire.empire_type);
    // Engine empires count from 0 and classic players from 1, so empire 0 becomes player 1. That
    // leaves 0 free to mean no empire, as in the target of an intelligence project.
    r.player_number = static_cast<std::uint8_t>(empire.id.value + 1);
    r.computer_controlled = !empire.isHuman();
    r.race_minister_style = empire.use_race_style != 0;
    r.race_folder = text(race.style);
    r.art_folder = r.race_folder;
    r.ship_name_file = text(race.design_name_file);
    r.home_system = systemNumber(empire.home_system.value);
    r.home_sector = sectorCode(empire.home_sector);

    std::optional<std::uint8_t> const atmosphere = atmosphereCode(race.atmosphere);
    if (!atmosphere) countNote("races breathing an atmosphere the original lacks (written as Oxygen)");
    // An atmosphere without a classic code falls back to a real code and not to 0, because the
    // code also picks an entry of the breathes flags below.
    r.atmosphere = atmosphere.value_or(kClassicOxygen);
    r.surface = surfaceCode(race.native_surface);
    r.biology = text(race.biology);
    r.society = text(race.society);
    r.history = text(race.history);
    r.demeanor = text(race.demeanor);
    // The model is an index into the rules. A negative or too large one leaves the happiness type
    // as the record was created.
    if (race.happiness_model >= 0 && static_cast<std::size_t>(race.happiness_model) < rules_.happinessModels.size()) {
        r.happiness_type = text(rules_.happinessModels[static_cast<std::size_t>(race.happiness_model)].name);
    }
    r.experience = empire.experience;
    r.neutral = empire.kind == game::kEmpireNeutral || empire.neutral != 0;
    std::int32_t const difficulty = empire.ai_difficulty;
    // Levels 0 to 2 become 1 to 3. Anything higher also gives 3, and a negative level gives the
    // middle value: -1 becomes 2, 0 becomes 1, 5 becomes 3.
    r.difficulty = static_cast<std::uint8_t>(difficulty < 0 ? 2 : difficulty > 2 ? 3 : difficulty + 1);
    // Both percentages come from the rule settings and not from the empire, so each exported
    // empire carries the same pair.
    r.maintenance_percent = clampToField<std::uint8_t>(rules_.settings.integer("Empire Starting Percent Maint Cost", 25));
    r.reproduction_percent = clampToField<std::uint8_t>(rules_.settings.integer("Empire Starting Percent Reproduction", 10));
    // The amount is clamped while it is still 64 bits wide, since the cast alone would cut off the
    // high bits. The engine's amount cap is the upper limit, and negative amounts stay negative.
    auto const stored = [](std::int64_t amount) {
        return static_cast<std::int32_t>(std::clamp<std::int64_t>(amount, std::numeric_limits<std::int32_t>::min(), game::kAmountCap));
    };
    r.stored_resources = {stored(empire.stored.minerals), stored(empire.stored.organics), stored(empire.stored.radioactives)};
    r.research_points = clampToField<std::int32_t>(empire.research.points);
    r.intelligence_points = clampToField<std::int32_t>(empire.intelligence.points);

    // What the race can settle: its own surface, and what any component the
    // empire can build colonizes.
    r.can_colonize = {};
    // Surface codes count from 1 and the flags from 0, hence the minus one. The loop below only
    // switches flags on, so the native surface stays true even if the empire can build no
    // colonizing component.
    r.can_colonize[r.surface - 1u] = true;
    for (std::size_t c = 0; c < rules_.components.size(); ++c) {
        if (!rules_.meetsRequirements(empire, rules_.components[c].requirements)) continue;
        game::AbilityList const abilities = rules_.abilitiesOfComponent(static_cast<std::uint32_t>(c));
        if (game::hasAbility(abilities, game::AbilityType::ColonizePlanetRock)) r.can_colonize[0] = true;
        if (game::hasAbility(abilities, game::AbilityType::ColonizePlanetIce)) r.can_colonize[1] = true;
        if (game::hasAbility(abilities, game::AbilityType::ColonizePlanetGas)) r.can_colonize[2] = true;
    }
    r.breathes = {};
    r.breathes[r.atmosphere - 1u] = true;

    // The engine keeps only a verifier, which is nothing the classic game
    // could check; the password stays empty.
    if (!empire.password_check.empty()) countNote("passwords (not exported)");
    r.email = text(empire.email);

    exportResearch(empire, r);
    exportPolitics(empire, r);

    r.culture = wordOfIndex(race.culture);
    // There is one flag for each racial trait of the rules, because writeRace fails the write when
    // the number differs from the data set's. Trait indices outside the rules are skipped, and a
    // trait listed twice sets the same flag.
    r.traits.assign(rules_.racialTraits.size(), false);
    for (std::int32_t const trait : race.traits) {
        if (trait >= 0 && static_cast<std::size_t>(trait) < r.traits.size()) r.traits[static_cast<std::size_t>(trait)] = true;
    }
    for (std::size_t k = 0; k < kClassicCharacteristics && k < race.characteristics.size(); ++k) r.characteristics[k] = race.characteristics[k];
    for (std::string const& type : empire.design_types) r.design_types.push_back(text(type));
    for (std::string const& type : empire.colony_types) r.colony_types.push_back(text(type));
    for (game::QueueType const& type : empire.queue_types) {
        game::ConstructionQueue queue;
        queue.items = type.items;
        r.queue_templates.push_back({text(type.name), exportQueue(queue)});
    }
    r.options = interfaceOptionsToClassic(empire.interface_settings, empire.clear_orders_on_encounter, empire.avoid_tagged_minefields,
                                          empire.avoid_restricted_systems, empire.choose_colony_type);
    // These two overwrite entries of the option table, so they must come after the call above,
    // which replaces the table as a whole.
    r.options.values[option::kTurnEndSystem] = r.home_system;
    r.options.values[option::kTurnEndSector] = r.home_sector;
    for (std::size_t w = 0; w < kClassicWaypoints && w < empire.waypoints.size(); ++w) {
        game::Waypoint const& waypoint = empire.waypoints[w];
        r.waypoints[w].name = text(waypoint.name);
        // An unset waypoint keeps its slot and its name but gets no place.
        if (waypoint.set == 0) continue;
        r.waypoints[w].system = systemNumber(waypoint.location.system.value);
        r.waypoints[w].sector = sectorCode(waypoint.location.sector);
    }
    for (std::string const& priority : empire.repair_priorities) r.repair_priorities.push_back(text(priority));
    for (game::Location const& tag : empire.tagged_minefields) {
        r.tagged_mine_fields.push_back({systemNumber(tag.system.value), sectorCode(tag.sector)});
    }
    for (game::SystemId const system : empire.systems_to_avoid) r.systems_to_avoid.push_back(systemNumber(system.value));

    // The computer player and the ministers.
    r.state = static_cast<std::uint8_t>(empire.ai_state < 0 ? 0 : std::min<std::int32_t>(empire.ai_state, 254) + 1);
    r.staging_system = systemNumber(empire.ai_memory.staging_system.value);
    r.secured_system = systemNumber(empire.ai_memory.secured_system.value);
    r.turns_in_state = clampToField<std::uint16_t>(empire.turns_in_state);
    r.after_attack_timer = clampToField<std::uint16_t>(empire.ai_memory.after_attack_timer);
    for (game::SystemId const system : empire.ai_memory.systems_to_defend) r.systems_to_defend.push_back(systemNumber(system.value));
    for (game::SystemId const system : empire.ai_memory.attack_targets) r.attack_targets.push_back(systemNumber(system.value));
    r.minister_style = text(empire.minister_style);
    // The areas are a bit mask with one bit per minister: a mask of 5 sets ministers 0 and 2.
    for (std::size_t k = 0; k < kClassicMinisters; ++k) r.ministers[k] = ((empire.minister_areas >> k) & 1U) != 0;
    r.ministers_for_new_vehicles = empire.new_vehicles_under_minister != 0;
    r.no_changes = empire.ai_minimal_changes != 0;
    // Counts the empire's drone entries and not the units in them: a vehicle with a count of 4
    // adds one.
    std::int64_t drones = 0;
    for (game::Vehicle const& vehicle : state_.vehicles) {
        if (vehicle.owner == empire.id && vehicle.count > 0 && rules_.vehicleType(state_, vehicle) == game::VehicleType::Drone) ++drones;
    }
    r.drone_name_counter = clampToField<std::uint16_t>(drones);
    r.destroyed = !empire.isAlive();

    exportLog(empire, r);
    exportFleets(empire, r);
    // The counter is read as unsigned before it is widened, so a value past the signed 32-bit
    // range counts as large and not as negative: -1 turns into 4294967295 before it is fitted to
    // the word.
    r.fleets_created = clampToField<std::uint16_t>(std::int64_t{static_cast<std::uint32_t>(empire.fleets_created)});
    for (std::size_t s = 0; s < empire.strategies.size(); ++s) {
        r.strategies.push_back(exportStrategy(empire.strategies[s], static_cast<std::int64_t>(s), &unshownCharacters_));
    }
    return r;
}

// Fills the intelligence fields as well as the research ones. Both queues keep their order.
void SaveExporter::exportResearch(game::Empire const& empire, ClassicEmpireRecord& r) {
    r.research_repeat = empire.research.repeat != 0;
    r.research_evenly = empire.research.spend_evenly != 0;
    for (std::int32_t const area : empire.research.unique_areas) r.unique_areas.push_back(clampToField<std::uint16_t>(area));
    for (std::int32_t const level : empire.research.tech_levels) r.tech_levels.push_back(clampToField<std::uint16_t>(level));
    for (game::ResearchItem const& item : empire.research.queue) {
        // The middle value is the weight, the same 2 for each project.
        r.research_projects.push_back({wordOfIndex(item.area), 2, clampToField<std::int32_t>(item.progress)});
    }
    for (game::IntelItem const& item : empire.intelligence.queue) {
        ClassicIntelligenceProject project;
        project.project = wordOfIndex(item.project);
        project.target_empire = isEmpire(game::EmpireId{item.target_empire}) ? static_cast<std::uint8_t>(item.target_empire + 1) : 0;
        project.spent = clampToField<std::int32_t>(item.progress);
        project.specific_target = specificTarget(item);
        r.intelligence_projects.push_back(project);
    }
    r.intelligence_repeat = empire.intelligence.repeat != 0;
    r.intelligence_evenly = empire.intelligence.spend_evenly != 0;
}

// Picks the one target field that matters for the project's effect and turns it into a classic
// number. The effect's name decides: the technology for stolen research, otherwise the vehicle,
// planet or third empire by prefix. Stealing technology 4 gives 5; an effect outside these groups
// gives 60000.
std::int32_t SaveExporter::specificTarget(game::IntelItem const& item) const {
    if (item.project < 0 || static_cast<std::size_t>(item.project) >= rules_.intelProjects.size()) return kNoSpecificTarget;
    std::optional<game::EffectKind> const effect = game::eventEffectId(rules_.intelProjects[static_cast<std::size_t>(item.project)].type);
    if (!effect) return kNoSpecificTarget;
    std::string_view const name = game::eventEffectName(*effect);
    auto const orNone = [](std::int32_t number) { return number == 0 ? kNoSpecificTarget : number; };
    if (name == "Research - Steal") return item.target_tech < 0 ? kNoSpecificTarget : item.target_tech + 1;
    if (name.starts_with("Ship -")) return item.target_vehicle < 0 ? kNoSpecificTarget : orNone(numbering.vehicleNumber(item.target_vehicle));
    if (name.starts_with("Planet -")) return orNone(numbering.objectNumber(item.target_planet));
    if (name.starts_with("Politics -")) {
        return isEmpire(game::EmpireId{item.third_empire}) ? item.third_empire + 1 : kNoSpecificTarget;
    }
    return kNoSpecificTarget;
}

void SaveExporter::exportPolitics(game::Empire const& empire, ClassicEmpireRecord& r) {
    constexpr std::uint8_t kNoContact = 3;
    // Every slot first gets anger 50 and 999 turns since war. The empire's own slot and slots
    // beyond its relations keep these, and their politics entries stay as the record was created.
    for (std::size_t i = 0; i < kClassicPlayerSlots; ++i) {
        r.anger[i] = 50;
        r.turns_since_war[i] = 999;
        if (i == static_cast<std::size_t>(empire.id.value) || i >= empire.relations.size()) continue;
        game::Relation const& relation = empire.relations[i];
        // Without contact the stored treaty is ignored and 3 is written in its place.
        r.politics[i].treaty = relation.contact != 0 ? treatyCode(relation.treaty) : kNoContact;
        r.politics[i].dominant = relation.dominant != 0;
        r.politics[i].trade_counter = static_cast<std::uint16_t>(std::clamp<std::int32_t>(relation.trade_turns, 0, 60000));
        r.anger[i] = clampToField<std::uint8_t>(relation.anger);
        r.turns_since_war[i] = clampToField<std::uint16_t>(relation.turns_since_war);
    }
}

void SaveExporter::exportFleets(game::Empire const& empire, ClassicEmpireRecord& r) {
    auto const index = static_cast<std::size_t>(empire.id.value);
    if (index >= numbering.empireFleets.size()) return;
    // The fleets and their order come from the numbering, not from the state. An id the state does
    // not find is skipped.
    for (game::FleetId const id : numbering.empireFleets[index]) {
        game::Fleet const* fleet = state_.fleet(id);
        if (fleet == nullptr) continue;
        ClassicFleet classic;
        auto const number = numbering.fleetNumbers.find(id.value);
        if (number == numbering.fleetNumbers.end()) {
            numbering.fleetNumbers[id.value] = 0;
        } else {
            classic.number = number->second;
        }
        classic.owner = r.player_number;
        classic.name = text(fleet->name);
        classic.system = systemNumber(fleet->location.system.value);
        classic.sector = sectorCode(fleet->location.sector);
        // Whole points and tenths are joined into tenths: 12 points and 5 tenths give 125.
        // Widening before the multiplication keeps a large experience from overflowing.
        classic.experience = ClassicReal::fromTenths(std::int64_t{fleet->experience} * 10 + fleet->experience_tenths);
        classic.formation = wordOfIndex(fleet->formation);
        classic.strategy = wordOfIndex(fleet->strategy);
        classic.minister = fleet->minister != 0;
        classic.leader = fleet->chosen_leader.isNone() ? 0 : numbering.vehicleNumber(fleet->chosen_leader.value);
        r.fleets.push_back(std::move(classic));
    }
}

}  // namespace vastrel::classicfile
