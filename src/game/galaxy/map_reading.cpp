/*
 * Turns the text of a map file into a galaxy with its starting points, or into one error message.
 * parseMapFile checks the text, parses it as TOML and hands the document to a Reader, which fills
 * a single LoadedMap: the head, the systems with their objects, the warp links, then the starting
 * points. That order is needed, because positions are checked against the map's size, and links
 * and starting points against the systems already read. A mistake is thrown as a MapError and
 * caught in this code, while an unknown system type or an unfitting SectType number is replaced
 * with a warning.
 */
#include "game/galaxy/map_reading.h"

#include "core/format.h"
#include "core/toml_text.h"
#include "datafile/names.h"
#include "game/galaxy/map_reading_toml.h"
#include "game/galaxy/space_objects.h"
#include "game/rules/rules.h"

#include <toml++/toml.h>

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int64_t kDefaultWidth = 67;
constexpr std::int64_t kDefaultHeight = 46;
constexpr std::int64_t kLargestSide = 1000;
constexpr std::int64_t kLastSector = 12;
constexpr std::int64_t kMostConditions = 150;
constexpr std::int64_t kMostValue = 1000000000;

// Thrown inside the reader only, so that the first error unwinds to
// parseMapFile without a partial map ever leaving it.
struct MapError {
    std::string message;
};

[[noreturn]] void fail(std::string message) { throw MapError{std::move(message)}; }

// A whole number as TOML holds one: an integer, a float with a whole value
// that fits 64 bits, or a boolean as 0 or 1; none for anything else.
std::optional<std::int64_t> wholeNumber(toml::node const* node) {
    if (node == nullptr) return std::nullopt;
    if (auto const* integer = node->as_integer()) return integer->get();
    if (auto const* boolean = node->as_boolean()) return boolean->get() ? 1 : 0;
    if (auto const* floating = node->as_floating_point()) {
        // The upper bound is 2 to the 63rd, the first value past the 64-bit range, so it is
        // excluded while the lower one is allowed. The test has to come before the cast, which is
        // undefined for a value out of range.
        double const value = floating->get();
        // Also false for a NaN.
        if (!(value >= -9223372036854775808.0 && value < 9223372036854775808.0)) return std::nullopt;
        auto const whole = static_cast<std::int64_t>(value);
        // The cast drops a fraction, so the number counts as whole only if converting back gives
        // the same value: 2.0 passes as 2, while 2.5 becomes 2 and is refused.
        if (static_cast<double>(whole) != value) return std::nullopt;
        return whole;
    }
    return std::nullopt;
}

// Where a value stands, for the messages about it: "FILE:LINE" when the
// file is known, else "line LINE".
std::string placeOf(std::string_view source, toml::node const& node) {
    auto const line = static_cast<std::uint64_t>(node.source().begin.line);
    return source.empty() ? core::format("line {}", line) : core::format("{}:{}", source, line);
}

// A key left out takes its default; one given with a value of another kind
// is a mistake to name, not a value to drop without a word.
std::optional<std::int64_t> wholeNumber(toml::table const& table, std::string_view key, std::string_view source) {
    toml::node const* node = table.get(key);
    if (node == nullptr) return std::nullopt;
    std::optional<std::int64_t> const number = wholeNumber(node);
    if (!number) fail(core::format("{}: '{}' should be a whole number", placeOf(source, *node), key));
    return number;
}

// The fallback stands in only for a missing key; a value of the wrong kind still fails. Callers
// pass -1 where a missing key should fail the range check that follows.
std::int64_t wholeNumber(toml::table const& table, std::string_view key, std::int64_t fallback,
                         std::string_view source) {
    return wholeNumber(table, key, source).value_or(fallback);
}

// An entry of a list of whole numbers; `key` names the list.
std::int64_t wholeNumberOfList(toml::node const* node, std::string_view key, std::string_view source) {
    // The node must not be null, since the message reads its place. The callers check the list's
    // length before they ask for an entry.
    std::optional<std::int64_t> const number = wholeNumber(node);
    if (!number) fail(core::format("{}: '{}' should list whole numbers", placeOf(source, *node), key));
    return *number;
}

