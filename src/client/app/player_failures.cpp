#include "client/app/player_failures.h"

#include <mutex>

namespace vastrel::client::classic {
namespace {

struct FailureList {
    std::mutex lock;
    std::vector<sdk::PlayerFailure> failures;
    // The run's rules-mod failures, kept across games for the run's end.
    std::vector<sdk::PlayerFailure> runRules;
    std::size_t runRulesCount = 0;
};

// The run's end names this many; the log has the rest.
constexpr std::size_t kRunRulesKept = 20;

// Made on first use (thread-safe as a function's static) and freed at exit.
FailureList& failureList() {
    static FailureList list;
    return list;
}

}  // namespace

void recordPlayerFailure(sdk::PlayerFailure const& failure) {
    FailureList& list = failureList();
    std::lock_guard guard(list.lock);
    // Every engine call of a game meets the same scripts that did not load.
    if (failure.call == "import" && !failure.rulesMod.empty()) {
        for (sdk::PlayerFailure const& known : list.failures) {
            if (known.rulesMod == failure.rulesMod && known.call == failure.call && known.error == failure.error) return;
        }
    }
    list.failures.push_back(failure);
    if (!failure.rulesMod.empty()) {
        ++list.runRulesCount;
        if (list.runRules.size() < kRunRulesKept) list.runRules.push_back(failure);
    }
}

RunRulesFailures runRulesModFailures() {
    FailureList& list = failureList();
    std::lock_guard guard(list.lock);
    return RunRulesFailures{list.runRules, list.runRulesCount};
}

std::vector<sdk::PlayerFailure> rulesModFailures() {
    FailureList& list = failureList();
    std::lock_guard guard(list.lock);
    std::vector<sdk::PlayerFailure> found;
    for (sdk::PlayerFailure const& failure : list.failures) {
        if (!failure.rulesMod.empty()) found.push_back(failure);
    }
    return found;
}

std::vector<sdk::PlayerFailure> playerFailures() {
    FailureList& list = failureList();
    std::lock_guard guard(list.lock);
    return list.failures;
}

std::size_t playerFailureCount() {
    FailureList& list = failureList();
    std::lock_guard guard(list.lock);
    return list.failures.size();
}

void clearPlayerFailures() {
    FailureList& list = failureList();
    std::lock_guard guard(list.lock);
    list.failures.clear();
}

}  // namespace vastrel::client::classic
