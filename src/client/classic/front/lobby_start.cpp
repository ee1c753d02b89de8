// The start of a network game from the lobby: this computer's empire gets
// its classic session in network mode, and the network session goes into
// the session's transport, out of the screen, which the game then replaces.
#include "client/classic/front/multiplayer_screen.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/client_transport.h"
#include "client/classic/session/host_transport.h"
#include "client/classic/settings/classic_settings.h"
#include "game/turn/empire_view.h"
#include "netgame/client/client_session.h"
#include "netgame/host/host_session.h"

#include <utility>

namespace vastrel::client::classic {

bool MultiplayerScreen::startNetworkGame(MenuContext& menu) {
    // Without anyone to take the game, the sessions stay here: handing them
    // to a transport that goes at once would end the game for everyone.
    if (!menu.startGame || !menu.rules) return false;
    std::shared_ptr<game::Rules const> const shared = menu.rules;
    std::unique_ptr<ClassicSession> session;
    if (hostSession) {
        std::optional<game::GameState> const& hosted = hostSession->game();
        std::int32_t const empire = hostSession->hostEmpire();
        if (!hosted || empire < 0) return false;
        turnOnMovementLines(hosted->options.simultaneous);
        session = std::make_unique<ClassicSession>(shared, game::empireView(*shared, *hosted, empire),
                                                   game::EmpireId{empire}, SessionMode::Network);
        session->gameId = hostSession->activeGameId();
        session->transport = makeHostTransport(shared, std::move(hostSession), hostSavePath);
    } else if (clientSession) {
        std::optional<game::GameState> const& joined = clientSession->game();
        std::int32_t const empire = clientSession->empire();
        if (!joined || empire < 0) return false;
        session = std::make_unique<ClassicSession>(shared, *joined, game::EmpireId{empire}, SessionMode::Network);
        session->gameId = clientSession->gameId();
        session->transport = std::make_unique<ClientTransport>(std::move(clientSession));
    } else {
        return false;
    }
    if (menu.gameMusic) menu.gameMusic();
    menu.startGame(std::move(session));
    return true;
}

}  // namespace vastrel::client::classic
