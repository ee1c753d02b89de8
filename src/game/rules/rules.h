#pragma once
// The data set as the engine uses it. Made once from a freshly loaded
// Ruleset and the classic installation it belongs to, then shared read-only
// (std::shared_ptr<Rules const>) by everything that plays a game with it:
// nothing changes a Rules object, so threads share it without locks.
//
// Besides every table, setting and name index of the Ruleset, the Rules keep
// what the engine would otherwise derive on every query: the parsed abilities
// of each component, facility, vehicle size and system type, the population
// modifiers and the race presets.
//
// The rule queries are const members. They never throw, and answer absence
// (an index that names no record, an id that names nothing) with an empty
// result, false, 0 or null, so that a state read from a file or a peer can
// never make them read outside a table.

#include "game/abilities/ability.h"
#include "game/abilities/ability_kinds.h"
#include "game/abilities/ability_totals.h"
#include "game/model/design.h"
#include "game/model/game_state.h"
#include "game/queries/query_records.h"
#include "game/model/queue_target.h"
#include "game/rules/population_modifiers.h"
#include "ruleset/race_presets.h"
#include "ruleset/ruleset.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {

struct DataSetSizes;
// The economy's records (game/economy/colony_output.h, racial_modifiers.h).
struct ColonyOutput;
struct Depletion;
struct EmpireProduction;
enum class RacialModifierKind : std::uint8_t;

// A builder of the construction order (game/rules/construction.h).
struct Builder;

// The records of maintenance, storage, conversion and income
// (game/economy/empire_income.h).
struct EmpireIncome;

// The vehicles of each system, for passes that ask about many systems
// (game/queries/system_vehicles.h). Every member that takes one answers the
// same without it; empireProduction and empireMaintenance then make their
// own, so that only a pass over many empires needs to hand one in.
class SystemVehicles;

// What an empire's score is made of (game/score/score.h).
struct ScoreParts;

// A design's figures, colony modules among them (game/queries/design_stats.h).
struct DesignStats;

// The range of automatic system counts (game/galaxy/galaxy_queries.h).
struct SystemCountRange;

// What one hit does, a piece's shields and the damage types
// (game/combat/damage_types.h).
namespace movement {
class RoutePlanCache;
}
namespace combat {
enum class DamageType : std::uint8_t;
enum class ComponentCategory : std::uint8_t;
struct ShieldState;
struct VehicleHit;
struct DesignDurability;
struct TroopStack;
}  // namespace combat

class Rules : public ruleset::Ruleset {
public:
    // Takes the Ruleset over. With an empty folder the rules belong to the
    // root of the Ruleset's game files; race presets are read from the game
    // files (none without any).
    Rules(ruleset::Ruleset ruleset, std::filesystem::path installFolder);

    // Shared, never copied (nor moved).
    Rules(Rules const&) = delete;
    Rules& operator=(Rules const&) = delete;
    ~Rules() = default;

    // A number no other Rules object of the process has had, nor will: a
    // figure kept past the life of the object it was worked out with is kept
    // with this, never with the object's address, which a later Rules may
    // take. Never 0.
    [[nodiscard]] std::uint64_t identity() const noexcept { return identity_; }

    std::filesystem::path installFolder; // may be empty
    std::vector<RacePreset> racePresets;  // in the order read
    // Names the turn looks up on every call, resolved with the tables
    // (nothing changes them later). Entry t: the nameKey of racial trait t's
    // type. And each size name an object may give (as a nameKey, each once)
    // with the planet-size records planetSize finds for it; a name not listed
    // finds none.
    struct SizeByName {
        std::string key;
        std::int32_t planet = -1;         // of a planet; -1 for none
        std::int32_t asteroidField = -1;  // of an asteroid field
    };
    std::vector<std::string> traitTypeKeys;
    std::vector<SizeByName> planetSizesByName;
    // Entry i holds the parsed abilities of record i of its table.
    std::vector<std::vector<ParsedAbility>> componentAbilities;
    std::vector<std::vector<ParsedAbility>> facilityAbilities;
    std::vector<std::vector<ParsedAbility>> vehicleSizeAbilities;
    std::vector<std::vector<ParsedAbility>> systemTypeAbilities;
    // Entry i holds the kinds of the parsed abilities of record i, made with
    // the lists (nothing changes them later): walks over a design's entries
    // pass over a component that holds none of the kinds they read.
    std::vector<AbilityKinds> componentKinds;
    std::vector<AbilityKinds> facilityKinds;
    std::vector<AbilityKinds> vehicleSizeKinds;
    std::vector<AbilityKinds> systemTypeKinds;
    // Every kind any component or vehicle size holds: a vehicle holds no
    // other kind.
    AbilityKinds vehiclePartKinds;
    std::vector<PopulationModifier> populationModifierTable; // modifier 1 first, not sorted
    // Entry i: the weapon-type requirement of mount i, read once
    // (game/queries/detail/mount_requirements.h).
    std::vector<std::uint8_t> mountRequirements;
    // Entry c x (mounts + 1) + (m + 1): the structure of component c under
    // mount m (m = -1: no mount), worked out once; vehicle abilities and
    // battles ask it for every component of every vehicle. Empty when the
    // table would be too large; then every answer is worked out.
    std::vector<std::int32_t> entryStructureTable;
    // The components and mounts + 1 the table was made for (0 with no
    // table): every hit asks it, so its bounds are kept rather than worked
    // out from the lists' sizes on each ask.
    std::size_t entryStructureRows = 0;
    std::size_t entryStructureColumns = 0;
    // The same entries' weaponRange, in the same places and made with the
    // structure table: every design's figures and every battle's weapons
    // search each weapon's ranges otherwise. Empty with no structure table.
    std::vector<std::int8_t> weaponRangeTable;
    // The same entries' mounted cost (Rules::entryCost), in the same places
    // and made with the structure table: every empire's upkeep sums its
    // designs' costs entry by entry, each a percentage rounded in Extended.
    // Empty with no structure table.
    std::vector<Resources> entryCostTable;

    // --- Records by position; null for a position that names none. ---
    // Inline, as the kinds below: the turn asks them hundreds of thousands
    // of times.
    [[nodiscard]] TechArea const* techArea(std::uint32_t area) const noexcept { return recordAt(techAreas, area); }
    [[nodiscard]] Hull const* vehicleSize(std::uint32_t hull) const noexcept { return recordAt(vehicleSizes, hull); }
    [[nodiscard]] Component const* component(std::uint32_t component) const noexcept {
        return recordAt(components, component);
    }
    [[nodiscard]] Facility const* facility(std::uint32_t facility) const noexcept {
        return recordAt(facilities, facility);
    }
    [[nodiscard]] Mount const* mount(std::uint32_t mount) const noexcept { return recordAt(mounts, mount); }
    // Parsed abilities by position; empty for a position that names none.
    [[nodiscard]] AbilityList abilitiesOfComponent(std::uint32_t component) const noexcept {
        return abilityListAt(componentAbilities, component);
    }
    [[nodiscard]] AbilityList abilitiesOfFacility(std::uint32_t facility) const noexcept {
        return abilityListAt(facilityAbilities, facility);
    }
    [[nodiscard]] AbilityList abilitiesOfVehicleSize(std::uint32_t hull) const noexcept {
        return abilityListAt(vehicleSizeAbilities, hull);
    }
    [[nodiscard]] AbilityList abilitiesOfSystemType(std::uint32_t systemType) const noexcept {
        return abilityListAt(systemTypeAbilities, systemType);
    }
    // The kinds of those lists; none for a position that names none.
    [[nodiscard]] AbilityKinds kindsOfComponent(std::uint32_t component) const noexcept {
        return component < componentKinds.size() ? componentKinds[component] : AbilityKinds{};
    }
    [[nodiscard]] AbilityKinds kindsOfFacility(std::uint32_t facility) const noexcept {
        return facility < facilityKinds.size() ? facilityKinds[facility] : AbilityKinds{};
    }
    [[nodiscard]] AbilityKinds kindsOfVehicleSize(std::uint32_t hull) const noexcept {
        return hull < vehicleSizeKinds.size() ? vehicleSizeKinds[hull] : AbilityKinds{};
    }
    [[nodiscard]] AbilityKinds kindsOfSystemType(std::uint32_t systemType) const noexcept {
        return systemType < systemTypeKinds.size() ? systemTypeKinds[systemType] : AbilityKinds{};
    }
    // The table sizes a game state is checked against.
    [[nodiscard]] DataSetSizes dataSetSizes() const noexcept;

