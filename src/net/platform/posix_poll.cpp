// Waiting on many sockets at once with poll(2).

#include "net/platform/socket_support.h"
#include "net/socket.h"

#include <poll.h>

#include <cerrno>
#include <vector>

namespace vastrel::net {

// Writes the outcome into the entries and returns how many had an event: 0 after a time-out, -1 on
// failure with the entries left as they were.
int pollSockets(std::span<PollEntry> entries, int timeoutMilliseconds) {
    // poll with no descriptors would sleep out the whole time-out.
    if (entries.empty()) return 0;
    std::vector<pollfd> waits(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        waits[i].fd = static_cast<int>(entries[i].handle);
        waits[i].events =
            static_cast<short>((entries[i].wantRead ? POLLIN | POLLPRI : 0) | (entries[i].wantWrite ? POLLOUT : 0));
    }
    // poll takes a negative time-out as "wait for ever"; here it means "do not wait".
    int const timeout = timeoutMilliseconds < 0 ? 0 : timeoutMilliseconds;
    int result = 0;
    do {
        result = ::poll(waits.data(), static_cast<nfds_t>(waits.size()), timeout);
    } while (result < 0 && platform::lastSocketError() == EINTR);
    if (result < 0) return -1;
    int ready = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        short const events = waits[i].revents;
        PollEntry& entry = entries[i];
        entry.failed = (events & (POLLERR | POLLNVAL)) != 0;
        // A hang-up or error counts as readable, so that the caller's next receive reports the end
        // or the error.
        entry.canRead = (events & (POLLIN | POLLPRI | POLLHUP | POLLERR)) != 0;
        // A failed connect wakes a caller that waits only to write.
        entry.canWrite = (events & POLLOUT) != 0 || entry.failed;
        if (events != 0) ++ready;
    }
    return ready;
}

}  // namespace vastrel::net
