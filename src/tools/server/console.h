// The two kinds of console output, the stop flag and password lines.
#pragma once

#include <atomic>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::server {

// "vastrel-server: " and the message on standard error.
void printError(std::string_view message);
// The UTC time stamp, a blank and the message on standard output, flushed.
void consoleLog(std::string_view message);
// "YYYY-MM-DD HH:MM:SS" and "Z" of the current time.
[[nodiscard]] std::string utcStamp();

[[nodiscard]] std::string joinNumbers(std::span<std::uint32_t const> numbers);

// Set by the console's interrupt and termination request; never cleared.
extern std::atomic<bool> stopRequested;
// Ctrl+C and the system's request to stop (SIGINT and SIGTERM; on Windows
// Ctrl+C, Ctrl+Break and closing the console) set stopRequested.
void installStopSignals();
// Said once the game is saved after a stop request: on Windows a closed
// console ends the program as soon as its handler returns, so the handler
// waits for this (a few seconds at most).
void stopHandled();

// One line of standard input without its line end (net::readSecretLine);
// empty at the end of input. A line past the bound ends the program with
// exit code 2 before any host or game starts.
[[nodiscard]] std::string readPassword();

}  // namespace vastrel::server