    // --- Tech requirements and research. ---
    // Every requirement met; an area beyond the empire's levels is level 0.
    [[nodiscard]] bool meetsRequirements(Empire const& empire, std::span<TechRequirement const> requirements) const noexcept;
    [[nodiscard]] bool mountAvailable(Empire const& empire, std::uint32_t mount) const noexcept;
    // The hull, every component and every mount exist and are researched.
    [[nodiscard]] bool canBuildDesign(Empire const& empire, Design const& design) const noexcept;
    // The game's permissions, the race's racial areas and the empire's
    // unique areas; false for an area that names none. Gifts, thefts,
    // surrender and the research phase all ask this one question.
    [[nodiscard]] bool isAreaOpen(GameState const& state, Empire const& empire, std::uint32_t area) const noexcept;
    [[nodiscard]] bool techAreaAllowed(GameState const& state, Empire const& empire,
                                       std::uint32_t area) const noexcept {
        return isAreaOpen(state, empire, area);
    }
    [[nodiscard]] bool canResearch(GameState const& state, Empire const& empire, std::uint32_t area) const noexcept;
    // Research points of one level by the game's cost method (0, 2 or any
    // other), at most kMaxTechLevelCost; an area that names none costs the
    // cap, so that nothing is ever researched in it for free.
    [[nodiscard]] std::int64_t techLevelCost(std::uint32_t area, std::int32_t level, std::int32_t method) const noexcept;

    // --- Research in play (game/research/). Levels an empire lacks read as
    // 0, and an area that names none is never open, researchable or cheap. ---
    // techLevelCost by the game's research cost method.
    [[nodiscard]] std::int64_t gameTechLevelCost(GameState const& state, std::uint32_t area,
                                                 std::int32_t level) const noexcept;
    // Below the area's maximum and researchable.
    [[nodiscard]] bool canResearchNow(GameState const& state, Empire const& empire, std::uint32_t area) const noexcept;
    // The areas canResearchNow allows, ascending.
    [[nodiscard]] std::vector<std::uint32_t> researchableAreas(GameState const& state, Empire const& empire) const;
    // canResearch of every area, whatever the empire's level in it.
    [[nodiscard]] std::vector<bool> researchableFlags(GameState const& state, Empire const& empire) const;
    // The research pool, 0 when negative.
    [[nodiscard]] std::int64_t researchPointsAvailable(Empire const& empire) const noexcept;
    // What each project's next level still costs after its progress, at
    // least 0.
    [[nodiscard]] std::vector<std::int64_t> remainingResearchCosts(GameState const& state, Empire const& empire,
                                                                   std::span<ResearchProject const> projects) const;
    // Turns until the project at that queue position completes at the
    // present pool and income, or -1 (never, or not within 1,000 turns).
    [[nodiscard]] std::int32_t researchEta(GameState const& state, Empire const& empire,
                                           std::int32_t position) const;
    // researchEta of every queue position, from one forecast.
    [[nodiscard]] std::vector<std::int32_t> researchEtas(GameState const& state, Empire const& empire) const;
    // Levels held to 0..maximum, summed over every area.
    [[nodiscard]] std::int32_t totalTechLevels(Empire const& empire) const noexcept;
    // The positive maxima of the areas open to the empire, summed.
    [[nodiscard]] std::int32_t maxTechLevels(GameState const& state, Empire const& empire) const noexcept;
    // totalTechLevels x 100 / maxTechLevels, truncated; 0 without a maximum.
    [[nodiscard]] std::int32_t techPercent(GameState const& state, Empire const& empire) const noexcept;
    [[nodiscard]] bool researchComplete(GameState const& state, Empire const& empire) const noexcept;
    // Unlockable items: the components, then the facilities, the hulls and
    // the intelligence projects, one index space (as developedSubject).
    [[nodiscard]] std::size_t unlockableItemCount() const noexcept;
    // Empty for an index that names none.
    [[nodiscard]] std::string_view unlockableItemName(std::size_t item) const noexcept;
    // One flag per unlockable item: the empire meets its requirements.
    [[nodiscard]] std::vector<bool> itemAvailability(Empire const& empire) const;
    [[nodiscard]] std::vector<std::string> availableItemNames(Empire const& empire) const;
    // The items that list exactly this level of the area among their
    // requirements, each once, in item order: their indexes, and their names.
    [[nodiscard]] std::vector<std::size_t> itemIndexesUnlockedBy(std::uint32_t area, std::int32_t level) const;
    [[nodiscard]] std::vector<std::string> itemsUnlockedBy(std::uint32_t area, std::int32_t level) const;
    // The stores and pools of every empire at the start of a new game.
    // Each empire's stored minerals, organics and radioactives: the game's
    // starting amount (none when negative) plus one turn of its production
    // (the minimum generation when that is 0), within 0 and kAmountCap.
    void setStartingStores(GameState& state) const;
    void initEmpireStores(GameState& state) const;

    // --- The best an empire can build. ---
    [[nodiscard]] std::optional<std::uint32_t> bestFacility(Empire const& empire, std::int32_t family) const noexcept;
    [[nodiscard]] std::optional<std::uint32_t> latestComponent(Empire const& empire, std::int32_t family) const noexcept;
    // Of each run of one family only the last number stays; numbers that
    // name no record are left out.
    [[nodiscard]] std::vector<std::uint32_t> lastOfEachFacilityFamily(std::span<std::uint32_t const> facilities) const;
    [[nodiscard]] std::vector<std::uint32_t> lastOfEachComponentFamily(std::span<std::uint32_t const> components) const;
    // The researched facility with the ability whose value is largest (for
    // space yards and spaceports: the one needing the most tech levels), the
    // later one on a tie. Not the ranking of starting colonies and of the
    // computer players' construction: that is bestFacilityFor.
    [[nodiscard]] std::optional<std::uint32_t> bestFacilityWith(Empire const& empire, AbilityType kind) const noexcept;

    // --- Races. ---
    // The first values of the race's traits of that type, added.
    [[nodiscard]] std::int64_t traitBonus(Race const& race, std::string_view traitType) const noexcept;
    [[nodiscard]] bool hasTrait(Race const& race, std::string_view traitType) const noexcept;
    [[nodiscard]] Culture const* culture(Race const& race) const noexcept;

    // --- Racial points (game/rules/racial_points.cpp). ---
    // The price of one characteristic value, with d = value - 100 and the
    // settings "Characteristic {} Pct Cost" (X), "Characteristic {} Threshold"
    // (T), "Characteristic {} Threshhold Pct Cost Pos" (P) and "... Neg" (N),
    // each 0 when absent: X x T + P x (d - T) above T > 0, N x (d + T) - X x T
    // below -T, else X x d. Held to the 32-bit range, never wrapped.
    [[nodiscard]] std::int32_t characteristicCost(Characteristic characteristic, std::int64_t value) const;
    // The race's price: its 15 characteristics' costs and the "Cost" of each
    // of its traits (trait numbers beyond the table add nothing); held to
    // the 32-bit range.
    [[nodiscard]] std::int32_t racialPoints(Race const& race) const;
    // The first race preset whose folder name or "Name" matches by the data
    // set's name matching; null when none does (game/galaxy/races.cpp).
    [[nodiscard]] RacePreset const* findRacePreset(std::string_view name) const;
    // A race preset for one more computer (neutral false) or neutral empire
    // that no used name takes, drawn from random; null when every preset of
    // the kind is taken. Computer empires go to the personality group
    // furthest below its share of the settings first
    // (game/galaxy/random_empires.cpp).
    [[nodiscard]] RacePreset const* randomRacePreset(Random& random, bool neutral,
                                                     std::span<std::string const> usedNames) const;

