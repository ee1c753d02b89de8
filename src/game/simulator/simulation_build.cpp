// Building the simulation: the real game copied whole, then a system, one
// empire per side and the set-up's planets, vehicles and fleets added through
// the state's own primitives so the copy stays a valid game.

#include "game/simulator/simulation.h"

#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>

namespace vastrel::game::combat {
namespace {

// Where each of the first eight sides comes from, as an offset from the
// battle's sector.
constexpr std::array<std::pair<int, int>, 8> kArrivalOffsets{{
    {0, -1}, {0, 1}, {-1, 0}, {1, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1},
}};

// Walks the colonies in index order and returns the first one of this empire whose homeworld mark
// is set, or null when it has none. The pointer leads into state.colonies, so it holds only until
// that list changes.
Colony const* firstHomeworld(GameState const& state, EmpireId empire) {
    for (std::optional<Colony> const& colony : state.colonies) {
        if (colony && colony->owner == empire && colony->homeworld != 0) return &*colony;
    }
    return nullptr;
}

// Tries three sources in turn: the system the empire names as its home, then the system of its
// first homeworld, then the first system of the galaxy. An empty galaxy gives type 0.
std::int32_t simulatorSystemType(GameState const& state, EmpireId empire) {
    SystemId home;
    if (Empire const* const owner = state.findEmpire(empire); owner != nullptr && state.findSystem(owner->home_system))
        home = owner->home_system;
    // Still none when the empire is unknown or names a system that does not exist, so a stale
    // home_system falls through to the homeworld search.
    if (home.isNone()) {
        if (Colony const* const colony = firstHomeworld(state, empire)) {
            if (Object const* const planet = state.findObject(colony->planet)) home = planet->system;
        }
    }
    if (System const* const system = state.findSystem(home)) return system->type;
    return state.galaxy.systems.empty() ? 0 : state.galaxy.systems.front().type;
}

// The empire a side is copied from: the owner named by its first item that
// names one (a neutral sample planet names none), else the player's.
EmpireId templateOf(GameState const& state, SimulatorSetup const& setup, std::int32_t side) {
    for (SimulatorItem const& item : setup.items) {
        if (item.side != side) continue;
        if (item.kind == kSimulatorPlanet) {
            Colony const* const colony = state.findColony(item.object);
            // A planet without a colony says nothing about the side, so the search moves on to the
            // next item. With a bare planet first and an enemy colony second, the enemy is the
            // template.
            if (colony == nullptr) continue;
            if (state.findEmpire(colony->owner) != nullptr) return colony->owner;
            // A colony whose owner cannot be found ends the search, and the side falls back to the
            // set-up's own empire instead of trying later items.
            break;
        }
        Design const* const design = detail::designOf(state, item.design);
        if (design != nullptr && state.findEmpire(design->owner) != nullptr) return design->owner;
        // Likewise the side's first vehicle item settles the matter even when its design or owner
        // is unknown; later items are not consulted.
        break;
    }
    return setup.empire;
}

// Keeps at most one group per race by adding to an existing group, with a sum that saturates
// instead of overflowing. Amounts of zero or less add nothing, so no empty group is made.
void addPeople(PopulationGroups& groups, EmpireId race, std::int64_t amount) {
    if (amount <= 0) return;
    for (PopulationGroup& group : groups) {
        if (group.race == race) {
            group.amount = saturatingAdd(group.amount, amount);
            return;
        }
    }
    groups.push_back(PopulationGroup{race, amount});
}

// One build from start to end, driven by run(). The set-up and the real game are only read; all
// changes go into simulation.state. The steps share sideEmpires, itemVehicles and itemObjects, so
// they depend on order: empires must exist before planets and vehicles can be given owners, every
// item must be placed before arrival directions and fleets are worked out, and items are handled
// in set-up order because later units may join earlier groups.
struct Build {
    Rules const& rules;
    GameState const& real;
    SimulatorSetup const& setup;
    Simulation& simulation;
    // Refers to the state inside the simulation, not to a copy of it. Its initialiser reads
    // simulation, so it has to stay declared after that member.
    GameState& state = simulation.state;