// A text key's value; the empty text when the key is left out.
std::string text(toml::table const& table, std::string_view key, std::string_view source) {
    // A missing key and an empty text give the same result, so code that must tell them apart asks
    // table.contains first, as overwriteText does.
    toml::node const* node = table.get(key);
    if (node == nullptr) return {};
    if (auto const* string = node->as_string()) return string->get();
    fail(core::format("{}: '{}' should be text", placeOf(source, *node), key));
}

bool isSector(std::optional<std::int64_t> coordinate) {
    // The coordinates are cast to 8 bits only after this test, so a value such as 256 cannot wrap
    // round to sector 0. A missing coordinate is no sector.
    return coordinate && *coordinate >= 0 && *coordinate <= kLastSector;
}

bool isPlanetLike(std::uint8_t kind) { return kind == kObjectPlanet || kind == kObjectAsteroidField; }
bool isStarLike(std::uint8_t kind) { return kind == kObjectStar || kind == kObjectDestroyedStar; }

std::int64_t clamp(std::int64_t value, std::int64_t low, std::int64_t high) {
    return value < low ? low : value > high ? high : value;
}

// Whether the record describes the object, by the object's kind.
bool matches(SectType const& record, std::uint8_t kind, Object const& object) {
    using datafile::sameName;
    if (isPlanetLike(kind))
        return sameName(record.planetSize, object.size) && sameName(record.planetPhysicalType, object.surface) &&
               sameName(record.planetAtmosphere, object.atmosphere);
    if (isStarLike(kind)) return sameName(record.starSize, object.size) && sameName(record.starColor, object.star_color);
    // Other kinds have no texts to compare here, so the first record of the kind matches.
    return true;
}

// A link as the file gives it: the target's system and its place among that system's objects, both
// counted from 0 and unchecked until linkWarpPoints. It is kept for later because the target may
// stand further down in the file.
struct WarpRequest {
    std::size_t requester;  // the object's position in the map
    std::int64_t system;
    std::int64_t position;
};

class Reader {
public:
    Reader(Rules const& rules, std::string_view source) : rules_(rules), source_(source) {}

    LoadedMap read(toml::table const& document) {
        readHead(document);
        readSystems(document);
        linkWarpPoints();
        readStarts(document);
        return std::move(result_);
    }

private:
    Galaxy& galaxy() { return result_.map.galaxy; }

    void readHead(toml::table const& document) {
        // The format is checked before anything else, so that some other TOML file gets this
        // message and not a complaint about one of its keys.
        auto const* format = document.get_as<std::string>("format");
        if (format == nullptr || format->get() != "vastrel-map") fail("Not a Vastrel map file.");
        // A version of the wrong type is a mistake in this file, not a
        // file of a later release: it is named as other such values are.
        if (wholeNumber(document, "version", source_) != std::optional<std::int64_t>{1})
            fail("A map file from a newer version of Vastrel.");
        result_.map.name = text(document, "name", source_);
        galaxy().quadrant_type = text(document, "quadrant_type", source_);
        // Width and height default separately. They are checked as 64-bit numbers before the casts
        // below, so a huge value fails instead of wrapping.
        std::int64_t const width = wholeNumber(document, "width", kDefaultWidth, source_);
        std::int64_t const height = wholeNumber(document, "height", kDefaultHeight, source_);
        if (width < 1 || width > kLargestSide || height < 1 || height > kLargestSide)
            fail("The map's width or height is out of range.");
        galaxy().width = static_cast<std::int32_t>(width);
        galaxy().height = static_cast<std::int32_t>(height);
    }

    void readSystems(toml::table const& document) {
        auto const* systems = document.get_as<toml::array>("systems");
        if (systems == nullptr || systems->empty()) fail("The map has no systems.");
        for (std::size_t i = 0; i < systems->size(); ++i) readSystem(*systems->get(i), i);
    }

