/*
 * Turns abilities, design figures, economy reports, turn figures, races, tech requirements and
 * formation positions into script values with fixed keys. Abilities take the longest path:
 * aggregateAbilities groups them by reported name, and aggregateOf then combines each group by the
 * rule of its kind or of the mod that declared it. The other encoders copy fields one by one and
 * derive only a few, such as the summed weapon damage. The name arrays are indexed by enum value,
 * so their order has to follow the enums.
 */
#include "sdk/views/query_records.h"

#include "game/abilities/ability_totals.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "ruleset/tables/component.h"
#include "sdk/codec/map_writer.h"
#include "sdk/codec/setting_records.h"
#include "sdk/codec/shared_records.h"
#include "sdk/views/view_writers.h"

#include <array>
#include <limits>
#include <optional>

namespace vastrel::sdk {
namespace {

using script::Entry;

// aggregateOf casts the index in this array to a SensorType, so moving a name would report one
// kind's level under another.
constexpr std::array<std::string_view, game::kSensorTypeCount> kSightKinds{
    "em_active", "em_passive", "psychic", "gravitic", "temporal",
};

constexpr std::array<std::string_view, game::kCharacteristicCount> kCharacteristics{
    "physical_strength",     "intelligence",     "cunning",           "environmental_resistance",
    "reproduction",          "happiness",        "aggressiveness",    "defensiveness",
    "political_savvy",       "mining_aptitude",  "farming_aptitude",  "refining_aptitude",
    "construction_aptitude", "repair_aptitude",  "maintenance_aptitude",
};
// Fails the build when a characteristic is added at the end of the enum without the count
// following. It does not count the names: an array with too few initialisers still compiles and
// leaves the last ones empty.
static_assert(static_cast<int>(game::Characteristic::MaintenanceAptitude) + 1 == kCharacteristics.size());

// An optional '-' and decimal digits that fit 64 bits.
std::optional<std::int64_t> wholeNumber(std::string_view text) {
    bool const negative = !text.empty() && text.front() == '-';
    std::string_view const digits = negative ? text.substr(1) : text;
    // Covers both an empty text and a lone '-'.
    if (digits.empty()) return std::nullopt;
    // Worked out toward the negative side, which holds one more number.
    std::int64_t value = 0;
    for (char const c : digits) {
        if (c < '0' || c > '9') return std::nullopt;
        std::int64_t const digit = c - '0';
        // Tests before multiplying, since signed overflow is undefined. With value at
        // -922337203685477580, a digit 8 gives a bound of -922337203685477580 and passes, landing
        // exactly on the 64-bit minimum; a digit 9 gives -922337203685477579, so value lies below
        // it and the text is refused.
        if (value < (std::numeric_limits<std::int64_t>::min() + digit) / 10) return std::nullopt;
        value = value * 10 - digit;
    }
    if (negative) return value;
    // The minimum has no positive counterpart: 9223372036854775808 without a sign reaches this
    // point, and negating it would overflow.
    if (value == std::numeric_limits<std::int64_t>::min()) return std::nullopt;
    return -value;
}

// Entries of these two types can differ in name while sharing one type, so the type alone does not
// identify them. abilityName and aggregateOf both rely on this test, which keeps the grouping and
// the totals in step.
bool writtenByName(game::AbilityType type) {
    return type == game::AbilityType::AiTag || type == game::AbilityType::Unknown;
}

// Combines one group. `abilities` is the full list, not just the group, so each branch has to pick
// out its own entries by name or type; `first` only supplies the type. A mod ability the rules
// declare goes to the rules, a built-in kind to abilityTotal, and an AI tag or undeclared mod name
// is summed here.
Value aggregateOf(game::Rules const& rules, std::span<game::ParsedAbility const> abilities,
                  game::ParsedAbility const& first, std::string const& name) {
    game::AbilityCombine combine = game::combineRule(first.type);
    Value value;
    Value perSightType;
    game::ModAbility const* declared =
        first.type == game::AbilityType::Unknown ? rules.findModAbility(name) : nullptr;
    if (declared != nullptr) {
        // A declared ability for which the rules give no total is reported as 0, not null.
        value = Value(rules.modAbilityTotal(abilities, name).value_or(0));
        // Replaces the rule taken from the type, so that "aggregation" names the way the declared
        // total was combined.
        combine = modAbilityCombine(declared->combine);
    } else {
        if (!writtenByName(first.type)) {
            value = Value(game::abilityTotal(abilities, first.type));
        } else {
            // Only value1 counts toward the sum, and it stops at the 64-bit limits instead of
            // wrapping. Entries of the same name with values 3 and 4 give 7.
            std::int64_t sum = 0;
            for (game::ParsedAbility const& entry : abilities)
                if (entry.type == first.type && entry.name == name) sum = game::saturatingAdd(sum, entry.value1);
            value = Value(sum);
        }
        // Sits inside the branch for undeclared kinds, so a mod's declared ability leaves
        // "per_sight_type" null, as does any other combining rule. The key is written either way,
        // which gives every record the same shape.
        if (combine == game::AbilityCombine::PerSightType) {
            Value::Map levels;
            levels.reserve(kSightKinds.size());
            for (std::size_t kind = 0; kind < kSightKinds.size(); ++kind)
                levels.push_back(Entry{std::string(kSightKinds[kind]),
                                       Value(game::bestLevelOfKind(abilities, first.type,
                                                                   static_cast<game::SensorType>(kind)))});
            perSightType = Value(std::move(levels));
        }
    }
    MapWriter map(4);
    map.addValue("name", Value(name));
    map.addValue("aggregation", Value(game::abilityCombineName(combine)));
    map.addValue("value", std::move(value));
    map.addValue("per_sight_type", std::move(perSightType));
    return std::move(map).finish();
}

}  // namespace

// " 12 " gives 12, "-0" gives 0 and "007" gives 7, while "+5" and "1.5" stay text because only a
// leading '-' and digits are accepted.
Value abilityValue(std::string_view text) {
    std::size_t const start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return Value(0);
    std::size_t const end = text.find_last_not_of(' ');
    if (std::optional<std::int64_t> const number = wholeNumber(text.substr(start, end - start + 1)))
        return Value(*number);
    // Hands back the untrimmed text, so " 12a " keeps its blanks. Digits too large for 64 bits
    // also end here, as text and not as a clamped number.
    return Value(text);
}

Value encodeAbility(game::Ability const& ability) {
    MapWriter map(4);
    map.addValue("name", Value(ability.name));
    map.addValue("value1", abilityValue(ability.value1));
    map.addValue("value2", abilityValue(ability.value2));
    map.addValue("description", Value(ability.description));
    return std::move(map).finish();
}

Value encodeAbilities(std::span<game::Ability const> abilities) { return encodeList(abilities, encodeAbility); }

// This name is the grouping key in aggregateAbilities as well as the reported one, so a change
// here also changes which entries are combined.
std::string abilityName(game::ParsedAbility const& ability) {
    if (writtenByName(ability.type)) return ability.name;
    return std::string(game::abilityTypeName(ability.type));
}

game::AbilityCombine modAbilityCombine(std::uint8_t combine) noexcept {
    if (combine == game::kModCombineMax) return game::AbilityCombine::Largest;
    if (combine == game::kModCombineMin) return game::AbilityCombine::Smallest;
    return game::AbilityCombine::Sum;
}

// Keeps two parallel lists, the distinct names and the index where each first occurs. Entries
// named A, B, A give names A, B and firsts 0, 1, hence two records in that order. The first entry
// of a name decides the type by which the whole group is combined. The linear search suits short
// lists, as its cost grows with entries times names.
Value aggregateAbilities(game::Rules const& rules, std::span<game::ParsedAbility const> abilities) {
    std::vector<std::string> names;
    std::vector<std::size_t> firsts;
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        std::string name = abilityName(abilities[i]);
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        names.push_back(std::move(name));
        firsts.push_back(i);
    }
    Value::List list;
    list.reserve(names.size());
    for (std::size_t group = 0; group < names.size(); ++group)
        list.push_back(aggregateOf(rules, abilities, abilities[firsts[group]], names[group]));
    return Value(std::move(list));
}

