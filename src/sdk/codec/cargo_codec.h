#pragma once
// The records of the jettison and queue type commands, which the view's
// cargo, population and queue types share: population groups, unit stacks,
// queue types and lists of queue items; the demand list names; the
// arguments of a mod's order.

#include "game/model/cargo.h"
#include "game/model/construction_queue.h"
#include "game/model/empire.h"
#include "script/value.h"
#include "sdk/codec/decode_context.h"
#include "sdk/codec/value_forms.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::sdk {

// "race" (an empire id) and "millions".
[[nodiscard]] Value encodePopulationGroup(game::PopulationGroup const& group);
bool decodePopulationGroup(Value const& value, DecodeContext& context, game::PopulationGroup& group);
[[nodiscard]] Value encodePopulation(game::PopulationGroups const& population);
bool decodePopulation(Value const& value, DecodeContext& context, game::PopulationGroups& population);

// "design" and "count".
[[nodiscard]] Value encodeUnitStack(game::UnitStack const& stack);
bool decodeUnitStack(Value const& value, DecodeContext& context, game::UnitStack& stack);
[[nodiscard]] Value encodeUnitStacks(game::UnitStacks const& stacks);
bool decodeUnitStacks(Value const& value, DecodeContext& context, game::UnitStacks& stacks);

// "name" and "items"; each item from the interface's new item (facility 0).
[[nodiscard]] Value encodeQueueType(game::QueueType const& type);
bool decodeQueueType(Value const& value, DecodeContext& context, game::QueueType& type);
[[nodiscard]] Value encodeQueueTypes(std::vector<game::QueueType> const& types);
bool decodeQueueTypes(Value const& value, DecodeContext& context, std::vector<game::QueueType>& types);
[[nodiscard]] Value encodeQueueItems(std::vector<game::QueueItem> const& items);
bool decodeQueueItems(Value const& value, DecodeContext& context, std::vector<game::QueueItem>& items);

// "war", "break", "peace" by the kDemandList... numbers.
[[nodiscard]] NameTable const& demandListNames() noexcept;
[[nodiscard]] Value encodeDemandList(std::uint8_t list);
bool decodeDemandList(Value const& value, DecodeContext& context, std::uint8_t& list);

// A mod order's arguments: stored as empty text or the compact JSON text of
// a map, carried as the map. Text that does not read back as a map encodes
// as the empty map.
[[nodiscard]] Value encodeModArguments(std::string const& arguments);
// Null and the empty map store the empty text; another map its JSON text,
// provided it reads back whole (no deeper than the JSON reader takes and
// every text UTF-8); anything else is refused.
bool decodeModArguments(Value const& value, DecodeContext& context, std::string& arguments);

struct PopulationGroupForm {
    bool decode(Value const& value, DecodeContext& context, game::PopulationGroup& group) const {
        return decodePopulationGroup(value, context, group);
    }
    [[nodiscard]] Value encode(game::PopulationGroup const& group) const { return encodePopulationGroup(group); }
};

struct UnitStackForm {
    bool decode(Value const& value, DecodeContext& context, game::UnitStack& stack) const {
        return decodeUnitStack(value, context, stack);
    }
    [[nodiscard]] Value encode(game::UnitStack const& stack) const { return encodeUnitStack(stack); }
};

struct QueueTypeForm {
    bool decode(Value const& value, DecodeContext& context, game::QueueType& type) const {
        return decodeQueueType(value, context, type);
    }
    [[nodiscard]] Value encode(game::QueueType const& type) const { return encodeQueueType(type); }
};

struct ModArgumentsForm {
    bool decode(Value const& value, DecodeContext& context, std::string& arguments) const {
        return decodeModArguments(value, context, arguments);
    }
    [[nodiscard]] Value encode(std::string const& arguments) const { return encodeModArguments(arguments); }
};

inline NameForm demandListForm() { return NameForm{&demandListNames()}; }

template <>
struct FormFor<game::PopulationGroup> {
    using type = PopulationGroupForm;
};
template <>
struct FormFor<game::UnitStack> {
    using type = UnitStackForm;
};
template <>
struct FormFor<game::QueueType> {
    using type = QueueTypeForm;
};

}  // namespace vastrel::sdk
