#pragma once
// The Ship Construction minister: it counts what the empire has and has
// queued by design type, tidies its queues, walks the race's list of
// vehicles for the current AI state while the turn's spare income lasts,
// queueing each item at the builder that finishes soonest, and then stocks
// colonies that are fully built with planetary units. One VehiclePlanner
// lives for one call; its caches are the run's.

#include "game/ai/construction/builders.h"
#include "game/model/ids.h"
#include "game/model/queue_target.h"
#include "game/model/resources.h"
#include "game/queries/system_vehicles.h"
#include "game/rules/construction.h"

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::ai {

struct AiContext;

// A queue of this many turns or more gets nothing more.
inline constexpr std::int64_t kTooSlowTurns = 5;
// A base rule's sector is full with this many bases, queued ones counted.
inline constexpr std::int64_t kBasesPerSector = 3;
// One run queues at most this many items from the list.
inline constexpr std::int32_t kMostListedItems = 1000;

// Where the time of a run goes, for a profiling caller; the planner reads
// the clock only when it is given one.
struct VehiclePlannerClock {
    std::chrono::nanoseconds checkBuild{};
    std::chrono::nanoseconds candidateChoice{};
    std::int64_t checkBuilds = 0;
    std::int64_t candidateChoices = 0;
};

// A place that may take an item, with what the choice among them weighs;
// the cargo figures, size rank and production are a colony's, and weighed
// only for cargo units (0 for a vehicle, and where not weighed).
struct BuildCandidate {
    QueueTarget builder;
    Resources rate;
    std::int64_t turns = 0;
    std::int64_t freeCargo = 0;
    std::int64_t storedUnits = 0;
    std::int32_t sizeRank = 0;
    std::int64_t production = 0;

    friend bool operator==(BuildCandidate const&, BuildCandidate const&) = default;
};

// The builder of an item of Fighters, Satellites, Mines or Weapon
// Platforms: soonest, then most free cargo, fewest units stored, largest
// planet, most production, most construction, lowest planet id.
[[nodiscard]] bool cargoUnitCandidateBefore(BuildCandidate const& a, BuildCandidate const& b) noexcept;
// The builder of anything else: soonest, then most construction, then
// colonies by planet id before vehicles by id.
[[nodiscard]] bool candidateBefore(BuildCandidate const& a, BuildCandidate const& b) noexcept;

class VehiclePlanner {
public:
    explicit VehiclePlanner(AiContext& context, VehiclePlannerClock* clock = nullptr);

    void run();

    // Takes obsolete designs off the builder's queue, save the first item
    // once it has been paid into, and at a colony the unit items its cargo
    // has no room for.
    void tidyQueue(QueueTarget const& builder);
    // The build check of one vehicle of the design at the builder accepts
    // it; asked once per run.
    [[nodiscard]] bool canBuild(std::int32_t design, QueueTarget const& builder);
    // Appends the builder when the design can be built there; the cargo
    // figures only for a design of cargo units, and never the production.
    void addCandidate(std::int32_t design, Builder const& builder, std::vector<BuildCandidate>& candidates,
                      bool cargoUnits);
    // `n` more of the design's type, and one more queued colony ship of it.
    void countQueued(std::int32_t design, std::int64_t n);

    // The empire's vehicles and units of the type, existing and queued.
    [[nodiscard]] std::int64_t countOf(std::string const& typeName) const;
    [[nodiscard]] Resources const& budget() const noexcept { return budget_; }

private:
    // What the run needs of each of the empire's builders, in builder order.
    struct BuilderFacts {
        Builder builder;
        bool capable = false;  // builderCanBuild
        std::int64_t freeCargo = 0;
    };

    // The empire's vehicles and colonies, found once per run: queueing and
    // tidying add and take none.
    [[nodiscard]] OwnRecords const& own();

    void countEverything();
    void tidyQueues();
    void planListed();
    void planPlanetaryUnits();

    [[nodiscard]] std::optional<std::int32_t> designFor(std::string_view entry);
    [[nodiscard]] std::optional<std::int32_t> chooseColonizer();
    [[nodiscard]] bool allowed(std::string const& typeName, bool overMax, bool overMax20) const;
    [[nodiscard]] std::int64_t countForEntry(std::string const& typeName) const;
    [[nodiscard]] bool roomForUnits(std::int32_t design);
    [[nodiscard]] bool builderRule(std::int32_t design);
    [[nodiscard]] bool baseRule(std::int32_t design);
    // The first by the order of the candidates' kind, working out the
    // production of the colonies it could decide between.
    [[nodiscard]] std::optional<BuildCandidate> bestCandidate(std::vector<BuildCandidate>& candidates,
                                                              bool cargoUnits);
    [[nodiscard]] std::int32_t itemCount(std::int32_t design, Resources const& rate);
    bool queueItem(std::int32_t design, QueueTarget const& builder, std::int32_t count, Resources const& rate);

    [[nodiscard]] std::vector<BuilderFacts> const& builderFacts();
    [[nodiscard]] std::vector<VehicleId> const& yardVehicles();
    [[nodiscard]] std::int64_t basesInSectorOf(ObjectId planet);
    [[nodiscard]] Resources rateOf(QueueTarget const& builder);
    [[nodiscard]] std::int64_t productionOf(ObjectId planet);
    // A colony's cargo room, read once per run: neither queueing nor
    // tidying a queue changes what its cargo holds or can hold.
    [[nodiscard]] std::int64_t freeCargoOf(ObjectId planet);
    // What the choice of a builder of cargo units weighs of a colony, read
    // once per run: queueing changes neither its cargo nor its planet.
    struct CargoFacts {
        std::int64_t freeCargo = 0;
        std::int64_t storedUnits = 0;
        std::int32_t sizeRank = 0;
    };
    [[nodiscard]] CargoFacts cargoFactsOf(ObjectId planet);
    // What the run asks of one of the empire's colonies, each worked out on
    // its first ask.
    struct ColonyMemo {
        std::optional<Resources> rate;
        std::optional<std::int64_t> freeCargo;
        std::optional<CargoFacts> cargoFacts;
        std::optional<std::int64_t> production;
        std::vector<std::pair<std::int32_t, bool>> buildable;  // design, accepted
    };
    // The memo of the planet's colony, by its place among the empire's; for
    // a planet that is none of them nothing is kept.
    [[nodiscard]] ColonyMemo* memoOf(ObjectId planet);
    void add(std::string const& typeName, std::int64_t n);

    AiContext& context_;
    Rules const& rules_;
    VehiclePlannerClock* clock_;
    Resources budget_;
    std::map<std::string, std::int64_t> counts_;
    std::map<std::string, std::int64_t> colonyShips_;
    std::optional<OwnRecords> own_;
    std::optional<std::vector<BuilderFacts>> builderFacts_;
    std::optional<std::vector<VehicleId>> yardVehicles_;
    std::optional<std::map<std::uint64_t, std::int64_t>> basesBySector_;
    std::unordered_map<std::uint64_t, bool> buildable_;  // at vehicles
    std::unordered_map<std::uint64_t, Resources> rates_;  // of vehicles
    std::vector<ColonyMemo> colonyMemos_;                  // as own().colonies
    // Queueing moves no vehicle, so one index serves the whole run.
    std::optional<SystemVehicles> vehicleIndex_;
};

// The Ship Construction minister's turn (minister area 1).
void planVehicles(AiContext& context);

}  // namespace vastrel::game::ai
