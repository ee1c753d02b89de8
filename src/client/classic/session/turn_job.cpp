/*
 * Processes a turn on a script thread and leaves the outcome in the TurnJob that the caller keeps.
 * startJobThread supplies the outer thread, from the replaceable starter if one is set, and
 * runTurnJob is the body meant for it. Whatever happens in the turn, the flag `done` is stored
 * last.
 */
#include "client/classic/session/turn_job.h"

#include "core/thread_start.h"
#include "game/turn/process_turn.h"
#include "game/turn/turn_options.h"
#include "sdk/runtime/script_thread.h"

#include <algorithm>
#include <span>
#include <utility>

namespace vastrel::client::classic {
namespace {

JobThreadStarter& jobThreadStarter() {
    static JobThreadStarter starter;
    return starter;
}

// Clamps before the cast, so that -1 becomes 0 and not 4294967295.
std::uint32_t count(std::int32_t value) noexcept { return static_cast<std::uint32_t>(std::max(value, 0)); }

}  // namespace

void runTurnJob(TurnJobArguments arguments) noexcept {
    TurnJob& job = *arguments.job;
    try {
        sdk::ScriptThread worker(sdk::kScriptStackBytes);
        worker.run([&] {
            game::TurnOptions options;
            options.playForIdleHumans = true;
            // Points into the by-value arguments, which live until this function ends. An empty
            // list still gives a non-null pointer, which differs from no answers at all.
            options.battleAnswers = arguments.answers ? &*arguments.answers : nullptr;
            options.onMovementStep = [&job](game::MovementStep const& step) { job.movementSteps.push_back(step); };
            options.onProgress = [&job](std::int32_t done, std::int32_t total) {
                // Total first: whoever sees a count of steps done sees the
                // total it belongs to.
                job.progressTotal.store(count(total), std::memory_order_relaxed);
                job.progressDone.store(count(done), std::memory_order_release);
            };
            options.explainFailedOrders = arguments.explainFailedOrders;
            job.result = game::processTurn(*arguments.rules, job.state,
                                           std::span<game::EmpireOrders const>(arguments.orders), options);
        });
    } catch (...) {
        // Kept for the frame loop, as an exception leaving this noexcept function would end the
        // process.
        job.error = std::current_exception();
    }
    job.done.store(true, std::memory_order_release);
}

std::thread startJobThread(std::function<void()> body) {
    // The wrapper runs on the new thread, so threadStarted comes before the body whichever starter
    // is used.
    std::function<void()> started = [body = std::move(body)] {
        core::threadStarted();
        body();
    };
    if (JobThreadStarter const& starter = jobThreadStarter()) {
        return starter(std::move(started));
    }
    return std::thread(std::move(started));
}

void setJobThreadStarter(JobThreadStarter starter) { jobThreadStarter() = std::move(starter); }

}  // namespace vastrel::client::classic
