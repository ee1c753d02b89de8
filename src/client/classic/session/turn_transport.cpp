#include "client/classic/session/turn_transport.h"

namespace vastrel::client::classic {

std::deque<std::string> const& TurnTransport::log() const {
    static std::deque<std::string> const none;
    return none;
}

net::TurnStatus const& TurnTransport::turnStatus() const {
    static net::TurnStatus const none;
    return none;
}

}  // namespace vastrel::client::classic
