/*
 * Builds complete GameState values for tests in two ways. goldenState sets literals from top to
 * bottom, and later parts refer to earlier ones by index. StateGenerator draws its values from a
 * single random stream; its galaxy and empiresAndDesigns steps must run first, because they set
 * the counts from which later steps pick valid indices. Both write links at both ends: a system
 * lists its objects, an empire its designs and a fleet its members, while each of those names its
 * owner or container. The functions are inline so that several source files can include the
 * header.
 */
#pragma once
// Game states for the codec's tests, benchmarks and fuzz seeds: a small,
// hand-made golden state that uses every section, and consistent states
// generated from a seed with random values in every field the state records
// carry. Both pass validateGameState, so they survive a whole decode.

#include "game/model/game_state.h"
#include "game/numbers/random.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::test {

// The default sector 6, 6 is the middle of the 0 to 12 range that StateGenerator uses for sectors.
inline Location locationAt(std::int32_t system, std::uint8_t x = 6, std::uint8_t y = 6) {
    return Location{SystemId{system}, Sector{x, y}};
}

// Sets the target alone; kind and the other fields keep the defaults of Order.
inline Order moveOrder(std::int32_t system, std::uint8_t x, std::uint8_t y) {
    Order order;
    order.location = locationAt(system, x, y);
    return order;
}

