#pragma once
// The command maps of cargo, designs, research, intelligence, messages,
// waypoints and systems (kinds 19 to 29): the keys that follow "kind", in
// each kind's fixed order. Included by the command codec's kind tables only.

#include "game/commands/records/command.h"
#include "sdk/codec/design_codec.h"
#include "sdk/codec/message_codec.h"
#include "sdk/codec/shared_records.h"
#include "sdk/codec/value_forms.h"

namespace vastrel::sdk {

template <typename Io>
void describe(Io& io, game::cmd::TransferCargo& command) {
    io.field("from_vehicle", command.from_vehicle);
    io.field("from_planet", command.from_planet);
    io.field("to_vehicle", command.to_vehicle);
    io.field("to_planet", command.to_planet);
    io.field("unit_design", command.unit_design, kDesignId);
    io.field("population_race", command.population_race);
    io.field("amount", command.amount);
}

template <typename Io>
void describe(Io& io, game::cmd::CreateDesign& command) {
    io.field("design", command.design);
}

template <typename Io>
void describe(Io& io, game::cmd::SetDesignObsolete& command) {
    io.field("design", command.design, kDesignId);
    io.field("obsolete", command.obsolete);
}

template <typename Io>
void describe(Io& io, game::cmd::DeleteDesign& command) {
    io.field("design", command.design, kDesignId);
}

template <typename Io>
void describe(Io& io, game::cmd::SetResearch& command) {
    io.field("queue", command.queue);
    io.field("evenly", command.evenly);
    io.field("repeat", command.repeat);
}

template <typename Io>
void describe(Io& io, game::cmd::SetIntel& command) {
    io.field("queue", command.queue);
    io.field("evenly", command.evenly);
    io.field("repeat", command.repeat);
}

// "minister" is read as sent; admitCommand clears it for every source but
// the engine's own planners.
template <typename Io>
void describe(Io& io, game::cmd::SendMessage& command) {
    io.field("message", command.message);
    io.field("minister", command.minister);
}

template <typename Io>
void describe(Io& io, game::cmd::AnswerMessage& command) {
    io.field("message", command.message, kMessageId);
    io.field("accept", command.accept);
    io.field("text", command.text);
    io.field("minister", command.minister);
}

// A waypoint of null (or none given) clears the slot.
template <typename Io>
void describe(Io& io, game::cmd::SetWaypoint& command) {
    io.field("slot", command.slot);
    io.field("waypoint", command.waypoint);
}

template <typename Io>
void describe(Io& io, game::cmd::SetSystemFlags& command) {
    io.field("system", command.system);
    io.field("avoid", command.avoid);
    io.field("claim", command.claim);
}

template <typename Io>
void describe(Io& io, game::cmd::SetSystemNote& command) {
    io.field("system", command.system);
    io.field("note", command.note);
}

}  // namespace vastrel::sdk
