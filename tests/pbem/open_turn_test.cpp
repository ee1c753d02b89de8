// Opening a turn file for its player: the order of the checks, trust on
// first use of the host key, each form of password, and what is written.
#include "pbem/open_turn.h"

#include "core/text_encoding.h"
#include "net/argon2id.h"
#include "net/known_hosts.h"
#include "net/legacy_password.h"
#include "net/old_password_check.h"
#include "net/stretch_password.h"
#include "support/test_files.h"
#include "turn_file_fixture.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>

namespace vastrel::net {
namespace {

namespace fs = std::filesystem;
using test::kGameId;
using test::kLeastWork;

// Counts the work areas asked for through the hook set in SetUp. A count of 0 shows that an
// opening was decided without starting the costly key derivation.
std::atomic<int> argonRuns{0};
void* countingAllocation(std::size_t bytes) {
    ++argonRuns;
    return std::calloc(1, bytes);
}

// Each test runs with cheap password work, an empty key cache and a counting allocation hook.
// These are settings outside the fixture object, so TearDown must put them back for the tests that
// follow.
class OpenTurnTest : public test::TurnFileTest {
protected:
    vastrel::test::TempFolder folder;
    // Built from folder, which must therefore be declared before it. The fixture itself does not
    // create this file, so its existence later tells whether an opening recorded a host key.
    fs::path known = folder.path() / "user" / "known_hosts.txt";
    // A second host from a fixed value, so its fingerprint is the same on every run.
    HostKey otherHost = HostKey::fromSecret(*parseHexKey(std::string(64, '9')));
    std::string const oldPassword = "old secret";

    void SetUp() override {
        setDefaultPasswordWork(kLeastWork);
        // A key left in the cache by an earlier test could be found without a derivation, and
        // argonRuns would then say nothing about this test.
        clearPasswordKeyCache();
        argonRuns = 0;
        previous_ = detail::replaceWorkAreaAllocation(&countingAllocation);
    }
    void TearDown() override {
        detail::replaceWorkAreaAllocation(previous_);
        clearPasswordKeyCache();
        setDefaultPasswordWork(PasswordWork{131072, 3});
    }

    // A file with the fields changed after the fixture made it, the view
    // placed and signed anew by the given host.
    TurnFile remade(std::string const& verifier, HostKey const& by, std::uint32_t empire = 1) const {
        // The order matters: the empire is set before the view is placed, and the signature comes
        // last because a later change to what it covers would break it.
        TurnFile file = unsignedFile(verifier);
        file.empire = empire;
        placeTurnView(file, view, by);
        signTurnFile(file, by.pbemSigning);
        return file;
    }
    std::string legacyFileVerifier() const { return legacyVerifier(legacyPasswordHash(oldPassword)); }

    // By default neither consent is given. The first option accepts a changed host key, the second
    // agrees to show the old password's form to the host.
    core::Result<OpenedTurn, std::string> open(TurnFile const& file, std::string_view password,
                                               std::string_view newPassword = "", OpenTurnOptions options = {}) {
        return openTurnFileForPlayer(file, known, password, newPassword, options);
    }

private:
    detail::WorkAreaAllocation previous_ = nullptr;
};

TEST_F(OpenTurnTest, ABadSignatureComesBeforeEverythingElse) {
    ASSERT_TRUE(trustPbemHost(known, kGameId, host.pbemSigning.publicKey).ok());
    std::string const before = vastrel::test::readFile(known);
    TurnFile file = sealedFile();
    // The host is already trusted and the password is right, so the changed turn number is the one
    // thing that can stop this opening.
    file.header.turn += 1;
    auto const opened = open(file, "swordfish");
    ASSERT_FALSE(opened.ok());
    EXPECT_EQ(opened.error(), "The turn file was changed after its host made it (its signature does not match).");
    EXPECT_EQ(argonRuns, 0);
    EXPECT_EQ(vastrel::test::readFile(known), before);
}

TEST_F(OpenTurnTest, TheFirstHostKeyIsTrustedAndAChangeMustBeAccepted) {
    TurnFile const first = clearFile();
    std::string const trusted = keyFingerprint(host.pbemSigning.publicKey);
    // Looking at the host records nothing; the key is written when an opening succeeds.
    EXPECT_EQ(checkTurnFileHost(first, known), (HostTrust{kHostUnknown, trusted, ""}));
    EXPECT_FALSE(fs::exists(known));
    auto const opened = open(first, "");
    ASSERT_TRUE(opened.ok()) << opened.error();
    // hostTrust tells what was found before the opening, so it still says unknown although the key
    // has just been stored. The accepted change further down reports kHostChanged in the same way.
    EXPECT_EQ(opened.value().hostTrust, kHostUnknown);
    EXPECT_EQ(knownPbemHostKey(known, kGameId), host.pbemSigning.publicKey);

    // A trusted key writes nothing: a save would drop this comment.
    std::string const marked = vastrel::test::readFile(known) + "# mine\n";
    vastrel::test::writeFile(known, marked);
    auto const again = open(first, "");
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again.value().hostTrust, kHostTrusted);
    EXPECT_EQ(vastrel::test::readFile(known), marked);

