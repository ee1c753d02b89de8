#pragma once
// One message to one connection: the payload encoded into a fresh buffer
// and handed to the connection, which frames, seals and queues it. Nothing
// is written here and nothing is reported: a connection that cannot take
// more fails on its own, and the pump drops its peer.

#include "net/connection.h"
#include "net/secrets.h"
#include "netgame/protocol/client_messages.h"
#include "netgame/protocol/host_messages.h"
#include "netgame/protocol/message_type.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace vastrel::net {

// A one-text message (Notice, Goodbye).
void sendText(Connection& connection, MessageType type, std::string_view text);
// The same for a text that holds a secret (a new password for the one who
// asked for it): the plain payload is wiped once the connection has it.
void sendSecretText(Connection& connection, MessageType type, std::string_view text);
// Ping and Pong.
void sendToken(Connection& connection, MessageType type, std::uint64_t token);

// Every other message, its number from the record's type.
template <class Record>
void sendRecord(Connection& connection, Record const& record) {
    std::vector<std::uint8_t> payload;
    encodeMessage(record, payload);
    connection.send(messageNumber(Record::kType), payload);
}

// A record that holds a secret, encoded into a buffer reserved for
// `encodedBytes` so that no growth leaves a copy behind, and wiped once the
// connection has sealed it.
template <class Record>
void sendSecretRecord(Connection& connection, Record const& record, std::size_t encodedBytes) {
    std::vector<std::uint8_t> payload;
    payload.reserve(encodedBytes);
    encodeMessage(record, payload);
    connection.send(messageNumber(Record::kType), payload);
    wipe(payload);
}

// The size of a login's encoding, found without the old form of its
// password ever passing through a growing buffer.
[[nodiscard]] std::size_t encodedLoginBytes(Login& login);

// The same in the clear, for answers before the connection is secured.
template <class Record>
void sendRecordPlain(Connection& connection, Record const& record) {
    std::vector<std::uint8_t> payload;
    encodeMessage(record, payload);
    connection.sendPlain(messageNumber(Record::kType), payload);
}

}  // namespace vastrel::net
