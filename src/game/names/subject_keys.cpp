/*
 * Writes game subjects as short text keys such as "hull:12" and reads such keys back into a
 * Subject. Most builders join a prefix and a number, with a word between them for groups and
 * developments; parseSubject splits at the first colon and lets the prefix choose the helper that
 * reads the rest. Prefixes must be spelled alike on both sides, since one the parser does not know
 * yields a default Subject. Colony keys carry no colon and so parse as plain text.
 */
#include "game/names/subject_keys.h"

#include "core/format.h"
#include "datafile/names.h"

#include <array>
#include <optional>

namespace vastrel::game {
namespace {

// One or more decimal digits filling the text exactly and fitting 32
// unsigned bits; the bits are then read as a signed id.
std::optional<std::int32_t> keyNumber(std::string_view text) {
    if (text.empty()) {
        return std::nullopt;
    }
    std::uint64_t value = 0;
    for (char const c : text) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + static_cast<std::uint64_t>(c - '0');
        // Checked after every digit, so value is at most 4,294,967,295 before the next
        // multiplication and the 64-bit sum cannot wrap, however long the text.
        if (value > 0xFFFFFFFFu) {
            return std::nullopt;
        }
    }
    // Numbers above 2,147,483,647 come back negative: "4294967295" gives -1.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Only one of the two number fields is filled: race and fleet keys name an empire, the others an
// id. The field not chosen keeps its starting value.
Subject numbered(SubjectKind kind, std::string_view rest, bool isEmpire) {
    std::optional<std::int32_t> const number = keyNumber(rest);
    if (!number) {
        return Subject{};
    }
    Subject subject{kind, {}, 0, -1};
    (isEmpire ? subject.empire : subject.id) = *number;
    return subject;
}

// Splits "fighter:3" into its word and number. The word is kept as written, without a check
// against known ones, and a second colon fails in keyNumber. Both number fields get the number,
// which is an owner in group keys but an index in developed ones.
Subject worded(SubjectKind kind, std::string_view rest) {
    std::size_t const colon = rest.find(':');
    if (colon == std::string_view::npos) {
        return Subject{};
    }
    std::optional<std::int32_t> const number = keyNumber(rest.substr(colon + 1));
    if (!number) {
        return Subject{};
    }
    return Subject{kind, std::string(rest.substr(0, colon)), *number, *number};
}

std::string_view surfaceWord(std::string_view surface) {
    if (datafile::sameName(surface, "Ice")) {
        return "Ice";
    }
    if (datafile::sameName(surface, "Gas Giant") || datafile::sameName(surface, "Gas")) {
        return "Gas";
    }
    return "Rock";
}

// Returns the fixed spelling, not the caller's, so the result never points into the argument and
// "Carbon Dioxide" shortens to a word without a space.
std::string_view atmosphereWord(std::string_view atmosphere) {
    static constexpr std::array<std::string_view, 5> plain{"Oxygen", "Methane", "Hydrogen", "Argon", "None"};
    for (std::string_view const word : plain) {
        if (datafile::sameName(atmosphere, word)) {
            return word;
        }
    }
    if (datafile::sameName(atmosphere, "Carbon Dioxide") || datafile::sameName(atmosphere, "CarbDiox")) {
        return "CarbDiox";
    }
    return "None";
}

}  // namespace

std::string raceSubject(EmpireId empire) { return core::format("race:{}", empire.value); }

std::string hullSubject(std::int32_t design) { return core::format("hull:{}", design); }

std::string planetSubject(ObjectId object) { return core::format("planet:{}", object.value); }

std::string facilitySubject(std::int32_t facility) { return core::format("facility:{}", facility); }

std::string fleetSubject(EmpireId owner) { return core::format("fleet:{}", owner.value); }

// Fighters, satellites and mines are keyed by owner alone, so all of an empire's fighter designs
// share one key; the design matters only in the default case.
std::string groupLogSubject(VehicleType type, EmpireId owner, std::int32_t design) {
    switch (type) {
        case VehicleType::Fighter:
            return core::format("group:fighter:{}", owner.value);
        case VehicleType::Satellite:
            return core::format("group:satellite:{}", owner.value);
        case VehicleType::Mine:
            return core::format("group:mine:{}", owner.value);
        default:
            return hullSubject(design);
    }
}

std::string vehicleSubject(VehicleType type, Vehicle const& vehicle) {
    // Fleet membership outranks the type: a fighter group in a fleet gets the fleet's key.
    if (vehicle.fleet.isSome()) {
        return fleetSubject(vehicle.owner);
    }
    // Ships and bases, like troop, drone and platform groups, fall through to
    // their design's hull.
    return groupLogSubject(type, vehicle.owner, vehicle.design);
}

// The index runs through components, facilities, hulls and then intel as one list, and each branch
// subtracts the tables before it. With 10 components, 5 facilities and 3 hulls, 12 is facility 2,
// 16 is hull 1 and 20 is intel 2.
std::string developedSubject(DevelopmentCounts counts, std::int32_t index) {
    // In 64 bits: the table sizes and the index together may pass 32 bits.
    auto const c = static_cast<std::int64_t>(counts.components);
    auto const f = static_cast<std::int64_t>(counts.facilities);
    auto const h = static_cast<std::int64_t>(counts.hulls);
    std::int64_t const i = index;
    if (i < c) {
        return core::format("developed:component:{}", i);
    }
    if (i < c + f) {
        return core::format("developed:facility:{}", i - c);
    }
    if (i < c + f + h) {
        return core::format("developed:hull:{}", i - c - f);
    }
    return core::format("developed:intel:{}", i - c - f - h);
}

Subject parseSubject(std::string_view key) {
    if (key.empty()) {
        return Subject{};
    }
    std::size_t const colon = key.find(':');
    if (colon == std::string_view::npos) {
        return Subject{SubjectKind::Text, std::string(key), 0, -1};
    }
    std::string_view const prefix = key.substr(0, colon);
    // For group and developed keys the rest still holds a colon, which worded splits in turn.
    std::string_view const rest = key.substr(colon + 1);
    if (prefix == "race") {
        return numbered(SubjectKind::Race, rest, true);
    }
    if (prefix == "hull") {
        return numbered(SubjectKind::Hull, rest, false);
    }
    if (prefix == "planet") {
        return numbered(SubjectKind::Planet, rest, false);
    }
    if (prefix == "facility") {
        return numbered(SubjectKind::Facility, rest, false);
    }
    if (prefix == "fleet") {
        return numbered(SubjectKind::Fleet, rest, true);
    }
    if (prefix == "group") {
        return worded(SubjectKind::Group, rest);
    }
    if (prefix == "developed") {
        return worded(SubjectKind::Developed, rest);
    }
    return Subject{};
}

// A surface of "Gas Giant" with "Methane" gives "ColonyGasMethane"; unrecognised texts fall back
// to Rock and None.
std::string colonySubject(Object const& object) {
    return core::format("Colony{}{}", surfaceWord(object.surface), atmosphereWord(object.atmosphere));
}

}  // namespace vastrel::game