// Three systems joined by a warp line, three empires (human, computer,
// neutral), two colonies (one with a queue), four designs, a fleet of two
// ships, a mixed unit group, a message with items, a pending event, a battle
// with a ground combat, a turn-based player turn, a map and mod data.
inline GameState goldenState() {
    // Tests reach into this state with at(0), and with at(1) for colonies, so those elements must
    // stay present. The digest test also assigns new values to game_over, last_turn, winner, the
    // mod version and the scenario, and needs them to differ from what is set here.
    GameState s;
    s.turn = 57;
    s.seed = 0x0123456789abcdefULL;
    s.options.simultaneous = false;

    s.galaxy.width = 30;
    s.galaxy.height = 20;
    s.galaxy.quadrant_type = "Ring";
    struct Placed {
        std::int32_t system;
        std::uint8_t kind;
        char const* name;
    };
    // The position in this table becomes the ObjectId: 1 is Terra, 4 is Vega II and 6 is Drift.
    // Colonies, warp destinations and the battle below use these numbers, so a row added in the
    // middle shifts them.
    Placed const placed[] = {{0, kObjectStar, "Sol"},    {0, kObjectPlanet, "Terra"}, {0, kObjectWarpPoint, "WP 1"},
                             {1, kObjectStar, "Vega"},   {1, kObjectPlanet, "Vega II"}, {2, kObjectWarpPoint, "WP 2"},
                             {2, kObjectPlanet, "Drift"}};
    for (std::int32_t i = 0; i < 3; ++i) {
        System system;
        system.id = SystemId{i};
        system.name = i == 0 ? "Sol" : i == 1 ? "Vega" : "Drift";
        // Gives the places 4,3 and 13,8 and 22,13, which lie within the 30 by 20 map.
        system.x = 4 + 9 * i;
        system.y = 3 + 5 * i;
        system.type = i;
        if (i == 2) {
            system.physical_type = "Nebula";
            system.abilities.push_back(Ability{"Sector - Sight Obscuration", "Nebula", "1", ""});
        }
        s.galaxy.systems.edit().push_back(system);
    }
    for (std::int32_t i = 0; i < 7; ++i) {
        Object object;
        object.id = ObjectId{i};
        object.slot = i;
        object.kind = placed[i].kind;
        object.system = SystemId{placed[i].system};
        // Object i stands at 2 + i, 10 - i, so Sol is at 2,10 and Drift at 8,4, and no two objects
        // share a sector.
        object.sector = Sector{static_cast<std::uint8_t>(2 + i), static_cast<std::uint8_t>(10 - i)};
        object.name = placed[i].name;
        if (object.kind == kObjectPlanet) {
            object.size = "Medium";
            object.surface = "Rock";
            object.atmosphere = "Oxygen";
            // 0.75 has an exact binary form, so it compares equal after a round trip without any
            // tolerance.
            object.conditions = 0.75;
            object.minerals = 80 + i;
            object.organics = 60;
            object.radioactives = 40;
        }
        if (object.kind == kObjectStar) {
            object.star_age = "Middle Aged";
            object.star_color = "Yellow";
            object.star_luminosity = "Bright";
        }
        s.galaxy.objects.edit().push_back(object);
        // The other end of object.system. The systems must already be in the list, since the
        // number from the table is used as an index.
        s.galaxy.systems.edit()[static_cast<std::size_t>(placed[i].system)].objects.push_back(ObjectId{i});
    }
    // The two warp points lead to each other: object 2 in system 0 and object 5 in system 2.
    s.galaxy.objects.edit()[2].destination = ObjectId{5};
    s.galaxy.objects.edit()[5].destination = ObjectId{2};

    char const* const names[] = {"Terran Union", "Vegan Hegemony", "Drifters"};
    for (std::int32_t e = 0; e < 3; ++e) {
        Empire empire;
        empire.id = EmpireId{e};
        empire.name = names[e];
        empire.empire_type = "Empire";
        empire.leader_title = "President";
        empire.leader_name = "Leader " + std::to_string(e);
        empire.race.name = std::string("Race ") + names[e];
        empire.race.traits = {e, 3};
        empire.color = 0x3366CCU + static_cast<std::uint32_t>(e);
        empire.kind = static_cast<std::uint8_t>(e);
        // One relation for each of the three empires, the empire itself included.
        empire.relations.resize(3);
        empire.stored = Resources{1000 + e, 500, 250};
        empire.research.tech_levels = {1, 2, e};
        empire.research.queue.push_back(ResearchItem{2, 150});
        empire.home_system = SystemId{e};
        empire.design_types = {"Attack Ship", "Fighter"};
        empire.colony_types = {"Mining"};
        // The empire met is the next one in a ring, so empire 2 met empire 0 and the id stays in
        // range.
        empire.history.edit().push_back(HistoryEntry{50, EmpireId{(e + 1) % 3}, "Met them", locationAt(e, 3, 4)});
        empire.mod_data.emplace_back("rules-mod", "{\"gold\":" + std::to_string(e) + "}");
        s.empires.push_back(empire);
    }
    // Index 2 is the one that the home colony's queue names in auto_waypoint.
    s.empires[0].waypoints[2] = Waypoint{"Rally", locationAt(1, 2, 2), 1};
    // A queue item names either a design or a facility and holds -1 for the other; this one asks
    // for facility 4, twice.
    s.empires[0].queue_types.push_back(QueueType{"Defence", {QueueItem{kQueueItemFacility, -1, 4, 2, {}}}});
    // Stored in format 11 only: older formats derive 1 from the one fleet.
    s.empires[0].fleets_created = 2;

    struct Made {
        std::int32_t owner;
        char const* name;
        char const* type;
        std::int32_t hull;
    };
    Made const made[] = {{0, "Frigate", "Attack Ship", 2},
                         {0, "Fighter", "Fighter", 0},
                         {1, "Cruiser", "Attack Ship", 3},
                         {0, "Bomber", "Fighter", 0}};
    for (std::int32_t d = 0; d < 4; ++d) {
        Design design;
        design.id = d;
        design.owner = EmpireId{made[d].owner};
        design.name = made[d].name;
        design.design_type = made[d].type;
        design.hull = made[d].hull;
        // Three entries, one of them repeated. The component_damage of the first ship has three
        // values to match.
        design.entries = {DesignEntry{1, -1}, DesignEntry{7, 2}, DesignEntry{7, 2}};
        design.strategy = 1;
        design.created_turn = 10 + d;
        design.built = d;
        // The counters differ between designs so that mixed-up records show: design 0 was never
        // built, while design 3 has built 3, lost 1 and tonnage 3600.
        design.ever_built = d > 0 ? 1 : 0;
        design.lost = d / 2;
        design.enemy_tonnage_destroyed = 1200 * d;
        design.template_name = d == 2 ? "Heavy Cruiser" : "";
        design.picture = d == 0 ? "frigate_blue" : "";
        s.designs.edit().push_back(design);
        // Empire 0 gets designs 0, 1 and 3, empire 1 gets design 2, and empire 2 keeps an empty
        // list.
        s.empires[static_cast<std::size_t>(made[d].owner)].designs.push_back(d);
    }
    s.designs.edit()[1].retrofitted = 1;
    s.designs.edit()[3].obsolete = 1;
    s.designs.edit()[3].scrapped = 2;
    s.empires[1].knowledge.seen_designs.push_back(SeenDesign{0, 55});

    Colony home;
    home.planet = ObjectId{1};
    home.owner = EmpireId{0};
    home.colony_type = "Mining";
    // A second group from another empire makes this a mixed population.
    home.population = {PopulationGroup{EmpireId{0}, 2400}, PopulationGroup{EmpireId{1}, 100}};
    home.anger = 12;
    home.facilities = {0, 0, 4};
    // Twelve units of design 1, the Fighter.
    home.cargo.units.push_back(UnitStack{1, 12});
    // The first item builds a vehicle of design 0 and has resources spent on it; the second is an
    // upgrade, which names facility 4 and no design.
    home.queue.items.push_back(QueueItem{kQueueItemVehicle, 0, -1, 1, Resources{300, 20, 5}});
    home.queue.items.push_back(QueueItem{kQueueItemUpgrade, -1, 4, 1, {}});
    home.queue.emergency_turns = 2;
    home.queue.auto_waypoint = 2;
    home.minister = 1;
    home.homeworld = 1;
    home.founded_turn = 0;
    home.orders.push_back(moveOrder(0, 1, 2));
    home.repeat_orders = 1;
    home.repeat_position = 1;
    home.cloak_levels = {2, 1, 1, 1, 1};
    home.destroyed_facilities.push_back(DestroyedFacility{3, 1});
    home.mod_data.emplace_back("rules-mod", "{\"morale\":5}");
    // One slot for each of the seven objects, indexed by ObjectId. Slots without a colony stay
    // empty, so the list has gaps before, between and after the two colonies.
    s.colonies.resize(7);
    s.colonies[1] = home;
    Colony vega;
    vega.planet = ObjectId{4};
    vega.owner = EmpireId{1};
    vega.population = {PopulationGroup{EmpireId{1}, 900}};
    vega.militia = 40;
    // Vega II is under invasion by empire 0, whose three landed troops are the ones left at the
    // end of the ground combat below.
    vega.invader = EmpireId{0};
    vega.landed_troops.push_back(UnitStack{1, 3});
    s.colonies[4] = vega;

    // Makes a vehicle with the fields the four below share. It reads the name from s.designs, so
    // the designs must exist by now; design 0 and id 0 give "Frigate 0".
    auto ship = [&](std::int32_t id, std::int32_t owner, std::int32_t design, Location where) {
        Vehicle vehicle;
        vehicle.id = VehicleId{id};
        // Slots 0 to 6 belong to the objects, so the vehicles go on from 7.
        vehicle.slot = 7 + id;
        vehicle.owner = EmpireId{owner};
        vehicle.design = design;
        vehicle.name = s.designs[static_cast<std::size_t>(design)].name + " " + std::to_string(id);
        vehicle.location = where;
        vehicle.supply = 500;
        vehicle.movement = 6;
        vehicle.built_turn = 20 + id;
        // Gives 3, 4, 5 and 7, all below the state's own arrival_serial of 12.
        vehicle.arrival_serial = 3 + id;
        return vehicle;
    };
    Vehicle first = ship(0, 0, 0, locationAt(0, 4, 4));
    // The fleet that holds this vehicle is built further down, and its members must name the same
    // ids.
    first.fleet = FleetId{0};
    first.orders = {moveOrder(1, 5, 5), moveOrder(2, 6, 6)};
    first.orders[1].kind = 8;  // load cargo
    first.orders[1].cargo = 3;
    first.orders[1].planet_size = 2;
    first.repeat_orders = 1;
    first.repeat_position = 1;
    // One value for each entry of design 0; the middle component has taken 15.
    first.component_damage = {0, 15, 0};
    first.experience = 3;
    first.experience_tenths = 4;
    first.previous_location = locationAt(0, 3, 4);
    first.step_turn = 56;
    first.facing = 2;
    first.mod_data.emplace_back("rules-mod", "{\"crew\":\"veteran\"}");
    s.vehicles.push_back(first);
    Vehicle second = ship(1, 0, 0, locationAt(0, 4, 4));
    second.fleet = FleetId{0};
    second.status = kVehicleCloaked;
    second.cargo.population.push_back(PopulationGroup{EmpireId{0}, 20});
    s.vehicles.push_back(second);
    Vehicle group = ship(2, 0, 1, locationAt(0, 5, 5));
    // The count is the sum of the stacks, 4 + 2, and the group's own design is that of its first
    // stack.
    group.count = 6;
    group.stacks = {UnitStack{1, 4}, UnitStack{3, 2}};
    s.vehicles.push_back(group);
    // Id 3 is left out on purpose of this numbering, so this vehicle has id 4 but index 3, and
    // code that takes an id for an index gives itself away.
    Vehicle base = ship(4, 1, 2, locationAt(1, 7, 3));
    base.minister = 1;
    base.queue.items.push_back(QueueItem{kQueueItemVehicle, 2, -1, 3, Resources{10, 0, 0}});
    base.queue.on_hold = 1;
    s.vehicles.push_back(base);
    // Lies above the highest id in use, which is 4.
    s.next_vehicle_id = 5;

    Fleet fleet;
    fleet.id = FleetId{0};
    fleet.owner = EmpireId{0};
    fleet.name = "Home Guard";
    fleet.members = {VehicleId{0}, VehicleId{1}};
    // The chosen leader is the second member, so it cannot be confused with a default of taking
    // the first.
    fleet.chosen_leader = VehicleId{1};
    // The same place as both members.
    fleet.location = locationAt(0, 4, 4);
    fleet.formation = 2;
    fleet.strategy = 1;
    fleet.experience = 1;
    fleet.experience_tenths = 5;
    s.fleets.push_back(fleet);
    // Id 1 is skipped, so the next id is not simply the number of fleets.
    s.next_fleet_id = 2;

    Message message;
    message.id = 0;
    message.from_empire = EmpireId{0};
    message.to_empire = EmpireId{1};
    message.sent_turn = 56;
    message.type = 1;  // propose treaty
    message.tone = 0;
    message.text = "Let us trade in peace.";
    message.treaty = 6;
    PackageItem gold;
    gold.amount = Resources{500, 0, 0};
    message.offer.push_back(gold);
    PackageItem tech;
    tech.kind = 1;
    tech.tech = 2;
    message.request.push_back(tech);
    message.delivered = 1;
    message.dated = 57;
    s.messages.push_back(message);
    s.next_message_id = 1;

    s.events.push_back(PendingEvent{4, 1, 4, -1, 1, 60});
    // An event with -1 in each reference, beside one whose references are mostly filled in.
    s.events.push_back(PendingEvent{-1, -1, -1, -1, -1, 0});

    BattleRecord battle;
    battle.turn = 56;
    battle.location = locationAt(1, 7, 3);
    battle.turn_empire = 2;
    battle.participants = {EmpireId{0}, EmpireId{1}};
    BattleRecord::Piece attacker;
    attacker.owner = EmpireId{0};
    attacker.vehicle = VehicleId{0};
    attacker.design = 0;
    // The name that ship() gave to vehicle 0.
    attacker.name = "Frigate 0";
    attacker.x = 3;
    attacker.y = 30;
    attacker.count = 1;
    attacker.damage = 15;
    attacker.survivor = EmpireId{0};
    BattleRecord::Piece planet;
    planet.kind = 1;
    planet.owner = EmpireId{1};
    planet.planet = ObjectId{4};
    planet.name = "Vega II";
    planet.x = 68;
    planet.y = 31;
    planet.count = 1;
    // Attacker first, planet second, so the planet is piece 1.
    battle.pieces = {attacker, planet};
    battle.events.push_back(BattleRecord::Event{0, 1, 0, -1, 10, 30, 0, 0, 0, 0, 0});
    battle.events.push_back(BattleRecord::Event{1, 2, 0, 1, 10, 30, 0, 7, 0, 0, 0});
    battle.events.push_back(BattleRecord::Event{2, 2, 0, 1, 0, 0, 25, 7, 1, 5, 20});
    battle.summary = {"The Terran Union attacked Vega II.", "Vega II held."};
    BattleRecord::GroundCombat ground;
    ground.kind = 1;
    ground.value1 = 2;
    ground.planet = 4;
    ground.attacker = 0;
    ground.defender = 1;
    ground.population = 900;
    ground.facilities = {0, 4};
    // The troop numbers run on through the rounds: five attackers become 4 and then 3, three
    // defenders become 2 and then 0. The 3 survivors appear again in stacks3, and rounds_fought
    // must match the two rounds pushed below.
    ground.attacker_troops = {UnitStack{1, 5}};
    ground.defender_troops = {UnitStack{2, 3}};
    ground.stacks3 = {UnitStack{1, 3}};
    ground.militia = 40;
    ground.rounds_fought = 2;
    ground.rounds.push_back(BattleRecord::GroundRound{{4}, {2}, 40});
    ground.rounds.push_back(BattleRecord::GroundRound{{3}, {0}, 40});
    battle.ground_combats.push_back(ground);
    s.battles.push_back(battle);

    s.peaceful_turns = 3;
    // Five steps move the stored random numbers away from their starting state, so a decoder that
    // merely left the default in place would be noticed.
    for (int i = 0; i < 5; ++i) s.random_state.next();
    s.player_turn.empire = EmpireId{1};
    s.player_turn.started = 1;
    // The moves, launch and question below concern vehicle 4, which belongs to empire 1, whose
    // turn it is.
    s.player_turn.moved_vehicles.push_back(MovedVehicle{4, 2, 1});
    s.player_turn.launches.push_back(Launch{4, -1, 35, 6});
    s.player_turn.questions.push_back(TurnQuestion{VehicleId{4}, FleetId::none(), locationAt(1, 8, 3), {VehicleId{4}}});
    s.player_turn.nothing_left = 1;
    // The second starting point has no player, which is written as -1.
    s.starting_points = {StartingPoint{locationAt(0, 1, 2), 0}, StartingPoint{locationAt(2, 8, 8), -1}};
    // Object 6 is the planet Drift, which has no colony.
    s.left_facilities.push_back(LeftFacilities{ObjectId{6}, {4, 4}});
    s.arrival_serial = 12;

    s.mods.push_back(mods::ModRef{"rules-mod", "1.2.0", "rules-mod#00ff00ff00ff00ff", true});
    // The mod data of the state, empires, home colony and first ship is filed under the name of
    // the one mod listed above.
    s.mod_data.emplace_back("rules-mod", "{\"season\":\"spring\"}");
    s.mod_data_fields.push_back(ModDataField{"rules-mod", 1, 57, 2, {"on_turn", "*budget*"}});
    s.scenario_mod = "rules-mod";
    s.scenario = "First Contact";
    s.reached_objectives = {"Explore@0"};
    s.end_reason = "Vega must hold";
    s.classic_scenario = 1;
    s.classic_scenario_name = "Classic Contact";
    return s;
}

