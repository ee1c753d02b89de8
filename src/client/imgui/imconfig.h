#pragma once
// The client's compile-time settings of Dear ImGui (imgui.h includes this
// first, through IMGUI_USER_CONFIG). Every file that includes imgui.h sees
// them, so the library and its users agree on the layout IMGUI_CHECKVERSION
// checks.

// One draw list of a classic screen can pass 65,536 vertices, and the
// graphics device draws 32-bit indices only.
#define ImDrawIdx unsigned int

// The hooks through which input scripts see the interface's items
// (test_engine_hooks.cpp).
#define IMGUI_ENABLE_TEST_ENGINE

namespace vastrel::client::imgui {
// A failed check inside Dear ImGui: logged as an error (and a failure in
// tests, see assertions.h); the program goes on.
void assertionFailed(char const* expression, char const* file, int line) noexcept;
}  // namespace vastrel::client::imgui

#define IM_ASSERT(expression) \
    ((expression) ? (void)0 : ::vastrel::client::imgui::assertionFailed(#expression, __FILE__, __LINE__))
