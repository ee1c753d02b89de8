// The effect kinds that make and unmake planets, stars and warp links
// (kinds 25 to 30).

#include "core/format.h"
#include "game/diplomacy/sector_operations.h"
#include "game/intelligence/effect_step.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace vastrel::game {

namespace {

void createPlanet(EffectStep& step) {
    Object* const object = step.foundObject();
    if (object == nullptr || object->kind != kObjectAsteroidField) return;
    // The asteroid field is turned into a planet in place, keeping its size, which also steers the
    // choice of type. When no type fits, it still becomes a planet and the effect still counts.
    object->kind = kObjectPlanet;
    std::optional<std::uint32_t> const type = step.rules.pickSectorType("Planet", object->size, step.random);
    if (type.has_value()) applySectorType(step.rules.sectTypes, *object, *type);
    step.done(1);
}

void destroyPlanet(EffectStep& step) {
    // Looked up for reading only: the turn context makes the change, going by the object's id.
    Object const* const object = step.foundObjectToRead();
    if (object == nullptr || object->kind != kObjectPlanet) return;
    step.context.destroyPlanet(step.object, "The planet was destroyed.", step.random);
    step.done(1);
}

// The letter of a new star: "A" in an empty system, else one letter on for
// each star, living or dead, already there, "Z" at most.
char starLetter(GameState const& state, System const& system) {
    if (system.objects.empty()) return 'A';
    // Destroyed stars count too, so a new star does not take the letter of a dead one still
    // listed: two living and one dead give "D". From 25 stars on the letter stays "Z".
    auto const stars = std::count_if(system.objects.begin(), system.objects.end(), [&](ObjectId id) {
        Object const* const object = state.findObject(id);
        return object != nullptr && (object->kind == kObjectStar || object->kind == kObjectDestroyedStar);
    });
    return static_cast<char>('A' + std::min<std::ptrdiff_t>(stars, 'Z' - 'A'));
}

void createStar(EffectStep& step) {
    if (step.system.isNone()) return;
    std::vector<Sector> const free = freeSectors(step.state, step.system, false);
    std::optional<Sector> const sector = pickSector(free, step.random);
    if (!sector.has_value()) return;
    System const& system = step.state.galaxy.systems[static_cast<std::uint32_t>(step.system.value)];
    Object star;
    star.kind = kObjectStar;
    star.system = step.system;
    star.sector = *sector;
    // Named before the star joins the system, or it would count itself and come out one letter too
    // far.
    star.name = core::format("{} {}", system.name, starLetter(step.state, system));
    std::optional<std::uint32_t> const type = step.rules.pickSectorType("Star", "", step.random);
    if (type.has_value()) applySectorType(step.rules.sectTypes, star, *type);
    // The star is moved away here, so only the returned id may be used for it afterwards.
    ObjectId const id = step.state.addObjectToSystem(step.system, std::move(star));
    step.outcome.texts.setObject(step.state, id);
    step.done(1);
}

void destroyStar(EffectStep& step) {
    // Must come before the next check, which reads the object without testing for null.
    if (!step.state.isListedInSystem(step.object)) return;
    if (step.foundObjectToRead()->kind != kObjectStar) return;
    step.context.explodeStar(step.object, "The star exploded.", step.random);
    step.done(1);
}

// Both systems and both sectors are settled before anything is created, so a missing candidate or
// a full system leaves no warp point with only one end.
void openWarpPoint(EffectStep& step) {
    if (step.system.isNone()) return;
    std::vector<std::uint32_t> candidates;
    for (SystemId const system : warpLinkCandidates(step.state, step.system)) {
        candidates.push_back(static_cast<std::uint32_t>(system.value));
    }
    std::optional<std::uint32_t> const destination = pickIndex(candidates, step.random);
    // Picked before the destination is tested, so this choice is made even when there is nowhere
    // to link to.
    std::optional<Sector> const near = pickSector(freeSectors(step.state, step.system, true), step.random);
    if (!destination.has_value() || !near.has_value()) return;
    SystemId const far{static_cast<std::int32_t>(*destination)};
    // The far sector can only be chosen once the destination is known, hence the second check.
    std::optional<Sector> const farSector = pickSector(freeSectors(step.state, far, true), step.random);
    if (!farSector.has_value()) return;
    ObjectId const first = createWarpPoint(step.rules, step.state, step.random, step.system, *near);
    ObjectId const second = createWarpPoint(step.rules, step.state, step.random, far, *farSector);
    // Each end needs the other's id, so they are joined only after both exist. The ids serve as
    // indexes into the galaxy's object list.
    step.state.galaxy.objects.edit()[static_cast<std::uint32_t>(first.value)].destination = second;
    step.state.galaxy.objects.edit()[static_cast<std::uint32_t>(second.value)].destination = first;
    // The report names the end in the effect's own system, not the far one.
    step.outcome.texts.setObject(step.state, first);
    step.done(1);
}

void closeWarpPoint(EffectStep& step) {
    Object const* const object = step.foundObjectToRead();
    if (object == nullptr || object->kind != kObjectWarpPoint) return;
    // Passed on by id, since the object was fetched only for reading its kind.
    step.state.closeWarpPoint(step.object);
    step.done(1);
}

}  // namespace

// A handler that finds its target missing or unsuitable returns without calling done, as does any
// other kind here, and the effect then counts as not done.
void stellarOutcome(EffectStep& step) {
    switch (step.kind) {
        case 25: createPlanet(step); return;
        case 26: destroyPlanet(step); return;
        case 27: createStar(step); return;
        case 28: destroyStar(step); return;
        case 29: openWarpPoint(step); return;
        case 30: closeWarpPoint(step); return;
        default: return;
    }
}

}  // namespace vastrel::game
