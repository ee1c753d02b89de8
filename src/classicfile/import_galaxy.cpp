/*
 * Builds the map of the engine's state from a classic save: first the systems, then the space
 * objects in them, then the links between warp points. Systems keep their place in the save, while
 * objects are numbered afresh because vehicles share the classic object list and are left out. The
 * objectIds_ table records the new id for each classic position, and an object's slot leads back
 * to its classic record; the linking depends on both. Systems must come before objects, which are
 * listed in their system and may take its name. A bad reference ends the object import before any
 * link or colony slot is made.
 */
#include "classicfile/classic_numbers.h"
#include "classicfile/save_importer.h"

#include "core/format.h"
#include "datafile/names.h"
#include "game/galaxy/space_objects.h"
#include "game/numbers/extended.h"
#include "game/rules/rules.h"

namespace vastrel::classicfile {

namespace {

// The classic quadrant grid.
constexpr std::int32_t kGalaxyWidth = 67;
constexpr std::int32_t kGalaxyHeight = 46;
// The second test is a range, so it relies on the class codes from mine field to drone group being
// consecutive, with no space object among them.
bool isVehicleClass(std::uint8_t objectClass) {
    return objectClass == kClassShip || (objectClass >= kClassMineField && objectClass <= kClassDroneGroup);
}

}  // namespace

// Each classic record yields one system at the same position, with nothing skipped. That lets the
// rest of the import turn a classic system number into an id by subtracting 1.
void SaveImporter::importSystems() {
    state_.galaxy.width = kGalaxyWidth;
    state_.galaxy.height = kGalaxyHeight;
    for (std::size_t i = 0; i < save_.systems.size(); ++i) {
        ClassicSystem const& classic = save_.systems[i];
        game::System system;
        system.id = game::SystemId{static_cast<std::int32_t>(i)};
        system.name = classic.name;
        // Classic coordinates start at 1 and the engine's at 0. Raising the value to at least 1
        // first keeps a stored 0 from becoming -1: 0 and 1 both give 0, and 67 gives 66.
        system.x = std::max<std::int32_t>(classic.x, 1) - 1;
        system.y = std::max<std::int32_t>(classic.y, 1) - 1;
        std::string_view const physical = physicalTypeText(classic.physical_type);
        system.physical_type = std::string(physical);
        system.abilities = convertAbilities(classic.abilities);
        std::int32_t type = -1;
        // Remembers the first type with the right physical type, as a fallback for when no type
        // also matches in description and background.
        std::int32_t byPhysicalType = -1;
        for (std::size_t t = 0; t < rules_.systemTypes.size(); ++t) {
            game::SystemType const& candidate = rules_.systemTypes[t];
            if (!datafile::sameName(candidate.systemPhysicalType, physical)) continue;
            if (byPhysicalType < 0) byPhysicalType = static_cast<std::int32_t>(t);
            if (datafile::sameName(candidate.description, classic.type_description) &&
                datafile::sameName(candidate.backgroundBitmap, classic.background)) {
                type = static_cast<std::int32_t>(t);
                break;
            }
        }
        // Without a full match the fallback is used and counted. If not even the physical type
        // occurs in the rules, the fallback is itself -1 and the system keeps -1 as its type.
        if (type < 0) {
            type = byPhysicalType;
            countNote("systems whose type was guessed from the physical type");
        }
        system.type = type;
        // A differing number is only noted; the position in the list decides the id.
        if (classic.number != i + 1) countNote("system numbers that differ from their positions");
        state_.galaxy.systems.edit().push_back(std::move(system));
    }
}

// Ids run without gaps although vehicles and blank records are skipped: if the record at position
// 5 is the third space object, it gets id 2 and slot 5. An id must equal the object's index in the
// galaxy list, since other methods use it to index that list.
void SaveImporter::importObjects() {
    bool stopped = false;
    for (std::size_t j = 0; j < save_.objects.size() && firstError_.empty(); ++j) {
        ClassicObject const& classic = save_.objects[j];
        if (isVehicleClass(classic.object_class) || classic.isBlank()) continue;
        std::string const label = core::format("object {} ({})", j + 1, objectClassName(classic.object_class));
        if (classic.id != j + 1) countNote("object ids that differ from their positions");
        auto const sectType = checkRecordReference(classic.sector_type, rules_.sectTypes.size(), "SectType.txt", label);
        std::int32_t const system = checkSystemReference(classic.system, label);
        // System 0 gets a message of its own here. Either failure abandons the whole loop rather
        // than skipping the object.
        if (!sectType || system < 0) {
            if (classic.system == 0) setFirstError(core::format("{} is in no system", label));
            stopped = true;
            break;
        }
        game::Object object;
        object.id = game::ObjectId{static_cast<std::int32_t>(state_.galaxy.objects.size())};
        object.slot = static_cast<std::int32_t>(j);
        object.system = game::SystemId{system};
        object.sector = sectorOf(classic.sector);
        // The sector type's physical type only refines the class of the record: a star may turn
        // out destroyed and a planet may be an asteroid field. When the two disagree in any other
        // way, the class wins.
        std::optional<std::uint8_t> const named = game::parseObjectKind(rules_.sectTypes[*sectType].physicalType);
        switch (classic.object_class) {
        case kClassStar:
            object.kind = named == game::kObjectDestroyedStar ? game::kObjectDestroyedStar : game::kObjectStar;
            break;
        case kClassWarpPoint:
            object.kind = game::kObjectWarpPoint;
            break;
        case kClassStorm:
            object.kind = game::kObjectStorm;
            break;
        case kClassPlanet:
            object.kind = named == game::kObjectAsteroidField ? game::kObjectAsteroidField : game::kObjectPlanet;
            break;
        default:
            object.kind = game::kObjectComet;
            break;
        }
        rules_.applySectType(object, static_cast<std::uint32_t>(*sectType));
        // Assigned after applySectType, so the abilities stored in the save are the ones that
        // remain.
        object.abilities = convertAbilities(classic.abilities);
        switch (classic.object_class) {
        case kClassStar:
        case kClassPlanet:
            object.name = classic.name;
            break;
        case kClassWarpPoint:
            object.name = "Warp Point";
            break;
        case kClassStorm:
            object.name = "Storm";
            break;
        default:
            // Objects of the remaining classes carry the name of their system, which is why the
            // systems have to be there already.
            object.name = state_.galaxy.systems[static_cast<std::size_t>(system)].name;
            break;
        }
        if (classic.object_class == kClassPlanet) {
            object.conditions = game::Extended::toDouble(classic.conditions.toExtended());
            object.minerals = classic.values[0];
            object.organics = classic.values[1];
            object.radioactives = classic.values[2];
        }
        // The id is read here and on the next line before the object is moved into the list.
        objectIds_[j].first = object.id.value;
        state_.galaxy.systems.edit()[static_cast<std::size_t>(system)].objects.push_back(object.id);
        state_.galaxy.objects.edit().push_back(std::move(object));
    }
    // Leaves the colony list unsized as well, so nothing may index it after such a stop.
    if (stopped) return;
    // Linking waits until every object exists, as the far end of a warp point may come later in
    // the save than the point itself.
    linkWarpPoints();
    // Makes one empty entry per object, so that a colony is found under the id of its planet.
    state_.colonies.resize(state_.galaxy.objects.size());
}

// The save names the far end of a warp point only by system and sector, so the matching object has
// to be searched for among the objects of that system.
void SaveImporter::linkWarpPoints() {
    std::size_t const systems = state_.galaxy.systems.size();
    for (std::size_t j = 0; j < save_.objects.size() && firstError_.empty(); ++j) {
        ClassicObject const& classic = save_.objects[j];
        std::int32_t const id = objectIds_[j].first;
        if (id < 0 || classic.object_class != kClassWarpPoint) continue;
        game::Object& point = state_.galaxy.objects.edit()[static_cast<std::size_t>(id)];
        std::uint8_t const farSystem = classic.destination_system;
        game::Sector const farSector = sectorOf(classic.destination_sector);
        std::int32_t chosen = -1;
        if (farSystem >= 1 && farSystem <= systems) {
            std::int32_t first = -1;
            for (game::ObjectId const candidateId : state_.galaxy.systems[farSystem - 1u].objects) {
                game::Object const& candidate = state_.galaxy.objects[static_cast<std::size_t>(candidateId.value)];
                if (candidate.kind != game::kObjectWarpPoint || candidate.sector != farSector) continue;
                if (first < 0) first = candidateId.value;
                // The slot leads from the engine's object to its classic record, which still holds
                // where that point goes.
                ClassicObject const& back = save_.objects[static_cast<std::size_t>(candidate.slot)];
                // Several warp points can share a sector. The one that leads back to this system
                // and sector is preferred over the first one found there: if points A and B both
                // lie in the target sector and only B returns here, B is chosen.
                if (back.destination_system == classic.system && sectorOf(back.destination_sector) == point.sector) {
                    chosen = candidateId.value;
                    break;
                }
            }
            // With no point leading back, the first in the sector is taken, which makes a one-way
            // link.
            if (chosen < 0) chosen = first;
        }
        if (chosen >= 0) {
            point.destination = game::ObjectId{chosen};
            continue;
        }
        // A missing far end is not an error: the destination stays unset, the player is told
        // where, and the loop goes on.
        countNote("one-way warp points without a far end");
        addDetail(notes_, core::format("The warp point in {} at ({}, {}) leads to a sector without a warp point; it leads nowhere now.",
                                       state_.galaxy.systems[static_cast<std::size_t>(point.system.value)].name, point.sector.x,
                                       point.sector.y));
    }
}

}  // namespace vastrel::classicfile
