#pragma once
// A host's small play-by-e-mail game of the sample data set on disk, the
// turn files the landed host side writes of it, and turn files remade with
// a changed view, header or signature, for the client's side of the files.

#include "sample_game.h"

#include "client/classic/session/pbem_files.h"
#include "client/classic/session/pbem_session.h"
#include "game/codec/data_set_identity.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/saved_game.h"
#include "game/codec/state_digest.h"
#include "net/hex.h"
#include "net/host_key.h"
#include "net/password_key.h"
#include "net/verifier.h"
#include "pbem/turn_file.h"
#include "pbem/write_turn_files.h"
#include "support/test_files.h"

#include "net/password_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::client::classic::testing {

namespace fs = std::filesystem;

inline constexpr std::uint64_t kPbemGameId = 0x5eed'0000'4242'abcd;

class PbemClientTest : public net::test::PasswordTest {
protected:
    std::shared_ptr<game::Rules const> rules = sharedSampleRules();
    vastrel::test::TempFolder folder;
    fs::path gamePath = folder.path() / "host" / "game.gam";
    fs::path turnFolder = folder.path() / "turns";
    fs::path known = folder.path() / "user" / "known_hosts.txt";
    fs::path drafts = folder.path() / "drafts";
    net::HostKey host = net::HostKey::fromSecret(*net::parseHexKey(std::string(64, '5')));
    net::HostKey otherHost = net::HostKey::fromSecret(*net::parseHexKey(std::string(64, '9')));
    game::SavedGameHeader header = [this] {
        game::SavedGameHeader made;
        made.gameName = "Gold Rush!";
        made.gameId = kPbemGameId;
        made.dataSet = game::dataSetIdentity(*rules);
        return made;
    }();
    std::vector<std::string> const passwords = {"ann's long secret", "bob's long secret"};

    void SetUp() override {
        net::test::PasswordTest::SetUp();
        (void)sessionSettings();
    }

    // A game of these empires in which each human has the password of its
    // place in `passwords`.
    game::GameState hostGame(std::vector<std::uint8_t> const& kinds, bool simultaneous) const {
        game::GameState state = sampleGame(kinds, simultaneous);
        for (std::size_t i = 0; i < state.empires.size() && i < passwords.size(); ++i) {
            game::Empire& empire = state.empires[i];
            if (empire.isHuman()) empire.password_check = net::makeVerifier(passwords[i], kPbemGameId);
        }
        return state;
    }

    // The host saves the game and writes the turn files of its turn.
    std::vector<net::WrittenTurnFile> hostTurn(game::GameState const& state) {
        EXPECT_TRUE(game::saveGameFile(gamePath, state, header).ok());
        return hostTurnOfSavedGame();
    }
    std::vector<net::WrittenTurnFile> hostTurnOfSavedGame() {
        auto written = net::writeTurnFiles(*rules, gamePath, turnFolder, host.pbemBox, host.pbemSigning, false);
        EXPECT_TRUE(written.ok()) << (written.ok() ? "" : written.error());
        return written.ok() ? written.value().files : std::vector<net::WrittenTurnFile>{};
    }

    // The host's file of a simultaneous game of two humans and a computer
    // for the first human.
    net::TurnFile simultaneousFile() {
        std::vector<net::WrittenTurnFile> const files = hostTurn(hostGame({kHuman, kHuman, kComputer}, true));
        EXPECT_EQ(files.size(), 2U);
        return files.empty() ? net::TurnFile{} : readBack(files[0].path);
    }

    static net::TurnFile readBack(fs::path const& path) {
        auto read = net::readTurnFile(path);
        EXPECT_TRUE(read.ok()) << (read.ok() ? "" : read.error());
        return read.ok() ? std::move(read).value() : net::TurnFile{};
    }

    // The file with its view changed by `edit` (its digest made anew unless
    // `keepDigest`), placed and signed again by `by`.
    net::TurnFile remade(net::TurnFile file, std::string const& password,
                         std::function<void(game::GameState&)> const& edit, net::HostKey const& by,
                         bool keepDigest = false) const {
        std::optional<net::PasswordKey> const key = net::passwordKeyFor(file.verifier, password, file.header.gameId);
        auto view = net::openTurnView(file, key);
        EXPECT_TRUE(view.ok()) << (view.ok() ? "" : view.error());
        game::GameState state = game::decodeGameState(view.value().state).value();
        edit(state);
        net::TurnView changed{keepDigest ? view.value().digest : game::stateDigest(state),
                              game::encodeGameState(state).value()};
        net::placeTurnView(file, changed, by);
        net::signTurnFile(file, by.pbemSigning);
        return file;
    }

    fs::path put(std::string const& name, net::TurnFile const& file) const {
        std::vector<std::uint8_t> const bytes = net::encodeTurnFile(file);
        return folder.write(name, std::string(bytes.begin(), bytes.end()));
    }

    OpenedTurnFile opened(fs::path const& path) const {
        auto result = openTurnFile(*rules, path);
        EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error());
        return result.ok() ? std::move(result).value() : OpenedTurnFile{};
    }

    // The turn opened for the file's empire with that empire's password.
    core::Result<PbemTurn, std::string> openFor(OpenedTurnFile& file, std::int32_t empire, std::string password,
                                                TurnOpenOptions options = {}, fs::path const& orders = {}) const {
        if (options.knownHostsPath.empty()) options.knownHostsPath = known;
        std::string none;
        return openTurnForEmpire(file, empire, password, orders, none, options);
    }
    std::string passwordOf(OpenedTurnFile const& file) const {
        return passwords.at(static_cast<std::size_t>(file.fileEmpire));
    }
};

}  // namespace vastrel::client::classic::testing
