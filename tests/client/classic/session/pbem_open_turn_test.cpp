// A turn file opened for its empire: which empire may open it, what the
// engine's checks refuse first, what is kept of a view that cannot be
// played, and the turn the session is made from.
#include "client/pbem_fixture.h"

#include "core/text_encoding.h"
#include "net/known_hosts.h"

#include <gtest/gtest.h>

namespace vastrel::client::classic::testing {
namespace {

// The tests below change the game inside a turn file and have the host make the file again, so
// that a refusal comes from the view and not from a broken signature.
class PbemOpenTurn : public PbemClientTest {
protected:
    // The host's file with its view changed; the file is empire 0's.
    OpenedTurnFile changedView(std::function<void(game::GameState&)> const& edit, bool keepDigest = false) {
        // With keepDigest the file keeps the digest of the view before the edit, so the checksum
        // fails. Without it the digest fits the edited view, and the checks after the checksum are
        // reached.
        return opened(put("changed.turn", remade(simultaneousFile(), passwords[0], edit, host, keepDigest)));
    }
};

TEST_F(PbemOpenTurn, OnlyTheFilesOwnEmpireOpensIt) {
    OpenedTurnFile file = opened(put("a.turn", simultaneousFile()));
    // Counts the password work. It is zeroed after the file is made, as making the file may
    // already have added to it.
    runs = 0;
    std::vector<std::string> const& names = file.header.empireNames;
    auto const count = static_cast<std::int32_t>(names.size());
    // One below the range, the first past its end and one well past it: with three names these are
    // -1, 3 and 10.
    for (std::int32_t const empire : {-1, count, count + 7}) {
        auto const refused = openFor(file, empire, passwords[0]);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error(), "No such empire in this game.") << empire;
    }
    // The password is the right one for empire 1. The refusal can therefore only be about whose
    // file this is.
    auto const other = openFor(file, 1, passwords[1]);
    ASSERT_FALSE(other.ok());
    EXPECT_EQ(other.error(),
              "This turn file is " + names[0] + "'s, not " + names[1] + "'s. Ask the host for your own.");
    EXPECT_EQ(runs, 0) << "no password work for a refused choice";
    EXPECT_FALSE(fs::exists(known)) << "nor a trusted key";
}

TEST_F(PbemOpenTurn, TheTurnCarriesWhatItsOrdersNeed) {
    fs::path const path = put("Gold_Rush__01.turn", simultaneousFile());
    OpenedTurnFile file = opened(path);
    // The password is wiped in place, so a copy is handed over and the fixture's own stays usable
    // for the later openings.
    std::string password = passwords[0];
    std::string newPassword;
    TurnOpenOptions options;
    options.knownHostsPath = known;
    // Called directly and not through openFor, because the test has to see what happens to the
    // strings the caller owns.
    auto turn = openTurnForEmpire(file, 0, password, {}, newPassword, options);
    ASSERT_TRUE(turn.ok()) << turn.error();
    EXPECT_TRUE(password.empty()) << "the typed password is wiped";

    PbemTurn const& made = turn.value();
    EXPECT_EQ(made.turnFilePath, path);
    EXPECT_EQ(made.ordersFolder, folder.path()) << "beside the turn file";
    EXPECT_EQ(made.header, file.header);
    EXPECT_EQ(made.empire, 0);
    EXPECT_EQ(made.turn, file.state.turn);
    ASSERT_TRUE(made.passwordKey.has_value());
    // The key travels with the turn, and written out as text it equals the verifier in the file.
    // This ties it to the file's own empire.
    EXPECT_EQ(net::verifierText(*made.passwordKey), file.fileEmpireVerifier);
    EXPECT_TRUE(made.oldPasswordForm.empty());
    // The host has two key pairs. This public key goes with the turn, and its pair is what the
    // host uses when it runs the orders; the signing key is the one kept in the known hosts file
    // below.
    EXPECT_EQ(made.hostBoxKey, host.pbemBox.publicKey);
    EXPECT_FALSE(made.turnBased);
    // The call has filled in the state of the opened file, and the same digest stands in the turn,
    // in the file and in a fresh computation. A draft is later matched against it.
    EXPECT_EQ(made.digest, game::stateDigest(file.state));
    EXPECT_EQ(file.digest, made.digest);
    EXPECT_FALSE(file.state.empires.empty());
    EXPECT_EQ(net::knownPbemHostKey(known, kPbemGameId), host.pbemSigning.publicKey) << "trusted on first use";

    auto again = openFor(file, 0, passwords[0], {}, folder.path() / "outbox");
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again.value().ordersFolder, folder.path() / "outbox");
    OpenedTurnFile bare = file;
    // A bare file name has an empty parent path. The orders folder must then be the current folder
    // written as a dot, as an empty path names no folder.
    bare.path = "Gold_Rush__01.turn";
    auto here = openFor(bare, 0, passwords[0]);
    ASSERT_TRUE(here.ok()) << here.error();
    EXPECT_EQ(here.value().ordersFolder, fs::path("."));
}

