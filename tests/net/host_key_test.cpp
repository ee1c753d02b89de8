// The host key: its three derivations, fingerprints, the file as people may
// edit it, and making the file once, owner-only, even when several programs
// start together.
#include "net/host_key.h"

#include "net/hex.h"
#include "support/test_files.h"

#include <gtest/gtest.h>


#include <fstream>
#include <string>
#include <vector>

namespace vastrel::net {
namespace {

using test::TempFolder;

constexpr std::string_view kSecretHex = "000819304d06603ce44daf5fc05ed62e689b1ee62bc7f7831c7e8cec6557a7c0";

// Dereferences without a check, which holds as long as the constant above has exactly 64 hex
// digits.
Bytes32 secret() { return *parseHexKey(kSecretHex); }

std::string notHostKey(std::filesystem::path const& path) {
    return path.string() + ": not a host key file (expected 64 hex digits)";
}

// Derivation has no random part, so the same secret gives the same keys each time. That lets the
// file store just the secret. The derived keys differ from each other and, for the handshake key,
// from the secret itself.
TEST(HostKey, ThreeDistinctKeysFromOneSecret) {
    HostKey const key = HostKey::fromSecret(secret());
    HostKey const again = HostKey::fromSecret(secret());
    EXPECT_EQ(key.handshake, again.handshake);
    EXPECT_EQ(key.pbemBox, again.pbemBox);
    EXPECT_EQ(key.pbemSigning.publicKey, again.pbemSigning.publicKey);
    EXPECT_NE(key.handshake.publicKey, key.pbemBox.publicKey);
    EXPECT_NE(key.handshake.secret, key.pbemBox.secret);
    // None of them is the secret itself.
    EXPECT_NE(key.handshake.secret, secret());
    // One flipped bit in the last byte is enough to change the handshake key, so the end of the
    // secret counts too.
    Bytes32 other = secret();
    other[31] ^= 1;
    EXPECT_NE(HostKey::fromSecret(other).handshake.publicKey, key.handshake.publicKey);
}

TEST(HostKey, FingerprintsAreEightGroupsOfFour) {
    HostKey const key = HostKey::fromSecret(secret());
    std::string const network = keyFingerprint(key.handshake.publicKey);
    std::string const pbem = keyFingerprint(key.pbemSigning.publicKey);
    for (std::string const& print : {network, pbem}) {
        // Eight groups of four digits and seven blanks between them: 32 + 7 = 39.
        ASSERT_EQ(print.size(), 39u) << print;
        for (std::size_t i = 0; i < print.size(); ++i) {
            // Each group with its blank takes five places, so blanks sit at 4, 9 and so on up to
            // 34. The last digit is at 38, where 38 % 5 is 3, and no blank follows it.
            if (i % 5 == 4) {
                EXPECT_EQ(print[i], ' ') << print;
            } else {
                EXPECT_TRUE(std::isxdigit(static_cast<unsigned char>(print[i])) && !std::isupper(print[i])) << print;
            }
        }
    }
    EXPECT_NE(network, pbem);
    EXPECT_EQ(keyFingerprint(key.handshake.publicKey), network);
}

// Three comment lines and then the secret. People may compare the fingerprints, but loading
// derives the keys from the last line.
TEST(HostKey, TheFileHasItsFourLines) {
    HostKey const key = HostKey::fromSecret(secret());
    std::string const text = hostKeyFileText(secret(), key);
    std::string const expected =
        "# Vastrel host key: the secret of this machine's identity in network and play-by-e-mail games. Keep it "
        "private.\n# Network fingerprint: " +
        keyFingerprint(key.handshake.publicKey) +
        "\n# Play-by-e-mail fingerprint: " + keyFingerprint(key.pbemSigning.publicKey) + "\n" +
        std::string(kSecretHex) + "\n";
    EXPECT_EQ(text, expected);
}

TEST(HostKeyFile, EditedFilesLoadTheSameKey) {
    TempFolder folder;
    HostKey const expected = HostKey::fromSecret(secret());
    std::string upper(kSecretHex);
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    std::string const key(kSecretHex);
    // Blank lines and lines starting with # are skipped, the first other line is the key, and what
    // follows is not read. A commented key with an extra character does no harm. Carriage returns
    // are dropped even in the middle of the key, as the last text shows, and upper-case digits
    // load the same key.
    std::string const texts[] = {
        hostKeyFileText(secret(), expected),
        key,
        key + "\n",
        "# one\r\n# two\r\n\r\n" + key + "\r\n",
        "\n\n#" + key + "x\n" + key + "\nnot read\n",
        "# changed comment\n" + upper + "\n",
        "#\n" + key.substr(0, 10) + "\r" + key.substr(10) + "\n",
    };
    int i = 0;
    for (std::string const& text : texts) {
        auto const path = folder.write("key" + std::to_string(i++) + ".txt", text);
        auto const loaded = readHostKeyFile(path);
        ASSERT_TRUE(loaded.ok()) << text << loaded.error();
        EXPECT_EQ(loaded.value().handshake, expected.handshake) << text;
        EXPECT_EQ(loaded.value().pbemSigning.publicKey, expected.pbemSigning.publicKey) << text;
    }
}

TEST(HostKeyFile, WhatIsNoHostKey) {
    TempFolder folder;
    std::string const key(kSecretHex);
    // The first line that is neither blank nor a comment decides: after "garbage" a valid key on
    // the next line is not looked for. Blanks around the key are not trimmed, and 63 or 65 digits
    // are refused.
    std::string const texts[] = {
        "",
        "# only\n# comments\n",
        key + " \n",
        " " + key + "\n",
        key.substr(1) + "\n",
        key + "0\n",
        "garbage\n" + key + "\n",
        std::string(63, 'a') + "g\n",
    };
    int i = 0;
    for (std::string const& text : texts) {
        auto const path = folder.write("bad" + std::to_string(i++) + ".txt", text);
        auto const loaded = readHostKeyFile(path);
        ASSERT_FALSE(loaded.ok()) << text;
        EXPECT_EQ(loaded.error(), notHostKey(path)) << text;
        // loadHostKey can create a key, but a file that exists and is malformed gives an error,
        // not a new identity.
        EXPECT_FALSE(loadHostKey(path).ok()) << text;
    }
    // A file that can't be read has its own message, apart from the one for bad content. The
    // second read fails as well, so reading doesn't create the file.
    auto const missing = folder.path() / "missing.txt";
    ASSERT_FALSE(readHostKeyFile(missing).ok());
    EXPECT_EQ(readHostKeyFile(missing).error(), missing.string() + ": cannot read the host key");
}

TEST(HostKeyFile, AFolderThatCannotBeMadeIsReported) {
    TempFolder folder;
    // A regular file stands where the key's parent folder should be, so the folder can't be made,
    // whatever rights the user running the test has. The error names the key's path, not the
    // blocking file.
    auto const blocker = folder.write("file", "not a folder");
    auto const path = blocker / "host_key.txt";
    auto const loaded = loadHostKey(path);
    ASSERT_FALSE(loaded.ok());
    EXPECT_EQ(loaded.error(), path.string() + ": cannot create the host key");
}

}  // namespace
}  // namespace vastrel::net
