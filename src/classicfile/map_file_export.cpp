// A map (of a game, or of a game being set up) as a classic map file, and
// the file names of exported classic files.

#include "classicfile/classic_numbers.h"
#include "classicfile/classic_tables.h"
#include "classicfile/classic_text.h"
#include "classicfile/file_writers.h"
#include "classicfile/key_header.h"
#include "classicfile/map_file.h"

#include "core/files.h"
#include "core/format.h"
#include "core/text_encoding.h"
#include "game/numbers/extended.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <system_error>

namespace vastrel::classicfile {

namespace {

// System numbers are written one above the index and in a single byte, so index 254, the 255th
// system, is the last that fits.
constexpr std::size_t kMostSystems = 255;
// Record ids are 16-bit words counted from 1, so 65,535 is the highest id an object can get.
constexpr std::size_t kMostObjects = 65535;

// A system index plus one, read unsigned and held to a byte.
std::uint8_t systemByte(std::int32_t system) {
    // The sum is made in 64 bits so that it cannot wrap: system 0 gives 1, 254 and above give 255,
    // and -1, read as 4,294,967,295, gives 255 and not 0.
    return static_cast<std::uint8_t>(std::min<std::uint64_t>(std::uint64_t{static_cast<std::uint32_t>(system)} + 1, 255));
}

// Several kinds share a class. A destroyed star is written as a star and an asteroid field as a
// planet; mapFromClassic tells them apart again by the physical type of the sector type. Any kind
// without a case becomes a storm.
std::uint8_t classOfKind(std::uint8_t kind) {
    switch (kind) {
    case game::kObjectStar:
    case game::kObjectDestroyedStar: return kClassStar;
    case game::kObjectPlanet:
    case game::kObjectAsteroidField: return kClassPlanet;
    case game::kObjectWarpPoint: return kClassWarpPoint;
    case game::kObjectComet: return kClassComet;
    default: return kClassStorm;
    }
}

}  // namespace

// Works byte by byte, so a character outside ASCII vanishes whole, all its UTF-8 bytes being above
// 127. "Düne (2)." with ".map" gives "dne (2).map": the ü is dropped, the capital lowered and the
// final dot trimmed.
std::string fileNameFor(std::string_view name, std::string_view extension) {
    std::string kept;
    for (char const c : name) {
        auto const byte = static_cast<unsigned char>(c);
        bool const letter = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z');
        bool const digit = byte >= '0' && byte <= '9';
        bool const mark = c == ' ' || c == '(' || c == ')' || c == '-' || c == '.' || c == '_';
        if (!letter && !digit && !mark) continue;
        kept.push_back(byte >= 'A' && byte <= 'Z' ? static_cast<char>(byte - 'A' + 'a') : c);
    }
    while (!kept.empty() && (kept.back() == ' ' || kept.back() == '.')) kept.pop_back();
    // Only blanks are trimmed at the front; a leading dot stays. A name of nothing but blanks and
    // dots was already emptied by the loop above.
    std::size_t const begin = kept.find_first_not_of(' ');
    kept = begin == std::string::npos ? std::string() : kept.substr(begin);
    if (kept.empty()) kept = extension == ".map" ? "map" : "empire";
    return kept + std::string(extension);
}

// Writes systems, then starting points, then objects. It fails only for a map without systems or
// with too many systems or objects; whatever else does not fit is clamped, left out or noted.
// `out` gets its notes just before success, so a failure leaves it as it was.
MapOfGalaxy mapToClassic(game::Rules const& rules, game::GalaxyMap const& map, ConversionNotes* out, std::uint64_t seed) {
    game::Galaxy const& galaxy = map.galaxy;
    if (galaxy.systems.empty()) return MapOfGalaxy::failure("the map has no systems");
    if (galaxy.systems.size() > kMostSystems) {
        return MapOfGalaxy::failure(core::format("the map has {} systems; the original holds at most 255", galaxy.systems.size()));
    }
    CountedNotes counted;
    // One tally for the names, descriptions and abilities of the whole map, turned into a single
    // note at the end.
    std::uint64_t unshown = 0;
    auto const text = [&](std::string_view utf8) { return classicText(utf8, &unshown); };
    ClassicMap classic;
    classic.key_header = makeKeyHeader(seed);
    classic.version = kNewestClassicVersion;

    for (std::size_t j = 0; j < galaxy.systems.size(); ++j) {
        game::System const& system = galaxy.systems[j];
        ClassicSystem c;
        c.name = text(system.name);
        c.number = static_cast<std::uint8_t>(j + 1);
        // Positions are stored one higher, so 66 is written as 67 and positionOf in the import
        // brings back 66. A negative position gives 0, and 254 or more gives 255; widening to 64
        // bits keeps the addition from overflowing.
        c.x = static_cast<std::uint8_t>(system.x < 0 ? 0 : std::min<std::int64_t>(std::int64_t{system.x} + 1, 255));
        c.y = static_cast<std::uint8_t>(system.y < 0 ? 0 : std::min<std::int64_t>(std::int64_t{system.y} + 1, 255));
        c.physical_type = physicalTypeCode(system.physical_type);
        // A type index outside the data set leaves the description, flags and background at their
        // initial values. The import looks for a system's type by that description and background.
        if (system.type >= 0 && static_cast<std::size_t>(system.type) < rules.systemTypes.size()) {
            game::SystemType const& type = rules.systemTypes[static_cast<std::size_t>(system.type)];
            c.type_description = text(type.description);
            c.start_allowed = type.empiresCanStartIn;
            c.mask_background = type.maskBackgroundObjects;
            c.non_tiled_centre = type.nonTiledCenterPicture;
            c.background = text(type.backgroundBitmap);
        }
        c.abilities = abilitiesToClassic(counted, &unshown, system.abilities);
        classic.systems.push_back(std::move(c));
    }

    for (game::StartingPoint const& start : map.starts) {
        std::int32_t const system = start.location.system.value;
        // A start in a system the map lacks is dropped without a note.
        if (system < 0 || static_cast<std::size_t>(system) >= galaxy.systems.size()) continue;
        ClassicStartingPoint point;
        point.system = static_cast<std::uint16_t>(system + 1);
        point.sector = sectorCode(start.location.sector);
        if (start.player == -1) {
            classic.common_starting_points.push_back(point);
        } else {
            // Players are stored one higher: player 0 is written as 1, and 254 or more as 255.
            // Only -1, anyone, goes to the common list.
            point.player = start.player < 0 ? 0 : static_cast<std::uint8_t>(std::min<std::int64_t>(std::int64_t{start.player} + 1, 255));
            classic.specific_starting_points.push_back(point);
        }
    }

    // Objects are gathered through the systems' own lists, so one that no system lists is not
    // written. The pointers stay good because the map is not changed here.
    std::vector<game::Object const*> taken;
    for (game::System const& system : galaxy.systems) {
        for (game::ObjectId const id : system.objects) {
            if (id.value >= 0 && static_cast<std::size_t>(id.value) < galaxy.objects.size()) {
                taken.push_back(&galaxy.objects[static_cast<std::size_t>(id.value)]);
            }
        }
    }
    // Slots compare as unsigned, which puts negative ones last: slots 2, -1, 0 come out as 0, 2,
    // -1. The stable sort keeps objects of equal slot in system order, so the same map gives the
    // same record ids.
    std::stable_sort(taken.begin(), taken.end(), [](game::Object const* a, game::Object const* b) {
        return static_cast<std::uint32_t>(a->slot) < static_cast<std::uint32_t>(b->slot);
    });
    if (taken.size() > kMostObjects) {
        return MapOfGalaxy::failure(core::format("the map has {} objects; the original holds at most 65,535", taken.size()));
    }
    // The ids that will have a record; a warp point may lead only to one of these.
    std::set<std::int32_t> exported;
    for (game::Object const* object : taken) exported.insert(object->id.value);

    for (std::size_t p = 0; p < taken.size(); ++p) {
        game::Object const& object = *taken[p];
        ClassicObject c;
        c.object_class = classOfKind(object.kind);
        c.record_class = c.object_class;
        // The record id is the place in the sorted list counted from 1, not the engine's object
        // id; the size check above makes it fit a word.
        c.id = static_cast<std::uint16_t>(p + 1);
        c.system = systemByte(object.system.value);
        c.sector = sectorCode(object.sector);
        c.abilities = abilitiesToClassic(counted, &unshown, object.abilities);
        c.sector_type = wordOfIndex(object.sector_type);
        // Warp points, storms and comets are written without their names; the import gives the
        // first two fixed names and a comet the name of its system.
        bool const named = object.kind == game::kObjectStar || object.kind == game::kObjectPlanet || object.kind == game::kObjectAsteroidField ||
                           object.kind == game::kObjectDestroyedStar;
        if (named) c.name = text(object.name);
        if (object.kind == game::kObjectWarpPoint) {
            std::int32_t const far = object.destination.value;
            // The record holds the far end's place, not its id, so the import has to search that
            // place for a warp point. Without a written far end both fields keep their initial
            // values.
            if (far != -1 && far >= 0 && static_cast<std::size_t>(far) < galaxy.objects.size() &&
                exported.contains(galaxy.objects[static_cast<std::size_t>(far)].id.value)) {
                game::Object const& target = galaxy.objects[static_cast<std::size_t>(far)];
                c.destination_system = systemByte(target.system.value);
                c.destination_sector = sectorCode(target.sector);
            }
        }
        if (object.kind == game::kObjectPlanet || object.kind == game::kObjectAsteroidField) {
            // An infinite or NaN value is not converted; the field keeps its initial value.
            if (std::isfinite(object.conditions)) c.conditions = ClassicReal::fromExtended(game::Extended::fromDouble(object.conditions));
            c.values = {object.minerals, object.organics, object.radioactives};
        }
        classic.objects.push_back(std::move(c));
    }
    if (unshown > 0) counted["characters the original's text lacks (written as '?')"] += clampToField<std::int32_t>(static_cast<std::int64_t>(unshown));
    if (out != nullptr) addCountedNotes(*out, counted);
    return MapOfGalaxy::success(std::move(classic));
}

// The whole file is built in memory before the disk is touched, so a map that cannot be converted
// or encoded creates neither a folder nor a file.
MapWrite exportMapFile(game::Rules const& rules, game::GalaxyMap const& map, std::filesystem::path const& target, ConversionNotes* notes,
                       std::uint64_t seed) {
    // Notes are only for a map that is written.
    ConversionNotes own;
    std::string const shown = core::pathToUtf8(target);
    MapOfGalaxy classic = mapToClassic(rules, map, &own, seed);
    if (!classic.ok()) return MapWrite::failure(core::format("{}: {}", shown, classic.error()));
    ClassicBytes const bytes = writeMap(std::move(classic).value());
    if (!bytes.ok()) return MapWrite::failure(core::format("{}: {}", shown, bytes.error()));
    if (target.has_parent_path()) {
        std::error_code ignored;  // a folder that cannot be made shows in the write below
        std::filesystem::create_directories(target.parent_path(), ignored);
    }
    MapWrite written = core::writeFileAtomically(target, bytes.value());
    if (written.ok() && notes != nullptr) {
        for (std::string& note : own.notes) addNote(*notes, std::move(note));
    }
    return written;
}

}  // namespace vastrel::classicfile
