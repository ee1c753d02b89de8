#include "datafile/data_file.h"

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <fstream>
#include <string>
#include <vector>

namespace vastrel::datafile {
namespace {

class ReadSpecialDataFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("vastrel_datafile_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    std::filesystem::path write(std::string const& name, std::string const& bytes) {
        std::filesystem::path const path = folder_ / name;
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    std::filesystem::path folder_;
};

TEST_F(ReadSpecialDataFileTest, PipesDevicesAndSocketsCannotBeOpened) {
    // A pipe with no writer would block an open for ever; /dev/zero never
    // ends; neither is a file.
    auto const pipe = folder_ / "Components.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(readDataFile(pipe).error, "cannot open " + pipe.string());
    EXPECT_EQ(readDataFile("/dev/zero").error, "cannot open /dev/zero");

    auto const socketPath = folder_ / "Events.txt";
    int const fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string const name = socketPath.string();
    ASSERT_LT(name.size(), sizeof address.sun_path);
    name.copy(address.sun_path, name.size());
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr const*>(&address), sizeof address), 0);
    EXPECT_EQ(readDataFile(socketPath).error, "cannot open " + socketPath.string());
    ::close(fd);
}

}  // namespace
}  // namespace vastrel::datafile
