#pragma once
// A host's small play-by-e-mail game on disk: the sample rules, a game file
// of a few empires, the host's keys, and orders files made as a player's
// program makes them (sealed to the host, signed with a password key of the
// least Argon2id work).

#include "game/codec/saved_game.h"
#include "game/codec/state_digest.h"
#include "game/turn/empire_view.h"
#include "game/turn/turn_fixture.h"
#include "net/hex.h"
#include "net/host_key.h"
#include "net/legacy_password.h"
#include "net/password_key.h"
#include "net/verifier.h"
#include "pbem/orders_file.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::net::test {

namespace fs = std::filesystem;

inline constexpr std::uint8_t kHuman = game::kEmpireHuman;
inline constexpr std::uint8_t kComputer = game::kEmpireComputer;
inline constexpr std::uint64_t kPbemGameId = 0x5eed'0000'1234'abcd;
inline constexpr PasswordWork kLeast{8, 1};

// The small game of the play-by-e-mail tests: one empire per kind, each with
// one ship of a design of its own, in a state a game file takes back. The
// network host's tests resume it too.
inline game::GameState smallSavedGame(std::vector<std::uint8_t> const& kinds, bool simultaneous) {
    game::GameState state = game::testing::turnState(kinds, simultaneous);
    for (game::Vehicle& vehicle : state.vehicles) {
        game::Design design;
        design.owner = vehicle.owner;
        design.name = "Scout " + std::to_string(vehicle.owner.value);
        vehicle.design = state.addDesign(design);
    }
    return state;
}

class PbemGame : public ::testing::Test {
protected:
    game::Rules const& rules = game::testing::turnRules();
    vastrel::test::TempFolder folder;
    fs::path gamePath = folder.path() / "game.gam";
    fs::path turnFolder = folder.path() / "turns";
    fs::path ordersFolder = folder.folder("orders");
    HostKey host = HostKey::fromSecret(*parseHexKey(std::string(64, '5')));
    game::SavedGameHeader header = [] {
        game::SavedGameHeader made;
        made.gameName = "Gold Rush!";
        made.gameId = kPbemGameId;
        return made;
    }();
    std::optional<PasswordKey> key = PasswordKey::derive("swordfish", kPbemGameId, kLeast);
    std::optional<PasswordKey> otherKey = PasswordKey::derive("sword fish", kPbemGameId, kLeast);
    std::string const oldPassword = "old secret";

    void SetUp() override { setDefaultPasswordWork(kLeast); }
    void TearDown() override { setDefaultPasswordWork(PasswordWork{131072, 3}); }

    static game::GameState gameOf(std::vector<std::uint8_t> const& kinds, bool simultaneous) {
        return smallSavedGame(kinds, simultaneous);
    }
    std::string legacyCheck() const { return legacyVerifier(legacyPasswordHash(oldPassword)); }

    void save(game::GameState const& state) { ASSERT_TRUE(game::saveGameFile(gamePath, state, header).ok()); }
    game::SavedGame load() const {
        auto loaded = game::loadSavedGame(gamePath, rules.dataSetSizes());
        EXPECT_TRUE(loaded.ok()) << (loaded.ok() ? "" : loaded.error());
        return std::move(loaded).value();
    }

    std::uint64_t viewDigest(game::GameState const& state, std::uint32_t empire) const {
        return game::stateDigest(game::empireView(rules, state, static_cast<std::int32_t>(empire)));
    }

    // Well-made orders of the empire for the state's turn and view.
    OrdersFile orders(game::GameState const& state, std::uint32_t empire,
                      std::vector<game::cmd::Command> commands = {}, std::int64_t writtenAt = 1000) const {
        OrdersFile file;
        file.gameName = header.gameName;
        file.gameId = header.gameId;
        file.empire = empire;
        file.turn = static_cast<std::uint32_t>(state.turn);
        file.orders.empire = game::EmpireId{static_cast<std::int32_t>(empire)};
        file.orders.turn = file.turn;
        file.orders.commands = std::move(commands);
        file.viewDigest = viewDigest(state, empire);
        file.writtenAt = writtenAt;
        return file;
    }

    // Signs (with the key, or none) and writes the file into the orders folder.
    fs::path put(std::string const& name, OrdersFile file, std::optional<PasswordKey> const& by,
                 std::string const& oldHash = "") const {
        file.sign(by, oldHash);
        auto const bytes = encodeOrdersFile(file, host.pbemBox.publicKey);
        EXPECT_TRUE(bytes.ok());
        fs::path const path = ordersFolder / name;
        vastrel::test::writeFile(path, std::string(bytes.value().begin(), bytes.value().end()));
        return path;
    }
};

inline game::cmd::Command minimalChanges(bool on) {
    game::cmd::SetEmpireOptions options;
    options.ai_minimal_changes = on;
    return options;
}

inline game::cmd::Command newPasswordCheck(std::string check) {
    game::cmd::SetEmpireOptions options;
    options.password_hash = std::move(check);
    return options;
}

}  // namespace vastrel::net::test
