// The view's messages, log and battles: what passed between the
// perspective's empire and others, its own log of the turn, and the
// battles it fought in. The whole game shows every message and battle, but
// a log only for an empire.
#include "sdk/views/view_sections.h"

#include "sdk/codec/map_writer.h"
#include "sdk/codec/message_codec.h"
#include "sdk/codec/setting_records.h"
#include "sdk/codec/shared_records.h"
#include "sdk/views/view_writers.h"

#include <algorithm>

namespace vastrel::sdk {
namespace {

// The location is optional: it is dereferenced only after the test, and an entry without one gets
// null.
Value logEntryValue(game::LogEntry const& entry) {
    MapWriter map(7);
    map.addValue("turn", Value(static_cast<std::uint32_t>(entry.turn)));
    map.addValue("category", nameValue(logCategoryNames(), entry.category));
    map.addValue("title", Value(entry.title));
    map.addValue("text", Value(entry.text));
    map.addValue("location", entry.location ? encodeLocation(*entry.location) : Value());
    map.addValue("goto", nameValue(logGotoNames(), entry.go_to));
    map.addValue("message", idValue(static_cast<std::uint32_t>(entry.message)));
    return std::move(map).finish();
}

// All nine keys are written for every piece without looking at its kind, so the presence of the
// vehicle or planet key says nothing about what the piece is.
Value pieceValue(game::BattlePiece const& piece) {
    MapWriter map(9);
    map.addValue("kind", nameValue(battlePieceKindNames(), piece.kind));
    map.addValue("owner", idValue(static_cast<std::uint32_t>(piece.owner.value)));
    map.addValue("vehicle", idValue(static_cast<std::uint32_t>(piece.vehicle.value)));
    map.addValue("planet", idValue(static_cast<std::uint32_t>(piece.planet.value)));
    map.addValue("design", idValue(static_cast<std::uint32_t>(piece.design)));
    map.addValue("name", Value(piece.name));
    map.addValue("count", Value(piece.count));
    map.addValue("damage", Value(piece.damage));
    map.addValue("survivor", idValue(static_cast<std::uint32_t>(piece.survivor.value)));
    return std::move(map).finish();
}

// The kNoId test comes first because a view may have no empire. Without it, a message whose
// from_empire number equals kNoId would seem to concern that view.
bool concerns(SnapshotContext const& context, game::EmpireId empire) noexcept {
    return context.empire != kNoId && static_cast<std::uint32_t>(empire.value) == context.empire;
}

}  // namespace

// One side is enough: empire 2 sees messages from 2 to 5 and from 5 to 2, but not from 3 to 5. The
// stored order is kept.
Value messageList(SnapshotContext& context) {
    Value::List list;
    for (game::Message const& message : context.state->messages)
        if (context.whole || concerns(context, message.from_empire) || concerns(context, message.to_empire))
            list.push_back(encodeMessage(message));
    return Value(std::move(list));
}

// Takes the empire instead of the context, so a whole view gets no special case. Without an empire
// the result is an empty list, not null.
Value logList(game::Empire const* own) {
    Value::List list;
    if (own == nullptr) return Value(std::move(list));
    list.reserve(own->turn_log.size());
    for (game::LogEntry const& entry : own->turn_log) list.push_back(logEntryValue(entry));
    return Value(std::move(list));
}

// Writes the full battle, every side's pieces included, and tests no viewer. Callers decide who
// may see it, as battleList does.
Value battleRecord(game::BattleRecord const& battle) {
    Value::List pieces;
    pieces.reserve(battle.pieces.size());
    for (game::BattlePiece const& piece : battle.pieces) pieces.push_back(pieceValue(piece));
    MapWriter map(5);
    map.addValue("turn", Value(static_cast<std::uint32_t>(battle.turn)));
    map.addValue("location", encodeLocation(battle.location));
    map.addValue("participants", idList(battle.participants));
    map.addValue("summary", encodeTextList(battle.summary));
    map.addValue("pieces", Value(std::move(pieces)));
    return std::move(map).finish();
}

// Gives the same record under a second name, likewise without a test of who fought.
Value battleValue(game::BattleRecord const& battle) { return battleRecord(battle); }

Value battleList(SnapshotContext& context) {
    Value::List list;
    for (game::BattleRecord const& battle : context.state->battles) {
        // A battle with no participants gives false, and so appears in the whole view alone.
        bool const fought = std::any_of(battle.participants.begin(), battle.participants.end(),
                                        [&](game::EmpireId side) { return concerns(context, side); });
        if (context.whole || fought) list.push_back(battleRecord(battle));
    }
    return Value(std::move(list));
}

}  // namespace vastrel::sdk
