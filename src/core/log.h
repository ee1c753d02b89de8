#pragma once
// The process-wide log. Every line goes to standard error, to the log file
// once one is open, and into a fixed ring of recent lines that a crash report
// can repeat without allocating or locking.

#include "core/format.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::core {

enum class LogLevel : std::int32_t { Debug = 0, Info = 1, Warn = 2, Error = 3 };

// The five-character name printed in a line ("info " and "warn " end in a
// space so the text column lines up); "?" for a level outside 0 to 3.
[[nodiscard]] std::string_view logLevelName(LogLevel level) noexcept;

// Lines below this level are dropped. The initial level is Info.
void setLogLevel(LogLevel level) noexcept;
[[nodiscard]] LogLevel logLevel() noexcept;

// Closes the current log file, if any, then creates or truncates `path`.
// Returns false when it cannot be opened; logging then goes on to standard
// error and the ring only.
bool openLogFile(std::filesystem::path const& path);

// What the client does at start-up: an existing "vastrel.log" in `folder`
// becomes "vastrel.previous.log" (replacing an older one; failures ignored),
// then a new "vastrel.log" is opened. When it is the process's first log
// file it begins with the lines written before (up to 64 KiB of them).
bool openLogFileKeepingPrevious(std::filesystem::path const& folder);

// Writes one line "[{:8.3f} {}] {}\n": seconds since the first line written,
// the level's name, the text.
void logLine(LogLevel level, std::string_view text);

// A text of several lines (a traceback) as one log line each: split at line
// feeds, a carriage return before one dropped, empty lines skipped. Line
// ends inside a single logLine are shown escaped instead.
void logLines(LogLevel level, std::string_view text);

// Hands every line written, whole and without its line feed, to `observer`
// under the log's lock (null: none). The ring cuts long lines; a test that
// reads what a step logged watches here instead.
using LogObserver = void (*)(std::string_view line);
void setLogObserver(LogObserver observer) noexcept;

// The most of a line the ring keeps; a longer line is cut to its first bytes.
inline constexpr std::size_t kRecentLineBytes = 300;

// A copy of the lines in the ring, oldest first (at most 40, each cut to its
// first kRecentLineBytes bytes, without the final line feed).
[[nodiscard]] std::vector<std::string> recentLogLines();

// Crash-path writers: no lock, no allocation. writeRaw copies bytes as they
// are to standard error and the log file; writeRecentLines writes each ring
// line as prefix, line, line feed.
void writeRaw(char const* data, std::size_t size) noexcept;
void writeRaw(std::string_view text) noexcept;
void writeRecentLines(std::string_view prefix) noexcept;

template <typename... Args>
void logDebug(FormatString<Args...> pattern, Args&&... args) {
    logLine(LogLevel::Debug, format(pattern, std::forward<Args>(args)...));
}
template <typename... Args>
void logInfo(FormatString<Args...> pattern, Args&&... args) {
    logLine(LogLevel::Info, format(pattern, std::forward<Args>(args)...));
}
template <typename... Args>
void logWarn(FormatString<Args...> pattern, Args&&... args) {
    logLine(LogLevel::Warn, format(pattern, std::forward<Args>(args)...));
}
template <typename... Args>
void logError(FormatString<Args...> pattern, Args&&... args) {
    logLine(LogLevel::Error, format(pattern, std::forward<Args>(args)...));
}

}  // namespace vastrel::core
