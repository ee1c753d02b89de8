/*
 * Sets up, questions and recycles the working state of one planning run. A set-up copies the game
 * state into the context, clears what an earlier run left, then works out links, scores, income,
 * situation and home in that order, leaving some of them pending or empty when asked. The planners
 * then put their questions to the copy, and answers that take a walk over whole lists are kept in
 * the run's queries. At the end the copy and its larger lists go to thread-local spares, from
 * which the next set-up on the thread draws its storage.
 */
#include "game/ai/planning/ai_context.h"

#include "game/ai/planning/ai_economy.h"
#include "game/ai/situation/analysis_tables.h"
#include "game/ai/planning/context_set_up.h"
#include "game/ai/designs/design_stats_cache.h"
#include "game/ai/designs/design_types.h"
#include "game/ai/situation/measures.h"
#include "game/ai/planning/planner_seams.h"
#include "game/ai/data/race_ai_cache.h"
#include "game/ai/situation/situation_analysis.h"
#include "game/ai/planning/state_refresh.h"
#include "game/names/model_names.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/score/statistics_sheet.h"
#include "game/turn/turn_queries.h"

#include <algorithm>
#include <optional>
#include <typeinfo>
#include <utility>

namespace vastrel::game::ai {
namespace {

// Area 10 is still empire-wide; from 11 up the marks on single colonies, vehicles and fleets
// count.
bool individualArea(MinisterArea area) noexcept { return static_cast<std::uint32_t>(area) > kLastEmpireWideArea; }

// Within a GalaxyListScope every run of the planning copies the links kept
// from the first, into its lists' own storage (a run made them afresh for
// every system with a warp point, hundreds of allocations per run).
void fillWarpLinks(WarpLinks& links, GameState const& state) {
    WarpLinks const& from = warpLinksOf(state, links);
    // The answer may be the very list passed in, and then there is nothing to copy.
    if (&from == &links) return;
    links.resize(from.size());
    for (std::size_t system = 0; system < from.size(); ++system)
        links[system].assign(from[system].begin(), from[system].end());
}

// Takes the first homeworld colony in list order, else the first colony whose planet exists, else
// the place of the empire's first vehicle. An empire with none of these gets a default Location,
// so callers can't tell from the result alone that nothing was found.
Location homeOf(GameState const& state, EmpireId empire) {
    std::optional<Location> home;
    for (std::optional<Colony> const& colony : state.colonies) {
        if (!colony || colony->owner != empire) continue;
        Object const* const planet = state.findObject(colony->planet);
        if (planet == nullptr) continue;
        if (colony->homeworld != 0) return planet->location();
        if (!home) home = planet->location();
    }
    if (home) return *home;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == empire) return vehicle.location;
    }
    return Location{};
}

// Each run's copy of the state is kept for the next run on the thread: a copy
// assigned over it reuses the lists' storage, where a fresh copy would
// allocate every vehicle's, colony's and empire's lists again (thousands of
// allocations per run, several runs per empire and turn).
thread_local GameState spareState;
// The warp links' lists and the design facts' records, kept for the next
// run the same way.
thread_local std::vector<std::vector<WarpLink>> spareWarpLinks;
thread_local std::vector<DesignInfo> spareDesignInfos;

}  // namespace

// Leaves the context without a usable state: it must be set up again before any planner asks it
// something. The pending pointers to links and targets are dropped as well, so that a later ask
// does not follow them into a state that may be gone by then.
void recycleContextState(AiContext& context) noexcept {
    spareState = std::move(context.state);
    // A run that never listed its links leaves the spare lists as they are.
    if (!context.warpLinks.empty()) spareWarpLinks = std::move(context.warpLinks);
    context.warpLinks.clear();
    context.pendingLinks = nullptr;
    context.pendingTargets.reset();
    spareDesignInfos = std::move(context.designInfos);
    context.designInfos.clear();
    // Shared lists have no storage to reuse, and a spare still sharing them
    // would make the turn's next writer of each take a copy.
    spareState.designs.clear();
    spareState.galaxy.systems.clear();
    spareState.galaxy.objects.clear();
    for (Empire& empire : spareState.empires) {
        empire.strategies.clear();
        empire.design_types.clear();
        empire.colony_types.clear();
        empire.repair_priorities.clear();
        empire.turn_log.clear();
        empire.history.clear();
        empire.statistics.clear();
        empire.others_statistics.clear();
        empire.knowledge.notes.clear();
    }
}

