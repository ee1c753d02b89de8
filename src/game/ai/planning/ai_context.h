#pragma once
// The working state of one computer-player or minister run for one empire:
// a private copy of the game state that every planned command is applied to
// at once, the run's random generator, the figures every planner asks for,
// and the accepted commands that are the run's result.

#include "game/ai/situation/analysis_tables.h"
#include "game/ai/designs/design_stats_cache.h"
#include "game/ai/data/race_ai_data.h"
#include "game/ai/situation/situation.h"
#include "game/commands/records/command.h"
#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"
#include "game/model/queue_target.h"
#include "game/model/resources.h"
#include "game/names/model_names.h"
#include "game/numbers/random.h"
#include "game/queries/design_stats.h"
#include "game/turn/seams.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace vastrel::game {
class Rules;
struct Builder;
}

namespace vastrel::game::ai {

// Area n is bit n of every minister bit set.
using MinisterArea = Minister;
inline constexpr std::uint32_t kAllAreas = kAllMinisterAreas;
// Areas above this one act only on colonies, vehicles and fleets under a
// minister.
inline constexpr std::uint32_t kLastEmpireWideArea = 10;

[[nodiscard]] constexpr std::uint32_t areaBit(MinisterArea area) noexcept {
    return std::uint32_t{1} << static_cast<unsigned>(area);
}

// Object ids of colonisation targets, handed from the orders planning to the
// economy planning of the same turn.
using TargetIds = EconomyPlan;

inline constexpr std::uint32_t kUnreachable = 999;
// The turns of a builder that builds nothing.
inline constexpr std::int64_t kNoRateTurns = 9999;

// An empire's units of one vehicle type: all of them, and those in the
// cargo of its vehicles and colonies.
struct UnitCounts {
    std::int64_t all = 0;
    std::int64_t carried = 0;

    friend bool operator==(UnitCounts const&, UnitCounts const&) = default;
};

// Where a layer may put its mines or satellites, and how much it is wanted.
struct LayingSpot {
    Location location;
    std::int64_t weight = 0;

    friend bool operator==(LayingSpot const&, LayingSpot const&) = default;
};

class SharedRoutesScope;

// What ministerVehicles, jumpDistances and the record lists answered, kept
// for the run: the planners ask them again and again, and each answer is a
// walk over every vehicle, system or colony slot. The links stand from the
// set-up to the run's end; the vehicles' and colonies' answers are dropped by
// the commands the copy applies that may change them
// (AiContext::submitCommand).
struct RunQueries {
    std::optional<std::vector<VehicleId>> vehicles[2];  // by whether the minister marks decide
    std::map<std::int32_t, std::vector<std::uint32_t>> jumps;  // by the start asked
    std::optional<std::vector<std::uint32_t>> colonySlots[2];  // every filled one, the empire's; ascending
    std::optional<std::vector<std::uint32_t>> vehicleSlots;    // the empire's, ascending
};

// Records of a state by their places in its list, in list order: most
// colony slots of a long game stand empty, and most walks want one empire's
// few records of many.
template <typename Record, typename Stored>
class RecordList {
public:
    class Iterator {
    public:
        Iterator(std::vector<Stored> const& records, std::uint32_t const* slot) noexcept
            : records_(&records), slot_(slot) {}
        [[nodiscard]] Record const& operator*() const noexcept {
            if constexpr (std::is_same_v<Record, Stored>) {
                return (*records_)[*slot_];
            } else {
                return *(*records_)[*slot_];
            }
        }
        Iterator& operator++() noexcept {
            ++slot_;
            return *this;
        }
        [[nodiscard]] bool operator==(Iterator const& other) const noexcept { return slot_ == other.slot_; }

    private:
        std::vector<Stored> const* records_;
        std::uint32_t const* slot_;
    };

