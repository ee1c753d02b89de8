// Waiting on many sockets at once with WSAPoll.

#include "net/platform/socket_support.h"
#include "net/socket.h"

#include <winsock2.h>

#include <vector>

namespace vastrel::net {

// Returns how many entries have something to report, 0 on timeout or for an empty span, and -1
// when WSAPoll itself fails; in that last case the flags in the entries are left as they were.
int pollSockets(std::span<PollEntry> entries, int timeoutMilliseconds) {
    if (entries.empty()) return 0;
    platform::startSockets();
    std::vector<WSAPOLLFD> waits(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        waits[i].fd = static_cast<SOCKET>(entries[i].handle);
        // WSAPoll refuses POLLPRI and the other bands: normal data only.
        waits[i].events =
            static_cast<short>((entries[i].wantRead ? POLLRDNORM : 0) | (entries[i].wantWrite ? POLLWRNORM : 0));
    }
    // WSAPoll waits without limit on a negative timeout; here a negative value becomes 0, so the
    // call only looks and returns.
    int const timeout = timeoutMilliseconds < 0 ? 0 : timeoutMilliseconds;
    int const result = WSAPoll(waits.data(), static_cast<ULONG>(waits.size()), timeout);
    if (result == SOCKET_ERROR) return -1;
    int ready = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        short const events = waits[i].revents;
        PollEntry& entry = entries[i];
        entry.failed = (events & (POLLERR | POLLNVAL)) != 0;
        // A hang-up or an error counts as readable, so that the caller's next receive runs and
        // reports the end or the error.
        entry.canRead = (events & (POLLRDNORM | POLLRDBAND | POLLHUP | POLLERR)) != 0;
        entry.canWrite = (events & POLLWRNORM) != 0 || entry.failed;
        if (events != 0) ++ready;
    }
    return ready;
}

}  // namespace vastrel::net