// Mixes after each stage, so that inputs differing in a few bits give unrelated seeds. The empire
// id is shifted up 20 bits to keep it clear of a small salt: empire 3 adds 3145728. It goes
// through 32 unsigned bits first, because a negative id would otherwise spread its sign over the
// whole upper half. The same inputs give the same seed, so changing any step here changes every
// run's draws.
std::uint64_t contextSeed(std::uint64_t gameSeed, std::uint32_t turn, std::uint64_t seedSalt,
                          EmpireId empire) noexcept {
    auto const mix = [](std::uint64_t x) { return splitMix64Mix(x + kSplitMix64Increment); };
    std::uint64_t const h1 = mix(gameSeed) ^ turn;
    std::uint64_t const shifted = static_cast<std::uint64_t>(static_cast<std::uint32_t>(empire.value)) << 20;
    std::uint64_t const h2 = mix(h1) ^ seedSalt ^ shifted;
    return mix(h2);
}

void setUpContext(AiContext& context, Rules const& rules, GameState const& state, EmpireId empire,
                  bool forMinisters, std::uint64_t seedSalt,
                  std::optional<std::vector<SystemId>> const& claimedSystems) {
    setUpContextSkipping(context, rules, state, empire, forMinisters, seedSalt, claimedSystems, SetUpSkips{});
}

// The order of steps matters. The copy comes first, since the empire, its AI data and the figures
// are looked up in it; the claims are replaced before the analysis that may read them.
void setUpContextSkipping(AiContext& context, Rules const& rules, GameState const& state, EmpireId empire,
                          bool forMinisters, std::uint64_t seedSalt,
                          std::optional<std::vector<SystemId>> const& claimedSystems, SetUpSkips skips) {
    context.areas = kAllAreas;
    context.rules = &rules;
    // Only a context with no empires takes the spare; one used before is assigned over in place
    // and keeps its own storage.
    if (context.state.empires.empty()) context.state = std::move(spareState);
    refreshCopy(context.state, state);
    context.empire = empire;
    context.forMinisters = forMinisters;
    Empire const* const own = context.state.findEmpire(empire);
    context.aiData = own != nullptr ? &raceAiDataFor(rules, *own) : nullptr;
    std::int32_t const aiState = own != nullptr ? own->ai_state : 0;
    // A stored AI state outside 0 to 9 is planned as 0.
    context.aiState = aiState >= 0 && aiState <= 9 ? static_cast<std::uint8_t>(aiState) : 0;
    context.random = Random::fromSeed(
        contextSeed(state.seed, static_cast<std::uint32_t>(state.turn), seedSalt, empire));
    context.difficulty = effectiveDifficulty(state, empire);
    context.planTurn = planTurnNumber(state);
    context.reservedPercent = 0;
    context.neutral = own != nullptr && own->isNeutral();
    context.commands.clear();
    context.log.clear();
    context.orderedVehicles.clear();
    context.orderedFleets.clear();
    context.claimedTargets.clear();
    context.threatShares.clear();
    context.systemTally.clear();
    // Answers kept from an earlier run hold slots and ids of another state, so all are dropped at
    // once.
    context.queries = RunQueries{};
    // Every record is filled whole on first use, so one kept from an earlier
    // run needs only its mark cleared.
    if (context.designInfos.empty()) context.designInfos = std::move(spareDesignInfos);
    // Only ever shortens: 120 kept records for 80 designs become 80, while 50 stay 50 and
    // designInfo() lengthens the list on its first ask.
    context.designInfos.resize(std::min(context.designInfos.size(), context.state.designs.size()));
    for (DesignInfo& info : context.designInfos) info.filled = false;
    context.home = Location{};
    context.turnStartNet.reset();
    context.memoLocation.reset();
    context.pendingTargets.reset();
    // Links of an earlier set-up are not this one's: their storage waits as
    // the spare lists until these are listed.
    if (!context.warpLinks.empty()) spareWarpLinks = std::move(context.warpLinks);
    context.warpLinks.clear();
    context.pendingLinks = &state;
    if (!skips.linksOnDemand) {
        // Listed now, from the copy, which reads as `state` does.
        context.pendingLinks = &context.state;
        static_cast<void>(context.links());
    }
    context.scores.clear();
    // Scores are taken from the caller's state, not from the copy, so commands applied before the
    // first ask do not alter them.
    context.pendingScores = &state;
    if (!skips.scoresOnDemand) static_cast<void>(context.empireScores());
    context.shipUpkeep = skips.shipUpkeep ? Resources{} : shipUpkeepOf(rules, context.state, empire);
    context.income = skips.income ? Resources{} : empireIncome(rules, context.state, empire);
    if (claimedSystems) {
        if (Empire* const writable = context.state.findEmpire(empire)) writable->claimed_systems = *claimedSystems;
    }
    static RaceAiData const kNoData{};
    if (skips.situation) {
        context.situation = EmpireSituation{};
    } else {
        // These objects act by standing: they must live until analyseEmpire returns, which is why
        // they are declared here and not inside the ifs.
        std::optional<ColonyTargetsUnlisted> unlisted;
        if (skips.colonyTargets) unlisted.emplace();
        std::optional<HomeAndTargetsAlone> homeAndTargets;
        if (skips.homeAndTargets) homeAndTargets.emplace();
        context.situation = plannerSeams().analyseEmpire(rules, context.state, empire,
                                                         context.aiData != nullptr ? *context.aiData : kNoData);
    }
    context.home = homeOf(context.state, empire);
}

