// The trusted-hosts file: entry names, what reading keeps and skips, and
// saving that keeps every other entry.
#include "net/known_hosts.h"

#include "core/text_encoding.h"
#include "net/hex.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace vastrel::net {
namespace {

namespace fs = std::filesystem;
using vastrel::test::readFile;
using vastrel::test::TempFolder;

// Repeats one hex digit 64 times and parses the result, so keyOf('a') is 32 bytes of 0xaa. The
// parse result is dereferenced unchecked, so the argument has to be a hex digit.
Bytes32 keyOf(char digit) { return *parseHexKey(std::string(64, digit)); }

std::string const kHeader =
    "# Host keys Vastrel has trusted: <address>:<port> <key>, or pbem-game:<game id> <key> for the host of a "
    "play-by-e-mail game. Delete a line to trust that host anew.\n";

TEST(KnownHosts, EntryNames) {
    EXPECT_EQ(hostEntryName("Example.ORG", 7777), "example.org:7777");
    EXPECT_EQ(hostEntryName("[::1]", 0), "[::1]:0");
    EXPECT_EQ(hostEntryName("Ünï", 65535), "Ünï:65535");  // only ASCII letters change
    // The game id is padded to sixteen lower-case hex digits: 0x1F gives fourteen zeros and then
    // 1f.
    EXPECT_EQ(pbemEntryName(0x1F), "pbem-game:000000000000001f");
    EXPECT_EQ(pbemEntryName(0xFEDC'BA98'7654'3210), "pbem-game:fedcba9876543210");
}

TEST(KnownHosts, SavingIntoAMissingFolderMakesTwoLines) {
    TempFolder folder;
    fs::path const path = folder.path() / "a" / "b" / "known_hosts.txt";
    // A file that does not exist reads as an empty list, and a lookup in it finds nothing. Neither
    // folder of the path exists until trustHost makes them.
    EXPECT_TRUE(readKnownHosts(path).empty());
    EXPECT_FALSE(knownHostKey(path, "host", 1).has_value());
    auto const saved = trustHost(path, "Host", 1, keyOf('a'));
    ASSERT_TRUE(saved.ok()) << saved.error();
    EXPECT_EQ(readFile(path), kHeader + "host:1 " + std::string(64, 'a') + "\n");
    // The name was saved from "Host" and is looked up as "HOST". Both sides are lowered to
    // "host:1" before they meet.
    EXPECT_EQ(knownHostKey(path, "HOST", 1), keyOf('a'));
    EXPECT_FALSE(knownHostKey(path, "host", 2).has_value());
}

TEST(KnownHosts, ReadingKeepsWellMadeLinesOnly) {
    TempFolder folder;
    std::string const upperKey = std::string(64, 'B');
    // Ten lines go in and three come out. The comment, the empty line, the doubled blank, the
    // 63-digit key, the trailing blank, the missing blank and the digit g each cost their line. CR
    // before LF is accepted, and so is a last line with no line end.
    fs::path const path = folder.write(
        "known_hosts.txt",
        "# a comment\r\n"
        "\r\n"
        "My.Host:99 " + upperKey + "\r\n"
        "two.blanks:1  " + std::string(64, 'c') + "\n"
        "short:1 " + std::string(63, 'c') + "\n"
        "trailing:1 " + std::string(64, 'c') + " \n"
        "noblank" + std::string(64, 'c') + "\n"
        "bad:1 " + std::string(63, 'c') + "g\n"
        "PBEM-GAME:000000000000001F " + std::string(64, 'd') + "\n"
        "my.host:99 " + std::string(64, 'e'));
    std::vector<KnownHost> const entries = readKnownHosts(path);
    ASSERT_EQ(entries.size(), 3u);
    // Name and key are both lowered on reading: My.Host becomes my.host, and a key of 64 B digits
    // equals keyOf('b').
    EXPECT_EQ(entries[0], (KnownHost{"my.host:99", keyOf('b')}));
    EXPECT_EQ(entries[1], (KnownHost{"pbem-game:000000000000001f", keyOf('d')}));
    // Reading keeps duplicates in file order, so my.host:99 is listed twice. Choosing between them
    // is left to the lookup.
    EXPECT_EQ(entries[2], (KnownHost{"my.host:99", keyOf('e')}));
    // The hand-written upper-case address matches, and the first entry wins.
    EXPECT_EQ(knownHostKey(path, "my.host", 99), keyOf('b'));
    EXPECT_EQ(knownPbemHostKey(path, 0x1F), keyOf('d'));
    EXPECT_FALSE(findKnownHost(path, "two.blanks:1").has_value());

    // One save rewrites it lower case, LF only, header first; the name that
    // stood twice ends once, at the end, with the new key.
    auto const saved = saveKnownHost(path, "my.host:99", keyOf('f'));
    ASSERT_TRUE(saved.ok()) << saved.error();
    // Comparing the whole text also shows that the old comment and the malformed lines are gone,
    // while the untouched game entry stays ahead of the newly saved one.
    EXPECT_EQ(readFile(path), kHeader + "pbem-game:000000000000001f " + std::string(64, 'd') + "\nmy.host:99 " +
                                  std::string(64, 'f') + "\n");
    EXPECT_EQ(knownHostKey(path, "my.host", 99), keyOf('f'));
}

TEST(KnownHosts, PlayByEmailGamesAreTrustedByGameId) {
    TempFolder folder;
    fs::path const path = folder.path() / "known_hosts.txt";
    ASSERT_TRUE(trustPbemHost(path, 1, keyOf('1')).ok());
    ASSERT_TRUE(trustPbemHost(path, 2, keyOf('2')).ok());
    // Trusting game 1 a second time replaces its key and leaves game 2 alone, hence two entries at
    // the end and not three.
    ASSERT_TRUE(trustPbemHost(path, 1, keyOf('3')).ok());
    EXPECT_EQ(knownPbemHostKey(path, 1), keyOf('3'));
    EXPECT_EQ(knownPbemHostKey(path, 2), keyOf('2'));
    EXPECT_FALSE(knownPbemHostKey(path, 3).has_value());
    EXPECT_EQ(readKnownHosts(path).size(), 2u);
}

TEST(KnownHosts, AFileThatCannotBeReadIsNotOverwritten) {
    TempFolder folder;
    fs::path const path = folder.path() / "known_hosts.txt";
    ASSERT_TRUE(trustPbemHost(path, 1, keyOf('1')).ok());
    // Larger than any trusted-hosts file is read: it stands for any fault
    // of reading, and even an owner's rights do not get around it.
    std::uintmax_t const large = (std::uintmax_t{64} << 20) + 1;
    // Growing the file to 67,108,865 bytes, one past 64 MiB, leaves the valid entry for game 1 at
    // its start. The empty result below therefore comes from refusing the file, not from finding
    // no entry in it.
    fs::resize_file(path, large);
    EXPECT_TRUE(readKnownHosts(path).empty());
    EXPECT_FALSE(knownPbemHostKey(path, 1).has_value());
    // A save keeps the other entries by reading them first. If it took an unreadable file for an
    // empty one, it would write game 2 alone and lose the rest, so it has to fail.
    auto const saved = trustPbemHost(path, 2, keyOf('2'));
    ASSERT_FALSE(saved.ok());
    EXPECT_EQ(saved.error(), core::pathToUtf8(path) + ": cannot read");
    // The unchanged size shows that the failed save neither replaced nor cut the file.
    EXPECT_EQ(fs::file_size(path), large);
}

}  // namespace
}  // namespace vastrel::net
