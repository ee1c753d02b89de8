/*
 * Turns the first SIGTERM or SIGINT into a stop request, and ends the process by that same signal
 * if it is still running a second later. The handler claims the request in gSignal, calls
 * requestStop and writes one byte to the gWake pipe. A detached thread blocked on the pipe's read
 * end then does the waiting, logging and raising.
 */
#include "client/program/stop_signals.h"

#include "client/app/stop_request.h"
#include "core/log.h"
#include "core/thread_start.h"

#include <SDL3/SDL_hints.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace vastrel::client {

namespace {

// The clean end has this long; the shut-down itself takes a few frames.
constexpr int kGraceMilliseconds = 1000;

int gWake[2] = {-1, -1};
std::atomic<int> gSignal{0};

char const* signalName(int signal) noexcept { return signal == SIGINT ? "SIGINT" : "SIGTERM"; }

void onStopSignal(int signal) {
    // The interrupted code may still be about to read errno, which write can change.
    int const saved = errno;
    int expected = 0;
    // Succeeds only while gSignal is 0, so a second Ctrl+C neither asks again nor wakes the thread
    // twice.
    if (gSignal.compare_exchange_strong(expected, signal)) {
        requestStop(signalName(signal));
        char const byte = 1;
        [[maybe_unused]] ssize_t const written = ::write(gWake[1], &byte, 1);
    }
    errno = saved;
}

// Waits for the first request, then gives the App its second.
void keepTheGrace() {
    core::threadStarted();
    char byte = 0;
    while (::read(gWake[0], &byte, 1) < 0 && errno == EINTR) {
    }
    timespec rest{kGraceMilliseconds / 1000, static_cast<long>(kGraceMilliseconds % 1000) * 1'000'000};
    // nanosleep puts the time left back into rest, so an interruption does not restart the second.
    while (::nanosleep(&rest, &rest) != 0 && errno == EINTR) {
    }
    int const signal = gSignal.load();
    core::logError("Vastrel did not end within a second of {}: it ends now", signalName(signal));
    struct sigaction action{};
    // With the handler still in place, raise would only run onStopSignal again.
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, nullptr);
    ::raise(signal);
}

}  // namespace

void installStopSignals() {
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (gWake[0] >= 0) return;
    if (::pipe(gWake) != 0) {
        core::logWarn("The stop signals could not be prepared: the system's requests to end end the program at once");
        return;
    }
    ::fcntl(gWake[0], F_SETFD, FD_CLOEXEC);
    ::fcntl(gWake[1], F_SETFD, FD_CLOEXEC);
    // The pipe and its reader come before the handlers, since a signal may arrive as soon as they
    // are set.
    std::thread(keepTheGrace).detach();
    struct sigaction action{};
    action.sa_handler = &onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int const signal : {SIGTERM, SIGINT}) ::sigaction(signal, &action, nullptr);
}

}  // namespace vastrel::client
