// The log, the sounds and the desync warning, as both network transports
// take each event of their session's poll.

#include "client/classic/session/net_transport.h"

#include "core/control_characters.h"
#include "core/log.h"

#include <utility>

namespace vastrel::client::classic {

// The returned views point at string literals, so they stay valid after the event and the context
// are gone.
std::string_view soundForEvent(net::NetEvent const& event, SoundContext const& context) {
    using Kind = net::NetEventKind;
    switch (event.kind) {
        case Kind::PlayerJoined:
        case Kind::PlayerReconnected:
            return context.isHost ? "openwp" : "";
        case Kind::PlayerLeft:
            return context.isHost ? "closewp" : "";
        case Kind::Chat: {
            // The player's own line comes back too: on the host by its slot,
            // on a client by its name, byte for byte.
            bool const own = context.isHost ? event.slot != -1 && event.slot == context.localPlayer
                                            : !context.ownName.empty() && context.ownName == event.player;
            return own ? "" : "cloakon";
        }
        // A turn-based game stays silent here, because its sound comes with PlayerTurn and only
        // for the player's own empire.
        case Kind::NewTurn:
            return context.turnBased ? "" : "destsun";
        case Kind::PlayerTurn:
            return context.turnBased && context.ownEmpire != -1 && context.ownEmpire == event.empire ? "destsun" : "";
        default:
            return "";
    }
}

bool isLoggedKind(net::NetEventKind kind, std::uint32_t kinds) noexcept {
    auto const number = static_cast<std::uint32_t>(kind);
    // The range test must come first, since shifting by the width of the type or more is
    // undefined. With kinds 0x1C6, kind 6 gives 0x1C6 >> 6 = 7, whose low bit is set, so it is
    // logged; kind 3 gives 0x38 and is not.
    return number < net::kNetEventKindCount && (kinds >> number & 1u) != 0;
}

void NetTransport::queueSound(std::string_view name) {
    if (name.empty()) {
        return;
    }
    pendingSounds.emplace_back(name);
    // The flag is only ever raised here, so a later sound in the same frame cannot cancel the
    // request.
    if (name == "destsun") {
        attention = true;
    }
}

void NetTransport::addLine(std::string line) {
    messages_.push_back(std::move(line));
    // With 200 lines held, the next one pushes out the line at the front, which is the oldest.
    while (messages_.size() > kTransportLogLines) {
        messages_.pop_front();
    }
}

void NetTransport::takeEvent(net::NetEvent const& event, std::uint32_t kinds, SoundContext const& context) {
    if (isLoggedKind(event.kind, kinds)) {
        addLine(net::eventLine(event));
    }
    // The sound does not depend on the mask: a kind that is left out of the log can still be
    // heard.
    queueSound(soundForEvent(event, context));
    if (event.kind == net::NetEventKind::Desync) {
        core::logWarn("Network game: {}", event.text);
    }
}

void logNetEvent(net::NetEvent const& event, std::uint32_t kinds) {
    if (!isLoggedKind(event.kind, kinds)) return;
    // The whole finished line is escaped, so a line break within a peer's text cannot start a new
    // log entry.
    std::string const line = core::escapeControlCharacters(net::eventLine(event));
    if (event.kind == net::NetEventKind::Warning || event.kind == net::NetEventKind::Error ||
        event.kind == net::NetEventKind::Rejected) {
        core::logWarn("Network game: {}", line);
    } else {
        core::logInfo("Network game: {}", line);
    }
}

}  // namespace vastrel::client::classic