// Sizes of a generated state.
struct GeneratedSizes {
    std::int32_t systems = 8;
    std::int32_t objectsPerSystem = 5;
    std::int32_t empires = 3;
    std::int32_t designsPerEmpire = 4;
    std::int32_t vehicles = 40;
    std::int32_t fleets = 6;
    std::int32_t messages = 5;
    std::int32_t battles = 2;
};

// A consistent state whose every field the codec carries holds a value drawn
// from the seed. The same seed gives the same state on every computer.
class StateGenerator {
public:
    explicit StateGenerator(std::uint64_t seed) : random_(RandomState::fromSeed(seed)) {}

    // The random stream runs on between calls, so a second call on the same generator gives a
    // different state. For a repeatable state, make a new generator from the seed.
    GameState generate(GeneratedSizes const& sizes);

private:
    // Both ends are included: upTo(2) gives 0, 1 or 2. An index therefore needs upTo(count - 1).
    std::int32_t upTo(std::int32_t last) { return random_.uniform(std::int32_t{0}, last); }
    // Keeps the low 32 bits of the draw, so about half the results are negative.
    std::int32_t any32() { return static_cast<std::int32_t>(random_.next()); }
    std::int64_t any64() { return static_cast<std::int64_t>(random_.next()); }
    std::uint8_t anyByte() { return static_cast<std::uint8_t>(random_.next()); }
    std::uint8_t flag() { return static_cast<std::uint8_t>(random_.below(2)); }
    // Gives -1 half the time and otherwise an index below count. With a count of 0 it returns -1
    // at once and uses no draw.
    std::int32_t noneOr(std::int32_t count) { return count == 0 || flag() != 0 ? -1 : upTo(count - 1); }
    // Adds a number below 100000 to the stem, as in "Fleet 4711". The text is never empty, but two
    // words can be the same.
    std::string word(std::string const& stem) { return stem + " " + std::to_string(random_.below(100000)); }
    // Draws inside braces run from left to right by the rules of the language, so x is drawn
    // before y.
    Sector sector() { return Sector{static_cast<std::uint8_t>(upTo(12)), static_cast<std::uint8_t>(upTo(12))}; }
    // Picks an existing system, so galaxy() must have set systems_ before this is called.
    Location place() { return Location{SystemId{upTo(systems_ - 1)}, sector()}; }
    Resources resources() { return Resources{any64(), any64(), any64()}; }

