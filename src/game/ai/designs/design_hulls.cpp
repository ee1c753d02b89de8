// The hulls a design template may use and the design it gives on the
// largest of them.

#include "datafile/names.h"
#include "game/ai/planning/ai_context.h"
#include "game/ai/designs/component_picker.h"
#include "game/ai/designs/design_builder.h"
#include "game/ai/designs/design_planner.h"
#include "game/rules/rules.h"

namespace vastrel::game::ai {
namespace {

bool withinSizeLimits(Hull const& hull, std::uint32_t planTurn, AiSettings const& settings) noexcept {
    for (ShipSizeStep const& step : settings.maxShipSize) {
        // A step binds only before its turn and only with a positive amount. With 300 kT until
        // turn 50, a 400 kT hull is refused on turn 49 and allowed from turn 50 on. Steps are
        // tested independently, so their order does not matter.
        if (step.amount > 0 && static_cast<std::int64_t>(planTurn) < step.turns && hull.tonnage > step.amount)
            return false;
    }
    return true;
}

}  // namespace

std::vector<std::uint32_t> candidateHulls(Rules const& rules, std::uint32_t planTurn, Empire const& empire,
                                          DesignTemplate const& wanted, AiSettings const& settings) {
    std::string_view const main = wanted.majorityCompAbility;
    // Each of these three flags has to equal the hull's own demand. A "Cargo Storage" template
    // takes only hulls that ask for cargo and for neither bays nor modules; a template built
    // around weapons takes only hulls that ask for none of the three.
    bool const wantsBays = datafile::sameName(main, "Launch/Recover Fighters");
    bool const wantsModules = isColonyModuleAbility(main);
    bool const wantsCargo = datafile::sameName(main, "Cargo Storage");
    std::vector<std::uint32_t> hulls;
    for (std::uint32_t index = 0; index < rules.vehicleSizes.size(); ++index) {
        Hull const& hull = rules.vehicleSizes[index];
        if (hull.vehicleType != wanted.vehicleType || !rules.meetsRequirements(empire, hull.requirements)) continue;
        // Both ends of the size range are included.
        if (hull.tonnage < wanted.sizeMinimumKt || hull.tonnage > wanted.sizeMaximumKt) continue;
        if (hull.maxEngines < wanted.minimumSpeed) continue;
        // A hull that demands a share of some part suits only templates built
        // around that part.
        if ((hull.pctFighterBays > 0) != wantsBays || (hull.pctColonyModules > 0) != wantsModules ||
            (hull.pctCargo > 0) != wantsCargo)
            continue;
        if (!withinSizeLimits(hull, planTurn, settings)) continue;
        hulls.push_back(index);
    }
    return hulls;
}

std::optional<Design> designFromTemplate(Rules const& rules, Empire const& empire, DesignTemplate const& wanted,
                                         std::uint32_t planTurn, AiSettings const& settings) {
    std::optional<std::uint32_t> largest;
    for (std::uint32_t const hull : candidateHulls(rules, planTurn, empire, wanted, settings)) {
        // Strictly greater, so the earlier hull in the table wins a tie, unlike the component
        // picker, where the later part does.
        if (!largest || rules.vehicleSizes[hull].tonnage > rules.vehicleSizes[*largest].tonnage) largest = hull;
    }
    if (!largest) return std::nullopt;
    // Only the largest hull is tried: when its design fails the check, the result is nothing and
    // no smaller hull follows.
    return DesignBuilder(rules, empire, wanted, *largest).build();
}

std::optional<Design> designFromTemplate(AiContext& context, DesignTemplate const& wanted) {
    Empire const* const own = context.self();
    // Without an empire or AI data there is nothing to plan from, and both are dereferenced below.
    if (own == nullptr || context.aiData == nullptr) return std::nullopt;
    return designFromTemplate(*context.rules, *own, wanted, context.planTurn, context.aiData->settings);
}

}  // namespace vastrel::game::ai