    // Turns a side index into the id of its new empire. There is no range check: the side must be
    // valid and addEmpires must have run.
    [[nodiscard]] EmpireId sideEmpire(std::int32_t side) const {
        return simulation.sideEmpires[static_cast<std::size_t>(side)];
    }

    [[nodiscard]] PopulationGroups people(SimulatorItem const& item) const {
        PopulationGroups groups;
        for (SimulatorPeople const& entry : item.people) {
            // People given by side take the race of that side's new empire; an entry with an
            // out-of-range side, such as -1, uses raceEmpire as it stands. Two entries of 50 and
            // 30 for side 0 end up as one group of 80.
            EmpireId const race = entry.side >= 0 && static_cast<std::size_t>(entry.side) < simulation.sideEmpires.size()
                                      ? sideEmpire(entry.side)
                                      : entry.raceEmpire;
            addPeople(groups, race, entry.amount);
        }
        return groups;
    }

    // Rewrites each stack to the side's own copy of its design, since vehicles and colonies of the
    // new empire should not refer to real designs. Stacks with no units or an unknown design are
    // dropped.
    UnitStacks units(SimulationBuilder& builder, std::int32_t side, UnitStacks const& from) {
        UnitStacks copied;
        for (UnitStack const& stack : from) {
            std::int32_t const design = stack.count > 0 ? builder.copyDesign(side, stack.design) : -1;
            if (design >= 0) copied.push_back(UnitStack{design, stack.count});
        }
        return copied;
    }

    // Takes the interference and disruption from the sector of the player's first homeworld,
    // because the battle's own sector is new. Without a homeworld, or with its planet missing,
    // both values stay 0.
    void homeSector() {
        Colony const* const colony = firstHomeworld(state, setup.empire);
        Object const* const planet = colony == nullptr ? nullptr : state.findObject(colony->planet);
        if (planet == nullptr) return;
        simulation.sensorInterference = state.sectorSensorInterference(planet->location());
        simulation.shieldDisruption = state.sectorShieldDisruption(planet->location());
    }

    void addSystem() {
        System system;
        // The id is the list's size before the append, so it is also the system's index. With 40
        // systems, the new one gets id 40 at index 40.
        system.id = SystemId{static_cast<std::int32_t>(state.galaxy.systems.size())};
        system.name = kSimulatorSystemName;
        system.physical_type = "Normal";
        system.type = simulatorSystemType(state, setup.empire);
        simulation.location = Location{system.id, kSimulatorSector};
        state.galaxy.systems.edit().push_back(std::move(system));
    }

    std::vector<EmpireId> addEmpires() {
        std::vector<EmpireId> templates;
        for (std::size_t i = 0; i < setup.sides.size(); ++i) {
            SimulatorSide const& side = setup.sides[i];
            EmpireId const from = templateOf(real, setup, static_cast<std::int32_t>(i));
            templates.push_back(from);
            // Points into state.empires, which the append at the end of this loop may move. The
            // empire is therefore copied by value at once and looked up afresh for each side.
            Empire const* const source = state.findEmpire(from);
            Empire made = source != nullptr ? *source : Empire{};
            // As with systems, the id equals the index the empire will get. In a game of 5
            // empires, three sides become empires 5, 6 and 7, and other code here indexes
            // state.empires by that value.
            made.id = EmpireId{static_cast<std::int32_t>(state.empires.size())};
            made.name = side.name.empty() ? fmt::format("Side {}", i + 1) : side.name;
            made.kind = side.computerControl ? kEmpireComputer : kEmpireHuman;
            made.alive = 1;
            made.color = empireColor(i);
            // The copy starts with no designs and gains only those its items bring in through
            // copyDesign. Its strategies are kept, which lets copyStrategy leave indices into the
            // template's list unchanged.
            made.designs.clear();
            made.turn_log.clear();
            made.history.clear();
            made.claimed_systems.clear();
            simulation.sideEmpires.push_back(made.id);
            // Only sides without computer control get a window; if all sides are computer
            // controlled the list stays empty, which startSimulatedBattle needs for watching.
            if (!side.computerControl) simulation.windowSides.push_back(made.id);
            state.empires.push_back(std::move(made));
        }
        return templates;
    }