TEST_F(PbemOpenTurn, TheEnginesChecksComeFirstAndTheirTextsPassThrough) {
    net::TurnFile const good = simultaneousFile();
    OpenedTurnFile file = opened(put("a.turn", good));
    std::string const name = file.header.empireNames[0];
    runs = 0;

    OpenedTurnFile changed = file;
    // The header is changed in memory and not signed again. The signature is checked when an
    // empire opens the file, so a change made after reading is still found.
    changed.turnFile.header.turn += 1;
    // The password is right, so the signature is the one thing that can be refused here.
    auto const unsigned_ = openFor(changed, 0, passwords[0]);
    ASSERT_FALSE(unsigned_.ok());
    EXPECT_EQ(unsigned_.error(), "The turn file was changed after its host made it (its signature does not match).");
    EXPECT_EQ(runs, 0) << "no password work on a changed file";

    std::string password = "not it";
    // The new password is filled in too, so that the wiping of both texts can be seen after a
    // refusal.
    std::string newPassword = "nor this";
    TurnOpenOptions options;
    options.knownHostsPath = known;
    auto const wrong = openTurnForEmpire(file, 0, password, {}, newPassword, options);
    ASSERT_FALSE(wrong.ok());
    EXPECT_EQ(wrong.error(), "Wrong password for " + name + ".");
    EXPECT_TRUE(password.empty() && newPassword.empty()) << "both typed texts are wiped after a refusal too";
    EXPECT_TRUE(file.state.empires.empty());

    net::TurnFile old = good;
    old.verifier = "fnv1a64:0123456789abcdef";
    // Signed again after the change of the verifier. Otherwise the signature check would refuse
    // first and the old form would never be looked at.
    net::signTurnFile(old, host.pbemSigning);
    OpenedTurnFile oldFile = opened(put("old.turn", old));
    auto const oldForm = openFor(oldFile, 0, passwords[0]);
    ASSERT_FALSE(oldForm.ok());
    EXPECT_EQ(oldForm.error(), "The turn file holds the password of " + name +
                                   " in an old form that cannot be checked here. Ask the host to reset that password.");

    // A verifier asking for more work than this program spends on a key.
    std::string const sealedTo = good.verifier;  // "pk2:<KiB>:<passes>:<keys>"
    net::TurnFile heavy = good;
    // Raises the cost to 1048576 KiB, which is 1 GiB, and 16 passes, and keeps the keys. The inner
    // search starts at 4, after "pk2:", and finds the colon behind the KiB; the outer one finds
    // the colon behind the passes, and the text after it is the keys.
    heavy.verifier = "pk2:1048576:16:" + sealedTo.substr(sealedTo.find(':', sealedTo.find(':', 4) + 1) + 1);
    net::signTurnFile(heavy, host.pbemSigning);
    OpenedTurnFile heavyFile = opened(put("heavy.turn", heavy));
    runs = 0;
    auto const tooMuch = openFor(heavyFile, 0, passwords[0]);
    ASSERT_FALSE(tooMuch.ok());
    EXPECT_TRUE(tooMuch.error().starts_with("This password's key needs ")) << tooMuch.error();
    // The refusal comes from the numbers in the verifier alone, before any key is worked out. A
    // later check would already have spent the memory.
    EXPECT_EQ(runs, 0);
}

