#pragma once
// The host's intake of a folder of orders files: each file is read with the
// host's box key and checked against the game, the turn, the empire's
// present view and the empire's password, and of the files that pass, one
// per empire is chosen. A file that does not pass stays where it is, with a
// warning that says why.

#include "core/result.h"
#include "game/codec/saved_game_header.h"
#include "game/model/game_state.h"
#include "net/box_key.h"
#include "pbem/orders_file.h"
#include "pbem/turn_outcome.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::net {

// An orders file that passed every check. Its orders have been admitted as a
// player's; newVerifier is the new password of a migration from a password
// of release 0.6 (empty when none).
struct OrdersCandidate {
    std::filesystem::path path;
    OrdersFile file;
    std::string newVerifier;
};

// The digest of each empire's view of the game as it stands before any
// orders are applied; a view copies and filters the whole state, so each is
// made at most once however many files an empire sent.
class ViewDigestCache {
public:
    ViewDigestCache(game::Rules const& rules, game::GameState const& state) : rules_(rules), state_(state) {}

    [[nodiscard]] std::uint64_t digest(std::uint32_t empire);
    [[nodiscard]] std::size_t viewsMade() const noexcept { return digests_.size(); }

private:
    game::Rules const& rules_;
    game::GameState const& state_;
    std::map<std::uint32_t, std::uint64_t> digests_;
};

// What the intake needs to know of the game besides its state.
struct IntakeGame {
    game::SavedGameHeader const& header;  // game name and id
    std::int64_t currentEmpire = -1;      // turn-based: whose player turn is under way; else -1
    bool allowPasswordMigration = true;
    // A file that cannot be read, or one of another turn from an empire
    // that sent no other, is then only a warning, as a missing file is.
    bool skipBadOrders = false;
    std::string hostKeyFingerprint;  // named when a file does not open with the host's key
};

// Reads, checks and chooses. The chosen files, at most one per empire, in
// empire order; warnings and the superseded files go to the outcome.
// "{folder}: no such directory" when the folder is not one. The intake
// stops, taking nothing, at a file that does not open with the host's key
// (another host's, or changed on its way), and, unless skipBadOrders, at one
// that cannot be read or is of another turn while its empire sent no other
// file: "the turn was not processed: " and each such file with why.
[[nodiscard]] core::Result<std::vector<OrdersCandidate>, std::string> takePbemOrders(
    game::GameState const& state, IntakeGame const& game, std::filesystem::path const& folder, BoxKey const& hostBox,
    ViewDigestCache& views, PbemTurnOutcome& outcome);

}  // namespace vastrel::net