    // Needs both the new system and the new empires in place, since it sizes relations by the
    // number of empires and knowledge by the number of systems. The lists copied from the real
    // game are too short for the added entries. They are only ever lengthened, so existing entries
    // survive.
    void meetAtWar() {
        std::size_t const empires = state.empires.size();
        std::size_t const systems = state.galaxy.systems.size();
        for (Empire& empire : state.empires) {
            if (empire.relations.size() < empires) empire.relations.resize(empires);
            EmpireKnowledge& known = empire.knowledge;
            if (known.systems_explored.size() < systems) known.systems_explored.resize(systems, 0);
            if (known.systems_present.size() < systems) known.systems_present.resize(systems, 0);
            if (known.last_seen.size() < systems) known.last_seen.resize(systems, 0);
            if (known.notes.size() < systems) known.notes.edit().resize(systems);
        }
        for (EmpireId const a : simulation.sideEmpires) {
            for (EmpireId const b : simulation.sideEmpires) {
                // The loops visit each ordered pair, so war is set in both directions: with sides
                // A and B, both A to B and B to A. Relations with the real game's empires are left
                // as copied.
                if (a == b) continue;
                Relation& toward = state.empires[static_cast<std::size_t>(a.value)].relations[static_cast<std::size_t>(b.value)];
                toward.contact = 1;
                toward.treaty = static_cast<std::uint8_t>(Treaty::War);
            }
        }
    }

    void addPlanet(SimulationBuilder& builder, std::size_t index, SimulatorItem const& item) {
        Object const* const realObject = real.findObject(item.object);
        if (realObject == nullptr) return;
        Object copy = *realObject;
        copy.sector = kSimulatorSector;
        ObjectId const id = state.addObject(std::move(copy), simulation.location.system);
        // Recorded before the colony test, so a neutral planet also has an object in the
        // simulation while itemHasColony still reports false for it.
        simulation.itemObjects[index] = id;
        Colony const* const realColony = real.findColony(item.object);
        if (realColony == nullptr) return;
        EmpireId const owner = sideEmpire(item.side);
        // Starts from the whole real colony and then replaces what ties it to its old place, owner
        // and invasion. Any new field of Colony that holds such a tie needs resetting here too.
        Colony colony = *realColony;
        colony.planet = id;
        colony.owner = owner;
        colony.homeworld = 0;
        colony.militia = -1;
        colony.invader = EmpireId{};
        colony.landed_troops.clear();
        // The per-turn counters of the real colony mean nothing in a battle
        // that is fought outside the turn.
        colony.queue.emergency_turns = 0;
        colony.queue.slow_turns = 0;
        if (item.peopleEdited) {
            colony.population = people(item);
        } else {
            PopulationGroups ownRace;
            // Unedited people all become the side's own race, merged into one group: 300 of one
            // race and 200 of another turn into 500 of the owner's.
            for (PopulationGroup const& group : colony.population) addPeople(ownRace, owner, group.amount);
            colony.population = std::move(ownRace);
        }
        // The set-up's stacks count only once the cargo was edited; otherwise the colony's real
        // units are used. simulatorCargoUsed follows the same rule, so the check measures what is
        // placed here.
        colony.cargo.units = units(builder, item.side, item.cargoEdited ? item.cargoUnits : realColony->cargo.units);
        // Colonies are indexed by object id, so the slot for the new planet must exist by now; the
        // planet has to be added first.
        state.colonies[static_cast<std::size_t>(id.value)] = std::move(colony);
        // Planets fight by the first strategy of the player's empire, whoever owns them. For a
        // side copied from the player the index stays 0; for another side the strategy is appended
        // to its empire.
        std::int32_t const strategy = builder.copyStrategy(item.side, setup.empire, 0);
        auto const listed = std::find_if(simulation.planetStrategies.begin(), simulation.planetStrategies.end(),
                                         [owner](auto const& entry) { return entry.first == owner; });
        // One entry per empire is enough, so a side's second and later colonies add none.
        if (listed == simulation.planetStrategies.end()) simulation.planetStrategies.emplace_back(owner, strategy);
    }