TEST_F(PbemOpenTurn, AChangedHostKeyIsRefusedUnlessThePlayerTrustsIt) {
    net::TurnFile const good = simultaneousFile();
    OpenedTurnFile first = opened(put("a.turn", good));
    // Asking about the trust does not grant it: the key is unknown before the opening and trusted
    // after it, so the opening is what records it.
    EXPECT_EQ(hostKeyTrust(first, known).outcome, net::kHostUnknown);
    ASSERT_TRUE(openFor(first, 0, passwords[0]).ok());
    EXPECT_EQ(hostKeyTrust(first, known).outcome, net::kHostTrusted);

    // The same game with an edit that does nothing, made by another host. Only the host's keys
    // give a reason to refuse it.
    OpenedTurnFile other = opened(put("b.turn", remade(good, passwords[0], [](game::GameState&) {}, otherHost)));
    HostKeyTrust const trust = hostKeyTrust(other, known);
    EXPECT_EQ(trust.outcome, net::kHostChanged);
    EXPECT_EQ(trust.fingerprint, net::keyFingerprint(otherHost.pbemSigning.publicKey));
    EXPECT_EQ(trust.trustedFingerprint, net::keyFingerprint(host.pbemSigning.publicKey));

    auto const refused = openFor(other, 0, passwords[0]);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.error(), "This turn file of 'Gold Rush!' is signed by the host key " + trust.fingerprint +
                                   ", but this computer trusts " + trust.trustedFingerprint +
                                   " for this game. Trust the new key only if the host says it made one (a new "
                                   "computer, or a lost key file) and sees that fingerprint; otherwise someone else "
                                   "made this file.");
    EXPECT_TRUE(other.state.empires.empty());

    TurnOpenOptions trusting;
    trusting.trustNewKey = true;
    // From here on this name is the result and hides the fixture's function, so further files have
    // to be opened above this line.
    auto const opened = openFor(other, 0, passwords[0], trusting);
    ASSERT_TRUE(opened.ok()) << opened.error();
    EXPECT_EQ(opened.value().hostBoxKey, otherHost.pbemBox.publicKey);
    EXPECT_EQ(hostKeyTrust(other, known).outcome, net::kHostTrusted);
    // One key is trusted for a game at a time. Trusting the new one replaced the old, and the
    // first host's file is now the changed one.
    EXPECT_EQ(hostKeyTrust(first, known).outcome, net::kHostChanged);
}

TEST_F(PbemOpenTurn, AViewThatDoesNotHoldIsDamaged) {
    // The turn moves by one while the old digest stays, so the view no longer matches the
    // checksum.
    OpenedTurnFile mismatched = changedView([](game::GameState& state) { state.turn += 1; }, true);
    auto const checksum = openFor(mismatched, 0, passwords[0]);
    ASSERT_FALSE(checksum.ok());
    EXPECT_EQ(checksum.error(), "The turn file is damaged: its game does not match its checksum.");
    EXPECT_TRUE(mismatched.state.empires.empty()) << "a damaged view is not kept";

    // Here the digest is made anew and the checksum holds. The impossible type is found by the
    // next check, of the state itself.
    OpenedTurnFile foreign =
        changedView([](game::GameState& state) { state.galaxy.systems.edit()[0].type = 100000; });
    auto const dataSet = openFor(foreign, 0, passwords[0]);
    ASSERT_FALSE(dataSet.ok());
    EXPECT_TRUE(dataSet.error().starts_with("The turn file is damaged: the game state is inconsistent: "))
        << dataSet.error();
}