    ModData modData() {
        ModData data;
        for (std::int32_t i = upTo(2); i > 0; --i) data.emplace_back(word("mod"), "{\"v\":" + std::to_string(upTo(99)) + "}");
        return data;
    }

    // Gives 0 to most stacks of 1 to 51 units each. The designs are picked by index, so
    // empiresAndDesigns() has to come first, and two stacks may have the same design.
    UnitStacks stacks(std::int32_t most) {
        UnitStacks result;
        for (std::int32_t i = upTo(most); i > 0; --i) result.push_back(UnitStack{upTo(designs_ - 1), 1 + upTo(50)});
        return result;
    }

    Order order() {
        Order o;
        o.kind = static_cast<std::uint8_t>(upTo(29));
        // Half the orders have no system but still carry a sector, so the two parts of a location
        // are tested apart.
        o.location = flag() != 0 ? Location{SystemId::none(), sector()} : place();
        o.object = noneOr(objects_);
        // Any number at all, so it need not name a vehicle in the state; object and design are -1
        // or real indices.
        o.vehicle = any32();
        o.design = noneOr(designs_);
        o.amount = any32();
        o.from_resource = anyByte();
        o.to_resource = anyByte();
        o.planet_size = anyByte();
        o.cargo = static_cast<std::uint8_t>(upTo(7));
        return o;
    }