    // --- Racial and colony modifiers (game/economy/racial_modifiers.cpp,
    // colony_modifiers.cpp). An empire the state lacks has no race: no
    // trait, modifiers of 0, never emotionless. ---
    // The race's shift of one figure in percent points: characteristic - 100
    // plus its culture field and trait bonuses (see RacialModifierKind);
    // 0 for a kind outside the list. Held to the 32-bit range.
    [[nodiscard]] std::int32_t racialModifier(Race const& race, RacialModifierKind kind) const noexcept;
    // The production percent of a mood from the "Mood {} Modifier" settings
    // (120, 110, 100, 90, 80, 0 by default); 100 for a level outside Mood.
    [[nodiscard]] std::int64_t moodModifier(Mood mood) const;
    // The percents of the first row of the population modifier table, in
    // data-set order, whose bound is at least the population (not the
    // tightest one); 100 and 100 when no row covers it.
    [[nodiscard]] PopulationPercents populationModifiers(std::int64_t population) const noexcept;
    // The empire's race has "Population Emotionless".
    [[nodiscard]] bool isEmotionless(GameState const& state, EmpireId empire) const noexcept;
    // "Emotionless" for an emotionless owner, else the name of the mood.
    [[nodiscard]] std::string_view colonyMoodName(GameState const& state, Colony const& colony) const noexcept;
    // The one way to store a colony's anger: 35 for an emotionless owner,
    // else the value held to 0..80 on a homeworld and 0..100 elsewhere.
    void setAnger(GameState const& state, Colony& colony, std::int64_t anger) const noexcept;
    // Population growth in percent a year, 0 to 100: 0 without people,
    // while rioting or under plague; else the race's base with the mood's
    // bonus, the planet's conditions, the system's best "Modify Reproduction
    // - System" and the race's tolerance.
    [[nodiscard]] std::int64_t reproductionPercent(GameState const& state, Colony const& colony,
                                                   SystemVehicles const* vehicles = nullptr) const;
    // The largest value 1 of the kind among the facilities of the empire's
    // colonies in the system (never the planets' own abilities) and, unless
    // coloniesOnly, the hulls and working components of its vehicles there
    // (alive, not mothballed); at least 0.
    [[nodiscard]] std::int64_t bestSystemAbility(GameState const& state, EmpireId empire, SystemId system,
                                                 AbilityType kind, bool coloniesOnly,
                                                 SystemVehicles const* vehicles = nullptr) const;

    // --- Colony production and spaceports (game/economy/colony_output.h;
    // colony_production.cpp, production_sheet.cpp, spaceports.cpp). ---
    // What one colony of the state produces this turn and why.
    [[nodiscard]] ColonyOutput colonyProduction(GameState const& state, Colony const& colony,
                                                SystemVehicles const* vehicles = nullptr) const;
    // The same but for what decides where the output goes and how the
    // colony grows: connected, delivery_percent and reproduction_percent
    // stay 0. For those who weigh what a colony makes.
    [[nodiscard]] ColonyOutput colonyYield(GameState const& state, Colony const& colony,
                                           SystemVehicles const* vehicles = nullptr) const;
    // The empire's production summed by system with the system bonuses, and
    // what of it its spaceports deliver. Each colony that takes anything from
    // its planet in a finite-resource game is appended to `depletions`.
    [[nodiscard]] EmpireProduction empireProduction(GameState const& state, EmpireId empire,
                                                    std::vector<Depletion>* depletions = nullptr,
                                                    SystemVehicles const* vehicles = nullptr) const;
    // The empire's race needs none ("No Spaceports"), or a facility of one
    // of its colonies in the system has "Spaceport".
    [[nodiscard]] bool hasSpaceport(GameState const& state, EmpireId empire, SystemId system) const;
    // A hostile ship or base (alive, not mothballed, and in view of the
    // colony's owner when cloaked) or a hostile colony shares the planet's
    // sector. Units never blockade.
    [[nodiscard]] bool isBlockaded(GameState const& state, Colony const& colony,
                                   SystemVehicles const* vehicles = nullptr) const;

    // --- Maintenance, storage, conversion and income (game/economy/
    // maintenance.cpp, storage.cpp, conversion.cpp, empire_income.cpp).
    // Upkeep and capacities are never below 0. ---
    // The hull's cost and each entry's mounted cost; nothing for a hull the
    // data set lacks.
    [[nodiscard]] Resources designCost(Design const& design) const noexcept;
    // An entry's cost in a design: its component's, at its mount's cost
    // percentage when the mount takes the component; nothing for a
    // component the data set lacks.
    [[nodiscard]] Resources entryCost(DesignEntry const& entry) const noexcept;
    // The same without the table: what the table holds.
    [[nodiscard]] Resources computeEntryCost(DesignEntry const& entry) const noexcept;
    // "Empire Starting Percent Maint Cost" (25) less the race's maintenance
    // modifier; at least 5.
    [[nodiscard]] std::int64_t maintenancePercent(Empire const& empire) const;
    // What the design's ships or bases pay per turn wherever they are; 0 for
    // units and for owners or hulls that do not exist.
    [[nodiscard]] Resources designMaintenance(GameState const& state, Design const& design) const;
    // 0 for a vehicle without owner; otherwise vehicleMaintenanceAt with the
    // owner's percent and the design's cost.
    [[nodiscard]] Resources vehicleMaintenance(GameState const& state, Vehicle const& vehicle,
                                               SystemVehicles const* vehicles = nullptr) const;
    // Mothballed, destroyed and unit groups pay nothing; else the cost at the
    // percent, changed by the design's "Modified Maintenance Cost" and the
    // owner's best "Reduced Maintenance Cost - System" where it is, times
    // the count.
    [[nodiscard]] Resources vehicleMaintenanceAt(GameState const& state, Vehicle const& vehicle, std::int64_t percent,
                                                 Resources const& cost, SystemVehicles const* vehicles = nullptr) const;
    // The same for many vehicles of one owner: each system's reduction is
    // found once and kept in `reductions` (by system id) for the next.
    [[nodiscard]] Resources vehicleMaintenanceAt(GameState const& state, Vehicle const& vehicle, std::int64_t percent,
                                                 Resources const& cost, SystemVehicles const* vehicles,
                                                 std::vector<std::optional<std::int64_t>>& reductions) const;
    // Every vehicle of the empire, in id order; expects an existing empire.
    [[nodiscard]] Resources empireMaintenance(GameState const& state, EmpireId empire,
                                              SystemVehicles const* vehicles = nullptr) const;
    // "Minimum Empire Point Storage" (50,000) plus the storage facilities of
    // the empire's colonies with its race's storage traits, at most
    // kAmountCap.
    [[nodiscard]] Resources storageCapacity(GameState const& state, EmpireId empire) const;
    // The planet or a facility has "Resource Conversion" above 0.
    [[nodiscard]] bool canConvertResources(GameState const& state, Colony const& colony) const;
    // The percent lost in conversion: the facilities' largest "Resource
    // Conversion", at least 0.
    [[nodiscard]] std::int64_t conversionLoss(Colony const& colony) const noexcept;
    // The value held to the game's bounds of planet values (percents, or the
    // amounts left in a finite-resource game); never below 0.
    [[nodiscard]] std::int64_t clampPlanetValue(GameState const& state, std::int64_t value) const;
    // The empire's income of the turn from every source, with tariffs and
    // the computer bonus; expects an existing empire and changes nothing.
    [[nodiscard]] EmpireIncome empireIncome(GameState const& state, EmpireId empire,
                                            SystemVehicles const* vehicles = nullptr) const;
    // The totals of empireIncome for an existing, living empire; all zeros
    // otherwise.
    [[nodiscard]] EmpireProduction empireGrossIncome(GameState const& state, EmpireId empire) const;

    // --- Colony upkeep (game/economy/colony_upkeep.cpp). ---
    // Makes the colony's cargo fit its cargo space with `extraSpace` more
    // kept free: troops go first when it has no people, then the people of
    // the first cargo groups, then units of the first stacks. Unless
    // keepEmptyStacks, stacks left at 0 are dropped.
    void fitColonyCargo(GameState const& state, Colony& colony, std::int64_t extraSpace, bool keepEmptyStacks) const;
    // The design exists and its hull is a Troop hull.
    [[nodiscard]] bool isTroopDesign(GameState const& state, std::int32_t design) const noexcept;

    // --- Construction rates, queue costs and the builder order (game/economy/
    // construction_rates.cpp, builder_order.cpp). Builders and items that
    // name nothing build nothing and cost nothing. ---
    // What the builder can spend this turn, with the race, the computer
    // bonus and emergency or slow building; zero when it cannot build.
    [[nodiscard]] Resources constructionRate(GameState const& state, EmpireId empire, QueueTarget const& target) const;
    // True when a facility of the colony has "Space Yard"; `rates` is then
    // the sum of their rates (zero first in any case).
    bool colonySpaceYardRates(Colony const& colony, Resources& rates) const noexcept;
    // The item's whole cost for its count; never wraps.
    [[nodiscard]] Resources queueItemCost(GameState const& state, QueueItem const& item) const;
    // The colony's facility slots of the facility's family at a lower level.
    [[nodiscard]] std::int32_t lowerFacilityCount(Colony const& colony, std::uint32_t facility) const noexcept;
    // The builder cannot work on the item now (it is only passed over).
    [[nodiscard]] bool itemBlocked(GameState const& state, QueueTarget const& target, QueueItem const& item) const;
    // A finished item may stay at the head of a repeating queue.
    [[nodiscard]] bool canRepeatItem(GameState const& state, EmpireId empire, ObjectId planet,
                                     QueueItem const& item) const;
    // The empire's colonies in planet order, then its vehicles with queued
    // items in id order, sorted stably by builderRank.
    [[nodiscard]] std::vector<Builder> empireBuilders(GameState const& state, EmpireId empire) const;
    // 0 for a spaceport at the head of the queue, 1 to 3 for mineral,
    // organic and radioactive generators, 4 for supply generators, else 5.
    [[nodiscard]] std::int32_t builderRank(std::span<QueueItem const> items) const noexcept;
    // What the builder takes from `stock` this turn: all it needs, or
    // nothing (and the stock stays as it was).
    [[nodiscard]] Resources queueSpending(GameState const& state, EmpireId empire, Builder const& builder,
                                          ConstructionQueue const& queue, Resources& stock) const;

