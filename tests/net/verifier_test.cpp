/*
 * Checks the text form of a password verifier and the answers drawn from it: what parses, what a
 * faulty text is told, which passwords and signatures it accepts, and when the key derivation runs
 * at all. Cases about reading start from one key derived at little work, so a text naming heavy
 * work costs nothing to make. The shared counters runs and lastBytes tell whether a derivation
 * started and how much memory it asked for. A case that must see a fresh run first empties the key
 * cache and zeroes runs.
 */
#include "net/hex.h"
#include "net/legacy_password.h"
#include "net/old_password_check.h"
#include "net/verifier.h"

#include "password_fixture.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace vastrel::net {
namespace {

using test::PasswordTest;

// Goes into every derivation here, so the same password under kGame + 1 gives other keys and
// another verifier.
constexpr std::uint64_t kGame = 0x0123456789abcdefULL;

// The answer when the shape is wrong. The cases add " (lower case)" when prefix, work and length
// are right but the 128 characters are not all lower-case hex digits.
std::string const kForm =
    "a password verifier is \"pk2:\", the Argon2id work (\"<KiB>:<passes>:\") and 128 hex digits";

// Both helpers derive the same key, so a text from textWithWork ends in exactly the digits keysHex
// returns.
class VerifierTest : public PasswordTest {
protected:
    // A verifier text naming other work, made without running that work.
    static std::string textWithWork(PasswordWork work) {
        PasswordKey key = *PasswordKey::derive("hunter2", kGame, test::kLeastWork);
        // Only the numbers change; the keys stay those of the least work. Such a text is fit for
        // reading and for the cap check, not for matching a password.
        key.work = work;
        return verifierText(key);
    }

    static std::string keysHex() {
        PasswordKey const key = *PasswordKey::derive("hunter2", kGame, test::kLeastWork);
        // The order matters: 64 digits of the signing key, then 64 of the box key. The cases below
        // cut the string at 64 to replace one of the two.
        return toHex(key.signing.publicKey) + toHex(key.box.publicKey);
    }
};

TEST_F(VerifierTest, TheDefaultFormHas141Characters) {
    std::string const text = textWithWork({131072, 3});
    // 4 characters for "pk2:", 7 for "131072:", 2 for "3:" and 128 digits make 141.
    EXPECT_EQ(text.size(), 141u);
    EXPECT_EQ(text.substr(0, 13), "pk2:131072:3:");
    EXPECT_EQ(text.substr(13), keysHex());
}

TEST_F(VerifierTest, ATextReadsBackAsTheKeyItWasWrittenFrom) {
    PasswordKey const key = *PasswordKey::derive("hunter2", kGame, {16, 2});
    std::string const text = verifierText(key);
    // Starts non-empty to show that a successful parse clears it.
    std::string problem = "stale";
    std::optional<PasswordVerifier> const parsed = parseVerifier(text, problem);
    ASSERT_TRUE(parsed);
    EXPECT_EQ(problem, "");
    EXPECT_EQ(parsed->signingPublicKey, key.signing.publicKey);
    EXPECT_EQ(parsed->boxPublicKey, key.box.publicKey);
    EXPECT_EQ(parsed->work, (PasswordWork{16, 2}));
    EXPECT_EQ(verifierProblem(text), "");
    EXPECT_TRUE(isValidVerifier(text));
}

TEST_F(VerifierTest, EachFaultGetsItsMessage) {
    std::string const hex = keysHex();
    std::string upper = hex;
    // toupper needs a value that fits an unsigned char, hence the cast.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    struct Case {
        std::string text;
        std::string problem;
    };
    // The expected texts write whole multiples of 1024 KiB in MiB, so 0 shows as "0 MiB" while 4
    // and 4294967295 stay in KiB.
    auto outOfBounds = [](std::string const& work) {
        return "its Argon2id work (" + work + ") is out of bounds (8 KiB to 1024 MiB, 1 to 16 passes)";
    };
    // The work takes plain decimal numbers only: no sign, blank or leading zero. 4294967295 still
    // reads as a number and fails the bounds; 4294967296 no longer fits 32 bits and fails the
    // form. Length is judged before the digits: 127 or 129 characters get the plain form message,
    // 128 with a "g" or ":" among them the lower-case one.
    Case const cases[] = {
        {"", kForm},
        {"pk2:", kForm},
        {"pk2:131072:3", kForm},
        {"pk2:0131072:3:" + hex, kForm},
        {"pk2:131072:03:" + hex, kForm},
        {"pk2:131072:3:" + hex.substr(1), kForm},
        {"pk2:131072:3:" + hex + "0", kForm},
        {"pk2::3:" + hex, kForm},
        {"pk2:131072::" + hex, kForm},
        {"pk2:+8:1:" + hex, kForm},
        {"pk2:-8:1:" + hex, kForm},
        {"pk2: 8:1:" + hex, kForm},
        {"pk2:8:1 :" + hex, kForm},
        {"pk2:4294967296:1:" + hex, kForm},
        {"pk2:99999999999:1:" + hex, kForm},
        {" pk2:8:1:" + hex, kForm},
        {"PK2:8:1:" + hex, kForm},
        {"hunter2", kForm},
        {"pk2:4:3:" + hex, outOfBounds("4 KiB, 3 passes")},
        {"pk2:0:1:" + hex, outOfBounds("0 MiB, 1 pass")},
        {"pk2:4294967295:1:" + hex, outOfBounds("4294967295 KiB, 1 pass")},
        {"pk2:8:0:" + hex, outOfBounds("8 KiB, 0 passes")},
        {"pk2:8:17:" + hex, outOfBounds("8 KiB, 17 passes")},
        {"pk2:8:1:" + upper, kForm + " (lower case)"},
        {"pk2:8:1:" + hex.substr(0, 127) + "g", kForm + " (lower case)"},
        {"pk2:8:1:" + hex.substr(0, 64) + ":" + hex.substr(0, 63), kForm + " (lower case)"},
        {"pk2:8:1:" + hex.substr(0, 64) + std::string(64, '0'),
         "it holds a key no password makes (a point of small order)"},
        {"pk2:8:1:" + std::string(64, '0') + hex.substr(64),
         "it holds a key no password makes (a point of small order)"},
        {std::string(64, 'a'), "it is a password hash of Vastrel 0.6, which a player can no longer give"},
        {std::string(64, 'A'), kForm},
        {"fnv1a64:0123456789abcdef", "an old password check; the host resets it"},
        {"fnv1a64:0123456789ABCDEF", kForm},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        std::string problem;
        EXPECT_FALSE(parseVerifier(c.text, problem));
        EXPECT_EQ(problem, c.problem);
        EXPECT_EQ(verifierProblem(c.text), c.problem);
        EXPECT_FALSE(parseVerifier(c.text));
        // The empty text yields no parsed verifier yet counts as valid, because it stands for "no
        // password".
        EXPECT_EQ(isValidVerifier(c.text), c.text.empty());
    }
}

