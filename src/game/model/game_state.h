#pragma once
// One whole game. Every part of the engine reads and changes a game through
// this record and its primitives, which keep the invariants the other parts
// rely on without checking: ids given out once, vehicles and fleets sorted by
// id, exactly one colony slot per space object, fleets that list only their
// own living members. Copies are whole and independent, and are made freely
// (before every step that may be undone).

#include "game/model/battle_record.h"
#include "game/model/colony.h"
#include "game/model/design.h"
#include "game/model/empire.h"
#include "game/model/event_note.h"
#include "game/model/fleet.h"
#include "game/model/galaxy.h"
#include "game/model/game_options.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/message.h"
#include "game/model/order_cursor.h"
#include "game/model/mod_data.h"
#include "game/model/queue_target.h"
#include "game/model/sensor_levels.h"
#include "game/model/shared_list.h"
#include "game/names/model_names.h"
#include "game/numbers/random.h"
#include "game/model/vehicle.h"
#include "game/model/mod_ref.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vastrel::game {

inline constexpr std::int32_t kFirstYear = 2400;
inline constexpr std::int32_t kTurnsPerYear = 10;

// The year of a turn in whole years: a turn is a tenth of a year.
[[nodiscard]] constexpr std::int32_t yearOfTurn(std::int32_t turn) noexcept {
    return kFirstYear + turn / kTurnsPerYear;
}

// The date 2400.0 in tenths of a year.
inline constexpr std::int32_t kFirstDate = kFirstYear * kTurnsPerYear;

// A random event chosen for a later turn. A free entry has every field -1
// and turn 0; the four targets are the event code's.
struct PendingEvent {
    std::int32_t event = -1;  // index into the data set's events
    std::int32_t empire = -1;
    std::int32_t object = -1;
    std::int32_t vehicle = -1;
    std::int32_t system = -1;
    std::int32_t turn = 0;  // the turn it takes effect

    [[nodiscard]] bool isFree() const noexcept { return event == -1; }

    friend bool operator==(PendingEvent const&, PendingEvent const&) = default;
};

// At most this many pending events are in use at once.
inline constexpr std::size_t kMaxPendingEvents = 5;

struct TurnNotice {
    std::uint64_t key = 0;
    std::string text;

    friend bool operator==(TurnNotice const&, TurnNotice const&) = default;
};

// A turn-based move that stopped before a sector with enemies.
struct TurnQuestion {
    VehicleId vehicle;
    FleetId fleet;
    Location location;
    std::vector<VehicleId> tagged;  // the vehicles the question also concerns

    friend bool operator==(TurnQuestion const&, TurnQuestion const&) = default;
};

using EntryQuestion = TurnQuestion;

// Movement bookkeeping of a player turn; the movement rules fix the values.
struct MovedVehicle {
    std::int32_t vehicle = -1;
    std::int32_t first = 0;
    std::int32_t second = 0;

    friend bool operator==(MovedVehicle const&, MovedVehicle const&) = default;
};

// Units launched during a player turn: one entry per launcher and ability.
struct Launch {
    std::int32_t launcher = -1;  // vehicle; -1 when a colony launched
    std::int32_t planet = -1;    // the launching colony's object; -1 for a vehicle
    std::uint16_t ability = 0;
    std::int64_t count = 0;

    friend bool operator==(Launch const&, Launch const&) = default;
};

struct PlayerTurn {
    EmpireId empire;  // whose player turn it is in a turn-based game
    std::uint8_t started = 0;
    std::vector<MovedVehicle> moved_vehicles;
    std::vector<Launch> launches;
    std::vector<TurnQuestion> questions;  // emptied when a player turn starts
    // 1 when the human empire held no colony and no living vehicle as its
    // turn started.
    std::uint8_t nothing_left = 0;

    friend bool operator==(PlayerTurn const&, PlayerTurn const&) = default;
};

struct StartingPoint {
    Location location;
    std::int32_t player = -1;  // -1: open to any player

    friend bool operator==(StartingPoint const&, StartingPoint const&) = default;
};

