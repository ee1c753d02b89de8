#pragma once
// A small game view and the turn files a host makes of it: in the clear, or
// sealed to a password's key of the least Argon2id work.

#include "game/codec/container.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/state_digest.h"
#include "game/codec/validation.h"
#include "net/hex.h"
#include "net/host_key.h"
#include "net/password_key.h"
#include "net/verifier.h"
#include "pbem/turn_file.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vastrel::net::test {

inline constexpr std::uint64_t kGameId = 0x1234'5678'9abc'def0;
inline constexpr PasswordWork kLeastWork{8, 1};

// One system of data-set type 0.
inline game::GameState viewState(std::int32_t systemType = 0) {
    game::GameState state;
    state.turn = 3;
    game::System system;
    system.id = game::SystemId{0};
    system.name = "Home";
    system.type = systemType;
    state.galaxy.systems.edit().push_back(system);
    return state;
}

inline game::DataSetSizes dataSet() {
    game::DataSetSizes sizes;
    sizes.system_types = 1;
    return sizes;
}

inline TurnView viewOf(game::GameState const& state) {
    return TurnView{game::stateDigest(state), game::encodeGameState(state).value()};
}

// The payload bytes of an encoded file, and a file made of changed payload
// bytes (the container's checksum made anew).
inline std::vector<std::uint8_t> payloadOf(std::vector<std::uint8_t> const& fileBytes) {
    return {fileBytes.begin() + game::kContainerHeaderSize, fileBytes.end()};
}
inline std::vector<std::uint8_t> fileOf(std::vector<std::uint8_t> const& payload) {
    return game::makeContainer(game::kTurnFileMagic, payload);
}

class TurnFileTest : public ::testing::Test {
protected:
    HostKey host = HostKey::fromSecret(*parseHexKey(std::string(64, '7')));
    std::optional<PasswordKey> password = PasswordKey::derive("swordfish", kGameId, kLeastWork);
    std::optional<PasswordKey> otherPassword = PasswordKey::derive("sword fish", kGameId, kLeastWork);
    TurnView view = viewOf(viewState());

    TurnFile unsignedFile(std::string const& verifier) const {
        TurnFile file;
        file.header.gameName = "Gold Rush!";
        file.header.dataSet = "test data set";
        file.header.turn = 3;
        file.header.empireNames = {"Amber", "Blue"};
        file.header.gameId = kGameId;
        file.empire = 1;
        file.turnBased = true;
        file.verifier = verifier;
        placeTurnView(file, view, host);
        return file;
    }
    TurnFile makeFile(std::string const& verifier) const {
        TurnFile file = unsignedFile(verifier);
        signTurnFile(file, host.pbemSigning);
        return file;
    }
    TurnFile clearFile() const { return makeFile(""); }
    TurnFile sealedFile() const { return makeFile(verifierText(*password)); }
};

}  // namespace vastrel::net::test