// Fills the list on the first ask only. The pending pointer is cleared as it is read, so later
// asks return the kept list without looking at the source state again.
std::vector<std::vector<WarpLink>> const& AiContext::links() const {
    if (pendingLinks != nullptr) {
        GameState const& from = *std::exchange(pendingLinks, nullptr);
        if (warpLinks.empty()) warpLinks = std::move(spareWarpLinks);
        fillWarpLinks(warpLinks, from);
    }
    return warpLinks;
}

// Turns the ids an entry handed in into full targets, once, in the order given. Each is checked
// against the state the run was set up from, not the copy, so colonies changed by this run's
// commands do not show in the marks.
std::vector<ColonyTarget> const& AiContext::colonyTargets() {
    std::vector<ColonyTarget>& targets = situation.colonyTargets;
    if (!pendingTargets) return targets;
    PendingTargets const pending = *std::exchange(pendingTargets, std::nullopt);
    GameState const& from = *pending.from;
    targets.clear();
    for (std::int64_t const id : *pending.ids) {
        // Ids that name no object are dropped, so the list can be shorter than the one handed in.
        if (id < 0 || static_cast<std::uint64_t>(id) >= from.galaxy.objects.size()) continue;
        ObjectId const object{static_cast<std::int32_t>(id)};
        Object const& planet = from.galaxy.objects[static_cast<std::size_t>(id)];
        ColonyTarget target;
        target.planet = static_cast<std::uint32_t>(id);
        target.system = static_cast<std::uint32_t>(planet.system.value);
        target.colonisable = plannerSeams().canColonize(*rules, from, empire, object);
        // Set for whatever colony is found on the planet; its owner is not compared.
        target.foreignColony = from.findColony(object) != nullptr;
        targets.push_back(target);
    }
    return targets;
}