    RecordList(std::vector<Stored> const& records, std::span<std::uint32_t const> slots) noexcept
        : records_(records), slots_(slots) {}
    [[nodiscard]] Iterator begin() const noexcept { return {records_, slots_.data()}; }
    [[nodiscard]] Iterator end() const noexcept { return {records_, slots_.data() + slots_.size()}; }
    [[nodiscard]] std::size_t size() const noexcept { return slots_.size(); }

private:
    std::vector<Stored> const& records_;
    std::span<std::uint32_t const> slots_;
};

using ColonyList = RecordList<Colony, std::optional<Colony>>;
using VehicleList = RecordList<Vehicle, Vehicle>;

// What a combat vehicle outside the fleets is sent to do.
enum class CombatUse : std::uint8_t { Attack = 0, Defense = 1, Patrol = 2 };

struct AiContext {
    std::uint32_t areas = kAllAreas;
    Rules const* rules = nullptr;
    GameState state;
    EmpireId empire;
    bool forMinisters = false;
    RaceAiData const* aiData = nullptr;
    std::uint8_t aiState = 0;
    std::int32_t difficulty = 1;
    Random random;
    std::uint32_t planTurn = 0;
    std::int64_t reservedPercent = 0;
    bool neutral = false;
    // By empire id, 0 for the dead; read them through empireScores(), which
    // works them out on first use when the set-up left them pending.
    mutable std::vector<std::int64_t> scores;
    // The state the run was set up from, while its scores are pending; it
    // must stand unchanged until they are worked out.
    mutable GameState const* pendingScores = nullptr;
    EmpireSituation situation;
    std::vector<cmd::Command> commands;  // accepted, in submission order
    std::vector<std::string> log;        // one line per refused command
    // By system id; listed at the set-up, or on the first ask of links()
    // when the set-up left them pending: planners read them through links().
    mutable std::vector<std::vector<WarpLink>> warpLinks;
    // The state the run was set up from, while its links are pending; it
    // must stand unchanged until they are listed.
    mutable GameState const* pendingLinks = nullptr;
    Location home;
    Resources shipUpkeep;  // colony ships excepted
    Resources income;      // the coming turn's, computer bonus included
    std::optional<Resources> turnStartNet;
    std::set<VehicleId> orderedVehicles;
    std::set<FleetId> orderedFleets;
    std::set<std::uint32_t> claimedTargets;
    std::vector<std::int64_t> threatShares;
    std::map<std::uint32_t, std::int64_t> systemTally;
    std::optional<std::optional<Location>> memoLocation;
    std::vector<DesignInfo> designInfos;  // by design id, filled on first use
    // Colonisation targets an entry handed in, to be checked against the
    // state the run was set up from on the first ask of colonyTargets();
    // both must stand unchanged until then.
    struct PendingTargets {
        TargetIds const* ids = nullptr;
        GameState const* from = nullptr;
    };
    std::optional<PendingTargets> pendingTargets;
    SharedRoutesScope* sharedRoutes = nullptr;  // the innermost that stands
    mutable RunQueries queries;

    // The planning empire in the context's state; null when it is gone.
    [[nodiscard]] Empire const* self() const noexcept { return state.findEmpire(empire); }

    // Every living empire's score in the state the run was set up from.
    [[nodiscard]] std::vector<std::int64_t> const& empireScores() const;
    // The warp links of the state the run was set up from.
    [[nodiscard]] std::vector<std::vector<WarpLink>> const& links() const;
    // The situation's colonisation targets, best first, with those an entry
    // handed in checked on this first ask.
    [[nodiscard]] std::vector<ColonyTarget> const& colonyTargets();
    [[nodiscard]] bool ministerOn(MinisterArea area) const noexcept;
    [[nodiscard]] bool mayControlColony(Colony const& colony, MinisterArea area) const noexcept;
    [[nodiscard]] bool mayControlVehicle(Vehicle const& vehicle, MinisterArea area) const noexcept;
    [[nodiscard]] bool mayControlFleet(Fleet const& fleet, MinisterArea area) const noexcept;
    // The empire's vehicles with a count above 0 that the area may order,
    // ascending by id.
    [[nodiscard]] std::vector<VehicleId> ministerVehicles(MinisterArea area) const;
    [[nodiscard]] bool isVehicleIdle(Vehicle const& vehicle) const;
    [[nodiscard]] bool atWarWith(EmpireId other) const noexcept;
    [[nodiscard]] std::int32_t colonyCount() const;
    // The state's colonies, the empire's own, and the empire's vehicles
    // (dead ones too), in list order. A list stands until a command that may
    // add, remove or hand over a record, so none but orders may be submitted
    // while it is walked.
    [[nodiscard]] ColonyList colonies() const;
    [[nodiscard]] ColonyList ourColonies() const;
    [[nodiscard]] VehicleList ourVehicles() const;
    // The slots of ourColonies and the places of ourVehicles in the lists.
    [[nodiscard]] std::span<std::uint32_t const> ourColonySlots() const;
    [[nodiscard]] std::span<std::uint32_t const> ourVehicleSlots() const;
    [[nodiscard]] std::int64_t vehicleWeight(Vehicle const& vehicle) const;
    // Jumps over the warp links from the start, kUnreachable where none
    // leads; every entry kUnreachable for a start that names no system. Over
    // the context's own links, not Galaxy::jumpDistances (every link, -1).
    // The list stands until the next set-up.
    [[nodiscard]] std::vector<std::uint32_t> const& jumpDistances(SystemId start) const;
    // Facts of a design, worked out once per run; an empty record for an id
    // that names no design.
    [[nodiscard]] DesignInfo const& designInfo(std::int32_t design);
    // The empire's newest valid design of the type (names compared without
    // blanks and case), the earlier one on a tie; obsolete ones only when
    // allowed (game/ai/design_searches.cpp).
    [[nodiscard]] std::optional<std::int32_t> newestDesignOfType(std::string_view typeName, bool allowObsolete);
    // The same for designs built from the template, obsolete ones included.
    [[nodiscard]] std::optional<std::int32_t> newestDesignFromTemplate(std::string_view templateName);
    [[nodiscard]] Resources netIncome() const;
    // What the economy planners may spend this turn: the net income the
    // planning started with, else the one of the state as it is now.
    [[nodiscard]] Resources spareIncome() const { return turnStartNet ? *turnStartNet : netIncome(); }
    // Ship upkeep above the race's share of income plus `extra` percent in
    // minerals, organics or radioactives.
    [[nodiscard]] bool maintenanceOverLimit(std::int64_t extra) const;
    // A whole number below n from the run's generator; nothing is drawn
    // below 2.
    std::uint64_t uniformBelow(std::uint64_t n) noexcept { return random.below(n); }

