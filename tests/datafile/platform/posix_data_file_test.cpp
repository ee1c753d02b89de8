/*
 * Checks on POSIX systems that readDataFile refuses paths that exist but are not regular files,
 * using a named pipe, a device and a bound socket. The fixture's folder holds the pipe and the
 * socket, and is removed after the test.
 */
#include "datafile/data_file.h"

#include "datafile/read_data_file_fixture.h"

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

using testing::ReadDataFileTest;

TEST_F(ReadDataFileTest, PipesDevicesAndSocketsCannotBeOpened) {
    // A pipe with no writer would block an open for ever; /dev/zero never
    // ends; neither is a file.
    auto const pipe = folder_ / "Components.txt";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    EXPECT_EQ(readDataFile(pipe).error, "cannot open " + pipe.string());
    EXPECT_EQ(readDataFile("/dev/zero").error, "cannot open /dev/zero");

    auto const socketPath = folder_ / "Events.txt";
    int const fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    // Zeroed first, because name.copy below adds no terminator; the strict size check keeps a zero
    // byte after the path.
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::string const name = socketPath.string();
    ASSERT_LT(name.size(), sizeof address.sun_path);
    name.copy(address.sun_path, name.size());
    // Binding is what creates the socket's entry in the folder.
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr const*>(&address), sizeof address), 0);
    EXPECT_EQ(readDataFile(socketPath).error, "cannot open " + socketPath.string());
    ::close(fd);
}

}  // namespace
}  // namespace vastrel::datafile