    void readSystem(toml::node const& node, std::size_t index) {
        auto const* table = node.as_table();
        if (table == nullptr) fail(core::format("System {} is not a table.", index + 1));
        System system;
        system.id = SystemId(static_cast<std::int32_t>(index));
        system.name = text(*table, "name", source_);
        // Messages count systems and objects from 1, while warp_to and the starting points count
        // from 0: the system a link calls 0 is System 1 here.
        std::string const label = core::format("System {} ({})", index + 1, system.name);

        std::optional<std::int64_t> const x = wholeNumber(*table, "x", source_);
        std::optional<std::int64_t> const y = wholeNumber(*table, "y", source_);
        // The far side is excluded: with a width of 67, x runs from 0 to 66.
        if (!x || !y || *x < 0 || *x >= galaxy().width || *y < 0 || *y >= galaxy().height)
            fail(core::format("{}: x and y must lie on the map.", label));
        system.x = static_cast<std::int32_t>(*x);
        system.y = static_cast<std::int32_t>(*y);

        std::string const typeName = text(*table, "type", source_);
        // An unknown type does not stop the load: the first type is used and a warning is left.
        // Only a data set without types fails, because there is then nothing to fall back on; that
        // test also guards the use of systemTypes[0].
        if (std::optional<std::uint32_t> const type = rules_.systemTypeIndex(typeName)) {
            system.type = static_cast<std::int32_t>(*type);
        } else {
            if (rules_.systemTypes.empty()) fail("The data set has no system types.");
            system.type = 0;
            result_.warnings.push_back(core::format("{}: unknown system type '{}'; {} is used.", label, typeName,
                                                    rules_.systemTypes[0].name));
        }
        // A physical type given as an empty text is kept; only a missing key takes that of the
        // system type.
        if (table->contains("physical_type"))
            system.physical_type = text(*table, "physical_type", source_);
        else
            system.physical_type = rules_.systemTypes[static_cast<std::size_t>(system.type)].systemPhysicalType;
        system.abilities = abilities(*table, label);

        // The system goes in before its objects, because readObject adds ids to it by index.
        // objectsOfSystems_ grows with it so that one index serves both lists.
        galaxy().systems.edit().push_back(std::move(system));
        objectsOfSystems_.emplace_back();

        toml::node const* objects = table->get("objects");
        if (objects == nullptr) return;
        auto const* list = objects->as_array();
        if (list == nullptr) fail(core::format("{}: 'objects' must be a list.", label));
        for (std::size_t j = 0; j < list->size(); ++j)
            readObject(*list->get(j), index, core::format("{}, object {}", label, j + 1));
    }

