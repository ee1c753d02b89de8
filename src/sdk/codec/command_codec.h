#pragma once
// Player commands as script values: the command map ({"kind": name, then
// the kind's keys}), lists of them, and the public entries of the codec for
// commands, orders, turn submissions and tactical orders.
//
// Decoding only translates. It admits nothing: a decoded command still
// carries whatever its sender wrote (a minister mark, a password check).
// Every receiver hands what it decodes to admitCommand or admitOrders
// (game/commands/dispatch/command_entry.h) with CommandSource::Script or
// CommandSource::Bot before it applies, stores or forwards it, as the turn
// flow does for script players (TurnContext::askPlayers).

#include "game/commands/records/command.h"
#include "game/commands/records/empire_orders.h"
#include "game/model/orders.h"
#include "game/turn/tactical_order.h"
#include "script/value.h"
#include "sdk/codec/codec_error.h"
#include "sdk/codec/decode_context.h"
#include "sdk/codec/value_forms.h"

#include <span>
#include <vector>

namespace vastrel::sdk {

// --- Public entries: a fresh context each; a partly decoded record never
// leaves them. ---

[[nodiscard]] Value commandToValue(game::cmd::Command const& command);
// A list of command maps in order; empty for no commands.
[[nodiscard]] Value commandsToValue(std::span<game::cmd::Command const> commands);
[[nodiscard]] Decoded<game::cmd::Command> commandFromValue(Value const& value);
// At most game::kMaxCommandsPerList commands, refused before any is decoded.
[[nodiscard]] Decoded<std::vector<game::cmd::Command>> commandsFromValue(Value const& value);

[[nodiscard]] Value orderToValue(game::Order const& order);
[[nodiscard]] Decoded<game::Order> orderFromValue(Value const& value);

[[nodiscard]] Value empireOrdersToValue(game::EmpireOrders const& orders);
[[nodiscard]] Decoded<game::EmpireOrders> empireOrdersFromValue(Value const& value);

[[nodiscard]] Value tacticalOrderToValue(game::combat::TacticalOrder const& order);
[[nodiscard]] Decoded<game::combat::TacticalOrder> tacticalOrderFromValue(Value const& value);

// --- Building blocks. ---

// A command map into `command`, which is replaced only on success.
bool decodeCommand(Value const& value, DecodeContext& context, game::cmd::Command& command);
// A list of command maps, each from a default command; a list longer than
// game::kMaxCommandsPerList fails with game::kTooManyCommands first.
bool decodeCommands(Value const& value, DecodeContext& context, std::vector<game::cmd::Command>& commands);

struct CommandForm {
    bool decode(Value const& value, DecodeContext& context, game::cmd::Command& command) const {
        return decodeCommand(value, context, command);
    }
    [[nodiscard]] Value encode(game::cmd::Command const& command) const { return commandToValue(command); }
};

struct CommandListForm {
    bool decode(Value const& value, DecodeContext& context, std::vector<game::cmd::Command>& commands) const {
        return decodeCommands(value, context, commands);
    }
    [[nodiscard]] Value encode(std::vector<game::cmd::Command> const& commands) const {
        return commandsToValue(commands);
    }
};

}  // namespace vastrel::sdk