// The table is built on the first call and lives until the program ends, so callers may keep the
// reference.
NameTable const& sightKindNames() noexcept {
    static NameTable const table{kSightKinds, "a", "sight kind"};
    return table;
}

NameTable const& characteristicNames() noexcept {
    static NameTable const table{kCharacteristics, "a", "characteristic"};
    return table;
}

Value encodeDesignFigures(game::Rules const& rules, game::GameState const& state, game::DesignStats const& stats,
                          std::uint32_t hull, std::span<game::DesignEntry const> entries,
                          game::Design const* design) {
    // Adds up the damage of every entry that carries a weapon. An entry whose component the rules
    // do not find, or whose component has no weapon, adds nothing, and the sum saturates.
    std::int64_t weaponDamage = 0;
    for (game::DesignEntry const& entry : entries) {
        game::Component const* component = rules.component(static_cast<std::uint32_t>(entry.component));
        if (component == nullptr || component->weapon.type == game::WeaponType::None) continue;
        weaponDamage = game::saturatingAdd(weaponDamage, rules.weaponDamage(entry, 1));
    }
    game::ToHitModifiers const bonuses = rules.designToHit(hull, entries);
    // The list has a fixed order of rock, ice, gas, and is empty, not null, for a design that can
    // colonize none of them.
    Value::List colonize;
    if (stats.colonizeRock) colonize.emplace_back("Rock");
    if (stats.colonizeIce) colonize.emplace_back("Ice");
    if (stats.colonizeGas) colonize.emplace_back("Gas Giant");
    MapWriter map(21);
    map.addValue("vehicle_type", nameValue(vehicleTypeNames(), static_cast<std::size_t>(stats.vehicleType)));
    map.addValue("tonnage_used", Value(stats.tonnageUsed));
    map.addValue("tonnage_max", Value(stats.hullSize));
    map.addValue("cost", encodeResources(stats.cost));
    // The rules work maintenance out from a design record and the state, so a bare hull with
    // entries has no figure to give. Null keeps that apart from a real cost of zero.
    map.addValue("maintenance", design != nullptr ? encodeResources(rules.designMaintenance(state, *design)) : Value());
    map.addValue("structure", Value(stats.structure));
    map.addValue("movement", Value(stats.speed));
    map.addValue("supply", Value(stats.supplyStorage));
    map.addValue("cargo", Value(stats.cargoSpace));
    map.addValue("shields", Value(stats.shields));
    map.addValue("phased_shields", Value(stats.phasedShields));
    map.addValue("engines", Value(stats.engines));
    map.addValue("weapons", Value(stats.weapons));
    map.addValue("max_weapon_range", Value(stats.maxRange));
    map.addValue("weapon_damage", Value(weaponDamage));
    map.addValue("offense_bonus", Value(bonuses.offense));
    map.addValue("defense_bonus", Value(bonuses.defense));
    map.addValue("space_yard", Value(stats.hasSpaceYard));
    map.addValue("colonize", Value(std::move(colonize)));
    // Derived from the problem list itself, so "valid" and "problems" cannot contradict each
    // other.
    map.addValue("valid", Value(stats.problems.empty()));
    map.addValue("problems", encodeTextList(stats.problems));
    return std::move(map).finish();
}

