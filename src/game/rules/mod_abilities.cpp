/*
 * Totals the abilities that a mod declares by name, over a component, facility, hull, design,
 * colony or star system. Each query first looks up the declaration, which says whether values are
 * summed or the largest or smallest is taken, then feeds ability lists to one ModTotal. An
 * undeclared name gives no value, whereas a declared one that nothing carries gives 0, and callers
 * can tell the two apart.
 */
#include "game/rules/rules.h"

#include "datafile/names.h"
#include "game/numbers/saturating.h"

#include <algorithm>

namespace vastrel::game {
namespace {

// Limits sums from above only. Adding 1,500,000,000, then 1,000,000,000, then -500,000,000 stops
// at the cap and ends at 1,500,000,000, so the order of entries can change the result.
constexpr std::int64_t kModSumCap = 2'000'000'000;

// The total of one declared ability over lists fed one after another, as if
// they were one list.
class ModTotal {
public:
    explicit ModTotal(ModAbility const& declared) noexcept : declared_(declared) {}

    void add(AbilityList list) noexcept {
        for (ParsedAbility const& entry : list) {
            // An entry with a recognised type is passed over even when its name matches the
            // declared one.
            if (entry.type != AbilityType::Unknown || !datafile::sameName(entry.name, declared_.name)) continue;
            std::int64_t const value = entry.value1;
            switch (declared_.combine) {
            case kModCombineSum:
                // Capped after each addition: later negative values may lower
                // a capped sum again.
                total_ = std::min(saturatingAdd(total_, value), kModSumCap);
                break;
            case kModCombineMax:
                // The first value replaces the initial 0 instead of competing with it: the maximum
                // of -5 and -3 is -3, and the minimum of 4 and 7 is 4.
                total_ = any_ ? std::max(total_, value) : value;
                break;
            case kModCombineMin:
                total_ = any_ ? std::min(total_, value) : value;
                break;
            default:
                break;
            }
            any_ = true;
        }
    }

    [[nodiscard]] std::int64_t total() const noexcept {
        bool const known = declared_.combine == kModCombineSum || declared_.combine == kModCombineMax ||
                           declared_.combine == kModCombineMin;
        return known ? total_ : 0;
    }

private:
    // Held by reference, so the declaration must outlive the total.
    ModAbility const& declared_;
    std::int64_t total_ = 0;
    bool any_ = false;
};

}  // namespace

// The first declaration wins when names repeat. The pointer leads into modAbilities and must not
// be kept across a change to it.
ModAbility const* Rules::findModAbility(std::string_view name) const noexcept {
    auto const found = std::find_if(modAbilities.begin(), modAbilities.end(),
                                    [&](ModAbility const& declared) { return datafile::sameName(declared.name, name); });
    return found == modAbilities.end() ? nullptr : &*found;
}

bool Rules::hasModIntelProject(std::string_view name) const noexcept {
    return std::any_of(modIntelProjects.begin(), modIntelProjects.end(),
                       [&](std::string const& declared) { return datafile::sameName(declared, name); });
}

std::optional<std::int64_t> Rules::modAbilityTotal(AbilityList list, std::string_view name) const noexcept {
    ModAbility const* const declared = findModAbility(name);
    if (declared == nullptr) return std::nullopt;
    ModTotal total(*declared);
    total.add(list);
    return total.total();
}

std::optional<std::int64_t> Rules::componentModAbility(std::uint32_t position, std::string_view name) const noexcept {
    return modAbilityTotal(abilitiesOfComponent(position), name);
}

std::optional<std::int64_t> Rules::facilityModAbility(std::uint32_t position, std::string_view name) const noexcept {
    return modAbilityTotal(abilitiesOfFacility(position), name);
}

std::optional<std::int64_t> Rules::vehicleSizeModAbility(std::uint32_t hull, std::string_view name) const noexcept {
    return modAbilityTotal(abilitiesOfVehicleSize(hull), name);
}

// Hull and entries share one running total, so a minimum is taken over the whole design and the
// cap applies to the whole sum. A component fitted twice counts twice; damage plays no part.
std::optional<std::int64_t> Rules::designModAbility(Design const& design, std::string_view name) const noexcept {
    ModAbility const* const declared = findModAbility(name);
    if (declared == nullptr) return std::nullopt;
    ModTotal total(*declared);
    total.add(abilitiesOfVehicleSize(static_cast<std::uint32_t>(design.hull)));
    for (DesignEntry const& entry : design.entries)
        total.add(abilitiesOfComponent(static_cast<std::uint32_t>(entry.component)));
    return total.total();
}

std::optional<std::int64_t> Rules::colonyModAbility(Colony const& colony, std::string_view name) const noexcept {
    ModAbility const* const declared = findModAbility(name);
    if (declared == nullptr) return std::nullopt;
    ModTotal total(*declared);
    for (std::int32_t const facility : colony.facilities) total.add(abilitiesOfFacility(static_cast<std::uint32_t>(facility)));
    return total.total();
}

std::optional<std::int64_t> Rules::systemModAbility(Galaxy const& galaxy, std::uint32_t system,
                                                    std::string_view name) const {
    ModAbility const* const declared = findModAbility(name);
    if (declared == nullptr) return std::nullopt;
    ModTotal total(*declared);
    // A system number out of range gives 0 for a declared ability, not an empty result.
    if (system >= galaxy.systems.size()) return total.total();
    System const& found = galaxy.systems[system];
    // ModTotal keeps nothing of the list it is fed, so the parsed temporary may end with the
    // statement.
    total.add(parseAbilities(found.abilities));
    for (ObjectId const object : found.objects) {
        auto const position = static_cast<std::uint32_t>(object.value);
        // Object numbers beyond the galaxy's table are skipped.
        if (position < galaxy.objects.size()) total.add(parseAbilities(galaxy.objects[position].abilities));
    }
    return total.total();
}

}  // namespace vastrel::game
