/*
 * Plays a game hosted in this same process: orders, commands and turn ends go straight to the
 * HostSession, and poll brings back its events. Commands and turn ends set stateChanged_, which
 * makes the next poll return a fresh view of the host's own empire. Refusals and failures become
 * lines for the player. With a save path, the game is also saved at the start, after the events
 * the autosaver picks, and at shutdown.
 */
#include "client/classic/session/host_transport.h"

#include "core/format.h"
#include "core/log.h"
#include "core/text_encoding.h"
#include "game/rules/rules.h"
#include "game/turn/empire_view.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace vastrel::client::classic {

namespace {

// As vastrel-server's default: a host that goes loses no more than the turn.
constexpr std::int64_t kAutosaveTurns = 1;

}  // namespace

// Takes over the session and shares the rules. Without a save path saves_ stays empty, and each
// later autosave call returns at once.
HostTransport::HostTransport(std::shared_ptr<game::Rules const> rules, std::unique_ptr<net::HostSession> session,
                             std::filesystem::path savePath)
    : rules_(std::move(rules)), session_(std::move(session)) {
    // The members are tested, not the parameters, which were moved from above and are null by now.
    if (!session_ || !rules_) {
        throw std::invalid_argument("a host transport needs the host session and its rules");
    }
    if (!savePath.empty()) {
        saves_.emplace(*session_, std::move(savePath), kAutosaveTurns);
        // The lobby saw the game start: its first save is the transport's.
        autosave(net::kSavedAtStart);
    }
}

HostTransport::~HostTransport() {
    // The last save is made before stop, while the session is still running.
    if (session_) {
        autosave(net::kSavedAtShutdown);
        session_->stop(net::kHostClosedTheGame);
    }
    saves_.reset();  // it refers to the session
    session_.reset();
    rules_.reset();
}

// A failed save is logged and told to the player, and the game goes on; a successful one is only
// logged. No outcome from save() means there is nothing to report.
void HostTransport::autosave(std::string_view reason) {
    if (!saves_) return;
    std::optional<net::HostAutosave::Outcome> const outcome = saves_->save();
    if (!outcome) return;
    if (outcome->failure) {
        core::logWarn("Could not save the hosted game: {}", *outcome->failure);
        addLine("Could not save the game: " + *outcome->failure);
        return;
    }
    core::logInfo("Saved turn {} to {} ({})", outcome->turn, core::pathToUtf8(saves_->path()), reason);
}

// Leaves stateChanged_ alone, unlike carryOut and endTurn, so sending orders does not by itself
// make poll return a view.
void HostTransport::sendOrders(game::EmpireOrders const& orders) {
    if (std::optional<std::string> const refused = session_->submitHostOrders(orders)) {
        addLine("Orders not accepted: " + *refused);
    }
}

void HostTransport::carryOut(game::cmd::Command const& command) {
    std::int32_t const own = ownEmpire();
    auto done = session_->runHostCommands(own, std::vector<game::cmd::Command>{command});
    // Set before the result is examined, so a command that failed brings a fresh view too.
    stateChanged_ = true;
    if (!done.ok()) {
        addLine("Not carried out: " + done.error());
        return;
    }
    game::TurnResult const& result = done.value();
    for (game::Refusal const& refusal : result.refusals) {
        // Refusals and replay notes are marked with an empire; those of other empires are dropped,
        // not shown to the host's player.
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
    // Reads and clears the flag in one step: a command gives a view at the next poll even if no
    // event follows, and the poll after that starts unchanged.
    bool changed = std::exchange(stateChanged_, false);
    std::int32_t const own = ownEmpire();
    SoundContext const context{true, session_->hostSlotId(), {}, own, session_->turnStatus().turnBased};
    for (net::NetEvent const& event : session_->poll(0)) {
        logNetEvent(event, kHostProgramLoggedKinds);
        if (saves_) {
            // Comes before the chat test below, whose continue would otherwise let an event pass
            // without the autosaver seeing it.
            if (std::optional<std::string_view> const reason = saves_->reasonAfter(event)) autosave(*reason);
        }
        // With a localPlayer of -1 no chat line is taken for the player's own, and all of them go
        // on to takeEvent.
        if (event.kind == net::NetEventKind::Chat && context.localPlayer != -1 && event.slot == context.localPlayer) {
            // The player's own line, logged as it was sent.
            continue;
        }
        takeEvent(event, kHostLoggedKinds, context);
        // A new turn or player turn counts for whichever empire; a state update counts only for
        // the host's own, as the view returned shows no other.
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
    // The processing text needs both processing set and turnBased clear; a turn-based game keeps
    // its turn status even while processing.
    if (!status.processing || status.turnBased) {
        return turnStatusWithTimeLeft(status, ownEmpire());
    }
    return "Processing the turn...";
}

void HostTransport::chat(std::string_view text) {
    session_->sendChat(text);
    // Added here because poll skips the session's chat event for the host's own slot; without this
    // line the player would not see what was sent.
    addLine(core::format("[chat] you: {}", text));
}

net::TurnStatus const& HostTransport::turnStatus() const { return session_->turnStatus(); }

// Refused only once the session has stopped, so a game in phase Over still allows it.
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

// Never returns null: a missing session or missing rules make the constructor throw.
std::unique_ptr<TurnTransport> makeHostTransport(std::shared_ptr<game::Rules const> rules,
                                                 std::unique_ptr<net::HostSession> session,
                                                 std::filesystem::path savePath) {
    return std::make_unique<HostTransport>(std::move(rules), std::move(session), std::move(savePath));
}

}  // namespace vastrel::client::classic
