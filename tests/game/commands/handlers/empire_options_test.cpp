/*
 * Checks which settings a SetEmpireOptions command writes to an empire, when it is refused, and
 * which texts isStorablePasswordCheck accepts. The command tests apply a command to a StateFixture
 * and read the empire or compare the whole state with a copy taken before. The form tests call the
 * check directly with verifiers from verifierOf, some of them altered.
 */
#include "game/commands/checks/password_form.h"

#include "../cmd_fixture.h"
#include "net/verifier.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

namespace vastrel::game {
namespace {

using testing::apply;
using testing::StateFixture;

// Verifiers made with the least Argon2id work, so the tests stay quick.
std::string verifierOf(std::string_view password) {
    // The same password must give the same text at every call, because the first test compares a
    // stored check with one made anew.
    return net::verifierText(*net::PasswordKey::derive(password, 77, {8, 1}));
}

std::string const kOldCheck = "fnv1a64:0123456789abcdef";
std::string const kRefusal = "That is not a password check the game can store";

TEST(SetEmpireOptions, EachGivenSettingReplacesItsOwn) {
    StateFixture f;
    Empire& empire = f.state.empires[0];
    empire.password_check = verifierOf("old password");

    cmd::SetEmpireOptions all;
    all.ai_minimal_changes = true;
    all.password_hash = verifierOf("new password");
    all.choose_colony_type = false;
    EXPECT_EQ(apply(f.state, 0, all), CommandResult::success());
    EXPECT_EQ(empire.ai_minimal_changes, 1);
    EXPECT_EQ(empire.password_check, verifierOf("new password"));
    EXPECT_EQ(empire.choose_colony_type, 0);

    // A command with no setting given succeeds and leaves the whole state as it was.
    GameState const before = f.state;
    EXPECT_EQ(apply(f.state, 0, cmd::SetEmpireOptions{}), CommandResult::success());
    EXPECT_EQ(f.state, before);

    cmd::SetEmpireOptions removePassword;
    removePassword.password_hash = "";
    EXPECT_EQ(apply(f.state, 0, removePassword), CommandResult::success());
    EXPECT_EQ(empire.password_check, "");
    // Both switches were left out of this command, so they keep the 1 and 0 that the first command
    // set.
    EXPECT_EQ(empire.ai_minimal_changes, 1);
    EXPECT_EQ(empire.choose_colony_type, 0);
}

TEST(SetEmpireOptions, ARefusedPasswordChangesNothingElseEither) {
    StateFixture f;
    // A game from an older file keeps its old check until the next sign-in.
    f.state.empires[0].password_check = kOldCheck;
    GameState const before = f.state;
    // Both switches are given next to the bad password, so writing either one before the password
    // is checked would show up in the state comparison.
    cmd::SetEmpireOptions options;
    options.ai_minimal_changes = true;
    options.choose_colony_type = false;
    options.password_hash = "hunter2";
    EXPECT_EQ(apply(f.state, 0, options),
              CommandResult::refused(kRefusal));
    EXPECT_EQ(f.state, before);
}

// An empire may go on holding a check of this form, as in the test above, but a command cannot
// bring one in.
TEST(SetEmpireOptions, AnOldCheckCannotBeSetAnew) {
    StateFixture f;
    GameState const before = f.state;
    cmd::SetEmpireOptions options;
    options.password_hash = kOldCheck;
    EXPECT_EQ(apply(f.state, 0, options),
              CommandResult::refused(kRefusal));
    EXPECT_EQ(f.state, before);
}

TEST(SetEmpireOptions, OnlyAHumanEmpireHasAPassword) {
    StateFixture f;
    f.state.empires[1].kind = kEmpireComputer;
    GameState const before = f.state;
    cmd::SetEmpireOptions options;
    options.password_hash = "";
    options.ai_minimal_changes = true;
    EXPECT_EQ(apply(f.state, 1, options), CommandResult::refused("Only a human player's empire has a password"));
    EXPECT_EQ(f.state, before);

    // With the password field unset the same switch is accepted, so it was the field being given
    // that refused the command.
    options.password_hash.reset();
    EXPECT_EQ(apply(f.state, 1, options), CommandResult::success());
    EXPECT_EQ(f.state.empires[1].ai_minimal_changes, 1);
}

TEST(PasswordForm, TakesNoPasswordAndValidVerifiersOnly) {
    std::string const verifier = verifierOf("hunter2");
    // Work of {8, 1} makes the text begin with "pk2:8:1:", which is eight characters. Cutting them
    // off leaves the part that the cases below put behind other work numbers.
    std::string const keys = verifier.substr(8);
    std::string upper = verifier;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    // Upper-casing changed the prefix too. Putting "pk2" back means the case is refused only for
    // the capitals after it.
    upper.replace(0, 3, "pk2");
    struct Case {
        std::string text;
        bool storable;
    };
    // The work numbers are tried at their edges: 8 passes as the first and 7 is refused, 16 passes
    // as the second and 17 is refused. One character too many at either end refuses a good
    // verifier.
    Case const cases[] = {
        {"", true},
        {verifier, true},
        {"pk2:131072:3:" + keys, true},
        {"pk2:1048576:16:" + keys, true},
        {kOldCheck, false},
        {std::string(64, 'a'), false},
        {"hunter2", false},
        {" " + verifier, false},
        {verifier + "0", false},
        {upper, false},
        {"pk2:7:1:" + keys, false},
        {"pk2:8:17:" + keys, false},
        {"pk2:8:1:" + std::string(128, 'a'), false},
        {"pk2:8:1:" + keys.substr(0, 64) + std::string(64, '0'), false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isStorablePasswordCheck(c.text), c.storable);
    }
}

TEST(PasswordForm, RefusesANulByteInsideAVerifier) {
    std::string text = verifierOf("hunter2");
    // Index 20 lies behind the eight-character prefix and the length stays right, so the zero byte
    // itself has to be noticed.
    text[20] = '\0';
    EXPECT_FALSE(isStorablePasswordCheck(text));
}

}  // namespace
}  // namespace vastrel::game