    // --- What diplomatic items are worth (ai/item_values.cpp). Amounts come
    // from other players' messages, so every sum saturates. ---
    // The other empire's score × 100 / `score` in Extended, truncated and
    // saturated; 0 when `score` is 0 or less or the other's score is 0.
    [[nodiscard]] std::int64_t relativeScore(std::int64_t score, EmpireId other) const;
    // What the item is worth handed from the giver to the receiver; 0 for an
    // open item and for ids that name nothing.
    [[nodiscard]] std::int64_t itemValue(MessageItem const& item, EmpireId giver, EmpireId receiver);
    // Whether our empire holds what it would hand over.
    [[nodiscard]] bool canGive(MessageItem const& item, EmpireId receiver) const;

    // --- Research, intelligence and facility construction
    // (ai/research_choices.cpp, intelligence_choices.cpp,
    // facility_planner.cpp). The queue planners send a command only when
    // the queue they want differs from the empire's. ---
    void planResearch();
    void planIntelligence();
    // The area exists, the empire may research it and is below its maximum.
    [[nodiscard]] bool isOpenArea(std::int64_t area) const noexcept;
    // Upgrades only in the call after ship construction (`firstCall` false)
    // on plan turns divisible by 5; builds in every call.
    void planFacilities(bool firstCall);
    // Some colony of the empire in the system has, or queues, a facility
    // with the ability.
    [[nodiscard]] bool systemHasFacilityWith(SystemId system, std::string_view abilityName) const;

    // Applies the command to the context's state and keeps it when the rules
    // accept it; a refusal is logged as "{}: {}" of its name and text.
    bool submitCommand(cmd::Command command);
    // False when the vehicle or fleet is gone; true without a command when
    // it already has exactly these orders.
    bool orderVehicle(VehicleId vehicle, OrderList orders, bool repeat);
    bool orderFleet(FleetId fleet, OrderList orders);
    bool appendVehicleOrders(VehicleId vehicle, OrderList further);

    // --- Transport, medical, space yard and stellar manipulation ships
    // (ai/transport_orders.cpp, withdrawal.cpp, space_yard_ships.cpp,
    // stellar_orders.cpp). ---
    void planPopulationTransports();
    // Appends the Drop Cargo (after a Move To) of the races aboard for the
    // colony with the fewest people that has room; a drop in the vehicle's
    // own system reserves the planet in `dropTargets`.
    void chooseDropColony(Location const& from, std::vector<EmpireId> const& aboard,
                          std::set<std::int32_t>& dropTargets, OrderList& orders);
    void planSpaceYardShips();
    // Nothing, or one Move To the nearest safe supply point, else own
    // colony, else home.
    [[nodiscard]] OrderList withdrawalOrders(Location const& from);
    // A vehicle the empire sees stands there: hostile, armed, not mothballed.
    [[nodiscard]] bool armedHostileAt(Location const& location);
    void planStellarManipulation();
    void orderManipulation(VehicleId vehicle, Location const& at, Location const& place, Order const& order);
    [[nodiscard]] std::optional<ObjectId> nearestStorm();
    [[nodiscard]] bool isStarKillerDesign(std::int32_t design) const;

