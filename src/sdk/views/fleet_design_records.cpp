// The fleet and design records of the view. Fleets are listed only for
// their owner, so their record has no foreign form. A foreign design shows
// its outline (hull, picture, age) always, its components and figures once
// the empire knows it, and its build counts never.
#include "sdk/views/view_sections.h"

#include "game/queries/design_stats.h"
#include "game/rules/rules.h"
#include "sdk/codec/design_codec.h"
#include "sdk/codec/map_writer.h"
#include "sdk/codec/order_codec.h"
#include "sdk/views/query_records.h"
#include "sdk/codec/queue_codec.h"
#include "sdk/codec/shared_records.h"

namespace vastrel::sdk {
namespace {

// These match the number of keys each writer below adds; change them together with the keys.
constexpr std::size_t kFleetKeys = 14;
constexpr std::size_t kDesignKeys = 19;

}  // namespace

Value fleetRecord(SnapshotContext& context, game::Fleet const& fleet) {
    game::Rules const& rules = *context.rules;
    game::GameState const& state = *context.state;
    // The leader the state works out, which may be absent and may differ from the one chosen; both
    // are written, as "leader" and "chosen_leader".
    game::Vehicle const* const leader = state.fleetLeader(fleet);
    MapWriter map(kFleetKeys);
    map.addValue("id", idValue(static_cast<std::uint32_t>(fleet.id.value)));
    map.addValue("owner", idValue(static_cast<std::uint32_t>(fleet.owner.value)));
    map.addValue("name", Value(fleet.name));
    map.addValue("members", encodeVehicleIds(fleet.members));
    map.addValue("leader", leader == nullptr ? Value() : idValue(static_cast<std::uint32_t>(leader->id.value)));
    map.addValue("chosen_leader", idValue(static_cast<std::uint32_t>(fleet.chosen_leader.value)));
    map.addValue("location", encodeLocation(fleet.location));
    map.addValue("formation", Value(static_cast<std::uint32_t>(fleet.formation)));
    map.addValue("strategy", Value(static_cast<std::uint32_t>(fleet.strategy)));
    map.addValue("experience", Value(fleet.experience));
    map.addValue("minister", Value(fleet.minister != 0));
    map.addValue("speed", Value(rules.fleetSpeedNow(state, fleet)));
    // Orders and their repeat flag are asked of the state rather than read from the fleet record
    // itself.
    map.addValue("orders", encodeOrderList(state.fleetOrders(fleet)));
    map.addValue("repeat_orders", Value(state.fleetRepeatsOrders(fleet)));
    return std::move(map).finish();
}

// Works in three steps of knowledge: `own` opens the build counts, `known` the name, type and
// components, and `figured` the computed figures. Each step requires the one before it in reverse:
// a figured design is known, and an own design is always known.
Value designRecord(SnapshotContext& context, game::Design const& design) {
    game::Rules const& rules = *context.rules;
    game::GameState const& state = *context.state;
    bool const own = context.owns(design.owner);
    bool const known = own || context.isKnown(design.id);
    // A negative hull wraps to a large number here, so the single comparison below rejects it
    // along with hulls past the end of the rules' list.
    auto const hull = static_cast<std::uint32_t>(design.hull);
    bool const figured = known && hull < rules.vehicleSizes.size();
    // Stays empty for an own design, in a view without an own empire, and when the empire's
    // knowledge has no turn for the design; all three give null.
    std::optional<std::int32_t> seenTurn;
    if (!own && context.ownEmpire != nullptr) seenTurn = context.ownEmpire->knowledge.designSeenTurn(design.id);

    MapWriter map(kDesignKeys);
    map.addValue("id", idValue(static_cast<std::uint32_t>(design.id)));
    map.addValue("owner", idValue(static_cast<std::uint32_t>(design.owner.value)));
    map.addValue("known", Value(known));
    map.addValue("name", known ? Value(design.name) : Value());
    map.addValue("design_type", known ? Value(design.design_type) : Value());
    // Written even when the rules have no such hull, in which case "figures" is null although the
    // design may be known.
    map.addValue("hull", Value(hull));
    map.addValue("picture", Value(design.picture));
    map.addValue("entries", known ? encodeDesignEntries(design.entries) : Value());
    map.addValue("strategy", Value(static_cast<std::uint32_t>(design.strategy)));
    map.addValue("obsolete", Value(design.obsolete != 0));
    map.addValue("created_turn", Value(static_cast<std::uint32_t>(design.created_turn)));
    map.addValue("template_name", known ? Value(design.template_name) : Value());
    // From here to the tonnage, being known is not enough: a foreign design gives null in each of
    // these.
    map.addValue("prototype", own ? Value(design.isPrototype()) : Value());
    map.addValue("built", own ? Value(design.built) : Value());
    map.addValue("lost", own ? Value(design.lost) : Value());
    map.addValue("scrapped", own ? Value(design.scrapped) : Value());
    map.addValue("enemy_tonnage_destroyed", own ? Value(design.enemy_tonnage_destroyed) : Value());
    map.addValue("seen_turn", seenTurn ? Value(static_cast<std::uint32_t>(*seenTurn)) : Value());
    if (figured) {
        // Worked out only past the hull check, and from the design's hull and entries alone.
        game::DesignStats const stats = game::designStats(rules, nullptr, design.hull, design.entries);
        // The design itself is handed over only when own; for a foreign one the writer gets null
        // and has just the hull, entries and stats to go by.
        map.addValue("figures", encodeDesignFigures(rules, state, stats, hull, design.entries, own ? &design : nullptr));
    } else {
        // The key is still added, so a script can tell withheld figures by null without testing
        // for the key.
        map.addValue("figures", Value());
    }
    return std::move(map).finish();
}

}  // namespace vastrel::sdk
