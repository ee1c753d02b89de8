/*
 * Decides what an empire's research lets it use: mounts, whole designs and further research. These
 * checks share meetsRequirements, which compares the empire's level in an area with the level
 * asked. Research passes a gate first, isAreaOpen, which weighs game options, racial traits and
 * unique areas.
 */
#include "game/rules/rules.h"

#include "game/rules/detail/racial_traits.h"

#include <algorithm>

namespace vastrel::game {

bool Rules::meetsRequirements(Empire const& empire, std::span<TechRequirement const> requirements) const noexcept {
    // An empty requirement list passes, since all_of is true for an empty range.
    return std::all_of(requirements.begin(), requirements.end(), [&](TechRequirement const& requirement) {
        return empire.research.level(requirement.area) >= requirement.level;
    });
}

bool Rules::mountAvailable(Empire const& empire, std::uint32_t position) const noexcept {
    Mount const* const found = mount(position);
    return found != nullptr && meetsRequirements(empire, found->requirements);
}

bool Rules::canBuildDesign(Empire const& empire, Design const& design) const noexcept {
    Hull const* const hull = vehicleSize(static_cast<std::uint32_t>(design.hull));
    if (hull == nullptr || !meetsRequirements(empire, hull->requirements)) return false;
    for (DesignEntry const& entry : design.entries) {
        Component const* const part = component(static_cast<std::uint32_t>(entry.component));
        if (part == nullptr || !meetsRequirements(empire, part->requirements)) return false;
        // A negative mount skips the check; cast to unsigned, -1 would become position 4294967295.
        if (entry.mount >= 0 && !mountAvailable(empire, static_cast<std::uint32_t>(entry.mount))) return false;
    }
    return true;
}

bool Rules::isAreaOpen(GameState const& state, Empire const& empire, std::uint32_t area) const noexcept {
    TechArea const* const found = techArea(area);
    if (found == nullptr) return false;
    std::vector<std::uint8_t> const& permissions = state.options.tech_areas_allowed;
    // Areas past the end of the list are not barred: with 3 permissions, area 5 passes here.
    if (area < permissions.size() && permissions[area] == 0) return false;
    if (found->racialArea >= 1) {
        bool carried = false;
        detail::forEachTraitOfType(racialTraits, traitTypeKeys, empire.race, "Tech Area",
                                   [&](RacialTrait const& trait) {
                                       // The -1 default can't match, because racialArea is at
                                       // least 1 here.
                                       if (detail::firstTraitValue(trait, -1) == found->racialArea) carried = true;
                                   });
        if (!carried) return false;
    }
    if (found->uniqueArea >= 1) {
        std::vector<std::int32_t> const& unique = empire.research.unique_areas;
        if (std::find(unique.begin(), unique.end(), found->uniqueArea) == unique.end()) return false;
    }
    return true;
}

bool Rules::canResearch(GameState const& state, Empire const& empire, std::uint32_t area) const noexcept {
    // The order matters: isAreaOpen turns down an area that techArea doesn't find before it serves
    // as an index.
    return isAreaOpen(state, empire, area) && meetsRequirements(empire, techAreas[area].requirements);
}

}  // namespace vastrel::game