    // --- Fleets and the combat vehicles outside them (ai/fleet_orders.cpp,
    // fleet_fitness.cpp, fleet_threats.cpp, attack_orders.cpp,
    // single_vehicle_orders.cpp, unit_loading.cpp). ---
    void planFleets();
    // Not fit to found, lead or join a fleet: no fleet role, too many broken
    // parts, nobody at the controls, or weapons that do no harm.
    [[nodiscard]] bool unfitForFleet(Vehicle const& vehicle);
    [[nodiscard]] Order orderAgainstThreat(Location const& from, Threat const& threat) const;
    // Nothing, or the one order of an attack in the empire's AI state; the
    // strength sent is counted against the target.
    [[nodiscard]] OrderList attackOrders(Location const& from, std::int64_t strength);
    // Nothing, or the one order against the first defended threat that is
    // not yet covered; `fleet` sends fleets to the stronger of like threats.
    [[nodiscard]] OrderList threatResponseOrders(Location const& from, std::int64_t strength, bool fleet);
    // Where the defence gathers, worked out once per run.
    [[nodiscard]] std::optional<Location> defenseRallyPoint();
    void planTroopLoading();
    void planCarrierLoading();
    void planDefense();
    void planAttack();
    void planPatrol();
    [[nodiscard]] bool isCombatVehicle(Vehicle const& vehicle, CombatUse use);

    // --- Units, their targets and the places that build (ai/unit_targets.cpp,
    // builders.cpp). ---
    [[nodiscard]] UnitCounts unitCounts(VehicleType type) const;
    // An Attack on each ship or base of an empire at war with us among the
    // hostile presences, in their order.
    [[nodiscard]] OrderList vehicleAttackOrders() const;
    // An Attack on each foreign colony of an empire at war with us, in the
    // order the colonies were found.
    [[nodiscard]] OrderList planetAttackOrders() const;
    [[nodiscard]] bool builderCanBuild(Builder const& builder) const;
    // Turns until the builder's queue is clear at the rate: kNoRateTurns when
    // the rate is below 1 in every resource, else over the items, what the
    // first still costs and the others' whole cost, each item at its slowest
    // resource. The sum saturates; anything from 5 up is too slow to wait
    // for (ai/construction_queues.cpp).
    [[nodiscard]] std::int64_t queueTurns(QueueTarget const& builder, Resources const& rate) const;

    // --- Mines, satellites and drones (ai/mine_orders.cpp, laying_spots.cpp). ---
    void planMinesSatellitesDrones();
    // Warp points out of our systems into systems where others are, weighed
    // by who they are; for mines unless `mines` is false (satellites).
    [[nodiscard]] std::vector<LayingSpot> mineTargets(bool mines);
    // Appends a Launch Units for each design of the type among the stacks
    // that the list lacks one for; the units of the type among them.
    std::int64_t addLaunchOrders(std::span<UnitStack const> stacks, VehicleType type, OrderList& orders);

    // --- Resupply, repair, scrap and retrofit (ai/resupply_orders.cpp,
    // repair_orders.cpp, scrap_orders.cpp, retrofit_orders.cpp). ---
    void planResupplyOrRepair(bool repair);
    void planScrap();
    void planRetrofits();
    // The colony that can build the fewest jumps away, the first on ties.
    [[nodiscard]] std::optional<ObjectId> nearestYardColony(SystemId system) const;
    // Nobody at the controls: no bridge, auxiliary control or master
    // computer among what works.
    [[nodiscard]] bool lacksControl(Vehicle const& vehicle) const;
};

// The seed word of a run: the game seed, the turn, the salt of the entry and
// the empire mixed through SplitMix64.
[[nodiscard]] std::uint64_t contextSeed(std::uint64_t gameSeed, std::uint32_t turn, std::uint64_t seedSalt,
                                        EmpireId empire) noexcept;

// Fills every member for the empire on a copy of `state`; the claimed
// systems, when given, replace the copy's claims before the analysis.
void setUpContext(AiContext& context, Rules const& rules, GameState const& state, EmpireId empire,
                  bool forMinisters, std::uint64_t seedSalt,
                  std::optional<std::vector<SystemId>> const& claimedSystems);

// Hands the context's copy of the state and its warp links' lists to the next
// set-up on this thread, which assigns over them; the context's are left empty.
void recycleContextState(AiContext& context) noexcept;

// Recycles the context's state when the run ends, however it ends.
class RecycledState {
public:
    explicit RecycledState(AiContext& context) noexcept : context_(context) {}
    RecycledState(RecycledState const&) = delete;
    RecycledState& operator=(RecycledState const&) = delete;
    ~RecycledState() { recycleContextState(context_); }

private:
    AiContext& context_;
};

}  // namespace vastrel::game::ai
