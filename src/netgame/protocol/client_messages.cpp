/*
 * Turns each client message record into payload bytes and back. An encodeMessage writes its fields
 * through a ByteWriter over the caller's buffer; the matching decodeMessage gives decodePayload a
 * lambda that reads the same fields in the same order, and returns its verdict. No field names are
 * written, nor is kType, so the order of the calls is the layout and the receiver has to know the
 * message type beforehand. Both halves of a pair must therefore change together, on client and
 * host alike.
 */
#include "netgame/protocol/client_messages.h"

#include "game/codec/player_turn.h"
#include "netgame/protocol/empire_setup_wire.h"
#include "netgame/protocol/payload_codec.h"

namespace vastrel::net {

using game::ByteReader;
using game::ByteWriter;

void encodeMessage(Greeting const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU32(message.magic);
    w.writeU32(message.protocol);
    w.writeString(message.version);
    w.writeString(message.handshakeKey);
    // The number of strings is not written; both sides take it from the array's size of four.
    // Resizing the array would change the layout of the greeting.
    for (std::string const& text : message.reserved) w.writeString(text);
}

bool decodeMessage(ByteView payload, Greeting& message, std::string& error) {
    // The lambda fills the caller's record directly and returns nothing, so a failed read can
    // leave some fields new and others old. Only the returned bool tells the two outcomes apart.
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.magic = r.readU32();
        message.protocol = r.readU32();
        r.readString(message.version);
        r.readString(message.handshakeKey);
        for (std::string& text : message.reserved) r.readString(text);
    });
}

void encodeMessage(Login const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeString(message.dataSet);
    game::writeModRefs(w, message.mods);
    w.writeString(message.playerName);
    w.writeU64(message.sessionToken);
    w.writeString(message.verifier);
    writeFixedBytes(w, message.playerProof);
    // The flag does not decide what follows: masterProof is written even when master is false, so
    // the decoder can read a fixed sequence without a branch.
    w.writeBool(message.master);
    writeFixedBytes(w, message.masterProof);
    w.writeString(message.oldPassword);
}

bool decodeMessage(ByteView payload, Login& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        r.readString(message.dataSet);
        game::readModRefs(r, message.mods);
        r.readString(message.playerName);
        message.sessionToken = r.readU64();
        r.readString(message.verifier);
        readFixedBytes(r, message.playerProof);
        message.master = r.readBool();
        readFixedBytes(r, message.masterProof);
        r.readString(message.oldPassword);
    });
}

void encodeMessage(SetEmpire const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    writeEmpireSetup(w, message.empire);
}

bool decodeMessage(ByteView payload, SetEmpire& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) { readEmpireSetup(r, message.empire); });
}

void encodeMessage(Ready const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeBool(message.ready);
}

bool decodeMessage(ByteView payload, Ready& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) { message.ready = r.readBool(); });
}

void encodeMessage(Orders const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU32(message.turn);
    // The orders travel as a block of bytes that is not parsed here, so a successful decode of
    // this message says nothing about whether the order list inside is valid.
    w.writeBytes(message.orders);
    w.writeU32(message.stateSerial);
    w.writeU64(message.stateDigest);
    writeU64List(w, message.sectionDigests);
}

bool decodeMessage(ByteView payload, Orders& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.turn = r.readU32();
        r.readBytes(message.orders);
        message.stateSerial = r.readU32();
        message.stateDigest = r.readU64();
        readU64List(r, message.sectionDigests);
    });
}

void encodeMessage(Chat const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeString(message.text);
}

bool decodeMessage(ByteView payload, Chat& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) { r.readString(message.text); });
}

void encodeMessage(HostAction const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU8(message.kind);
    w.writeI32(message.first);
    w.writeI32(message.second);
    // The empire and the text are written for every kind, used or not, so the decoder need not
    // look at kind to know what comes next.
    writeEmpireSetup(w, message.empire);
    w.writeString(message.text);
}

bool decodeMessage(ByteView payload, HostAction& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.kind = r.readU8();
        // Read as signed to match the writer; the default of -1 has to come back as -1 and not as
        // a large positive number.
        message.first = r.readI32();
        message.second = r.readI32();
        readEmpireSetup(r, message.empire);
        r.readString(message.text);
    });
}

// Differs from Orders by the request number after the turn, so the two payloads are not
// interchangeable: read as Orders, the request would be taken for the start of the order bytes.
void encodeMessage(LiveCommands const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU32(message.turn);
    w.writeU32(message.request);
    w.writeBytes(message.commands);
    w.writeU32(message.stateSerial);
    w.writeU64(message.stateDigest);
    writeU64List(w, message.sectionDigests);
}

bool decodeMessage(ByteView payload, LiveCommands& message, std::string& error) {
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.turn = r.readU32();
        message.request = r.readU32();
        r.readBytes(message.commands);
        message.stateSerial = r.readU32();
        message.stateDigest = r.readU64();
        readU64List(r, message.sectionDigests);
    });
}

void encodeMessage(EndTurn const& message, Payload& out) {
    ByteWriter w(out, kMessageFormat);
    w.writeU32(message.turn);
    w.writeU32(message.request);
}

bool decodeMessage(ByteView payload, EndTurn& message, std::string& error) {
    // Both fields have the same width, so swapping them on one side would still decode: turn 12
    // with request 3 would arrive as turn 3 with request 12.
    return decodePayload(payload, error, [&](ByteReader& r) {
        message.turn = r.readU32();
        message.request = r.readU32();
    });
}

}  // namespace vastrel::net