// Both ends are inclusive. Only the text is read, so naming 1048576 KiB allocates nothing of that
// size.
TEST_F(VerifierTest, TheBoundsOfTheWorkAreReadAsValid) {
    EXPECT_TRUE(isValidVerifier(textWithWork({8, 1})));
    EXPECT_TRUE(isValidVerifier(textWithWork({1048576, 16})));
}

TEST_F(VerifierTest, NoPasswordMakesNoVerifierAndTakesEveryPassword) {
    EXPECT_EQ(makeVerifier("", kGame), "");
    EXPECT_TRUE(passwordMatches("", "anything", kGame));
    EXPECT_TRUE(passwordMatches("", "", kGame));
    EXPECT_FALSE(passwordMatches(makeVerifier("hunter2", kGame), "", kGame));
    // The one run made the verifier of "hunter2". Neither the empty verifier nor an empty typed
    // password leads to a derivation.
    EXPECT_EQ(runs, 1);
}

TEST_F(VerifierTest, APasswordMatchesItsOwnVerifierForItsOwnGame) {
    std::string const verifier = makeVerifier("hunter2", kGame);
    EXPECT_EQ(verifier.substr(0, 8), "pk2:8:1:");
    EXPECT_TRUE(passwordMatches(verifier, "hunter2", kGame));
    EXPECT_FALSE(passwordMatches(verifier, "hunter3", kGame));
    EXPECT_FALSE(passwordMatches(verifier, "Hunter2", kGame));
    EXPECT_FALSE(passwordMatches(verifier, "hunter2", kGame + 1));
    EXPECT_NE(makeVerifier("hunter2", kGame + 1), verifier);
    // A text that does not parse matches nothing; it raises no error.
    EXPECT_FALSE(passwordMatches("not a verifier", "hunter2", kGame));
}

TEST_F(VerifierTest, AVerifierIsCheckedUnderItsOwnWork) {
    PasswordKey const key = *PasswordKey::derive("hunter2", kGame, {65536, 2});
    std::string const verifier = verifierText(key);
    EXPECT_EQ(verifier.substr(0, 12), "pk2:65536:2:");
    // Without this a cached key could answer, and the run counted below would not show the work
    // the text names.
    clearPasswordKeyCache();
    runs = 0;
    EXPECT_TRUE(passwordMatches(verifier, "hunter2", kGame));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(lastBytes, std::size_t{65536} * 1024);
    // Changing the work in the text changes what the keys must be.
    std::string otherWork = verifier;
    // Both prefixes are 12 characters long, so the key digits stay untouched.
    otherWork.replace(0, 12, "pk2:65536:1:");
    EXPECT_FALSE(passwordMatches(otherWork, "hunter2", kGame));
}

