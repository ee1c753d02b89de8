#include "netgame/protocol/sending.h"

#include "game/codec/byte_writer.h"

namespace vastrel::net {

void sendText(Connection& connection, MessageType type, std::string_view text) {
    std::vector<std::uint8_t> payload;
    game::ByteWriter w(payload, kMessageFormat);
    w.writeString(text);
    connection.send(messageNumber(type), payload);
}

void sendToken(Connection& connection, MessageType type, std::uint64_t token) {
    std::vector<std::uint8_t> payload;
    game::ByteWriter w(payload, kMessageFormat);
    w.writeU64(token);
    connection.send(messageNumber(type), payload);
}

}  // namespace vastrel::net
