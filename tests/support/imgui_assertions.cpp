// Linked into every test program that runs Dear ImGui: a failed check
// inside it fails the running test (it is logged either way).
#include "client/imgui/assertions.h"

#include <gtest/gtest.h>

namespace {

struct FailTheTest {
    FailTheTest() {
        vastrel::client::imgui::setAssertionHook([](std::string_view message) { ADD_FAILURE() << message; });
    }
} const failTheTest;

}  // namespace
