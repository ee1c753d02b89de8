/*
 * Builds the script view of a game: the whole of it, one named section, or one object by id. Each
 * public read makes a fresh SnapshotContext from the perspective and hands it to the list and
 * record writers, which share it. The context also gathers marks for the designs in use, so
 * designList has to run after colonyList and vehicleList. Single reads give null for an unknown
 * kind or id and for an object the perspective may not read, without telling these cases apart.
 */
#include "sdk/views/snapshot.h"

#include "game/queries/unit_stacks.h"
#include "sdk/codec/message_codec.h"
#include "sdk/codec/value_forms.h"
#include "sdk/views/view_sections.h"

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

namespace vastrel::sdk {
namespace {

using script::Entry;

// The null test matters for spectators: an owner value of -1 casts to 0xFFFFFFFF, the very id a
// spectator can have, and would otherwise match.
bool ownedBy(game::EmpireId owner, SnapshotContext const& context) {
    return context.ownEmpire != nullptr && static_cast<std::uint32_t>(owner.value) == context.empire;
}

// The record of `list` (sorted by id) whose id is `id`.
template <typename Record, typename IdType>
Record const* findById(std::vector<Record> const& list, IdType id) {
    // A binary search, so it finds records reliably only while the list is sorted by ascending id.
    // The result points into the state's list and is not a copy.
    auto const found = std::lower_bound(list.begin(), list.end(), id,
                                        [](Record const& record, IdType wanted) { return record.id < wanted; });
    if (found == list.end() || found->id != id) return nullptr;
    return &*found;
}

Value readFleet(SnapshotContext& context, std::uint32_t id) {
    game::Fleet const* fleet = findById(context.state->fleets, game::FleetId{static_cast<std::int32_t>(id)});
    // Applies the same ownership rule as fleetList, so a fleet left out of the list cannot be read
    // by its id either.
    if (fleet == nullptr || (!context.whole && !ownedBy(fleet->owner, context))) return Value();
    return fleetRecord(context, *fleet);
}

Value readVehicle(SnapshotContext& context, std::uint32_t id) {
    game::Vehicle const* vehicle = findById(context.state->vehicles, game::VehicleId{static_cast<std::int32_t>(id)});
    // There is no ownership test: any vehicle in the context's state may be read. Only the empty
    // ones are held back, and only when the option asks for it, as in vehicleList.
    if (vehicle == nullptr || (context.skipEmptyVehicles && vehicle->count <= 0)) return Value();
    return vehicleRecord(context, *vehicle);
}

Value readMessage(SnapshotContext const& context, std::uint32_t id) {
    for (game::Message const& message : context.state->messages) {
        // Message ids are searched one by one, and a message that matches but may not be read does
        // not end the search, so a later one with the same id can still be returned.
        if (static_cast<std::uint32_t>(message.id) != id) continue;
        if (context.whole || ownedBy(message.from_empire, context) || ownedBy(message.to_empire, context))
            return encodeMessage(message);
    }
    return Value();
}

Value readSystem(SnapshotContext& context, std::uint32_t id) {
    auto const& systems = context.state->galaxy.systems;
    if (id >= systems.size()) return Value();
    game::System const& system = systems[id];
    Value::List claimants;
    // Claimants come out in the order of the state's empires, and an empire is listed at most once
    // even if its own list repeats the system.
    for (game::Empire const& empire : context.state->empires) {
        // A state from a file may hold the list unsorted.
        if (std::find(empire.claimed_systems.begin(), empire.claimed_systems.end(), system.id) !=
            empire.claimed_systems.end())
            claimants.push_back(idValue(static_cast<std::uint32_t>(empire.id.value)));
    }
    return systemRecord(context, system, Value(std::move(claimants)));
}

Value readSpaceObject(SnapshotContext& context, std::uint32_t id) {
    auto const& objects = context.state->galaxy.objects;
    auto const& systems = context.state->galaxy.systems;
    if (id >= objects.size()) return Value();
    game::Object const& object = objects[id];
    auto const system = static_cast<std::uint32_t>(object.system.value);
    // A negative system value turns into a huge unsigned one, so this single comparison also
    // rejects objects that lie in no system.
    if (system >= systems.size()) return Value();
    auto const& listed = systems[system].objects;
    // Being in the object table is not enough: the system must list the object too, or the read
    // gives null.
    if (std::find(listed.begin(), listed.end(), object.id) == listed.end()) return Value();
    // Outside a whole view an object is readable only in a system the empire has explored, so a
    // spectator gets null for each one.
    if (!context.whole && (context.ownEmpire == nullptr || !context.ownEmpire->knowledge.hasExplored(object.system)))
        return Value();
    return objectRecord(context, object);
}

Value readColony(SnapshotContext& context, std::uint32_t id) {
    auto const& slots = context.state->colonies;
    // The id is an index into slots that may be empty, so both the range and the slot are tested
    // before it is read.
    if (id >= slots.size() || !slots[id]) return Value();
    return colonyRecord(context, *slots[id]);
}

Value readDesign(SnapshotContext& context, std::uint32_t id) {
    auto const& designs = context.state->designs;
    if (id >= designs.size()) return Value();
    game::Design const& design = designs[id];
    // The marks play no part here, as the context is new and no list has been built. Ownership and
    // the empire's seen designs decide alone, and without an empire the answer is null.
    if (!context.whole) {
        if (context.ownEmpire == nullptr) return Value();
        if (!ownedBy(design.owner, context) &&
            !context.ownEmpire->knowledge.hasSeenDesign(static_cast<std::int32_t>(id)))
            return Value();
    }
    return designRecord(context, design);
}

// The sections of the view, by name, as the frame writes them.
Value sectionOf(SnapshotContext& context, std::string_view name) {
    if (name == "game") return gameSection(context);
    if (name == "my") return mySection(context);
    if (name == "empires") return empireList(context);
    if (name == "systems") return systemList(context);
    if (name == "objects") return objectList(context);
    if (name == "messages") return messageList(context);
    if (name == "battles") return battleList(context);
    if (name == "log") return logList(context.ownEmpire);
    if (name == "colonies") return colonyList(context);
    if (name == "vehicles") return vehicleList(context);
    if (name == "fleets") return fleetList(context);
    // Both lists are built for their marks alone and then dropped, so reading this section costs
    // about as much as reading all three.
    if (name == "designs") {
        // The listed records mark the designs they use.
        (void)colonyList(context);
        (void)vehicleList(context);
        return designList(context);
    }
    return Value();
}

}  // namespace

// Empty slots are skipped, so a colony's place in the list is not its id.
Value colonyList(SnapshotContext& context) {
    Value::List list;
    for (std::optional<game::Colony> const& slot : context.state->colonies)
        if (slot) list.push_back(colonyRecord(context, *slot));
    return Value(std::move(list));
}

Value vehicleList(SnapshotContext& context) {
    Value::List list;
    list.reserve(context.state->vehicles.size());
    for (game::Vehicle const& vehicle : context.state->vehicles) {
        // A skipped vehicle never reaches vehicleRecord, so it leaves no mark through this list.
        if (context.skipEmptyVehicles && vehicle.count <= 0) continue;
        list.push_back(vehicleRecord(context, vehicle));
    }
    return Value(std::move(list));
}

Value fleetList(SnapshotContext& context) {
    Value::List list;
    for (game::Fleet const& fleet : context.state->fleets)
        if (context.whole || ownedBy(fleet.owner, context)) list.push_back(fleetRecord(context, fleet));
    return Value(std::move(list));
}

// Adds the designs known from the empires' lists to the marks already in the context, then writes
// the marked ones. A whole view takes the designs of every empire; an empire's view takes its own
// and those it has seen; a spectator starts with neither.
Value designList(SnapshotContext& context) {
    if (context.whole) {
        for (game::Empire const& empire : context.state->empires)
            for (std::int32_t const design : empire.designs) context.markListed(design);
    } else if (context.ownEmpire != nullptr) {
        for (std::int32_t const design : context.ownEmpire->designs) context.markListed(design);
        for (game::SeenDesign const& seen : context.ownEmpire->knowledge.seen_designs) context.markListed(seen.design);
    }
    if (!context.whole) {
        // Vehicles of others reveal the designs of their stacks. A spectator owns nothing, so for
        // it no vehicle is skipped here.
        for (game::Vehicle const& vehicle : context.state->vehicles) {
            if (ownedBy(vehicle.owner, context)) continue;
            for (game::UnitStack const& stack : game::unitStacks(vehicle)) context.markKnown(stack.design);
        }
    }
    Value::List list;
    auto const& designs = context.state->designs;
    // Walking the table by index writes a design once however often it was marked, in table order.
    // It needs listedDesigns to have an entry for each design of the state.
    for (std::size_t i = 0; i < designs.size(); ++i)
        if (context.listedDesigns[i]) list.push_back(designRecord(context, designs[i]));
    return Value(std::move(list));
}

Value snapshot(Perspective const& perspective) {
    SnapshotContext context(perspective);
    // These lists are built ahead of the map because their order of building differs from the
    // order of keys: the designs need the marks left by colonies and vehicles. Moving designList
    // up would drop designs known only through those records.
    Value colonies = colonyList(context);
    Value vehicles = vehicleList(context);
    Value fleets = fleetList(context);
    Value designs = designList(context);
    Value::Map view;
    view.reserve(15);
    view.push_back(Entry{"api", Value(kViewApi)});
    view.push_back(Entry{"empire", idValue(context.empire)});
    view.push_back(Entry{"whole", Value(context.whole)});
    view.push_back(Entry{"game", gameSection(context)});
    view.push_back(Entry{"my", mySection(context)});
    view.push_back(Entry{"empires", empireList(context)});
    view.push_back(Entry{"systems", systemList(context)});
    view.push_back(Entry{"objects", objectList(context)});
    view.push_back(Entry{"colonies", std::move(colonies)});
    view.push_back(Entry{"vehicles", std::move(vehicles)});
    view.push_back(Entry{"fleets", std::move(fleets)});
    view.push_back(Entry{"designs", std::move(designs)});
    view.push_back(Entry{"messages", messageList(context)});
    view.push_back(Entry{"log", logList(context.ownEmpire)});
    view.push_back(Entry{"battles", battleList(context)});
    return Value(std::move(view));
}

Value snapshot(game::Rules const& rules, game::GameState const& state, std::uint32_t empire,
               Perspective::Options options) {
    // The temporary perspective, and with it any reduced state it built, lives until the inner
    // call has returned, so the context's pointers hold throughout.
    return snapshot(Perspective(rules, state, empire, options));
}

// Nothing carries over between calls, so each section must gather what it depends on itself, as
// "designs" does.
Value readSection(Perspective const& perspective, std::string_view name) {
    SnapshotContext context(perspective);
    return sectionOf(context, name);
}

Value readObject(Perspective const& perspective, std::string_view kind, std::uint64_t id) {
    // Refused before narrowing, since the cast would wrap: 0x100000005 would become 5 and read
    // some other object.
    if (id > 0xFFFFFFFFULL) return Value();
    auto const id32 = static_cast<std::uint32_t>(id);
    SnapshotContext context(perspective);
    if (kind == "fleet") return readFleet(context, id32);
    if (kind == "vehicle") return readVehicle(context, id32);
    if (kind == "message") return readMessage(context, id32);
    // The id is the index in the state's empires, and any empire may be asked for; what its record
    // shows is left to empireRecord.
    if (kind == "empire") {
        if (id32 >= context.state->empires.size()) return Value();
        return empireRecord(context, context.state->empires[id32]);
    }
    if (kind == "system") return readSystem(context, id32);
    if (kind == "object") return readSpaceObject(context, id32);
    if (kind == "colony") return readColony(context, id32);
    if (kind == "design") return readDesign(context, id32);
    return Value();
}

// Writes the vehicle it is given without looking it up or applying the ownership or empty-vehicle
// filters, so the caller decides whether it may be shown.
Value vehicleValue(Perspective const& perspective, game::Vehicle const& vehicle) {
    SnapshotContext context(perspective);
    return vehicleRecord(context, vehicle);
}

}  // namespace vastrel::sdk
