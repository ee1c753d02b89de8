/*
 * Reads the thread's error code before any other work, then looks up its message and trims the
 * end.
 */
#include "core/last_error.h"

#include "core/format.h"
#include "core/platform/system.h"

namespace vastrel::core {

std::string lastErrorText() {
    int const code = platform::lastErrorCode();
    return errorCodeText(code);
}

std::string errorCodeText(int code) { return sentenceFragment(platform::errorMessage(code), code); }

std::string sentenceFragment(std::string message, int code) {
    while (!message.empty() && (message.back() == '\r' || message.back() == '\n' || message.back() == '.')) {
        message.pop_back();
    }
    // The cast shows a negative code as unsigned: -1 gives "error 4294967295".
    if (message.empty()) return core::format("error {}", static_cast<unsigned>(code));
    return message;
}

}  // namespace vastrel::core
