// The game vastrel-sdk run starts unless told: beside the tool, else the
// one the same build tree made, else the first on PATH; none found names
// every place looked at.
#include "tools/sdk/find_client.h"

#include "core/build_platform.h"
#include "core/executable.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::sdktool {
namespace {

namespace fs = std::filesystem;

TEST(FindClient, BesideTheToolThenTheBuildsThenOnThePath) {
    test::TempFolder temp;
    fs::path const tool = temp.path() / "build" / "src" / "tools" / "sdk";
    fs::path const built = temp.path() / "build" / "src" / "client";
    fs::path const onPath = temp.path() / "bin";
    std::string const name = core::executableName("vastrel");
    char const separator = core::kBuildPlatform == core::Platform::Windows ? ';' : ':';
    std::string const path = "/nowhere" + std::string(2, separator) + onPath.string();
    fs::create_directories(tool);

    auto const none = findClient(tool, path);
    ASSERT_FALSE(none);
    EXPECT_EQ(none.error(), "the game was not found: looked for " + name + " in " + tool.string() + ", " +
                                built.string() + " and on PATH (" + path + "); give --client=EXE");
    EXPECT_EQ(findClient(tool, "").error().find("and on PATH (empty)") != std::string::npos, true);

    test::writeFile(onPath / name, "");
    ASSERT_TRUE(findClient(tool, path));
    EXPECT_EQ(findClient(tool, path).value(), onPath / name);
    // A folder of the same name is no program.
    fs::create_directories(built / name);
    EXPECT_EQ(findClient(tool, path).value(), onPath / name);
    fs::remove(built / name);
    test::writeFile(built / name, "");
    EXPECT_EQ(findClient(tool, path).value(), built / name);
    test::writeFile(tool / name, "");
    EXPECT_EQ(findClient(tool, path).value(), tool / name);
}

}  // namespace
}  // namespace vastrel::sdktool