    OrderList orders() {
        OrderList list;
        for (std::int32_t i = upTo(3); i > 0; --i) list.push_back(order());
        return list;
    }

    ConstructionQueue queue() {
        ConstructionQueue q;
        for (std::int32_t i = upTo(3); i > 0; --i) {
            QueueItem item;
            item.kind = static_cast<std::uint8_t>(upTo(2));
            // Keeps to the rule that an item names a design or a facility, never both: vehicles
            // take a design, the other kinds a facility.
            item.design = item.kind == kQueueItemVehicle ? upTo(designs_ - 1) : -1;
            item.facility = item.kind == kQueueItemVehicle ? -1 : upTo(200);
            item.count = 1 + upTo(9);
            item.spent = resources();
            q.items.push_back(item);
        }
        q.on_hold = flag();
        q.repeat = flag();
        q.emergency = flag();
        q.emergency_turns = any32();
        q.slow_turns = any32();
        // Ranges from -1 to 9, with -1 for none.
        q.auto_waypoint = upTo(10) - 1;
        return q;
    }

    Cargo cargo() {
        Cargo c;
        // The empire is a real one, while the number of people may be anything, even negative.
        for (std::int32_t i = upTo(2); i > 0; --i) c.population.push_back(PopulationGroup{EmpireId{upTo(empires_ - 1)}, any64()});
        c.units = stacks(2);
        return c;
    }

    void galaxy(GameState& s, GeneratedSizes const& sizes);
    void colonies(GameState& s);
    void empiresAndDesigns(GameState& s, GeneratedSizes const& sizes);
    void vehicles(GameState& s, GeneratedSizes const& sizes);
    void fleets(GameState& s, GeneratedSizes const& sizes);
    void messagesAndEvents(GameState& s, GeneratedSizes const& sizes);
    BattleRecord battle();
    void tail(GameState& s);

    // The source of the draws made here, apart from the random_state stored in the generated game.
    RandomState random_;
    // These four counts are 0 until galaxy() and empiresAndDesigns() set them, and the index
    // helpers above rely on them.
    std::int32_t systems_ = 0;
    std::int32_t objects_ = 0;
    std::int32_t empires_ = 0;
    std::int32_t designs_ = 0;
};

inline GameState StateGenerator::generate(GeneratedSizes const& sizes) {
    GameState s;
    s.turn = upTo(5000);
    s.seed = random_.next();
    // The order matters. Galaxy and empires set the counts, colonies need the objects, vehicles
    // need the designs and their entries, and fleets gather vehicles that exist by then.
    galaxy(s, sizes);
    empiresAndDesigns(s, sizes);
    colonies(s);
    vehicles(s, sizes);
    fleets(s, sizes);
    messagesAndEvents(s, sizes);
    for (std::int32_t i = 0; i < sizes.battles; ++i) s.battles.push_back(battle());
    tail(s);
    return s;
}

