/*
 * Turns the messages a host sends, and ping, pong and goodbye, into payloads and back. Fields go
 * out in a row without names or tags, so an encoder and its decoder must list the same types in
 * the same order and change together. Decoders hand their reads to decodePayload, which accepts a
 * payload only when it was read whole. Slots, empires and steps have paired helpers that handle
 * one item of a list. A replay alone is rearranged on the way: it is split into two lists when
 * written and merged into one order when read.
 */
#include "netgame/protocol/host_messages.h"

#include "game/codec/options.h"
#include "game/codec/player_turn.h"
#include "game/codec/shared_records.h"
#include "netgame/protocol/empire_setup_wire.h"
#include "netgame/protocol/payload_codec.h"

#include <string_view>

namespace vastrel::net {

using game::ByteReader;
using game::ByteWriter;
using game::MovementStep;

namespace {

// Passed to the reader's fail, so a caller of decodeMessage sees it with the position added, as in
// "unknown kind of step (at byte 40)".
constexpr std::string_view kUnknownStepKind = "unknown kind of step";
// The writer sends every start in the short form, so a start in the long one
// is no replay this program made.
constexpr std::string_view kMisplacedStart = "an actor's start among the movement steps";

// The full form, for a step that is not an actor's start. startsBefore is no field of the step: it
// says how many starts stood ahead of it in the replay, which is what lets readReplay restore the
// order. The warp flag is not sent, because the reader derives it from the warp point.
void writeMoverStep(ByteWriter& w, MovementStep const& step, std::uint32_t startsBefore) {
    w.writeI32(step.day);
    w.writeId(step.empire);
    w.writeList(step.members, [&](game::VehicleId id) { w.writeId(id); });
    w.writeId(step.vehicle);
    w.writeId(step.fleet);
    game::writeLocation(w, step.origin);
    game::writeLocation(w, step.destination);
    w.writeId(step.warpPoint);
    w.writeI32(step.heading);
    w.writeU32(startsBefore);
    w.writeU8(step.minefield ? 1 : 0);
    w.writeI32(step.destroyedByMines);
}

void readMoverStep(ByteReader& r, MovementStep& step, std::uint32_t& startsBefore) {
    step.day = r.readI32();
    step.empire = r.readId<game::EmpireTag>();
    r.readList(step.members, [&](game::VehicleId& id) { id = r.readId<game::VehicleTag>(); });
    step.vehicle = r.readId<game::VehicleTag>();
    step.fleet = r.readId<game::FleetTag>();
    game::readLocation(r, step.origin);
    game::readLocation(r, step.destination);
    step.warpPoint = r.readId<game::ObjectTag>();
    step.heading = r.readI32();
    startsBefore = r.readU32();
    std::uint8_t const kind = r.readU8();
    step.destroyedByMines = r.readI32();
    // The byte stands for the minefield flag, so 0 and 1 are its only values; 2 or more fails the
    // read instead of passing for true.
    if (kind > 1) r.fail(kUnknownStepKind);
    step.minefield = kind == 1;
    // Neither value is on the wire: a step warps exactly when it names a warp point, and its live
    // notices begin at zero. Both are set before the check below, which is given the finished
    // step.
    step.warp = step.warpPoint.isSome();
    step.liveNotices = 0;
    if (game::isActorStart(step)) r.fail(kMisplacedStart);
}

// An actor's start: the 23 bytes of the short form.
void writeStart(ByteWriter& w, MovementStep const& start) {
    w.writeId(start.empire);
    w.writeId(start.vehicle);
    w.writeId(start.fleet);
    // The object travels only in this form; writeMoverStep sends none. Day, members and
    // destination are left out here, and readStart fills in the last two.
    w.writeId(start.object);
    game::writeLocation(w, start.origin);
    w.writeU8(start.warp ? 1 : 0);
}

// Restores what the short form omits: the destination is the origin, and the one vehicle, if the
// start names one, becomes the only member. Any nonzero warp byte counts as true, unlike the kind
// byte of a mover step.
void readStart(ByteReader& r, MovementStep& start) {
    start.empire = r.readId<game::EmpireTag>();
    start.vehicle = r.readId<game::VehicleTag>();
    start.fleet = r.readId<game::FleetTag>();
    start.object = r.readId<game::ObjectTag>();
    game::readLocation(r, start.origin);
    start.warp = r.readU8() != 0;
    start.destination = start.origin;
    if (start.vehicle.isSome()) start.members = {start.vehicle};
}

// Keeps a step together with its position until the starts are known, since they come after all
// the mover steps on the wire.
struct PlacedStep {
    MovementStep step;
    std::uint32_t startsBefore = 0;
};

// The six flags stand side by side as equal types, so two of them swapped on one side only would
// still decode without an error, with wrong meanings.
void writeTurnStatusEntry(ByteWriter& w, TurnStatusEntry const& entry) {
    w.writeU32(entry.empire);
    w.writeString(entry.empireName);
    w.writeString(entry.player);
    w.writeBool(entry.human);
    w.writeBool(entry.alive);
    w.writeBool(entry.present);
    w.writeBool(entry.computerPlays);
    w.writeBool(entry.done);
    w.writeBool(entry.itsTurn);
}

void readTurnStatusEntry(ByteReader& r, TurnStatusEntry& entry) {
    entry.empire = r.readU32();
    r.readString(entry.empireName);
    r.readString(entry.player);
    entry.human = r.readBool();
    entry.alive = r.readBool();
    entry.present = r.readBool();
    entry.computerPlays = r.readBool();
    entry.done = r.readBool();
    entry.itsTurn = r.readBool();
}

// The layout of a message that is a single text, shared by Notice and Goodbye. sendText builds the
// same bytes without a record, so the two must stay alike.
void writeText(Payload& out, std::string_view text) {
    ByteWriter w(out, kMessageFormat);
    w.writeString(text);
}

bool readText(ByteView payload, std::string& text, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) { r.readString(text); });
}

}  // namespace