// Facilities standing on a planet that has no colony to own them.
struct LeftFacilities {
    ObjectId planet;  // none: a free entry
    std::vector<std::int32_t> facilities;

    friend bool operator==(LeftFacilities const&, LeftFacilities const&) = default;
};

// One answer of a computer player as the journal records it: the request it
// answered (turn, empire, call and the key of its arguments) and the answer
// as compact JSON text ("null" when it could not be written).
struct PlayerNotice {
    std::int32_t turn = 0;
    std::uint32_t empire = 0;
    std::string call;
    std::uint64_t key = 0;
    std::string answer;

    friend bool operator==(PlayerNotice const&, PlayerNotice const&) = default;
};

// Computer-player notices, kept in memory only. The turn flow drops the
// notices of the first list whose turn + 1 is below the current turn.
struct PlayerNotices {
    std::vector<PlayerNotice> first;
    std::vector<PlayerNotice> second;

    friend bool operator==(PlayerNotices const&, PlayerNotices const&) = default;
};

// A mod data field that the game's rules mods declare.
struct ModDataField {
    std::string name;
    std::uint8_t visibility = 0;  // 1: the owner of a thing sees its value
    std::int32_t value1 = 0;
    std::int32_t value2 = 0;
    std::vector<std::string> texts;

    friend bool operator==(ModDataField const&, ModDataField const&) = default;
};

// A rules mod's record of the current turn is one such field: `name` the
// mod's id, `visibility` whether players see the mod's data, `value1` the
// turn the counters belong to, `value2` the mod's failed calls in it and
// `texts` the keys of the functions skipped for the rest of it. The
// bytecodes the mod used in the turn are kept by the rules engine.
using RulesModTurn = ModDataField;

// One space object or vehicle in the table of slots they share.
struct SlotEntry {
    ObjectId object;    // none for a vehicle entry
    VehicleId vehicle;  // none for an object entry
    std::int32_t slot = 0;

    friend bool operator==(SlotEntry const&, SlotEntry const&) = default;
};

struct GameState {
    // Date and options.
    std::int32_t turn = 0;
    std::uint64_t seed = 0;
    GameOptions options;
    // Galaxy and colonies: slot i of the colonies belongs to the object with
    // id i, so the list is exactly as long as the object list.
    Galaxy galaxy;
    std::vector<std::optional<Colony>> colonies;
    std::vector<Empire> empires;      // id = index
    // Shared by copies of the state until one writes it (see shared_list.h).
    SharedList<Design> designs;       // id = index
    std::vector<Vehicle> vehicles;    // ascending by id, every id below next_vehicle_id
    std::vector<Fleet> fleets;        // ascending by id, every id below next_fleet_id
    std::vector<Message> messages;    // in the order sent
    std::vector<PendingEvent> events;
    std::vector<TurnNotice> turn_notices;  // in memory only
    std::vector<EventNote> event_notes;    // in memory only
    std::vector<BattleRecord> battles;     // of the last turn
    // Counters: they only grow, so ids and serials are never given twice.
    std::int32_t next_vehicle_id = 0;
    std::int32_t next_fleet_id = 0;
    std::int64_t arrival_serial = 0;  // the last one given to a vehicle
    std::int32_t next_message_id = 0;
    std::int32_t peaceful_turns = 0;
    std::uint8_t game_over = 0;
    std::uint8_t last_turn = 0;  // a victory condition is met: this turn is the last
    EmpireId winner;
    RandomState random_state;
    PlayerTurn player_turn;
    // The map the game was made from.
    std::vector<StartingPoint> starting_points;
    std::vector<LeftFacilities> left_facilities;
    // Outside the digest sections.
    std::vector<mods::ModRef> mods;  // in load order
    PlayerNotices player_notices;    // in memory only
    ModData mod_data;
    std::vector<ModDataField> mod_data_fields;
    std::string scenario_mod;
    std::string scenario;
    std::vector<std::string> reached_objectives;  // "{}@{}" of objective and empire
    std::string end_reason;
    std::uint8_t classic_scenario = 0;
    std::uint8_t tutorial = 0;
    std::string classic_scenario_name;