    // --- Economy summaries (game/economy/economy_summaries.cpp). ---
    // Every empire's report of the coming turn, alive or not.
    void updateEconomySummaries(GameState& state) const;
    // The income side of the report alone, for the computer players; zeros
    // for an empire the state lacks.
    [[nodiscard]] EconomyReport incomeForecast(GameState const& state, EmpireId empire) const;
    // What passes between a living empire and each other living empire, in
    // id order, with the tariffs the empire pays its master; all-zero
    // entries left out.
    [[nodiscard]] std::vector<EmpireExchange> exchangesOf(GameState const& state, EmpireId empire,
                                                          Resources const& tariffsPaid) const;

    // --- Intelligence checks (game/intelligence/intel_checks.cpp). A project
    // index past the projects names none. ---
    [[nodiscard]] IntelProject const* intelProject(std::uint32_t project) const noexcept;
    // Its type is "Intelligence Defense".
    [[nodiscard]] bool isDefenseProject(std::uint32_t project) const noexcept;
    // The sum of the levels of its tech requirements.
    [[nodiscard]] std::int64_t intelRequirementLevels(std::uint32_t project) const noexcept;
    // The empire's counter-intelligence: what its defense projects' stored
    // points are worth, at most 1,000,000,000.
    [[nodiscard]] std::int64_t intelDefense(GameState const& state, EmpireId empire) const;
    // Spends the target's stored defense from the back of its queue against
    // an attack; the index of the entry that stopped it, or -1.
    std::int32_t counterIntelligence(GameState& state, EmpireId target, std::int64_t strength) const;
    // Why the entry cannot run for the empire; empty when it can.
    [[nodiscard]] std::string intelProjectProblem(GameState const& state, EmpireId empire,
                                                  IntelProjectOrder const& entry) const;

    // --- Score, statistics and elimination (game/score/). An id that is
    // none or names no empire scores 0. ---
    [[nodiscard]] ScoreParts scoreParts(GameState const& state, EmpireId empire,
                                        SystemVehicles const* vehicles = nullptr) const;
    [[nodiscard]] std::int64_t empireScore(GameState const& state, EmpireId empire,
                                           SystemVehicles const* vehicles = nullptr) const;
    // The figures of the Scores and Comparisons windows; only the turn for an
    // id that names no empire.
    [[nodiscard]] EmpireStats empireStatistics(GameState const& state, EmpireId empire,
                                               SystemVehicles const* vehicles = nullptr) const;
    // The living empires, best score first, equal scores in id order.
    [[nodiscard]] std::vector<EmpireId> scoreRanking(GameState const& state) const;
    // One score per empire id: each living empire's, 0 for the others.
    [[nodiscard]] std::vector<std::int64_t> allScores(GameState const& state) const;
    [[nodiscard]] std::int64_t livingEmpireScore(GameState const& state, EmpireId empire,
                                                 SystemVehicles const* vehicles = nullptr) const;
    // No populated colony and no ship or base (mothballed ones count).
    [[nodiscard]] bool isEliminated(GameState const& state, EmpireId empire) const noexcept;

    // --- Diplomacy: effect operations, hand-overs, trade and tribute
    // (game/diplomacy/effect_operations.cpp, sector_operations.cpp,
    // handovers.cpp, trade_and_tribute.cpp). Ids that name nothing give
    // zeros, false or none and change nothing. ---
    // effect_operations.h's destroyCargoUnits with designHitPoints.
    std::int64_t destroyCargoUnits(GameState& state, UnitStacks& stacks, std::int64_t damage,
                                   Random& random) const;
    // The empire's race has "No Plagues".
    [[nodiscard]] bool hasNoPlagues(GameState const& state, EmpireId empire) const noexcept;
    // The best "Plague Prevention - System" among the colonies of the
    // colony's owner in its system, itself included; 0 when none has it.
    [[nodiscard]] std::int64_t plagueProtection(GameState const& state, Colony const& colony) const;
    // A sector type of that physical type, of that size when one is (and
    // the size is not empty); none when the data set has none of the type.
    // Not sectTypesFor: this is the event outcomes' own choice, matching the
    // physical-type word as written (no "Sun" for "Star"), the size by name
    // rather than size number, constructed sizes included, falling back to
    // every type of the word and making the draw itself, so that an outcome
    // always finds a type in one draw; generation needs the filtered list to
    // relax and draw from itself.
    [[nodiscard]] std::optional<std::uint32_t> pickSectorType(std::string_view physicalType, std::string_view size,
                                                              Random& random) const;
    // --- Intelligence targets and effect outcomes (game/intelligence/
    // intel_targets.cpp, ship_outcomes.cpp). ---
    // The vehicle is a living ship or base of the empire.
    [[nodiscard]] bool isShipTargetOf(GameState const& state, EmpireId empire, Vehicle const& vehicle) const noexcept;
    // An event's or project's damage to the vehicle: a unit group loses
    // units; a ship or base fills its armour first, then drawn working
    // entries. The damage applied.
    std::int64_t effectDamage(GameState& state, Vehicle& vehicle, std::int64_t amount, Random& random) const;
    // --- Random events (game/events/random_events.cpp). ---
    // The events whose severity is within the game's "max_event_severity".
    [[nodiscard]] std::uint32_t countEventsWithin(GameState const& state) const noexcept;

    // GameState::transferColony, then a race with "No Plagues" ends the
    // colony's plague.
    void transferColony(GameState& state, ObjectId object, EmpireId newOwner) const;
    // The production of all the empire's colonies, in the five figures.
    [[nodiscard]] IncomeFigures empireOutput(GameState const& state, EmpireId empire) const;
    // a's trade turns toward b up to "Maximum Trade Percentage" (20), from
    // Trade Alliance up; else 0.
    [[nodiscard]] std::uint32_t tradePercent(GameState const& state, EmpireId a, EmpireId b) const;
    // Political Savvy plus the culture's trade and the "Trade" traits.
    [[nodiscard]] std::int32_t tradeModifier(GameState const& state, EmpireId empire) const;
    // What a receives from one living partner: the three resources from
    // Trade Alliance up, research also from Trade & Research Alliance up,
    // intelligence also in Partnership.
    [[nodiscard]] IncomeFigures tradeWith(GameState const& state, EmpireId a, EmpireId partner) const;
    // Tribute received plus the resources of trade with every partner.
    [[nodiscard]] Resources resourcesFromTrade(GameState const& state, EmpireId empire) const;
    [[nodiscard]] std::int64_t researchFromTrade(GameState const& state, EmpireId empire) const;
    [[nodiscard]] std::int64_t intelFromTrade(GameState const& state, EmpireId empire) const;
    // What the subject owes its living master of the amounts: "Treaty
    // Subjugated Resource Percentage" (40) or "Treaty Protectorate Resource
    // Percentage" (20) of each, never more than it nor below 0.
    [[nodiscard]] IncomeFigures tributeShare(GameState const& state, EmpireId subject,
                                             IncomeFigures const& amounts) const;
    // tributeShare of the subject's gross generation of the turn.
    [[nodiscard]] IncomeFigures tributePaid(GameState const& state, EmpireId subject) const;
    [[nodiscard]] Resources tributeResources(GameState const& state, EmpireId subject) const;
    // The resources every living subject pays the living master.
    [[nodiscard]] Resources tributeReceived(GameState const& state, EmpireId master) const;

