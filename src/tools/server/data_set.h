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

// "--host-key", else host_key.txt in the user folder, made on first use.
// Logs fingerprints and the public key, never the secret.
[[nodiscard]] HostKeyResult loadServerHostKey(Options const& options, bool forPlayByEmail);

}  // namespace vastrel::server
