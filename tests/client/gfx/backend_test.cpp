/*
 * Pins the text backendName returns for each device.
 */
#include "client/gfx/backend.h"

#include <gtest/gtest.h>

namespace vastrel::gfx {
namespace {

TEST(BackendName, NamesBothDevicesAndNothingElse) {
    EXPECT_EQ(backendName(Backend::Vulkan), "Vulkan");
    EXPECT_EQ(backendName(Backend::OpenGL), "OpenGL");
    // Values cast from outside the enumeration, above or below, still get a printable name.
    EXPECT_EQ(backendName(static_cast<Backend>(2)), "?");
    EXPECT_EQ(backendName(static_cast<Backend>(-1)), "?");
}

}  // namespace
}  // namespace vastrel::gfx