inline void StateGenerator::galaxy(GameState& s, GeneratedSizes const& sizes) {
    systems_ = sizes.systems;
    s.galaxy.width = upTo(200);
    s.galaxy.height = upTo(200);
    s.galaxy.quadrant_type = word("Quadrant");
    for (std::int32_t i = 0; i < systems_; ++i) {
        System system;
        system.id = SystemId{i};
        system.name = word("System");
        system.x = any32();
        system.y = any32();
        // Gives -1 or a type from 0 to 39.
        system.type = noneOr(40);
        system.physical_type = flag() != 0 ? "" : word("Kind");
        for (std::int32_t a = upTo(2); a > 0; --a) system.abilities.push_back(Ability{word("Ab"), word("D"), "1", "2"});
        s.galaxy.systems.edit().push_back(system);
    }
    for (std::int32_t i = 0; i < systems_ * sizes.objectsPerSystem; ++i) {
        Object object;
        object.id = ObjectId{i};
        object.slot = i;
        object.kind = static_cast<std::uint8_t>(upTo(6));
        // Objects are dealt out in runs: with five to a system, objects 10 to 14 go to system 2.
        object.system = SystemId{i / sizes.objectsPerSystem};
        object.sector = sector();
        object.sector_type = any32();
        object.name = word("Object");
        if (flag() != 0) object.abilities.push_back(Ability{word("Ab"), "", word("V"), ""});
        object.size = word("Size");
        object.surface = word("Surface");
        object.atmosphere = word("Air");
        // Sevenths, up to about 142.86, mostly have no exact binary form, so the codec must keep
        // every bit of the double.
        object.conditions = static_cast<double>(upTo(1000)) / 7.0;
        object.minerals = any32();
        object.organics = any32();
        object.radioactives = any32();
        object.star_age = word("Age");
        object.star_color = word("Colour");
        object.star_luminosity = word("Light");
        s.galaxy.objects.edit().push_back(object);
        s.galaxy.systems.edit()[static_cast<std::size_t>(object.system.value)].objects.push_back(object.id);
    }
    objects_ = static_cast<std::int32_t>(s.galaxy.objects.size());
    // Destinations need a second pass, because an object may lead to one made after it. The target
    // is any object or none, and need not be a warp point.
    for (Object& object : s.galaxy.objects.edit()) {
        if (object.kind == kObjectWarpPoint) object.destination = ObjectId{noneOr(objects_)};
    }
}

inline void StateGenerator::empiresAndDesigns(GameState& s, GeneratedSizes const& sizes) {
    empires_ = sizes.empires;
    designs_ = sizes.empires * sizes.designsPerEmpire;
    for (std::int32_t e = 0; e < empires_; ++e) {
        Empire empire;
        empire.id = EmpireId{e};
        empire.name = word("Empire");
        empire.leader_name = word("Leader");
        empire.race.name = word("Race");
        empire.relations.resize(static_cast<std::size_t>(empires_));
        empire.stored = resources();
        for (std::int32_t t = upTo(5); t > 0; --t) empire.research.tech_levels.push_back(upTo(20));
        empire.research.queue.push_back(ResearchItem{upTo(30), any64()});
        empire.fleets_created = upTo(1000);
        empire.mod_data = modData();
        s.empires.push_back(empire);
    }
    for (std::int32_t d = 0; d < designs_; ++d) {
        Design design;
        design.id = d;
        // Designs go round the empires in turn: with 3 empires, design 7 belongs to empire 1. Each
        // empire ends up with designsPerEmpire of them.
        design.owner = EmpireId{d % empires_};
        design.name = word("Design");
        design.design_type = word("Type");
        design.hull = upTo(30);
        // One to seven entries, so a design is never empty; the second value of an entry ranges
        // from -1 to 4.
        for (std::int32_t i = 1 + upTo(6); i > 0; --i) design.entries.push_back(DesignEntry{upTo(200), upTo(5) - 1});
        design.strategy = upTo(5);
        design.obsolete = flag();
        design.created_turn = any32();
        design.template_name = flag() != 0 ? "" : word("Template");
        design.retrofitted = flag();
        design.ever_built = flag();
        design.built = any32();
        design.lost = any32();
        design.enemy_tonnage_destroyed = any64();
        design.scrapped = any32();
        design.picture = flag() != 0 ? "" : word("Picture");
        s.designs.edit().push_back(design);
        // Uses the owner's index, so the loop above must have added the empires already.
        s.empires[static_cast<std::size_t>(d % empires_)].designs.push_back(d);
    }
}

inline void StateGenerator::colonies(GameState& s) {
    // One slot per object, as in goldenState, so a colony's index is the id of its planet.
    s.colonies.resize(s.galaxy.objects.size());
    for (std::size_t i = 0; i < s.colonies.size(); ++i) {
        // About half the planets get a colony. The coin is tossed for planets alone, so the number
        // of draws depends on the kinds of the objects.
        if (s.galaxy.objects[i].kind != kObjectPlanet || flag() == 0) continue;
        Colony c;
        c.planet = ObjectId{static_cast<std::int32_t>(i)};
        c.owner = EmpireId{upTo(empires_ - 1)};
        c.colony_type = word("Colony Type");
        // The first group is always of the owner's own people.
        c.population.push_back(PopulationGroup{c.owner, any64()});
        c.anger = upTo(100);
        for (std::int32_t f = upTo(6); f > 0; --f) c.facilities.push_back(upTo(200));
        c.cargo = cargo();
        c.queue = queue();
        c.plague_level = any32();
        c.atmosphere_turns = any32();
        c.minister = flag();
        c.homeworld = flag();
        c.founded_turn = any32();
        c.militia = any32();
        c.invader = EmpireId{noneOr(empires_)};
        c.landed_troops = stacks(2);
        c.orders = orders();
        c.repeat_orders = flag();
        // Keeps the low 16 bits of a draw; the position is not tied to the length of the order
        // list.
        c.repeat_position = static_cast<std::uint16_t>(random_.next());
        c.cloaked = flag();
        for (std::int32_t& level : c.cloak_levels) level = any32();
        for (std::int32_t& level : c.sensor_levels) level = any32();
        if (flag() != 0) c.destroyed_facilities.push_back(DestroyedFacility{upTo(200), any32()});
        c.mod_data = modData();
        s.colonies[i] = c;
    }
}

