// Sector types and stellar abilities of generated objects.

#include "game/galaxy/stellar_choices.h"

#include "datafile/names.h"
#include "game/galaxy/galaxy_builder.h"
#include "game/galaxy/space_objects.h"
#include "game/model/galaxy.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <optional>

namespace vastrel::game {
namespace {

constexpr std::uint64_t kAbilityDraw = 1000;  // chances count in thousandths

// "Any" and the empty text ask for nothing.
bool isSet(std::string_view field) noexcept {
    return !field.empty() && !datafile::sameName(field, "Any");
}

// An unset entry field lets every record through.
bool fits(std::string_view wanted, std::string_view recordValue) noexcept {
    return !isSet(wanted) || datafile::sameName(wanted, recordValue);
}

// A size word ("Large") compares the size class of the record's planet size;
// any other text must name the record's planet size itself.
bool planetSizeFits(Rules const& rules, std::uint8_t kind, std::string_view wanted, SectType const& record) {
    if (!isSet(wanted)) return true;
    std::int32_t const number = planetSizeNumber(wanted);
    if (number == 0) return datafile::sameName(wanted, record.planetSize);
    PlanetSize const* const size = rules.planetSizeByName(kind, record.planetSize);
    std::string_view const stellar = size != nullptr ? std::string_view(size->stellarSize)
                                                     : std::string_view(record.planetSize);
    return planetSizeNumber(stellar) == number;
}

bool recordFits(Rules const& rules, std::uint8_t kind, SystemTypeObject const& entry, int level,
                SectType const& record) {
    switch (kind) {
        case kObjectStar:
        case kObjectDestroyedStar:
            return (level > 0 || fits(entry.luminosity, record.starLuminosity)) &&
                   (level > 0 || fits(entry.age, record.starAge)) &&
                   (level > 1 || fits(entry.color, record.starColor)) &&
                   (level > 2 || fits(entry.size, record.starSize));
        case kObjectPlanet:
        case kObjectAsteroidField:
            return (level > 2 || planetSizeFits(rules, kind, entry.size, record)) &&
                   (level > 0 || fits(entry.atmosphere, record.planetAtmosphere)) &&
                   (level > 1 || !isSet(entry.composition) ||
                    sameSurface(entry.composition, record.planetPhysicalType));
        case kObjectStorm:
            return level > 2 || fits(entry.size, record.stormSize);
        default:
            return true;
    }
}

}  // namespace

std::vector<std::uint32_t> sectTypeCandidates(GalaxyBuilder const& builder, std::uint8_t kind,
                                              SystemTypeObject const& entry, int level) {
    Rules const& rules = builder.rules;
    std::vector<std::uint32_t> candidates = rules.sectTypesFor(kind, 0, {}, {});
    bool const unconstrained = (!isSet(entry.size) && !isSet(entry.atmosphere)) || kind == kObjectWarpPoint ||
                               kind == kObjectComet;
    if (unconstrained) return candidates;
    std::erase_if(candidates, [&](std::uint32_t index) {
        return !recordFits(rules, kind, entry, level, rules.sectTypes[index]);
    });
    return candidates;
}

bool rollStellarAbility(GalaxyBuilder& builder, Object& object, std::string_view typeName) {
    if (typeName.empty() || datafile::sameName(typeName, "None")) return false;
    std::optional<std::uint32_t> const index = builder.rules.stellarAbilityTypeIndex(typeName);
    if (!index || *index >= builder.rules.stellarAbilityTypes.size()) return false;
    StellarAbilityType const& type = builder.rules.stellarAbilityTypes[*index];
    auto const r = static_cast<std::int64_t>(builder.random.below(kAbilityDraw));
    // In 64 bits: a data set's chances may add up beyond 32.
    std::int64_t total = 0;
    for (PossibleAbility const& possible : type.possibleAbilities) {
        total += possible.chance;
        if (total <= r) continue;
        Ability const& ability = possible.ability;
        // An entry of type "None" is appended like any other: it has no
        // effect, but the object counts as having an ability (a warp point
        // takes the unusual look for it). An entry without a type (its type
        // field missing from the data set) gives nothing: a map file cannot
        // hold an ability without a type, so the galaxy could not be saved
        // as a map and read back.
        if (ability.name.empty()) return false;
        if (builder.settings.noRuins && isAncientRuins(ability)) return false;
        object.abilities.push_back(ability);
        return true;
    }
    return false;
}

}  // namespace vastrel::game
