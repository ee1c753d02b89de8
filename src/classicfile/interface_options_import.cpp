/*
 * Builds the engine's interface options from the values of a classic options block, looked up by
 * named positions. Plain switches are copied one by one, runs of related switches are packed into
 * bit masks, and tabs and steps counted from 1 are moved to a count from 0. Values out of range
 * are not reported: they set a mask bit or leave it clear, or are held to a bound where one is
 * given.
 */
#include "classicfile/interface_options_import.h"

#include "classicfile/empire_option_positions.h"

#include <cstddef>

namespace vastrel::classicfile {

namespace {

// A tab or step counted from 1, 0 meaning unset: 0 for 0, else the value
// held to its bound, less one. A bound of 0 holds nothing.
std::uint8_t fromOne(std::uint8_t value, std::uint8_t bound = 0) {
    // Zero has to return before the subtraction, which would turn it into 255. Unset and the first
    // tab therefore both come out as 0.
    if (value == 0) return 0;
    // With a bound of 4, a stored 9 is held to 4 and gives 3; without a bound it gives 8.
    if (bound != 0 && value > bound) value = bound;
    return static_cast<std::uint8_t>(value - 1);
}

}  // namespace

game::InterfaceOptions interfaceOptionsFromClassic(ClassicEmpireOptions const& options) {
    using namespace option;
    auto const& v = options.values;
    game::InterfaceOptions o;
    o.show_log_at_turn_start = v[kShowLog];
    o.confirm_end_turn = v[kConfirmEndTurn];
    o.confirm_scrap = v[kConfirmScrap];
    o.confirm_stellar_manipulation = v[kConfirmStellar];
    o.confirm_delete_research = v[kConfirmDeleteResearch];
    o.confirm_delete_intel = v[kConfirmDeleteIntelligence];
    o.confirm_delete_first_queue_item = v[kConfirmDeleteQueueItem];
    o.note_similar_abilities = v[kNoteSimilarAbilities];
    o.skip_under_construction = v[kSkipUnderConstruction];
    o.skip_damaged = v[kSkipDamaged];
    o.stop_once_per_location = v[kStopOncePerLocation];
    o.skip_in_fleets = v[kSkipInFleets];
    o.warp_point_names = v[kWarpPointNames];
    o.planet_names = v[kPlanetNames];
    o.colonizable_markers = v[kColonizableMarkers];
    o.system_grid = v[kSystemGrid];
    o.coordinate_location = v[kCoordinateLocation];
    o.galaxy_grid_lines = v[kGridLines];
    o.galaxy_warp_lines = v[kWarpLines];
    o.latest_construction_only = v[kLatestConstruction];
    o.latest_components_only = v[kLatestComponents];
    o.auto_claim_colonized = v[kAutoClaim];
    o.planets_no_sys_to_avoid = v[kPlanetsHideAvoided];
    o.simulator_no_obsolete = v[kSimulatorNoObsolete];
    o.replay_animate = v[kReplayAnimate];
    o.replay_fast = v[kReplayFast];
    o.replay_view_rect = v[kReplayViewingRectangle];
    o.replay_grid = v[kReplayGrid];
    o.design_to_hit = v[kDesignerToHit];
    o.design_condensed = v[kDesignerCondensed];
    o.designs_hide_obsolete = v[kDesignsHideObsolete];
    o.designs_stats_view = v[kDesignsStatisticsView];
    o.galaxy_map_names = v[kGalaxyNames];
    o.galaxy_map_distances = v[kGalaxyDistances];

    // Bit 0 follows the low bit of its value, so a 3 sets it too; the later bits need a value of
    // exactly 1.
    std::uint32_t markers = v[kFacilityMarker1] & 1U;
    for (std::size_t k = 1; k <= 11; ++k) {
        // Marker 1 lies at kFirstGatedFacilityMarker itself, hence the k - 1: k = 11 reads ten
        // places further on and sets bit 11.
        if (v[kFirstGatedFacilityMarker + k - 1] == 1) markers |= 1U << k;
    }
    // Bits 0 to 11 are the ones that can be set, so the mask is at most 4095 and stays positive in
    // the signed 16-bit field.
    o.facility_markers = static_cast<std::int16_t>(markers);
    std::uint32_t queues = v[kQueuesShown] & 1U;
    // The four switches lie side by side from kQueuesShown; the values 1, 0, 1, 1 give 1 + 4 + 8 =
    // 13.
    for (std::size_t k = 1; k < 4; ++k) {
        if (v[kQueuesShown + k] == 1) queues |= 1U << k;
    }
    o.queues_shown = static_cast<std::uint8_t>(queues);
    std::uint32_t ships = v[kShipsShown] & 1U;
    for (std::size_t k = 1; k < 3; ++k) {
        if (v[kShipsShown + k] == 1) ships |= 1U << k;
    }
    o.ships_shown = static_cast<std::uint8_t>(ships);

    // The bound is the highest stored value, counted from 1, so the result is at most one less:
    // here 0 to 7.
    o.log_filter = fromOne(v[kLogFilter], 8);
    o.planets_tab = fromOne(v[kPlanetsTab]);
    o.queues_tab = fromOne(v[kQueuesTab]);
    o.ships_tab = fromOne(v[kShipsTab]);
    o.designs_tab = fromOne(v[kDesignsTab], 4);
    o.empires_tab = fromOne(v[kPoliticsTab], 3);
    o.cargo_step = fromOne(v[kCargoTransferTab], 5);
    o.units_step = fromOne(v[kUnitsTransferTab], 4);
    o.set_queue_tab = fromOne(v[kSetQueueTab], 4);
    o.colonies_tab = fromOne(v[kColoniesTab], 9);
    return o;
}

}  // namespace vastrel::classicfile
