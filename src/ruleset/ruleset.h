#pragma once
// The data set as its files write it: one table per data-set file, each in
// file order (game records and saved games refer to entries by position),
// and name indexes to find a record by name.

#include "game/ability.h"
#include "mods/mod_ref.h"
#include "ruleset/game_files.h"
#include "ruleset/tables/component.h"
#include "ruleset/tables/facility.h"
#include "ruleset/tables/hull.h"
#include "ruleset/tables/tech_area.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace vastrel::ruleset {

// Name key (datafile::nameKey) -> position in its table; the first record of
// a key wins.
using NameIndex = std::unordered_map<std::string, std::uint32_t>;

struct Ruleset {
    std::string dataFolder;
    std::shared_ptr<GameFiles const> gameFiles; // empty when read from a plain folder
    std::vector<mods::ModRef> mods;
    std::vector<game::ModAbility> modAbilities;
    std::vector<std::string> modIntelProjects;

    std::vector<game::TechArea> techAreas;
    std::vector<game::Hull> vehicleSizes;
    std::vector<game::Component> components;
    std::vector<game::Facility> facilities;

    NameIndex techAreasByName;
    NameIndex componentsByName;
    NameIndex facilitiesByName;
    NameIndex vehicleSizesByName;

    // Lookups by name in any letter case and spacing.
    [[nodiscard]] std::optional<std::uint32_t> techAreaIndex(std::string_view name) const;
    [[nodiscard]] game::Component const* findComponent(std::string_view name) const;
    [[nodiscard]] game::Facility const* findFacility(std::string_view name) const;
    [[nodiscard]] game::Hull const* findVehicleSize(std::string_view name) const;

    // Refills every name index from its table.
    void buildNameIndexes();
};

}  // namespace vastrel::ruleset
