/*
 * Works out what a colony's queue can still take, what a new facility would repeat and what a
 * colony's row shows, reading the rules and the state and changing neither. Upgrades and
 * replacements share one test: the empire's best facility of the family must have a higher
 * romanNumeral than the one at hand, taken from the built facilities for the first and from the
 * queue for the second. The scrap commands and queue items are only returned; carrying them out is
 * left to the caller.
 */
#include "client/classic/windows/parts/colony_queues.h"

#include "game/economy/colony_output.h"
#include "game/model/empire.h"
#include "game/names/model_names.h"
#include "game/rules/construction.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <array>

namespace vastrel::client::classic {
namespace {

// The sign is tested before the cast, since -1 would otherwise become 4294967295 and be looked up
// as an id.
game::Facility const* facilityOf(game::Rules const& rules, std::int32_t id) noexcept {
    return id < 0 ? nullptr : rules.facility(static_cast<std::uint32_t>(id));
}

// The one list behind isSystemWideAbility: a kind absent here is not reported as present in a
// system. It is searched from end to end, so its order has no effect.
constexpr std::array kSystemWide{
    game::AbilityType::LongRangeScannerSystem,
    game::AbilityType::ResourceGenModifierSystemMinerals,
    game::AbilityType::ResourceGenModifierSystemOrganics,
    game::AbilityType::ResourceGenModifierSystemRadioactives,
    game::AbilityType::SystemPointGenerationModifierResearch,
    game::AbilityType::SystemPointGenerationModifierIntelligence,
    game::AbilityType::CombatModifierSystem,
    game::AbilityType::DamageModifierSystem,
    game::AbilityType::ChangeBadEventChanceSystem,
    game::AbilityType::ChangeBadIntelligenceChanceSystem,
    game::AbilityType::ChangePopulationHappinessSystem,
    game::AbilityType::ShipTrainingSystem,
    game::AbilityType::FleetTrainingSystem,
    game::AbilityType::ModifyReproductionSystem,
    game::AbilityType::ChangePopulationSystem,
    game::AbilityType::PlaguePreventionSystem,
    game::AbilityType::ReducedMaintenanceCostSystem,
    game::AbilityType::ShieldModifierSystem,
};

// Adds the kinds of `wanted` among the abilities to `found`.
void collectKinds(game::AbilityList abilities, std::vector<game::AbilityType> const& wanted,
                  std::vector<game::AbilityType>& found) {
    // A kind is added again for each ability that has it; the caller sorts and removes the
    // repeats.
    for (game::ParsedAbility const& ability : abilities) {
        if (std::find(wanted.begin(), wanted.end(), ability.type) != wanted.end()) found.push_back(ability.type);
    }
}

}  // namespace

// Walks the built facilities and makes at most one item per family, aimed straight at the best
// facility rather than at the next level. An unknown empire gives an empty list.
std::vector<game::QueueItem> upgradeItems(game::Rules const& rules, game::GameState const& state,
                                          game::EmpireId empire, game::Colony const& colony, bool includeQueued) {
    std::vector<game::QueueItem> items;
    game::Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return items;
    std::vector<std::int32_t> queued;
    for (game::QueueItem const& item : colony.queue.items) {
        // For an upgrade item this is the facility it leads to, so it is compared with the best
        // one below. A queued upgrade to a lesser facility therefore doesn't hide the better one.
        if (item.kind == game::kQueueItemUpgrade) queued.push_back(item.facility);
    }
    std::vector<std::int32_t> handled;
    for (std::int32_t const id : colony.facilities) {
        game::Facility const* const facility = facilityOf(rules, id);
        if (facility == nullptr) continue;
        if (std::find(handled.begin(), handled.end(), facility->family) != handled.end()) continue;
        std::optional<std::uint32_t> const best = rules.bestFacility(*owner, facility->family);
        if (!best) continue;
        game::Facility const* const better = rules.facility(*best);
        if (better == nullptr || better->romanNumeral <= facility->romanNumeral) continue;
        auto const bestId = static_cast<std::int32_t>(*best);
        if (!includeQueued && std::find(queued.begin(), queued.end(), bestId) != queued.end()) continue;
        handled.push_back(facility->family);
        items.push_back(game::makeUpgradeItem(rules, colony, *best));
    }
    // The items were found in the order of the colony's slots; the list is wanted by facility id.
    std::stable_sort(items.begin(), items.end(), [](game::QueueItem const& a, game::QueueItem const& b) {
        return static_cast<std::uint32_t>(a.facility) < static_cast<std::uint32_t>(b.facility);
    });
    return items;
}

std::vector<ReplaceableFacility> replaceableFacilities(game::Rules const& rules, game::GameState const& state,
                                                       game::EmpireId empire, game::Colony const& colony) {
    std::vector<ReplaceableFacility> found;
    game::Empire const* const owner = state.findEmpire(empire);
    if (owner == nullptr) return found;
    // The index kept is the item's place in the queue as it is now, so adding or removing earlier
    // items makes the result stale.
    for (std::size_t i = 0; i < colony.queue.items.size(); ++i) {
        game::QueueItem const& item = colony.queue.items[i];
        if (item.kind != game::kQueueItemFacility) continue;
        game::Facility const* const facility = facilityOf(rules, item.facility);
        // Family 0 is left out before the search for a best facility, as its members are not
        // treated as levels of one another.
        if (facility == nullptr || facility->family == 0) continue;
        std::optional<std::uint32_t> const best = rules.bestFacility(*owner, facility->family);
        if (!best || static_cast<std::int32_t>(*best) == item.facility) continue;
        game::Facility const* const better = rules.facility(*best);
        if (better == nullptr || better->romanNumeral <= facility->romanNumeral) continue;
        found.push_back(ReplaceableFacility{static_cast<std::uint32_t>(i), *best});
    }
    return found;
}

bool isSystemWideAbility(game::AbilityType kind) noexcept {
    return std::find(kSystemWide.begin(), kSystemWide.end(), kind) != kSystemWide.end();
}

// First gathers the facility's own system-wide kinds, then looks for those among the empire's
// colonies and vehicles in the system. An unknown facility or object, or a facility without such
// kinds, gives an empty list.
std::vector<std::string_view> systemWideAbilitiesPresent(game::Rules const& rules, game::GameState const& state,
                                                         game::EmpireId empire, game::ObjectId object,
                                                         std::uint32_t facility) {
    std::vector<std::string_view> names;
    if (rules.facility(facility) == nullptr) return names;
    std::vector<game::AbilityType> wanted;
    for (game::ParsedAbility const& ability : rules.abilitiesOfFacility(facility)) {
        if (isSystemWideAbility(ability.type)) wanted.push_back(ability.type);
    }
    game::Object const* const place = state.findObject(object);
    if (wanted.empty() || place == nullptr) return names;
    std::vector<game::AbilityType> found;
    if (game::System const* const system = state.findSystem(place->system)) {
        for (game::ObjectId const member : system->objects) {
            game::Colony const* const colony = state.findColony(member);
            // Objects without a colony and colonies of other empires don't count.
            if (colony == nullptr || colony->owner != empire) continue;
            for (std::int32_t const built : colony->facilities) {
                if (facilityOf(rules, built) != nullptr)
                    collectKinds(rules.abilitiesOfFacility(static_cast<std::uint32_t>(built)), wanted, found);
            }
        }
    }
    for (game::Vehicle const& vehicle : state.vehicles) {
        // A record with a count of 0 or less stands for no vehicle, and adds nothing even if its
        // location still matches.
        if (vehicle.owner != empire || vehicle.count <= 0 || vehicle.location.system != place->system) continue;
        game::VehicleType const type = rules.vehicleType(state, vehicle);
        if (type != game::VehicleType::Ship && type != game::VehicleType::Base) continue;
        collectKinds(rules.vehicleAbilities(state, vehicle), wanted, found);
    }
    // std::unique drops only neighbouring repeats, so the sort must come first. It also sets the
    // order of the names, which is that of the enum's values and not of the alphabet.
    std::sort(found.begin(), found.end());
    found.erase(std::unique(found.begin(), found.end()), found.end());
    for (game::AbilityType const kind : found) names.push_back(game::abilityTypeName(kind));
    return names;
}

bool isUnitDesign(game::Rules const& rules, game::Design const& design) noexcept {
    // A hull that is negative or past the end of the table makes the design no unit, and guards
    // the indexing below.
    if (design.hull < 0 || static_cast<std::size_t>(design.hull) >= rules.vehicleSizes.size()) return false;
    // Relies on the enum's order: kinds placed before Fighter are not units, and Fighter and those
    // after it are.
    return rules.vehicleSizes[static_cast<std::size_t>(design.hull)].vehicleType >= game::VehicleType::Fighter;
}

std::vector<game::cmd::Scrap> facilityScrapCommands(game::GameState const& state, game::EmpireId empire,
                                                    std::uint32_t facility, std::span<game::ObjectId const> planets) {
    std::vector<game::cmd::Scrap> commands;
    for (std::optional<game::Colony> const& slot : state.colonies) {
        if (!slot || slot->owner != empire) continue;
        if (!planets.empty() && std::find(planets.begin(), planets.end(), slot->planet) == planets.end()) continue;
        // Counts down without going below zero: three slots are visited as 2, 1, 0, and an empty
        // colony not at all. If slots 1 and 3 match, 3 is scrapped first and 1 keeps its number.
        for (std::size_t i = slot->facilities.size(); i-- > 0;) {
            if (static_cast<std::uint32_t>(slot->facilities[i]) != facility) continue;
            game::cmd::Scrap scrap;
            // With no vehicle named, the planet and slot below say what is scrapped.
            scrap.vehicle = game::VehicleId::none();
            scrap.facility_planet = slot->planet;
            scrap.facility_slot = static_cast<std::int32_t>(i);
            scrap.type_wide = true;
            commands.push_back(scrap);
        }
    }
    return commands;
}

ColonySummary colonySummary(game::Rules const& rules, game::GameState const& state, game::Colony const& colony) {
    return colonySummary(rules, state, colony, rules.colonyProduction(state, colony));
}

// Planet fields keep their defaults when the planet isn't found, while those taken from the colony
// and its output are still filled in.
ColonySummary colonySummary(game::Rules const& rules, game::GameState const& state, game::Colony const& colony,
                            game::ColonyOutput const& output) {
    ColonySummary summary;
    // One past the last index stands for no size: with five sizes, 0 to 4 are real and 5 means
    // none. It stays when the planet or its size isn't found.
    summary.planetSize = static_cast<std::uint32_t>(rules.planetSizes.size());
    if (game::Object const* const planet = state.findObject(colony.planet)) {
        summary.name = planet->name;
        // The index is the distance from the start of the table, so planetSize must return a
        // pointer into planetSizes itself; a pointer to a copy would give a meaningless number.
        if (game::PlanetSize const* const size = rules.planetSize(*planet))
            summary.planetSize = static_cast<std::uint32_t>(size - rules.planetSizes.data());
        summary.atmosphere = planet->atmosphere;
        summary.conditions = planet->conditions;
        summary.values[0] = planet->minerals;
        summary.values[1] = planet->organics;
        summary.values[2] = planet->radioactives;
    }
    summary.population = colony.totalPopulation();
    // A race without emotions shows that word in place of the mood in the output.
    if (summary.population > 0)
        summary.mood = rules.isEmotionless(state, colony.owner) ? "Emotionless" : std::string(game::moodName(output.mood));
    summary.colonyType = colony.colony_type;
    summary.outputs[0] = output.production.minerals;
    summary.outputs[1] = output.production.organics;
    summary.outputs[2] = output.production.radioactives;
    summary.outputs[3] = output.research;
    summary.outputs[4] = output.intelligence;
    summary.facilities = static_cast<std::int32_t>(colony.facilities.size());
    summary.facilitySlots = rules.maxFacilities(state, colony);
    summary.cargoUsed = rules.cargoUsed(state, colony.cargo);
    summary.cargoCapacity = rules.colonyCargoCapacity(state, colony);
    summary.queueLabel = queueHeadLabel(rules, state, colony.queue.items);
    // A reference with no vehicle asks for the rate of the colony's own queue.
    QueueRef const ref{colony.planet, game::VehicleId::none()};
    summary.timeText = queueTimeText(rules, state, colony.queue, rules.constructionRate(state, colony.owner, ref));
    return summary;
}

}  // namespace vastrel::client::classic