    // --- Finding: by id; null when there is none. Records stand in id
    // order, most at their distance from the first id: that place is tried
    // first, then a binary search. ---
    [[nodiscard]] Vehicle* findVehicle(VehicleId id) noexcept {
        if (Vehicle* const guess = atGuess(vehicles, id)) return guess;
        return searchVehicle(id);
    }
    [[nodiscard]] Vehicle const* findVehicle(VehicleId id) const noexcept {
        return const_cast<GameState*>(this)->findVehicle(id);
    }
    [[nodiscard]] Fleet* fleet(FleetId id) noexcept {
        if (Fleet* const guess = atGuess(fleets, id)) return guess;
        return searchFleet(id);
    }
    [[nodiscard]] Fleet const* fleet(FleetId id) const noexcept { return const_cast<GameState*>(this)->fleet(id); }
    // By index; null for -1 and ids beyond the lists. Inline, as findColony:
    // the turn asks them hundreds of thousands of times.
    [[nodiscard]] Empire* findEmpire(EmpireId id) noexcept { return atIndex(empires, id); }
    [[nodiscard]] Empire const* findEmpire(EmpireId id) const noexcept { return atIndex(empires, id); }
    [[nodiscard]] System const* findSystem(SystemId id) const noexcept { return atIndex(galaxy.systems.list(), id); }
    [[nodiscard]] Object const* findObject(ObjectId id) const noexcept { return atIndex(galaxy.objects.list(), id); }
    // Inline: walks over every object of the galaxy ask it of each.
    [[nodiscard]] Colony* findColony(ObjectId planet) noexcept {
        if (planet.value < 0 || static_cast<std::size_t>(planet.value) >= colonies.size()) return nullptr;
        std::optional<Colony>& slot = colonies[static_cast<std::size_t>(planet.value)];
        return slot.has_value() ? &*slot : nullptr;
    }
    [[nodiscard]] Colony const* findColony(ObjectId planet) const noexcept {
        return const_cast<GameState*>(this)->findColony(planet);
    }

    // --- Adding. ---
    // Appended with its index as id and listed by its owner (when the owner
    // is an empire of the state).
    std::int32_t addDesign(Design design);
    // Appended with the next id and a free slot, listed by its system in slot
    // order, with an empty colony slot and a known-flag in every empire. An
    // object of a system the state lacks is kept (ids stay dense) but listed
    // nowhere.
    ObjectId addObject(Object object, SystemId system);
    // Keeps the per-object lists in step with the galaxy while a new game
    // adds objects: the colony slots (new slots empty) and every empire's
    // objects-known flags (new flags set to the all-systems-seen option) take
    // the number of objects; existing entries stay
    // (game/model/object_lists.cpp).
    void growObjectLists();
    // Given the next id, a free slot and a new arrival serial; its owner's
    // new-vehicles-under-minister switch puts it under a minister.
    Vehicle& addVehicle(Vehicle vehicle);
    // Given the next id; a fleet placed nowhere takes its first member's place.
    Fleet& addFleet(Fleet fleet);
    // Appends a log entry of the current turn; null for an empire the state
    // lacks. The caller may change the entry's go-to and message.
    LogEntry* addLogMessage(EmpireId empire, LogCategory category, std::string title, std::string text,
                            std::optional<Location> location, std::string subject);
    // Appends a history entry of the current turn; a place outside the
    // galaxy is dropped, an unknown other empire becomes none.
    void addHistory(EmpireId empire, EmpireId other, std::string text, std::optional<Location> location);