// Goes over the steps three times: to count the starts, to write the other steps, and to write the
// starts. The counts are written by hand because each list takes only part of the steps, and
// readReplay reads both as ordinary lists. For start, move, move, start, move, the moves carry 1,
// 1 and 2, and the two starts follow in their original order.
void writeReplay(ByteWriter& w, Replay const& replay) {
    std::size_t starts = 0;
    for (MovementStep const& step : replay.steps) starts += game::isActorStart(step) ? 1 : 0;
    w.writeCount(replay.steps.size() - starts);
    std::uint32_t startsBefore = 0;
    for (MovementStep const& step : replay.steps) {
        if (game::isActorStart(step)) {
            ++startsBefore;
        } else {
            writeMoverStep(w, step, startsBefore);
        }
    }
    w.writeCount(starts);
    for (MovementStep const& step : replay.steps) {
        if (game::isActorStart(step)) writeStart(w, step);
    }
}

// Merges the two lists into one order. Whatever the replay held before is dropped, and after a
// failed read it stays empty, so half-read lists never become steps.
void readReplay(ByteReader& r, Replay& replay) {
    std::vector<PlacedStep> steps;
    r.readList(steps, [&](PlacedStep& placed) { readMoverStep(r, placed.step, placed.startsBefore); });
    std::vector<MovementStep> starts;
    r.readList(starts, [&](MovementStep& start) { readStart(r, start); });
    replay.steps.clear();
    if (!r.ok()) return;
    // Back in one order: before each step the starts its position counts; a
    // position past the starts read, or below those already placed, adds none.
    std::size_t placedStarts = 0;
    for (PlacedStep& placed : steps) {
        // With 3 starts and positions 2, 1 and 5, the first step gets starts 0 and 1 ahead of it;
        // 1 is below the two already placed and 5 is past the end, so those steps go in alone. The
        // upper bound also keeps the index below inside the list.
        if (placed.startsBefore <= starts.size() && placed.startsBefore >= placedStarts) {
            for (; placedStarts < placed.startsBefore; ++placedStarts) {
                replay.steps.push_back(std::move(starts[placedStarts]));
            }
        }
        replay.steps.push_back(std::move(placed.step));
    }
    // Starts that followed the last mover step, or that no usable position claimed, go at the end,
    // so none is lost. In the example above that is start 2.
    for (; placedStarts < starts.size(); ++placedStarts) replay.steps.push_back(std::move(starts[placedStarts]));
}

