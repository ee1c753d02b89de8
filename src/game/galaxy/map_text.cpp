/*
 * Builds the TOML text of a map by appending to one string from top to bottom: the header keys,
 * then each system with its objects nested under it, then the starting points. Before the first
 * system is written, a pass over all systems records the place each object will take in the file,
 * because a warp point may lead to an object written further down. That pass and the writing loop
 * skip ids by the same check, which keeps the recorded places equal to the written ones.
 */
#include "game/galaxy/map_text.h"

#include "core/format.h"
#include "game/galaxy/space_objects.h"
#include "game/numbers/extended.h"
#include "game/rules/rules.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

// Stands in for a width or height below 1, which no map can have.
constexpr std::int32_t kDefaultWidth = 67;
constexpr std::int32_t kDefaultHeight = 46;

// Where an object stands in the file: its system's number and its position
// among that system's written objects.
using FilePlace = std::pair<std::uint32_t, std::uint32_t>;

// False for a negative id as well as one past the end, so an id that passes may be used as an
// index into the objects.
bool isListed(Galaxy const& galaxy, ObjectId id) {
    return id.value >= 0 && static_cast<std::size_t>(id.value) < galaxy.objects.size();
}

// The later of two places wins, as a reader linking the file would find it.
std::vector<std::optional<FilePlace>> placesOfObjects(Galaxy const& galaxy) {
    // An object that no system lists keeps an empty entry.
    std::vector<std::optional<FilePlace>> places(galaxy.objects.size());
    for (std::size_t s = 0; s < galaxy.systems.size(); ++s) {
        std::uint32_t position = 0;
        for (ObjectId const id : galaxy.systems[s].objects) {
            if (!isListed(galaxy, id)) continue;
            // The position advances only for ids that are kept: with ten objects, a system listing
            // 4, 99 and 7 gives object 4 position 0 and object 7 position 1.
            places[static_cast<std::size_t>(id.value)] = FilePlace{static_cast<std::uint32_t>(s), position++};
        }
    }
    return places;
}

// A type outside the rules' list gives an empty name, so the file then holds an empty type string.
std::string_view systemTypeName(Rules const& rules, std::int32_t type) {
    if (type < 0 || static_cast<std::size_t>(type) >= rules.systemTypes.size()) return {};
    return rules.systemTypes[static_cast<std::size_t>(type)].name;
}

// Sectors are single bytes that the file writes signed.
int sectorNumber(std::uint8_t coordinate) { return static_cast<std::int8_t>(coordinate); }

void writeObject(std::string& out, Galaxy const& galaxy, Object const& object,
                 std::vector<std::optional<FilePlace>> const& places) {
    // TOML attaches this table to the latest [[systems]] entry, so an object must be written
    // before the next system begins. The indentation carries no meaning.
    out += "\n  [[systems.objects]]\n";
    core::formatTo(out, "  kind = {}\n", tomlQuote(objectKindName(object.kind)));
    core::formatTo(out, "  sect_type = {}\n", static_cast<std::uint32_t>(object.sector_type));
    core::formatTo(out, "  name = {}\n", tomlQuote(object.name));
    // A stored byte of 255 is written as -1, and 200 as -56.
    core::formatTo(out, "  x = {}\n", sectorNumber(object.sector.x));
    core::formatTo(out, "  y = {}\n", sectorNumber(object.sector.y));
    if (!object.size.empty()) core::formatTo(out, "  size = {}\n", tomlQuote(object.size));
    // For other kinds these four keys are left out even when the fields are set, so their values
    // do not reach the file.
    if (object.kind == kObjectPlanet || object.kind == kObjectAsteroidField) {
        core::formatTo(out, "  surface = {}\n", tomlQuote(object.surface));
        core::formatTo(out, "  atmosphere = {}\n", tomlQuote(object.atmosphere));
        core::formatTo(out, "  conditions = {}\n", conditionsHundredths(object.conditions));
        core::formatTo(out, "  values = [{}, {}, {}]\n", object.minerals, object.organics, object.radioactives);
    }
    if (object.kind == kObjectStar || object.kind == kObjectDestroyedStar) {
        core::formatTo(out, "  star_age = {}\n", tomlQuote(object.star_age));
        core::formatTo(out, "  star_color = {}\n", tomlQuote(object.star_color));
        core::formatTo(out, "  star_luminosity = {}\n", tomlQuote(object.star_luminosity));
    }
    if (!object.abilities.empty()) core::formatTo(out, "  abilities = {}\n", tomlAbilities(object.abilities));
    // A link to an object that no system lists cannot be written: the file
    // names objects only by their place.
    if (object.kind == kObjectWarpPoint && isListed(galaxy, object.destination)) {
        if (std::optional<FilePlace> const place = places[static_cast<std::size_t>(object.destination.value)])
            core::formatTo(out, "  warp_to = [{}, {}]\n", place->first, place->second);
    }
}

}  // namespace

