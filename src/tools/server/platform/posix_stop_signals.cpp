/*
 * Turns SIGINT and SIGTERM into a stop request that the rest of the program can act on.
 */
#include "tools/server/console.h"

#include <csignal>

namespace vastrel::server {
namespace {

// Only sets a flag: little else may be done inside a signal handler.
void onStopSignal(int) { stopRequested.exchange(true); }

}  // namespace

void installStopSignals() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

// Nothing waits for this call: the handler returns at once.
void stopHandled() {}

}  // namespace vastrel::server
