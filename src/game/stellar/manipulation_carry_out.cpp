// What a checked manipulation does to the galaxy, kind by kind, and who is
// told. Objects are never deleted: removed ones only leave their system's
// list, and every object made takes a new id and slot.

#include "datafile/names.h"
#include "game/abilities/ability_totals.h"
#include "game/diplomacy/event_texts.h"
#include "game/galaxy/space_objects.h"
#include "game/movement/movement_queries.h"
#include "game/names/subject_keys.h"
#include "game/numbers/geometry.h"
#include "game/numbers/roman_numeral.h"
#include "game/rules/rules.h"
#include "game/stellar/manipulation.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <array>
#include <fmt/format.h>

namespace vastrel::game {
namespace {

// Turns a checked plan into changes of the running turn's game state: carryOut switches on the
// kind, does the work through the helpers here, and leaves planet construction to constructPlanet.
// The plan itself stays const; writes go through turn->state, so a plan made for planning, whose
// turn is null, must not get here. Random choices draw from the game's own random_state, which
// makes the order of the draws part of the result. Names, titles and witness lists are often taken
// before the change that would alter them, so steps within a case can't be swapped freely.
constexpr std::int32_t kEventMessageKind = 3;

// A removed object keeps its record, so findObject can still return it. This asks instead whether
// its system still lists it.
bool listed(GameState const& state, ObjectId id) noexcept { return movement::objectInSystem(state.galaxy, id); }

// One of the candidates: no draw for a single one, nothing for none.
std::optional<std::uint32_t> pick(std::vector<std::uint32_t> const& candidates, Random& random) {
    if (candidates.empty()) return std::nullopt;
    return candidates[static_cast<std::size_t>(random.below(candidates.size()))];
}

Object newObject(std::uint8_t kind, Sector sector) {
    Object object;
    object.kind = kind;
    object.sector = sector;
    return object;
}

std::string systemName(GameState const& state, SystemId system) {
    System const* const where = state.findSystem(system);
    return where != nullptr ? where->name : std::string();
}

// Prefers the first warp point type not marked unusual and falls back on the first unusual one.
// With an unusual type at 4 and a usual one at 7 the answer is 7; with only the one at 4 it is 4.
// Without a warp point type there is none, and addWarpPoint then leaves the sector type at its
// default.
std::optional<std::uint32_t> warpPointSectorType(Rules const& rules) {
    std::optional<std::uint32_t> first;
    for (std::size_t i = 0; i < rules.sectTypes.size(); ++i) {
        SectType const& type = rules.sectTypes[i];
        if (parseObjectKind(type.physicalType) != kObjectWarpPoint) continue;
        if (!type.unusual) return static_cast<std::uint32_t>(i);
        if (!first) first = static_cast<std::uint32_t>(i);
    }
    return first;
}

// The created storm's one ability, when a setting allows any.
void giveStormAbility(Rules const& rules, Object& storm, Random& random) {
    struct Entry {
        char const* key;
        AbilityType ability;
    };
    static constexpr std::array<Entry, 3> kEntries{{
        {"Created Storm Maximum Obscuration Level", AbilityType::SectorSightObscuration},
        {"Created Storm Maximum Turbulence Damage", AbilityType::SectorDamage},
        {"Created Storm Maximum Shield Disruption", AbilityType::SectorShieldDisruption},
    }};
    std::array<std::int64_t, 3> values{};
    for (std::size_t i = 0; i < kEntries.size(); ++i) values[i] = rules.settings.integer(kEntries[i].key, 0);
    // This return must come before the draw: with no value above 0 the loop below would never end.
    if (std::none_of(values.begin(), values.end(), [](std::int64_t value) { return value > 0; })) return;
    std::size_t drawn = 0;
    // Draws again until it hits an allowed entry, which gives the allowed ones equal chances. With
    // values 0, 40, 0 only index 1 ends the loop, after however many draws that takes. The storm
    // gets the setting's full value, not a random part of it.
    do {
        drawn = static_cast<std::size_t>(random.below(kEntries.size()));
    } while (values[drawn] <= 0);
    storm.abilities.push_back(makeAbility(kEntries[drawn].ability, values[drawn]));
}

}  // namespace

// isManipulationReportBy recognises the empire by the end of this sentence, from " of the " to the
// full stop. A change of wording here has to be made there too.
std::string manipulationByline(GameState const& state, EmpireId empire, std::string const& vehicleName) {
    return fmt::format("By {} of the {}.", vehicleName, empireTitle(state, empire));
}

// The numeral is read from the system as it stands, so call this before adding the new planet. If
// the next number in Sol is 4, the name is "Sol IV".
std::string newPlanetName(GameState const& state, SystemId system) {
    return fmt::format("{} {}", systemName(state, system), romanNumeral(state.galaxy.nextPlanetNumber(system)));
}

Ability makeAbility(AbilityType type, std::int64_t value) {
    Ability ability;
    ability.name = std::string(abilityTypeName(type));
    ability.value1 = std::to_string(value);
    return ability;
}

// Works on the message's text alone: the title must start with one of four prefixes that carryOut
// writes, and the body must end as manipulationByline ends it. The empire's title is looked up
// now, so a message written under an earlier title no longer matches. An unknown empire gives
// false.
bool isManipulationReportBy(GameState const& state, LogEntry const& message, EmpireId empire) {
    static constexpr std::array<std::string_view, 4> kTitles{"Planet Destroyed: ", "Star Destroyed: ",
                                                             "Nebulae Created: ", "Black Hole Created: "};
    std::string_view const title = message.title;
    if (std::none_of(kTitles.begin(), kTitles.end(), [&](std::string_view start) { return title.starts_with(start); }))
        return false;
    if (state.findEmpire(empire) == nullptr) return false;
    return std::string_view(message.text).ends_with(fmt::format(" of the {}.", empireTitle(state, empire)));
}

// An empty list of empires leaves just the history entry, which is how storms are handled. The
// vehicle's name comes from the plan, so this still works after the acting vehicle is lost.
void ManipulationPlan::announce(std::string const& title, std::string const& subject,
                                std::vector<EmpireId> const& empires) const {
    GameState& game = *turn->state;
    game.addHistory(actingEmpire, actingEmpire, fmt::format("{} (by {})", title, actingName), location);
    std::string const body = manipulationByline(game, actingEmpire, actingName);
    for (EmpireId const empire : empires) turn->postMessage(empire, kEventMessageKind, title, body, location, subject);
}

// Looks at the state at the moment of the call: vehicles with a count of 0 and colonies on objects
// no longer listed do not count. Callers about to destroy things must therefore call it first. A
// vehicle counts anywhere in the system, not just in the plan's sector.
std::vector<EmpireId> ManipulationPlan::witnesses(std::vector<SystemId> const& systems, bool includeMines) const {
    GameState const& game = *turn->state;
    std::vector<EmpireId> found;
    auto const add = [&](EmpireId owner) {
        if (owner.isSome() && std::find(found.begin(), found.end(), owner) == found.end()) found.push_back(owner);
    };
    for (SystemId const system : systems) {
        System const* const where = game.findSystem(system);
        if (where == nullptr) continue;
        for (Vehicle const& vehicle : game.vehicles) {
            if (vehicle.count <= 0 || vehicle.location.system != system) continue;
            VehicleType const type = rules.vehicleType(game, vehicle);
            if (type == VehicleType::Troop || (type == VehicleType::Mine && !includeMines)) continue;
            add(vehicle.owner);
        }
        for (ObjectId const id : where->objects) {
            if (Colony const* const colony = game.findColony(id)) add(colony->owner);
        }
    }
    // Sorting by id makes the order of the messages independent of the order of vehicles and
    // colonies.
    std::sort(found.begin(), found.end());
    return found;
}

// The given abilities replace the system's old ones instead of adding to them. Without a matching
// record the type number stays as it was, while the physical type and the abilities still change.
void ManipulationPlan::setSystemType(SystemId system, std::string const& type, std::vector<Ability> abilities) const {
    GameState& game = *turn->state;
    auto const index = static_cast<std::uint32_t>(system.value);
    if (index >= game.galaxy.systems.size()) return;
    bool const normal = type == "Normal";
    std::vector<std::uint32_t> collected;
    for (std::size_t i = 0; i < rules.systemTypes.size(); ++i) {
        SystemType const& record = rules.systemTypes[i];
        if (record.systemPhysicalType != type) continue;
        // A system turned back to normal must get a plain record: one that empires can start in
        // and that has no abilities of its own.
        if (normal && (!record.empiresCanStartIn || !record.abilities.empty())) continue;
        collected.push_back(static_cast<std::uint32_t>(i));
    }
    System& where = game.galaxy.systems.edit()[index];
    if (!collected.empty()) {
        // Normal takes the first match and uses no random number; other types pick among their
        // matches.
        std::uint32_t const chosen = normal ? collected.front() : *pick(collected, game.random_state);
        where.type = static_cast<std::int32_t>(chosen);
    }
    where.physical_type = type;
    where.abilities = std::move(abilities);
}

ObjectId ManipulationPlan::addWarpPoint(SystemId system, Sector sector, std::optional<std::uint32_t> sectorType) const {
    Object point = newObject(kObjectWarpPoint, sector);
    point.name = "Warp Point";
    if (sectorType) point.sector_type = static_cast<std::int32_t>(*sectorType);
    return turn->state->addObject(std::move(point), system);
}

void ManipulationPlan::carryOut() const {
    GameState& game = *turn->state;
    Random& random = game.random_state;
    SystemId const here = location.system;
    std::string const hereName = systemName(game, here);
    // Copies: adding objects may move the records.
    Object const targetObject = game.findObject(target) != nullptr ? *game.findObject(target) : Object{};

    switch (kind) {
    case ManipulationKind::CreatePlanet: {
        // Named before the new planet joins the system, so that it isn't counted in its own
        // numeral.
        std::string const name = newPlanetName(game, here);
        if (std::optional<std::uint32_t> const type = pick(sectorTypes, random)) {
            // Starting from a copy of the target keeps its place. Its abilities are cleared before
            // the sector type is applied, so none of the old object's carry over.
            Object planet = targetObject;
            planet.kind = kObjectPlanet;
            planet.abilities.clear();
            rules.applySectType(planet, *type);
            planet.conditions = randomConditions(false, random);
            planet.name = name;
            game.addObject(std::move(planet), here);
        }
        game.galaxy.removeFromSystem(target);
        announce(fmt::format("Planet Created: {}", name), "PlanetCreated", witnesses({here}, false));
        break;
    }
    case ManipulationKind::DestroyPlanet:
        // Only a target that is still a planet and still in its system's list is broken up.
        if (targetObject.kind == kObjectPlanet && listed(game, target)) {
            turn->turnToAsteroids(target, rules.objectSizeNumber(targetObject), "The planet was destroyed.", random);
        }
        announce(fmt::format("Planet Destroyed: {}", targetObject.name), "PlanetDestroyed", witnesses({here}, false));
        break;
    case ManipulationKind::CreateStar: {
        Object star = newObject(kObjectStar, location.sector);
        if (std::optional<std::uint32_t> const type = pick(sectorTypes, random)) rules.applySectType(star, *type);
        star.name = hereName + " Star";
        std::string const title = fmt::format("Star Created: {}", star.name);
        game.addObject(std::move(star), here);
        announce(title, "StarCreated", witnesses({here}, false));
        break;
    }
    case ManipulationKind::DestroyStar: {
        // The owners are gathered before the shockwave, which may destroy the very vehicles and
        // colonies that make them witnesses. Mines count here too.
        std::vector<EmpireId> const told = witnesses({here}, true);
        announce(fmt::format("Star Destroyed: {}", targetObject.name), "StarDestroyed", told);
        if (listed(game, target)) turn->shockwave(targetObject.system, "A star exploded in the system.", random, false);
        break;
    }
    case ManipulationKind::OpenWarpPoint: {
        std::optional<std::uint32_t> const type = warpPointSectorType(rules);
        System const* const far = game.findSystem(targetSystem);
        System const* const near = game.findSystem(here);
        if (far == nullptr || near == nullptr) break;
        // The arrival cell in the far system is worked out from the bearing between the two
        // systems and the warp points already placed there.
        std::int32_t const toward = bearing(Position{far->x, far->y}, Position{near->x, near->y});
        std::vector<PlacedWarpPoint> const placed = game.galaxy.warpPointBearings(targetSystem);
        Sector const arrival = warpPointCell(toward, placed);
        // Copied because adding the warp points may move the records that far and near point to.
        std::string const farName = far->name;
        ObjectId const a = addWarpPoint(here, location.sector, type);
        ObjectId const b = addWarpPoint(targetSystem, arrival, type);
        // Each end needs the other's id, so the two are linked only once both exist. The id serves
        // directly as the index into the object list.
        game.galaxy.objects.edit()[static_cast<std::size_t>(a.value)].destination = b;
        game.galaxy.objects.edit()[static_cast<std::size_t>(b.value)].destination = a;
        game.markWarpLinkKnown(actingEmpire, a);
        announce(fmt::format("Warp Point Opened to {}", farName), "WPOpened", witnesses({here, targetSystem}, false));
        break;
    }
    case ManipulationKind::CloseWarpPoint: {
        // The title and the far end's system are read while the link still exists. If there is no
        // far end, other is none and witnesses passes over it.
        std::string const title = fmt::format("Warp Point Closed: {}", game.warpPointName(actingEmpire, target));
        Object const* const farEnd = game.findObject(targetObject.destination);
        SystemId const other = farEnd != nullptr ? farEnd->system : SystemId::none();
        game.closeWarpPoint(target);
        announce(title, "WPClosed", witnesses({here, other}, false));
        break;
    }
    case ManipulationKind::CreateStorm: {
        Object storm = newObject(kObjectStorm, location.sector);
        if (std::optional<std::uint32_t> const type = pick(rules.sectTypesFor(kObjectStorm, 0, {}, {}), random))
            rules.applySectType(storm, *type);
        // Runs after the sector type is applied, so the drawn ability is added to the storm as
        // that type left it.
        giveStormAbility(rules, storm, random);
        storm.name = "Storm";
        announce(fmt::format("Storm created in {}", hereName), {}, {});
        game.addObject(std::move(storm), here);
        break;
    }
    case ManipulationKind::DestroyStorm:
        announce(fmt::format("Storm destroyed in {}", hereName), {}, {});
        game.galaxy.removeFromSystem(target);
        break;
    case ManipulationKind::CreateNebulae:
    case ManipulationKind::CreateBlackHole: {
        bool const nebula = kind == ManipulationKind::CreateNebulae;
        // Witnesses are collected and told first, then the shockwave strikes, and only then does
        // the system change its type.
        std::vector<EmpireId> const told = witnesses({here}, true);
        announce(fmt::format("{}{}", nebula ? "Nebulae Created: " : "Black Hole Created: ", hereName),
                 nebula ? "StarDestroyed" : "BlackHoleCreated", told);
        if (nebula) {
            turn->shockwave(here, "The system became a nebula.", random, false);
            setSystemType(here, "Nebulae", {makeAbility(AbilityType::SectorSightObscuration, 3)});
        } else {
            turn->shockwave(here, "The system collapsed into a black hole.", random, true);
            setSystemType(here, "Black Hole",
                          {makeAbility(AbilityType::SystemMovementTowardsCenter, 2),
                           makeAbility(AbilityType::SystemDestructiveCenter, 5000),
                           makeAbility(AbilityType::SectorShieldDisruption, 5000)});
        }
        break;
    }
    case ManipulationKind::DestroyNebulae:
    case ManipulationKind::DestroyBlackHole: {
        setSystemType(here, "Normal", {});
        bool const nebula = kind == ManipulationKind::DestroyNebulae;
        announce(fmt::format("{} removed from {}", nebula ? "Nebula" : "Black hole", hereName),
                 nebula ? "NebulaeDestroyed" : "BlackHoleDestroyed", witnesses({here}, false));
        break;
    }
    case ManipulationKind::ConstructPlanet:
        constructPlanet();
        break;
    }
}

void ManipulationPlan::constructPlanet() const {
    GameState& game = *turn->state;
    Random& random = game.random_state;
    SystemId const here = location.system;
    Empire const* const empire = game.findEmpire(actingEmpire);
    // Leaves before anything is changed or announced.
    if (constructedSize == nullptr || empire == nullptr) return;
    Race const race = empire->race;
    std::vector<std::uint32_t> ofSize;
    std::vector<std::uint32_t> forRace;
    for (std::size_t i = 0; i < rules.sectTypes.size(); ++i) {
        SectType const& type = rules.sectTypes[i];
        if (parseObjectKind(type.physicalType) != kObjectPlanet) continue;
        if (!datafile::sameName(type.planetSize, constructedSize->name)) continue;
        ofSize.push_back(static_cast<std::uint32_t>(i));
        if (type.planetPhysicalType == race.native_surface && type.planetAtmosphere == race.atmosphere)
            forRace.push_back(static_cast<std::uint32_t>(i));
    }
    Object planet = newObject(kObjectPlanet, location.sector);
    // A type matching the builder's native surface and atmosphere is preferred; otherwise any type
    // of the constructed size will do. With neither, the lines below still supply size, surface
    // and atmosphere.
    if (std::optional<std::uint32_t> const type = pick(forRace.empty() ? ofSize : forRace, random))
        rules.applySectType(planet, *type);
    planet.size = constructedSize->name;
    if (planet.surface.empty()) planet.surface = race.native_surface;
    if (planet.atmosphere.empty()) planet.atmosphere = race.atmosphere;
    // With finite resources the value is an amount, 50000 by default; otherwise it is a
    // percentage, 150 by default. All three resources get the same value.
    auto const value = static_cast<std::int32_t>(game.options.finite_resources
                                                     ? rules.settings.integer("Planet Value High Resources", 50000)
                                                     : rules.settings.integer("Planet Value High Percent", 150));
    planet.minerals = value;
    planet.organics = value;
    planet.radioactives = value;
    planet.conditions = 1.5;
    planet.name = newPlanetName(game, here);
    // Built now because the planet is moved into the game two lines down.
    std::string const title = fmt::format("Planet Created: {}", planet.name);
    game.galaxy.removeFromSystem(target);
    ObjectId const made = game.addObject(std::move(planet), here);

    // Every own vehicle here carrying the builder's part or a required
    // material goes, whatever tonnage the requirements ask.
    auto const matches = [&](Vehicle const& vehicle) {
        // Judged by the design's entries alone: damage to the vehicle's components isn't looked
        // at.
        auto const index = static_cast<std::size_t>(vehicle.design);
        if (index >= game.designs.size()) return false;
        for (DesignEntry const& entry : game.designs[index].entries) {
            auto const component = static_cast<std::uint32_t>(entry.component);
            if (hasAbility(rules.abilitiesOfComponent(component), AbilityType::CreateConstructedPlanet)) return true;
            if (component >= rules.components.size()) continue;
            std::int32_t const group = rules.components[component].customGroup;
            if (std::any_of(materials.begin(), materials.end(),
                            [&](MaterialRequirement const& need) { return need.customGroup == group; }))
                return true;
        }
        return false;
    };
    // Ids are collected first because losing a vehicle may change the list being walked. The
    // acting vehicle can be among them, which is why TurnContext::manipulate looks it up again
    // afterwards.
    std::vector<VehicleId> usedUp;
    for (Vehicle const& vehicle : game.vehicles) {
        if (vehicle.count > 0 && vehicle.owner == actingEmpire && vehicle.location == location && matches(vehicle))
            usedUp.push_back(vehicle.id);
    }
    for (VehicleId const id : usedUp) turn->loseVehicle(id, "Used up in planet construction.");
    announce(title, planetSubject(made), witnesses({here}, false));
}

}  // namespace vastrel::game
