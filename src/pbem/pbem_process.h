#pragma once
// The host's one operation per play-by-e-mail turn: load the game, check that
// this host may process it with this data set, take the orders of a folder
// and run the turn, give reset empires new passwords, save the game (the
// previous file kept as ".bak"), write the new turn files and remove the
// orders files that were used. Nothing is written before the turn is known
// to be good, and no turn file leaves before the game that it shows is saved.

#include "core/result.h"
#include "net/box_key.h"
#include "net/signing_key.h"
#include "pbem/turn_outcome.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::net {

struct PbemProcessOptions {
    BoxKey pbemBox;          // copied from the host key
    SigningKey pbemSigning;  // copied from the host key; wipes its own secret
    // As the operator gave it: from standard input or the environment, never
    // from a command-line argument, which other users of the machine can see.
    std::string masterPassword;
    bool deleteProcessedOrders = false;
    bool allowDataSetMismatch = false;
    std::filesystem::path turnFileFolder;  // empty: the game file's folder
    bool allowPasswordMigration = true;
    // An orders file that cannot be read, or is of another turn, leaves its
    // empire to the computer (with a warning) instead of stopping the turn.
    bool skipBadOrders = false;
    std::vector<std::uint32_t> passwordResets;  // empires that get a new random password

    PbemProcessOptions() = default;
    PbemProcessOptions(PbemProcessOptions const&) = default;
    PbemProcessOptions& operator=(PbemProcessOptions const&) = default;
    // The password and the box secret are wiped; the signing key wipes itself.
    ~PbemProcessOptions();
};

// The outcome of the processed turn, or an error text. Every error returned
// before the game is saved leaves the game file, its backup and the orders
// files as they were: a game whose turn files in the turn-file folder were
// signed with another host key, and the orders files the intake stops at
// (orders_intake.h), are refused so. The new passwords of reset empires are in the outcome
// only: they reach no log and no file.
[[nodiscard]] core::Result<PbemTurnOutcome, std::string> processPbemTurn(game::Rules const& rules,
                                                                         std::filesystem::path const& gamePath,
                                                                         std::filesystem::path const& ordersFolder,
                                                                         PbemProcessOptions const& options);

}  // namespace vastrel::net
