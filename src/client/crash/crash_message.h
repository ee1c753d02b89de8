#pragma once
// The message box that tells the user where a crash report is. The crashed
// process starts the program again to show it ("--crash-message=LOGPATH"),
// since a failed process cannot be trusted to drive a window.

#include <filesystem>
#include <string>
#include <string_view>

namespace vastrel::client {

// The program's sole argument in the crash-message mode, followed by the
// log's path.
inline constexpr std::string_view kCrashMessageOption = "--crash-message=";

// The box's text, naming the log and "vastrel.previous.log" beside it, where
// the next start moves the log.
[[nodiscard]] std::string crashMessage(std::filesystem::path const& logPath);

// Shows crashMessage(logPath) in the windowing library's simple error box
// titled "Vastrel" and returns when the user closes it. A box that cannot be
// shown is logged.
void showCrashMessage(std::filesystem::path const& logPath);

}  // namespace vastrel::client
