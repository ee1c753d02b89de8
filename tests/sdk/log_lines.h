#pragma once
// The log lines written since a mark, for tests of what a step logs. Lines
// are watched whole as they are written: the log's own ring keeps only the
// first bytes of a long line, and a line that names a test folder is as
// long as the build folder's path.

#include "core/log.h"

#include <atomic>
#include <cstddef>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk::testing {

class LogSince {
public:
    LogSince() : mark_("log mark " + std::to_string(counter()++)) {
        watch();
        core::logLine(core::LogLevel::Warn, mark_);
    }

    // The texts of the lines after the mark (without time and level).
    [[nodiscard]] std::vector<std::string> lines() const {
        std::vector<std::string> result;
        std::lock_guard lock(watched().mutex);
        bool after = false;
        for (std::string const& line : watched().lines) {
            if (!after) {
                after = line.ends_with(mark_);
                continue;
            }
            std::size_t const close = line.find("] ");
            result.push_back(close == std::string::npos ? line : line.substr(close + 2));
        }
        return result;
    }

    [[nodiscard]] std::size_t count(std::string_view text) const {
        std::size_t found = 0;
        for (std::string const& line : lines()) found += line.find(text) != std::string::npos ? 1 : 0;
        return found;
    }

private:
    struct Watched {
        std::mutex mutex;
        std::vector<std::string> lines;
    };
    static Watched& watched() {
        static Watched value;
        return value;
    }
    static void keep(std::string_view line) {
        std::lock_guard lock(watched().mutex);
        watched().lines.emplace_back(line);
    }
    static void watch() {
        static bool const once = [] {
            core::setLogObserver(&LogSince::keep);
            return true;
        }();
        (void)once;
    }
    static std::atomic<int>& counter() {
        static std::atomic<int> value{0};
        return value;
    }
    std::string mark_;
};

}  // namespace vastrel::sdk::testing
