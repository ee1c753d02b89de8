// The whole turn of a game on this computer as a job on a worker thread: the
// frame loop starts it, reads its progress every frame without waiting, and
// takes its state and result over once the job says it is done.

#include "client/classic/session/classic_session.h"

#include "client/classic/settings/classic_settings.h"

#include <exception>
#include <utility>

namespace vastrel::client::classic {

void ClassicSession::startJob(std::vector<game::BattleAnswer> const* answers) {
    auto started = std::make_unique<TurnJob>(state);
    TurnJobArguments arguments;
    arguments.job = started.get();
    arguments.rules = rules;
    arguments.orders = jobOrders;
    if (answers != nullptr) {
        arguments.answers = *answers;
    }
    arguments.explainFailedOrders = classicSettings().explain_failed_orders;
    // A thread that cannot start leaves the new job to be freed here.
    started->thread = startJobThread(
        [arguments = std::move(arguments)]() mutable { runTurnJob(std::move(arguments)); });
    job = std::move(started);
}

std::pair<std::uint32_t, std::uint32_t> ClassicSession::jobProgress() const noexcept {
    if (!job) {
        return {0, 0};
    }
    std::uint32_t const done = job->progressDone.load(std::memory_order_acquire);
    return {done, job->progressTotal.load(std::memory_order_relaxed)};
}

JobCollection ClassicSession::collectJob() {
    if (!job || !job->done.load(std::memory_order_acquire)) {
        return JobCollection::None;
    }
    std::unique_ptr<TurnJob> finished = std::move(job);
    if (finished->thread.joinable()) {
        finished->thread.join();
    }
    if (finished->error) {
        std::string reason = "an unknown exception";
        try {
            std::rethrow_exception(finished->error);
        } catch (std::exception const& failure) {
            reason = failure.what();
        } catch (...) {
        }
        finished.reset();
        reportCallFailure(reason);
        return JobCollection::Failed;
    }
    // A battle question leaves the state as it was: the turn runs again from
    // it once the question is answered.
    if (!finished->result.battleQuestion) {
        snapshotVehicles(state);
        state = std::move(finished->state);
    }
    callSteps = std::move(finished->movementSteps);
    game::TurnResult result = std::move(finished->result);
    finished.reset();
    afterTurn(result);
    return JobCollection::Collected;
}

}  // namespace vastrel::client::classic