    // --- Fleets. A vehicle is in a fleet when it exists, is alive and names
    // the fleet; it is present when it is also at the fleet's location. ---
    [[nodiscard]] std::vector<VehicleId> fleetMembers(Fleet const& fleet) const;
    [[nodiscard]] bool isPresentFleetMember(Vehicle const& vehicle) const;
    [[nodiscard]] Vehicle const* fleetLeader(Fleet const& fleet) const;
    [[nodiscard]] Vehicle const* fleetOrderHolder(Fleet const& fleet) const;
    [[nodiscard]] OrderList fleetOrders(Fleet const& fleet) const;
    [[nodiscard]] bool fleetRepeatsOrders(Fleet const& fleet) const;
    // The given vehicles of the empire with their present fleet mates,
    // without duplicates, in order of first appearance.
    [[nodiscard]] std::vector<VehicleId> withFleetMates(EmpireId empire, std::vector<VehicleId> const& ids) const;
    void leaveFleet(Vehicle& vehicle);
    void moveFleetWith(Vehicle const& vehicle);
    // Drops stale members and chosen leaders, then disbands every fleet
    // with no present member (and, unless keepEmptyFleets, every fleet that
    // listed no member at all).
    void tidyFleets(bool keepEmptyFleets);
    void disbandFleet(FleetId id);
    // Removes every vehicle whose count is 0 or less, keeping the order of
    // the others and their ids, then tidies the fleets.
    void removeDestroyedVehicles();

    // --- Queries. ---
    // The turn the end-of-turn phases date their work by: a simultaneous
    // game processes the coming turn (turn + 1), a turn-based game the
    // current one. Reports, deliveries and checks every N turns all use it.
    [[nodiscard]] std::int32_t phaseTurn() const noexcept;
    // phaseTurn in tenths of a year from 0.0 (kFirstDate + phaseTurn):
    // whole-year effects run when it is a multiple of 10.
    [[nodiscard]] std::int32_t phaseDate() const noexcept;
    [[nodiscard]] std::vector<VehicleId> vehiclesAt(Location const& location) const;
    [[nodiscard]] bool hasLivingHuman() const noexcept;
    // The empire holds no colony and no living vehicle.
    [[nodiscard]] bool hasNothingLeft(EmpireId empire) const noexcept;
    // What a computer or neutral empire's income is multiplied by: 1, 2, 3
    // or 5 by the "ai_bonus" option held to 0..3; 1 for a human empire and
    // for an id that names none.
    [[nodiscard]] std::int64_t computerBonusFactor(EmpireId empire) const noexcept;
    // --- Construction (game/model/construction_state.cpp). ---
    // The percent a computer or neutral empire's construction rates are
    // taken at: 100, 150, 200 or 300 by "ai_bonus" held to 0..3; 100 for a
    // human empire and for an id that names none.
    [[nodiscard]] std::int64_t computerConstructionPercent(EmpireId empire) const noexcept;
    // The queue of the colony on the target's planet or of the vehicle the
    // target names; null when there is none.
    [[nodiscard]] ConstructionQueue const* queueOf(QueueTarget const& target) const noexcept;
    [[nodiscard]] ConstructionQueue* queueOf(QueueTarget const& target) noexcept;
    // A living vehicle or a listed space object has exactly this name (case
    // counts); fleet and design names are not looked at.
    [[nodiscard]] bool nameInUse(std::string_view name) const;
    // --- Designs and names (game/queries/design_names.cpp). ---
    // Some empire lists a design of exactly this name (case counts).
    [[nodiscard]] bool designNameUsed(std::string_view name) const;
    // The name ("Design" when empty) or, when it is taken, the name with the
    // first free Roman numeral from II on.
    [[nodiscard]] std::string uniqueDesignName(std::string_view name) const;
    // "{design} {:04d}", one above the highest number of the design's vehicles.
    [[nodiscard]] std::string newVehicleName(Design const& design) const;
    // The strategy position a design of the empire keeps: itself when it
    // names one of the empire's strategies (position 0 always stands, even
    // with none), else 0.
    [[nodiscard]] std::int32_t keptStrategy(EmpireId empire, std::int32_t strategy) const noexcept;
    // A vehicle item of the design waits in a queue of one of the empire's
    // colonies or living vehicles.
    [[nodiscard]] bool designQueued(EmpireId empire, std::int32_t design) const;

