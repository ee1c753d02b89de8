/*
 * Gives the transport's neutral defaults and wipes a new password's text on destruction.
 */
#include "client/classic/session/turn_transport.h"

#include "net/secrets.h"

namespace vastrel::client::classic {

std::deque<std::string> const& TurnTransport::log() const {
    // Static, because the caller gets a reference that must stay valid after the return.
    static std::deque<std::string> const none;
    return none;
}

net::TurnStatus const& TurnTransport::turnStatus() const {
    static net::TurnStatus const none;
    return none;
}

NewPassword::~NewPassword() { net::wipe(std::span<char>(password)); }

PasswordResetResult TurnTransport::resetPasswords(std::vector<std::int32_t> const& empires) {
    (void)empires;
    return PasswordResetResult::success({});
}

}  // namespace vastrel::client::classic
