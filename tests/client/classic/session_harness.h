#pragma once
// Whole games played as the classic mode plays them, without a window: End
// Turn pressed for each human at this computer, then frames of the session's
// update until the turn has moved on, every battle the humans meet settled
// as the strategic combat window settles it and every "Attack Sector"
// question declined. A network host is a stand-in that hands the session the
// states a test gives it and keeps what the session sends.

#include "client/sample_game.h"

#include "client/classic/session/classic_session.h"
#include "client/classic/session/turn_transport.h"

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace vastrel::client::classic::testing {

// What the stand-in host was sent and what it is to hand over; kept by the
// test, so that it outlives the session that owns the transport.
struct FakeHostRecord {
    std::vector<game::EmpireOrders> orders;
    std::vector<game::cmd::Command> carried;
    int turnsEnded = 0;
    std::deque<game::GameState> states;  // one handed over at each poll
    net::Replay replay;                  // taken with the next state
};

class FakeHost : public TurnTransport {
public:
    explicit FakeHost(FakeHostRecord& record) : record_(record) {}
    void sendOrders(game::EmpireOrders const& orders) override { record_.orders.push_back(orders); }
    void carryOut(game::cmd::Command const& command) override { record_.carried.push_back(command); }
    void endTurn() override { ++record_.turnsEnded; }
    std::optional<game::GameState> poll() override {
        if (record_.states.empty()) return std::nullopt;
        game::GameState next = std::move(record_.states.front());
        record_.states.pop_front();
        return next;
    }
    net::Replay takeReplay() override { return std::exchange(record_.replay, net::Replay{}); }

private:
    FakeHostRecord& record_;
};

// What the game's hooks saw while it was played.
struct PlayedGame {
    int turnsBegun = 0;
    int autosaves = 0;
    int histories = 0;
    int battlesAnswered = 0;
    int sectorsDeclined = 0;
};

inline void watchGame(ClassicSession& session, PlayedGame& played) {
    session.onTurnBegins = [&played] { ++played.turnsBegun; };
    session.autosaveHook = [&played](game::GameState const&) { ++played.autosaves; };
    session.historyHook = [&played](game::TurnResult const&) { ++played.histories; };
}

// Frames of the update until no call runs or waits, the questions answered
// on the way; false when a call waits for nothing the windows could answer,
// or after a minute.
inline bool runFrames(ClassicSession& session, PlayedGame& played) {
    using namespace std::chrono_literals;
    for (auto const until = std::chrono::steady_clock::now() + 60s; std::chrono::steady_clock::now() < until;) {
        session.update();
        if (session.job) {
            std::this_thread::sleep_for(1ms);
            continue;
        }
        if (session.callKind == CallKind::None) return true;
        if (session.battleQuestion) {
            ++played.battlesAnswered;
            session.answerBattle(game::BattleAnswer{});
        } else if (!session.pendingQuestions.empty()) {
            ++played.sectorsDeclined;
            session.answerQuestion(0);
        } else {
            return false;
        }
    }
    return false;
}

// End Turn pressed for each human here in turn until the game's turn moved
// on (or the game ended); false when it never did.
inline bool playRound(ClassicSession& session, PlayedGame& played) {
    std::int32_t const turn = session.state.turn;
    for (int press = 0; press < 64; ++press) {
        session.endTurn();
        if (!runFrames(session, played)) return false;
        if (session.state.turn != turn || session.state.game_over != 0) return true;
    }
    return false;
}

// Rounds until the game has gone on `turns` turns or ended; the rounds
// played.
inline int playGame(ClassicSession& session, PlayedGame& played, int turns) {
    int rounds = 0;
    while (rounds < turns && session.state.game_over == 0 && playRound(session, played)) ++rounds;
    return rounds;
}

}  // namespace vastrel::client::classic::testing
