/*
 * Converts population groups, unit stacks, queue types, demand list names and mod order arguments
 * between engine records and script values. Records with fixed keys have a describe template,
 * which encodeRecord and decodeRecord run with a writer or a reader. Lists go through DefaultForm,
 * which finds the element's form in the header and so comes back to the single-record functions
 * here. Mod arguments take another path, since their keys are free: they are stored as JSON text
 * and parsed again on encoding.
 */
#include "sdk/codec/cargo_codec.h"

#include "game/commands/records/fields.h"
#include "script/json.h"
#include "sdk/codec/queue_codec.h"
#include "sdk/codec/record_codec.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace vastrel::sdk {
namespace {

// The position is the stored number, so "peace" at index 2 stands for 2. Reordering the names
// would change the meaning of stored lists.
constexpr std::array<std::string_view, 3> kDemandLists{"war", "break", "peace"};
// Stops the build if the engine's numbers move away from the positions above.
static_assert(game::cmd::kDemandListWar == 0 && game::cmd::kDemandListBreak == 1 &&
              game::cmd::kDemandListPeace == 2);

constexpr std::string_view kNotPlain = "expected plain values: whole numbers, text, true, false, None, lists and maps";

// A queue type's items start from the interface's new item, as queue_add's.
struct NewQueueItemForm {
    // Facility is set before the keys are read, so it is only a starting value that the item's map
    // may replace.
    bool decode(Value const& value, DecodeContext& context, game::QueueItem& item) const {
        item.facility = 0;
        return decodeQueueItem(value, context, item);
    }
    [[nodiscard]] Value encode(game::QueueItem const& item) const { return encodeQueueItem(item); }
};

// Shared by the "items" key of a queue type and by the plain item list functions, so both start
// their items alike.
constexpr ListForm<NewQueueItemForm> kQueueItems{};

// Whether a list or map opens deeper than `limit` below the value (which is
// at depth 0). Stops at the first level past the limit, so the walk goes no
// deeper than that however deep the value is.
bool deeperThan(Value const& value, std::size_t depth, std::size_t limit) {
    // Scalars open no level. With limit 1, {"a": [5]} passes, as the list sits at depth 1, but
    // {"a": [[]]} does not, as the inner list sits at depth 2.
    if (!value.isList() && !value.isMap()) return false;
    // Tested before the elements are visited, so even an empty list or map past the limit counts.
    if (depth > limit) return true;
    if (value.isList()) {
        for (Value const& element : value.list())
            if (deeperThan(element, depth + 1, limit)) return true;
    } else {
        for (script::Entry const& entry : value.map())
            if (deeperThan(entry.value, depth + 1, limit)) return true;
    }
    return false;
}

}  // namespace

template <typename Io>
void describe(Io& io, game::PopulationGroup& group) {
    io.field("race", group.race);
    io.field("millions", group.amount);
}

template <typename Io>
void describe(Io& io, game::UnitStack& stack) {
    io.field("design", stack.design, kDesignId);
    io.field("count", stack.count);
}

template <typename Io>
void describe(Io& io, game::QueueType& type) {
    io.field("name", type.name);
    // The form is named here so that items are decoded through NewQueueItemForm and its starting
    // facility.
    io.field("items", type.items, kQueueItems);
}

Value encodePopulationGroup(game::PopulationGroup const& group) { return encodeRecord(group, 2); }
bool decodePopulationGroup(Value const& value, DecodeContext& context, game::PopulationGroup& group) {
    return decodeRecord(value, context, group);
}
Value encodePopulation(game::PopulationGroups const& population) {
    return DefaultForm<game::PopulationGroups>{}.encode(population);
}
bool decodePopulation(Value const& value, DecodeContext& context, game::PopulationGroups& population) {
    return DefaultForm<game::PopulationGroups>{}.decode(value, context, population);
}

Value encodeUnitStack(game::UnitStack const& stack) { return encodeRecord(stack, 2); }
bool decodeUnitStack(Value const& value, DecodeContext& context, game::UnitStack& stack) {
    return decodeRecord(value, context, stack);
}
Value encodeUnitStacks(game::UnitStacks const& stacks) {
    return DefaultForm<game::UnitStacks>{}.encode(stacks);
}
bool decodeUnitStacks(Value const& value, DecodeContext& context, game::UnitStacks& stacks) {
    return DefaultForm<game::UnitStacks>{}.decode(value, context, stacks);
}

Value encodeQueueType(game::QueueType const& type) { return encodeRecord(type, 2); }
bool decodeQueueType(Value const& value, DecodeContext& context, game::QueueType& type) {
    return decodeRecord(value, context, type);
}
Value encodeQueueTypes(std::vector<game::QueueType> const& types) {
    return DefaultForm<std::vector<game::QueueType>>{}.encode(types);
}
bool decodeQueueTypes(Value const& value, DecodeContext& context, std::vector<game::QueueType>& types) {
    return DefaultForm<std::vector<game::QueueType>>{}.decode(value, context, types);
}
Value encodeQueueItems(std::vector<game::QueueItem> const& items) { return kQueueItems.encode(items); }
bool decodeQueueItems(Value const& value, DecodeContext& context, std::vector<game::QueueItem>& items) {
    return kQueueItems.decode(value, context, items);
}

// Built on the first call and alive until the program ends, which lets demandListForm hand out a
// pointer to it.
NameTable const& demandListNames() noexcept {
    static NameTable const table{kDemandLists, "a", "demand list"};
    return table;
}

Value encodeDemandList(std::uint8_t list) { return nameValue(demandListNames(), list); }

bool decodeDemandList(Value const& value, DecodeContext& context, std::uint8_t& list) {
    return decodeName(value, context, demandListNames(), list);
}

// Encoding has no way to report an error, so text that does not parse, or parses to something else
// such as [1,2], becomes the empty map.
Value encodeModArguments(std::string const& arguments) {
    if (arguments.empty()) return Value(Value::Map{});
    auto read = script::parseJson(arguments, script::kMaxValueDepth);
    if (!read || !read.value().isMap()) return Value(Value::Map{});
    return std::move(read).value();
}

// The stored text is replaced only once the whole map has been accepted; a refusal leaves the old
// text as it was. For example, {"n": 3} is stored as {"n":3}.
bool decodeModArguments(Value const& value, DecodeContext& context, std::string& arguments) {
    if (value.isNull()) {
        arguments.clear();
        return true;
    }
    if (!value.isMap()) return context.fail("expected a map of the order's arguments");
    // An empty map is stored like null, as empty text, so having no arguments has a single stored
    // form.
    if (value.map().empty()) {
        arguments.clear();
        return true;
    }
    // The stored text is read back with the JSON reader's own depth limit:
    // a deeper map would come back as no arguments at all.
    if (deeperThan(value, 0, script::kMaxValueDepth)) return context.fail(std::string(kNotPlain));
    // Writing can still fail after the depth check, for instance on text that is not UTF-8, and is
    // refused with the same message.
    auto written = script::toJson(value, false);
    if (!written) return context.fail(std::string(kNotPlain));
    arguments = std::move(written).value();
    return true;
}

}  // namespace vastrel::sdk
