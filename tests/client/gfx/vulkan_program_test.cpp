// The built vastrel program on the Vulkan device (lavapipe on the virtual
// screen): a screenshot run names the driver, and its picture of the intro
// front screen matches the OpenGL device's; with validation the layer
// reports nothing.
#include "client/gfx/stored_picture.h"
#include "client/program_runs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

namespace vastrel::client {
namespace {

namespace fs = std::filesystem;
using vastrel::client::testing::Finished;
using vastrel::client::testing::runProgram;
using vastrel::client::testing::warningsBeyondTheInstallation;
using vastrel::test::TempFolder;

// Both runs use the same seed, and each gets a folder of its own, so the two pictures show the
// same screen and neither run sees files left by the other.
TEST(VulkanProgram, AScreenshotMatchesTheOpenGLOne) {
    TempFolder folder;
    Finished const vulkan = runProgram(folder, {"--renderer=vulkan", "--seed=5", "--screenshot=vulkan.png"});
    EXPECT_EQ(vulkan.exitCode, 0) << vulkan.output;
    // lavapipe gives a device name that begins with llvmpipe, so this fails when some other Vulkan
    // driver is picked up.
    EXPECT_NE(vulkan.log.find("info ] Renderer: Vulkan: llvmpipe "), std::string::npos) << vulkan.log;
    // The dot after 1.3 lets the patch number vary but not the minor version.
    EXPECT_NE(vulkan.log.find(" (Vulkan 1.3."), std::string::npos) << vulkan.log;
    EXPECT_EQ(warningsBeyondTheInstallation(vulkan.log), "") << vulkan.log;
    EXPECT_EQ(vulkan.log.find("error]"), std::string::npos) << vulkan.log;

    TempFolder other;
    Finished const opengl = runProgram(other, {"--renderer=opengl", "--seed=5", "--screenshot=opengl.png"});
    EXPECT_EQ(opengl.exitCode, 0) << opengl.output;
    EXPECT_NE(opengl.log.find("info ] Renderer: OpenGL: "), std::string::npos) << opengl.log;

    fs::path const vulkanPicture = folder.path() / "vulkan.png";
    fs::path const openglPicture = other.path() / "opengl.png";
    std::optional<gfx::test::PngPicture> const drawn = gfx::test::readPng(vulkanPicture.string());
    std::optional<gfx::test::PngPicture> const expected = gfx::test::readPng(openglPicture.string());
    // These have to stop the test, since the lines below dereference both optionals.
    ASSERT_TRUE(drawn) << vulkanPicture;
    ASSERT_TRUE(expected) << openglPicture;
    // Each picture is held to 800 by 600 separately, so two pictures that share the same wrong
    // size still fail.
    ASSERT_EQ(drawn->width, 800);
    ASSERT_EQ(drawn->height, 600);
    ASSERT_EQ(expected->width, 800);
    ASSERT_EQ(expected->height, 600);
    gfx::test::expectSimilarPictures(*drawn, *expected, vulkanPicture.string() + " with " + openglPicture.string());
}

// Judges the run by its log and exit code alone; the picture is saved but not compared, so no seed
// is given.
TEST(VulkanProgram, WithValidationTheLayerReportsNothing) {
    TempFolder folder;
    Finished const run = runProgram(folder, {"--renderer=vulkan", "--validation", "--screenshot=checked.png"});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.log.find("info ] Renderer: Vulkan: "), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("info ] Saved screenshot checked.png (800x600)\n"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("[vulkan]"), std::string::npos) << run.log;
    // A run without the layer would log no [vulkan] lines either, so this keeps the check above
    // from passing when nothing was validated.
    EXPECT_EQ(run.log.find("not installed"), std::string::npos) << run.log;
    EXPECT_EQ(run.log.find("error]"), std::string::npos) << run.log;
}

}  // namespace
}  // namespace vastrel::client