// Public because other payloads carry slots too; a change to this layout reaches all of them, not
// just the lobby.
void writeLobbySlot(ByteWriter& w, LobbySlot const& slot) {
    w.writeU32(slot.id);
    w.writeU8(slot.kind);
    w.writeString(slot.player);
    w.writeBool(slot.hostOwn);
    w.writeBool(slot.connected);
    w.writeBool(slot.ready);
    w.writeBool(slot.computerPlays);
    writeEmpireSetup(w, slot.empire);
}

// The kind is taken as a bare byte and not checked here, so a value other than 0 or 1 reaches the
// caller.
void readLobbySlot(ByteReader& r, LobbySlot& slot) {
    slot.id = r.readU32();
    slot.kind = r.readU8();
    r.readString(slot.player);
    slot.hostOwn = r.readBool();
    slot.connected = r.readBool();
    slot.ready = r.readBool();
    slot.computerPlays = r.readBool();
    readEmpireSetup(r, slot.empire);
}

// Starts with the protocol number and has no magic before it, unlike the head that
// readGreetingHead reads. The keys go without a length, so their array sizes are part of the
// layout.
void encodeMessage(HostGreeting const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU32(message.protocol);
    w.writeString(message.version);
    writeFixedBytes(w, message.ephemeralKey);
    writeFixedBytes(w, message.hostKey);
    w.writeBool(message.password);
    w.writeU64(message.gameId);
}

// Fields are assigned straight into the message, so a false result can leave it partly filled. The
// protocol number is only read, not compared; judging it is up to the caller.
bool decodeMessage(ByteView payload, HostGreeting& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.protocol = r.readU32();
        r.readString(message.version);
        readFixedBytes(r, message.ephemeralKey);
        readFixedBytes(r, message.hostKey);
        message.password = r.readBool();
        message.gameId = r.readU64();
    });
}

// The slot is written signed, so its default of -1 survives the trip.
void encodeMessage(Welcome const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU32(message.protocol);
    w.writeString(message.version);
    w.writeString(message.gameName);
    w.writeU64(message.gameId);
    w.writeI32(message.slot);
    w.writeBool(message.admin);
    w.writeString(message.dataSet);
}

bool decodeMessage(ByteView payload, Welcome& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.protocol = r.readU32();
        r.readString(message.version);
        r.readString(message.gameName);
        message.gameId = r.readU64();
        message.slot = r.readI32();
        message.admin = r.readBool();
        r.readString(message.dataSet);
    });
}

// The text goes along with the code, so a receiver that does not know the code still has something
// to show.
void encodeMessage(Refusal const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU8(message.code);
    w.writeString(message.text);
}

bool decodeMessage(ByteView payload, Refusal& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.code = r.readU8();
        r.readString(message.text);
    });
}

// The reserved number holds its place between the timeout and the options and is carried
// unchanged; dropping it on one side would shift everything after it.
void encodeMessage(Lobby const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeString(message.gameName);
    w.writeU64(message.gameId);
    w.writeU32(message.playerSlots);
    w.writeBool(message.started);
    w.writeI32(message.turnTimeout);
    w.writeU64(message.reserved);
    game::writeGameOptions(w, message.options);
    w.writeList(message.slots, [&](LobbySlot const& slot) { writeLobbySlot(w, slot); });
    game::writeModRefs(w, message.mods);
}

bool decodeMessage(ByteView payload, Lobby& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        r.readString(message.gameName);
        message.gameId = r.readU64();
        message.playerSlots = r.readU32();
        message.started = r.readBool();
        message.turnTimeout = r.readI32();
        message.reserved = r.readU64();
        game::readGameOptions(r, message.options);
        r.readList(message.slots, [&](LobbySlot& slot) { readLobbySlot(r, slot); });
        game::readModRefs(r, message.mods);
    });
}

// Passes its own bytes as the view, so both ways of encoding a State give the same payload and one
// decoder serves them.
void encodeMessage(State const& message, Payload& out) { encodeStateMessage(message, message.state, out); }

