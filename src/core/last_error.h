#pragma once
// The system's text for an error, shaped to sit inside a sentence:
// "could not start bot: No such file or directory".

#include <string>

namespace vastrel::core {

// The text of the calling thread's last system error. It must follow the
// failing call on the same thread, before anything else can change it.
[[nodiscard]] std::string lastErrorText();

// The text of a given system error code (an errno value here).
[[nodiscard]] std::string errorCodeText(int code);

// The system's message with every carriage return, line feed and full stop
// removed from its end; "error {code}" when nothing is left.
[[nodiscard]] std::string sentenceFragment(std::string message, int code);

}  // namespace vastrel::core
