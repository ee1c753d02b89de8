#pragma once
// Reading a classic data set into a Ruleset. Reading never stops at the
// first fault: every problem is collected with where it came from, and the
// Ruleset is made as far as the files allow. Only a data set without a
// readable "TechArea.txt" gives no Ruleset, since nothing else can be read
// without its tech areas. What errors mean is the caller's decision.

#include "datafile/problems.h"
#include "game/abilities/ability.h"
#include "ruleset/game_files.h"
#include "ruleset/ruleset.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace vastrel::ruleset {

struct LoadOptions {
    // Abilities that the enabled mods declare: their names are accepted as
    // ability types, and the list is kept in the Ruleset.
    std::vector<game::ModAbility> modAbilities;
};

struct LoadResult {
    std::optional<Ruleset> ruleset; // absent only when "TechArea.txt" could not be opened
    datafile::Problems problems;
};

// Reads through game files (the installation or the mods' overlay), which
// the Ruleset then keeps alive.
[[nodiscard]] LoadResult loadRuleset(std::shared_ptr<GameFiles const> files, LoadOptions const& options);

// Reads the data-set files of a folder on disk, names in any letter case.
[[nodiscard]] LoadResult loadRuleset(std::filesystem::path const& folder);

}  // namespace vastrel::ruleset
