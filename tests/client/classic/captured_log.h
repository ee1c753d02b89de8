#pragma once
// The log written to a file of the test's own, at the debug level, while
// the capture lives; for tests that look for what must never be logged.

#include "core/log.h"
#include "support/test_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace vastrel::client::classic::testing {

class CapturedLog {
public:
    CapturedLog() : opened_(core::openLogFile(path())) { core::setLogLevel(core::LogLevel::Debug); }
    CapturedLog(CapturedLog const&) = delete;
    CapturedLog& operator=(CapturedLog const&) = delete;
    ~CapturedLog() {
        core::setLogLevel(level_);
        (void)core::openLogFile(folder_.path() / "after.log");
    }

    [[nodiscard]] bool opened() const noexcept { return opened_; }
    [[nodiscard]] std::filesystem::path path() const { return folder_.path() / "captured.log"; }

    // The file's text so far.
    [[nodiscard]] std::string text() const {
        std::ifstream file(path(), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }

private:
    vastrel::test::TempFolder folder_;
    core::LogLevel level_ = core::logLevel();
    bool opened_;
};

}  // namespace vastrel::client::classic::testing
