#pragma once
// Sessions over small games of the sample data set, and a stand-in for the
// movement of a human's live moves, through which a test decides the steps,
// notes, questions and failures a call meets.

#include "client/sample_game.h"

#include "client/classic/session/classic_session.h"
#include "client/classic/session/turn_transport.h"
#include "game/turn/live_turn.h"
#include "game/turn/move_request.h"
#include "game/turn/seams.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace vastrel::client::classic::testing {

// Stands in for the way to a network game's host: keeps what it is handed.
class RecordingTransport : public TurnTransport {
public:
    explicit RecordingTransport(std::vector<game::cmd::Command>& carried) : carried_(carried) {}
    void carryOut(game::cmd::Command const& command) override { carried_.push_back(command); }

private:
    std::vector<game::cmd::Command>& carried_;
};

// Stands in for the movement of the moves a human's commands start; every
// other part of the turn, the moves at a turn's start among them, is the
// engine's own.
class HumanMoves : public game::TurnSeams {
public:
    std::function<void(game::TurnContext&, game::MoveRequest const&)> moves;

    std::vector<game::EntryQuestion> moveEmpireVehicles(game::TurnContext& context,
                                                        game::MoveRequest const& request) override {
        if (request.fromHuman && !request.turnStart && moves) {
            moves(context, request);
            return {};
        }
        return game::TurnSeams::moveEmpireVehicles(context, request);
    }
};

// A turn-based local game of a human (empire 0) and a computer, standing at
// the human's turn, with the moves stand-in installed for the test.
class ClassicLiveSession : public ::testing::Test {
protected:
    HumanMoves seams;
    game::ScopedTurnSeams installed{seams};
    std::unique_ptr<ClassicSession> session;
    game::EmpireId human;
    game::VehicleId ship;

    void start(SessionMode mode = SessionMode::Local, std::vector<std::uint8_t> const& kinds = {kHuman, kComputer}) {
        game::GameState state = sampleGame(kinds, false);
        human = firstOfKind(state, kHuman);
        if (mode == SessionMode::Network || mode == SessionMode::PlayByEmail) {
            state = atAPlayerTurn(std::move(state));
        }
        session = makeSession(std::move(state), human, mode);
        ship = firstVehicleOf(session->state, human);
        ASSERT_TRUE(ship.isSome());
        ASSERT_TRUE(session->canGiveOrders());
    }

    // Gives the ship an order whose moves meet a battle that waits for the
    // player: the call stays pending.
    void stopAtABattle() {
        seams.moves = [](game::TurnContext& context, game::MoveRequest const&) {
            game::BattleQuestion question;
            question.humanSides = {game::EmpireId{0}};
            context.raiseBattleQuestion(question);
        };
        ASSERT_TRUE(session->submit(moveOrder(ship)).ok) << "taken so far";
        ASSERT_EQ(session->callKind, CallKind::LiveCommand);
        ASSERT_TRUE(session->battleQuestion);
    }
};

}  // namespace vastrel::client::classic::testing