TEST_F(VerifierTest, WorkAboveWhatThisProgramAcceptsIsRefusedBeforeAnyAllocation) {
    struct Case {
        PasswordWork work;
        char const* message;
    };
    // Memory alone, passes alone, then both: passing either limit is enough for a refusal.
    Case const cases[] = {
        {{524288, 3}, "This password's key needs 512 MiB, 3 passes of Argon2id, more than this program accepts "
                      "(256 MiB, 4 passes)."},
        {{65536, 5}, "This password's key needs 64 MiB, 5 passes of Argon2id, more than this program accepts "
                     "(256 MiB, 4 passes)."},
        {{1048576, 16}, "This password's key needs 1024 MiB, 16 passes of Argon2id, more than this program "
                        "accepts (256 MiB, 4 passes)."},
    };
    for (Case const& c : cases) {
        std::string const verifier = textWithWork(c.work);
        // The text is well formed: reading allows up to 1024 MiB and 16 passes, while deriving
        // stops at 256 MiB and 4.
        ASSERT_TRUE(isValidVerifier(verifier));
        clearPasswordKeyCache();
        runs = 0;
        for (int call = 0; call < 2; ++call) {
            try {
                if (call == 0) {
                    (void)passwordMatches(verifier, "hunter2", kGame);
                } else {
                    (void)passwordKeyFor(verifier, "hunter2", kGame);
                }
                // Reached only when the call returned without throwing.
                ADD_FAILURE() << c.message;
            } catch (PasswordWorkError const& error) {
                EXPECT_STREQ(error.what(), c.message);
            }
        }
        EXPECT_EQ(runs, 0);
    }
    // The cap itself is let through (shown by the allocation it asks for).
    std::string const atTheCap = textWithWork({262144, 4});
    // The failed allocation raises the same error type as the cap does, so lastBytes is what tells
    // them apart: 262144 * 1024 bytes were asked for, which a refusal at the cap would never
    // reach.
    refuse = true;
    EXPECT_THROW((void)passwordMatches(atTheCap, "hunter2", kGame), PasswordWorkError);
    EXPECT_EQ(lastBytes, std::size_t{262144} * 1024);
}

TEST_F(VerifierTest, OldHashesAreCheckedAgainstTheTypedPassword) {
    std::string const legacy = legacyVerifier(legacyPasswordHash("hunter2"));
    EXPECT_TRUE(passwordMatches(legacy, "hunter2", kGame));
    EXPECT_FALSE(passwordMatches(legacy, "hunter3", kGame));
    // The old hash of the password is not its verifier.
    EXPECT_FALSE(passwordMatches(legacyPasswordHash("hunter2"), "hunter2", kGame));

    std::string const old = oldPasswordCheck("hunter2");
    EXPECT_TRUE(passwordMatches(old, "hunter2", kGame));
    EXPECT_FALSE(passwordMatches(old, "hunter3", kGame));
    EXPECT_FALSE(passwordMatches(old, "Hunter2", kGame));
    // Both old forms are decided without any Argon2id run.
    EXPECT_EQ(runs, 0);
}

TEST_F(VerifierTest, SignaturesAreCheckedWithTheVerifiersKey) {
    std::optional<PasswordKey> const key = passwordKey("hunter2", kGame);
    std::string const verifier = verifierText(*key);
    std::string const message = "orders for turn 12";
    ByteView const bytes(reinterpret_cast<std::uint8_t const*>(message.data()), message.size());
    Signature const signature = signWithPasswordKey(key, bytes);

    EXPECT_TRUE(checkPasswordSignature(verifier, bytes, signature));
    // One byte short, the message reads "orders for turn 1"; the signature must not cover that.
    EXPECT_FALSE(checkPasswordSignature(verifier, bytes.first(bytes.size() - 1), signature));
    EXPECT_FALSE(checkPasswordSignature(makeVerifier("hunter3", kGame), bytes, signature));
    Signature altered = signature;
    altered[5] ^= 1;
    EXPECT_FALSE(checkPasswordSignature(verifier, bytes, altered));

    // No password: nothing to check. An old check or hash proves nothing.
    EXPECT_TRUE(checkPasswordSignature("", bytes, Signature{}));
    EXPECT_FALSE(checkPasswordSignature(oldPasswordCheck("hunter2"), bytes, signature));
    EXPECT_FALSE(checkPasswordSignature(legacyVerifier(legacyPasswordHash("hunter2")), bytes, signature));
    // Prefix and work without keys do not parse, so there is no key to check with.
    EXPECT_FALSE(checkPasswordSignature("pk2:8:1:", bytes, signature));
}

}  // namespace
}  // namespace vastrel::net
