// Where the computer players' notes of the running game are: only the
// computer that runs the game keeps them in its state.
#include "client/classic/session/classic_session.h"
#include "client/classic/session/host_transport.h"

namespace vastrel::client::classic {

game::GameState const* ClassicSession::notesSource() const {
    switch (mode) {
    case SessionMode::Local:
    case SessionMode::Hotseat: return &state;
    case SessionMode::Network: {
        auto const* const host = dynamic_cast<HostTransport const*>(transport.get());
        if (host == nullptr) return nullptr;
        std::optional<game::GameState> const& hosted = host->hostSession().game();
        return hosted ? &*hosted : nullptr;
    }
    case SessionMode::PlayByEmail: break;
    }
    return nullptr;
}

}  // namespace vastrel::client::classic
