// A small program that logs in a known way, so that tests can check what the
// log shows a running program from its very first line: standard error, the
// log file and the ring.
#include "core/environment.h"
#include "core/log.h"
#include "core/standard_streams.h"
#include "core/text_encoding.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

using namespace vastrel::core;

int main(int argc, char** argv) {
    vastrel::core::prepareStandardStreams();
    // Paths as UTF-8 from the system's own command line: a folder's name may
    // be one the system's narrow code page cannot spell.
    std::vector<std::string> const args = utf8Arguments(argc, argv);
    auto const path = [&](int i) { return pathFromUtf8(args[static_cast<std::size_t>(i)]); };
    std::string_view const mode = argc > 1 ? std::string_view(args[1]) : "";
    if (mode == "lines" && argc > 2) {
        // The first line passes the level test only after a dropped one, so
        // the clock must start at the first line written.
        std::printf("ring before: %zu\n", recentLogLines().size());
        if (!openLogFile(path(2))) return 3;
        logDebug("hidden {}", 1);
        logInfo("first");
        logWarn("second {} {}", 2, "two");
        logError("");
        logLine(static_cast<LogLevel>(7), "odd level");
        setLogLevel(LogLevel::Debug);
        logDebug("shown {:04x}", 0xab);
        std::printf("ring after: %zu\n", recentLogLines().size());
        return 0;
    }
    if (mode == "crash" && argc > 2) {
        if (!openLogFile(path(2))) return 3;
        logInfo("before {}", "crash");
        logWarn("still {}", "fine");
        writeRaw("Last log lines:\n");
        writeRecentLines("  ");
        writeRaw("==== end of the crash report ====\n");
        return 0;
    }
    if (mode == "no-file") {
        logInfo("to standard error");
        writeRaw("raw bytes\n");
        return 0;
    }
    if (mode == "two-files" && argc > 3) {
        if (!openLogFile(path(2))) return 3;
        logInfo("one");
        if (!openLogFile(path(3))) return 3;
        logInfo("two");
        return 0;
    }
    if (mode == "keep-previous" && argc > 2) {
        logWarn("before the {}", "file");
        if (!openLogFileKeepingPrevious(path(2))) return 3;
        logInfo("new run");
        return 0;
    }
    if (mode == "unopenable" && argc > 2) {
        bool const opened = openLogFile(path(2));
        logInfo("still logged");
        return opened ? 4 : 0;
    }
    std::fprintf(stderr, "usage: log_probe lines|crash|no-file|two-files|keep-previous|unopenable ...\n");
    return 2;
}