Value encodeEconomy(game::EconomyReport const& economy) {
    MapWriter map(14);
    map.addValue("colonies", encodeResources(economy.colonies));
    map.addValue("remote_mining", encodeResources(economy.remote_mining));
    map.addValue("other_income", encodeResources(economy.other_income));
    map.addValue("trade", encodeResources(economy.trade));
    map.addValue("tariffs_in", encodeResources(economy.tariffs_in));
    map.addValue("tariffs_out", encodeResources(economy.tariffs_out));
    map.addValue("maintenance", encodeResources(economy.maintenance));
    map.addValue("construction", encodeResources(economy.construction));
    map.addValue("lost_to_storage", encodeResources(economy.lost_to_storage));
    map.addValue("undelivered", encodeResources(economy.undelivered));
    map.addValue("storage_capacity", encodeResources(economy.storage_capacity));
    map.addValue("research", Value(economy.research));
    map.addValue("intelligence", Value(economy.intelligence));
    // Taken from the report's own method and not added up from the values above, so the rule for
    // what counts toward the net stays in one place.
    map.addValue("net", encodeResources(economy.netIncome()));
    return std::move(map).finish();
}

Value encodeEmpireStats(game::EmpireStats const& stats) {
    MapWriter map(12);
    map.addValue("turn", Value(static_cast<std::uint32_t>(stats.turn)));
    map.addValue("score", Value(stats.score));
    map.addValue("production", encodeResources(stats.production));
    map.addValue("research", Value(stats.research));
    map.addValue("intelligence", Value(stats.intelligence));
    map.addValue("tech_levels", Value(stats.tech_levels));
    map.addValue("systems", Value(stats.systems));
    map.addValue("planets", Value(stats.planets));
    map.addValue("population", Value(stats.population));
    map.addValue("units", Value(stats.units));
    map.addValue("ships", Value(stats.ships));
    map.addValue("bases", Value(stats.bases));
    return std::move(map).finish();
}

Value encodeRace(game::Race const& race) {
    Value::Map characteristics;
    characteristics.reserve(kCharacteristics.size());
    // The same index picks the name and the race's value, so the race's characteristics need at
    // least as many elements as the name array, in enum order.
    for (std::size_t i = 0; i < kCharacteristics.size(); ++i)
        characteristics.push_back(Entry{std::string(kCharacteristics[i]), Value(race.characteristics[i])});
    MapWriter map(12);
    map.addValue("name", Value(race.name));
    map.addValue("style", Value(race.style));
    map.addValue("biology", Value(race.biology));
    map.addValue("society", Value(race.society));
    map.addValue("history", Value(race.history));
    map.addValue("characteristics", Value(std::move(characteristics)));
    map.addValue("traits", intList(race.traits));
    map.addValue("culture", Value(static_cast<std::uint32_t>(race.culture)));
    map.addValue("happiness_model", Value(static_cast<std::uint32_t>(race.happiness_model)));
    map.addValue("native_surface", Value(race.native_surface));
    map.addValue("atmosphere", Value(race.atmosphere));
    map.addValue("demeanor", Value(race.demeanor));
    return std::move(map).finish();
}

// The output keeps the order of the requirements and does not merge repeated areas.
Value encodeRequirements(std::span<game::TechRequirement const> requirements) {
    return encodeList(requirements, [](game::TechRequirement const& requirement) {
        return Value(Value::Map{Entry{"area", idValue(requirement.area)}, Entry{"level", Value(requirement.level)}});
    });
}

Value encodePosition(game::FormationPosition const& position) {
    return Value(Value::Map{Entry{"x", Value(position.x)}, Entry{"y", Value(position.y)},
                            Entry{"design_type", Value(position.designType)}});
}

}  // namespace vastrel::sdk
