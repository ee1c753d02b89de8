#pragma once
// What happens when one of Dear ImGui's checks fails (IM_ASSERT, see
// imconfig.h): the log gets an error line "Dear ImGui check failed: ...",
// then the hook, when one is set, gets the same text. Tests set a hook that
// fails the running test.

#include <string_view>

namespace vastrel::client::imgui {

using AssertionHook = void (*)(std::string_view message);

// Replaces the hook (nullptr: none) and gives the previous one.
AssertionHook setAssertionHook(AssertionHook hook) noexcept;

void assertionFailed(char const* expression, char const* file, int line) noexcept;

}  // namespace vastrel::client::imgui
