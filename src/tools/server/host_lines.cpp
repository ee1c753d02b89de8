/*
 * Builds the one-line texts that describe a lobby and the state of a turn, and looks up quadrant
 * types by name without regard to ASCII case. Player, empire, preset and game names pass through
 * shown() before they join a line.
 */
#include "tools/server/host_lines.h"

#include "core/control_characters.h"

#include <fmt/format.h>

namespace vastrel::server {
namespace {

// Works on ASCII alone, whatever the locale: 'Q' becomes 'q', while the bytes of accented letters
// stay as they are and have to match exactly.
char lowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameFolded(std::string_view a, std::string_view b) {
    // Equal sizes also keep b[i] in range in the loop.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
    return true;
}

// Names come from players and saved games: a terminal must not act on them.
std::string shown(std::string_view text) { return core::escapeControlCharacters(text); }

// The empire's name stands in when the entry has no player name.
std::string playerOf(net::TurnStatusEntry const& entry) {
    std::string name = shown(entry.player.empty() ? entry.empireName : entry.player);
    if (!entry.present) name += " (away)";
    return name;
}

}  // namespace

bool hasQuadrantType(std::span<game::QuadrantType const> types, std::string_view name) {
    for (game::QuadrantType const& type : types)
        if (sameFolded(type.name, name)) return true;
    return false;
}

std::string lobbyLine(net::Lobby const& lobby) {
    std::string line = fmt::format("Lobby '{}':", shown(lobby.gameName));
    for (net::LobbySlot const& slot : lobby.slots) {
        // Kind 1 is tested first, so such a slot is never shown as open although it may have no
        // player. Others read like "[P1, ready, away]".
        if (slot.kind == 1) {
            std::string const& preset = slot.empire.preset;
            line += fmt::format(" [computer{}{}]", preset.empty() ? "" : " ", shown(preset));
        } else if (slot.player.empty()) {
            line += " [open]";
        } else {
            line += fmt::format(" [{}{}{}]", shown(slot.player), slot.ready ? ", ready" : "",
                                slot.connected ? "" : ", away");
        }
    }
    return line;
}

std::string turnLine(net::TurnStatus const& status) {
    std::string line;
    if (status.turnBased) {
        net::TurnStatusEntry const* whose = nullptr;
        for (net::TurnStatusEntry const& entry : status.empires)
            if (entry.itsTurn) whose = &entry;
        // The itsTurn flags come first; whoseTurn is used only when no entry has the flag, and a
        // negative value names nobody.
        if (whose == nullptr && status.whoseTurn >= 0) {
            for (net::TurnStatusEntry const& entry : status.empires)
                if (static_cast<std::int32_t>(entry.empire) == status.whoseTurn) whose = &entry;
        }
        line = whose != nullptr ? fmt::format("Turn {}: {}'s turn", status.turn, playerOf(*whose))
                                : fmt::format("Turn {}: waiting (every player is played by the computer)", status.turn);
    } else {
        std::size_t counted = 0;
        std::size_t in = 0;
        std::string waiting;
        for (net::TurnStatusEntry const& entry : status.empires) {
            // Only living humans who play for themselves count. With one computer, one fallen
            // empire, one player done and one not, the line says "orders from 1 of 2 players" and
            // names the last.
            if (!entry.human || !entry.alive || entry.computerPlays) continue;
            ++counted;
            if (entry.done) {
                ++in;
                continue;
            }
            if (!waiting.empty()) waiting += ", ";
            waiting += playerOf(entry);
        }
        line = fmt::format("Turn {}: orders from {} of {} players", status.turn, in, counted);
        if (!waiting.empty()) line += "; waiting for " + waiting;
    }
    // A negative value means no time is shown; 0 still prints "; 0 s left".
    if (status.secondsLeft >= 0) line += fmt::format("; {} s left", status.secondsLeft);
    return line;
}

}  // namespace vastrel::server