inline void StateGenerator::vehicles(GameState& s, GeneratedSizes const& sizes) {
    std::int32_t id = 0;
    for (std::int32_t i = 0; i < sizes.vehicles; ++i) {
        // Ids rise by 1 to 3, starting from at least 1. They are unique and in order but have
        // gaps, and they never equal the index.
        id += 1 + static_cast<std::int32_t>(random_.below(3));
        Vehicle v;
        v.id = VehicleId{id};
        // Goes on after the objects, whose slots are their own ids, so no slot is used twice.
        v.slot = objects_ + i;
        v.owner = EmpireId{upTo(empires_ - 1)};
        v.design = upTo(designs_ - 1);
        v.name = word("Vehicle");
        v.location = place();
        if (random_.below(4) == 0) {
            // About one vehicle in four is a group. Its first stack repeats the vehicle's design
            // and its count is the sum of both stacks, so stacks of 4 and 9 give 13.
            v.stacks = {UnitStack{v.design, 1 + upTo(9)}, UnitStack{upTo(designs_ - 1), 1 + upTo(9)}};
            v.count = v.stacks[0].count + v.stacks[1].count;
        }
        if (flag() != 0) {
            // Damage is either absent or has exactly one value for each entry of the design.
            for (std::size_t part = 0; part < s.designs[static_cast<std::size_t>(v.design)].entries.size(); ++part) {
                v.component_damage.push_back(upTo(100));
            }
        }
        v.supply = any64();
        v.movement = any32();
        v.orders = orders();
        v.repeat_orders = flag();
        v.repeat_position = static_cast<std::uint16_t>(random_.next());
        v.cargo = cargo();
        v.experience = upTo(50);
        v.experience_tenths = upTo(9);
        v.status = anyByte();
        v.minister = flag();
        if (random_.below(8) == 0) v.queue = queue();
        v.built_turn = any32();
        v.immobile_until = any32();
        // The earlier system can be any number, unlike the present location, which names a real
        // one.
        v.previous_location = Location{SystemId{any32()}, Sector{anyByte(), anyByte()}};
        v.step_turn = any32();
        v.facing = anyByte();
        v.arrival_serial = any64();
        v.mod_data = modData();
        s.vehicles.push_back(v);
    }
    // Lies above the last id by 1 to 4, so new vehicles cannot clash with these.
    s.next_vehicle_id = id + 1 + upTo(3);
}

inline void StateGenerator::fleets(GameState& s, GeneratedSizes const& sizes) {
    std::int32_t id = -1;
    for (std::int32_t i = 0; i < sizes.fleets; ++i) {
        // Ids rise by 1 or 2 from -1, so the first fleet is 0 or 1.
        id += 1 + static_cast<std::int32_t>(random_.below(2));
        Fleet f;
        f.id = FleetId{id};
        f.owner = EmpireId{upTo(empires_ - 1)};
        f.name = word("Fleet");
        // Taken by reference, because joining the fleet is written into the vehicle as well. The
        // isNone test keeps a vehicle out of a second fleet, and since vehicles are in id order,
        // the members are too.
        for (Vehicle& v : s.vehicles) {
            if (v.owner == f.owner && v.fleet.isNone() && random_.below(4) == 0) {
                v.fleet = f.id;
                f.members.push_back(v.id);
            }
        }
        // A fleet may end up with no members and then has no leader; otherwise the leader is its
        // last member or none.
        f.chosen_leader = f.members.empty() || flag() != 0 ? VehicleId::none() : f.members.back();
        f.location = place();
        f.formation = any32();
        f.strategy = upTo(5);
        f.experience = upTo(50);
        f.experience_tenths = upTo(9);
        f.minister = flag();
        s.fleets.push_back(f);
    }
    // One past the last id, or 0 when there are no fleets.
    s.next_fleet_id = id + 1;
}

