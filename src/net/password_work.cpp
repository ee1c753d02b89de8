/*
 * Keeps the process-wide default work behind a mutex and puts work into words.
 */
#include "net/password_work.h"

#include "core/format.h"

#include <mutex>

namespace vastrel::net {

namespace {

struct DefaultWork {
    std::mutex mutex;
    PasswordWork work{131072, 3};
};

// Built on first use, so it is ready even for callers that run during static initialisation.
DefaultWork& defaultWork() {
    static DefaultWork instance;
    return instance;
}

}  // namespace

std::string describeWork(PasswordWork const& work) {
    std::string const memory =
        work.kib % 1024 == 0 ? core::format("{} MiB", work.kib / 1024) : core::format("{} KiB", work.kib);
    return core::format("{}, {} pass{}", memory, work.passes, work.passes == 1 ? "" : "es");
}

PasswordWork defaultPasswordWork() {
    DefaultWork& shared = defaultWork();
    std::lock_guard const lock(shared.mutex);
    // Returned as a copy made under the lock, so memory and passes belong to the same setting.
    return shared.work;
}

void setDefaultPasswordWork(PasswordWork const& work) {
    DefaultWork& shared = defaultWork();
    std::lock_guard const lock(shared.mutex);
    shared.work = work;
}

}  // namespace vastrel::net
