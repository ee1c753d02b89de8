// The data set as one value, in one pass over the rules' tables. Records
// are copied as the loader left them; worked out are only a component's
// vehicle types (from its bits), a weapon's longest range and the ability
// kinds with the way each combines.
#include "sdk/rules/rules_value.h"

#include "game/abilities/ability.h"
#include "game/rules/rules.h"
#include "sdk/codec/map_writer.h"
#include "sdk/views/query_records.h"
#include "sdk/codec/setting_records.h"
#include "sdk/codec/shared_records.h"
#include "sdk/views/view_writers.h"

#include <span>

namespace vastrel::sdk {
namespace {

// Goes out under "api", the first entry of the map that describeRules builds.
constexpr std::int64_t kRulesApi = 1;
// The built-in kinds scripts see: every kind but Unknown, the last.
constexpr int kListedAbilityKinds = game::kAbilityTypeCount - 1;

// Shared by components, facilities and hulls so that their costs have one shape. The three amounts
// have the same type, so a swapped pair at a call would compile and show up only as wrong figures.
Value cost(std::int64_t minerals, std::int64_t organics, std::int64_t radioactives) {
    return encodeResources(game::Resources{minerals, organics, radioactives});
}

// Wraps the vector in a span for the shared encoder. Components, facilities, hulls, mounts, tech
// areas and intel projects all go through here, so a script can read their requirements in one
// way.
Value requirements(std::vector<game::TechRequirement> const& list) {
    return encodeRequirements(std::span<game::TechRequirement const>(list));
}

// The same wrapping for ability lists, used by components, facilities, hulls and system types.
Value abilities(std::vector<game::Ability> const& list) {
    return encodeAbilities(std::span<game::Ability const>(list));
}

// One map per record of the table, from `write(record, id)`.
template <typename Record, typename Write>
Value table(std::vector<Record> const& records, Write&& write) {
    Value::List list;
    list.reserve(records.size());
    // A record's id is its index in the rules' table, so list position and id agree: the third
    // record gets id 2 and stands at index 2. Skipping or sorting records here would break that
    // match.
    for (std::size_t i = 0; i < records.size(); ++i) list.push_back(write(records[i], static_cast<std::int64_t>(i)));
    return Value(std::move(list));
}

// Takes the component's id besides the weapon data, because the range lookup at the end goes by
// component and not by weapon.
Value weaponValue(game::Rules const& rules, game::Component const& component, std::int64_t id) {
    game::WeaponData const& weapon = component.weapon;
    // A component without a weapon gives null. componentValue adds it all the same, so the key
    // "weapon" is there for each component and a script tests its value, not its presence.
    if (weapon.type == game::WeaponType::None) return Value();
    // The number given to MapWriter equals the count of entries added below, here ten. The other
    // writers in these functions keep to the same rule, so an added or removed entry changes the
    // number too.
    MapWriter map(10);
    map.addValue("kind", nameValue(weaponTypeNames(), static_cast<std::size_t>(weapon.type)));
    map.addValue("targets", encodeTextList(weapon.targets));
    map.addValue("damage_at_range", intList(std::span<std::int32_t const>(weapon.damageAtRange)));
    map.addValue("damage_type", Value(weapon.damageType));
    map.addValue("reload_rate", Value(weapon.reloadRate));
    map.addValue("modifier", Value(weapon.modifier));
    map.addValue("family", Value(weapon.family));
    map.addValue("seeker_speed", Value(weapon.seekerSpeed));
    map.addValue("seeker_resistance", Value(weapon.seekerDamageResistance));
    // Worked out by the rules from a design entry that holds this component's id and -1. The id is
    // a table index, which is what makes the cast to 32 bits fit.
    map.addValue("max_range", Value(rules.weaponRange(game::DesignEntry{static_cast<std::int32_t>(id), -1})));
    // finish is called on the moved writer, so it is the last use of `map`; entries have to be
    // added before it.
    return std::move(map).finish();
}

Value componentValue(game::Rules const& rules, game::Component const& component, std::int64_t id) {
    MapWriter map(16);
    map.addValue("id", Value(id));
    map.addValue("name", Value(component.name));
    map.addValue("description", Value(component.description));
    map.addValue("tonnage", Value(component.tonnage));
    map.addValue("structure", Value(component.structure));
    map.addValue("cost", cost(component.costMinerals, component.costOrganics, component.costRadioactives));
    // The component stores its vehicle types as bits, and scripts get a list of names instead. A
    // hull has just one type and gives a single name.
    map.addValue("vehicle_types", vehicleTypeList(component.vehicleTypes));
    map.addValue("supply_used", Value(component.supplyUsed));
    map.addValue("max_per_vehicle", Value(component.perVehicleLimit));
    map.addValue("group", Value(component.generalGroup));
    map.addValue("family", Value(component.family));
    map.addValue("roman_numeral", Value(component.romanNumeral));
    map.addValue("custom_group", Value(component.customGroup));
    map.addValue("requirements", requirements(component.requirements));
    map.addValue("abilities", abilities(component.abilities));
    // The id passed on must be the component's index in rules.components, as table supplies it, or
    // max_range would be that of another component.
    map.addValue("weapon", weaponValue(rules, component, id));
    return std::move(map).finish();
}

// Written from the record alone, with no need of the rules, so describeRules can hand this
// function to table directly. Most of the other writers have the same two parameters for that
// reason.
Value facilityValue(game::Facility const& facility, std::int64_t id) {
    MapWriter map(10);
    map.addValue("id", Value(id));
    map.addValue("name", Value(facility.name));
    map.addValue("description", Value(facility.description));
    map.addValue("group", Value(facility.group));
    map.addValue("family", Value(facility.family));
    map.addValue("roman_numeral", Value(facility.romanNumeral));
    // The key is singular while the field is plural; the field goes out as one value, not through
    // a list encoder.
    map.addValue("restriction", Value(facility.restrictions));
    map.addValue("cost", cost(facility.costMinerals, facility.costOrganics, facility.costRadioactives));
    map.addValue("requirements", requirements(facility.requirements));
    map.addValue("abilities", abilities(facility.abilities));
    return std::move(map).finish();
}

Value hullValue(game::Hull const& hull, std::int64_t id) {
    MapWriter map(20);
    map.addValue("id", Value(id));
    map.addValue("name", Value(hull.name));
    map.addValue("short_name", Value(hull.shortName));
    map.addValue("description", Value(hull.description));
    map.addValue("code", Value(hull.code));
    // The enum's number is used as an index into the type names, so the order of vehicleTypeNames
    // has to follow the enum.
    map.addValue("type", nameValue(vehicleTypeNames(), static_cast<std::size_t>(hull.vehicleType)));
    map.addValue("tonnage", Value(hull.tonnage));
    map.addValue("cost", cost(hull.costMinerals, hull.costOrganics, hull.costRadioactives));
    map.addValue("engines_per_move", Value(hull.enginesPerMove));
    map.addValue("requirements", requirements(hull.requirements));
    map.addValue("abilities", abilities(hull.abilities));
    map.addValue("must_have_bridge", Value(hull.mustHaveBridge));
    map.addValue("can_have_aux_control", Value(hull.canHaveAuxControl));
    map.addValue("min_life_support", Value(hull.minLifeSupport));
    map.addValue("min_crew_quarters", Value(hull.minCrewQuarters));
    map.addValue("uses_engines", Value(hull.usesEngines));
    map.addValue("max_engines", Value(hull.maxEngines));
    // These three keys say "min_percent" where the fields say only "pct"; the figures are passed
    // on without scaling.
    map.addValue("min_percent_fighter_bays", Value(hull.pctFighterBays));
    map.addValue("min_percent_colony_modules", Value(hull.pctColonyModules));
    map.addValue("min_percent_cargo", Value(hull.pctCargo));
    return std::move(map).finish();
}

Value mountValue(game::Mount const& mount, std::int64_t id) {
    MapWriter map(19);
    map.addValue("id", Value(id));
    // The key "name" carries the mount's long name, and the short one has a key of its own, as
    // with hulls.
    map.addValue("name", Value(mount.longName));
    map.addValue("short_name", Value(mount.shortName));
    map.addValue("description", Value(mount.description));
    map.addValue("code", Value(mount.code));
    map.addValue("cost_percent", Value(mount.costPercent));
    map.addValue("tonnage_percent", Value(mount.tonnagePercent));
    map.addValue("structure_percent", Value(mount.structurePercent));
    map.addValue("damage_percent", Value(mount.damagePercent));
    map.addValue("supply_percent", Value(mount.supplyPercent));
    map.addValue("shield_percent", Value(mount.shieldPercent));
    map.addValue("range_modifier", Value(mount.rangeModifier));
    map.addValue("to_hit_modifier", Value(mount.toHitModifier));
    map.addValue("minimum_hull_size", Value(mount.minimumHullSize));
    map.addValue("maximum_hull_size", Value(mount.maximumHullSize));
    // Families go out as a list of numbers through a 32-bit span, so the field's elements have to
    // stay 32 bits wide for this line to compile.
    map.addValue("families", intList(std::span<std::int32_t const>(mount.families)));
    map.addValue("weapon_type_requirement", Value(mount.weaponTypeRequirement));
    // Passed on as the record holds it, unlike a hull's type, which is turned into a name through
    // nameValue.
    map.addValue("vehicle_type", Value(mount.vehicleType));
    map.addValue("requirements", requirements(mount.requirements));
    return std::move(map).finish();
}

Value techValue(game::TechArea const& area, std::int64_t id) {
    MapWriter map(12);
    map.addValue("id", Value(id));
    map.addValue("name", Value(area.name));
    map.addValue("group", Value(area.group));
    map.addValue("description", Value(area.description));
    map.addValue("max_level", Value(area.maximumLevel));
    // One figure from the record; no cost per level is worked out here, so a script that wants one
    // has to derive it.
    map.addValue("level_cost", Value(area.levelCost));
    map.addValue("start_level", Value(area.startLevel));
    map.addValue("raise_level", Value(area.raiseLevel));
    map.addValue("racial_area", Value(area.racialArea));
    map.addValue("unique_area", Value(area.uniqueArea));
    map.addValue("can_be_removed", Value(area.canBeRemoved));
    map.addValue("requirements", requirements(area.requirements));
    return std::move(map).finish();
}

Value traitValue(game::RacialTrait const& trait, std::int64_t id) {
    MapWriter map(9);
    map.addValue("id", Value(id));
    map.addValue("name", Value(trait.name));
    map.addValue("description", Value(trait.description));
    map.addValue("general_type", Value(trait.generalType));
    map.addValue("cost", Value(trait.cost));
    map.addValue("trait_type", Value(trait.traitType));
    map.addValue("values", encodeTextList(trait.values));
    // Required and restricted traits are given as text and not as ids, so a script that follows
    // them has to look through the trait list by name.
    map.addValue("required_traits", encodeTextList(trait.requiredTraits));
    map.addValue("restricted_traits", encodeTextList(trait.restrictedTraits));
    return std::move(map).finish();
}

Value cultureValue(game::Culture const& culture, std::int64_t id) {
    MapWriter map(13);
    map.addValue("id", Value(id));
    map.addValue("name", Value(culture.name));
    map.addValue("description", Value(culture.description));
    map.addValue("production", Value(culture.production));
    map.addValue("research", Value(culture.research));
    map.addValue("intelligence", Value(culture.intelligence));
    map.addValue("trade", Value(culture.trade));
    map.addValue("space_combat", Value(culture.spaceCombat));
    map.addValue("ground_combat", Value(culture.groundCombat));
    map.addValue("happiness", Value(culture.happiness));
    map.addValue("maintenance", Value(culture.maintenance));
    // The key differs from the field name here, so a search for "shipyard_rate" in the rules' own
    // types leads nowhere; the source is spaceYardRate.
    map.addValue("shipyard_rate", Value(culture.spaceYardRate));
    map.addValue("repair", Value(culture.repair));
    return std::move(map).finish();
}

Value happinessValue(game::HappinessModel const& model, std::int64_t id) {
    // Triggers become a list of small maps and not one map keyed by name, so their order stays and
    // two triggers with the same name would both be kept.
    Value::List triggers;
    triggers.reserve(model.triggers.size());
    for (game::HappinessTrigger const& trigger : model.triggers)
        triggers.push_back(Value(Value::Map{
            script::Entry{"trigger", Value(trigger.name)},
            script::Entry{"change", Value(trigger.value)},
        }));
    MapWriter map(6);
    map.addValue("id", Value(id));
    map.addValue("name", Value(model.name));
    map.addValue("description", Value(model.description));
    map.addValue("max_positive_change", Value(model.maxPositiveChange));
    map.addValue("max_negative_change", Value(model.maxNegativeChange));
    // The list is moved into the map, so `triggers` must not be used after this line.
    map.addValue("triggers", Value(std::move(triggers)));
    return std::move(map).finish();
}

// A tier has no id or name of its own; a script tells tiers apart by their place in the race's
// list, which follows the preset's order.
Value tierValue(game::RacePresetTier const& tier) {
    // A list of name and value pairs, for the same reason as the happiness triggers: order and
    // repeated names survive.
    Value::List characteristics;
    characteristics.reserve(tier.characteristics.size());
    for (game::RacePresetCharacteristic const& characteristic : tier.characteristics)
        characteristics.push_back(Value(Value::Map{
            script::Entry{"name", Value(characteristic.name)},
            script::Entry{"value", Value(characteristic.amount)},
        }));
    return Value(Value::Map{
        script::Entry{"characteristics", Value(std::move(characteristics))},
        script::Entry{"traits", encodeTextList(tier.traits)},
    });
}

// Takes no id and writes none, so it does not fit table, and describeRules loops over the presets
// itself. The place in the list is a race's only number.
Value raceValue(game::RacePreset const& race) {
    Value::List tiers;
    tiers.reserve(race.tiers.size());
    for (game::RacePresetTier const& tier : race.tiers) tiers.push_back(tierValue(tier));
    MapWriter map(15);
    map.addValue("name", Value(race.name));
    // The preset's folder is what scripts see as "style".
    map.addValue("style", Value(race.folder));
    map.addValue("neutral", Value(race.neutral));
    map.addValue("description", Value(race.description));
    map.addValue("empire_name", Value(race.empireName));
    map.addValue("empire_type", Value(race.empireType));
    map.addValue("emperor_name", Value(race.emperorName));
    map.addValue("emperor_title", Value(race.emperorTitle));
    map.addValue("demeanor", Value(race.demeanor));
    map.addValue("culture", Value(race.culture));
    map.addValue("happiness_type", Value(race.happinessType));
    map.addValue("planet_type", Value(race.planetType));
    map.addValue("atmosphere", Value(race.atmosphere));
    map.addValue("personality_group", Value(race.personalityGroup));
    map.addValue("tiers", Value(std::move(tiers)));
    return std::move(map).finish();
}

Value planetSizeValue(game::PlanetSize const& size, std::int64_t id) {
    MapWriter map(11);
    map.addValue("id", Value(id));
    map.addValue("name", Value(size.name));
    map.addValue("physical_type", Value(size.physicalType));
    map.addValue("stellar_size", Value(size.stellarSize));
    // Facilities, population and cargo each have two limits, a plain one here and a domed one
    // further down. Both are written, and the choice between them is left to the script.
    map.addValue("max_facilities", Value(size.maxFacilities));
    map.addValue("max_population", Value(size.maxPopulation));
    map.addValue("max_cargo", Value(size.maxCargoSpaces));
    map.addValue("max_facilities_domed", Value(size.maxFacilitiesDomed));
    map.addValue("max_population_domed", Value(size.maxPopulationDomed));
    map.addValue("max_cargo_domed", Value(size.maxCargoSpacesDomed));
    map.addValue("constructed", Value(size.constructed));
    return std::move(map).finish();
}

Value systemTypeValue(game::SystemType const& type, std::int64_t id) {
    MapWriter map(6);
    map.addValue("id", Value(id));
    map.addValue("name", Value(type.name));
    map.addValue("description", Value(type.description));
    map.addValue("physical_type", Value(type.systemPhysicalType));
    map.addValue("empires_can_start_in", Value(type.empiresCanStartIn));
    map.addValue("abilities", abilities(type.abilities));
    return std::move(map).finish();
}

// One shape serves all sector types: planet, star, storm and warp point entries are written for
// each record, whatever its physical type. Scripts can rely on the keys and should look at
// physical_type before using the values.
Value sectorTypeValue(game::SectType const& type, std::int64_t id) {
    MapWriter map(13);
    map.addValue("id", Value(id));
    map.addValue("physical_type", Value(type.physicalType));
    map.addValue("description", Value(type.description));
    map.addValue("planet_size", Value(type.planetSize));
    map.addValue("planet_physical_type", Value(type.planetPhysicalType));
    map.addValue("planet_atmosphere", Value(type.planetAtmosphere));
    map.addValue("star_size", Value(type.starSize));
    map.addValue("star_age", Value(type.starAge));
    map.addValue("star_color", Value(type.starColor));
    map.addValue("star_luminosity", Value(type.starLuminosity));
    map.addValue("storm_size", Value(type.stormSize));
    map.addValue("warp_point_size", Value(type.warpPointSize));
    map.addValue("unusual", Value(type.unusual));
    return std::move(map).finish();
}

// Built-in and mod-declared kinds both pass through here, so a script need not know where a kind
// came from to read how it combines.
Value abilityKind(std::string_view name, game::AbilityCombine combine) {
    return Value(Value::Map{
        script::Entry{"name", Value(name)},
        script::Entry{"aggregation", Value(game::abilityCombineName(combine))},
    });
}

// The built-in kinds in their order, then the abilities the mods declare.
Value abilityKinds(game::Rules const& rules) {
    // Built-in kind k stands at index k, and the mods' abilities follow from index
    // kListedAbilityKinds on, the second of them at kListedAbilityKinds + 1.
    Value::List kinds;
    kinds.reserve(static_cast<std::size_t>(kListedAbilityKinds) + rules.modAbilities.size());
    for (int kind = 0; kind < kListedAbilityKinds; ++kind) {
        // The cast needs the enum to run from 0 without gaps and to end in Unknown. A kind placed
        // after Unknown would push Unknown into the list and drop itself.
        auto const type = static_cast<game::AbilityType>(kind);
        kinds.push_back(abilityKind(game::abilityTypeName(type), game::combineRule(type)));
    }
    // Names are not compared with those already listed, so a declared ability that shares a
    // built-in's name would give a second entry.
    for (game::ModAbility const& declared : rules.modAbilities)
        kinds.push_back(abilityKind(declared.name, modAbilityCombine(declared.combine)));
    return Value(std::move(kinds));
}

Value formationValue(game::Formation const& formation, std::int64_t id) {
    // The record keeps the leader in three separate fields. Gathering them into a
    // FormationPosition lets one encoder write the leader and the other places in the same shape.
    game::FormationPosition const leader{formation.leaderX, formation.leaderY, formation.leaderDesignType};
    MapWriter map(5);
    map.addValue("id", Value(id));
    map.addValue("name", Value(formation.name));
    map.addValue("description", Value(formation.description));
    map.addValue("leader", encodePosition(leader));
    // Only the formation's own positions are listed; the leader is not added to them, so a script
    // that wants the whole formation has to take both entries.
    map.addValue("positions", encodeList(std::span<game::FormationPosition const>(formation.positions),
                                         [](game::FormationPosition const& position) {
                                             return encodePosition(position);
                                         }));
    return std::move(map).finish();
}

Value strategyValue(game::Strategy const& strategy, std::int64_t id) {
    MapWriter map(3);
    map.addValue("id", Value(id));
    map.addValue("name", Value(strategy.name));
    // The settings are nested under one key by the shared encoder, so changes to single settings
    // are made there and not here.
    map.addValue("settings", encodeStrategySettings(strategy.settings));
    return std::move(map).finish();
}

Value intelProjectValue(game::IntelProject const& project, std::int64_t id) {
    MapWriter map(8);
    map.addValue("id", Value(id));
    map.addValue("name", Value(project.name));
    map.addValue("description", Value(project.description));
    map.addValue("group", Value(project.group));
    // A single figure, unlike the cost of a component, facility or hull, which is a value made of
    // three resources.
    map.addValue("cost", Value(project.cost));
    map.addValue("type", Value(project.type));
    map.addValue("effect_amount", Value(project.effectAmount));
    map.addValue("requirements", requirements(project.requirements));
    return std::move(map).finish();
}

}  // namespace

// Bit n stands for vehicle type n: bits = 5, binary 101, gives the names of types 0 and 2 in that
// order. Zero gives an empty list.
Value vehicleTypeList(std::uint16_t bits) {
    Value::List types;
    // Bits at kVehicleTypeCount and above are never looked at. The shift binds tighter than the &,
    // so each pass tests the bit that was moved down to place 0.
    for (std::size_t type = 0; type < game::kVehicleTypeCount; ++type)
        if ((bits >> type & 1U) != 0) types.push_back(nameValue(vehicleTypeNames(), type));
    return Value(std::move(types));
}

// Walks the whole data set on each call and keeps nothing. RulesEngine::callNative stores the
// result, so changes to the rules after that first build do not reach scripts through it.
Value describeRules(game::Rules const& rules) {
    Value::List races;
    races.reserve(rules.racePresets.size());
    for (game::RacePreset const& race : rules.racePresets) races.push_back(raceValue(race));
    MapWriter map(20);
    map.addValue("api", Value(kRulesApi));
    // A lambda stands here because componentValue needs the rules as well, for the weapon's range,
    // while table passes only the record and its index.
    map.addValue("components", table(rules.components, [&](game::Component const& component, std::int64_t id) {
                     return componentValue(rules, component, id);
                 }));
    map.addValue("facilities", table(rules.facilities, facilityValue));
    // Hulls come from the table called vehicleSizes, so a hull's id is an index into that one.
    map.addValue("hulls", table(rules.vehicleSizes, hullValue));
    map.addValue("mounts", table(rules.mounts, mountValue));
    map.addValue("techs", table(rules.techAreas, techValue));
    map.addValue("racial_traits", table(rules.racialTraits, traitValue));
    map.addValue("cultures", table(rules.cultures, cultureValue));
    map.addValue("happiness_models", table(rules.happinessModels, happinessValue));
    map.addValue("races", Value(std::move(races)));
    map.addValue("planet_sizes", table(rules.planetSizes, planetSizeValue));
    map.addValue("system_types", table(rules.systemTypes, systemTypeValue));
    map.addValue("sector_types", table(rules.sectTypes, sectorTypeValue));
    map.addValue("abilities", abilityKinds(rules));
    map.addValue("formations", table(rules.formations, formationValue));
    map.addValue("strategies", table(rules.strategies, strategyValue));
    map.addValue("intel_projects", table(rules.intelProjects, intelProjectValue));
    // This list and the next two are plain texts without ids; an entry's place is the one it has
    // in the rules.
    map.addValue("design_types", encodeTextList(rules.designTypes));
    map.addValue("colony_types", encodeTextList(rules.colonyTypes));
    map.addValue("repair_priorities", encodeTextList(rules.repairPriorities));
    return std::move(map).finish();
}

}  // namespace vastrel::sdk