    // --- Abilities that mods declare: empty when no mod declares the name. ---
    [[nodiscard]] ModAbility const* findModAbility(std::string_view name) const noexcept;
    [[nodiscard]] bool hasModIntelProject(std::string_view name) const noexcept;
    [[nodiscard]] std::optional<std::int64_t> modAbilityTotal(AbilityList list, std::string_view name) const noexcept;
    [[nodiscard]] std::optional<std::int64_t> componentModAbility(std::uint32_t component, std::string_view name) const noexcept;
    [[nodiscard]] std::optional<std::int64_t> facilityModAbility(std::uint32_t facility, std::string_view name) const noexcept;
    [[nodiscard]] std::optional<std::int64_t> vehicleSizeModAbility(std::uint32_t hull, std::string_view name) const noexcept;
    [[nodiscard]] std::optional<std::int64_t> designModAbility(Design const& design, std::string_view name) const noexcept;
    [[nodiscard]] std::optional<std::int64_t> colonyModAbility(Colony const& colony, std::string_view name) const noexcept;
    // System number all ones: none.
    [[nodiscard]] std::optional<std::int64_t> systemModAbility(Galaxy const& galaxy, std::uint32_t system,
                                                               std::string_view name) const;

    // --- Visibility: sensors, obscuration, detection and the knowledge
    // update (game/visibility/). Sight is worked out per system, only
    // obscuration per sector. Ids that name nothing give false or levels of
    // zero. ---
    // Recomputes the colony's cloak and sensor levels from its facilities;
    // true when it was cloaked and has just lost its cloak (the flag is then
    // cleared).
    bool updateColonyDetection(Colony& colony) const;
    // Every colony; true when any lost its cloak.
    bool updateAllColonyDetection(GameState& state) const;
    // Raises the levels by the vehicle's abilities of the kind ("Sensor
    // Level" or "Cloak Level"): the further stacks' designs whole, the own
    // hull and working components; nothing while mothballed.
    void raiseLevelsByAbility(GameState const& state, Vehicle const& vehicle, AbilityType kind,
                              SensorLevels& levels) const;
    // The group's vehicles and colonies in the system, combined; EM Active at
    // least 1 with omnipresence.
    [[nodiscard]] SensorLevels groupSensorLevels(GameState const& state, EmpireFlags const& group,
                                                 SystemId system) const;
    [[nodiscard]] SensorLevels sensorLevelsAt(GameState const& state, EmpireId empire, SystemId system) const;
    // What a ship or base casts over its sector; 0 for units, mothballed and
    // destroyed vehicles and those that cast none.
    [[nodiscard]] std::int32_t vehicleSightObscuration(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] SensorLevels vehicleObscuration(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] SensorLevels planetObscuration(GameState const& state, Object const& object) const;
    // The empire may look into the system at all: omnipresence, explored,
    // or a sensor source or colony of its own there.
    [[nodiscard]] bool systemInSight(GameState const& state, EmpireId empire, SystemId system) const;
    [[nodiscard]] bool groupHasSensorSource(GameState const& state, EmpireId empire, SystemId system) const;
    [[nodiscard]] bool detectsVehicle(GameState const& state, EmpireId empire, VehicleId vehicle) const;
    // Ordinary planets of a system in sight are seen without a sensor there;
    // detecting any planet needs the group's sensors.
    [[nodiscard]] bool seesPlanet(GameState const& state, EmpireId empire, ObjectId object) const;
    [[nodiscard]] bool detectsPlanet(GameState const& state, EmpireId empire, ObjectId object) const;
    // Every empire's explored and in-view systems, last-seen turns, known
    // links and foreign vehicles in view, in one pass over the state.
    void updateKnowledge(GameState& state) const;

    // --- Long range scanning (game/visibility/long_range_scanning.cpp). ---
    [[nodiscard]] bool hasScannerJammer(GameState const& state, Vehicle const& vehicle) const;
    // A vehicle or colony of the empire in the target's system reaches the
    // foreign vehicle in view: "Long Range Scanner" by range in sectors,
    // "Long Range Scanner - System" every ship and base of the system.
    [[nodiscard]] bool scannerReaches(GameState const& state, EmpireId empire, Vehicle const& vehicle) const;
    [[nodiscard]] bool canScanVehicle(GameState const& state, EmpireId empire, Vehicle const& vehicle) const;
    // The scanners would reach the vehicle but for its jammer.
    [[nodiscard]] bool scanJammed(GameState const& state, EmpireId empire, Vehicle const& vehicle) const;
    // A unit group's stack designs, ascending and once each; else its own.
    [[nodiscard]] std::vector<std::int32_t> reportDesigns(GameState const& state, Vehicle const& vehicle) const;
    // A human empire that can scan the vehicle marks the foreign designs it
    // shows as seen this turn; true when one was not seen this turn before.
    bool learnDesignsFromReport(GameState& state, EmpireId empire, VehicleId vehicle) const;

    // --- Order expansion (game/orders/). ---
    // Goal orders become the moves that carry them out; the cursor walks on.
    void expandOrder(GameState const& state, OrderCursor& cursor, Order const& order, OrderList& output) const;
    // The leading orders equal to the old ones are kept as they are.
    [[nodiscard]] OrderList expandOrders(GameState const& state, OrderCursor& cursor, OrderList const& oldOrders,
                                         OrderList const& newOrders) const;
    // movement::planRoute's flags for the group.
    [[nodiscard]] std::uint16_t routeOptions(GameState const& state, OrderCursor const& cursor) const;
    // The index of the candidate a route from the group's origin reaches.
    [[nodiscard]] std::optional<std::size_t> nearestReachable(GameState const& state, OrderCursor const& cursor,
                                                              std::span<Location const> candidates) const;

    // --- Contact (game/diplomacy/contact.cpp). ---
    // Every colony's cloak and sensor levels afresh from its facilities; for
    // the systems of colonies that lost their cloak, knowledge and contacts.
    // Run on every state loaded from a file or received from a host.
    void refreshColonyDetection(GameState& state) const;

    // --- The build check (game/commands/build_check.cpp). ---
    // The facility's tech requirements are met; false for a position that
    // names no facility.
    [[nodiscard]] bool meetsFacilityRequirements(Empire const& empire, std::uint32_t facility) const noexcept;
    // Empty when the empire may put the item into the target's queue, else
    // the reason, as a sentence for the player.
    [[nodiscard]] std::string checkBuild(GameState const& state, EmpireId empire, QueueTarget const& target,
                                         QueueItem const& item) const;

    // --- Colonies, planets and empires (game/queries/colony_queries.cpp). ---
    // The colony when the empire owns or detects it.
    [[nodiscard]] Colony const* knownColony(GameState const& state, EmpireId empire, ObjectId object) const;
    // The planet's own abilities, then those of each facility.
    [[nodiscard]] std::vector<ParsedAbility> planetAbilities(GameState const& state, Colony const& colony) const;
    [[nodiscard]] PlanetSize const* planetSize(Object const& object) const noexcept;
    [[nodiscard]] std::int32_t maxFacilities(GameState const& state, Colony const& colony) const noexcept;
    [[nodiscard]] std::int64_t maxPopulation(GameState const& state, Colony const& colony) const noexcept;
    // The most people, in millions, a colony may have and still be
    // abandoned: "Maximum Population For Abandon Planet Order" (50).
    [[nodiscard]] std::int64_t abandonPopulationLimit() const;
    [[nodiscard]] std::int64_t colonyCargoCapacity(GameState const& state, Colony const& colony) const noexcept;
    [[nodiscard]] bool colonyHasSpaceYard(Colony const& colony) const noexcept;
    [[nodiscard]] bool colonyCanBuild(Colony const& colony) const noexcept;
    [[nodiscard]] bool hasSpaceYard(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] bool hasSpaceYardAt(GameState const& state, EmpireId empire, Location const& location,
                                      SystemVehicles const* vehicles = nullptr) const;
    [[nodiscard]] std::int32_t reclamationPercent(GameState const& state, EmpireId empire,
                                                  Location const& location) const;
    [[nodiscard]] std::int32_t shipAndBaseCount(GameState const& state, EmpireId empire) const noexcept;
    [[nodiscard]] std::int32_t unitCount(GameState const& state, EmpireId empire) const noexcept;

