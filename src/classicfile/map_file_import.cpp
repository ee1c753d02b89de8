// A classic map file as the quadrant of a new game.

#include "classicfile/classic_numbers.h"
#include "classicfile/classic_tables.h"
#include "classicfile/classic_version.h"
#include "classicfile/file_readers.h"
#include "classicfile/map_file.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "datafile/names.h"
#include "game/galaxy/space_objects.h"
#include "game/numbers/extended.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace vastrel::classicfile {

namespace {

constexpr std::int32_t kMapWidth = 67;
constexpr std::int32_t kMapHeight = 46;
// Players are numbered 1 to 20 in the file and 0 to 19 in the engine's starting points.
constexpr std::uint8_t kMostPlayers = 20;

// File positions count from 1, and anything off the map is pulled to its edge: with a size of 67,
// both 0 and 1 give 0, 67 gives 66, and 200 gives 66 too.
std::int32_t positionOf(std::uint8_t classic, std::int32_t size) { return classic == 0 ? 0 : std::min<std::int32_t>(classic, size) - 1; }

// The first two ids put in: enough to find the first that is not a given one.
struct FirstTwo {
    // -1 marks an empty place; object ids start at 0, so the two cannot be confused.
    std::int32_t first = -1;
    std::int32_t second = -1;

    void add(std::int32_t id) {
        if (first < 0) {
            first = id;
        } else if (second < 0) {
            second = id;
        }
    }
    // Two ids are enough because just one is ever ruled out. Holding 4 and 9, it answers 9 for 4
    // and 4 for any other id; holding 4 alone, it answers -1 for 4.
    [[nodiscard]] std::int32_t firstOtherThan(std::int32_t id) const { return first != id ? first : second; }
};

// Packs a place into one number with eight bits each for x and y: system 2, x 3, y 5 gives 131,072
// + 768 + 5 = 131,845. The system may be an index or a file number counted from 1, but both sides
// of a lookup must use the same one.
std::int64_t placeKey(std::int64_t system, game::Sector sector) { return (system << 16) | (sector.x << 8) | sector.y; }

bool isStellarClass(std::uint8_t objectClass) {
    return objectClass == kClassStar || objectClass == kClassWarpPoint || objectClass == kClassStorm || objectClass == kClassPlanet ||
           objectClass == kClassComet;
}

}  // namespace

namespace {

// Answers the problem as text, or nothing once `start` is filled; on a problem `start` is left
// untouched. File systems count from 1, so system 1 becomes index 0 and system 0 is refused.
std::optional<std::string> startFromClassic(game::GalaxyMap const& map, std::uint16_t system, std::uint16_t sector, std::int32_t player,
                                            game::StartingPoint& start) {
    std::size_t const systems = map.galaxy.systems.size();
    if (system == 0 || system > systems) return core::format("a starting point is in system {}; the map has {}", system, systems);
    start = game::StartingPoint{game::Location{game::SystemId{system - 1}, sectorOfWord(sector)}, player};
    return std::nullopt;
}

// A whole file's starts are told apart through a set: a file may hold a
// hundred thousand of them.
using StartKey = std::tuple<std::int32_t, std::uint8_t, std::uint8_t, std::int32_t>;

// The player is part of the key, so one sector can be a start for several players and for anyone
// as well.
StartKey keyOf(game::StartingPoint const& start) {
    return {start.location.system.value, start.location.sector.x, start.location.sector.y, start.player};
}

// `seen` must already hold the key of every start in the map, or a duplicate gets through. A
// repeated start is not a problem: it answers nothing and adds nothing.
std::optional<std::string> addStartOnce(game::GalaxyMap& map, std::set<StartKey>& seen, std::uint16_t system, std::uint16_t sector,
                                        std::int32_t player) {
    game::StartingPoint start;
    if (auto problem = startFromClassic(map, system, sector, player, start)) return problem;
    if (seen.insert(keyOf(start)).second) map.starts.push_back(start);
    return std::nullopt;
}

}  // namespace

