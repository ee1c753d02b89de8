// The view's empires: every empire's public face, the perspective's own
// standing toward it, the treaties the perspective may know of, and its
// figures only where the game shows them (score by the score display,
// tech levels to partners, treasury and economy to itself). Relation lists
// come from states that may come from files: entries past the empires are
// never read as empires.
#include "sdk/views/view_sections.h"

#include "sdk/codec/map_writer.h"
#include "sdk/codec/message_codec.h"
#include "sdk/views/query_records.h"
#include "sdk/codec/shared_records.h"
#include "sdk/views/view_writers.h"

namespace vastrel::sdk {
namespace {

constexpr std::size_t kEmpireKeys = 21;
// The treaty number that opens another empire's tech levels to the perspective; see `partner` in
// empireRecord.
constexpr std::uint8_t kPartnership = 9;

// One direction of a relation, as the empire holding it has it stored. The other side keeps its
// own entry, whose anger may differ.
Value relationValue(game::Relation const& relation) {
    MapWriter map(8);
    map.addValue("contact", Value(relation.contact != 0));
    map.addValue("treaty", nameValue(treatyNames(), relation.treaty));
    map.addValue("dominant", Value(relation.dominant != 0));
    map.addValue("trade_turns", Value(relation.trade_turns));
    map.addValue("treaty_turn", Value(static_cast<std::uint32_t>(relation.treaty_turn)));
    map.addValue("last_war_turn", Value(relation.last_war_turn));
    map.addValue("message_sent_this_turn", Value(relation.message_sent_this_turn != 0));
    map.addValue("anger", Value(relation.anger));
    return std::move(map).finish();
}

// The empire's treaties with those it has met, as far as the perspective
// may see them.
Value treatiesValue(SnapshotContext const& context, game::Empire const& empire) {
    game::GameState const& state = *context.state;
    Value::List treaties;
    // The shorter of the two lengths bounds the loop: with 5 relations and 3 empires only entries
    // 0 to 2 are read, and with 2 relations the third empire is left out.
    std::size_t const count = std::min(empire.relations.size(), state.empires.size());
    for (std::size_t other = 0; other < count; ++other) {
        game::Relation const& relation = empire.relations[other];
        game::EmpireId const otherId{static_cast<std::int32_t>(other)};
        // Relations are indexed by empire id, so the empire's own slot has to be skipped; it is no
        // treaty.
        if (otherId == empire.id || relation.contact == 0) continue;
        // Without an own empire nothing is seen unless the view is whole. The null test comes
        // first because the query needs that empire's id.
        bool const seen = context.whole || (context.ownEmpire != nullptr &&
                                            state.seesTreatyBetween(context.ownEmpire->id, empire.id, otherId));
        if (!seen) continue;
        treaties.push_back(Value(Value::Map{
            script::Entry{"empire", Value(static_cast<std::int64_t>(other))},
            script::Entry{"treaty", nameValue(treatyNames(), relation.treaty)},
        }));
    }
    return Value(std::move(treaties));
}

}  // namespace

// Settles first who is looking and what they may see, then writes all 21 keys, with null where a
// figure is withheld. In a whole view without an own empire, "is_me" is false and "relation" and
// "anger_toward_me" are null, yet score, treasury and economy are shown.
Value empireRecord(SnapshotContext& context, game::Empire const& empire) {
    game::GameState const& state = *context.state;
    game::Empire const* const me = context.ownEmpire;
    bool const isMe = me != nullptr && empire.id == me->id;
    // Unsigned on purpose of the bound check below: an id of -1 becomes 4294967295 and fails it,
    // where a signed -1 would pass.
    auto const theirIndex = static_cast<std::uint32_t>(empire.id.value);
    bool const related = me != nullptr && !isMe && theirIndex < me->relations.size();
    game::Relation const* const mine = related ? &me->relations[theirIndex] : nullptr;
    // The 0 is a filler that is never used as an index, since angerShown requires `related`, which
    // requires an own empire.
    auto const myIndex = me != nullptr ? static_cast<std::uint32_t>(me->id.value) : 0U;
    // Reads the other empire's list, whose length is separate from that of the own one and needs
    // its own check. Human players' anger is not shown.
    bool const angerShown = related && empire.kind != game::kEmpireHuman && myIndex < empire.relations.size();
    bool const partner = mine != nullptr && mine->treaty == kPartnership;
    bool const scoreShown = isMe || context.whole || (me != nullptr && state.showsScoreOf(me->id, empire.id));
    bool const ownView = isMe || context.whole;
    // The last statistics entry, or null when the score is hidden or nothing has been recorded
    // yet; "score" and "stats" are therefore both told or both null.
    game::EmpireStats const* const latest =
        scoreShown && !empire.statistics.empty() ? &empire.statistics.back() : nullptr;

    MapWriter map(kEmpireKeys);
    map.addValue("id", idValue(theirIndex));
    map.addValue("name", Value(empire.name));
    map.addValue("empire_type", Value(empire.empire_type));
    map.addValue("leader_title", Value(empire.leader_title));
    map.addValue("leader_name", Value(empire.leader_name));
    map.addValue("color", Value(empire.color));
    map.addValue("kind", nameValue(empireKindNames(), empire.kind));
    map.addValue("neutral", Value(empire.isNeutral()));
    map.addValue("alive", Value(empire.isAlive()));
    map.addValue("is_me", Value(isMe));
    map.addValue("race", encodeRace(empire.race));
    map.addValue("relation", mine != nullptr ? relationValue(*mine) : Value());
    // The opposite direction to "relation": what that empire holds against the perspective's own.
    map.addValue("anger_toward_me", angerShown ? Value(empire.relations[myIndex].anger) : Value());
    map.addValue("treaties", treatiesValue(context, empire));
    map.addValue("score", latest != nullptr ? Value(latest->score) : Value());
    map.addValue("stats", latest != nullptr ? encodeEmpireStats(*latest) : Value());
    // A partner sees the tech levels but not the treasury, economy or home system below, which
    // need ownView.
    map.addValue("tech_levels", partner || ownView ? intList(std::span<std::int32_t const>(empire.research.tech_levels))
                                                   : Value());
    map.addValue("stored", ownView ? encodeResources(empire.stored) : Value());
    map.addValue("economy", ownView ? encodeEconomy(empire.economy) : Value());
    map.addValue("claimed_systems", idList(empire.claimed_systems));
    map.addValue("home_system", ownView ? idValue(static_cast<std::uint32_t>(empire.home_system.value)) : Value());
    return std::move(map).finish();
}

// One record per empire in the state's order. None is filtered out, so an empire that is no longer
// alive still has its entry, with "alive" false.
Value empireList(SnapshotContext& context) {
    Value::List list;
    list.reserve(context.state->empires.size());
    for (game::Empire const& empire : context.state->empires) list.push_back(empireRecord(context, empire));
    return Value(std::move(list));
}

}  // namespace vastrel::sdk
