#pragma once
// The host's side of the classic command line GAMEFILE PASSWORD with no
// player: the data set the game needs, loaded without a classic mode, and
// the play-by-e-mail turn of the game processed after its host password is
// checked. The typed password is wiped whatever happens; the report lines
// may hold new passwords and are for standard output only.

#include "core/result.h"
#include "mods/catalog.h"
#include "net/host_key.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// At most this many data-file errors are listed when a data set is refused.
inline constexpr std::size_t kListedDataErrors = 15;

struct GameFileMods {
    std::vector<std::string> named;  // "--mod" values and the MODFOLDER
    bool chosen = false;             // "--mod", "--no-mods" or a MODFOLDER
    mods::ModFolders folders;        // bundledFolder empty: left out
    std::filesystem::path cacheFolder;
};

using GameFileRules = core::Result<std::shared_ptr<game::Rules const>, std::string>;

// The named mods when they were chosen, else the game's own (none when its
// header does not read); then the installation's data set through them.
// With a mod enabled any data-file error refuses the data set; without one
// only a data set that cannot be built.
[[nodiscard]] GameFileRules loadRulesForGameFile(std::filesystem::path const& dataFolder,
                                                 std::filesystem::path const& gamePath, GameFileMods const& mods);

struct HostTurnOutcome {
    std::int32_t exitCode = 1;   // 0 once the turn is processed
    bool wrongPassword = false;  // the password is not the game's host password
    std::string message;         // why, with exit code 1
    std::vector<std::string> reportLines;  // with exit code 0
};

// Only an engine saved game with a game id is hosted; its turn is processed
// from the orders files of `ordersFolder` (empty: beside the game), the
// orders used are deleted and the next turn files written beside the game.
[[nodiscard]] HostTurnOutcome hostTurnFromCommandLine(game::Rules const& rules, std::filesystem::path const& gamePath,
                                                      std::string& password,
                                                      std::filesystem::path const& ordersFolder,
                                                      net::HostKey const& hostKey);

}  // namespace vastrel::client::classic
