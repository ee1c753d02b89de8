#pragma once
// What a play-by-e-mail session keeps of the turn file it was opened from,
// for the turn's orders file and its draft. Present on the session exactly
// while a turn file is open.
//
// The password key signs the orders file; it wipes itself when it goes.
// The old password's form logs in as the old password would, so it is
// wiped as the keys are, on every copy, move and destruction.

#include "game/codec/saved_game_header.h"
#include "net/bytes.h"
#include "net/password_key.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace vastrel::client::classic {

struct PbemTurn {
    std::filesystem::path turnFilePath;
    std::filesystem::path ordersFolder;  // where the orders file goes
    game::SavedGameHeader header;        // names the orders file and the draft
    std::int32_t empire = -1;
    std::int32_t turn = 0;  // of the opened state
    std::optional<net::PasswordKey> passwordKey;  // none without a password
    // Shown to the host once by this turn's orders file while a password of
    // release 0.6 moves to a new one; else empty.
    std::string oldPasswordForm;
    net::Bytes32 hostBoxKey{};  // the orders file is sealed to it
    bool turnBased = false;
    std::uint64_t digest = 0;  // of the opened state, as the host recorded it

    PbemTurn() = default;
    PbemTurn(PbemTurn const&) = default;
    PbemTurn(PbemTurn&& other) noexcept;
    PbemTurn& operator=(PbemTurn const& other);
    PbemTurn& operator=(PbemTurn&& other) noexcept;
    ~PbemTurn();
};

}  // namespace vastrel::client::classic
