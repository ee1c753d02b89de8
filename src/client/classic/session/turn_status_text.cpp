// The words of the network status bar for the turn as the host reports it.

#include "client/classic/session/net_transport.h"

#include "core/format.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

// The player's name, or the empire's when there is none. The view points into the entry, which
// must outlive it.
std::string_view displayName(net::TurnStatusEntry const& entry) noexcept {
    return entry.player.empty() ? std::string_view(entry.empireName) : std::string_view(entry.player);
}

bool isEmpire(net::TurnStatusEntry const& entry, std::int32_t empire) noexcept {
    // Without the sign test an ownEmpire of -1 would be cast to 4294967295 and compared as a real
    // index.
    return empire >= 0 && entry.empire == static_cast<std::uint32_t>(empire);
}

std::string turnBasedText(net::TurnStatus const& status, std::int32_t ownEmpire) {
    // Tested first, so while the host is processing nobody's turn is named, not even the player's
    // own.
    if (status.processing) {
        return "The other empires are moving...";
    }
    auto const current = std::find_if(status.empires.begin(), status.empires.end(),
                                      [](net::TurnStatusEntry const& entry) { return entry.itsTurn; });
    if (current == status.empires.end()) {
        return "Waiting: every player is played by the computer";
    }
    if (isEmpire(*current, ownEmpire)) {
        // Empty on the player's own turn, which leaves the bar to its own words.
        return {};
    }
    return core::format("It is {}'s turn{}", displayName(*current), current->present ? "" : " (away)");
}

std::string simultaneousText(net::TurnStatus const& status) {
    std::string waiting;
    for (net::TurnStatusEntry const& entry : status.empires) {
        // Waited for are only living humans who play for themselves and have not finished. With
        // Ann away, Bo present and Cy done, the text is "Waiting for: Ann (away), Bo".
        if (!entry.human || !entry.alive || entry.computerPlays || entry.done) {
            continue;
        }
        if (!waiting.empty()) {
            waiting += ", ";
        }
        waiting += displayName(entry);
        // Nobody waits without knowing that a player is not connected.
        if (!entry.present) waiting += " (away)";
    }
    return waiting.empty() ? std::string() : "Waiting for: " + waiting;
}

}  // namespace

std::string turnStatusText(net::TurnStatus const& status, std::int32_t ownEmpire) {
    return status.turnBased ? turnBasedText(status, ownEmpire) : simultaneousText(status);
}

std::string turnStatusWithTimeLeft(net::TurnStatus const& status, std::int32_t ownEmpire) {
    std::string text = turnStatusText(status, ownEmpire);
    // A negative value means no time is shown, while 0 still gives "(0s left)".
    if (status.secondsLeft >= 0) {
        text += core::format(" ({}s left)", status.secondsLeft);
    }
    return text;
}

}  // namespace vastrel::client::classic
