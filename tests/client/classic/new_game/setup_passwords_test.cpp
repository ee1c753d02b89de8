// Passwords typed on the setup screens: what the new game keeps of them is a
// verifier bound to the form's game id, and the form keeps no typed text.

#include "client/classic/new_game/setup_checks.h"

#include "client/classic/new_game/new_game_form.h"
#include "net/argon2id.h"
#include "net/old_password_check.h"
#include "net/password_work.h"
#include "net/stretch_password.h"
#include "net/verifier.h"

#include "client/classic/race_rules_fixture.h"
#include "client/classic/setup_fixture.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace vastrel::client::classic {
namespace {

using testing::formWith;
using testing::listedEmpire;

// Follows a typed password through buildGameSetup: it is turned into a verifier bound to the game
// id, placed in the setup and written back over the typed text in the form. Values that are
// already verifiers or old checks go through as they are, and a build that fails leaves the form
// untouched. The fixture changes settings shared by the whole process, namely the password work,
// the key cache and the memory allocation, so what SetUp and refuseWorkMemory change has to be
// undone in TearDown.
constexpr std::uint64_t kGame = 0x1234'5678'9abc'def0ULL;

game::EmpireSetup withPassword(std::string name, std::string password, std::string preset = "Korvane") {
    game::EmpireSetup empire = listedEmpire(std::move(name), std::move(preset));
    empire.password = std::move(password);
    return empire;
}

class SetupPasswords : public ::testing::Test {
protected:
    void SetUp() override {
        // A small amount of work keeps the many hashes of these tests quick; TearDown puts the
        // default back for tests that run later in the same process.
        net::setDefaultPasswordWork(net::PasswordWork{8, 1});
        net::clearPasswordKeyCache();
    }
    void TearDown() override {
        // Null means that the allocation was never replaced, so there is nothing to put back.
        if (previous_ != nullptr) net::detail::replaceWorkAreaAllocation(previous_);
        net::clearPasswordKeyCache();
        net::setDefaultPasswordWork(net::PasswordWork{});
    }

    static void* refuseMemory(std::size_t) { return nullptr; }
    // Call it at most once in a test: a second call would get refuseMemory back as the previous
    // allocation, and TearDown would then restore the wrong one.
    void refuseWorkMemory() { previous_ = net::detail::replaceWorkAreaAllocation(&refuseMemory); }

    game::Rules const& rules = testing::sampleRules();

private:
    net::detail::WorkAreaAllocation previous_ = nullptr;
};

TEST_F(SetupPasswords, ATypedPasswordBecomesAVerifierOfTheGame) {
    NewGameForm form = formWith(rules, {withPassword("Terrans", "hunter2"), withPassword("Others", "", "Ulmari")});
    form.gameId = kGame;
    auto const built = buildGameSetup(rules, form);
    ASSERT_TRUE(built.ok()) << built.error();
    game::GameSetup const& setup = built.value();
    EXPECT_EQ(setup.gameId, kGame);
    std::string const& verifier = setup.empires[0].password;
    EXPECT_TRUE(net::parseVerifier(verifier).has_value()) << verifier;
    EXPECT_TRUE(net::passwordMatches(verifier, "hunter2", kGame));
    // The right password under the next game id fails, which shows that the id is part of what is
    // hashed.
    EXPECT_FALSE(net::passwordMatches(verifier, "hunter2", kGame + 1));
    EXPECT_FALSE(net::passwordMatches(verifier, "hunter3", kGame));
    EXPECT_EQ(setup.empires[1].password, "");  // no password stays none

    // The form now holds the verifier, not the text, and building it again
    // passes the verifier on rather than hashing it a second time.
    EXPECT_EQ(form.empires[0].password, verifier);
    EXPECT_EQ(form.gameId, kGame);
    auto const again = buildGameSetup(rules, form);
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again.value().empires[0].password, verifier);
}