void encodeStateMessage(State const& head, ByteView state, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU32(head.turn);
    w.writeI32(head.empire);
    w.writeBool(head.newGame);
    w.writeBytes(state);
    w.writeU32(head.serial);
    w.writeBool(head.hostGameAgain);
    writeReplay(w, head.replay);
}

// The game state is copied out of the payload as bytes and not decoded here, so true says nothing
// about its contents.
bool decodeMessage(ByteView payload, State& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.turn = r.readU32();
        message.empire = r.readI32();
        message.newGame = r.readBool();
        r.readBytes(message.state);
        message.serial = r.readU32();
        message.hostGameAgain = r.readBool();
        readReplay(r, message.replay);
    });
}

// Seconds left and whose turn are signed, because both use -1 as their default.
void encodeMessage(TurnStatus const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU32(message.turn);
    w.writeBool(message.processing);
    w.writeI32(message.secondsLeft);
    w.writeBool(message.turnBased);
    w.writeI32(message.whoseTurn);
    w.writeList(message.empires, [&](TurnStatusEntry const& entry) { writeTurnStatusEntry(w, entry); });
}

bool decodeMessage(ByteView payload, TurnStatus& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.turn = r.readU32();
        message.processing = r.readBool();
        message.secondsLeft = r.readI32();
        message.turnBased = r.readBool();
        message.whoseTurn = r.readI32();
        r.readList(message.empires, [&](TurnStatusEntry& entry) { readTurnStatusEntry(r, entry); });
    });
}

// The text is written whether or not the orders were accepted, so the layout does not depend on
// the flag.
void encodeMessage(OrdersAnswer const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU32(message.turn);
    w.writeBool(message.accepted);
    w.writeString(message.text);
}

bool decodeMessage(ByteView payload, OrdersAnswer& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.turn = r.readU32();
        message.accepted = r.readBool();
        r.readString(message.text);
    });
}

void encodeMessage(ChatLine const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeString(message.player);
    w.writeString(message.text);
}

bool decodeMessage(ByteView payload, ChatLine& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        r.readString(message.player);
        r.readString(message.text);
    });
}

void encodeMessage(Notice const& message, Payload& out) { writeText(out, message.text); }

bool decodeMessage(ByteView payload, Notice& message, std::string& error) {
    return readText(payload, message.text, error);
}

// Travels under the number CommandsDone, despite the record's name. The refusals are a list of
// their own, apart from the text, and may be empty.
void encodeMessage(CommandsAnswer const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU32(message.request);
    w.writeU32(message.turn);
    w.writeBool(message.done);
    w.writeString(message.text);
    game::writeStringList(w, message.refusals);
}

bool decodeMessage(ByteView payload, CommandsAnswer& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.request = r.readU32();
        message.turn = r.readU32();
        message.done = r.readBool();
        r.readString(message.text);
        game::readStringList(r, message.refusals);
    });
}

// Here the list comes before the text, the reverse of CommandsAnswer.
void encodeMessage(DesyncReport const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU32(message.turn);
    game::writeStringList(w, message.sections);
    w.writeString(message.text);
}

bool decodeMessage(ByteView payload, DesyncReport& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.turn = r.readU32();
        game::readStringList(r, message.sections);
        r.readString(message.text);
    });
}

// Ping and Pong have the same payload, one 64-bit token; only the message number tells them apart.
// sendToken relies on this to serve both.
void encodeMessage(Ping const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU64(message.token);
}

bool decodeMessage(ByteView payload, Ping& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) { message.token = r.readU64(); });
}

void encodeMessage(Pong const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU64(message.token);
}

bool decodeMessage(ByteView payload, Pong& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) { message.token = r.readU64(); });
}

// Only the reason is sent, with no code beside it, so nothing but the wording sets
// kHostClosedTheGame apart from other goodbyes.
void encodeMessage(Goodbye const& message, Payload& out) { writeText(out, message.reason); }

bool decodeMessage(ByteView payload, Goodbye& message, std::string& error) {
    return readText(payload, message.reason, error);
}

}  // namespace vastrel::net