    // --- Unit stacks of a group (game/queries/unit_stacks.cpp). ---
    // Merges the stacks by design, drops empty ones and those of designs the
    // state lacks; the first design left becomes the group's.
    void setUnitStacks(Vehicle& group, std::span<UnitStack const> stacks);
    void addUnits(Vehicle& group, std::int32_t design, std::int32_t number);
    // The number actually taken.
    std::int32_t takeUnits(Vehicle& group, std::int32_t design, std::int32_t number);

    // --- Planets and treaties (game/queries/planet_places.cpp, treaties.cpp). ---
    // The planets and asteroid fields of the location's sector, in slot
    // order; empty for a system the state lacks.
    [[nodiscard]] std::vector<ObjectId> planetsAt(Location const& location) const;
    // The same written into a list the caller keeps (cleared first), so that
    // a step end asking vehicle after vehicle reuses one list's room.
    void planetsAtInto(Location const& location, std::vector<ObjectId>& planets) const;
    // The object's slot; -1 for an id that names no object.
    [[nodiscard]] std::int32_t objectSlot(ObjectId object) const noexcept;
    // The first planet of the sector whose colony the empire owns.
    [[nodiscard]] Colony const* colonyOfEmpireAt(EmpireId empire, Location const& location) const;
    // The planets of the sector whose colony the empire owns, in planetsAt
    // order (game/movement/cargo_places.cpp).
    [[nodiscard]] std::vector<ObjectId> ownColoniesAt(EmpireId empire, Location const& location) const;

    // --- Systems of an empire (game/queries/empire_systems.cpp). ---
    // The empire's colonies on the objects of the system, in the order of
    // its object list; empty for a system the state lacks.
    [[nodiscard]] std::vector<Colony const*> empireColoniesIn(EmpireId empire, SystemId system) const;
    // The planets holding a colony of the empire, in slot order.
    [[nodiscard]] std::vector<ObjectId> empireColonies(EmpireId empire) const;
    // The empire's recorded home system when that names a system; else the
    // system of its first homeworld colony (by slot); else none.
    [[nodiscard]] SystemId homeSystem(EmpireId empire) const noexcept;
    // The stars and destroyed stars among the system's objects; 0 for a
    // system the state lacks.
    [[nodiscard]] std::int32_t starCount(SystemId system) const noexcept;
    // Every people of the colony (its owner's race when it has none)
    // breathes the planet's atmosphere.
    [[nodiscard]] bool breathable(Colony const& colony) const noexcept;
    // By a's treaty toward b only: War, Non-Intercourse or None. Never
    // toward itself or none.
    [[nodiscard]] bool hostile(EmpireId a, EmpireId b) const noexcept;
    // By a's treaty toward b only: Military Alliance or Partnership. Always
    // toward itself.
    [[nodiscard]] bool allied(EmpireId a, EmpireId b) const noexcept;

    // --- Relations (game/diplomacy/relations.cpp). Ids that are none or
    // beyond the empire list give false or none and change nothing. ---
    // a has met b.
    [[nodiscard]] bool inContact(EmpireId a, EmpireId b) const noexcept;
    // The empire's partner on the stronger side of a Subjugation or
    // Protectorate, the first in id order; none when there is no such
    // partner. Whether the partner lives is not asked.
    [[nodiscard]] EmpireId overlordOf(EmpireId empire) const noexcept;
    // The empire is the weaker side of a Subjugation (its first overlord's
    // treaty decides, so a Protectorate found first makes it no subject).
    [[nodiscard]] bool isSubject(EmpireId empire) const noexcept;
    // The viewer may see the treaty between a and b: it is one of them, or
    // it has a treaty in force (above None) toward a or toward b.
    [[nodiscard]] bool seesTreatyBetween(EmpireId viewer, EmpireId a, EmpireId b) const noexcept;
    // Every other empire and e forget each other: no contact, no treaty, no
    // master, no trade turns; the dates of treaties and wars stay.
    void resetRelationsWith(EmpireId e) noexcept;
    // The turn-log entry is a "Treaty Enacted" report about the empire
    // (game/diplomacy/treaty_changes.cpp).
    [[nodiscard]] bool isTreatyEnactedEntry(LogEntry const& entry, EmpireId empire) const;
    // The intelligence report names the empire as its attacker
    // (game/intelligence/intel_checks.cpp).
    [[nodiscard]] bool messageBlamesEmpire(LogEntry const& message, EmpireId empire) const;

