#pragma once
// A whole turn processed away from the frame loop, so that the windows keep
// drawing while every empire's orders are carried out. The job works on its
// own copy of the game state; the session moves it in once the job is done.
//
// Three threads take part. The frame loop's starts the job, reads its
// progress and, once it has seen `done`, everything else. The job's thread
// only owns the script thread and stores `done`. The script thread (a large
// stack, because computer players and rules mods run Python there) runs the
// turn and its callbacks on the job's copy. No lock is taken: the state, the
// result, the steps and the error are written before `done` is stored with
// release order and read after it is loaded with acquire order.

#include "game/commands/records/empire_orders.h"
#include "game/model/game_state.h"
#include "game/turn/battle.h"
#include "game/turn/turn_records.h"
#include "game/turn/turn_result.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// One running or finished job. Its thread is joined before it is freed.
struct TurnJob {
    // The state the job turns into the next turn's.
    explicit TurnJob(game::GameState const& from) : state(from) {}
    TurnJob(TurnJob const&) = delete;
    TurnJob& operator=(TurnJob const&) = delete;

    std::thread thread;
    // Stored last of all by the job's thread, done or failed.
    std::atomic<bool> done{false};
    // The turn's progress as the frame loop reads it while the job runs.
    std::atomic<std::uint32_t> progressDone{0};
    std::atomic<std::uint32_t> progressTotal{0};
    game::GameState state;
    game::TurnResult result;
    // Every movement step reported while the turn ran, in order.
    std::vector<game::MovementStep> movementSteps;
    // What the turn threw, if it did.
    std::exception_ptr error;
};

// What the job's thread owns for as long as it runs: copies of everything
// but the job itself, so that it reads nothing of the session.
struct TurnJobArguments {
    TurnJob* job = nullptr;
    std::shared_ptr<game::Rules const> rules;
    // One entry per living human empire.
    std::vector<game::EmpireOrders> orders;
    // Present in games on this computer, whose humans answer battle
    // questions (an empty list asks the first); absent, battles are settled
    // without them.
    std::optional<std::vector<game::BattleAnswer>> answers;
    bool explainFailedOrders = false;
};

// The body of a job's thread: processes the turn on the script thread and
// waits for it, keeps what it threw, then sets `done`. Never throws.
void runTurnJob(TurnJobArguments arguments) noexcept;

// Starts the thread of a job; throws std::system_error when the system
// refuses one.
[[nodiscard]] std::thread startJobThread(std::function<void()> body);

// Where the job's thread comes from; tests make it fail. Empty: a
// std::thread. Set only while no job starts.
using JobThreadStarter = std::function<std::thread(std::function<void()> body)>;
void setJobThreadStarter(JobThreadStarter starter);

}  // namespace vastrel::client::classic
