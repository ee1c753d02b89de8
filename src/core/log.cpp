#include "core/log.h"

#include "core/control_characters.h"
#include "core/platform/io.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <system_error>

namespace vastrel::core {
namespace {

constexpr std::size_t kRingSlots = 40;
constexpr std::size_t kRingLineBytes = kRecentLineBytes;

// All of the log's state is static storage made before main runs, so that the
// crash path never allocates. The file handle is atomic because writeRaw
// reads it without the mutex.
std::atomic<std::int32_t> gMinimumLevel{static_cast<std::int32_t>(LogLevel::Info)};
std::atomic<platform::FileHandle> gLogFile{platform::kNoFile};
std::mutex gLogMutex;

char gRing[kRingSlots][kRingLineBytes];
std::size_t gRingLength[kRingSlots];
std::atomic<std::uint64_t> gLineCount{0};
std::atomic<LogObserver> gObserver{nullptr};

// The lines written before the program opened its log file (settings read
// at start-up warn before the user folder's log is open), whole, up to a
// bound, for the file the program opens at start-up; kept under the mutex.
constexpr std::size_t kEarlyBytes = 64 * 1024;
std::string gEarlyLines;
bool gFileOpened = false;

double secondsSinceFirstLine() {
    // The clock starts with the first line that passes the level test.
    static std::int64_t const start = platform::monotonicNanoseconds();
    return static_cast<double>(platform::monotonicNanoseconds() - start) / 1'000'000'000.0;
}

void storeInRing(std::string_view line) noexcept {
    std::uint64_t const count = gLineCount.load(std::memory_order_relaxed);
    std::size_t const slot = count % kRingSlots;
    std::size_t length = line.size();
    if (length > 0 && line.back() == '\n') --length;
    length = std::min(length, kRingLineBytes);
    std::memcpy(gRing[slot], line.data(), length);
    gRingLength[slot] = length;
    gLineCount.store(count + 1, std::memory_order_release);
}

}  // namespace

std::string_view logLevelName(LogLevel level) noexcept {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info ";
        case LogLevel::Warn: return "warn ";
        case LogLevel::Error: return "error";
    }
    return "?";
}

void setLogLevel(LogLevel level) noexcept {
    gMinimumLevel.store(static_cast<std::int32_t>(level), std::memory_order_relaxed);
}

LogLevel logLevel() noexcept {
    return static_cast<LogLevel>(gMinimumLevel.load(std::memory_order_relaxed));
}

namespace {

bool openFile(std::filesystem::path const& path, bool withEarlyLines) {
    std::lock_guard lock(gLogMutex);
    platform::closeFile(gLogFile.exchange(platform::kNoFile));
    platform::FileHandle const file = platform::createFileForWriting(path.c_str());
    if (file != platform::kNoFile && withEarlyLines && !gFileOpened) {
        platform::writeAll(file, gEarlyLines.data(), gEarlyLines.size());
    }
    if (file != platform::kNoFile) {
        gFileOpened = true;
        std::string().swap(gEarlyLines);
    }
    gLogFile.store(file);
    return file != platform::kNoFile;
}

}  // namespace

bool openLogFile(std::filesystem::path const& path) { return openFile(path, false); }

bool openLogFileKeepingPrevious(std::filesystem::path const& folder) {
    std::error_code ignored;
    auto const current = folder / "vastrel.log";
    if (std::filesystem::exists(current, ignored))
        std::filesystem::rename(current, folder / "vastrel.previous.log", ignored);
    return openFile(current, true);
}

void logLine(LogLevel level, std::string_view text) {
    if (static_cast<std::int32_t>(level) < gMinimumLevel.load(std::memory_order_relaxed)) return;
    // Formatting happens outside the lock; two threads may therefore write
    // their lines in another order than their times.
    // Log lines carry names from data sets, saved games, mods and peers:
    // their control characters must not act on the terminal or the file.
    std::string line = format("[{:8.3f} {}] ", secondsSinceFirstLine(), logLevelName(level));
    appendEscapingControlCharacters(line, text);
    line += '\n';

    std::lock_guard lock(gLogMutex);
    platform::writeAll(platform::standardError(), line.data(), line.size());
    if (platform::FileHandle const file = gLogFile.load(); file != platform::kNoFile) {
        platform::writeAll(file, line.data(), line.size());
    } else if (!gFileOpened && gEarlyLines.size() + line.size() <= kEarlyBytes) {
        gEarlyLines += line;
    }
    storeInRing(line);
    if (LogObserver const observer = gObserver.load(std::memory_order_acquire))
        observer(std::string_view(line.data(), line.size() - 1));
}

void setLogObserver(LogObserver observer) noexcept { gObserver.store(observer, std::memory_order_release); }

void logLines(LogLevel level, std::string_view text) {
    while (!text.empty()) {
        std::size_t const end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) logLine(level, line);
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
}

std::vector<std::string> recentLogLines() {
    std::lock_guard lock(gLogMutex);
    std::uint64_t const count = gLineCount.load(std::memory_order_acquire);
    std::uint64_t const first = count > kRingSlots ? count - kRingSlots : 0;
    std::vector<std::string> lines;
    lines.reserve(static_cast<std::size_t>(count - first));
    for (std::uint64_t n = first; n < count; ++n) {
        std::size_t const slot = n % kRingSlots;
        lines.emplace_back(gRing[slot], gRingLength[slot]);
    }
    return lines;
}

void writeRaw(char const* data, std::size_t size) noexcept {
    platform::writeAll(platform::standardError(), data, size);
    if (platform::FileHandle const file = gLogFile.load(); file != platform::kNoFile)
        platform::writeAll(file, data, size);
}

void writeRaw(std::string_view text) noexcept { writeRaw(text.data(), text.size()); }

void writeRecentLines(std::string_view prefix) noexcept {
    std::uint64_t const count = gLineCount.load(std::memory_order_acquire);
    std::uint64_t const first = count > kRingSlots ? count - kRingSlots : 0;
    for (std::uint64_t n = first; n < count; ++n) {
        std::size_t const slot = n % kRingSlots;
        writeRaw(prefix);
        writeRaw(gRing[slot], std::min(gRingLength[slot], kRingLineBytes));
        writeRaw("\n", 1);
    }
}

}  // namespace vastrel::core