inline void StateGenerator::messagesAndEvents(GameState& s, GeneratedSizes const& sizes) {
    // Makes one item of a package for either side of a message. Its references are drawn at full
    // width and need not name anything in the state; the treaty stays within 0 to 9.
    auto item = [this] {
        PackageItem i;
        i.kind = anyByte();
        i.amount = resources();
        i.tech = any32();
        i.planet = any32();
        i.vehicle = any32();
        i.system = any32();
        i.treaty = static_cast<std::uint8_t>(upTo(9));
        i.empire = any32();
        return i;
    };
    for (std::int32_t i = 0; i < sizes.messages; ++i) {
        Message m;
        m.id = i;
        // The sender may be none, but the receiver is a real empire.
        m.from_empire = EmpireId{noneOr(empires_)};
        m.to_empire = EmpireId{upTo(empires_ - 1)};
        m.sent_turn = any32();
        m.type = static_cast<std::uint8_t>(upTo(34));
        m.tone = any32();
        m.text = word("Text");
        m.treaty = static_cast<std::uint8_t>(upTo(9));
        for (std::int32_t n = upTo(2); n > 0; --n) m.offer.push_back(item());
        for (std::int32_t n = upTo(2); n > 0; --n) m.request.push_back(item());
        m.third_empire = EmpireId{noneOr(empires_)};
        m.system = any32();
        m.planet = any32();
        m.in_reply_to = any32();
        m.delivered = flag();
        m.answered = flag();
        m.dated = any32();
        s.messages.push_back(m);
    }
    // Message ids run from 0 without gaps, so the next one is the number of messages.
    s.next_message_id = sizes.messages;
    for (std::int32_t i = upTo(5); i > 0; --i) {
        s.events.push_back(PendingEvent{any32(), any32(), any32(), any32(), any32(), any32()});
    }
}

// Reads the counts of systems, empires and designs, so it runs after those steps. Place and
// participants are real, while the ids in pieces and events may be any number.
inline BattleRecord StateGenerator::battle() {
    BattleRecord b;
    b.turn = any32();
    b.location = place();
    b.turn_empire = any32();
    for (std::int32_t e = 0; e < empires_; ++e) b.participants.push_back(EmpireId{e});
    for (std::int32_t i = 1 + upTo(6); i > 0; --i) {
        BattleRecord::Piece p;
        p.kind = anyByte();
        p.owner = EmpireId{any32()};
        p.vehicle = VehicleId{any32()};
        p.planet = ObjectId{any32()};
        p.design = any32();
        p.name = word("Piece");
        // The cast keeps the low 16 bits, so positions cover the whole signed range and lie
        // outside any board as often as not.
        p.x = static_cast<std::int16_t>(any32());
        p.y = static_cast<std::int16_t>(any32());
        p.count = any32();
        p.damage = static_cast<std::int16_t>(any32());
        p.survivor = EmpireId{any32()};
        b.pieces.push_back(p);
    }
    for (std::int32_t i = upTo(12); i > 0; --i) {
        b.events.push_back(BattleRecord::Event{anyByte(), anyByte(), any32(), any32(), static_cast<std::int16_t>(any32()),
                                               static_cast<std::int16_t>(any32()), any32(), any32(), anyByte(), any32(),
                                               any32()});
    }
    b.summary = {word("Line"), word("Line")};
    if (flag() != 0) {
        BattleRecord::GroundCombat g;
        g.kind = anyByte();
        g.value1 = any32();
        g.value2 = any32();
        g.value3 = any32();
        g.planet = any32();
        g.attacker = any32();
        g.defender = any32();
        g.population = any64();
        g.facilities = {upTo(200)};
        g.attacker_troops = stacks(2);
        g.defender_troops = stacks(2);
        g.stacks3 = stacks(1);
        g.stacks4 = stacks(1);
        g.militia = any32();
        g.value4 = any32();
        g.rounds_fought = any32();
        g.attacker_won = flag();
        // The two lists have different lengths, one and two, so a reader that swaps them or shares
        // one count is caught.
        g.rounds.push_back(BattleRecord::GroundRound{{any32()}, {any32(), any32()}, any32()});
        b.ground_combats.push_back(g);
    }
    return b;
}

inline void StateGenerator::tail(GameState& s) {
    s.arrival_serial = any64();
    s.peaceful_turns = any32();
    s.game_over = flag();
    s.last_turn = flag();
    s.winner = EmpireId{noneOr(empires_)};
    // Four draws in fixed order become the game's own random state, which is therefore unrelated
    // to where this generator goes on.
    s.random_state = RandomState{random_.next(), random_.next(), random_.next(), random_.next()};
    s.player_turn.empire = EmpireId{noneOr(empires_)};
    s.player_turn.started = flag();
    s.player_turn.moved_vehicles.push_back(MovedVehicle{any32(), any32(), any32()});
    s.player_turn.launches.push_back(Launch{any32(), any32(), static_cast<std::uint16_t>(any32()), any64()});
    s.player_turn.questions.push_back(TurnQuestion{VehicleId{any32()}, FleetId{any32()}, place(), {VehicleId{any32()}}});
    s.player_turn.nothing_left = flag();
    s.starting_points.push_back(StartingPoint{place(), noneOr(8)});
    // Needs at least one object, since the planet is picked by index; its kind is not looked at.
    s.left_facilities.push_back(LeftFacilities{ObjectId{upTo(objects_ - 1)}, {upTo(200), upTo(200)}});
    s.mods.push_back(mods::ModRef{word("mod"), "1.0", word("identity"), flag() != 0});
    s.mod_data = modData();
    s.mod_data_fields.push_back(ModDataField{word("mod"), flag(), any32(), any32(), {word("f")}});
    s.scenario_mod = word("mod");
    s.scenario = word("Scenario");
    s.reached_objectives = {word("Objective")};
    s.end_reason = word("Reason");
    s.classic_scenario = flag();
    s.tutorial = flag();
    s.classic_scenario_name = word("Classic");
}

}  // namespace vastrel::game::test