    // --- Effect operations and hand-overs (game/diplomacy/
    // effect_operations.cpp, handovers.cpp). Ids that name nothing change
    // nothing. ---
    // leaveFleet when the vehicle is in a fleet.
    void leaveFleetIfAny(Vehicle& vehicle);
    // addObject, returning the new object's id.
    ObjectId addObjectToSystem(SystemId system, Object object);
    // The empire has explored the system (markSystemSeen).
    void chartSystem(EmpireId empire, SystemId system);
    // The colony goes to the new owner with an empty queue and no minister;
    // the new owner charts its system. Nothing when it owns it already.
    void transferColony(ObjectId object, EmpireId newOwner);
    // The vehicle leaves its fleet and goes to the new owner without orders,
    // repeat or minister; the new owner charts its system.
    void transferVehicle(VehicleId vehicle, EmpireId newOwner);

    // --- Intelligence targets (game/intelligence/intel_targets.cpp). ---
    // The largest value 1 above 0 of the ability kind among the system's
    // own abilities and those of its listed objects; 0 for none.
    [[nodiscard]] std::int64_t systemAbility(SystemId system, AbilityType kind) const;
    // The object exists and its system lists it.
    [[nodiscard]] bool isListedInSystem(ObjectId object) const noexcept;
    // The object is of the kind the stellar effect acts on (never a
    // homeworld's planet, nor the star of a system holding a homeworld).
    [[nodiscard]] bool fitsStellarEffect(std::uint8_t kind, ObjectId object) const noexcept;

    // --- Visibility (game/visibility/sensor_groups.cpp, obscuration.cpp,
    // knowledge_marks.cpp). Ids that name nothing give empty or false
    // answers and change nothing. ---
    // For every empire, the empires whose sensors it may use: itself and,
    // through five passes of Partnership read one way, its partners' groups.
    [[nodiscard]] std::vector<EmpireFlags> sensorGroups() const;
    [[nodiscard]] EmpireFlags sensorGroup(EmpireId empire) const;
    [[nodiscard]] std::vector<EmpireId> sensorGroupMembers(EmpireId empire) const;
    // What hides everything in the sector, in every kind: the system's and
    // the sector's planets', asteroid fields' and storms' "Sector - Sight
    // Obscuration"; at least 1.
    [[nodiscard]] std::int32_t sectorObscuration(Location const& location) const;
    // The empire has explored the system (grows its flags to the galaxy).
    void markSystemSeen(EmpireId empire, SystemId system);
    // The empire knows where the warp point and its far end lead.
    void markWarpLinkKnown(EmpireId empire, ObjectId warpPoint);
    // True for none and with omnipresence.
    [[nodiscard]] bool knowsWarpLink(EmpireId empire, ObjectId warpPoint) const;
    // "Warp Point", followed by the far end's system name once the empire
    // has explored that system.
    [[nodiscard]] std::string warpPointName(EmpireId empire, ObjectId warpPoint) const;
    // Forgets the designs not seen for more than 50 turns; how many.
    std::int32_t forgetOldDesigns(EmpireId empire);

    // --- Warp links (game/stellar/shockwave.cpp). ---
    // Both ends of the warp point's link leave their systems and lead
    // nowhere; nothing for an id that names no warp point.
    void closeWarpPoint(ObjectId warpPoint);

    // --- Route questions (game/movement/route_state_queries.cpp). Ids that
    // name nothing give 0 or false. ---
    // Value 1 of the system's "System - Destructive Center" abilities, added.
    [[nodiscard]] std::int64_t destructiveCenter(SystemId system) const;
    // The same of "System - Movement Towards Center": the centre's keep-out radius.
    [[nodiscard]] std::int64_t movementTowardsCenter(SystemId system) const;
    // The same of "System - Movement Random": how far ships are shoved each turn.
    [[nodiscard]] std::int64_t movementRandom(SystemId system) const;
    // The vehicle's design type is "Mine Sweeper".
    [[nodiscard]] bool isMineSweeper(Vehicle const& vehicle) const;
    // The vehicle whose design decides its fleet's mine-sweeper flag: the
    // present member with the lowest slot (then id), else the vehicle itself.
    [[nodiscard]] Vehicle const& fleetRepresentative(Vehicle const& vehicle) const;

