#pragma once
// The sections and records of the view, each written for one call from the
// snapshot context. The frame (snapshot.h) chooses what is listed; these
// write what each entry shows.

#include "game/model/colony.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/fleet.h"
#include "game/model/galaxy.h"
#include "game/model/game_options.h"
#include "game/model/mod_data.h"
#include "game/model/vehicle.h"
#include "script/value.h"
#include "sdk/map_writer.h"
#include "sdk/snapshot_context.h"
#include "sdk/value_forms.h"

#include <optional>
#include <span>
#include <string_view>

namespace vastrel::sdk {

[[nodiscard]] Value gameSection(SnapshotContext& context);
// The victory conditions: each switch followed by its value.
[[nodiscard]] Value victoryValue(game::VictoryConditions const& victory);
void addVictoryFields(MapWriter& map, game::VictoryConditions const& victory);
// The own empire's section, null without one. Only the context's own
// empire is read; it carries the e-mail address and the rules mods' data.
[[nodiscard]] Value mySection(SnapshotContext& context);
// The first of the mod's pairs whose text reads as JSON (at most
// script::kMaxValueDepth deep); nothing when none does.
[[nodiscard]] std::optional<Value> readModData(game::ModData const& data, std::string_view mod);
[[nodiscard]] Value empireList(SnapshotContext& context);
[[nodiscard]] Value systemList(SnapshotContext& context);
[[nodiscard]] Value objectList(SnapshotContext& context);
[[nodiscard]] Value messageList(SnapshotContext& context);
[[nodiscard]] Value logList(SnapshotContext& context);
[[nodiscard]] Value battleList(SnapshotContext& context);

// Records carry their identity: "planet" for a colony, "id" for the rest.
// A record is own when the perspective shows the whole game or its empire
// owns it; a foreign one writes null for what the owner alone may see.
// Colony (32 keys): landed troops' designs marked listed always, cargo and
// queue items' only when own. Vehicle (28): its stacks' designs always,
// cargo and queue items' when own; design figures only when the state has
// its design. Fleet (14): no foreign form. Design (19): known when own or
// marked known; figures when known and its hull is one of the rules'.
[[nodiscard]] Value colonyRecord(SnapshotContext& context, game::Colony const& colony);
[[nodiscard]] Value vehicleRecord(SnapshotContext& context, game::Vehicle const& vehicle);
[[nodiscard]] Value fleetRecord(SnapshotContext& context, game::Fleet const& fleet);
[[nodiscard]] Value designRecord(SnapshotContext& context, game::Design const& design);
[[nodiscard]] Value empireRecord(SnapshotContext& context, game::Empire const& empire);
// `claimants`: every empire whose claimed systems hold this one, in empire order.
[[nodiscard]] Value systemRecord(SnapshotContext& context, game::System const& system,
                                 std::span<game::EmpireId const> claimants);
[[nodiscard]] Value objectRecord(SnapshotContext& context, game::Object const& object);

}  // namespace vastrel::sdk
