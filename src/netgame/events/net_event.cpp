/*
 * Turns a network event into one line of text for the game's log. eventLine puts the kind's name
 * from the table in brackets, picks a layout by kind and adds the event's free text last. Neither
 * function keeps state or changes the event.
 */
#include "netgame/events/net_event.h"

#include "core/format.h"

#include <array>

namespace vastrel::net {

namespace {

// Indexed by the value of NetEventKind, so the order here must follow the enum. One name too few
// would still compile and leave the last kind with an empty name.
constexpr std::array<std::string_view, kNetEventKindCount> kNames = {
    "info",
    "warning",
    "error",
    "listening",
    "upnp",
    "connected",
    "joined",
    "rejected",
    "disconnected",
    "player joined",
    "player reconnected",
    "player left",
    "lobby",
    "chat",
    "game started",
    "turn status",
    "orders received",
    "orders accepted",
    "orders rejected",
    "processing",
    "new turn",
    "game over",
    "player turn",
    "state updated",
    "commands done",
    "desync",
};

// The numbers of an event print as unsigned decimals.
std::uint32_t number(std::int32_t value) noexcept { return static_cast<std::uint32_t>(value); }

}  // namespace

std::string_view eventKindName(NetEventKind kind) noexcept {
    auto const index = static_cast<std::size_t>(kind);
    // A value cast from outside the enum, such as 26, gives "?" instead of a read past the table.
    return index < kNames.size() ? kNames[index] : std::string_view("?");
}

std::string eventLine(NetEvent const& event) {
    std::string const prefix = core::format("[{}]", eventKindName(event.kind));
    // Empty when there is no text, so a line never ends in a dangling colon.
    std::string_view const sep = event.text.empty() ? "" : ": ";
    switch (event.kind) {
        case NetEventKind::PlayerJoined:
        case NetEventKind::PlayerReconnected:
            // Slot 2, player "Ann" and no text give "[player joined] Ann (slot 2)".
            return core::format("{} {} (slot {}){}{}", prefix, event.player, number(event.slot), sep, event.text);
        case NetEventKind::PlayerLeft:
            return core::format("{} {}{}{}", prefix, event.player, sep, event.text);
        case NetEventKind::Chat:
            return core::format("{} {}: {}", prefix, event.player, event.text);
        case NetEventKind::GameStarted:
        case NetEventKind::OrdersAccepted:
        case NetEventKind::Processing:
        case NetEventKind::NewTurn:
            return core::format("{} turn {}{}{}", prefix, number(event.turn), sep, event.text);
        case NetEventKind::OrdersReceived:
            return core::format("{} turn {} from {} (empire {}){}{}", prefix, number(event.turn), event.player,
                                number(event.empire), sep, event.text);
        case NetEventKind::PlayerTurn:
            // Tested before the general layout, where empire -1 would print as 4294967295.
            if (event.empire == -1)
                return core::format("{} turn {}: nobody's turn (waiting)", prefix, number(event.turn));
            // An empty player name stands for the computer: turn 5, empire 3 and no text give
            // "[player turn] turn 5: computer (empire 3)".
            return core::format("{} turn {}: {} (empire {}){}{}", prefix, number(event.turn),
                                event.player.empty() ? std::string_view("computer") : std::string_view(event.player),
                                number(event.empire), event.text.empty() ? "" : ", ", event.text);
        case NetEventKind::CommandsDone:
            return core::format("{} request {}{}{}", prefix, number(event.request), sep, event.text);
        case NetEventKind::Desync:
            return core::format("{} {}", prefix, event.text);
        default:
            if (event.text.empty()) return prefix;
            return core::format("{} {}", prefix, event.text);
    }
}

}  // namespace vastrel::net