    // --- Mounts and weapons (game/queries/mounted_components.cpp). Hull,
    // component and mount numbers that name no record give false, 0 or, for
    // a missing component, figures of zero. ---
    [[nodiscard]] bool mountAcceptsComponent(std::uint32_t component, std::uint32_t mount) const noexcept;
    [[nodiscard]] bool mountFitsHullSize(std::uint32_t hull, std::uint32_t mount) const noexcept;
    [[nodiscard]] bool mountAllowsVehicleType(std::uint32_t hull, std::uint32_t mount) const noexcept;
    // The vehicle type, then the hull size, then the component.
    [[nodiscard]] bool mountFits(std::uint32_t hull, std::uint32_t component, std::uint32_t mount) const noexcept;
    [[nodiscard]] MountedComponent mountedComponent(DesignEntry const& entry) const noexcept;
    // Damage at a range of 1 or more; a mounted weapon's is at most 50,000.
    [[nodiscard]] std::int32_t weaponDamage(DesignEntry const& entry, std::int32_t range) const noexcept;
    // The greatest range, 1 to 20, at which the weapon does damage; 0 for none.
    [[nodiscard]] std::int32_t weaponRange(DesignEntry const& entry) const noexcept;
    // The same without the table: what the table holds.
    [[nodiscard]] std::int32_t computeWeaponRange(DesignEntry const& entry) const noexcept;

    // --- Combat: ability sums, structure, weapons, to-hit figures, shields
    // and damage (game/combat/; the weapon figures in game/queries/
    // mounted_components.cpp). The ability carriers of a vehicle are the
    // components of its own design's working entries, then every component
    // of the designs of its further unit stacks (whole designs); the members
    // marked (m) find none on a mothballed vehicle. ---
    [[nodiscard]] std::int64_t vehicleAbilitySum(GameState const& state, Vehicle const& vehicle,
                                                 AbilityType kind) const;  // (m)
    // The largest value 1 among the carriers that hold it; 0 if none. (m)
    [[nodiscard]] std::int64_t vehicleAbilityMax(GameState const& state, Vehicle const& vehicle,
                                                 AbilityType kind) const;
    [[nodiscard]] bool vehicleHasAbility(GameState const& state, Vehicle const& vehicle, AbilityType kind) const;  // (m)
    // Any component, damage not considered.
    [[nodiscard]] bool designHasAbility(Design const& design, AbilityType kind) const noexcept;
    [[nodiscard]] std::int64_t hullAbilitySum(Design const& design, AbilityType kind) const noexcept;
    // The component's sum, scaled by the mount's "Shield Percent" when it applies.
    [[nodiscard]] std::int64_t entryShieldAbility(DesignEntry const& entry, AbilityType kind) const;
    // The largest value 1 per facility family, summed over the families.
    [[nodiscard]] std::int64_t facilityAbilityByFamily(std::span<std::int32_t const> facilities,
                                                       AbilityType kind) const;
    // A carrier is a weapon other than a warhead. (m)
    [[nodiscard]] bool hasWorkingWeapon(GameState const& state, Vehicle const& vehicle) const;
    // A Base, or a carrier holds "Quantum Reactor".
    [[nodiscard]] bool hasOwnPower(GameState const& state, Vehicle const& vehicle) const;
    // A Ship or Fighter without a "Quantum Reactor".
    [[nodiscard]] bool dependsOnSupply(GameState const& state, Vehicle const& vehicle) const;
    // Has its own power, is no Ship or Fighter, or has supplies left.
    [[nodiscard]] bool isPowered(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] std::int32_t entryStructure(DesignEntry const& entry) const noexcept;
    // The same without the table: what the table holds.
    [[nodiscard]] std::int32_t computeEntryStructure(DesignEntry const& entry) const noexcept;
    [[nodiscard]] std::int32_t designStructure(Design const& design) const noexcept;
    // The working entries' structure (mothballed vehicles included).
    [[nodiscard]] std::int32_t workingStructure(GameState const& state, Vehicle const& vehicle) const noexcept;
    // The mounted supply use, at least 0.
    [[nodiscard]] std::int32_t entrySupplyUse(DesignEntry const& entry) const noexcept;
    // Grows the damage list to one value per entry, then marks the entry
    // destroyed with the larger of its structure and tonnage (returned); 0
    // and no change for an entry the design lacks.
    std::int32_t destroyEntry(Design const& design, Vehicle& vehicle, std::size_t entry) const;
    [[nodiscard]] bool mountApplies(DesignEntry const& entry) const noexcept;
    // Any range: a mount that adds range uses the range-1 damage nearer than
    // its shift and the range-20 damage beyond 20 plus the shift. 0 to 50,000.
    [[nodiscard]] std::int32_t weaponDamageAtRange(DesignEntry const& entry, std::int32_t range) const noexcept;
    // The best of the first 20 values, mounted; 0 to 50,000.
    [[nodiscard]] std::int64_t weaponMaxDamage(DesignEntry const& entry) const noexcept;
    // The greatest range, 1 to 72, at which weaponDamageAtRange is not 0.
    [[nodiscard]] std::int32_t weaponMaxRange(DesignEntry const& entry) const noexcept;
    // The largest weaponDamageAtRange at ranges 1 to 20, the mount's range
    // shift applied, unlike the best of the first 20 table values
    // (weaponMaxDamage); what a battle counts in the strength of a piece.
    [[nodiscard]] std::int32_t peakDamage(DesignEntry const& entry) const noexcept;
    // Owns it or detects it.
    [[nodiscard]] bool empireSeesVehicle(GameState const& state, EmpireId empire, Vehicle const& vehicle) const;
    // Its own colony, or a seen planet whose cloak one of the empire's
    // sensor levels in the system (above 0) reaches.
    [[nodiscard]] bool detectsColony(GameState const& state, EmpireId empire, ObjectId object) const;
    // The system's own abilities, the best facility of each populated colony
    // of the empire there and vehicleAbilityMax of each of its vehicles there.
    [[nodiscard]] std::int64_t systemAbilityForEmpire(GameState const& state, EmpireId empire, SystemId system,
                                                      AbilityType kind) const;
    // The culture's Space Combat (0 without one) - 100 + Aggressiveness
    // (Defensiveness).
    [[nodiscard]] std::int32_t empireCombatOffense(Empire const& empire) const noexcept;
    [[nodiscard]] std::int32_t empireCombatDefense(Empire const& empire) const noexcept;
    // 0 when mothballed; else both bonuses, the owner's figure and the
    // vehicle's to-hit abilities, a negative net included.
    [[nodiscard]] std::int32_t vehicleCombatOffense(GameState const& state, Vehicle const& vehicle,
                                                    std::int32_t bonus1, std::int32_t bonus2) const;
    [[nodiscard]] std::int32_t vehicleCombatDefense(GameState const& state, Vehicle const& vehicle,
                                                    std::int32_t bonus1, std::int32_t bonus2) const;
    // For units launched into a battle: the owner's figure and the abilities
    // only when positive.
    [[nodiscard]] std::int32_t vehicleOffenseBonus(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] std::int32_t vehicleDefenseBonus(GameState const& state, Vehicle const& vehicle) const;
    // Sets the piece's maximum and kind from the vehicle's working shield
    // generators; the current shields refilled or lowered to the maximum.
    // Returns the current shields.
    std::int32_t refreshShields(GameState const& state, Vehicle const& vehicle, std::int32_t bonus,
                                std::int32_t penalty, combat::ShieldState& shields, bool refill) const;
    [[nodiscard]] bool damageTypeAffects(GameState const& state, Vehicle const& vehicle,
                                         combat::ShieldState const& shields, combat::DamageType type) const;
    [[nodiscard]] bool hasWorkingInCategory(GameState const& state, Vehicle const& vehicle,
                                            combat::ComponentCategory category) const;
    // One hit on a ship or base; `carry` is the piece's damage left over
    // from earlier hits.
    combat::VehicleHit damageVehicle(GameState& state, Vehicle& vehicle, combat::ShieldState& shields,
                                     std::int64_t& carry, std::int64_t damage, combat::DamageType type,
                                     Random& random) const;
    // Destroys whole working components in a drawn order, armor first;
    // returns the damage no component could be paid with.
    std::int64_t destroyComponents(GameState& state, Vehicle& vehicle, std::int64_t damage, combat::DamageType type,
                                   Random& random) const;
    // One hit on a unit group's stacks (changed in place); candidates index
    // the stacks it may fall on; kills gets one count per stack. Returns the
    // units killed.
    std::int32_t damageUnitGroup(GameState const& state, UnitStacks& stacks,
                                 std::span<std::int32_t const> candidates, std::int64_t& carry,
                                 std::int64_t& shieldHits, std::int64_t damage, combat::DamageType type,
                                 Random& random, std::vector<std::int32_t>& kills) const;
    [[nodiscard]] combat::DesignDurability designDurability(Design const& design) const;
    // Structure plus shields, the shields twice for the hulls that take hits on both.
    [[nodiscard]] std::int64_t designHitPoints(Design const& design) const;
    // Restores destroyed "Armor Regeneration" entries in order while their
    // structure fits the budget; returns the structure restored.
    std::int64_t regenerateArmor(GameState const& state, Vehicle& vehicle, std::int64_t budget) const;
    [[nodiscard]] bool canRegenerateArmor(GameState const& state, Vehicle const& vehicle) const;