// A factor of 1.25 gives 125. Exact halves go to the even neighbour: 0.125 is 12.5 hundredths and
// gives 12, while 0.375 is 37.5 and gives 38.
std::int64_t conditionsHundredths(double factor) {
    // fromDouble takes a NaN or an infinity as 0.
    return Extended::roundHalfEven(Extended::fromDouble(factor) * Extended::fromInteger(100));
}

std::string tomlQuote(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out += '"';
    for (char const c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the test for
        // control bytes below; as unsigned values they are copied unchanged.
        auto const byte = static_cast<unsigned char>(c);
        switch (byte) {
            case 0x09: out += "\\t"; break;
            case 0x0A: out += "\\n"; break;
            case 0x0D: out += "\\r"; break;
            case 0x22: out += "\\\""; break;
            case 0x5C: out += "\\\\"; break;
            default:
                // Backspace and form feed too: one escape form for every
                // other control byte.
                if (byte < 0x20 || byte == 0x7F)
                    core::formatTo(out, "\\u{:04X}", static_cast<unsigned>(byte));
                else
                    out += c;
        }
    }
    out += '"';
    return out;
}

std::string tomlAbilities(std::span<Ability const> abilities) {
    std::string out = "[";
    for (std::size_t i = 0; i < abilities.size(); ++i) {
        Ability const& ability = abilities[i];
        if (i > 0) out += ", ";
        // Doubled braces are the format string's escape for a single one. The closing brace is
        // appended as plain text further down, so it is not doubled.
        core::formatTo(out, "{{ type = {}, value1 = {}, value2 = {}", tomlQuote(ability.name),
                       tomlQuote(ability.value1), tomlQuote(ability.value2));
        if (!ability.description.empty()) core::formatTo(out, ", description = {}", tomlQuote(ability.description));
        out += " }";
    }
    out += ']';
    return out;
}

std::string writeMapText(Rules const& rules, GalaxyMap const& map) {
    Galaxy const& galaxy = map.galaxy;
    std::string out = "# A Vastrel map (docs/MAPS.md).\n";
    // The header keys must precede the first [[systems]] line, since TOML would otherwise read
    // them as keys of that system.
    core::formatTo(out, "format = {}\n", tomlQuote("vastrel-map"));
    core::formatTo(out, "version = {}\n", 1);
    core::formatTo(out, "name = {}\n", tomlQuote(map.name));
    if (!galaxy.quadrant_type.empty()) core::formatTo(out, "quadrant_type = {}\n", tomlQuote(galaxy.quadrant_type));
    // A width of 0 is written as 67; the map itself stays unchanged.
    core::formatTo(out, "width = {}\n", galaxy.width < 1 ? kDefaultWidth : galaxy.width);
    core::formatTo(out, "height = {}\n", galaxy.height < 1 ? kDefaultHeight : galaxy.height);

    std::vector<std::optional<FilePlace>> const places = placesOfObjects(galaxy);
    for (System const& system : galaxy.systems) {
        out += "\n[[systems]]\n";
        core::formatTo(out, "name = {}\n", tomlQuote(system.name));
        core::formatTo(out, "x = {}\n", system.x);
        core::formatTo(out, "y = {}\n", system.y);
        core::formatTo(out, "type = {}\n", tomlQuote(systemTypeName(rules, system.type)));
        core::formatTo(out, "physical_type = {}\n", tomlQuote(system.physical_type));
        // This has to come before the system's objects, or the key would belong to the last
        // object's table.
        if (!system.abilities.empty()) core::formatTo(out, "abilities = {}\n", tomlAbilities(system.abilities));
        // An id listed twice is written twice, and links to it use the later place.
        for (ObjectId const id : system.objects) {
            if (isListed(galaxy, id))
                writeObject(out, galaxy, galaxy.objects[static_cast<std::size_t>(id.value)], places);
        }
    }

    // Every system is written, in order, so a start's system id serves directly as its position in
    // the file. A player of -1 leaves the key out, and player 0 is written as 1.
    for (StartingPoint const& start : map.starts) {
        out += "\n[[starts]]\n";
        core::formatTo(out, "system = {}\n", static_cast<std::uint32_t>(start.location.system.value));
        core::formatTo(out, "x = {}\n", sectorNumber(start.location.sector.x));
        core::formatTo(out, "y = {}\n", sectorNumber(start.location.sector.y));
        // The file counts players from 1.
        if (start.player != -1) core::formatTo(out, "player = {}\n", std::int64_t{start.player} + 1);
    }
    return out;
}

}  // namespace vastrel::game