    void readObject(toml::node const& node, std::size_t system, std::string const& label) {
        auto const* table = node.as_table();
        if (table == nullptr) fail(core::format("{} is not a table.", label));
        std::optional<std::uint8_t> const kind = parseObjectKind(text(*table, "kind", source_));
        if (!kind) fail(core::format("{}: unknown kind.", label));

        Object object;
        // Ids count through the whole map, not per system: after a first system with 3 objects,
        // the next object gets id 3. The id equals the object's position only because the object
        // is appended at the end of this method, after the checks that can fail.
        object.id = ObjectId(static_cast<std::int32_t>(galaxy().objects.size()));
        object.slot = object.id.value;
        object.kind = *kind;
        object.system = SystemId(static_cast<std::int32_t>(system));
        object.name = text(*table, "name", source_);

        std::optional<std::int64_t> const x = wholeNumber(*table, "x", source_);
        std::optional<std::int64_t> const y = wholeNumber(*table, "y", source_);
        if (!isSector(x) || !isSector(y)) fail(core::format("{}: x and y must be sectors 0 to {}.", label, kLastSector));
        object.sector = Sector{static_cast<std::uint8_t>(*x), static_cast<std::uint8_t>(*y)};

        // The texts choose the record; what the file gives is put back after
        // the record has set its own.
        Object described = object;
        // These texts are read for all kinds, so a star_color that is not text fails even on a
        // planet, which makes no other use of it.
        described.size = text(*table, "size", source_);
        described.surface = text(*table, "surface", source_);
        described.atmosphere = text(*table, "atmosphere", source_);
        described.star_color = text(*table, "star_color", source_);
        std::optional<std::uint32_t> const record =
            chooseSectType(rules_, wholeNumber(*table, "sect_type", -1, source_), *kind, described, label, result_.warnings);
        if (!record)
            fail(core::format("{}: the data set has no SectType record for a {}.", label, objectKindName(*kind)));
        // The record fills object rather than described, so texts the file leaves out come from
        // the record and not from the empty ones read above.
        rules_.applySectType(object, *record);

        overwriteText(*table, "size", object.size);
        if (isPlanetLike(*kind)) {
            overwriteText(*table, "surface", object.surface);
            overwriteText(*table, "atmosphere", object.atmosphere);
            readPlanetNumbers(*table, object, label);
        }
        if (isStarLike(*kind)) {
            overwriteText(*table, "star_age", object.star_age);
            overwriteText(*table, "star_color", object.star_color);
            overwriteText(*table, "star_luminosity", object.star_luminosity);
        }
        object.abilities = abilities(*table, label);

        if (toml::node const* const link = table->get("warp_to"); *kind == kObjectWarpPoint && link != nullptr) {
            auto const* target = link->as_array();
            if (target == nullptr) fail(core::format("{}: 'warp_to' should be [system, object]", placeOf(source_, *link)));
            if (target->size() != 2) fail(core::format("{}: warp_to is [system, object].", label));
            // The object has not been appended yet, so the current size is the position it will
            // get.
            warpRequests_.push_back(WarpRequest{galaxy().objects.size(),
                                                wholeNumberOfList(target->get(0), "warp_to", source_),
                                                wholeNumberOfList(target->get(1), "warp_to", source_)});
        }

        galaxy().systems.edit()[system].objects.push_back(object.id);
        // The size is this object's position only while the object is not yet in the list, so the
        // append has to come last.
        objectsOfSystems_[system].push_back(galaxy().objects.size());
        galaxy().objects.edit().push_back(std::move(object));
    }

    void overwriteText(toml::table const& table, std::string_view key, std::string& field) const {
        if (table.contains(key)) field = text(table, key, source_);
    }

    void readPlanetNumbers(toml::table const& table, Object& object, std::string const& label) {
        // A percentage, pulled into 0 to 150 and not refused: 80 becomes 0.8, 200 becomes 1.5 and
        // -5 becomes 0. A missing key gives 1.0.
        std::int64_t const conditions = clamp(wholeNumber(table, "conditions", 100, source_), 0, kMostConditions);
        object.conditions = static_cast<double>(conditions) / 100.0;
        toml::node const* const given = table.get("values");
        // Without the key the three values are 100. With it there must be exactly three entries,
        // and each is pulled into 0 to 1000000000, so -5 counts as 0.
        if (given == nullptr) {
            object.minerals = object.organics = object.radioactives = 100;
            return;
        }
        auto const* values = given->as_array();
        if (values == nullptr) fail(core::format("{}: 'values' should list whole numbers", placeOf(source_, *given)));
        if (values->size() != 3)
            fail(core::format("{}: 'values' lists minerals, organics and radioactives.", label));
        auto const value = [&](std::size_t i) {
            return static_cast<std::int32_t>(clamp(wholeNumberOfList(values->get(i), "values", source_), 0, kMostValue));
        };
        object.minerals = value(0);
        object.organics = value(1);
        object.radioactives = value(2);
    }

    std::vector<Ability> abilities(toml::table const& table, std::string const& label) const {
        auto read = readMapAbilities(table, label, source_);
        if (!read) fail(read.error());
        return std::move(read).value();
    }

