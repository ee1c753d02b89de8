#pragma once
// What the two network transports share: the game's log as the player reads
// it, the sound each network event asks for, the text of the turn status,
// and the queue of sounds the status bar plays.

#include "client/classic/session/turn_transport.h"
#include "netgame/events/net_event.h"
#include "netgame/protocol/host_messages.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::client::classic {

// The log keeps the newest lines only.
inline constexpr std::size_t kTransportLogLines = 200;
// The event kinds each transport logs, one bit per kind number: warnings,
// errors, the router, players coming and going, chat, refused orders, the
// game's end, player turns and desyncs; a client also logs the host's
// notices (info) and the host's refusal of the player, whose reason (a
// changed host key among them) the player must see.
inline constexpr std::uint32_t kHostLoggedKinds = 0x2642F16;
inline constexpr std::uint32_t kClientLoggedKinds = 0x2642F97;
// The kinds a hosting program also writes to its own log (vastrel.log):
// its notices (refusals with their reasons, strangers' connections, bursts
// of connections over the cap), warnings, errors, players joining, coming
// back and leaving, and the game's end. A desync is warned of apart.
inline constexpr std::uint32_t kHostProgramLoggedKinds = 0x200E07;
// A joining program's: warnings, errors, joining, the refusal and the loss
// of the connection. (Its transport in a running game tells the loss and
// the return once each, not every attempt in between.)
inline constexpr std::uint32_t kClientProgramLoggedKinds = 0x1C6;

// Who is listening, for the choice of an event's sound.
struct SoundContext {
    bool isHost = false;
    std::int32_t localPlayer = -1;  // the host's own slot; -1 on a client or without one
    std::string ownName;            // the client's player name; empty on the host
    std::int32_t ownEmpire = -1;
    bool turnBased = false;
};

// The sound effect the event asks for; empty for none.
[[nodiscard]] std::string_view soundForEvent(net::NetEvent const& event, SoundContext const& context);
[[nodiscard]] bool isLoggedKind(net::NetEventKind kind, std::uint32_t kinds) noexcept;
// The event's line in the program's log (vastrel.log), "Network game: ...",
// when its kind is among `kinds`: warnings, errors and refusals as
// warnings, the rest as information. A peer's texts come cleaned; control
// characters are escaped all the same.
void logNetEvent(net::NetEvent const& event, std::uint32_t kinds);
// The words of the status bar for the turn as the status stands, seen by
// that empire; empty when it is its own turn or nobody is waited for.
[[nodiscard]] std::string turnStatusText(net::TurnStatus const& status, std::int32_t ownEmpire);
// The turn status text with the seconds left to the deadline, when there is
// one.
[[nodiscard]] std::string turnStatusWithTimeLeft(net::TurnStatus const& status, std::int32_t ownEmpire);

class NetTransport : public TurnTransport {
public:
    [[nodiscard]] std::deque<std::string> const& log() const override { return messages_; }
    // Nothing for an empty name; "destsun" also asks for the player's
    // attention.
    void queueSound(std::string_view name);

    // Drained by the status bar, which plays them in order.
    std::vector<std::string> pendingSounds;
    // Read and cleared by the classic mode each frame.
    bool attention = false;

protected:
    NetTransport() = default;

    // Appends the line as it is; the oldest go beyond kTransportLogLines.
    void addLine(std::string line);
    // One event as both transports take it: logged when its kind is among
    // `kinds`, its sound queued, a desync also warned of in the program's
    // log.
    void takeEvent(net::NetEvent const& event, std::uint32_t kinds, SoundContext const& context);

private:
    std::deque<std::string> messages_;
};

}  // namespace vastrel::client::classic