    // The side's first group here of the same unit type, which a new item's
    // units join.
    Vehicle* groupToJoin(EmpireId owner, VehicleType type) {
        for (Vehicle& vehicle : state.vehicles) {
            // A group of a different design still matches as long as its vehicle type is the same.
            // The returned pointer leads into state.vehicles and must be used before another
            // vehicle is added.
            if (vehicle.owner == owner && vehicle.location == simulation.location && vehicle.count > 0 &&
                rules.vehicleType(state, vehicle) == type)
                return &vehicle;
        }
        return nullptr;
    }

    void addVehicles(SimulationBuilder& builder, std::size_t index, SimulatorItem const& item, std::int32_t number,
                     std::vector<std::vector<VehicleId>>& fleetMembers) {
        EmpireId const owner = sideEmpire(item.side);
        std::int32_t const design = builder.copyDesign(item.side, item.design);
        if (design < 0) return;
        Design const& copied = state.designs[static_cast<std::size_t>(design)];
        std::optional<VehicleType> const type = detail::designVehicleType(rules, state, design);
        bool const unit = type && isUnit(*type);
        std::vector<VehicleId>& made = simulation.itemVehicles[index];
        // Records a vehicle under its item and, if the item names a valid fleet, under that fleet.
        // The searches keep each id single in both lists, as several items can lead to the same
        // group. A fleet of -1 ends after the item's part.
        auto const note = [&](VehicleId id) {
            if (std::find(made.begin(), made.end(), id) == made.end()) made.push_back(id);
            if (item.fleet < 0 || static_cast<std::size_t>(item.fleet) >= fleetMembers.size()) return;
            std::vector<VehicleId>& members = fleetMembers[static_cast<std::size_t>(item.fleet)];
            if (std::find(members.begin(), members.end(), id) == members.end()) members.push_back(id);
        };
        // Drones are left out, so each drone item makes a group of its own. For the rest, an item
        // of 20 fighters followed by one of 30 on the same side makes one group, and both items
        // list the same vehicle id.
        if (unit && *type != VehicleType::Drone) {
            if (Vehicle* const group = groupToJoin(owner, *type)) {
                state.addUnits(*group, design, item.count);
                // Recomputed after the units are in, since the group's capacity is asked for as it
                // now stands.
                group->supply = rules.supplyCapacity(state, *group);
                note(group->id);
                return;
            }
        }
        // A unit item becomes one vehicle holding the whole count, a ship item one vehicle per
        // ship: 12 fighters make one group of 12, while 3 ships make three vehicles of count 1.
        std::int32_t const vehicles = unit ? 1 : item.count;
        for (std::int32_t i = 0; i < vehicles; ++i) {
            Vehicle vehicle;
            vehicle.owner = owner;
            vehicle.design = design;
            // A first number near the top of its range goes on past it.
            vehicle.name = unit ? copied.name : fmt::format("{} {:04}", copied.name, std::int64_t{number} + i);
            vehicle.location = simulation.location;
            vehicle.count = unit ? item.count : 1;
            if (unit) vehicle.stacks = {UnitStack{design, item.count}};
            vehicle.component_damage.assign(copied.entries.size(), 0);
            vehicle.built_turn = state.turn;
            vehicle.cargo.units = units(builder, item.side, item.cargoUnits);
            // Each ship of the item gets the full list of people, not a share of it. Unit groups
            // carry none.
            if (!unit) vehicle.cargo.population = people(item);
            vehicle.supply = rules.supplyCapacity(state, vehicle);
            note(state.addVehicle(std::move(vehicle)).id);
        }
    }