    // Links in the order they were asked for; either end may name the other,
    // or both.
    void linkWarpPoints() {
        std::vector<Object>& objects = galaxy().objects.edit();
        for (WarpRequest const& request : warpRequests_) {
            Object& requester = objects[request.requester];
            std::string const label = core::format("The warp point {}", requester.name);
            if (request.system < 0 || static_cast<std::uint64_t>(request.system) >= objectsOfSystems_.size())
                fail(core::format("{} links to an object that does not exist.", label));
            // This list turns the file's pair into a position in the whole map: [2, 0] is the
            // first object of the third system.
            std::vector<std::size_t> const& list = objectsOfSystems_[static_cast<std::size_t>(request.system)];
            if (request.position < 0 || static_cast<std::uint64_t>(request.position) >= list.size())
                fail(core::format("{} links to an object that does not exist.", label));
            Object& target = objects[list[static_cast<std::size_t>(request.position)]];
            if (target.id == requester.id || target.kind != kObjectWarpPoint)
                fail(core::format("{} must link to another warp point.", label));
            // An end is free when it has no destination or already leads to this partner. If one
            // warp point names a second and the second names it back, the later request changes
            // nothing. If a third then names the second, that one already leads elsewhere and the
            // map is refused.
            bool const requesterFree = requester.destination.isNone() || requester.destination == target.id;
            bool const targetFree = target.destination.isNone() || target.destination == requester.id;
            if (!requesterFree || !targetFree) fail(core::format("{} is part of two different links.", label));
            // Both ends are set from one request, so a link runs both ways even if only one end
            // names it.
            requester.destination = target.id;
            target.destination = requester.id;
        }
    }

    void readStarts(toml::table const& document) {
        toml::node const* starts = document.get("starts");
        if (starts == nullptr) return;
        auto const* list = starts->as_array();
        if (list == nullptr) fail("'starts' must be a list.");
        for (std::size_t k = 0; k < list->size(); ++k) {
            std::string const label = core::format("Starting point {}", k + 1);
            auto const* table = list->get(k)->as_table();
            if (table == nullptr) fail(core::format("{} is not a table.", label));
            // A missing system, x or y becomes -1 and so fails the checks below with the same
            // message as a number out of range.
            std::int64_t const system = wholeNumber(*table, "system", -1, source_);
            std::optional<std::int64_t> const x = wholeNumber(*table, "x", -1, source_);
            std::optional<std::int64_t> const y = wholeNumber(*table, "y", -1, source_);
            // The file numbers players from 1, and 0 or a missing key leaves the point open to
            // anyone. Storing one less turns 0 into -1, the mark the homeworld placement looks
            // for, and player 1 into index 0.
            std::int64_t const player = wholeNumber(*table, "player", 0, source_);
            if (system < 0 || static_cast<std::uint64_t>(system) >= galaxy().systems.size())
                fail(core::format("{}: no such system.", label));
            if (!isSector(x) || !isSector(y)) fail(core::format("{}: no such sector.", label));
            if (player < 0) fail(core::format("{}: players are numbered from 1.", label));
            // Player numbers are held in 32 bits; a larger one would wrap
            // round to another player.
            if (player - 1 > std::numeric_limits<std::int32_t>::max())
                fail(core::format("{}: no such player.", label));
            result_.map.starts.push_back(StartingPoint{
                Location{SystemId(static_cast<std::int32_t>(system)),
                         Sector{static_cast<std::uint8_t>(*x), static_cast<std::uint8_t>(*y)}},
                static_cast<std::int32_t>(player - 1)});
        }
    }

    Rules const& rules_;
    std::string_view source_;  // the file's name for messages; empty when unknown
    LoadedMap result_;
    std::vector<WarpRequest> warpRequests_;
    // The objects of each system read so far, as positions in the map.
    std::vector<std::vector<std::size_t>> objectsOfSystems_;
};

}  // namespace

