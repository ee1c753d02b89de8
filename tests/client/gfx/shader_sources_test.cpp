// The shader's sources as the program carries them: each device puts its
// own version line in front, so they must have none.
#include "client/gfx/shader_sources.h"

#include <gtest/gtest.h>

namespace vastrel::gfx {
namespace {

TEST(ShaderSources, CarryBothStagesWithoutAVersionLine) {
    for (std::string_view source : {vertexShaderSource(), fragmentShaderSource()}) {
        EXPECT_NE(source.find("void main()"), std::string_view::npos);
        EXPECT_EQ(source.find("#version"), std::string_view::npos);
        EXPECT_NE(source.find("#ifdef VULKAN"), std::string_view::npos);
    }
}

}  // namespace
}  // namespace vastrel::gfx
