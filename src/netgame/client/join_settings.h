#pragma once
// What a client joins a host with. The lobby's join form builds it and the
// session keeps it for reconnections; the passwords in it never reach an
// event, a log line or a disconnect reason.

#include "game/codec/validation.h"
#include "game/model/mod_ref.h"
#include "net/bytes.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::net {

struct JoinSettings {
    std::string hostAddress = "127.0.0.1";
    std::uint16_t port = 6720;
    std::string playerName;
    std::string password;        // the player's own; empty: none
    std::string joinPassword;    // the game's; empty: none
    std::string masterPassword;  // the host's master password, when given
    // Also send the password's 0.6 form, once, to a host known before this
    // session; the owner sets it after a refusal asked for it.
    bool showOldPassword = false;
    std::string dataSetIdentity;
    // The sizes of the data set's tables: every game state from the host is
    // checked against them before it is held. The owner fills them from its
    // rules (game::dataSetSizes); the session does not connect without them,
    // since every state that names a data-set entry would be refused.
    game::DataSetSizes dataSet;
    std::vector<mods::ModRef> mods;  // enabled, in load order
    Bytes32 trustedKey{};            // the handshake key this computer trusts for the host
    bool hasTrustedKey = false;
    std::uint64_t maxMessageBytes = 536'870'912;  // from the host once joined
    std::uint32_t connectTimeout = 10;            // seconds
    std::uint32_t pingInterval = 5;
    std::uint32_t silenceTimeout = 90;
};

}  // namespace vastrel::net
