/*
 * Turns a game state into what one empire may know of the planets and asteroid fields in its
 * explored systems: a list of rows, a filter test over them, and summary counts. The row builder
 * works out the ships' targets and the colony-module marks once, then walks systems and their
 * objects, asking the rules about sight, known colonies and settling. The filter reads nothing but
 * a finished row, while the summary makes its own walk over the state. Both walks share the treaty
 * test and the same module marks, which keeps their notions of friendly and colonizable in step.
 */
#include "client/classic/windows/colony/colonization_rows.h"

#include "game/abilities/ability.h"
#include "game/model/colony.h"
#include "game/model/empire.h"
#include "game/names/model_names.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <map>
#include <optional>

namespace vastrel::client::classic {
namespace {

// Abilities are matched by the type their name maps to. A name that maps to no type gives an empty
// optional, which equals neither constant, so it is passed over.
bool hasRuins(game::Object const& object) {
    return std::any_of(object.abilities.begin(), object.abilities.end(), [](game::Ability const& ability) {
        std::optional<game::AbilityType> const type = game::abilityTypeFromName(ability.name);
        return type == game::AbilityType::AncientRuins || type == game::AbilityType::AncientRuinsUnique;
    });
}

bool avoids(game::Empire const& empire, game::SystemId system) {
    return std::find(empire.systems_to_avoid.begin(), empire.systems_to_avoid.end(), system) !=
           empire.systems_to_avoid.end();
}

// The index is the distance from the start of rules.planetSizes, so it holds only while planetSize
// returns a pointer into that vector. With five records, an object of the third gets 2 and an
// object without a record gets 5, one past the last valid index; check it before using it as a
// subscript.
std::int32_t sizeIndexOf(game::Rules const& rules, game::Object const& object) {
    game::PlanetSize const* const size = rules.planetSize(object);
    auto const index = size == nullptr ? rules.planetSizes.size() : static_cast<std::size_t>(size - rules.planetSizes.data());
    return static_cast<std::int32_t>(index);
}

}  // namespace

// Relations are indexed by the owner's id value. The negative test must come before the cast to
// size_t, and an id past the end counts as not friendly. Treaties are compared by rank, so this
// relies on Treaty listing the better ones after NonAggression.
bool friendlyOwner(game::Empire const& empire, game::EmpireId owner) {
    if (owner.value < 0 || static_cast<std::size_t>(owner.value) >= empire.relations.size()) return false;
    game::Relation const& relation = empire.relations[static_cast<std::size_t>(owner.value)];
    return relation.contact != 0 && relation.treaty >= static_cast<std::uint8_t>(game::Treaty::NonAggression);
}

std::vector<PlanetRow> planetRows(game::Rules const& rules, game::GameState const& state, game::EmpireId empire) {
    return planetRows(rules, state, empire, colonyShips(rules, state, empire));
}

std::vector<PlanetRow> planetRows(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                                  std::vector<ColonyShip> const& ships) {
    std::vector<PlanetRow> rows;
    game::Empire const* const own = state.findEmpire(empire);
    if (own == nullptr) return rows;
    // Holds pointers to names inside `ships`, which must stay unchanged until the rows are built;
    // each row then takes its own copy. Since emplace ignores a key already present, two ships
    // bound for object 12 leave the name of the earlier one.
    std::map<std::int32_t, std::string const*> bound;  // target object -> the first ship's name
    for (ColonyShip const& ship : ships) {
        if (ship.target.isSome()) bound.emplace(ship.target.value, &ship.name);
    }
    // The same kinds feed both the settling test and the refusal text, so the two answers for a
    // row rest on the same modules.
    ColonizeKinds const kinds = colonizeKinds(rules, *own);
    game::DesignStats const modules = colonyModules(kinds);
    for (game::System const& system : state.galaxy.systems) {
        if (!own->knowledge.hasExplored(system.id)) continue;
        bool const avoided = avoids(*own, system.id);
        for (game::ObjectId const id : system.objects) {
            game::Object const* const object = state.findObject(id);
            if (object == nullptr) continue;
            bool const asteroids = object->kind == game::kObjectAsteroidField;
            if (!asteroids && object->kind != game::kObjectPlanet) continue;
            if (!rules.seesPlanet(state, empire, id)) continue;
            PlanetRow row;
            row.object = id;
            row.system = system.id;
            row.asteroids = asteroids;
            row.avoided = avoided;
            game::Colony const* const colony = rules.knownColony(state, empire, id);
            if (colony != nullptr) {
                row.colonyKnown = true;
                row.owner = colony->owner;
                row.ours = colony->owner == empire;
                if (!row.ours) {
                    // Ours, friendly and hostile exclude one another. An owner the empire has not
                    // met fails the treaty test and so reads as hostile.
                    row.friendly = friendlyOwner(*own, colony->owner);
                    row.hostile = !row.friendly;
                }
            }
            // Asteroid fields are ruled out before the rules are asked, so their rows are neither
            // colonizable nor breathable.
            row.colonizable = !asteroids && rules.canColonize(state, empire, id, modules);
            row.breathable = !asteroids && breathesAtmosphere(state, empire, *object);
            row.ruins = hasRuins(*object);
            if (auto const found = bound.find(id.value); found != bound.end()) {
                row.targeted = true;
                row.targetedBy = *found->second;
            }
            row.sizeIndex = sizeIndexOf(rules, *object);
            row.refusal = colonizeRefusalOf(state, *own, *object, colony, row.colonizable, kinds);
            rows.push_back(std::move(row));
        }
    }
    return rows;
}

bool passesPlanetFilter(PlanetFilter filter, PlanetRow const& row) {
    switch (filter) {
    case PlanetFilter::All: return !row.asteroids;
    // Says nothing about colonies: a planet already settled still passes when its surface suits.
    // ColonizableEmpty adds that test.
    case PlanetFilter::Colonizable: return row.colonizable;
    case PlanetFilter::AllColonies: return row.colonyKnown;
    case PlanetFilter::EnemyColonies: return row.colonyKnown && row.hostile;
    case PlanetFilter::AllyColonies: return row.colonyKnown && row.friendly;
    case PlanetFilter::ColonizableEmpty: return !row.colonyKnown && row.colonizable;
    case PlanetFilter::ColonizableBreathable: return !row.colonyKnown && row.colonizable && row.breathable;
    case PlanetFilter::ShipEnroute: return row.targeted;
    case PlanetFilter::Asteroids: return row.asteroids;
    case PlanetFilter::Special: return row.ruins;
    }
    // Reached when a stored number outside the enumerators was cast to PlanetFilter.
    return false;
}

ColonizationSummary colonizationSummary(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                                        std::vector<ColonyShip> const& ships) {
    ColonizationSummary summary;
    // The ship counts come from the list passed in and are set before the empire lookup, so they
    // are kept even when the state lacks the empire.
    summary.colonyShips = static_cast<std::int32_t>(ships.size());
    summary.idleColonyShips =
        static_cast<std::int32_t>(std::count_if(ships.begin(), ships.end(), [](ColonyShip const& s) { return s.idle; }));
    game::Empire const* const own = state.findEmpire(empire);
    if (own == nullptr) return summary;
    game::DesignStats const modules = colonyModules(colonizeKinds(rules, *own));
    for (game::System const& system : state.galaxy.systems) {
        if (!own->knowledge.hasExplored(system.id)) continue;
        ++summary.knownSystems;
        for (game::ObjectId const id : system.objects) {
            game::Object const* const object = state.findObject(id);
            if (object == nullptr || object->kind != game::kObjectPlanet) continue;
            ++summary.planets;
            // Every count below is a subset of colonizable. Of ten colonizable planets with six
            // free, one allied, two hostile and one our own, notColonized is 6, allyOwned 1 and
            // enemyOwned 2; our own is in none of the three.
            if (!rules.canColonize(state, empire, id, modules)) continue;
            ++summary.colonizable;
            // Only what the empire knows counts: a hidden colony would
            // otherwise show itself in these counts.
            game::Colony const* const colony = rules.knownColony(state, empire, id);
            if (colony == nullptr) {
                ++summary.notColonized;
                if (breathesAtmosphere(state, empire, *object)) ++summary.breathable;
            } else if (colony->owner != empire && state.findEmpire(colony->owner) != nullptr) {
                // The conditional yields one of the two counters itself, not a copy, so the
                // increment lands in the summary.
                ++(friendlyOwner(*own, colony->owner) ? summary.allyOwned : summary.enemyOwned);
            }
        }
    }
    // Every foreign colony is an enemy's or an ally's by the treaty test
    // above, so none is left to count as non-aligned; counting one here too
    // would count it twice.
    summary.nonAlignedOwned = 0;
    return summary;
}

}  // namespace vastrel::client::classic
