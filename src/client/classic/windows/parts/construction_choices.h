#pragma once
// What a builder can be given to build and when its queue is done: the
// figures and lists behind the Set Construction Queue window. Pure
// functions of the rules and the game state, recomputed every frame. Every
// refusal is the build check the queue commands make (Rules::checkBuild),
// every completion time the queue forecast's (sdk::forecastQueueItems) and
// every design type the computer players' (ai::designTypeOf); nothing here
// decides any of them again.

#include "client/classic/windows/parts/queue_texts.h"
#include "game/model/colony.h"
#include "game/model/construction_queue.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/resources.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The tabs of the available list.
enum class ChoiceTab : std::uint8_t { Ships = 0, Facilities = 1, Units = 2, Upgrades = 3 };

// What builderCanBuildKind asks about.
enum class BuildKind : std::uint8_t { Ships = 0, Units = 1 };

// One row of the available list.
struct AvailableRow {
    game::QueueItem item;  // count 1, nothing paid
    std::string label;     // queueItemLabel
    std::string refusal;   // why the builder (in Multi-Add the first tagged one) cannot take it; empty when it can
    game::Resources cost;  // itemCost
    std::int32_t turns = 1;  // at the builder's rate, at least 1; -1 never
    std::string group;       // the facility's group, the design's type
    bool techBlocked = false;  // a design the empire lacks the technology for

    friend bool operator==(AvailableRow const&, AvailableRow const&) = default;
};

// A heading (its text) or a row (an index into the rows).
struct AvailableLine {
    bool heading = false;
    std::string text;     // of a heading
    std::uint32_t row = 0;  // of a row

    friend bool operator==(AvailableLine const&, AvailableLine const&) = default;
};

// One item of a queue with its progress and when it is done.
struct ScheduleRow {
    game::Resources cost;
    game::Resources remaining;  // cost less what is paid, each not below 0
    double progress = 0;        // 0 to 1
    std::int32_t turns = 1;     // -1 never
    std::int32_t doneIn = 1;    // from now, building from the head; -1 never

    friend bool operator==(ScheduleRow const&, ScheduleRow const&) = default;
};

// Texts equal to one another, with the positions they stand at.
struct TextGroup {
    std::string text;
    std::vector<std::uint32_t> members;

    friend bool operator==(TextGroup const&, TextGroup const&) = default;
};

// Ships: the empire's colony with people and a space yard, or its own
// vehicle with a working yard and not cloaked. Units: the empire's colony
// with people, or such a vehicle.
[[nodiscard]] bool builderCanBuildKind(game::Rules const& rules, game::GameState const& state, game::EmpireId empire,
                                       QueueRef const& ref, BuildKind kind);

// The data set's facilities whose requirements the empire meets, in data-set
// order; with onlyLatest the last of each run of one family.
[[nodiscard]] std::vector<std::uint32_t> facilityChoices(game::Rules const& rules, game::Empire const& empire,
                                                         bool onlyLatest);
// The empire's designs in the order of its list that exist, are its own and
// are units exactly when `units`; with onlyLatest, only those not obsolete.
[[nodiscard]] std::vector<std::int32_t> designChoices(game::Rules const& rules, game::GameState const& state,
                                                      game::EmpireId empire, bool units, bool onlyLatest);

// The colony's facility slots that neither a facility nor a queued facility
// item (each counted by its count, at least 1) holds; never below 0.
[[nodiscard]] std::int32_t freeFacilitySlots(game::Rules const& rules, game::GameState const& state,
                                             game::Colony const& colony);

// The Amount picker's One Turn's Worth: 1 for a Recon Satellite, else
// oneTurnsWorth of the design's cost per unit at the rate.
[[nodiscard]] std::int32_t designOneTurnsWorth(game::Rules const& rules, game::GameState const& state,
                                               game::Design const& design, game::Resources const& rate);

// The design's type as the computer players name it.
[[nodiscard]] std::string designTypeName(game::Rules const& rules, game::GameState const& state,
                                         game::Design const& design);

// Groups of equal texts in first-seen order, then stably sorted by text
// ignoring ASCII case (a prefix first, so the empty text leads).
[[nodiscard]] std::vector<TextGroup> groupRowsByText(std::span<std::string const> texts);

// One row per item of the queue, from the engine's forecast at the rate.
[[nodiscard]] std::vector<ScheduleRow> queueSchedule(game::Rules const& rules, game::GameState const& state,
                                                     game::ConstructionQueue const& queue,
                                                     game::Resources const& rate);

// "never", "1 turn" or "{} turns".
[[nodiscard]] std::string turnsText(std::int32_t turns);

// The rows the tab offers the builder, in the order of the choices. In
// Multi-Add (both ids of the builder none) each row's refusal is the first
// tagged builder's that refuses.
[[nodiscard]] std::vector<AvailableRow> availableRows(game::Rules const& rules, game::GameState const& state,
                                                      game::EmpireId empire, QueueRef const& builder, ChoiceTab tab,
                                                      bool onlyLatest, game::Resources const& rate,
                                                      std::span<QueueRef const> tagged);

// Group by group, its heading ("No Type" for the empty group) and its rows.
[[nodiscard]] std::vector<AvailableLine> availableLines(std::span<AvailableRow const> rows);

// The heading of rows without a group.
inline constexpr std::string_view kNoTypeHeading = "No Type";

}  // namespace vastrel::client::classic