    // Sides that hold planets or bases fight from the middle; the others
    // arrive from their own direction.
    void arrivalDirections() {
        // Only the first eight sides have a direction; vehicles of later sides keep the previous
        // location they were made with.
        std::size_t const sides = std::min(setup.sides.size(), kArrivalOffsets.size());
        for (std::size_t side = 0; side < sides; ++side) {
            bool middle = false;
            for (std::size_t i = 0; i < setup.items.size() && !middle; ++i) {
                SimulatorItem const& item = setup.items[i];
                if (item.side != static_cast<std::int32_t>(side)) continue;
                // Planets are judged by the colony in the simulation, so a neutral planet does not
                // hold its side in the middle. Vehicles are judged by the real design, whose id
                // the item still carries.
                middle = item.kind == kSimulatorPlanet
                             ? simulation.itemHasColony(i)
                             : detail::designVehicleType(rules, real, item.design) == VehicleType::Base;
            }
            if (middle) continue;
            auto const [dx, dy] = kArrivalOffsets[side];
            Location from = simulation.location;
            // The battle's sector is (6, 6), so the sums stay between 5 and 7 and fit the narrow
            // type: side 0 comes from (6, 5) and side 4 from (5, 5). Moving the sector to an edge
            // would break this.
            from.sector.x = static_cast<std::uint8_t>(from.sector.x + dx);
            from.sector.y = static_cast<std::uint8_t>(from.sector.y + dy);
            EmpireId const owner = simulation.sideEmpires[side];
            for (Vehicle& vehicle : state.vehicles) {
                if (vehicle.owner != owner || vehicle.location != simulation.location) continue;
                vehicle.previous_location = from;
                vehicle.step_turn = state.turn;
            }
        }
    }

    void addFleets(std::vector<std::vector<VehicleId>> const& fleetMembers) {
        for (std::size_t i = 0; i < setup.fleets.size(); ++i) {
            SimulatorFleet const& wanted = setup.fleets[i];
            // Also guards the front() below: a fleet that no vehicle joined is not made at all.
            if (fleetMembers[i].empty()) continue;
            Fleet fleet;
            fleet.owner = sideEmpire(wanted.side);
            fleet.name = wanted.name.empty() ? fmt::format("Fleet {}", i + 1) : wanted.name;
            fleet.members = fleetMembers[i];
            // Members are in the order they were made, so the leader is the first vehicle of the
            // fleet's first item.
            fleet.chosen_leader = fleet.members.front();
            // The check does not test formations, so an index outside the rules falls back to 0
            // here.
            bool const knownFormation =
                wanted.formation >= 0 && static_cast<std::size_t>(wanted.formation) < rules.formations.size();
            fleet.formation = knownFormation ? wanted.formation : 0;
            fleet.strategy = wanted.strategy;
            FleetId const id = state.addFleet(std::move(fleet)).id;
            for (VehicleId const member : fleetMembers[i]) {
                // Membership is stored on both sides; the fleet's id is known only after addFleet,
                // so the vehicles are linked last.
                if (Vehicle* const vehicle = state.findVehicle(member)) vehicle->fleet = id;
            }
        }
    }