core::Result<std::vector<Ability>, std::string> readMapAbilities(toml::table const& table, std::string_view label,
                                                                std::string_view source) {
    using AbilitiesResult = core::Result<std::vector<Ability>, std::string>;
    toml::node const* node = table.get("abilities");
    if (node == nullptr) return AbilitiesResult::success({});
    auto const* list = node->as_array();
    if (list == nullptr) return AbilitiesResult::failure(core::format("{}: 'abilities' must be a list", label));
    std::vector<Ability> abilities;
    abilities.reserve(list->size());
    for (toml::node const& element : *list) {
        auto const* entry = element.as_table();
        if (entry == nullptr)
            return AbilitiesResult::failure(
                core::format("{}: every ability is a table with type, value1 and value2", label));
        Ability ability;
        // text reports a value of the wrong kind by throwing a MapError. It is caught here and
        // turned into a failure, so callers outside the Reader never see the exception.
        try {
            ability.name = text(*entry, "type", source);
            ability.value1 = text(*entry, "value1", source);
            ability.value2 = text(*entry, "value2", source);
            ability.description = text(*entry, "description", source);
        } catch (MapError& error) {
            return AbilitiesResult::failure(std::move(error.message));
        }
        // Only the type is required; the other texts may be left out and are then empty.
        if (ability.name.empty()) return AbilitiesResult::failure(core::format("{}: an ability has no type", label));
        abilities.push_back(std::move(ability));
    }
    return AbilitiesResult::success(std::move(abilities));
}

std::optional<std::uint32_t> chooseSectType(Rules const& rules, std::int64_t given, std::uint8_t kind,
                                            Object const& object, std::string_view label,
                                            std::vector<std::string>& warnings) {
    std::vector<SectType> const& records = rules.sectTypes;
    auto const kindOf = [&](std::size_t index) { return parseObjectKind(records[index].physicalType); };
    // A given number is taken when it is in range and its record is of the same kind. The texts
    // are not compared, so the file's choice wins even where they differ. The -1 passed for a
    // missing key always goes on to the search.
    if (given >= 0 && static_cast<std::uint64_t>(given) < records.size() &&
        kindOf(static_cast<std::size_t>(given)) == kind)
        return static_cast<std::uint32_t>(given);

    std::optional<std::uint32_t> fallback;
    // The first record that matches the texts ends the search. The first of the kind is remembered
    // on the way and used only if none matches: if records 4, 7 and 9 are of the kind and only 9
    // matches, 9 is used; if none does, 4 is. With no record of the kind the result is none and no
    // warning is left.
    for (std::size_t index = 0; index < records.size(); ++index) {
        if (kindOf(index) != kind) continue;
        if (!fallback) fallback = static_cast<std::uint32_t>(index);
        if (matches(records[index], kind, object)) {
            warnings.push_back(core::format("{}: SectType record {} is not a {} here; record {} is used.", label, given,
                                            objectKindName(kind), index));
            return static_cast<std::uint32_t>(index);
        }
    }
    if (fallback) warnings.push_back(core::format("{}: no SectType record matches; record {} is used.", label, *fallback));
    return fallback;
}

MapReadResult parseMapFile(Rules const& rules, std::string_view text, std::string_view source) {
    // The text is checked before the TOML parser sees it, and a problem gets the same form of
    // message as a parse error, with its line.
    if (std::optional<core::TomlTextProblem> const problem = core::tomlTextProblem(text)) {
        return MapReadResult::failure(core::format("Not a valid map file (line {}): {}", problem->line, problem->message));
    }
    toml::table document;
    try {
        document = toml::parse(text);
    } catch (toml::parse_error const& error) {
        return MapReadResult::failure(
            core::format("Not a valid map file (line {}): {}", error.source().begin.line, error.description()));
    }
    try {
        return MapReadResult::success(Reader(rules, source).read(document));
    } catch (MapError& error) {
        return MapReadResult::failure(std::move(error.message));
    }
}

}  // namespace vastrel::game
