/*
 * Finds a colony's facility codes by walking a fixed table of groups and testing the abilities of
 * its facilities against each entry. The group mask picks the rows, the table gives the order, and
 * the joined text is built from the same list of codes. Packing is separate: it knows only text
 * widths, so the caller measures the codes and draws them at the places returned.
 */
#include "client/classic/reports/facility_markers.h"

#include "game/abilities/ability_totals.h"

#include <array>
#include <cstddef>

namespace vastrel::client::classic {
namespace {

using game::AbilityType;

// A row's position is its bit in the group mask, so moving a row changes what an existing mask
// selects. The order within a row is the order in which codes are written.
std::array<std::vector<FacilityMarker>, kFacilityMarkerGroups> makeGroups() {
    return {{
        {{"R", {AbilityType::SupplyGeneration}},
         {"S", {AbilityType::Spaceport}},
         {"Y", {AbilityType::SpaceYard}, true}},
        {{"Ca", {AbilityType::PlanetChangeAtmosphere}},
         {"Cc", {AbilityType::PlanetChangeConditions}},
         {"Cv",
          {AbilityType::PlanetChangeMineralsValue, AbilityType::PlanetChangeOrganicsValue,
           AbilityType::PlanetChangeRadioactivesValue}}},
        {{"St", {AbilityType::ShipTraining}}, {"Ft", {AbilityType::FleetTraining}}},
        {{"Rc", {AbilityType::ResourceConversion}}, {"Rr", {AbilityType::ResourceReclamation}}},
        {{"Sst", {AbilityType::ShipTrainingSystem}}, {"Sft", {AbilityType::FleetTrainingSystem}}},
        {{"Spv", {AbilityType::PlanetValueChangeSystem}}, {"Spc", {AbilityType::PlanetConditionsChangeSystem}}},
        {{"Sph", {AbilityType::ChangePopulationHappinessSystem}}, {"Spa", {AbilityType::ChangePopulationSystem}}},
        {{"Scm", {AbilityType::CombatModifierSystem}}, {"Sdm", {AbilityType::DamageModifierSystem}}},
        {{"Srm", {AbilityType::ReducedMaintenanceCostSystem}}, {"Ssm", {AbilityType::ShieldModifierSystem}}},
        {{"Spp", {AbilityType::PlaguePreventionSystem}}, {"Src", {AbilityType::ModifyReproductionSystem}}},
        {{"Sbe", {AbilityType::ChangeBadEventChanceSystem}},
         {"Sbi", {AbilityType::ChangeBadIntelligenceChanceSystem}}},
        {{"Slr", {AbilityType::LongRangeScannerSystem}}},
    }};
}

bool applies(game::Rules const& rules, game::Colony const& colony, FacilityMarker const& marker) {
    for (std::int32_t const facility : colony.facilities) {
        // Ids index the ability table directly, so a negative or too large one must be skipped
        // before the cast is used.
        if (facility < 0 || static_cast<std::size_t>(facility) >= rules.facilityAbilities.size()) continue;
        game::AbilityList const list = rules.facilityAbilities[static_cast<std::size_t>(facility)];
        for (AbilityType const kind : marker.kinds) {
            // The first match settles it, so several facilities of one kind still give a single
            // code.
            if (game::hasAbility(list, kind)) return true;
        }
    }
    return false;
}

}  // namespace

std::span<std::vector<FacilityMarker> const, kFacilityMarkerGroups> facilityMarkerGroups() {
    // Built on the first call and kept until the program ends, so the returned span stays valid.
    static std::array<std::vector<FacilityMarker>, kFacilityMarkerGroups> const groups = makeGroups();
    return groups;
}

std::vector<std::string> facilityMarkers(game::Rules const& rules, game::Colony const& colony, std::uint16_t groups) {
    std::vector<std::string> codes;
    std::span<std::vector<FacilityMarker> const, kFacilityMarkerGroups> const table = facilityMarkerGroups();
    for (std::size_t group = 0; group < table.size(); ++group) {
        // With a mask of 5, bits 0 and 2 are set: the supply, spaceport and space yard row and the
        // training row are looked at, the others skipped.
        if ((groups & (1u << group)) == 0) continue;
        for (FacilityMarker const& marker : table[group]) {
            if (marker.notWhileCloaked && colony.cloaked != 0) continue;
            if (applies(rules, colony, marker)) codes.emplace_back(marker.text);
        }
    }
    return codes;
}

std::string facilityMarkerText(game::Rules const& rules, game::Colony const& colony, std::uint16_t groups) {
    std::string text;
    for (std::string const& code : facilityMarkers(rules, colony, groups)) {
        if (!text.empty()) text += ' ';
        text += code;
    }
    return text;
}

std::vector<MarkerPlace> packMarkers(std::span<std::int32_t const> widths, std::int32_t lineWidth) {
    std::vector<MarkerPlace> places;
    places.reserve(widths.size());
    std::int32_t free = lineWidth;
    std::int32_t line = 0;
    bool lineEmpty = true;
    for (std::int32_t const width : widths) {
        // The test is strict: a text exactly as wide as the space left goes to a new line, so
        // within a shared line x stays above 0.
        if (width < free) {
            free -= width;
        } else {
            if (!lineEmpty) ++line;
            // A text wider than the line gets a negative x: 120 in a line of 100 is placed at -20,
            // and a following text of positive width starts a new line.
            free = lineWidth - width;
        }
        lineEmpty = false;
        places.push_back(MarkerPlace{free, line});
    }
    return places;
}

bool sameOrAllied(game::GameState const& state, game::EmpireId a, game::EmpireId b) noexcept {
    return a == b || state.allied(a, b);
}

}  // namespace vastrel::client::classic