// Works the scores out on the first ask and returns the kept list afterwards; clearing the pointer
// is what marks them as done.
std::vector<std::int64_t> const& AiContext::empireScores() const {
    if (pendingScores != nullptr) {
        // Every living empire's score from one pass over the colonies and
        // vehicles, not one pass each.
        GameState const& from = *pendingScores;
        pendingScores = nullptr;
        std::vector<EmpireId> living;
        for (Empire const& other : from.empires)
            if (other.alive == 1) living.push_back(other.id);
        scores = scoresByEmpire(*rules, from, living);
    }
    return scores;
}

bool AiContext::ministerOn(MinisterArea area) const noexcept {
    // A computer player's run has every area on; marks and switches matter only to a minister run.
    if (!forMinisters) return true;
    Empire const* const own = self();
    return own == nullptr || ministerAreaActive(*own, static_cast<std::uint32_t>(area));
}

namespace {

// The checks every mayControl question shares; nothing when the object's own
// minister mark decides.
std::optional<bool> controlWithoutMarks(AiContext const& context, EmpireId owner, MinisterArea area) noexcept {
    if (owner != context.empire) return false;
    if (!context.forMinisters) return true;
    Empire const* const own = context.self();
    if (own == nullptr) return false;
    if (own->ministers_on != 0) return true;
    if (own->isHuman() && !own->ministerAreaOn(area)) return false;
    if (!individualArea(area)) return true;
    return std::nullopt;
}

}  // namespace

bool AiContext::mayControlColony(Colony const& colony, MinisterArea area) const noexcept {
    return controlWithoutMarks(*this, colony.owner, area).value_or(colony.minister != 0);
}

bool AiContext::mayControlVehicle(Vehicle const& vehicle, MinisterArea area) const noexcept {
    if (std::optional<bool> const decided = controlWithoutMarks(*this, vehicle.owner, area)) return *decided;
    if (vehicle.minister != 0) return true;
    // A vehicle without a mark of its own may still be ordered through its fleet's.
    Fleet const* const fleet = state.fleet(vehicle.fleet);
    return fleet != nullptr && fleet->minister != 0;
}

// An unmarked fleet counts as under a minister only when each of its members is marked: one
// unmarked member, or one that no longer exists, refuses the whole fleet. An empty fleet is
// refused outright, since the loop would otherwise let it through.
bool AiContext::mayControlFleet(Fleet const& fleet, MinisterArea area) const noexcept {
    if (std::optional<bool> const decided = controlWithoutMarks(*this, fleet.owner, area)) return *decided;
    if (fleet.minister != 0) return true;
    if (fleet.members.empty()) return false;
    for (VehicleId const member : fleet.members) {
        Vehicle const* const vehicle = state.findVehicle(member);
        if (vehicle == nullptr || vehicle->minister == 0) return false;
    }
    return true;
}

// Beyond the early refusals, an area changes the answer only by whether marks decide, so two kept
// lists serve all areas. The refusals must stay ahead of the kept lists, because these do not
// record which area was asked.
std::vector<VehicleId> AiContext::ministerVehicles(MinisterArea area) const {
    Empire const* const own = self();
    if (own == nullptr) return {};
    bool const everyArea = !forMinisters || own->ministers_on != 0;
    if (!everyArea && own->isHuman() && !own->ministerAreaOn(area)) return {};
    bool const byMark = forMinisters && own->ministers_on == 0 && individualArea(area);
    std::optional<std::vector<VehicleId>>& kept = queries.vehicles[byMark ? 1 : 0];
    if (!kept) {
        std::vector<VehicleId>& ids = kept.emplace();
        for (Vehicle const& vehicle : ourVehicles()) {
            if (vehicle.count <= 0) continue;
            if (byMark && vehicle.minister == 0) {
                Fleet const* const fleet = state.fleet(vehicle.fleet);
                if (fleet == nullptr || fleet->minister == 0) continue;
            }
            ids.push_back(vehicle.id);
        }
    }
    return *kept;
}

