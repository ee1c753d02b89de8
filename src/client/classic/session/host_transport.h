#pragma once
// The transport of the player who hosts the network game inside the client:
// the host session runs here, polled once a frame, and the player's empire
// is one of its slots.

#include "client/classic/session/net_transport.h"
#include "netgame/host/host_autosave.h"
#include "netgame/host/host_session.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

class HostTransport final : public NetTransport {
public:
    // Takes the host session over; the rules are the hosted game's. Throws
    // std::invalid_argument without a session. With a path, the game is
    // saved there at once and then as vastrel-server saves its games: every
    // turn (each player's turn of a turn-based game) and when hosting stops.
    HostTransport(std::shared_ptr<game::Rules const> rules, std::unique_ptr<net::HostSession> session,
                  std::filesystem::path savePath = {});
    // Saves the game, tells every player the host closed it, then closes it.
    ~HostTransport() override;
    HostTransport(HostTransport const&) = delete;
    HostTransport& operator=(HostTransport const&) = delete;

    void sendOrders(game::EmpireOrders const& orders) override;
    void carryOut(game::cmd::Command const& command) override;
    void endTurn() override;
    // The host's empire's view of the game after an event that changed it,
    // or after the player's own commands and End Turn.
    [[nodiscard]] std::optional<game::GameState> poll() override;
    [[nodiscard]] net::Replay takeReplay() override;
    [[nodiscard]] std::string statusLine() const override;
    void chat(std::string_view text) override;
    [[nodiscard]] net::TurnStatus const& turnStatus() const override;
    [[nodiscard]] bool isHost() const override { return true; }
    [[nodiscard]] bool mayResetPasswords() const override;
    [[nodiscard]] PasswordResetResult resetPasswords(std::vector<std::int32_t> const& empires) override;

    // A line of the host's own windows, such as a refused hand-over.
    void note(std::string line) { addLine(std::move(line)); }

    // For the host's windows: the empire list and the game options.
    [[nodiscard]] net::HostSession& hostSession() noexcept { return *session_; }
    [[nodiscard]] net::HostSession const& hostSession() const noexcept { return *session_; }

    // Where the game saves itself; empty when it does not.
    [[nodiscard]] std::filesystem::path savePath() const {
        return saves_ ? saves_->path() : std::filesystem::path();
    }

private:
    [[nodiscard]] std::int32_t ownEmpire() const noexcept { return session_->hostEmpire(); }
    void autosave(std::string_view reason);

    std::shared_ptr<game::Rules const> rules_;
    std::unique_ptr<net::HostSession> session_;
    // The player's own commands changed the game: the next poll hands the
    // view on whether or not an event says so.
    bool stateChanged_ = false;
    std::optional<net::HostAutosave> saves_;
};

// What the lobby hands the new classic session when the hosted game starts.
[[nodiscard]] std::unique_ptr<TurnTransport> makeHostTransport(std::shared_ptr<game::Rules const> rules,
                                                               std::unique_ptr<net::HostSession> session,
                                                               std::filesystem::path savePath = {});

}  // namespace vastrel::client::classic
