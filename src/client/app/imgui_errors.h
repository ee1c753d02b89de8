#pragma once
// Dear ImGui's usage errors (unbalanced begin and end calls and the like):
// Dear ImGui recovers from them, and the program logs each once per window
// and message and counts them, so that a running input script can fail on
// the first one.

#include <imgui.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace vastrel::client::classic {

// Error recovery on, without its assertion, debug log, tooltip or the
// highlighting of conflicting identifiers; the program's error callback in
// the current context. Once, right after the context is made.
void installImGuiErrorHooks(ImGuiIO& io);

// The log text "In window '{}': {}" the first time the pair is reported
// (line breaks of the message as blanks), empty for a repeat.
[[nodiscard]] std::string recordWindowError(std::string_view windowName, std::string_view message);

// The distinct pairs reported so far, and the text of the last first report
// (empty when none).
[[nodiscard]] std::size_t windowErrorCount();
[[nodiscard]] std::string lastWindowError();

}  // namespace vastrel::client::classic
