#pragma once
// A stand-in for the movement of a simultaneous turn that holds the turn
// there while its owner keeps it held, so that a test or a benchmark sees
// the turn job running; then it does what its owner asks, on the script
// thread. Every turn reports a step of the human's ship, so that the replay
// has something to hold.

#include "client/sample_game.h"

#include "game/turn/seams.h"
#include "game/turn/turn_context.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

namespace vastrel::client::classic::testing {

class HeldTurn : public game::TurnSeams {
public:
    std::atomic<bool> reached{false};
    std::atomic<bool> held{false};
    game::EmpireId human{0};
    game::VehicleId ship;
    // Set before the job starts; run on the script thread.
    std::function<void(game::TurnContext&)> atMovement;

    void runMovement(game::TurnContext& context) override {
        reached.store(true);
        while (held.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        reportStep(context, ship, human, game::Location{game::SystemId{0}, game::Sector{1, 1}});
        if (atMovement) atMovement(context);
        game::TurnSeams::runMovement(context);
    }

    // Waits for a held turn to reach its movement; false after a minute.
    [[nodiscard]] bool waitUntilReached() const {
        auto const until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!reached.load()) {
            if (std::chrono::steady_clock::now() >= until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
};

}  // namespace vastrel::client::classic::testing
