#pragma once
// What a colony's queue can take beyond new items: the upgrades of its
// facilities and the better facilities that can replace queued ones; the
// system-wide abilities a new facility would repeat; which designs are
// units (which vehicles build is vehicleCanBuild of
// client/classic/reports/queue_head.h); the commands that scrap one facility type
// across the empire; and the summary of a colony behind each row of the
// colony list.
// Pure functions of the rules and the game state.

#include "client/classic/windows/parts/queue_texts.h"
#include "game/abilities/ability.h"
#include "game/commands/records/vehicle_commands.h"
#include "game/model/colony.h"
#include "game/model/construction_queue.h"
#include "game/model/design.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/vehicle.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
struct ColonyOutput;
}

namespace vastrel::client::classic {

// A queued facility item and the better facility of its family.
struct ReplaceableFacility {
    std::uint32_t index = 0;     // of the item in the queue
    std::uint32_t facility = 0;  // that should replace its facility

    friend bool operator==(ReplaceableFacility const&, ReplaceableFacility const&) = default;
};

// One colony as the colony list shows and sorts it.
struct ColonySummary {
    std::string name;
    std::uint32_t planetSize = 0;  // index into the data set's sizes; their count for none
    std::string atmosphere;
    double conditions = 0;
    std::int64_t population = 0;  // millions
    std::string mood;             // empty without people
    std::string colonyType;
    std::int64_t values[3] = {};   // minerals, organics, radioactives of the planet
    std::int64_t outputs[5] = {};  // minerals, organics, radioactives, research, intelligence
    std::int32_t facilities = 0;
    std::int32_t facilitySlots = 0;
    std::int64_t cargoUsed = 0;
    std::int64_t cargoCapacity = 0;
    std::string queueLabel;
    std::string timeText;
};

// The upgrades the empire can queue at the colony, one per facility family
// whose best buildable facility is above a facility the colony has, by
// facility id; upgrades already queued left out unless `includeQueued`.
[[nodiscard]] std::vector<game::QueueItem> upgradeItems(game::Rules const& rules, game::GameState const& state,
                                                        game::EmpireId empire, game::Colony const& colony,
                                                        bool includeQueued);
// The colony's queued facility items (family other than 0) whose family has
// a better facility the empire can build, in queue order.
[[nodiscard]] std::vector<ReplaceableFacility> replaceableFacilities(game::Rules const& rules,
                                                                     game::GameState const& state,
                                                                     game::EmpireId empire,
                                                                     game::Colony const& colony);

// The eighteen ability kinds that work on a whole system.
[[nodiscard]] bool isSystemWideAbility(game::AbilityType kind) noexcept;
// The names of the facility's system-wide abilities that the empire's
// colonies in the object's system, or its ships and bases there, have
// already; each once, by kind.
[[nodiscard]] std::vector<std::string_view> systemWideAbilitiesPresent(game::Rules const& rules,
                                                                       game::GameState const& state,
                                                                       game::EmpireId empire, game::ObjectId object,
                                                                       std::uint32_t facility);

// A design of a unit hull (Fighter and the kinds after it).
[[nodiscard]] bool isUnitDesign(game::Rules const& rules, game::Design const& design) noexcept;

// Scrap commands for every slot holding the facility in the empire's
// colonies (only the listed planets unless the list is empty), each
// colony's slots from the last, so that the slot numbers stay right while
// the commands are applied one after another.
[[nodiscard]] std::vector<game::cmd::Scrap> facilityScrapCommands(game::GameState const& state,
                                                                  game::EmpireId empire, std::uint32_t facility,
                                                                  std::span<game::ObjectId const> planets);

[[nodiscard]] ColonySummary colonySummary(game::Rules const& rules, game::GameState const& state,
                                          game::Colony const& colony);
// The same from the colony's production as the engine reported it, for a
// caller that reads the report too.
[[nodiscard]] ColonySummary colonySummary(game::Rules const& rules, game::GameState const& state,
                                          game::Colony const& colony, game::ColonyOutput const& output);

}  // namespace vastrel::client::classic
