#include "tools/server/console.h"

#include "net/secret_line.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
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
    // The calendar of the standard library rather than the C library's
    // gmtime, whose thread-safe form differs from system to system.
    auto const now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    auto const day = std::chrono::floor<std::chrono::days>(now);
    std::chrono::year_month_day const date{day};
    std::chrono::hh_mm_ss const time{now - day};
    return fmt::format("{:04}-{:02}-{:02} {:02}:{:02}:{:02}Z", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()), time.hours().count(),
                       time.minutes().count(), time.seconds().count());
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
