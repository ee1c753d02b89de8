// The folder chooser's drive box on Windows: the drive letters there are.

#include "client/classic/kit/folder_chooser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

TEST(FolderChooser, TheDriveBoxOffersTheDriveLettersThatExist) {
    std::vector<std::string> const drives = chooserDrives();
    // The system's own drive is always there.
    char const* const system = std::getenv("SystemDrive");
    std::string wanted = system != nullptr ? std::string(system) : std::string("C:");
    std::transform(wanted.begin(), wanted.end(), wanted.begin(), [](unsigned char c) { return std::tolower(c); });
    EXPECT_NE(std::find(drives.begin(), drives.end(), wanted), drives.end()) << wanted;
    EXPECT_TRUE(std::is_sorted(drives.begin(), drives.end()));
    for (std::string const& drive : drives) {
        ASSERT_EQ(drive.size(), 2u) << drive;
        EXPECT_TRUE(drive[0] >= 'a' && drive[0] <= 'z') << drive;
        EXPECT_EQ(drive[1], ':') << drive;
        EXPECT_TRUE(std::filesystem::exists(drive + "\\")) << drive;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
