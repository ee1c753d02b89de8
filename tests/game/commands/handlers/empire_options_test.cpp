#include "game/commands/checks/password_form.h"

#include "../cmd_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace vastrel::game {
namespace {

using testing::apply;
using testing::StateFixture;

std::string const kHex128(128, 'a');
std::string const kKeys = std::string(64, '0') + std::string(64, 'f');

TEST(SetEmpireOptions, EachGivenSettingReplacesItsOwn) {
    StateFixture f;
    Empire& empire = f.state.empires[0];
    empire.password_check = "fnv1a64:0000000000000000";

    cmd::SetEmpireOptions all;
    all.ai_minimal_changes = true;
    all.password_hash = "fnv1a64:0123456789abcdef";
    all.choose_colony_type = false;
    EXPECT_EQ(apply(f.state, 0, all), CommandResult::success());
    EXPECT_EQ(empire.ai_minimal_changes, 1);
    EXPECT_EQ(empire.password_check, "fnv1a64:0123456789abcdef");
    EXPECT_EQ(empire.choose_colony_type, 0);

    GameState const before = f.state;
    EXPECT_EQ(apply(f.state, 0, cmd::SetEmpireOptions{}), CommandResult::success());
    EXPECT_EQ(f.state, before);

    cmd::SetEmpireOptions removePassword;
    removePassword.password_hash = "";
    EXPECT_EQ(apply(f.state, 0, removePassword), CommandResult::success());
    EXPECT_EQ(empire.password_check, "");
    EXPECT_EQ(empire.ai_minimal_changes, 1);
    EXPECT_EQ(empire.choose_colony_type, 0);
}

TEST(SetEmpireOptions, ARefusedPasswordChangesNothingElseEither) {
    StateFixture f;
    f.state.empires[0].password_check = "fnv1a64:0123456789abcdef";
    GameState const before = f.state;
    cmd::SetEmpireOptions options;
    options.ai_minimal_changes = true;
    options.choose_colony_type = false;
    options.password_hash = "hunter2";
    EXPECT_EQ(apply(f.state, 0, options), CommandResult::refused("That is not a password check the game can store"));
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

    options.password_hash.reset();
    EXPECT_EQ(apply(f.state, 1, options), CommandResult::success());
    EXPECT_EQ(f.state.empires[1].ai_minimal_changes, 1);
}

struct FormCase {
    std::string text;
    bool storable;
};

TEST(PasswordForm, TakesNoPasswordTheLocalCheckAndVerifierShapes) {
    FormCase const cases[] = {
        {"", true},
        {"fnv1a64:0123456789abcdef", true},
        {"pk2:131072:3:" + kHex128, true},
        {"pk2:131072:3:" + kKeys, true},
        {"pk2:8:1:" + kHex128, true},
        {"pk2:1048576:16:" + kHex128, true},
        // The local check: exactly 16 lower-case digits.
        {"fnv1a64:0123456789ABCDEF", false},
        {"fnv1a64:0123456789abcde", false},
        {"fnv1a64:0123456789abcdef0", false},
        {"fnv1a64:", false},
        // Old bare hashes and anything that is no check at all.
        {std::string(64, 'a'), false},
        {"hunter2", false},
        {" pk2:131072:3:" + kHex128, false},
        // Verifier fields.
        {"pk2:", false},
        {"pk2:131072:3", false},
        {"pk2:131072:3:" + kHex128.substr(1), false},
        {"pk2:131072:3:" + kHex128 + "a", false},
        {"pk2:131072:3:" + std::string(128, 'A'), false},
        {"pk2:131072:3:" + std::string(127, 'a') + "g", false},
        {"pk2:0131072:3:" + kHex128, false},
        {"pk2:131072:03:" + kHex128, false},
        {"pk2::3:" + kHex128, false},
        {"pk2:131072::" + kHex128, false},
        {"pk2:+8:1:" + kHex128, false},
        {"pk2:7:1:" + kHex128, false},
        {"pk2:1048577:1:" + kHex128, false},
        {"pk2:8:0:" + kHex128, false},
        {"pk2:8:17:" + kHex128, false},
        {"pk2:99999999999:1:" + kHex128, false},
        {"pk2:4294967304:1:" + kHex128, false},
        {"pk2:131072:3:" + kHex128.substr(0, 64) + ":" + kHex128.substr(0, 63), false},
    };
    for (FormCase const& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(isStorablePasswordCheck(c.text), c.storable);
    }
}

TEST(PasswordForm, RefusesANulByteInsideACheck) {
    std::string text = "fnv1a64:0123456789abcdef";
    text[12] = '\0';
    EXPECT_FALSE(isStorablePasswordCheck(text));
}

}  // namespace
}  // namespace vastrel::game
