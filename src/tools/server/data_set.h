// The data set, its mods and the host key every hosting command prepares.
#pragma once

#include "core/result.h"
#include "game/rules/rules.h"
#include "game/model/mod_ref.h"
#include "net/host_key.h"
#include "tools/server/options.h"

#include <memory>
#include <span>
#include <string>
#include <vector>

namespace vastrel::server {

using RulesResult = core::Result<std::shared_ptr<game::Rules const>, std::string>;

// "--mod" wins over `requested` (a setup file's mods), which wins over the
// saved game's own mods. Loader problems stop the load only with a mod
// enabled.
[[nodiscard]] RulesResult loadServerDataSet(Options const& options, std::vector<std::string> requested,
                                            std::span<mods::ModRef const> savedGameMods);

using HostKeyResult = core::Result<net::HostKey, std::string>;

// "--host-key", else host_key.txt in the user folder, made on first use:
// for the commands that start a game. Logs fingerprints and the public key,
// never the secret.
[[nodiscard]] HostKeyResult loadServerHostKey(Options const& options, bool forPlayByEmail);

// The play-by-e-mail key of a command that goes on with a game, which makes
// no key: "--host-key" as given, else host_key.txt in the user folder, which
// must then be there and, when the game records the fingerprint of the key
// it was made with (`recordedFingerprint` not empty), be that key. A refusal
// names both fingerprints and --host-key; `refused` tells it from a key file
// that does not read.
struct GameHostKeyProblem {
    std::string text;
    bool refused = false;  // the user folder's key is missing or not the game's
};
using GameHostKeyResult = core::Result<net::HostKey, GameHostKeyProblem>;
[[nodiscard]] GameHostKeyResult loadGameHostKey(Options const& options, std::string const& gameShown,
                                                std::string const& recordedFingerprint);

}  // namespace vastrel::server
