/*
 * Keeps (state, session) pairs in one process-wide vector behind a mutex, oldest first. Searches
 * and removals scan from the back, so the newest match wins. The pointers are borrowed: a session
 * has to deregister before it dies.
 */
#include "sdk/sessions/session_registry.h"

#include <mutex>

namespace vastrel::sdk {
namespace {

struct Registry {
    std::mutex lock;
    std::vector<RunningSession> entries;
};

Registry& registry() {
    static Registry instance;
    return instance;
}

}  // namespace

void registerSession(game::GameState const* state, game::Players* session) {
    Registry& reg = registry();
    std::lock_guard guard(reg.lock);
    reg.entries.emplace_back(state, session);
}

void deregisterSession(game::Players const* session) {
    Registry& reg = registry();
    std::lock_guard guard(reg.lock);
    for (auto entry = reg.entries.rbegin(); entry != reg.entries.rend(); ++entry) {
        if (entry->second != session) continue;
        // erase needs a forward iterator, and a reverse iterator's base is one past its element:
        // matching index 1 gives base 2, and std::next brings it back to 1.
        reg.entries.erase(std::next(entry).base());
        return;
    }
}

game::Players* findRunningSession(game::GameState const* state, std::function<bool(game::Players&)> const& accept) {
    Registry& reg = registry();
    std::lock_guard guard(reg.lock);
    for (auto entry = reg.entries.rbegin(); entry != reg.entries.rend(); ++entry) {
        if (entry->first != state) continue;
        // Must not use the registry: its mutex is not recursive.
        if (!accept || accept(*entry->second)) return entry->second;
    }
    return nullptr;
}

std::vector<RunningSession> runningSessions() {
    Registry& reg = registry();
    std::lock_guard guard(reg.lock);
    return reg.entries;
}

}  // namespace vastrel::sdk
