/*
 * Encodes one text or token into a local buffer and hands it to the connection under the given
 * message number. For secrets the buffer is reserved in full and wiped after sending.
 */
#include "netgame/protocol/sending.h"

#include "game/codec/byte_writer.h"
#include "net/secrets.h"

#include <utility>

namespace vastrel::net {

void sendText(Connection& connection, MessageType type, std::string_view text) {
    std::vector<std::uint8_t> payload;
    game::ByteWriter w(payload, kMessageFormat);
    w.writeString(text);
    connection.send(messageNumber(type), payload);
}

void sendSecretText(Connection& connection, MessageType type, std::string_view text) {
    std::vector<std::uint8_t> payload;
    // Room for all of it at once, so no copy is left behind by a growth.
    payload.reserve(sizeof(std::uint32_t) + text.size());
    game::ByteWriter w(payload, kMessageFormat);
    w.writeString(text);
    connection.send(messageNumber(type), payload);
    wipe(payload);
}

// Encodes the login with an empty old password, then adds the real one's length: 50 bytes and a
// password of 8 give 58. The login is altered meanwhile, and restored before that length is read.
std::size_t encodedLoginBytes(Login& login) {
    std::string secret = std::exchange(login.oldPassword, std::string());
    std::vector<std::uint8_t> payload;
    encodeMessage(login, payload);
    login.oldPassword = std::move(secret);
    return payload.size() + login.oldPassword.size();
}

void sendToken(Connection& connection, MessageType type, std::uint64_t token) {
    std::vector<std::uint8_t> payload;
    game::ByteWriter w(payload, kMessageFormat);
    w.writeU64(token);
    connection.send(messageNumber(type), payload);
}

}  // namespace vastrel::net
