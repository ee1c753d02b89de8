#pragma once
// The view of a game that scripts and bots read, from a perspective: the
// whole map, one section by name or one record by kind and id. Reading never
// fails: unknown names, ids out of range and records the perspective may not
// see give null. Every call builds new values; nothing is kept between calls.

#include "game/model/game_state.h"
#include "game/model/vehicle.h"
#include "script/value.h"
#include "sdk/views/perspective.h"
#include "sdk/views/snapshot_context.h"
#include "sdk/codec/value_forms.h"

#include <cstdint>
#include <string_view>

namespace vastrel::sdk {

// The interface version the view's "api" gives.
inline constexpr std::int64_t kViewApi = 1;

// "api", "empire", "whole", "game", "my", "empires", "systems", "objects",
// "colonies", "vehicles", "fleets", "designs", "messages", "log", "battles".
[[nodiscard]] Value snapshot(Perspective const& perspective);
// Through a perspective made for this call alone.
[[nodiscard]] Value snapshot(game::Rules const& rules, game::GameState const& state, std::uint32_t empire,
                             Perspective::Options options);

// One of the view's sections by name (byte for byte); null for any other
// name, "api", "empire" and "whole" included.
[[nodiscard]] Value readSection(Perspective const& perspective, std::string_view name);
// The record of that kind ("fleet", "vehicle", "message", "empire",
// "system", "object", "colony", "design") and id, when the perspective may
// see it; else null. Ids of 2^32 and more name nothing.
[[nodiscard]] Value readObject(Perspective const& perspective, std::string_view kind, std::uint64_t id);
// The vehicles section's record of a vehicle the caller hands over, with no
// selection rule.
[[nodiscard]] Value vehicleValue(Perspective const& perspective, game::Vehicle const& vehicle);

// The four lists the frame selects; the colony and vehicle lists mark the
// designs their records use, so the designs list comes after them.
[[nodiscard]] Value colonyList(SnapshotContext& context);
[[nodiscard]] Value vehicleList(SnapshotContext& context);
[[nodiscard]] Value fleetList(SnapshotContext& context);
[[nodiscard]] Value designList(SnapshotContext& context);

}  // namespace vastrel::sdk