// Walks the whole list to find a duplicate, which suits adding one start at a time; the starts of
// a whole file go through addStartOnce.
std::optional<std::string> addMapStart(game::GalaxyMap& map, std::uint16_t system, std::uint16_t sector, std::int32_t player) {
    game::StartingPoint start;
    if (auto problem = startFromClassic(map, system, sector, player, start)) return problem;
    if (std::find(map.starts.begin(), map.starts.end(), start) == map.starts.end()) map.starts.push_back(start);
    return std::nullopt;
}

// The systems come first, since objects and starts are checked against their number. The object
// records are then gone through to check them, to make the objects, and to link the warp points,
// which needs all ids known. Notes are handed over only at the end, so a failed conversion leaves
// `out` unchanged.
MapImport mapFromClassic(game::Rules const& rules, ClassicMap const& classic, ConversionNotes* out, std::string name) {
    if (auto problem = checkClassicVersion(classic.version, "map file")) return MapImport::failure(*problem);
    if (classic.systems.empty()) return MapImport::failure("the map has no systems");
    CountedNotes counted;
    game::GalaxyMap map;
    map.name = std::move(name);
    game::Galaxy& galaxy = map.galaxy;
    galaxy.width = kMapWidth;
    galaxy.height = kMapHeight;

    for (std::size_t i = 0; i < classic.systems.size(); ++i) {
        ClassicSystem const& c = classic.systems[i];
        game::System system;
        system.id = game::SystemId{static_cast<std::int32_t>(i)};
        system.name = c.name;
        system.x = positionOf(c.x, kMapWidth);
        system.y = positionOf(c.y, kMapHeight);
        std::string_view const physical = physicalTypeText(c.physical_type);
        system.physical_type = std::string(physical);
        system.abilities = abilitiesFromClassic(counted, c.abilities);
        // The fallback below picks type 0 when nothing matches, so there has to be at least one
        // type.
        if (rules.systemTypes.empty()) return MapImport::failure("the data set has no system types");
        std::int32_t type = -1;
        // The first type of the same physical type, kept in case no type matches fully. If types 2
        // and 5 share the physical type and only 5 also has the description and background, 5 is
        // taken; if neither has them, 2; if no type has the physical type, 0. The last two cases
        // count as guessed.
        std::int32_t byPhysicalType = -1;
        for (std::size_t t = 0; t < rules.systemTypes.size(); ++t) {
            game::SystemType const& candidate = rules.systemTypes[t];
            if (!datafile::sameName(candidate.systemPhysicalType, physical)) continue;
            if (byPhysicalType < 0) byPhysicalType = static_cast<std::int32_t>(t);
            if (datafile::sameName(candidate.description, c.type_description) && datafile::sameName(candidate.backgroundBitmap, c.background)) {
                type = static_cast<std::int32_t>(t);
                break;
            }
        }
        if (type < 0) {
            ++counted["systems whose type was guessed from the physical type"];
            type = std::max(byPhysicalType, 0);
        }
        system.type = type;
        galaxy.systems.edit().push_back(std::move(system));
    }

    // The records are checked in the file's order; the objects are then made
    // system by system, the order the engine's own map files keep, so that
    // such a map saves and loads again unchanged.
    std::vector<std::int32_t> ids(classic.objects.size(), -1);
    // For each system, the indices of its accepted records in file order. In `ids`, a record that
    // gets no object keeps -1, and the warp point passes skip it by that.
    std::vector<std::vector<std::size_t>> perSystem(galaxy.systems.size());
    std::size_t const sectTypes = rules.sectTypes.size();
    for (std::size_t i = 0; i < classic.objects.size(); ++i) {
        ClassicObject const& c = classic.objects[i];
        // Ships, unit groups and the like are passed over before the checks below, so a bad sector
        // type in one of them does not fail the map.
        if (!isStellarClass(c.object_class)) {
            ++counted["objects that are not stellar objects (left out)"];
            continue;
        }
        if (c.isBlank()) continue;
        std::string const label = core::format("object {} ({})", i + 1, objectClassName(c.object_class));
        // Counted from 1, so 0 is as wrong as a number past the end. The next pass uses
        // sector_type - 1 as an index without asking again.
        if (c.sector_type == 0 || c.sector_type > sectTypes) {
            return MapImport::failure(core::format("{} is SectType.txt record {}, which has {} records: the map was made with another data set",
                                                   label, c.sector_type, sectTypes));
        }
        // This lets c.system - 1u be used as an index from here on.
        if (c.system == 0 || c.system > galaxy.systems.size()) {
            return MapImport::failure(core::format("{} is in system {}; the map has {}", label, c.system, galaxy.systems.size()));
        }
        perSystem[c.system - 1u].push_back(i);
    }
    for (std::vector<std::size_t> const& records : perSystem) {
        for (std::size_t const i : records) {
            ClassicObject const& c = classic.objects[i];
            game::Object object;
            // The id is the object's index in galaxy.objects, so it must be taken before the
            // push_back below. The slot equals it, which makes an export sort the objects back
            // into this order.
            object.id = game::ObjectId{static_cast<std::int32_t>(galaxy.objects.size())};
            object.slot = object.id.value;
            object.system = game::SystemId{c.system - 1};
            object.sector = sectorOf(c.sector);
            std::size_t const sectType = c.sector_type - 1u;
            // The record's class sets the family and the sector type only chooses within it: a
            // star record with an asteroid field's sector type is still a star.
            std::optional<std::uint8_t> const named = game::parseObjectKind(rules.sectTypes[sectType].physicalType);
            switch (c.object_class) {
            case kClassStar: object.kind = named == game::kObjectDestroyedStar ? game::kObjectDestroyedStar : game::kObjectStar; break;
            case kClassWarpPoint: object.kind = game::kObjectWarpPoint; break;
            case kClassStorm: object.kind = game::kObjectStorm; break;
            case kClassPlanet: object.kind = named == game::kObjectAsteroidField ? game::kObjectAsteroidField : game::kObjectPlanet; break;
            default: object.kind = game::kObjectComet; break;
            }
            // The kind is set before this call; the abilities and the name are assigned after it,
            // so the record's own values are the ones that stay.
            rules.applySectType(object, static_cast<std::uint32_t>(sectType));
            object.abilities = abilitiesFromClassic(counted, c.abilities);
            switch (c.object_class) {
            case kClassStar:
            case kClassPlanet: object.name = c.name; break;
            case kClassWarpPoint: object.name = "Warp Point"; break;
            case kClassStorm: object.name = "Storm"; break;
            // Only comets get here, as isStellarClass let no other class through; a comet takes
            // the name of its system.
            default: object.name = galaxy.systems[c.system - 1u].name; break;
            }
            // Asteroid fields share this class, so they get conditions and values as well.
            if (c.object_class == kClassPlanet) {
                object.conditions = game::Extended::toDouble(c.conditions.toExtended());
                object.minerals = c.values[0];
                object.organics = c.values[1];
                object.radioactives = c.values[2];
                if (c.colony_follows) ++counted["colonies in the map (left out)"];
            }
            ids[i] = object.id.value;
            galaxy.systems.edit()[c.system - 1u].objects.push_back(object.id);
            galaxy.objects.edit().push_back(std::move(object));
        }
    }

    // A warp point links to the warp point at its far end that leads back,
    // else to the first one there. Both lookups are made once, in record
    // order, so that a map of many warp points in one place costs no more
    // than any other.
    std::map<std::int64_t, FirstTwo> warpPointsAt;
    // Keyed by where a warp point stands and then by where it leads.
    std::map<std::pair<std::int64_t, std::int64_t>, FirstTwo> warpPointsLeading;
    for (std::size_t k = 0; k < classic.objects.size(); ++k) {
        ClassicObject const& other = classic.objects[k];
        if (ids[k] < 0 || other.object_class != kClassWarpPoint) continue;
        game::Object const& candidate = galaxy.objects[static_cast<std::size_t>(ids[k])];
        std::int64_t const place = placeKey(candidate.system.value, candidate.sector);
        warpPointsAt[place].add(ids[k]);
        // The second key keeps the destination's system as the file numbers it, counted from 1,
        // while `place` uses the index. An unusable destination such as system 0 can thus be
        // stored without a check.
        warpPointsLeading[{place, placeKey(other.destination_system, sectorOf(other.destination_sector))}].add(ids[k]);
    }
    for (std::size_t i = 0; i < classic.objects.size(); ++i) {
        ClassicObject const& c = classic.objects[i];
        if (ids[i] < 0 || c.object_class != kClassWarpPoint) continue;
        game::Object& point = galaxy.objects.edit()[static_cast<std::size_t>(ids[i])];
        std::int32_t chosen = -1;
        if (c.destination_system >= 1 && c.destination_system <= galaxy.systems.size()) {
            std::int64_t const far = placeKey(c.destination_system - 1, sectorOf(c.destination_sector));
            // Asks for warp points that stand at the far end and lead back here. A point in system
            // index 0 that leads to file system 2 looks up the place with index 1, paired with the
            // leading place of system number 1, hence the + 1.
            auto const back = warpPointsLeading.find({far, placeKey(std::int64_t{point.system.value} + 1, point.sector)});
            // A warp point that leads to its own place would find itself here, so its own id is
            // ruled out.
            if (back != warpPointsLeading.end()) chosen = back->second.firstOtherThan(point.id.value);
            if (chosen < 0) {
                auto const there = warpPointsAt.find(far);
                if (there != warpPointsAt.end()) chosen = there->second.firstOtherThan(point.id.value);
            }
        }
        if (chosen >= 0) {
            // Only this end is set; the far warp point gets its destination in its own turn, and
            // that may be another one.
            point.destination = game::ObjectId{chosen};
        } else {
            // A missing far end is noted and does not fail the import.
            ++counted["one-way warp points without a far end"];
        }
    }

    std::set<StartKey> seenStarts;
    for (game::StartingPoint const& start : map.starts) seenStarts.insert(keyOf(start));
    for (ClassicStartingPoint const& start : classic.specific_starting_points) {
        // Checked before the subtraction below, where player 0 would turn into -1, the mark for
        // anyone.
        if (start.player == 0 || start.player > kMostPlayers) return MapImport::failure(core::format("a starting point is for player {}", start.player));
        if (auto problem = addStartOnce(map, seenStarts, start.system, start.sector, start.player - 1)) return MapImport::failure(*problem);
    }
    for (ClassicStartingPoint const& start : classic.common_starting_points) {
        if (auto problem = addStartOnce(map, seenStarts, start.system, start.sector, -1)) return MapImport::failure(*problem);
    }
    if (out != nullptr) addCountedNotes(*out, counted);
    return MapImport::success(std::move(map));
}

// A file that cannot be read gives readFileBytes' own message; later errors get the file name in
// front here. The notes can be passed straight on because mapFromClassic fills them only on
// success and nothing after it can fail.
MapImport importMapFile(game::Rules const& rules, std::filesystem::path const& path, ConversionNotes* notes) {
    std::string const fileName = core::pathToUtf8(path.filename());
    auto bytes = core::readFileBytes(path, core::kSmallFileLimit);
    if (!bytes.ok()) return MapImport::failure(bytes.error());
    auto read = readMap(bytes.value());
    if (!read.ok()) return MapImport::failure(core::format("{}: the map could not be loaded: {}", fileName, read.error()));
    MapImport converted = mapFromClassic(rules, read.value(), notes, core::pathToUtf8(path.stem()));
    if (!converted.ok()) return MapImport::failure(core::format("{}: the map could not be loaded: {}", fileName, converted.error()));
    return converted;
}

}  // namespace vastrel::classicfile