    // The verifier is empty, so no password stands in the way and the refusal comes from the host
    // key alone.
    TurnFile const changed = remade("", otherHost);
    std::string const shown = keyFingerprint(otherHost.pbemSigning.publicKey);
    EXPECT_EQ(checkTurnFileHost(changed, known), (HostTrust{kHostChanged, shown, trusted}));
    auto const refused = open(changed, "");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(),
              "This turn file of 'Gold Rush!' is signed by the host key " + shown + ", but this computer trusts " +
                  trusted +
                  " for this game. Trust the new key only if the host says it made one (a new computer, or a lost "
                  "key file) and sees that fingerprint; otherwise someone else made this file.");
    EXPECT_EQ(vastrel::test::readFile(known), marked);

    auto const accepted = open(changed, "", "", OpenTurnOptions{true, false});
    ASSERT_TRUE(accepted.ok()) << accepted.error();
    EXPECT_EQ(accepted.value().hostTrust, kHostChanged);
    EXPECT_EQ(knownPbemHostKey(known, kGameId), otherHost.pbemSigning.publicKey);
    // The accepted key replaces the old entry of this game; a second entry beside it would make
    // two.
    EXPECT_EQ(readKnownHosts(known).size(), 1u);
}

TEST_F(OpenTurnTest, AnEmpireWithoutPasswordOpensWithAnyPassword) {
    // The first pass meets an unknown host and the second a trusted one. A typed password gives no
    // key either way, as there is no verifier to match it.
    for (std::string_view const given : {"", "anything"}) {
        auto const opened = open(clearFile(), given);
        ASSERT_TRUE(opened.ok()) << opened.error();
        EXPECT_FALSE(opened.value().passwordKey.has_value());
        EXPECT_EQ(opened.value().oldPasswordHash, "");
        EXPECT_EQ(opened.value().viewDigest, view.digest);
        EXPECT_EQ(opened.value().viewState, view.state);
    }
    EXPECT_EQ(argonRuns, 0);
}

TEST_F(OpenTurnTest, APasswordWithAKeyOpensTheSealedView) {
    TurnFile const file = sealedFile();
    struct Case {
        std::string_view typed;
        char const* refusal;
    };
    // None given is not a wrong one.
    for (Case const c : {Case{"", "No password was given for Blue, whose turn file needs one."},
                         Case{"sword fish", "Wrong password for Blue."}}) {
        auto const refused = open(file, c.typed);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error(), c.refusal);
    }
    // A refused password must not leave the host trusted, even though the file's signature was
    // good.
    EXPECT_FALSE(fs::exists(known));
    auto const opened = open(file, "swordfish");
    ASSERT_TRUE(opened.ok()) << opened.error();
    ASSERT_TRUE(opened.value().passwordKey.has_value());
    // The key derived from the typed password gives back the verifier in the file, which is how
    // the two are known to belong together.
    EXPECT_EQ(verifierText(*opened.value().passwordKey), file.verifier);
    EXPECT_EQ(opened.value().viewState, view.state);
    EXPECT_TRUE(fs::exists(known));
}

TEST_F(OpenTurnTest, AVerifierAskingTooMuchWorkIsRefusedWithoutRunningIt) {
    std::string const verifier = verifierText(*password);
    // Keeps the key part of a real verifier and raises the memory to 1048576 KiB, which is 1024
    // MiB and above the 256 MiB limit; the single pass is within the limit of 4.
    std::string const greedy = "pk2:1048576:1:" + verifier.substr(verifier.rfind(':') + 1);
    // Makes sure that the refusal comes from the limit and not from text that cannot be parsed.
    ASSERT_TRUE(parseVerifier(greedy).has_value());
    auto const refused = open(remade(greedy, host), "swordfish");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(),
              "This password's key needs 1024 MiB, 1 pass of Argon2id, more than this program accepts (256 MiB, 4 "
              "passes).");
    EXPECT_EQ(argonRuns, 0);
    EXPECT_FALSE(fs::exists(known));
}

