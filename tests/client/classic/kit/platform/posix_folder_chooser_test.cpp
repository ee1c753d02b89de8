// The folder chooser's drive box on a system without drive letters.

#include "client/classic/kit/folder_chooser.h"
#include "support/test_files.h"
#include "support/this_process.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

namespace fs = std::filesystem;
using vastrel::test::TempFolder;

TEST(FolderChooser, TheDriveBoxOffersTheRootHomeAndTheUserFolderOnce) {
    TempFolder const temp;
    fs::create_directories(temp.path() / "home");
    fs::create_directories(temp.path() / "elsewhere");
    std::string const home = (temp.path() / "home").string();
    std::string const elsewhere = (temp.path() / "elsewhere").string();
    struct Case {
        std::optional<std::string> home;
        std::string userFolder;
        std::vector<std::string> drives;
    };
    Case const cases[] = {
        {home, elsewhere, {"/", home, elsewhere}},
        {home + "/", home, {"/", home}},                     // the user folder is the home folder
        {std::nullopt, elsewhere + "/", {"/", elsewhere}},   // no home; a trailing separator is dropped
        {"/", elsewhere, {"/", elsewhere}},                  // home at the root is listed once
        {(temp.path() / "gone").string(), elsewhere, {"/", elsewhere}},  // a missing home is left out
    };
    for (Case const& c : cases) {
        vastrel::test::ScopedVariable const homeVariable("HOME", c.home);
        vastrel::test::ScopedVariable const userVariable("VASTREL_USER_DIR", c.userFolder);
        EXPECT_EQ(chooserDrives(), c.drives) << c.home.value_or("(no home)") << " " << c.userFolder;
    }
}

}  // namespace
}  // namespace vastrel::client::classic