    // --- Movers (game/movement/mover_checks.cpp). ---
    // A colony mover's object's place, else the leader's; nowhere when
    // neither exists.
    [[nodiscard]] Location moverLocation(ObjectId colony, VehicleId leader) const;

    // --- Order cursors (game/orders/order_cursor.cpp). ---
    // The vehicle alone, where it stands.
    [[nodiscard]] OrderCursor vehicleCursor(Vehicle const& vehicle) const;
    // The fleet's present members led by its leader; the origin is the
    // given member's place when one is given.
    [[nodiscard]] OrderCursor fleetCursor(Fleet const& fleet, VehicleId given = VehicleId::none()) const;
    // Where the order takes the group, and whether it then carries colonists.
    void advanceCursor(OrderCursor& cursor, Order const& order) const;
    // A Move To the location first when it is valid and elsewhere, then the
    // order; the cursor advances over both.
    void appendWithMove(OrderCursor& cursor, Location const& location, Order const& order, OrderList& output) const;

    // --- Combat's questions of places and parties (game/combat/
    // combat_places.cpp). ---
    // hostile one way or the other.
    [[nodiscard]] bool hostileEitherWay(EmpireId a, EmpireId b) const noexcept;
    // Value 1 of the kind over the system's own abilities and those of its
    // objects in the location's sector, added; 0 where nothing is.
    [[nodiscard]] std::int32_t sectorAbility(Location const& location, AbilityType kind) const;
    [[nodiscard]] std::int32_t sectorSensorInterference(Location const& location) const;
    [[nodiscard]] std::int32_t sectorShieldDisruption(Location const& location) const;

    // --- Where a vehicle came from this turn (game/combat/
    // movement_start.cpp): false, or (0, 0), unless its last step was
    // recorded in the current turn from a set system. ---
    // Its system or sector differs from where it started.
    [[nodiscard]] bool movedThisTurn(Vehicle const& vehicle) const noexcept;
    // It arrived from another system (through a warp point).
    [[nodiscard]] bool changedSystemThisTurn(Vehicle const& vehicle) const noexcept;
    // The signs of start minus here, within one system; (0, 0) otherwise.
    [[nodiscard]] std::pair<std::int32_t, std::int32_t> arrivalDirection(Vehicle const& vehicle) const noexcept;

    // --- Score (game/score/score_visibility.cpp). ---
    // The viewer may see the empire's score and statistics: its own always,
    // a living empire's by the score-display option, every living one once
    // the game is over or on its last turn.
    [[nodiscard]] bool showsScoreOf(EmpireId viewer, EmpireId empire) const noexcept;
    // Every pair of living empires has met (the lower id toward the higher)
    // and holds Non-Aggression or better (game/score/victory.cpp).
    [[nodiscard]] bool quadrantAtPeace() const noexcept;

    // --- Computer players (game/model/computer_difficulty.cpp). ---
    // The highest own difficulty of the empires that are not human, alive or
    // not: negative values pass over, 3 and above read as 2; 1 when none is
    // set.
    [[nodiscard]] std::int32_t computerDifficulty() const noexcept;
    // 0 Low, 1 Medium, 2 High: a computer empire's own difficulty when set
    // (3 and above read as 2); else the game's "ai_difficulty" for a random
    // player and Medium for any other; Medium for a human and an unknown id.
    [[nodiscard]] std::int32_t effectiveDifficulty(EmpireId empire) const noexcept;
    // Whether the empire notices the thing the salt names (2^40 + vehicle id,
    // 2^41 + planet object id): always, but at Low difficulty a computer
    // empire misses about one in ten, the same ones every time that turn.
    [[nodiscard]] bool computerNotices(EmpireId empire, std::uint64_t salt) const noexcept;
    // --- Computer control (game/model/computer_control.cpp). ---
    // Hands the empire to the computer or back to a human; a neutral empire
    // stays neutral both ways. False for an id that names none. It takes no
    // requester: a caller acting for a remote player (network host, scripts)
    // must first check that the player may hand this empire over.
    bool setComputerControl(EmpireId empire, bool toComputer) noexcept;
    // setComputerControl, then every minister switch and every minister mark
    // of the empire's colonies, vehicles and fleets set to `toComputer`.
    bool setComputerControlWithMinisters(EmpireId empire, bool toComputer) noexcept;

