// The empire settings that both exports of an empire write: the options
// block, the combat strategies and the figures a classic design keeps
// instead of working them out.

#include "classicfile/classic_numbers.h"
#include "classicfile/classic_tables.h"
#include "classicfile/classic_text.h"
#include "classicfile/empire_option_positions.h"
#include "classicfile/save_exporter.h"
#include "classicfile/strategy_import.h"

#include "game/ai/designs/design_types.h"
#include "game/combat/strategies.h"
#include "game/queries/design_stats.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::classicfile {

namespace {

// A tab or step kept from 0 as the classic byte counted from 1.
std::uint8_t plusOne(std::uint32_t value) { return static_cast<std::uint8_t>(std::min<std::uint32_t>(value, 254) + 1); }

// Gives one bit as a byte of 0 or 1; k must stay below 32, as a wider shift of this type is
// undefined.
std::uint8_t bit(std::uint32_t bits, std::size_t k) { return static_cast<std::uint8_t>((bits >> k) & 1U); }

}  // namespace

// Spreads the settings over an array of byte values indexed by the option constants. The four
// values after o are passed separately because they are not read from the interface settings.
ClassicEmpireOptions interfaceOptionsToClassic(game::InterfaceSettings const& o, std::uint8_t clearOrdersOnEncounter,
                                               std::uint8_t avoidTaggedMinefields, std::uint8_t avoidRestrictedSystems,
                                               std::uint8_t chooseColonyType) {
    using namespace option;
    ClassicEmpireOptions out;
    auto& v = out.values;
    // Any value other than 0 becomes 1, so that a switch is written as exactly 0 or 1 whatever the
    // engine stored.
    auto const flag = [](std::uint8_t value) -> std::uint8_t { return value != 0 ? 1 : 0; };
    v[kFirstUnused] = 20;
    v[kSecondUnused] = 20;
    v[kPause] = 0;
    v[kUnusedAfterConfirmEndTurn] = 0;
    v[kUnusedBeforeWarpPointNames] = 0;
    v[kShowLog] = flag(o.show_log_at_turn_start);
    v[kConfirmEndTurn] = flag(o.confirm_end_turn);
    v[kConfirmScrap] = flag(o.confirm_scrap);
    v[kConfirmStellar] = flag(o.confirm_stellar_manipulation);
    v[kConfirmDeleteResearch] = flag(o.confirm_delete_research);
    v[kConfirmDeleteIntelligence] = flag(o.confirm_delete_intel);
    v[kConfirmDeleteQueueItem] = flag(o.confirm_delete_first_queue_item);
    v[kNoteSimilarAbilities] = flag(o.note_similar_abilities);
    v[kSkipUnderConstruction] = flag(o.skip_under_construction);
    v[kAvoidTaggedMineFields] = flag(avoidTaggedMinefields);
    v[kAvoidRestrictedSystems] = flag(avoidRestrictedSystems);
    v[kSkipDamaged] = flag(o.skip_damaged);
    v[kStopOncePerLocation] = flag(o.stop_once_per_location);
    v[kSkipInFleets] = flag(o.skip_in_fleets);
    // One engine setting feeds two classic switches. Any value but 0 sets this one, and the value
    // for any empire sets the next one as well, so the second is never on without the first.
    v[kClearOnEnemy] = clearOrdersOnEncounter != 0 ? 1 : 0;
    v[kClearOnAny] = clearOrdersOnEncounter == game::kClearOrdersOnAnyEmpire ? 1 : 0;
    v[kWarpPointNames] = flag(o.warp_point_names);
    v[kPlanetNames] = flag(o.planet_names);
    v[kColonizableMarkers] = flag(o.colonizable_markers);
    v[kCoordinateLocation] = flag(o.coordinate_location);
    auto const markers = static_cast<std::uint16_t>(o.facility_markers);
    // Bit 0 has a position of its own, apart from the run that the other markers occupy.
    v[kFacilityMarker1] = bit(markers, 0);
    // Bit k goes to position first + k - 1. If the run went from 10 to 14, k would go from 1 to 5
    // and bits 1 to 5 would land on 10 to 14. The bound is worked out from both ends, so the
    // constants must stay consecutive.
    for (std::size_t k = 1; k <= kLastGatedFacilityMarker - kFirstGatedFacilityMarker + 1; ++k) {
        v[kFirstGatedFacilityMarker + k - 1] = bit(markers, k);
    }
    v[kGridLines] = flag(o.galaxy_grid_lines);
    v[kWarpLines] = flag(o.galaxy_warp_lines);
    v[kLatestConstruction] = flag(o.latest_construction_only);
    v[kLatestComponents] = flag(o.latest_components_only);
    v[kDesignsStatisticsView] = flag(o.designs_stats_view);
    v[kDesignsHideObsolete] = flag(o.designs_hide_obsolete);
    v[kChooseColonyType] = flag(chooseColonyType);
    v[kTurnEndSystem] = 0;
    v[kTurnEndSector] = 0;
    v[kAutoClaim] = flag(o.auto_claim_colonized);
    // The tabs count from 0 in the engine and from 1 here: tab 0 is written as 1, and plusOne
    // stops at 255 instead of wrapping round to 0.
    v[kColoniesTab] = plusOne(o.colonies_tab);
    v[kPlanetsTab] = plusOne(o.planets_tab);
    v[kShipsTab] = plusOne(o.ships_tab);
    v[kQueuesTab] = plusOne(o.queues_tab);
    v[kSetQueueTab] = plusOne(o.set_queue_tab);
    v[kDesignsTab] = plusOne(o.designs_tab);
    v[kPoliticsTab] = plusOne(o.empires_tab);
    v[kLogFilter] = plusOne(o.log_filter);
    // The step is limited before one is added, so this byte runs from 1 to 5 and the next from 1
    // to 4.
    v[kCargoTransferTab] = plusOne(std::min<std::uint32_t>(o.cargo_step, 4));
    v[kUnitsTransferTab] = plusOne(std::min<std::uint32_t>(o.units_step, 3));
    // The engine packs these choices into bits, while the classic block spends a byte on each,
    // with the lowest bit first.
    for (std::size_t k = 0; k < kShipsShownBytes; ++k) v[kShipsShown + k] = bit(o.ships_shown, k);
    for (std::size_t k = 0; k < kQueuesShownBytes; ++k) v[kQueuesShown + k] = bit(o.queues_shown, k);
    v[kDesignerCondensed] = flag(o.design_condensed);
    v[kDesignerToHit] = flag(o.design_to_hit);
    v[kGalaxyNames] = flag(o.galaxy_map_names);
    v[kGalaxyDistances] = flag(o.galaxy_map_distances);
    v[kPlanetsHideAvoided] = flag(o.planets_no_sys_to_avoid);
    v[kSimulatorNoObsolete] = flag(o.simulator_no_obsolete);
    v[kSystemGrid] = flag(o.system_grid);
    v[kReplayFast] = flag(o.replay_fast);
    v[kReplayAnimate] = flag(o.replay_animate);
    v[kReplayGrid] = flag(o.replay_grid);
    v[kReplayViewingRectangle] = flag(o.replay_view_rect);
    for (std::size_t k = 0; k < kSortKeys; ++k) v[kFirstSortKey + k] = 0;
    return out;
}

