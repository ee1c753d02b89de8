#include "client/classic/session/host_transport.h"

#include "core/format.h"
#include "game/rules/rules.h"
#include "game/turn/empire_view.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

HostTransport::HostTransport(std::shared_ptr<game::Rules const> rules, std::unique_ptr<net::HostSession> session)
    : rules_(std::move(rules)), session_(std::move(session)) {
    if (!session_ || !rules_) {
        throw std::invalid_argument("a host transport needs the host session and its rules");
    }
}

HostTransport::~HostTransport() {
    if (session_) {
        session_->stop(net::kHostClosedTheGame);
    }
    session_.reset();
    rules_.reset();
}

void HostTransport::sendOrders(game::EmpireOrders const& orders) {
    if (std::optional<std::string> const refused = session_->submitHostOrders(orders)) {
        addLine("Orders not accepted: " + *refused);
    }
}

void HostTransport::carryOut(game::cmd::Command const& command) {
    std::int32_t const own = ownEmpire();
    auto done = session_->runHostCommands(own, std::vector<game::cmd::Command>{command});
    stateChanged_ = true;
    if (!done.ok()) {
        addLine("Not carried out: " + done.error());
        return;
    }
    game::TurnResult const& result = done.value();
    for (game::Refusal const& refusal : result.refusals) {
        if (refusal.empire.value == own) {
            addLine("Refused: " + refusal.text);
        }
    }
    for (game::ReplayNote const& note : result.replayNotes) {
        if (note.empire.value == own) {
            addLine(core::format("{}: {}", note.title, note.text));
        }
    }
}

void HostTransport::endTurn() {
    std::optional<std::string> const refused = session_->endPlayerTurn(game::EmpireId(ownEmpire()));
    stateChanged_ = true;
    if (refused) {
        addLine("Could not end the turn: " + *refused);
    }
}

std::optional<game::GameState> HostTransport::poll() {
    bool changed = std::exchange(stateChanged_, false);
    std::int32_t const own = ownEmpire();
    SoundContext const context{true, session_->hostSlotId(), {}, own, session_->turnStatus().turnBased};
    for (net::NetEvent const& event : session_->poll(0)) {
        logNetEvent(event, kHostProgramLoggedKinds);
        if (event.kind == net::NetEventKind::Chat && context.localPlayer != -1 && event.slot == context.localPlayer) {
            // The player's own line, logged as it was sent.
            continue;
        }
        takeEvent(event, kHostLoggedKinds, context);
        changed = changed || event.kind == net::NetEventKind::NewTurn || event.kind == net::NetEventKind::PlayerTurn ||
                  (event.kind == net::NetEventKind::StateUpdated && event.empire == own);
    }
    if (!changed || !session_->game()) {
        return std::nullopt;
    }
    return game::empireView(*rules_, *session_->game(), own);
}

net::Replay HostTransport::takeReplay() { return session_->takeReplay(); }

std::string HostTransport::statusLine() const {
    if (session_->phase() == net::HostPhase::Over) {
        return "The game is over.";
    }
    net::TurnStatus const& status = session_->turnStatus();
    if (!status.processing || status.turnBased) {
        return turnStatusWithTimeLeft(status, ownEmpire());
    }
    return "Processing the turn...";
}

void HostTransport::chat(std::string_view text) {
    session_->sendChat(text);
    addLine(core::format("[chat] you: {}", text));
}

net::TurnStatus const& HostTransport::turnStatus() const { return session_->turnStatus(); }

bool HostTransport::mayResetPasswords() const { return session_->phase() != net::HostPhase::Stopped; }

PasswordResetResult HostTransport::resetPasswords(std::vector<std::int32_t> const& empires) {
    // The session tells the players only that a password changed; the
    // passwords go to the caller and nowhere else.
    auto made = session_->resetPasswords(empires);
    if (!made) return PasswordResetResult::failure(made.error());
    std::vector<NewPassword> passwords;
    for (net::PasswordReset const& reset : made.value()) {
        passwords.emplace_back(static_cast<std::int32_t>(reset.empire), reset.password);
    }
    return PasswordResetResult::success(std::move(passwords));
}

std::unique_ptr<TurnTransport> makeHostTransport(std::shared_ptr<game::Rules const> rules,
                                                 std::unique_ptr<net::HostSession> session) {
    return std::make_unique<HostTransport>(std::move(rules), std::move(session));
}

}  // namespace vastrel::client::classic
