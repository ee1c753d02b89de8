#include "tools/server/console.h"

#include "net/secret_line.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fmt/format.h>
#include <iostream>

namespace vastrel::server {

std::atomic<bool> stopRequested{false};

void printError(std::string_view message) {
    std::fflush(stdout);
    std::fprintf(stderr, "vastrel-server: %.*s\n", static_cast<int>(message.size()), message.data());
    std::fflush(stderr);
}

std::string utcStamp() {
    std::time_t const now = std::chrono::system_clock::to_time_t(
        std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now()));
    std::tm parts{};
    gmtime_r(&now, &parts);
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}Z", parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
                       parts.tm_hour, parts.tm_min, parts.tm_sec);
}

void consoleLog(std::string_view message) {
    // One write per line: the bot host's thread logs too.
    std::string line = utcStamp();
    line += ' ';
    line += message;
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
    std::fflush(stdout);
}

std::string joinNumbers(std::span<std::uint32_t const> numbers) {
    std::string text;
    for (std::uint32_t const number : numbers) {
        if (!text.empty()) text += ", ";
        text += std::to_string(number);
    }
    return text;
}

void onStopSignal(int) { stopRequested.exchange(true); }

void installStopSignals() {
    std::signal(SIGINT, onStopSignal);
    std::signal(SIGTERM, onStopSignal);
}

std::string readPassword() {
    net::SecretLine line = net::readSecretLine(std::cin);
    if (line.status == net::SecretLine::Status::TooLong) {
        // Read as empty it would leave a host open that was meant to be closed.
        printError(fmt::format("a password on standard input is longer than {} bytes", net::kMostSecretLineBytes));
        std::exit(2);
    }
    return std::move(line.text);
}

}  // namespace vastrel::server