TEST_F(OpenTurnTest, OtherVerifiersMatchNoPassword) {
    // Even the matching password cannot open this form, so the player is sent to the host instead
    // of being told that the password is wrong. Text that is no verifier at all gets the ordinary
    // wrong-password answer.
    auto const oldCheck = open(remade(oldPasswordCheck("swordfish"), host), "swordfish");
    ASSERT_FALSE(oldCheck.ok());
    EXPECT_EQ(oldCheck.error(),
              "The turn file holds the password of Blue in an old form that cannot be checked here. Ask the host to "
              "reset that password.");
    auto const garbage = open(remade("pk2:nonsense", host), "swordfish");
    ASSERT_FALSE(garbage.ok());
    EXPECT_EQ(garbage.error(), "Wrong password for Blue.");
    EXPECT_EQ(argonRuns, 0);
}

TEST_F(OpenTurnTest, ALegacyPasswordMovesStepByStep) {
    TurnFile const file = remade(legacyFileVerifier(), host);
    std::string const fingerprint = keyFingerprint(host.pbemSigning.publicKey);
    OpenTurnOptions const reveal{false, true};
    struct Case {
        char const* password;
        char const* newPassword;
        OpenTurnOptions options;
        std::string error;
    };
    // Each case spoils one condition and keeps the others good: the old password, a new one being
    // given, the new one differing from the old, and the consent to reveal.
    std::vector<Case> const refusals = {
        {"wrong", "new secret", reveal, "Wrong password for Blue."},
        {"old secret", "", reveal,
         "This game was made by Vastrel 0.6: choose a new password for Blue. This turn's orders file shows the old "
         "one once, so the old one stops counting."},
        {"old secret", "old secret", reveal, "Choose a new password other than the old one."},
        {"old secret", "new secret", {},
         "To move Blue to the new password, this turn's orders file shows the host with the key " + fingerprint +
             " your old password's form, once. Compare that key with the one the host sees, then agree; or ask the "
             "host to reset your password instead."},
    };
    for (Case const& c : refusals) {
        auto const refused = open(file, c.password, c.newPassword, c.options);
        ASSERT_FALSE(refused.ok()) << c.password;
        EXPECT_EQ(refused.error(), c.error);
    }
    EXPECT_FALSE(fs::exists(known));

    auto const moved = open(file, "old secret", "new secret", reveal);
    ASSERT_TRUE(moved.ok()) << moved.error();
    ASSERT_TRUE(moved.value().passwordKey.has_value());
    // The key handed back belongs to the new password. Both sides use the default work from SetUp;
    // with different work the verifiers would not agree.
    EXPECT_EQ(verifierText(*moved.value().passwordKey), verifierText(*passwordKey("new secret", kGameId)));
    // The old form is returned next to the new key, because the orders file has to show it to the
    // host once.
    EXPECT_EQ(moved.value().oldPasswordHash, legacyPasswordHash("old secret"));
    EXPECT_EQ(moved.value().viewState, view.state);
}

TEST_F(OpenTurnTest, AFileOfNoEmpireNamesItQuestionMark) {
    auto const refused = open(remade(verifierText(*password), host, kNoTurnFileEmpire), "wrong");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Wrong password for ?.");
    // Empire 7 has no name in the file either, so the lookup must give the question mark instead
    // of reading past the names.
    auto const beyond = open(remade(verifierText(*password), host, 7), "wrong");
    ASSERT_FALSE(beyond.ok());
    EXPECT_EQ(beyond.error(), "Wrong password for ?.");
}

TEST_F(OpenTurnTest, AViewThatFailsAfterThePasswordIsReported) {
    TurnFile file = clearFile();
    // One extra byte spoils the view, and signing again lets the file pass the signature check, so
    // the failure comes from opening the view.
    file.payload.push_back(0);
    signTurnFile(file, host.pbemSigning);
    auto const refused = open(file, "");
    ASSERT_FALSE(refused.ok());
    // The expected reason is taken from openTurnView itself, so the test checks how it is wrapped
    // and not its exact words.
    auto const reason = openTurnView(file, std::nullopt);
    ASSERT_FALSE(reason.ok());
    EXPECT_EQ(refused.error(), "Wrong password for Blue, or the turn file was changed: " + reason.error() + ".");
    EXPECT_FALSE(fs::exists(known));
}

TEST_F(OpenTurnTest, AHostKeyThatCannotBeRememberedFailsTheOpening) {
    fs::create_directories(known);  // a folder where the file should be: it cannot be read
    // A file that needs no password leaves the storing of the key as the one step that can fail.
    // The opening then fails as a whole, and no turn is returned with a host that was not
    // remembered.
    auto const refused = open(clearFile(), "");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "Could not remember the host's key: " + core::pathToUtf8(known) + ": cannot read");
}

}  // namespace
}  // namespace vastrel::net