    // Empties the per-turn lists of every empire: run when a saved game is
    // loaded and when a session starts a turn.
    void clearTurnLists() noexcept;

    // --- Computer players' turn start (game/ai/turn_start.cpp, turn_memories.cpp). ---
    // Counts how long each of the empire's treaties has held; every tenth
    // planning turn it forgets where it was attacked and who spied on it.
    void countTreatyTurns(EmpireId empire) noexcept;
    // The empire's anger has taken in every message sent so far.
    void markMessagesSeen(EmpireId empire) noexcept;
    // The intelligence report traces an operation back to the empire.
    [[nodiscard]] bool reportNamesEmpire(LogEntry const& entry, EmpireId empire) const;
    // The report tells of a planet or star destroyed, or a nebula or black
    // hole made, by the empire.
    [[nodiscard]] bool reportsStellarLoss(LogEntry const& entry, EmpireId empire) const;

    // --- Slots, shared by space objects and vehicles. ---
    // The smallest slot that no vehicle and no listed space object holds.
    [[nodiscard]] std::int32_t freeSlot() const;
    // Every listed space object and every vehicle, by slot, objects first at
    // a tie (a tie only arises in states the codec refuses).
    [[nodiscard]] std::vector<SlotEntry> slotTable() const;
    // Every vehicle, alive or not, by slot and then id.
    [[nodiscard]] std::vector<VehicleId> vehiclesBySlot() const;

    // Compiler-made, but out of line: copying, destroying or comparing the
    // whole record tree is costly to compile in every file that does it.
    // Whole states compare equal when every record does: how a refused
    // command is shown to have changed nothing.
    GameState();
    GameState(GameState const&);
    GameState(GameState&&) noexcept;
    GameState& operator=(GameState const&);
    GameState& operator=(GameState&&) noexcept;
    ~GameState();
    friend bool operator==(GameState const&, GameState const&);

private:
    template <typename Record, typename Index>
    [[nodiscard]] static Record* atIndex(std::vector<Record>& records, Index id) noexcept {
        if (id.value < 0 || static_cast<std::size_t>(id.value) >= records.size()) return nullptr;
        return &records[static_cast<std::size_t>(id.value)];
    }
    template <typename Record, typename Index>
    [[nodiscard]] static Record const* atIndex(std::vector<Record> const& records, Index id) noexcept {
        if (id.value < 0 || static_cast<std::size_t>(id.value) >= records.size()) return nullptr;
        return &records[static_cast<std::size_t>(id.value)];
    }
    template <typename Record, typename IdType>
    [[nodiscard]] static Record* atGuess(std::vector<Record>& records, IdType id) noexcept {
        if (records.empty()) return nullptr;
        std::int64_t const offset = std::int64_t{id.value} - records.front().id.value;
        if (offset < 0 || offset >= static_cast<std::int64_t>(records.size())) return nullptr;
        Record& guess = records[static_cast<std::size_t>(offset)];
        return guess.id == id ? &guess : nullptr;
    }
    [[nodiscard]] Vehicle* searchVehicle(VehicleId id) noexcept;
    [[nodiscard]] Fleet* searchFleet(FleetId id) noexcept;
};

// The slot a vehicle or space object holds in the table they share.
[[nodiscard]] inline std::int32_t slotOf(Vehicle const& vehicle) noexcept { return vehicle.slot; }
[[nodiscard]] inline std::int32_t slotOf(Object const& object) noexcept { return object.slot; }

}  // namespace vastrel::game
