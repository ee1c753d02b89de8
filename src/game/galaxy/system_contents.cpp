// A new galaxy's systems filled from their system types.

#include "game/galaxy/system_contents.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/galaxy/galaxy_builder.h"
#include "game/galaxy/space_objects.h"
#include "game/galaxy/stellar_choices.h"
#include "game/numbers/roman_numeral.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

// Fills a placed system: fillSystem draws a system type by weight, records it on the system, then
// walks the type's object entries, finding a sector for each and building its object. An object
// gets its sector type, perhaps an ability, and its name before it joins the galaxy. The steps
// share the builder's random generator, counters and used sectors, so changing the order of draws
// changes what is generated afterwards.
constexpr std::uint64_t kTypeDraw = 1000;

std::int64_t weightOf(QuadrantTypeEntry const& entry, std::size_t typeCount) noexcept {
    if (entry.systemType < 0 || static_cast<std::size_t>(entry.systemType) >= typeCount) return 0;
    return std::max<std::int64_t>(entry.chance, 0);
}

// A later record of the same name (a mod's patch) replaces an earlier one.
std::uint32_t lastOfName(std::vector<SystemType> const& types, std::uint32_t chosen) {
    // Searching from the end makes the last match win: with types 2 and 7 named alike, a drawn 2
    // becomes 7.
    for (std::size_t i = types.size(); i-- > 0;) {
        if (datafile::sameName(types[i].name, types[chosen].name)) return static_cast<std::uint32_t>(i);
    }
    return chosen;
}

bool isUnset(std::string_view field) noexcept { return field.empty() || datafile::sameName(field, "Any"); }

// Warp Point and Comet entries make nothing but still take their sector
// type's draw.
void drawForNothing(GalaxyBuilder& builder, std::uint8_t kind, SystemTypeObject const& entry) {
    // Two or more candidates cost one bounded draw, a single one costs none, and an empty list
    // costs a raw draw only if the entry sets neither size nor atmosphere. Dropping these calls
    // would shift the draws that follow.
    std::size_t const candidates = sectTypeCandidates(builder, kind, entry, 0).size();
    if (candidates >= 2) {
        (void)builder.random.below(candidates);
    } else if (candidates == 0 && isUnset(entry.size) && isUnset(entry.atmosphere)) {
        (void)builder.random.next();
    }
}

// The sector type for a new object, its constraints relaxed level by level;
// none when even the loosest level lists nothing.
std::optional<std::uint32_t> chooseSectType(GalaxyBuilder& builder, std::uint8_t kind, SystemTypeObject const& entry,
                                            std::string const& typeName) {
    // The first level with a match wins: a star entry held back only by its colour settles at
    // level 2.
    for (int level = 0; level <= kLoosestSectTypeLevel; ++level) {
        std::vector<std::uint32_t> const candidates = sectTypeCandidates(builder, kind, entry, level);
        if (candidates.empty()) continue;
        // The insert succeeds once per type name, so a type used by many systems warns a single
        // time, whichever entry needed relaxing first.
        if (level > 0 && builder.relaxedTypes.insert(typeName).second) {
            builder.warnings.push_back(
                core::format("System type '{}': no sector type matches all constraints of a {}; some were relaxed.",
                             typeName, objectKindName(kind)));
        }
        return candidates[builder.random.below(candidates.size())];
    }
    builder.warnings.push_back(core::format("No sector type exists for a {} (system type '{}'); object skipped.",
                                            objectKindName(kind), typeName));
    return std::nullopt;
}

std::string objectName(GalaxyBuilder& builder, System const& system, Object const& object) {
    switch (object.kind) {
        case kObjectStar:
        case kObjectDestroyedStar:
            return system.name + " Star";
        case kObjectPlanet: {
            // The objects already in its sector, in the order they were made.
            std::vector<ObjectId> sharing;
            // Must run before the new object is appended, or the object would find itself here and
            // a planet alone in its sector would miss its numeral. Objects of any kind count as
            // sharing.
            for (ObjectId const id : system.objects) {
                if (builder.galaxy.objects[static_cast<std::size_t>(id.value)].sector == object.sector) {
                    sharing.push_back(id);
                }
            }
            if (sharing.empty()) return core::format("{} {}", system.name, romanNumeral(++builder.planetCounter));
            // The second object of a sector is A, the third B, ... and Z from
            // the 27th on.
            std::size_t const letter = std::min<std::size_t>(sharing.size() - 1, 25);
            // The name builds on that of the sector's first object. With one object there, 1 - 1 =
            // 0 gives 'A'; with 26 or more, the cap of 25 gives 'Z'.
            return core::format("{} {}", builder.galaxy.objects[static_cast<std::size_t>(sharing.front().value)].name,
                                static_cast<char>('A' + letter));
        }
        case kObjectAsteroidField:
            return core::format("{} Asteroid Belt {}", system.name, romanNumeral(++builder.asteroidCounter));
        case kObjectStorm:
            return "Storm";
        default:
            return {};
    }
}

