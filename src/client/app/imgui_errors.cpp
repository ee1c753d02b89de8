/*
 * Leads Dear ImGui's errors through a callback into one registry shared by the whole program.
 * recordWindowError decides whether a report is new, and only new ones reach the log. A single
 * mutex guards the set and the last text, and the readers return copies made under it.
 */
#include "client/app/imgui_errors.h"

#include "core/log.h"

#include <imgui_internal.h>

#include <mutex>
#include <set>
#include <utility>

namespace vastrel::client::classic {
namespace {

struct ErrorRegistry {
    std::mutex lock;
    std::set<std::pair<std::string, std::string>> reported;
    std::string last;
};

ErrorRegistry& registry() {
    static ErrorRegistry errors;
    return errors;
}

void onImGuiError(ImGuiContext* context, void*, char const* message) {
    ImGuiWindow const* window = context != nullptr ? context->CurrentWindow : nullptr;
    // Errors can come while no window is current; these are all filed under the name "NULL".
    std::string const text = recordWindowError(window != nullptr ? window->Name : "NULL",
                                               message != nullptr ? message : "");
    // The registry's lock is already released here, so logging does not hold it.
    if (!text.empty()) core::logError("Dear ImGui: {}", text);
}

}  // namespace

void installImGuiErrorHooks(ImGuiIO& io) {
    io.ConfigErrorRecovery = true;
    io.ConfigErrorRecoveryEnableAssert = false;
    io.ConfigErrorRecoveryEnableDebugLog = false;
    io.ConfigErrorRecoveryEnableTooltip = false;
    io.ConfigDebugHighlightIdConflicts = false;
    // A context must be current, since the pointer is dereferenced unchecked.
    ImGuiContext& context = *ImGui::GetCurrentContext();
    context.ErrorCallback = onImGuiError;
    context.ErrorCallbackUserData = nullptr;
}

std::string recordWindowError(std::string_view windowName, std::string_view message) {
    std::string oneLine(message);
    // Flattened before the lookup, so messages that differ only in a line break against a blank
    // count as one.
    for (char& c : oneLine) {
        if (c == '\n' || c == '\r') c = ' ';
    }
    ErrorRegistry& errors = registry();
    std::lock_guard guard(errors.lock);
    // emplace reports false for a pair already in the set; `last` then keeps the text of the
    // latest new pair.
    if (!errors.reported.emplace(std::string(windowName), oneLine).second) return {};
    errors.last = "In window '" + std::string(windowName) + "': " + oneLine;
    return errors.last;
}

std::size_t windowErrorCount() {
    ErrorRegistry& errors = registry();
    std::lock_guard guard(errors.lock);
    return errors.reported.size();
}

std::string lastWindowError() {
    ErrorRegistry& errors = registry();
    std::lock_guard guard(errors.lock);
    return errors.last;
}

}  // namespace vastrel::client::classic
