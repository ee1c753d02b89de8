/*
 * Turns command maps into the engine's command variant and back. The variant's index is the kind
 * number that ties everything together: it selects the name, the encoder and the decoder. Decoding
 * finds "kind" first, then calls the table entry for that number, which fills a fresh record
 * through the describe overload of its type. Encoding goes by the command's index to the matching
 * function, which writes "kind" and then the same keys. Errors are gathered in the DecodeContext,
 * whose guards keep the path to the value being read.
 */
#include "sdk/codec/command_codec.h"

#include "core/format.h"
#include "game/codec/command_codec.h"
#include "sdk/codec/action_commands.h"
#include "sdk/codec/cargo_design_commands.h"
#include "sdk/codec/command_names.h"
#include "sdk/codec/fleet_vehicle_commands.h"
#include "sdk/codec/map_reader.h"
#include "sdk/codec/map_writer.h"
#include "sdk/codec/settings_commands.h"

#include <array>
#include <cstddef>
#include <string>
#include <utility>
#include <variant>

namespace vastrel::sdk {
namespace {

namespace cmd = game::cmd;

using Encoder = Value (*)(cmd::Command const&);
using Decoder = bool (*)(Value::Map const&, DecodeContext&, cmd::Command&);

// Every kind has its key table (the kind headers above); a new alternative
// without one does not compile.
template <typename C>
concept Described = requires(MapReader& reader, MapWriter& writer, C& command) {
    // Both directions are required, so an overload that works for the reader alone does not
    // satisfy the concept.
    describe(reader, command);
    describe(writer, command);
};

template <std::size_t I>
Value encodeAt(cmd::Command const& command) {
    using C = std::variant_alternative_t<I, cmd::Command>;
    MapWriter writer(8);
    // The names must stand in the order of the variant's alternatives, or a command would be
    // written under another kind's name.
    writer.addValue("kind", Value(commandNames()[I]));
    static_assert(Described<C>, "every command kind has a key table");
    // The writer only reads the command.
    describe(writer, const_cast<C&>(std::get<I>(command)));
    return std::move(writer).finish();
}

// Reads the kind's keys into a fresh record and puts it in place only when
// every key decoded and none is unknown.
template <std::size_t I>
bool decodeAt(Value::Map const& entries, DecodeContext& context, cmd::Command& command) {
    using C = std::variant_alternative_t<I, cmd::Command>;
    // Value-initialised, so fields that no key sets have defined contents.
    C fresh{};
    // Runs only for records that have a startValues overload, and before reading, so that keys in
    // the map override these values.
    if constexpr (requires { startValues(fresh); }) startValues(fresh);
    MapReader reader(entries, context);
    // Marks "kind" as a known key; readKind has already used it, and finish() would otherwise
    // refuse it as unknown.
    reader.ask("kind");
    describe(reader, fresh);
    if (!reader.finish()) return false;
    command.emplace<I>(std::move(fresh));
    return true;
}

template <std::size_t... I>
constexpr std::array<Encoder, sizeof...(I)> makeEncoders(std::index_sequence<I...>) {
    return {&encodeAt<I>...};
}

template <std::size_t... I>
constexpr std::array<Decoder, sizeof...(I)> makeDecoders(std::index_sequence<I...>) {
    return {&decodeAt<I>...};
}

// Both tables are indexed by kind without a range check, so kCommandCount must match the number of
// alternatives in the variant. A larger count does not compile; a smaller one would leave the last
// kinds without entries.
constexpr std::array<Encoder, cmd::kCommandCount> kEncoders = makeEncoders(std::make_index_sequence<cmd::kCommandCount>{});
constexpr std::array<Decoder, cmd::kCommandCount> kDecoders = makeDecoders(std::make_index_sequence<cmd::kCommandCount>{});

// The kind of a command map; false with the error at "kind".
bool readKind(Value::Map const& entries, DecodeContext& context, std::size_t& kind) {
    // Held for the whole function, so a missing kind is reported at "kind" just like a wrong one.
    auto guard = context.enterKey("kind");
    for (script::Entry const& entry : entries) {
        if (entry.key != "kind") continue;
        if (!entry.value.isString()) return context.fail("expected a command kind name");
        std::optional<std::size_t> const found = commandKindFromName(entry.value.asString());
        if (!found) return context.fail(core::format("'{}' is not a command kind", entry.value.asString()));
        kind = *found;
        return true;
    }
    return context.fail("missing: every command names its kind");
}

}  // namespace

bool decodeCommand(Value const& value, DecodeContext& context, cmd::Command& command) {
    if (!value.isMap()) return context.fail("expected a command (a map with a kind)");
    std::size_t kind = 0;
    if (!readKind(value.map(), context, kind)) return false;
    return kDecoders[kind](value.map(), context, command);
}

bool decodeCommands(Value const& value, DecodeContext& context, std::vector<cmd::Command>& commands) {
    if (!value.isList()) return context.fail("expected a list");
    Value::List const& items = value.list();
    // Checked before anything is cleared or reserved, so an oversized list costs no allocation and
    // leaves the caller's commands alone.
    if (items.size() > game::kMaxCommandsPerList) return context.fail(std::string(game::kTooManyCommands));
    commands.clear();
    commands.reserve(items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // Adds the position to the error path for this element only; the guard ends with each turn
        // of the loop.
        auto guard = context.enterIndex(i);
        cmd::Command command;
        // Stops at the first refusal. If the element at index 2 fails, the output still holds the
        // two commands before it, so callers must go by the return value.
        if (!decodeCommand(items[i], context, command)) return false;
        commands.push_back(std::move(command));
    }
    return true;
}

Value commandToValue(cmd::Command const& command) {
    // A valueless command cannot be made by the codec or the engine's
    // records; it writes as a map of no kind rather than failing.
    if (command.valueless_by_exception()) return Value(Value::Map{});
    // A valueless variant's index is variant_npos, far past the table, which is why that case has
    // to return earlier.
    return kEncoders[command.index()](command);
}

Value commandsToValue(std::span<cmd::Command const> commands) {
    Value::List list;
    list.reserve(commands.size());
    for (cmd::Command const& command : commands) list.push_back(commandToValue(command));
    return Value(std::move(list));
}

// Supplies the starting record and the context, and gives back either the command or the first
// refusal.
Decoded<cmd::Command> commandFromValue(Value const& value) {
    return decodeEntry(value, cmd::Command{}, decodeCommand);
}

Decoded<std::vector<cmd::Command>> commandsFromValue(Value const& value) {
    return decodeEntry(value, std::vector<cmd::Command>{}, decodeCommands);
}

}  // namespace vastrel::sdk
