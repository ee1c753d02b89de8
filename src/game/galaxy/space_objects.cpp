// Object kinds, planet sizes and sector types.

#include "game/galaxy/space_objects.h"

#include "datafile/names.h"
#include "game/model/galaxy.h"
#include "game/rules/rules.h"

#include <array>
#include <string>

namespace vastrel::game {
namespace {

struct KindWord {
    std::string_view word;
    std::uint8_t kind;
};

// Tried in this order; the first word of each kind is its name.
constexpr std::array<KindWord, 9> kKindWords = {{
    {"Star", kObjectStar},
    {"Sun", kObjectStar},
    {"Planet", kObjectPlanet},
    {"Asteroids", kObjectAsteroidField},
    {"Asteroid", kObjectAsteroidField},
    {"Storm", kObjectStorm},
    {"Warp Point", kObjectWarpPoint},
    {"Destroyed Star", kObjectDestroyedStar},
    {"Comet", kObjectComet},
}};

// The position gives the size number less one, so "Medium" at index 2 is size 3; reordering the
// names would renumber the sizes.
constexpr std::array<std::string_view, 5> kSizeNames = {"Tiny", "Small", "Medium", "Large", "Huge"};

// "Gas" and "Gas Giant" are one surface.
std::string_view surfaceKey(std::string_view surface) noexcept {
    // Any surface other than "Gas" passes through unchanged, so sameSurface can run both of its
    // arguments through here before the ordinary name match.
    return datafile::sameName(surface, "Gas") ? std::string_view("Gas Giant") : surface;
}

}  // namespace

bool sameSurface(std::string_view a, std::string_view b) noexcept {
    return datafile::sameName(surfaceKey(a), surfaceKey(b));
}

bool isAncientRuins(Ability const& ability) noexcept {
    return datafile::sameName(ability.name, "Ancient Ruins") || datafile::sameName(ability.name, "Ancient Ruins Unique");
}

std::string_view objectKindName(std::uint8_t kind) noexcept {
    for (KindWord const& entry : kKindWords) {
        // The first hit wins: an asteroid field is named "Asteroids", never "Asteroid", because
        // that row comes earlier.
        if (entry.kind == kind) return entry.word;
    }
    return {};
}

std::optional<std::uint8_t> parseObjectKind(std::string_view text) noexcept {
    for (KindWord const& entry : kKindWords) {
        if (datafile::sameName(text, entry.word)) return entry.kind;
    }
    return std::nullopt;
}

std::int32_t planetSizeNumber(std::string_view text) noexcept {
    for (std::size_t i = 0; i < kSizeNames.size(); ++i) {
        if (datafile::sameName(text, kSizeNames[i])) return static_cast<std::int32_t>(i) + 1;
    }
    return 0;
}

// Finds a size record by name, preferring one whose physical type suits the kind; failing that,
// the first record of the name with any physical type. Every kind but an asteroid field is looked
// up as "Planet". The pointer refers into planetSizes, and null means no record has the name.
PlanetSize const* Rules::planetSizeByName(std::uint8_t kind, std::string_view name) const noexcept {
    std::string_view const physical = kind == kObjectAsteroidField ? "Asteroids" : "Planet";
    PlanetSize const* anyKind = nullptr;
    for (PlanetSize const& size : planetSizes) {
        if (!datafile::sameName(size.name, name)) continue;
        if (datafile::sameName(size.physicalType, physical)) return &size;
        if (anyKind == nullptr) anyKind = &size;
    }
    return anyKind;
}

std::int32_t Rules::objectSizeNumber(Object const& object) const noexcept {
    PlanetSize const* const size = planetSizeByName(object.kind, object.size);
    // A size without a record is read as a size word itself, so "Large" still gives 4; a text that
    // is neither gives 0.
    return planetSizeNumber(size != nullptr ? std::string_view(size->stellarSize) : std::string_view(object.size));
}

// Returns indices into sectTypes, in ascending order, which applySectType accepts. A size number
// of 0, an empty surface or an empty atmosphere leaves that property open; for kinds other than
// planets and asteroid fields all three are ignored.
std::vector<std::uint32_t> Rules::sectTypesFor(std::uint8_t kind, std::int32_t sizeNumber, std::string_view surface,
                                               std::string_view atmosphere) const {
    std::vector<std::uint32_t> fitting;
    bool const planetLike = kind == kObjectPlanet || kind == kObjectAsteroidField;
    for (std::size_t i = 0; i < sectTypes.size(); ++i) {
        SectType const& type = sectTypes[i];
        // An unknown physical type parses to nullopt, which equals no kind, so such a record never
        // fits.
        if (parseObjectKind(type.physicalType) != kind) continue;
        if (planetLike) {
            PlanetSize const* const size = planetSizeByName(kind, type.planetSize);
            // Sizes marked constructed are left out even when the caller asks for no particular
            // size.
            if (size != nullptr && size->constructed) continue;
            if (sizeNumber > 0) {
                std::string_view const stellar = size != nullptr ? std::string_view(size->stellarSize)
                                                                 : std::string_view(type.planetSize);
                if (planetSizeNumber(stellar) != sizeNumber) continue;
            }
            if (!surface.empty() && !sameSurface(type.planetPhysicalType, surface)) continue;
            if (!atmosphere.empty() && !datafile::sameName(type.planetAtmosphere, atmosphere)) continue;
        }
        fitting.push_back(static_cast<std::uint32_t>(i));
    }
    return fitting;
}

// Copies the properties that belong to the object's own kind, not to the sector type's physical
// type, so the caller has to pass a fitting index. An index past the end leaves the object
// untouched.
void Rules::applySectType(Object& object, std::uint32_t index) const {
    if (index >= sectTypes.size()) return;
    SectType const& type = sectTypes[index];
    object.sector_type = static_cast<std::int32_t>(index);
    switch (object.kind) {
        case kObjectStar:
        case kObjectDestroyedStar:
            object.size = type.starSize;
            object.star_age = type.starAge;
            object.star_color = type.starColor;
            object.star_luminosity = type.starLuminosity;
            break;
        case kObjectPlanet:
        case kObjectAsteroidField:
            object.size = type.planetSize;
            object.surface = type.planetPhysicalType;
            object.atmosphere = type.planetAtmosphere;
            break;
        case kObjectStorm:
            object.size = type.stormSize;
            break;
        // Warp points, comets and unknown kinds take only the sector type index set above.
        default:
            break;
    }
}

}  // namespace vastrel::game
