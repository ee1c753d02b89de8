#pragma once
// The log lines written since a mark, for tests of what a step logs. The
// log keeps its last 40 lines, which is plenty for one step.

#include "core/log.h"

#include <atomic>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk::testing {

class LogSince {
public:
    LogSince() : mark_("log mark " + std::to_string(counter()++)) { core::logLine(core::LogLevel::Warn, mark_); }

    // The texts of the lines after the mark (without time and level).
    [[nodiscard]] std::vector<std::string> lines() const {
        std::vector<std::string> result;
        bool after = false;
        for (std::string const& line : core::recentLogLines()) {
            if (!after) {
                after = line.ends_with(mark_);
                continue;
            }
            std::size_t const close = line.find("] ");
            result.push_back(close == std::string::npos ? line : line.substr(close + 2));
        }
        return result;
    }

    // Whether a line after the mark filled the ring's width, so that its end
    // is missing: a test of a line that holds a path (as long as the build
    // folder is) checks its end only when this is false.
    [[nodiscard]] bool anyCut() const {
        bool after = false;
        for (std::string const& line : core::recentLogLines()) {
            if (after && line.size() >= core::kRecentLineBytes) return true;
            after = after || line.ends_with(mark_);
        }
        return false;
    }

    [[nodiscard]] std::size_t count(std::string_view text) const {
        std::size_t found = 0;
        for (std::string const& line : lines()) found += line.find(text) != std::string::npos ? 1 : 0;
        return found;
    }

private:
    static std::atomic<int>& counter() {
        static std::atomic<int> value{0};
        return value;
    }
    std::string mark_;
};

}  // namespace vastrel::sdk::testing