TEST_F(PbemOpenTurn, AViewTheEmpireCannotPlayIsKeptAndRefused) {
    struct Case {
        char const* what;
        std::function<void(game::GameState&)> edit;
        std::string error;  // "{}" stands for the empire's name
    };
    std::vector<Case> const cases = {
        {"game over", [](game::GameState& state) { state.game_over = 1; }, "The game is over."},
        {"destroyed", [](game::GameState& state) { state.empires[0].alive = 0; }, "{} has been destroyed."},
        {"computer", [](game::GameState& state) { state.empires[0].kind = kComputer; },
         "{} is played by the computer."},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts without a trusted key, so none depends on what the case before it
        // recorded.
        fs::remove(known);
        OpenedTurnFile file = changedView(c.edit);
        std::string const name = file.header.empireNames[0];
        std::string expected = c.error;
        // Two of the texts hold the placeholder, and its two characters are replaced by the name.
        // The text for a finished game has none and stays as it is.
        if (auto const at = expected.find("{}"); at != std::string::npos) expected.replace(at, 2, name);

        // Three attempts on the same view show the order: a broken signature is told first, a
        // wrong password next, and the state of play last. The first uses a copy, so that the file
        // itself stays good.
        OpenedTurnFile changed = file;
        changed.turnFile.signature[0] ^= 1;
        EXPECT_EQ(openFor(changed, 0, passwords[0]).error(),
                  "The turn file was changed after its host made it (its signature does not match).");
        EXPECT_EQ(openFor(file, 0, "not it").error(), "Wrong password for " + name + ".");
        // Until the password is right nothing of the view is kept, so a wrong password must not
        // reveal that the game is over.
        EXPECT_TRUE(file.state.empires.empty());

        auto const refused = openFor(file, 0, passwords[0]);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error(), expected);
        // Opening fails and yet fills in the state and its digest. A caller must not take a
        // refusal as a sign that the state is empty.
        ASSERT_FALSE(file.state.empires.empty()) << "the view stays in the opened file";
        EXPECT_EQ(file.digest, game::stateDigest(file.state));
    }
}

TEST_F(PbemOpenTurn, ATurnBasedViewOpensOnlyOnTheEmpiresOwnTurn) {
    // A turn-based game gives one file, for the empire whose turn it is, although two humans play.
    std::vector<net::WrittenTurnFile> const files = hostTurn(hostGame({kHuman, kHuman}, false));
    ASSERT_EQ(files.size(), 1U);
    net::TurnFile const good = readBack(files[0].path);
    auto const own = static_cast<std::int32_t>(good.empire);
    // With two empires, 0 and 1, this gives the one that is not playing. The test does not assume
    // which of them the host starts with.
    auto const other = 1 - own;
    std::vector<std::string> const& names = good.header.empireNames;
    std::string const password = passwords[static_cast<std::size_t>(own)];

    OpenedTurnFile file = opened(put("own.turn", good));
    EXPECT_EQ(turnEmpire(file), own);
    auto const turn = openFor(file, own, password);
    ASSERT_TRUE(turn.ok()) << turn.error();
    EXPECT_TRUE(turn.value().turnBased);

    struct Case {
        char const* what;
        std::function<void(game::GameState&)> edit;
        std::string whose;
    };
    std::vector<Case> const cases = {
        {"another's", [other](game::GameState& state) { state.player_turn.empire = game::EmpireId{other}; },
         names[static_cast<std::size_t>(other)]},
        {"between turns", [](game::GameState& state) { state.player_turn.started = 0; }, "nobody"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.what);
        OpenedTurnFile changed = opened(put("changed.turn", remade(good, password, c.edit, host)));
        auto const refused = openFor(changed, own, password);
        ASSERT_FALSE(refused.ok());
        EXPECT_EQ(refused.error(), "It is " + c.whose + "'s turn, not " + names[static_cast<std::size_t>(own)] +
                                       "'s. Wait for the turn file the host sends for your turn.");
        EXPECT_FALSE(changed.state.empires.empty());
    }
}

}  // namespace
}  // namespace vastrel::client::classic::testing
