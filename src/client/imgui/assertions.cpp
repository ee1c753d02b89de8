#include "client/imgui/assertions.h"

#include "core/log.h"

#include <atomic>
#include <string>

namespace vastrel::client::imgui {
namespace {

std::atomic<AssertionHook> hook{nullptr};

}  // namespace

AssertionHook setAssertionHook(AssertionHook next) noexcept { return hook.exchange(next); }

void assertionFailed(char const* expression, char const* file, int line) noexcept {
    try {
        std::string const message = core::format("Dear ImGui check failed: {} ({}:{})", expression, file, line);
        core::logError("{}", message);
        if (AssertionHook const current = hook.load()) current(message);
    } catch (...) {
        // Out of memory while reporting: the check's failure is lost, the
        // frame goes on.
    }
}

}  // namespace vastrel::client::imgui
