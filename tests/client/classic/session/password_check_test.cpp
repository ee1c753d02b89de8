// The password checks of a running game at the least password work: the
// forgiving candidates, the stored forms each game keeps, the game master,
// the older checks of local saves and the verifiers new passwords become.

#include "client/sample_game.h"

#include "client/classic/session/header_checks.h"
#include "client/classic/session/password_check.h"
#include "client/classic/session/session_passwords.h"
#include "game/codec/data_set_identity.h"
#include "game/commands/checks/old_password.h"
#include "game/commands/dispatch/command_entry.h"
#include "net/legacy_password.h"
#include "net/password_fixture.h"
#include "net/verifier.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {
namespace {

using Outcome = PasswordCheck::Outcome;

// Any value but 0 would do, since a session's gameId of 0 means that the game has no id yet.
constexpr std::uint64_t kGameId = 0x5EED'0000'0000'0042u;

// Copies the candidates into plain strings while the list is still alive, so that a test can
// compare them and their order with one vector.
std::vector<std::string> candidatesOf(std::string_view typed, bool tryLowerCase) {
    CandidateList const list = passwordCandidates(typed, tryLowerCase);
    return {list.texts().begin(), list.texts().end()};
}

// The text a check is handed is wiped when it is done; tests type into a
// buffer of their own for each check.
PasswordCheck signIn(ClassicSession& session, std::int32_t empire, std::string typed) {
    return checkSignInPassword(session, game::EmpireId{empire}, typed);
}

PasswordCheck handOver(ClassicSession& session, std::int32_t empire, std::string typed) {
    return checkEmpirePassword(session, game::EmpireId{empire}, typed);
}

PasswordCheck master(ClassicSession& session, std::string typed) { return masterPasswordMatches(session, typed); }

// Separate from the check above because the two differ: sign-in forgives blanks and capitals and
// accepts a blank entry where no master password is set, while masterPasswordMatches does neither.
PasswordCheck masterSignIn(ClassicSession& session, std::string typed) { return checkMasterSignIn(session, typed); }

// Two human empires with empire 0 as the session's own. The id is set after the session is made,
// and the default of 0 leaves the game without one, which the tests of old passwords need.
std::unique_ptr<ClassicSession> twoHumans(SessionMode mode = SessionMode::Hotseat, std::uint64_t gameId = 0) {
    auto session = makeSession(sampleGame({kHuman, kHuman}, true), game::EmpireId{0}, mode);
    session->gameId = gameId;
    return session;
}

TEST(PasswordCandidates, AreTriedInOrderEachOnce) {
    struct Case {
        char const* typed;
        bool tryLowerCase;
        std::vector<std::string> expected;
    };
    // The order is trimmed and lowered, then trimmed, then as typed, and a form equal to an
    // earlier one is dropped. "  Secret " gives all three, "SECRET" has no blanks to trim and
    // gives two, "secret" gives one. The byte 0x01 is trimmed at the end like a blank, while the
    // blank inside "A b" stays.
    Case const cases[] = {
        {"  Secret ", true, {"secret", "Secret", "  Secret "}},
        {"  Secret ", false, {"Secret", "  Secret "}},
        {"Secret", false, {"Secret"}},
        {"secret", true, {"secret"}},
        {"SECRET", true, {"secret", "SECRET"}},
        {"\tA b\x01", true, {"a b", "A b", "\tA b\x01"}},
        {"   ", true, {"", "   "}},
        {"", true, {""}},
        // Only A to Z are lowered; bytes above 127 are no blanks.
        {"\xC3\x89t\xC3\xA9 ", true, {"\xC3\x89t\xC3\xA9", "\xC3\x89t\xC3\xA9 "}},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(candidatesOf(c.typed, c.tryLowerCase), c.expected);
    }
    // Only the ends are trimmed, and 0x7F is no blank: the two spaces before it are therefore
    // inside the text and stay.
    EXPECT_EQ(trimBlanks(" \r\n a  b \x7F"), "a  b \x7F");
}

// The fixture brings the two members used below: runs, which counts the keys worked out, and
// refuse, which makes working one out fail.
class StoredPasswords : public net::test::PasswordTest {};

TEST_F(StoredPasswords, ForgiveBlanksAndCapitalsOnlyWhereAsked) {
    std::string const lower = net::makeVerifier("secret", kGameId);
    std::string const capital = net::makeVerifier("Secret", kGameId);
    std::string const spaced = net::makeVerifier("secret ", kGameId);
    // The older stored form. It is made without a game id and keeps capitals apart, so lowering
    // has to happen in the candidates and not in the hash.
    std::string const old = game::passwordHash("secret");
    struct Case {
        std::string const* stored;
        char const* typed;
        bool tryLowerCase;
        bool verifierMode;
        bool matches;
    };
    // Forgiveness goes one way. Candidates are only trimmed or lowered, so "SECRET" finds "secret"
    // but never "Secret", and "secret" does not find a password stored with a blank at its end.
    // That one is found by the entry as typed, which is why the untrimmed form is tried as well.
    Case const cases[] = {
        {&lower, " secret ", false, true, true},
        {&lower, "SECRET", true, true, true},
        {&lower, "SECRET", false, true, false},
        {&lower, "   ", true, true, false},
        {&lower, "", true, true, false},
        {&lower, "secrets", true, true, false},
        {&capital, "secret", true, true, false},
        {&capital, " Secret", true, true, true},
        {&capital, "SECRET", true, true, false},
        {&spaced, "secret ", false, true, true},
        {&spaced, "secret", false, true, false},
        {&old, " SECRET ", true, false, true},
        {&old, "Secret", false, false, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(std::string(*c.stored) + " / '" + c.typed + "'");
        PasswordCheck const check = matchesStoredPassword(*c.stored, c.typed, c.tryLowerCase, c.verifierMode, kGameId);
        // Compares the outcome and not just matched(), because Failed would also count as no match
        // and would hide a key that could not be worked out.
        EXPECT_EQ(check.outcome, c.matches ? Outcome::Yes : Outcome::No);
    }
    // A verifier of another game never matches.
    EXPECT_FALSE(matchesStoredPassword(lower, "secret", false, true, kGameId + 1).matched());
}

TEST_F(StoredPasswords, AnEmptyStoredTextTakesAnEntryOnlyAsAVerifier) {
    // With nothing stored, the mode decides: as a verifier an entry with visible characters is
    // taken and one of blanks only is not, while in the older form the same entry does not match.
    EXPECT_TRUE(matchesStoredPassword("", "anything", false, true, kGameId).matched());
    EXPECT_FALSE(matchesStoredPassword("", " \t ", true, true, kGameId).matched());
    EXPECT_FALSE(matchesStoredPassword("", "anything", false, false, 0).matched());
}

TEST_F(StoredPasswords, EachCandidateCostsOneKeyAtMost) {
    std::string const stored = net::makeVerifier("other", kGameId);
    struct Case {
        char const* typed;
        int keys;
    };
    // One key for each candidate that is not blank: "Secret" is tried as "secret" and "Secret", so
    // 2. The blank entry has two candidates as well, but neither is worth a key, so 0.
    Case const cases[] = {{"secret", 1}, {"Secret", 2}, {"  Secret ", 3}, {"   ", 0}};
    for (Case const& c : cases) {
        SCOPED_TRACE(c.typed);
        // The cases share candidates such as "secret". Without clearing, a key kept from the case
        // before would not be worked out again and the count would come out too low.
        net::clearPasswordKeyCache();
        // Making the stored verifier and the earlier cases have already raised the count, so only
        // the difference belongs to this case.
        int const before = runs;
        EXPECT_FALSE(matchesStoredPassword(stored, c.typed, true, true, kGameId).matched());
        EXPECT_EQ(runs - before, c.keys);
    }
}

TEST_F(StoredPasswords, AKeyThatCannotBeWorkedOutIsNoWrongPassword) {
    std::string const stored = net::makeVerifier("secret", kGameId);
    net::clearPasswordKeyCache();
    // Set only after the verifier above is made, which needs a key of its own. From here no key
    // can be worked out, so whether "guess" is right stays unknown and the answer has to be
    // Failed, not No.
    refuse = true;
    PasswordCheck const check = matchesStoredPassword(stored, "guess", true, true, kGameId);
    EXPECT_EQ(check.outcome, Outcome::Failed);
    EXPECT_FALSE(check.error.empty());
    EXPECT_EQ(check.error.find("guess"), std::string::npos) << "the text names the work only";
}

TEST(DefaultWord, HasItsSixtyFourFormsInTheirNumbersOrder) {
    // The index is a bit pattern in which bit n makes letter n a capital, counted from the first
    // letter. 0b101010 is 42 and sets bits 1, 3 and 5, which gives "nOpAsS"; six letters give 2 to
    // the power of 6, or 64 forms.
    std::array<std::string, 64> const& checks = defaultWordChecks();
    EXPECT_EQ(checks[0], game::passwordHash("nopass"));
    EXPECT_EQ(checks[1], game::passwordHash("Nopass"));
    EXPECT_EQ(checks[0b101010], game::passwordHash("nOpAsS"));
    EXPECT_EQ(checks[63], game::passwordHash("NOPASS"));
    // A set drops duplicates, so a size of 64 proves that no two forms share a check.
    EXPECT_EQ(std::set<std::string>(checks.begin(), checks.end()).size(), 64u);
    // Compares addresses: both calls have to return the same array, not an equal one built again.
    EXPECT_EQ(&defaultWordChecks(), &checks) << "made once";
    EXPECT_FALSE(isDefaultWordCheck(game::passwordHash("nopasss")));
}

class SessionPasswords : public net::test::PasswordTest {};

TEST_F(SessionPasswords, TheHandOverAsksWhereAPasswordProtects) {
    auto local = twoHumans();
    auto network = twoHumans(SessionMode::Network, kGameId);
    auto withId = twoHumans(SessionMode::Hotseat, kGameId);
    // A copy, so the stored text can be changed for each case without touching the sessions, which
    // supply only the mode and the game id.
    game::Empire empire = local->state.empires[1];
    struct Case {
        std::string stored;
        bool local;
        bool network;
        bool withId;
    };
    // The old check of the default word, in any capitals, counts as no password only in a local
    // game without an id. In a network game, or once the game has an id, it asks like any other. A
    // verifier asks everywhere, even when it was made from the default word.
    Case const cases[] = {
        {"", false, false, false},
        {game::passwordHash("nopass"), false, true, true},
        {game::passwordHash("NoPaSs"), false, true, true},
        {game::passwordHash("secret"), true, true, true},
        {net::makeVerifier("nopass", kGameId), true, true, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.stored);
        empire.password_check = c.stored;
        EXPECT_EQ(empireHasPassword(*local, empire), c.local);
        EXPECT_EQ(empireHasPassword(*network, empire), c.network);
        EXPECT_EQ(empireHasPassword(*withId, empire), c.withId);
    }
}

TEST_F(SessionPasswords, SignInForgivesCapitalsAndTheHandOverDoesNot) {
    auto session = twoHumans(SessionMode::Hotseat, kGameId);
    session->state.empires[1].password_check = net::makeVerifier("secret", kGameId);
    // The same entry is right at sign-in and wrong at the hand-over, where lowering is not tried;
    // blanks around it are forgiven in both.
    EXPECT_TRUE(signIn(*session, 1, " SECRET ").matched());
    EXPECT_FALSE(handOver(*session, 1, " SECRET ").matched());
    EXPECT_TRUE(handOver(*session, 1, " secret ").matched());
    EXPECT_TRUE(handOver(*session, 0, "whatever").matched()) << "empire 0 has no password";
    // An empire number outside the game gets a plain refusal, though empire 0 just above matched
    // anything for want of a password.
    EXPECT_FALSE(signIn(*session, 7, "secret").matched()) << "no such empire";

    // Called directly and not through signIn, which passes on a copy: only here can the test see
    // that the caller's own buffer is emptied, also after a match.
    std::string typed = "Secret";
    EXPECT_TRUE(checkSignInPassword(*session, game::EmpireId{1}, typed).matched());
    EXPECT_TRUE(typed.empty()) << "the typed text is wiped";
}

TEST_F(SessionPasswords, TheGameMasterWithoutAMasterPassword) {
    auto session = twoHumans(SessionMode::Hotseat, kGameId);
    // With no master password set, a blank entry signs in and a typed word is refused, so a wrong
    // guess is not mistaken for a right one.
    EXPECT_TRUE(masterSignIn(*session, "").matched());
    EXPECT_TRUE(masterSignIn(*session, "  ").matched());
    EXPECT_FALSE(masterSignIn(*session, "boss").matched());
    // The stricter check has nothing to compare with and answers No even to an empty entry, so it
    // can't stand in for the sign-in check.
    EXPECT_EQ(master(*session, "").outcome, Outcome::No);
    EXPECT_EQ(master(*session, "boss").outcome, Outcome::No);
}

TEST_F(SessionPasswords, TheGameMasterWithAMasterPassword) {
    auto session = twoHumans(SessionMode::Hotseat, kGameId);
    session->masterVerifier = net::makeVerifier("boss", kGameId);
    EXPECT_TRUE(masterSignIn(*session, " BOSS ").matched());
    EXPECT_FALSE(masterSignIn(*session, "").matched());
    EXPECT_FALSE(master(*session, " boss").matched()) << "the game menu takes the entry as typed";
    EXPECT_TRUE(master(*session, "boss").matched());

    // "boss" was worked out above and its key may still be kept; clearing first makes sure that
    // the refused work is really needed.
    net::clearPasswordKeyCache();
    refuse = true;
    PasswordCheck const failed = master(*session, "guess");
    EXPECT_EQ(failed.outcome, Outcome::Failed);
    EXPECT_FALSE(failed.error.empty());
    // The sign-in passes the failure on too, so the caller can tell it from a wrong password.
    EXPECT_EQ(masterSignIn(*session, "guess").outcome, Outcome::Failed);
}

TEST_F(SessionPasswords, AMatchingMasterHashOfTheOldReleaseBecomesAVerifier) {
    auto session = twoHumans();
    // A master password as the old release stored it, in a session whose gameId is 0, so a match
    // has to draw an id before it can make a verifier.
    std::string const old = net::legacyVerifier(net::legacyPasswordHash("boss"));
    session->masterVerifier = old;
    EXPECT_FALSE(master(*session, "other").matched());
    // A wrong entry must leave the stored text alone; replacing it then would lock in a password
    // nobody had proved.
    EXPECT_EQ(session->masterVerifier, old);
    // Noted after the wrong entry and before the right one, so the rise checked below comes from
    // the replacement alone. The counter has to move because the session now holds something new.
    std::uint64_t const changes = session->changeCounter;
    EXPECT_TRUE(master(*session, "boss").matched());
    EXPECT_NE(session->gameId, 0u) << "the local game got an id for the verifier";
    EXPECT_TRUE(net::parseVerifier(session->masterVerifier).has_value());
    EXPECT_TRUE(net::passwordMatches(session->masterVerifier, "boss", session->gameId));
    EXPECT_GT(session->changeCounter, changes);
}

TEST_F(SessionPasswords, AnOldCheckSignsInOnceAndLeavesAVerifier) {
    auto session = twoHumans();
    // A reference into the session's state, so the checks below see the text that the sign-in puts
    // in its place.
    game::Empire& empire = session->state.empires[1];
    empire.password_check = game::passwordHash("secret");
    EXPECT_FALSE(verifierMode(*session));
    EXPECT_FALSE(signIn(*session, 1, "wrong").matched());
    EXPECT_EQ(empire.password_check, game::passwordHash("secret"));
    EXPECT_EQ(session->gameId, 0u);

    // The match comes from the lowered and trimmed candidate. The new verifier is made from that
    // form, "secret", and not from the text as typed, or the hand-over with "secret" further down
    // would fail.
    EXPECT_TRUE(signIn(*session, 1, " SECRET ").matched());
    // The verifier is tied to the id drawn during this sign-in, so the id has to be kept with the
    // game for the password to work again.
    std::uint64_t const gameId = session->gameId;
    EXPECT_NE(gameId, 0u);
    EXPECT_TRUE(verifierMode(*session));
    EXPECT_TRUE(net::parseVerifier(empire.password_check).has_value()) << empire.password_check;
    EXPECT_TRUE(net::passwordMatches(empire.password_check, "secret", gameId));
    EXPECT_TRUE(handOver(*session, 1, "secret").matched());
    EXPECT_FALSE(handOver(*session, 1, "wrong").matched());
}

TEST_F(SessionPasswords, AGamePlayedElsewhereNeverTakesAnOldCheck) {
    std::string const old = game::passwordHash("secret");
    std::string const older = net::legacyVerifier(net::legacyPasswordHash("secret"));
    // Both modes are tried with both old forms, four runs in all, each with a new session so that
    // no run sees what another has stored.
    for (SessionMode const mode : {SessionMode::Network, SessionMode::PlayByEmail}) {
        for (std::string const* stored : {&old, &older}) {
            SCOPED_TRACE(*stored);
            auto session = twoHumans(mode, kGameId);
            session->state.empires[1].password_check = *stored;
            EXPECT_FALSE(signIn(*session, 1, "secret").matched());
            EXPECT_FALSE(handOver(*session, 1, "secret").matched());
            // Made anew in each run because the check wipes the buffer it is given.
            std::string typed = "secret";
            EXPECT_FALSE(checkPassword(*session, *stored, typed, false).matched());
            // A refused check is not turned into a verifier either, even though the right word was
            // typed.
            EXPECT_EQ(session->state.empires[1].password_check, *stored);
        }
    }
    // On this computer the same checks count.
    auto local = twoHumans(SessionMode::Local, kGameId);
    std::string typed = " secret";
    EXPECT_TRUE(checkPassword(*local, old, typed, false).matched());
    // The game already has an id, so the new verifier is bound to that one and no other is drawn.
    local->state.empires[1].password_check = older;
    EXPECT_TRUE(signIn(*local, 1, "secret").matched());
    EXPECT_TRUE(net::passwordMatches(local->state.empires[1].password_check, "secret", kGameId));
    EXPECT_FALSE(isOldPasswordForm(local->state.empires[1].password_check));
}

TEST_F(SessionPasswords, NewPasswordsAreAlwaysVerifiers) {
    auto local = twoHumans();
    std::string empty;
    // An empty entry means no password: the result is a success with an empty text, not an error.
    auto const none = passwordCheckText(*local, empty);
    ASSERT_TRUE(none.ok());
    EXPECT_EQ(none.value(), "");
    EXPECT_EQ(local->gameId, 0u) << "no id is drawn for no password";

    // The blank in front is part of the password. Nothing is trimmed when a password is set, only
    // when one is checked, where the text as typed is always among the candidates.
    std::string typed = " Secret";
    auto const made = passwordCheckText(*local, typed);
    ASSERT_TRUE(made.ok()) << made.error();
    EXPECT_TRUE(typed.empty());
    EXPECT_NE(local->gameId, 0u);
    EXPECT_TRUE(net::passwordMatches(made.value(), " Secret", local->gameId)) << "the text as typed";
    EXPECT_FALSE(net::passwordMatches(made.value(), "Secret", local->gameId));
    // The empire window's command takes it.
    game::cmd::SetEmpireOptions options;
    // Sends the text through the same command that a player's change takes, which shows that the
    // rules accept the verifier form in this field.
    options.password_hash = made.value();
    EXPECT_TRUE(game::applyFromOutside(*local->rules, local->state, game::EmpireId{1}, options,
                                       game::CommandSource::Player)
                    .ok);

    auto network = twoHumans(SessionMode::Network, kGameId);
    typed = "secret";
    auto const hosted = passwordCheckText(*network, typed);
    ASSERT_TRUE(hosted.ok());
    EXPECT_TRUE(net::passwordMatches(hosted.value(), "secret", kGameId));
    EXPECT_EQ(network->gameId, kGameId);

    // A verifier already bound to no id keeps the game without one.
    auto bound = twoHumans();
    // This verifier is bound to id 0. If setting the second password drew a new id, "first" would
    // no longer match, so the id has to stay 0 and the new verifier is bound to 0 as well.
    bound->state.empires[0].password_check = net::makeVerifier("first", 0);
    typed = "second";
    auto const second = passwordCheckText(*bound, typed);
    ASSERT_TRUE(second.ok());
    EXPECT_EQ(bound->gameId, 0u);
    EXPECT_TRUE(net::passwordMatches(second.value(), "second", 0));
    EXPECT_TRUE(signIn(*bound, 0, "first").matched());

    net::clearPasswordKeyCache();
    // Without a key there can be no verifier, so the result is an error and not some weaker stored
    // form, and the message must not repeat what was typed.
    refuse = true;
    typed = "third";
    auto const failed = passwordCheckText(*network, typed);
    ASSERT_FALSE(failed.ok());
    EXPECT_EQ(failed.error().find("third"), std::string::npos);
}

TEST(SavedGameHeaders, FitTheDataSetByTheHashAfterTheLastHash) {
    game::Rules const& rules = *sharedSampleRules();
    std::string const identity = game::dataSetIdentity(rules);
    // Takes the text from the last '#' on, with the '#' itself, so it can be put behind any name.
    // An identity without a '#' would make substr throw.
    std::string const hash = identity.substr(identity.rfind('#'));
    struct Case {
        std::string dataSet;
        bool fits;
    };
    // Only the part after the last '#' counts, so a renamed folder still fits, and so does a name
    // that has a '#' of its own, as in "Classic#x". An empty data set fits as well, while a name
    // without a hash does not.
    Case const cases[] = {
        {"", true},
        {identity, true},
        {"another folder" + hash, true},
        {"Classic#x" + hash, true},
        {"Classic#0000000000000000", false},
        {"Classic", false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.dataSet);
        game::SavedGameHeader header;
        header.dataSet = c.dataSet;
        EXPECT_EQ(headerMatchesRules(header, rules), c.fits);
    }
    game::SavedGameHeader old;
    old.dataSet = "Elsewhere#0000000000000000";
    // The header's format chooses which identity the message sets against it: format 8 gets the
    // base identity and format 9 the full one, so that both sides of the sentence are of the same
    // sort.
    old.format = 8;
    EXPECT_EQ(dataSetMismatchText(old, rules),
              "The game was created with data set Elsewhere#0000000000000000, but this data set is " +
                  game::baseDataSetIdentity(rules) + ".");
    old.format = 9;
    EXPECT_EQ(dataSetMismatchText(old, rules),
              "The game was created with data set Elsewhere#0000000000000000, but this data set is " + identity + ".");

    // The same rule reached through a session, which compares its own header with its own rules;
    // the foreign data set is refused first, then the matching one accepted.
    auto session = makeSession(sampleGame({kHuman}, true), game::EmpireId{0});
    session->header.dataSet = old.dataSet;
    EXPECT_FALSE(headerMatchesDataSet(*session));
    session->header.dataSet = identity;
    EXPECT_TRUE(headerMatchesDataSet(*session));
}

}  // namespace
}  // namespace vastrel::client::classic::testing