// Idle means not yet ordered in this run, not mothballed, and without orders of its own or of its
// fleet.
bool AiContext::isVehicleIdle(Vehicle const& vehicle) const {
    if (orderedVehicles.contains(vehicle.id) || vehicle.status == kVehicleMothballed || !vehicle.orders.empty())
        return false;
    Fleet const* const fleet = state.fleet(vehicle.fleet);
    return fleet == nullptr || state.fleetOrders(*fleet).empty();
}

// Relations are indexed by empire id, so the id is checked against both lists before it is used;
// none, the empire itself and ids out of range count as not at war.
bool AiContext::atWarWith(EmpireId other) const noexcept {
    Empire const* const own = self();
    if (own == nullptr || other.isNone() || other == empire || other.value < 0 ||
        static_cast<std::size_t>(other.value) >= state.empires.size() ||
        static_cast<std::size_t>(other.value) >= own->relations.size())
        return false;
    return own->relations[static_cast<std::size_t>(other.value)].treaty == static_cast<std::uint8_t>(Treaty::War);
}

std::int32_t AiContext::colonyCount() const {
    return static_cast<std::int32_t>(ourColonies().size());
}

// Keeps slots rather than pointers to the filled entries, so a walk skips the empty ones. The list
// returned refers to the state's colonies and to the kept slots, and owns neither.
ColonyList AiContext::colonies() const {
    std::optional<std::vector<std::uint32_t>>& kept = queries.colonySlots[0];
    if (!kept) {
        std::vector<std::uint32_t>& slots = kept.emplace();
        std::uint32_t slot = 0;
        for (std::optional<Colony> const& colony : state.colonies) {
            if (colony) slots.push_back(slot);
            ++slot;
        }
    }
    return ColonyList(state.colonies, *kept);
}

// Kept as places in the vehicle list, which hold only while no vehicle is added, removed or handed
// over.
std::span<std::uint32_t const> AiContext::ourVehicleSlots() const {
    std::optional<std::vector<std::uint32_t>>& kept = queries.vehicleSlots;
    if (!kept) {
        std::vector<std::uint32_t>& slots = kept.emplace();
        std::uint32_t slot = 0;
        for (Vehicle const& vehicle : state.vehicles) {
            if (vehicle.owner == empire) slots.push_back(slot);
            ++slot;
        }
    }
    return *kept;
}

VehicleList AiContext::ourVehicles() const { return VehicleList(state.vehicles, ourVehicleSlots()); }

std::span<std::uint32_t const> AiContext::ourColonySlots() const {
    std::optional<std::vector<std::uint32_t>>& kept = queries.colonySlots[1];
    if (!kept) {
        // Must run first: the loop below reads the slots of all filled colonies, and those have no
        // value until colonies() has been asked.
        static_cast<void>(colonies());  // the filled slots, found once
        std::vector<std::uint32_t>& slots = kept.emplace();
        for (std::uint32_t const slot : *queries.colonySlots[0]) {
            if (state.colonies[slot]->owner == empire) slots.push_back(slot);
        }
    }
    return *kept;
}

ColonyList AiContext::ourColonies() const { return ColonyList(state.colonies, ourColonySlots()); }

std::int64_t AiContext::vehicleWeight(Vehicle const& vehicle) const {
    // The added 10 gives a vehicle of strength 0 some weight still; the sum stops at the largest
    // value instead of wrapping.
    return saturatingAdd(plannerSeams().vehicleStrength(*rules, state, vehicle), std::int64_t{10});
}