    // --- Troop landing and ground combat (game/combat/troop_landing.cpp,
    // ground_combat.cpp). ---
    // Lands up to `count` troops of the design from the vehicle's cargo on
    // the hostile colony of the object in its sector; the number landed, 0
    // (and no change) when anything forbids it.
    std::int32_t landTroops(GameState& state, VehicleId vehicle, ObjectId object, std::int32_t design,
                            std::int32_t count) const;
    // One side's to-hit figure from the designs of its stacks that count as
    // troops, come from a list and have units; 0 when none does.
    [[nodiscard]] std::int32_t troopToHit(GameState const& state, std::span<combat::TroopStack const> stacks,
                                          AbilityType plus, AbilityType minus) const;
    // The culture's Ground Combat (0 without one) - 100 + Physical Strength.
    [[nodiscard]] std::int32_t empireGroundCombatBonus(Empire const& empire) const noexcept;

    // --- Designs (game/queries/design_abilities.cpp). ---
    // The component's abilities grouped by its family, with the shields
    // scaled by the mount and carried by the first entry of each kind.
    void appendEntryAbilities(DesignEntry const& entry, std::vector<ParsedAbility>& abilities) const;
    // The hull's abilities, then each entry's.
    [[nodiscard]] std::vector<ParsedAbility> designAbilities(std::uint32_t hull,
                                                             std::span<DesignEntry const> entries) const;
    // Movement points; 0 for the hulls that do not move by engines.
    [[nodiscard]] std::int32_t designSpeed(std::uint32_t hull, std::span<DesignEntry const> entries) const;
    [[nodiscard]] ToHitModifiers designToHit(std::uint32_t hull, std::span<DesignEntry const> entries) const;
    // The hull's tonnage (at least 0); 0 when the hull names none.
    [[nodiscard]] std::int32_t hullSize(Design const& design) const noexcept;
    // The entry's mounted tonnage; 0 for an entry the design lacks.
    [[nodiscard]] std::int32_t entryTonnage(Design const& design, std::size_t entry) const noexcept;

    // --- Vehicles (game/queries/vehicle_queries.cpp, vehicle_supply.cpp,
    // vehicle_speed.cpp). A vehicle whose design the state lacks reads as a
    // ship without hull or components. ---
    // The vehicle type of the hull of the vehicle's design.
    [[nodiscard]] VehicleType vehicleType(GameState const& state, Vehicle const& vehicle) const noexcept;
    // An entry beyond the damage list works; else while its damage is below
    // its mounted structure. An entry the design lacks does not.
    [[nodiscard]] bool componentWorks(GameState const& state, Vehicle const& vehicle, std::size_t entry) const noexcept;
    [[nodiscard]] std::int32_t totalStructure(GameState const& state, Vehicle const& vehicle) const noexcept;
    // The damage list covers every entry and each entry is destroyed.
    [[nodiscard]] bool allComponentsDestroyed(GameState const& state, Vehicle const& vehicle) const noexcept;
    // Nothing for a mothballed vehicle; else the hull's and the working
    // entries' abilities (a unit group's: those of every stack's design).
    [[nodiscard]] std::vector<ParsedAbility> vehicleAbilities(GameState const& state, Vehicle const& vehicle) const;
    // The capped sum of value 1 (which 0) or value 2 (which 1), times the
    // units of a group.
    [[nodiscard]] std::int64_t vehicleAbilityTotal(GameState const& state, Vehicle const& vehicle, AbilityType kind,
                                                   int which) const;
    // Whether vehicleAbilities holds one of the kind (the hull's counted, unlike
    // vehicleHasAbility), without making the list.
    [[nodiscard]] bool vehicleAbilitiesHold(GameState const& state, Vehicle const& vehicle,
                                            AbilityType kind) const noexcept;
    [[nodiscard]] bool hasQuantumReactor(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] bool unlimitedSupply(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] bool usesSupply(GameState const& state, Vehicle const& vehicle) const noexcept;
    [[nodiscard]] std::int64_t supplyStorage(GameState const& state, Vehicle const& vehicle) const;
    // A living vehicle that keeps supply without an unlimited source runs
    // below "Supply Amount for Low Supply Warning"; fighters and drones
    // carry a tenth of a ship's, so their mark is a tenth too. The Sentry
    // watch ends on it and the main window refuses Sentry with it.
    [[nodiscard]] bool lowOnSupply(GameState const& state, Vehicle const& vehicle) const;
    // 60,000 for unlimited supply, else the storage.
    [[nodiscard]] std::int64_t supplyCapacity(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] std::int32_t cargoCapacity(GameState const& state, Vehicle const& vehicle) const;
    // Population by "Population Mass", units by their hulls' tonnage.
    [[nodiscard]] std::int64_t cargoUsed(GameState const& state, Cargo const& cargo) const;
    // What a ship or base can still take on, in kT, never below 0
    // (game/movement/cargo_places.cpp).
    [[nodiscard]] std::int64_t cargoRoom(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] std::int32_t vehicleSpeed(GameState const& state, Vehicle const& vehicle) const;
    // A bridge or auxiliary control, crew quarters and life support, or a
    // master computer; unit groups always are.
    [[nodiscard]] bool isControlled(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] std::int64_t vehicleToHitOffense(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] std::int64_t vehicleToHitDefense(GameState const& state, Vehicle const& vehicle) const;
    // Per-family totals of the plus kind less the minus kind; a group with
    // stacks takes its best stack.
    [[nodiscard]] std::int64_t vehicleToHit(GameState const& state, Vehicle const& vehicle, AbilityType plus,
                                            AbilityType minus) const;
    // Why the vehicle may not join a fleet; nothing when it may.
    [[nodiscard]] std::optional<std::string> canJoinFleet(GameState const& state, Vehicle const& vehicle) const;

    // --- Supply and vehicle rules (game/movement/supply_rules.cpp,
    // vehicle_rules.cpp). A supply of 60000 marks unlimited supply. ---
    // The amount scaled by the empire's "Supply Cost" trait, at least 0.
    [[nodiscard]] std::int64_t supplyCost(GameState const& state, EmpireId empire, std::int64_t amount) const;
    void capSupply(GameState const& state, Vehicle& vehicle) const;
    void useSupply(GameState const& state, Vehicle& vehicle, std::int64_t amount) const;
    // A living ship or base keeps no more movement than its current speed.
    void clampMovement(GameState const& state, Vehicle& vehicle) const;
    void refillSupply(GameState const& state, Vehicle& vehicle) const;
    // An own or allied colony of the sector generates supply.
    [[nodiscard]] bool resupplyAt(GameState const& state, EmpireId empire, Location const& location) const;
    void shareFleetSupply(GameState& state, std::span<VehicleId const> vehicles) const;
    void refreshVehicleLimits(GameState const& state, Vehicle& vehicle) const;
    // Population goes first, then units, until the cargo fits; the rest is lost.
    void trimCargo(GameState const& state, Vehicle& vehicle) const;
    [[nodiscard]] bool canCloak(GameState const& state, Vehicle const& vehicle) const;
    // A working cloak and the supplies to run it (or no need of them): the
    // cloak command's test, which the main window's Cloak button shares.
    [[nodiscard]] bool canCloakNow(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] std::int64_t cloakSupply(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] std::int32_t unitsInSpace(GameState const& state, EmpireId empire) const;
    // Empty when the vehicle may colonize the planet, else why not.
    [[nodiscard]] std::string checkColonize(GameState const& state, Vehicle const& vehicle, ObjectId object) const;
    [[nodiscard]] std::string checkColonizeSurface(GameState const& state, Vehicle const& vehicle,
                                                   Object const& object) const;
    [[nodiscard]] std::int64_t repairPoints(GameState const& state, EmpireId empire, Location const& location,
                                            SystemVehicles const* vehicles = nullptr) const;
    [[nodiscard]] std::int32_t repairRate(GameState const& state, EmpireId empire, Location const& location,
                                          SystemVehicles const* vehicles = nullptr) const;
    [[nodiscard]] std::int64_t supplyPerMove(GameState const& state, Vehicle const& vehicle) const;
    [[nodiscard]] bool canSelfDestruct(GameState const& state, Vehicle const& vehicle) const;
    // The built vehicle, stored; waypoint slot 0 to 9 gives it a Move To there.
    Vehicle& createVehicle(GameState& state, EmpireId empire, std::int32_t design, Location const& location,
                           std::int32_t waypointSlot) const;
    // Extra movement points the caller adds; may use up the component.
    std::int32_t useComponent(GameState& state, VehicleId vehicle, std::int32_t entry) const;

