#pragma once
// The data set as its files write it: one table per data-set file, each in
// file order (game records and saved games refer to entries by position),
// and name indexes to find a record by name.

#include "game/abilities/ability.h"
#include "game/model/empire.h"
#include "game/model/mod_ref.h"
#include "ruleset/game_files.h"
#include "ruleset/settings.h"
#include "ruleset/tables/component.h"
#include "ruleset/tables/culture.h"
#include "ruleset/tables/event_type.h"
#include "ruleset/tables/facility.h"
#include "ruleset/tables/formation.h"
#include "ruleset/tables/happiness_model.h"
#include "ruleset/tables/hull.h"
#include "ruleset/tables/intel_project.h"
#include "ruleset/tables/mount.h"
#include "ruleset/tables/planet_size.h"
#include "ruleset/tables/quadrant_type.h"
#include "ruleset/tables/racial_trait.h"
#include "ruleset/tables/sect_type.h"
#include "ruleset/tables/stellar_ability_type.h"
#include "ruleset/tables/system_type.h"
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
    std::vector<game::PlanetSize> planetSizes;
    std::vector<game::RacialTrait> racialTraits;
    std::vector<game::Culture> cultures;
    std::vector<game::SectType> sectTypes;
    std::vector<game::SystemType> systemTypes;
    std::vector<game::QuadrantType> quadrantTypes;
    std::vector<game::StellarAbilityType> stellarAbilityTypes;
    std::vector<game::Mount> mounts;
    std::vector<game::Formation> formations;
    std::vector<game::HappinessModel> happinessModels;
    std::vector<game::IntelProject> intelProjects;
    std::vector<game::EventType> eventTypes;
    std::vector<game::Strategy> strategies; // the default combat strategies
    Settings settings;
    // The name lists, texts as written, duplicates kept.
    std::vector<std::string> empireNames;
    std::vector<std::string> empireTypes;
    std::vector<std::string> emperorNames;
    std::vector<std::string> emperorTitles;
    std::vector<std::string> demeanors;
    std::vector<std::string> systemNames;
    std::vector<std::string> repairPriorities;
    std::vector<std::string> designTypes;
    std::vector<std::string> colonyTypes;

    NameIndex techAreasByName;
    NameIndex systemTypesByName;
    NameIndex stellarAbilityTypesByName;
    NameIndex componentsByName;
    NameIndex facilitiesByName;
    NameIndex vehicleSizesByName;

    // Lookups by name in any letter case and spacing.
    [[nodiscard]] std::optional<std::uint32_t> techAreaIndex(std::string_view name) const;
    [[nodiscard]] std::optional<std::uint32_t> systemTypeIndex(std::string_view name) const;
    [[nodiscard]] std::optional<std::uint32_t> stellarAbilityTypeIndex(std::string_view name) const;
    [[nodiscard]] game::Component const* findComponent(std::string_view name) const;
    [[nodiscard]] game::Facility const* findFacility(std::string_view name) const;
    [[nodiscard]] game::Hull const* findVehicleSize(std::string_view name) const;

    // Racial traits are named exactly as spelled (case and blanks count);
    // of two traits with one name, the later is found.
    [[nodiscard]] std::optional<std::uint32_t> findRacialTrait(std::string_view name) const;

    // Refills every name index from its table.
    void buildNameIndexes();
};

}  // namespace vastrel::ruleset