// Works from the resolved strategy for everything but the name, so stored values are never read
// directly here. position counts from 0 and is written from 1; unshown is handed on to classicText
// with the name.
ClassicStrategy exportStrategy(game::Strategy const& strategy, std::int64_t position, std::uint64_t* unshown) {
    namespace combat = game::combat;
    ClassicStrategy out;
    out.position = clampToField<std::uint16_t>(position + 1);
    out.name = classicText(strategy.name, unshown);
    combat::CombatStrategy const resolved = combat::resolveStrategy(strategy);
    // The inner cast turns the enumerator into a number, the outer one brings the sum back to a
    // byte. Movements count from 1 in the classic record, so the engine's first becomes 1.
    out.primary_movement = static_cast<std::uint8_t>(static_cast<std::uint8_t>(resolved.primaryMovement) + 1);
    out.secondary_movement = static_cast<std::uint8_t>(static_cast<std::uint8_t>(resolved.secondaryMovement) + 1);
    out.type_priority_first = resolved.useTypePriorityFirst;
    for (std::size_t i = 0; i < out.targeting_priorities.size(); ++i) {
        // Unlike the movements, these are written with their numbers unchanged.
        out.targeting_priorities[i] = static_cast<std::uint8_t>(resolved.targeting[i]);
    }
    auto const& slots = classicTargetSlots();
    for (std::size_t kind = 0; kind < combat::kTargetKindCount; ++kind) {
        // Both sides order the target kinds differently. Arrays of out are indexed by slot and
        // those of resolved by kind; mixing the two would give one target the settings of another.
        std::size_t const slot = slots[kind];
        out.type_priorities[slot] = clampToField<std::uint8_t>(resolved.typePriority[kind]);
        out.dont_fire_on[slot] = resolved.dontFireOn[kind];
        auto const targetKind = static_cast<combat::TargetKind>(kind);
        // Both seeker kinds are singled out here because their break_formation is forced to true
        // below, whatever the strategy says.
        bool const seeker = targetKind == combat::TargetKind::SeekersOnUs || targetKind == combat::TargetKind::SeekersOnOthers;
        // The classic game breaks formation for seekers whatever the setting.
        out.break_formation[slot] = seeker || resolved.breakFormation[kind];
    }
    out.fighter_launch_group = clampToField<std::uint16_t>(resolved.fightersLaunchGroupAmount);
    out.drones_per_target = clampToField<std::uint16_t>(resolved.dronesPerTarget);
    // The order is fixed: ship, planet, fighter group, satellite group.
    out.damage_percents = {clampToField<std::uint8_t>(resolved.damagePercentPerShip), clampToField<std::uint8_t>(resolved.damagePercentPerPlanet),
                           clampToField<std::uint8_t>(resolved.damagePercentPerFighterGroup),
                           clampToField<std::uint8_t>(resolved.damagePercentPerSatelliteGroup)};
    out.until_weapons_gone = resolved.damageUntilAllWeaponsGone;
    return out;
}

// Fills in speed, cost and type code, and leaves all three untouched if the hull is unknown. The
// sign is tested first, as a negative hull would become a huge index in the cast.
void designFigures(game::Rules const& rules, game::Design const& design, ClassicDesign& classic) {
    if (design.hull < 0 || rules.vehicleSize(static_cast<std::uint32_t>(design.hull)) == nullptr) return;
    game::DesignStats const stats = game::designStats(rules, nullptr, design.hull, design.entries);
    classic.speed = clampToField<std::uint8_t>(rules.designSpeed(static_cast<std::uint32_t>(design.hull), design.entries));
    classic.cost = {clampToField<std::int32_t>(stats.cost.minerals), clampToField<std::int32_t>(stats.cost.organics),
                    clampToField<std::int32_t>(stats.cost.radioactives)};
    // The type the design carries comes first. Only if it has no classic code is a type worked out
    // from the design and its figures, and if that has none either, the code is 1.
    std::optional<std::uint16_t> code = classicDesignTypeCode(design.design_type);
    if (!code) code = classicDesignTypeCode(game::ai::designTypeOf(rules, design, stats));
    classic.type_code = code.value_or(1);
}

}  // namespace vastrel::classicfile
