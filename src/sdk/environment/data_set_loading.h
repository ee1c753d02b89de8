#pragma once
// The data set with its mods for the programs that have no classic mode of
// their own: the host server, the modding tool and the client's window-less
// host run. Each keeps its own texts around these steps; the steps and the
// rule of when a mod's problems refuse the data set are the same for all.

#include "core/result.h"
#include "game/rules/rules.h"
#include "mods/catalog.h"
#include "game/model/mod_ref.h"
#include "mods/package.h"

#include <cstddef>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::sdk {

using EnabledPackages = core::Result<std::vector<mods::Package>, std::string>;

// The game's own mods when `gameMods` lists any, else exactly the named ones
// (an empty list enabling what the mods library enables for none). Refused:
// "The mods could not be loaded:" and each problem on an indented line.
[[nodiscard]] EnabledPackages enableProgramMods(std::vector<std::string> named, std::span<mods::ModRef const> gameMods,
                                                mods::ModFolders const& folders,
                                                std::filesystem::path const& cacheFolder);

// Whether a mod's data-set warnings refuse the data set as its errors do.
enum class ModWarnings : std::uint8_t { Refuse, Allow };

// The refusing problems: the errors, then the warnings when they refuse.
using LoadedRules = core::Result<std::unique_ptr<game::Rules>, std::vector<std::string>>;

// The installation at `root` (its data-set files in `dataFolder`) read
// through the enabled packages. Without a mod the installed game's own
// faults are tolerated: only a data set that could not be built is refused;
// with one, any data-file error refuses it, and so do warnings as asked.
[[nodiscard]] LoadedRules loadRulesThroughMods(std::filesystem::path const& root,
                                               std::filesystem::path const& dataFolder,
                                               std::span<mods::Package const> packages, ModWarnings warnings);

// `heading`, then the first `most` problems (all for 0), each on a line of
// its own after two blanks.
[[nodiscard]] std::string problemListText(std::string_view heading, std::span<std::string const> problems,
                                          std::size_t most = 0);

}  // namespace vastrel::sdk
