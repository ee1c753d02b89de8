// The host key: its three derivations, fingerprints, the file as people may
// edit it, and making the file once, owner-only, even when several programs
// start together.
#include "net/host_key.h"

#include "net/hex.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

namespace vastrel::net {
namespace {

using test::TempFolder;

constexpr std::string_view kSecretHex = "000819304d06603ce44daf5fc05ed62e689b1ee62bc7f7831c7e8cec6557a7c0";

TEST(HostKeyFile, LoadingMakesTheFileOnceWithItsFolder) {
    TempFolder folder;
    auto const path = folder.path() / "a" / "b" / "host_key.txt";
    auto const made = loadHostKey(path);
    ASSERT_TRUE(made.ok()) << made.error();
    struct stat status {};
    ASSERT_EQ(::stat(path.c_str(), &status), 0);
    // The mask drops the file type bits and leaves the permissions: read and write for the owner,
    // nothing for group or others.
    EXPECT_EQ(status.st_mode & 0777, 0600u);

    std::string const text = test::readFile(path);
    EXPECT_EQ(text.substr(0, 2), "# ");
    // The fingerprints in the file are comments meant for people. They have to agree with the keys
    // that loading derives.
    EXPECT_NE(text.find("# Network fingerprint: " + keyFingerprint(made.value().handshake.publicKey) + "\n"),
              std::string::npos);
    EXPECT_NE(text.find("# Play-by-e-mail fingerprint: " + keyFingerprint(made.value().pbemSigning.publicKey) + "\n"),
              std::string::npos);

    // The second load finds the file and has to derive the same keys from it. The text compared
    // below shows that loading did not rewrite it.
    auto const again = loadHostKey(path);
    ASSERT_TRUE(again.ok());
    EXPECT_EQ(again.value().handshake, made.value().handshake);
    EXPECT_EQ(again.value().pbemBox, made.value().pbemBox);
    EXPECT_EQ(again.value().pbemSigning.publicKey, made.value().pbemSigning.publicKey);
    EXPECT_EQ(test::readFile(path), text);
    // Nothing but the key file is left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

TEST(HostKeyFile, ProgramsStartingTogetherShareOneKey) {
    TempFolder folder;
    auto const path = folder.path() / "keys" / "host_key.txt";
    // The pipe works as a starting gate. No byte is ever written: the children wait in read until
    // the last write end is closed, and then all see the end of file at about the same moment.
    int gate[2];
    ASSERT_EQ(::pipe(gate), 0);
    constexpr int kPrograms = 6;
    std::vector<pid_t> children;
    for (int i = 0; i < kPrograms; ++i) {
        pid_t const child = ::fork();
        ASSERT_GE(child, 0);
        // The child first closes its copy of the write end. If it kept that open, its own read
        // would never reach the end of file and it would wait forever.
        if (child == 0) {
            ::close(gate[1]);
            char byte;
            (void)!::read(gate[0], &byte, 1);  // returns when the parent opens the gate
            auto const loaded = loadHostKey(path);
            // _exit leaves without running the test program's exit handlers or flushing buffers
            // copied by fork. The exit code tells the parent what failed: 2 for loading the key, 3
            // for writing the print file.
            if (!loaded.ok()) ::_exit(2);
            // The print goes beside the keys folder and not into it, so that the count of files
            // there at the end still finds only the key file.
            std::ofstream out(folder.path() / ("print" + std::to_string(i)));
            out << keyFingerprint(loaded.value().handshake.publicKey);
            // Closed by hand because _exit skips destructors, which would lose the buffered text.
            // Closing also brings a write error to light before the exit code is chosen.
            out.close();
            ::_exit(out ? 0 : 3);
        }
        children.push_back(child);
    }
    ::close(gate[0]);
    ::close(gate[1]);
    for (pid_t const child : children) {
        int status = 0;
        // Waiting for all the children comes before any file is read, so their prints and the key
        // file are complete by then.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
    }
    // Reads what ended up on disk. Each child's print has to match it, so a program that lost the
    // race must have taken the winner's key and not kept one of its own.
    auto const loaded = readHostKeyFile(path);
    ASSERT_TRUE(loaded.ok());
    std::string const print = keyFingerprint(loaded.value().handshake.publicKey);
    for (int i = 0; i < kPrograms; ++i) {
        EXPECT_EQ(test::readFile(folder.path() / ("print" + std::to_string(i))), print) << i;
    }
    // With six programs competing, a leftover temporary file would show up here as a second entry.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()),
                            std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace vastrel::net