    // --- Route queries (game/movement/route_queries.cpp). ---
    // The smallest current speed among the fleet's present members; 0 when
    // that is 0 or less or the fleet has none.
    [[nodiscard]] std::int32_t fleetSpeedNow(GameState const& state, Fleet const& fleet) const;
    // Whole turns until the vehicle (at its fleet's slowest speed and longest
    // wait) reaches the target; -1 without a route or without moves.
    [[nodiscard]] std::int64_t turnsToReach(GameState const& state, Vehicle const& vehicle,
                                            Location const& target) const;
    // The same, planning through `plans` when given: a cache of this state
    // for the vehicle's owner, so that a caller that plans the same way
    // first pays for the work once.
    [[nodiscard]] std::int64_t turnsToReach(GameState const& state, Vehicle const& vehicle, Location const& target,
                                            movement::RoutePlanCache* plans) const;
    // --- Hazards and mines on the way (game/movement/hazard_damage.cpp,
    // mine_sweepers.cpp). ---
    // A ship, base or unit group takes a hazard's damage, drawn from the
    // state's generator; true when that destroyed it.
    bool hazardDamage(GameState& state, Vehicle& vehicle, std::int64_t amount) const;
    // Whole units of a unit group lost to a hazard: at most 20 picks, the
    // amount taken as at most 50,000. The hit points used.
    std::int64_t hazardUnitLosses(GameState& state, Vehicle& group, std::int64_t amount, Random& random) const;
    // Living mines with an owner lie here, hostile toward the owner of every
    // listed vehicle that exists (true for an empty list).
    [[nodiscard]] bool enemyMinesAt(GameState const& state, Location const& location,
                                    std::span<VehicleId const> vehicles) const;
    // Sweepers entering their owner's tagged minefield where hostile mines
    // lie lose the cloak of every listed vehicle; true when one lost it.
    bool sweepersDecloak(GameState& state, Location const& location, std::span<VehicleId const> vehicles) const;

    // --- Space objects and stellar manipulation (game/galaxy/
    // space_objects.cpp, game/stellar/manipulation_check.cpp). ---
    // The planet-size record of an object of the kind with the size name:
    // the first of the kind's physical type ("Asteroids" for asteroid
    // fields, "Planet" for every other kind), else the first of any; null
    // when no record has the name.
    [[nodiscard]] PlanetSize const* planetSizeByName(std::uint8_t kind, std::string_view name) const noexcept;
    // 1 "Tiny" to 5 "Huge" by the object's planet-size record, else by its
    // own size text; 0 when neither names a size.
    [[nodiscard]] std::int32_t objectSizeNumber(Object const& object) const noexcept;
    // The sector types of the kind in data-set order; for planets and
    // asteroid fields only those that are not of a constructed size and match
    // the size number (0: any), surface and atmosphere (empty: any).
    // Not pickSectorType (the event outcomes' draw by physical-type word and
    // size name, falling back to the whole type): the callers here relax
    // what they ask step by step and draw from the list themselves.
    [[nodiscard]] std::vector<std::uint32_t> sectTypesFor(std::uint8_t kind, std::int32_t sizeNumber,
                                                          std::string_view surface,
                                                          std::string_view atmosphere) const;
    // Gives the object the sector type and what the type says of an object of
    // its kind, every text as the data set writes it, empty ones too, and a
    // storm its size; nothing for an index beyond the list. Not the event
    // outcomes' applySectorType (diplomacy/sector_operations.h), which keeps
    // an object's text where the type's is empty and leaves storms alone:
    // those outcomes take a type drawn only by its physical-type word, which
    // may say nothing of what the object already has, while the callers here
    // chose the type through sectTypesFor to fit the object, so the type is
    // its whole description.
    void applySectType(Object& object, std::uint32_t index) const;

    // --- Planet values and system limits (game/galaxy/planet_values.cpp,
    // system_limits.cpp). ---
    // Gives a new planet or asteroid field its mineral, organic and
    // radioactive values and its conditions, drawn from `random`: three
    // draws between the Settings' "{base} Low {unit}" and "{base} High
    // {unit}" (base "Asteroids Value" for asteroid fields, "Planet Value"
    // otherwise; unit "Resources" with finite resources, else "Percent"),
    // none when the two are equal, then always the conditions draw.
    void rollPlanetValues(Object& object, bool finiteResources, Random& random) const;
    // Settings "Maximum Number Of Systems" (100 when absent), held to 1..255.
    [[nodiscard]] std::int32_t maxSystems() const;
    // With b = maxSystems() / 5: Small (0) b to 2b - 1, Medium (1) 2b to
    // 4b - 1, Large (2) 4b to 5b - 1; any other size is Medium.
    [[nodiscard]] SystemCountRange systemCountRange(std::int32_t quadrantSize) const;
    // The same range under the name the setup screens use.
    [[nodiscard]] SystemCountRange systemsForSize(std::int32_t quadrantSize) const;
    // Empty when the vehicle may carry out the order's manipulation now (the
    // system view asks), else why not; the object it would work on goes to
    // `target` when the check found one. `movementLeftCounts` for an order
    // carried out at once, as a turn-based game's live turn does.
    [[nodiscard]] std::string checkManipulation(GameState const& state, VehicleId vehicle, Order const& order,
                                                ObjectId* target = nullptr, bool movementLeftCounts = false) const;

    // --- Mods (game/codec/data_set_identity.cpp). ---
    // How a game's mods differ from the mods enabled in these rules, as
    // sentences naming the game by `thing` ("the game", "the saved game");
    // empty when they agree.
    [[nodiscard]] std::vector<std::string> modDifferences(std::span<mods::ModRef const> gameMods,
                                                          std::string_view thing) const;

    // --- Computer players (game/ai/facility_choice.cpp). ---
    // One of the facility's abilities is of the kind the wish names or bears
    // its name (only the name for AI Tag and unknown kinds).
    [[nodiscard]] bool facilityServes(std::uint32_t facility, std::string_view wish) const;
    // The researched facility that serves the wish best, the later one on a
    // tie; nothing when none serves it. Best is the summed value of the kind
    // where the computer players rank that kind by amount, else the total of
    // the facility's tech levels. The facilities of starting colonies are
    // chosen by it too; bestFacilityWith is the other, largest-value ranking.
    [[nodiscard]] std::optional<std::uint32_t> bestFacilityFor(Empire const& empire, std::string_view wish) const;
    // The share of income the race's construction planning keeps for units;
    // 0 without its own unit construction file.
    [[nodiscard]] std::int32_t unitReservePercent(Empire const& empire) const;
    // --- Computer players (game/ai/colonisability.cpp, design_types.cpp). ---
    // The empire could settle the planet: a planet, within the game's
    // breathable and home-type limits, whose surface its technology allows.
    [[nodiscard]] bool canColonize(GameState const& state, EmpireId empire, ObjectId object) const;
    // canColonize with what colonyModulesOf read for the same empire: one
    // empire judging many planets reads its researched components once.
    [[nodiscard]] bool canColonize(GameState const& state, EmpireId empire, ObjectId object,
                                   DesignStats const& modules) const;
    // Some component the empire has researched colonises the surface ("Ice",
    // "Rock", anything else counts as gas).
    [[nodiscard]] bool canColonizeSurface(Empire const& empire, std::string_view surface) const;
    // The colony modules among the components the empire has researched, as
    // a design's are read (its colonise marks alone are set).
    [[nodiscard]] DesignStats colonyModulesOf(Empire const& empire) const;
    // The component of some entry has an ability of the kind.
    [[nodiscard]] bool anyComponentHas(std::span<DesignEntry const> entries, AbilityType kind) const;
    // --- Computer players (game/ai/fleet_lookups.cpp). ---
    // The first formation of that name (blanks and case ignored); 0 when
    // none has it.
    [[nodiscard]] std::uint32_t formationIndex(std::string_view name) const;

private:
    template <typename Record>
    [[nodiscard]] static Record const* recordAt(std::vector<Record> const& table, std::uint32_t position) noexcept {
        return position < table.size() ? &table[position] : nullptr;
    }
    [[nodiscard]] static AbilityList abilityListAt(std::vector<std::vector<ParsedAbility>> const& lists,
                                                   std::uint32_t position) noexcept {
        return position < lists.size() ? AbilityList{lists[position]} : AbilityList{};
    }

    std::uint64_t identity_;
};

}  // namespace vastrel::game
