#pragma once
// The sections and records of the view, each written for one call from the
// snapshot context. The frame (snapshot.h) chooses what is listed; these
// write what each entry shows.

#include "game/model/battle_record.h"
#include "game/model/colony.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/fleet.h"
#include "game/model/galaxy.h"
#include "game/model/game_options.h"
#include "game/model/mod_data.h"
#include "game/model/vehicle.h"
#include "script/value.h"
#include "sdk/codec/map_writer.h"
#include "sdk/views/snapshot_context.h"
#include "sdk/codec/value_forms.h"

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
// Every empire, in id order.
[[nodiscard]] Value empireList(SnapshotContext& context);
// Every system, with the claims on it gathered once for all.
[[nodiscard]] Value systemList(SnapshotContext& context);
// The objects of the systems the perspective knows, system by system.
[[nodiscard]] Value objectList(SnapshotContext& context);
// The messages to or from the perspective's empire (all in the whole game).
[[nodiscard]] Value messageList(SnapshotContext& context);
// The own empire's log; empty without one, also in the whole game.
[[nodiscard]] Value logList(game::Empire const* own);
// The battles the perspective's empire fought in (all in the whole game).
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
// Empire (21 keys): what anyone sees, the perspective's standing toward it,
// the treaties the perspective may see, and its figures where shown.
[[nodiscard]] Value empireRecord(SnapshotContext& context, game::Empire const& empire);
// System (14 keys); `claimedBy` is its "claimed_by" list, gathered by the
// caller and moved in. An unexplored system shows where it is only.
[[nodiscard]] Value systemRecord(SnapshotContext& context, game::System const& system, Value claimedBy);
// Object (20 keys); a warp point's far end only toward an explored system.
[[nodiscard]] Value objectRecord(SnapshotContext& context, game::Object const& object);
// A battle of the last turn (5 keys), whole: the battles section writes it
// for the battles it lists, and the rules engine hands it to rules mods
// (battleValue, the same map).
[[nodiscard]] Value battleRecord(game::BattleRecord const& battle);
[[nodiscard]] Value battleValue(game::BattleRecord const& battle);

}  // namespace vastrel::sdk