TEST_F(SetupPasswords, VerifiersAndOldChecksPassThroughUnchanged) {
    // Made for another game id and still passed on unchanged: the build recognises a verifier by
    // its form and does not test it against this game.
    std::string const otherGames = net::makeVerifier("swordfish", kGame + 9);
    std::string const oldCheck = net::oldPasswordCheck("swordfish");
    std::string const release06(64, 'a');
    NewGameForm form = formWith(rules, {withPassword("A", otherGames), withPassword("B", oldCheck, "Ulmari"),
                                        withPassword("C", release06, "Thessari")});
    form.gameId = kGame;
    NewGameForm const before = form;
    auto const built = buildGameSetup(rules, form);
    ASSERT_TRUE(built.ok()) << built.error();
    EXPECT_EQ(built.value().empires[0].password, otherGames);
    EXPECT_EQ(built.value().empires[1].password, oldCheck);
    EXPECT_EQ(built.value().empires[2].password, release06);
    // None of the three values was typed text, so the form has nothing to be replaced.
    EXPECT_EQ(form, before);
}

TEST_F(SetupPasswords, AFormWithoutAGameIdGetsOne) {
    NewGameForm form = formWith(rules, {withPassword("Terrans", "hunter2")});
    ASSERT_EQ(form.gameId, 0U);
    auto const built = buildGameSetup(rules, form);
    ASSERT_TRUE(built.ok()) << built.error();
    // Zero stands for no id yet. The new id is written to the form as well as to the setup, since
    // the verifier matches only under the id it was made with.
    EXPECT_NE(form.gameId, 0U);
    EXPECT_EQ(built.value().gameId, form.gameId);
    EXPECT_TRUE(net::passwordMatches(built.value().empires[0].password, "hunter2", form.gameId));
}

TEST_F(SetupPasswords, ARefusedFormKeepsItsTypedText) {
    // The names differ only in case, so the form is refused. The first password must not have been
    // replaced by then, or the user would be left with a verifier in place of the typed text.
    NewGameForm form = formWith(rules, {withPassword("Terrans", "hunter2"), withPassword("terrans", "x", "Ulmari")});
    form.gameId = kGame;
    NewGameForm const before = form;
    EXPECT_FALSE(buildGameSetup(rules, form).ok());
    EXPECT_EQ(form, before);
}

TEST_F(SetupPasswords, NoMemoryForTheWorkMakesNoSetup) {
    NewGameForm form = formWith(rules, {withPassword("Terrans", "hunter2")});
    form.gameId = kGame;
    NewGameForm const before = form;
    // Set after the form is made and before the build, so that it is the hashing that runs out of
    // memory.
    refuseWorkMemory();
    auto const built = buildGameSetup(rules, form);
    ASSERT_FALSE(built.ok());
    EXPECT_EQ(built.error().rfind("Terrans: the password could not be set: ", 0), 0U) << built.error();
    // The error is meant to be shown, so it may name the empire but must not repeat the password.
    EXPECT_EQ(built.error().find("hunter2"), std::string::npos);
    EXPECT_EQ(form, before);
}

TEST_F(SetupPasswords, RestoreDefaultsKeepsTheGameId) {
    NewGameForm form = makeNewGameForm(rules, 42);
    EXPECT_NE(form.gameId, 0U);
    std::uint64_t const id = form.gameId;
    NewGameForm fresh = defaultNewGameForm(rules, 42);
    // A new form differs from the plain defaults only in having a game id, so copying the id makes
    // the two equal.
    fresh.gameId = id;
    EXPECT_EQ(form, fresh);

    form.seed = 99;
    form.empires = {withPassword("Terrans", "hunter2")};
    form.options.racial_points = 7000;
    form.randomNeutralEmpires = false;
    restoreDefaults(rules, form);
    // Built with seed 99 because the edited seed survives the restore along with the game id; the
    // empires, the racial points and the random switch go back to their defaults.
    NewGameForm expected = defaultNewGameForm(rules, 99);
    expected.gameId = id;
    EXPECT_EQ(form, expected);
}

}  // namespace
}  // namespace vastrel::client::classic
