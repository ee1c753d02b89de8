#pragma once
// The key schedule that turns the two messages of a network handshake into
// the sealed connection's keys, and the login proof a player signs over it.
// The client's greeting brings a fresh ephemeral key; the host's reply its
// own and the host key's handshake key; the game's join key is mixed in last,
// so a client without the game password ends with other keys than the host.

#include "core/result.h"
#include "net/box_key.h"
#include "net/bytes.h"

#include <string>
#include <string_view>

namespace vastrel::net {

// The keys of one connection as one side sees them. The session installs the
// two direction keys and wipes this record (see wipeSessionKeys).
struct SessionKeys {
    Bytes32 sendKey{};
    Bytes32 receiveKey{};
    Bytes32 sessionId{};

    friend bool operator==(SessionKeys const&, SessionKeys const&) = default;
};

void wipeSessionKeys(SessionKeys& keys) noexcept;

enum class HandshakeSide { Client, Host };

inline constexpr std::string_view kHostKeyUnusable = "the host sent an unusable key";
inline constexpr std::string_view kClientKeyUnusable = "the client sent an unusable key";

using Handshake = core::Result<SessionKeys, std::string>;

// The client's side, once the reply is in. The payloads are the message
// bodies exactly as sent and received, without frame headers.
[[nodiscard]] Handshake clientHandshake(BoxKey const& clientEphemeral, Bytes32 const& hostEphemeralPublic,
                                        Bytes32 const& hostHandshakePublic, Bytes32 const& preSharedKey,
                                        ByteView greeting, ByteView reply);

// The host's side, before it sends its reply.
[[nodiscard]] Handshake hostHandshake(BoxKey const& hostEphemeral, BoxKey const& hostHandshake,
                                      Bytes32 const& clientEphemeralPublic, Bytes32 const& preSharedKey,
                                      ByteView greeting, ByteView reply);

// The schedule both sides run: a transcript hash of the two messages keys the
// hash of the two Diffie-Hellman results and the pre-shared key, which keys
// the two direction keys and the session id.
[[nodiscard]] SessionKeys sessionKeys(ByteView greeting, ByteView reply, Bytes32 const& ee, Bytes32 const& es,
                                      Bytes32 const& preSharedKey, HandshakeSide side);

// What a player signs to log in under a role on this connection. The name is
// taken as given: another letter case gives another proof.
[[nodiscard]] Bytes32 loginProof(Bytes32 const& sessionId, std::string_view role, std::string_view playerName);

}  // namespace vastrel::net