    void run() {
        state = real;
        // A seed of 0 keeps the random state copied from the real game; any other seed replaces
        // it, so the same set-up and game start from the same state.
        if (setup.seed != 0) state.random_state = RandomState::fromSeed(setup.seed);
        homeSector();
        addSystem();
        // The argument is evaluated before the constructor runs, so the side empires are already
        // there when the builder is first used.
        SimulationBuilder builder(simulation, addEmpires());
        meetAtWar();
        std::vector<std::int32_t> const numbers = simulatorShipNumbers(rules, real, setup);
        // Sized up front so that both lists can be indexed by item. Items that make nothing keep
        // an empty list and no object.
        simulation.itemVehicles.assign(setup.items.size(), {});
        simulation.itemObjects.assign(setup.items.size(), ObjectId{});
        std::vector<std::vector<VehicleId>> fleetMembers(setup.fleets.size());
        for (std::size_t i = 0; i < setup.items.size(); ++i) {
            SimulatorItem const& item = setup.items[i];
            if (item.kind == kSimulatorPlanet) {
                addPlanet(builder, i, item);
            } else {
                addVehicles(builder, i, item, numbers[i], fleetMembers);
            }
        }
        arrivalDirections();
        addFleets(fleetMembers);
    }
};

}  // namespace

bool Simulation::itemHasColony(std::size_t item) const noexcept {
    if (item >= itemObjects.size()) return false;
    ObjectId const object = itemObjects[item];
    return state.findObject(object) != nullptr && state.findColony(object) != nullptr;
}

SimulationBuilder::SimulationBuilder(Simulation& simulation, std::vector<EmpireId> templates)
    : simulation_(simulation), templates_(std::move(templates)) {}

// Keyed by side and design: two sides using design 7 get two copies, each mapped back to 7 in
// designMap, while a second use by the same side returns the first copy.
std::int32_t SimulationBuilder::copyDesign(std::int32_t side, std::int32_t realDesign) {
    auto const key = std::make_pair(side, realDesign);
    if (auto const found = designs_.find(key); found != designs_.end()) return found->second;
    GameState& state = simulation_.state;
    // Real ids can be looked up in the simulated state because it began as a full copy and designs
    // are only appended by this class, which leaves earlier indices alone.
    if (realDesign < 0 || static_cast<std::size_t>(realDesign) >= state.designs.size()) return -1;
    Design copy = state.designs[static_cast<std::size_t>(realDesign)];
    // Saved before the owner is overwritten: the strategy index belongs to the real owner's list
    // and must be looked up there.
    EmpireId const realOwner = copy.owner;
    copy.owner = simulation_.sideEmpires[static_cast<std::size_t>(side)];
    copy.strategy = copyStrategy(side, realOwner, copy.strategy);
    copy.obsolete = 0;
    copy.resetCounts();
    std::int32_t const id = state.addDesign(std::move(copy));
    designs_.emplace(key, id);
    simulation_.designMap.emplace_back(id, realDesign);
    return id;
}

std::int32_t SimulationBuilder::copyStrategy(std::int32_t side, EmpireId owner, std::int32_t index) {
    GameState& state = simulation_.state;
    Empire const* const from = state.findEmpire(owner);
    // A side's empire was copied along with its template's strategies, so the same index already
    // names the same strategy there.
    if (from == nullptr || owner == templates_[static_cast<std::size_t>(side)] || from->strategies.empty())
        return index;
    // Done before the key is made, so all out-of-range indices share the one copy of strategy 0.
    if (index < 0 || static_cast<std::size_t>(index) >= from->strategies.size()) index = 0;
    auto const key = std::make_tuple(side, owner.value, index);
    if (auto const found = strategies_.find(key); found != strategies_.end()) return found->second;
    Strategy const strategy = from->strategies[static_cast<std::size_t>(index)];
    Empire& target = state.empires[static_cast<std::size_t>(simulation_.sideEmpires[static_cast<std::size_t>(side)].value)];
    target.strategies.edit().push_back(strategy);
    // The appended strategy is the last one: an empire that had 4 strategies gets index 4.
    std::int32_t const copied = static_cast<std::int32_t>(target.strategies.size()) - 1;
    strategies_.emplace(key, copied);
    return copied;
}

Simulation buildSimulation(Rules const& rules, GameState const& real, SimulatorSetup const& setup) {
    Simulation simulation;
    Build{rules, real, setup, simulation}.run();
    return simulation;
}

TacticalBattle startSimulatedBattle(Rules const& rules, Simulation&& simulation, bool watch) {
    TacticalBattleSetup battle;
    battle.location = simulation.location;
    battle.minefieldVehicles = std::vector<VehicleId>{};
    battle.windowSides = simulation.windowSides;
    if (!simulation.sideEmpires.empty()) battle.savedWindowSides = std::vector<EmpireId>{simulation.sideEmpires.front()};
    battle.sensorInterference = simulation.sensorInterference;
    battle.shieldDisruption = simulation.shieldDisruption;
    battle.vehicleValues.reserve(simulation.planetStrategies.size());
    for (auto const& [empire, strategy] : simulation.planetStrategies) battle.vehicleValues.emplace_back(empire, strategy);
    // Watching applies only if no side has a window; with one human side it is off even when asked
    // for.
    battle.watch = watch && simulation.windowSides.empty();
    // The state is moved into the battle, so everything else is taken from the simulation before
    // this. Callers should not read simulation.state afterwards.
    return TacticalBattle(rules, std::move(simulation.state), std::move(battle));
}

}  // namespace vastrel::game::combat