// A breadth-first walk from the start, done once per start. With links 0 to 1 and 1 to 2 only,
// start 0 gives 0, 1, 2 and kUnreachable for the rest. The map does not move its entries, so a
// list handed out stays valid while other starts are asked.
std::vector<std::uint32_t> const& AiContext::jumpDistances(SystemId start) const {
    auto const [found, added] = queries.jumps.try_emplace(start.value);
    std::vector<std::uint32_t>& jumps = found->second;
    if (!added) return jumps;
    std::vector<std::vector<WarpLink>> const& warpLinks = links();
    jumps.assign(warpLinks.size(), kUnreachable);
    // A start that names no system keeps its list of kUnreachable, so asking again costs no second
    // walk.
    if (start.isNone() || start.value < 0 || static_cast<std::size_t>(start.value) >= warpLinks.size()) return jumps;
    // The queue is a list every system joins once.
    std::vector<std::uint32_t> queue;
    queue.reserve(warpLinks.size());
    queue.push_back(static_cast<std::uint32_t>(start.value));
    // Set before the walk, because kUnreachable also means not yet visited: without it a link back
    // would queue the start again.
    jumps[static_cast<std::size_t>(start.value)] = 0;
    for (std::size_t next = 0; next < queue.size(); ++next) {
        std::uint32_t const at = queue[next];
        for (WarpLink const& link : warpLinks[at]) {
            // Links to systems past the end of the list are ignored. The first visit is by a
            // shortest way, so a system already reached is never lowered.
            if (link.destinationSystem >= jumps.size() || jumps[link.destinationSystem] != kUnreachable) continue;
            jumps[link.destinationSystem] = jumps[at] + 1;
            queue.push_back(link.destinationSystem);
        }
    }
    return jumps;
}

// Works a design's facts out on the first ask and hands out a reference into the list, which a
// later lengthening may move.
DesignInfo const& AiContext::designInfo(std::int32_t design) {
    static DesignInfo const kNone{};
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return kNone;
    // Lengthened to all designs at once, so that references stay put until the state gains a
    // design.
    if (designInfos.size() < state.designs.size()) designInfos.resize(state.designs.size());
    DesignInfo& info = designInfos[static_cast<std::size_t>(design)];
    if (!info.filled) {
        Design const& record = state.designs[static_cast<std::size_t>(design)];
        // The owner is passed on only for the planning empire's own designs; other empires'
        // designs are worked out with none.
        Empire const* const owner = record.owner == empire ? self() : nullptr;
        PlannerSeams& seams = plannerSeams();
        // The exact type is compared, since a derived class may answer type and role in its own
        // way. Shortcuts past the virtual calls are taken for the plain class alone.
        bool const plainSeams = typeid(seams) == typeid(PlannerSeams);
        if (DesignStatsCache* const shared = SharedWeaponDamages::designs(*rules); shared != nullptr && plainSeams) {
            shared->fillInfo(info, record, owner);
            return info;
        }
        info.stats = sharedDesignStats(*rules, owner, record.hull, record.entries);
        if (plainSeams) {
            // The plain seams' role is of the type they give, and both read
            // the same figures: each is worked out once here.
            std::optional<DesignStats> own;
            DesignStats const& plain = plainDesignStats(*rules, record, own);
            info.typeName = ai::designTypeOf(*rules, record, plain);
            info.role = ai::designRole(info.typeName, plain);
        } else {
            info.typeName = seams.designTypeOf(*rules, state, design);
            info.role = seams.designRole(*rules, state, design);
        }
        info.filled = true;
    }
    return info;
}

// Worked out from the copy on each call, so commands already applied count, unlike in `income`,
// which stays as the set-up found it. The qualifier is needed because the member's own name hides
// the free function.
Resources AiContext::netIncome() const { return ai::netIncome(*rules, state, empire); }

// One resource over the limit is enough. With a race maximum of 40 and `extra` 10 the limit is 50
// percent, so an upkeep of 60 minerals against an income of 100 is over it. Both figures date from
// the set-up, so ships ordered during the run do not count. Without AI data there is no limit to
// exceed.
bool AiContext::maintenanceOverLimit(std::int64_t extra) const {
    if (aiData == nullptr) return false;
    std::int64_t const percent = saturatingAdd(std::int64_t{aiData->settings.maxMaintenancePercent}, extra);
    return exceedsPercentOf(shipUpkeep.minerals, income.minerals, percent) ||
           exceedsPercentOf(shipUpkeep.organics, income.organics, percent) ||
           exceedsPercentOf(shipUpkeep.radioactives, income.radioactives, percent);
}

}  // namespace vastrel::game::ai
