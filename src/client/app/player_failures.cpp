#include "client/app/player_failures.h"

#include <mutex>

namespace vastrel::client::classic {
namespace {

struct FailureList {
    std::mutex lock;
    std::vector<sdk::PlayerFailure> failures;
};

// Made on first use (thread-safe as a function's static) and freed at exit.
FailureList& failureList() {
    static FailureList list;
    return list;
}

}  // namespace

void recordPlayerFailure(sdk::PlayerFailure const& failure) {
    FailureList& list = failureList();
    std::lock_guard guard(list.lock);
    list.failures.push_back(failure);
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
