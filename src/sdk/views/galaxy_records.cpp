// The view's systems and space objects. A system the perspective has not
// explored shows only where it lies and what the empire itself keeps on it
// (claims, avoidance, its note); its objects are not listed. A warp point
// names where it leads only once that system is explored. Knowledge lists
// are read through their bounds-checked accessors: a state from a file may
// hold shorter ones.
#include "sdk/views/view_sections.h"

#include "game/names/model_names.h"
#include "game/numbers/add_to_double.h"
#include "sdk/codec/map_writer.h"
#include "sdk/views/query_records.h"
#include "sdk/views/view_writers.h"

#include <algorithm>

namespace vastrel::sdk {
namespace {

// Both constants equal the number of addValue calls in the function that uses them: 14 in
// systemRecord and 20 in objectRecord. A key added or dropped there needs its constant changed
// with it.
constexpr std::size_t kSystemKeys = 14;
constexpr std::size_t kObjectKeys = 20;

// Without an own empire nothing counts as explored. The null test must come first, because the
// knowledge is read through the pointer.
bool explores(game::Empire const* empire, game::SystemId system) noexcept {
    return empire != nullptr && empire->knowledge.hasExplored(system);
}

// Decides whether the perspective may read a system's contents. The whole view passes even with no
// own empire, so this can be true where explores is false.
bool knows(SnapshotContext const& context, game::SystemId system) noexcept {
    return context.whole || explores(context.ownEmpire, system);
}

bool holds(std::vector<game::SystemId> const& systems, game::SystemId system) {
    return std::find(systems.begin(), systems.end(), system) != systems.end();
}

bool hasPlanetValues(std::uint8_t kind) noexcept {
    return kind == game::kObjectPlanet || kind == game::kObjectAsteroidField;
}

}  // namespace

// Builds one system's map. All keys are written whatever is known; known only decides between a
// value and null. The caller supplies claimedBy, because finding it takes a pass over all empires
// (see systemList).
Value systemRecord(SnapshotContext& context, game::System const& system, Value claimedBy) {
    game::Empire const* const me = context.ownEmpire;
    bool const known = knows(context, system.id);
    auto const index = static_cast<std::uint32_t>(system.id.value);
    std::string note;
    // A missing note becomes an empty string. An id of -1, cast to unsigned, would be 4294967295
    // and fail the same size test.
    if (me != nullptr && index < me->knowledge.notes.size()) note = me->knowledge.notes[index];

    MapWriter map(kSystemKeys);
    map.addValue("id", idValue(index));
    map.addValue("name", known ? Value(system.name) : Value());
    map.addValue("position", Value(Value::Map{
                                 script::Entry{"x", Value(system.x)},
                                 script::Entry{"y", Value(system.y)},
                             }));
    // Asks explores rather than knows: a whole view without an own empire names the system and
    // still reports it as unexplored.
    map.addValue("explored", Value(explores(me, system.id)));
    map.addValue("present", Value(me != nullptr && me->knowledge.hasInView(system.id)));
    map.addValue("last_seen",
                 Value(me != nullptr ? static_cast<std::uint32_t>(me->knowledge.lastSeen(system.id)) : 0U));
    map.addValue("type", known ? idValue(static_cast<std::uint32_t>(system.type)) : Value());
    map.addValue("physical_type", known ? Value(system.physical_type) : Value());
    map.addValue("abilities", known ? encodeAbilities(system.abilities) : Value());
    // Null says that the objects are not known, which differs from an explored system whose list
    // is empty.
    map.addValue("objects", known ? idList(system.objects) : Value());
    map.addValue("avoid", Value(me != nullptr && holds(me->systems_to_avoid, system.id)));
    map.addValue("claimed", Value(me != nullptr && holds(me->claimed_systems, system.id)));
    map.addValue("note", Value(std::move(note)));
    map.addValue("claimed_by", std::move(claimedBy));
    return std::move(map).finish();
}

Value systemList(SnapshotContext& context) {
    game::GameState const& state = *context.state;
    std::size_t const count = state.galaxy.systems.size();
    // Claims are gathered once, empire by empire; ids that name no system
    // are passed over.
    std::vector<Value::List> claims(count);
    // Turns the lists kept per empire into lists per system. If empires 0 and 2 both claim system
    // 5, claims[5] ends as [0, 2], in the order of state.empires.
    for (game::Empire const& empire : state.empires) {
        for (game::SystemId const system : empire.claimed_systems) {
            auto const index = static_cast<std::uint32_t>(system.value);
            if (index >= count) continue;
            claims[index].push_back(idValue(static_cast<std::uint32_t>(empire.id.value)));
        }
    }
    Value::List list;
    list.reserve(count);
    // claims is filled by system id and read here by position, so the two match only while each
    // system stands at the index of its id. Each inner list is moved out once and not read again.
    for (std::size_t i = 0; i < count; ++i)
        list.push_back(systemRecord(context, state.galaxy.systems[i], Value(std::move(claims[i]))));
    return Value(std::move(list));
}

// Builds one object's map, with the same keys for every kind. It does not test whether the
// object's own system is explored; objectList does that before calling.
Value objectRecord(SnapshotContext& context, game::Object const& object) {
    game::GameState const& state = *context.state;
    game::Empire const* const me = context.ownEmpire;
    bool const warpPoint = object.kind == game::kObjectWarpPoint;
    bool const planetLike = hasPlanetValues(object.kind);

    Value destination;
    Value destinationSystem;
    Value linkKnown;
    if (warpPoint) {
        // link_known and destination are decided separately. If the empire knows the link but has
        // not explored the far system, this is true while both destination keys stay null.
        linkKnown = Value(context.whole || (me != nullptr && state.knowsWarpLink(me->id, object.id)));
        auto const far = static_cast<std::uint32_t>(object.destination.value);
        if (far < state.galaxy.objects.size()) {
            game::SystemId const farSystem = state.galaxy.objects[far].system;
            if (knows(context, farSystem)) {
                destination = idValue(far);
                destinationSystem = idValue(static_cast<std::uint32_t>(farSystem.value));
            }
        }
    }
    Value colony;
    auto const slot = static_cast<std::uint32_t>(object.id.value);
    // state.colonies is indexed by object id, and a slot may be empty. The colony key holds the
    // owner's id and stays null when the slot is empty or past the end.
    if (slot < state.colonies.size() && state.colonies[slot])
        colony = idValue(static_cast<std::uint32_t>(state.colonies[slot]->owner.value));

    MapWriter map(kObjectKeys);
    map.addValue("id", idValue(slot));
    map.addValue("kind", nameValue(objectKindNames(), object.kind));
    map.addValue("system", idValue(static_cast<std::uint32_t>(object.system.value)));
    map.addValue("sector", sectorValue(object.sector));
    // The warp point's name is asked for by empire id, so a view without an own empire falls back
    // to the stored name.
    map.addValue("name", warpPoint && me != nullptr ? Value(state.warpPointName(me->id, object.id)) : Value(object.name));
    map.addValue("sector_type", Value(static_cast<std::uint32_t>(object.sector_type)));
    map.addValue("abilities", encodeAbilities(object.abilities));
    map.addValue("size", Value(object.size));
    map.addValue("surface", Value(object.surface));
    map.addValue("atmosphere", Value(object.atmosphere));
    map.addValue("conditions", planetLike ? Value(game::percentOfDouble(object.conditions)) : Value());
    map.addValue("conditions_band",
                 planetLike ? nameValue(conditionsBandNames(),
                                        static_cast<std::size_t>(game::conditionsLevel(object.conditions)))
                            : Value());
    map.addValue("value", planetLike ? Value(Value::Map{
                                           script::Entry{"minerals", Value(object.minerals)},
                                           script::Entry{"organics", Value(object.organics)},
                                           script::Entry{"radioactives", Value(object.radioactives)},
                                       })
                                     : Value());
    map.addValue("star_age", Value(object.star_age));
    map.addValue("star_color", Value(object.star_color));
    map.addValue("star_luminosity", Value(object.star_luminosity));
    map.addValue("destination", std::move(destination));
    map.addValue("destination_system", std::move(destinationSystem));
    map.addValue("link_known", std::move(linkKnown));
    map.addValue("colony", std::move(colony));
    return std::move(map).finish();
}

// Walks the systems' object lists instead of galaxy.objects, so the result is grouped by system
// and an object in no system's list does not appear. Ids past the end of galaxy.objects are passed
// over.
Value objectList(SnapshotContext& context) {
    game::GameState const& state = *context.state;
    Value::List list;
    for (game::System const& system : state.galaxy.systems) {
        if (!knows(context, system.id)) continue;
        for (game::ObjectId const id : system.objects) {
            auto const index = static_cast<std::uint32_t>(id.value);
            if (index < state.galaxy.objects.size()) list.push_back(objectRecord(context, state.galaxy.objects[index]));
        }
    }
    return Value(std::move(list));
}

}  // namespace vastrel::sdk