void makeObject(GalaxyBuilder& builder, std::uint32_t system, std::uint8_t kind, Sector sector,
                SystemTypeObject const& entry, std::string const& typeName) {
    std::optional<std::uint32_t> const sectType = chooseSectType(builder, kind, entry, typeName);
    // Leaving here also skips the ability and value draws, and nothing joins the galaxy.
    if (!sectType) return;
    Object object;
    object.kind = kind;
    object.sector = sector;
    builder.rules.applySectType(object, *sectType);
    rollStellarAbility(builder, object, entry.stellarAbilityType);
    if (kind == kObjectPlanet || kind == kObjectAsteroidField) {
        builder.rules.rollPlanetValues(object, builder.settings.finiteResources, builder.random);
    }
    object.name = objectName(builder, builder.galaxy.systems[system], object);
    addObjectToSystem(builder, system, std::move(object));
}

}  // namespace

std::uint32_t drawSystemType(GalaxyBuilder& builder, QuadrantType const& quadrant) {
    std::vector<SystemType> const& types = builder.rules.systemTypes;
    // In 64 bits: a data set's chances may add up beyond 32.
    std::int64_t sum = 0;
    for (QuadrantTypeEntry const& entry : quadrant.entries) sum += weightOf(entry, types.size());
    // Leaves before the draw, so the random generator does not advance and the remainder below
    // never divides by zero.
    if (sum == 0) return 0;
    // The walk wraps from the end of the list to its start as often as the
    // draw needs, which comes to walking once with the draw's remainder.
    std::int64_t const r = static_cast<std::int64_t>(1 + builder.random.below(kTypeDraw)) % sum;
    std::int64_t total = 0;
    // With chances 30 and 50 the sum is 80. A draw of 200 leaves 40; the total 30 does not pass
    // it, 80 does, so the second entry is picked. An entry of weight 0 never lifts the total past
    // the remainder, so the picked index lies within the type list.
    for (QuadrantTypeEntry const& entry : quadrant.entries) {
        total += weightOf(entry, types.size());
        if (total > r) return lastOfName(types, static_cast<std::uint32_t>(entry.systemType));
    }
    return 0;  // not reached: the whole sum exceeds the remainder
}

void fillSystem(GalaxyBuilder& builder, QuadrantType const& quadrant, std::uint32_t system) {
    std::uint32_t const typeIndex = drawSystemType(builder, quadrant);
    SystemType const& type = builder.rules.systemTypes[typeIndex];
    System& target = builder.galaxy.systems.edit()[system];
    target.type = static_cast<std::int32_t>(typeIndex);
    target.physical_type = type.systemPhysicalType;
    target.abilities = type.abilities;
    // These three belong to one system at a time. Without the reset, numerals would run on from
    // the previous system and its sectors would count as used.
    builder.usedSectors.clear();
    builder.planetCounter = 0;
    builder.asteroidCounter = 0;
    // One slot per entry, in entry order, so a position can refer to an earlier entry's sector. An
    // unsupported entry keeps (0, 0) but still holds its index.
    std::vector<Sector> slots(type.objects.size(), Sector{0, 0});

    for (std::size_t i = 0; i < type.objects.size(); ++i) {
        SystemTypeObject const& entry = type.objects[i];
        std::optional<std::uint8_t> const kind = parseObjectKind(entry.physicalType);
        if (!kind) {
            builder.warnings.push_back(
                core::format("System type '{}': unsupported object type '{}'.", type.name, entry.physicalType));
            continue;
        }
        Sector const sector = entrySector(builder, system, entry.position, slots);
        slots[i] = sector;
        // Warp points and comets reserve their sector too, though no object is made for them here.
        builder.usedSectors.push_back(sector);
        if (*kind == kObjectWarpPoint || *kind == kObjectComet) {
            drawForNothing(builder, *kind, entry);
            continue;
        }
        makeObject(builder, system, *kind, sector, entry, type.name);
    }
}

ObjectId addObjectToSystem(GalaxyBuilder& builder, std::uint32_t system, Object object) {
    return addObjectToSystem(builder.galaxy, system, std::move(object));
}

ObjectId addObjectToSystem(Galaxy& galaxy, std::uint32_t system, Object object) {
    // The id is the index the object is about to get, so it must be worked out before push_back:
    // with 12 objects present, the new one is 12. objectName relies on this when it indexes
    // galaxy.objects by id.
    ObjectId const id{static_cast<std::int32_t>(galaxy.objects.size())};
    object.id = id;
    object.slot = id.value;
    object.system = galaxy.systems[system].id;
    galaxy.objects.edit().push_back(std::move(object));
    galaxy.systems.edit()[system].objects.push_back(id);
    return id;
}

}  // namespace vastrel::game
