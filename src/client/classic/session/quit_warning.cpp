/*
 * Turns the host transport's turn status into one sentence naming the other connected humans;
 * without a transport, the host role or such a player, the text is empty.
 */
#include "client/classic/session/quit_warning.h"

#include "client/classic/session/classic_session.h"
#include "core/format.h"

namespace vastrel::client::classic {

std::vector<std::string> connectedPlayers(net::TurnStatus const& status, std::int32_t ownEmpire) {
    std::vector<std::string> names;
    for (net::TurnStatusEntry const& entry : status.empires) {
        // A negative `ownEmpire` matches no entry; without the sign test first, -1 would be cast
        // to 4294967295.
        bool const own = ownEmpire >= 0 && entry.empire == static_cast<std::uint32_t>(ownEmpire);
        if (own || !entry.human || !entry.alive || !entry.present || entry.player.empty()) continue;
        names.push_back(entry.player);
    }
    return names;
}

std::string hostQuitWarning(ClassicSession const& session) {
    if (!session.transport || !session.transport->isHost()) return {};
    std::vector<std::string> const names = connectedPlayers(session.transport->turnStatus(), session.empire.value);
    if (names.empty()) return {};
    std::string listed = names.front();
    // The last name is joined with "and", those between with commas: three names give "A, B and
    // C".
    for (std::size_t i = 1; i < names.size(); ++i) listed += (i + 1 == names.size() ? " and " : ", ") + names[i];
    return core::format("{} {} connected: this game is hosted here, and it ends for them too.", listed,
                        names.size() == 1 ? "is" : "are");
}

}  // namespace vastrel::client::classic
