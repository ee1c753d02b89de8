// Where the Ship Construction minister queues an item: the builder rule
// takes the candidate that finishes soonest, the base rule a builder whose
// sector still lacks bases; both queue only where the build check accepts
// the design and the queue clears within five turns. What the rules answer
// about a builder is asked once per run.

#include "game/ai/construction/ship_construction.h"

#include "game/ai/planning/ai_context.h"
#include "game/ai/construction/builders.h"
#include "game/ai/colonies/colony_type.h"
#include "game/commands/records/queue_commands.h"
#include "game/economy/colony_output.h"
#include "game/numbers/saturating.h"
#include "game/queries/vehicle_queries.h"
#include "game/rules/rules.h"

#include <algorithm>

namespace vastrel::game::ai {
namespace {

// Caps the units itemCount puts in one item, unless the command's own limit is lower. It also
// keeps the count small enough for the cast to 32 bits.
constexpr std::int64_t kMostUnitsPerItem = 1'000'000;
// Matched against a design's type name in itemCount, which queues such a design one at a time
// however many the rate would pay for.
constexpr std::string_view kReconSatellite = "Recon Satellite";

// Planet and vehicle ids can hold the same number, so bit 32 tells them apart: planet 7 gives 7,
// vehicle 7 gives 4294967303. The casts through 32 bits stop a negative id from spreading into
// that bit.
std::uint64_t targetKey(QueueTarget const& builder) noexcept {
    return builder.isColony() ? std::uint64_t{static_cast<std::uint32_t>(builder.planet.value)}
                              : (std::uint64_t{1} << 32) | static_cast<std::uint32_t>(builder.vehicle.value);
}

// The system sits above bit 16, x above bit 8 and y at the bottom, so keys stay distinct as long
// as both coordinates are below 256. System 3, x 2, y 5 gives 196608 + 512 + 5 = 197125.
std::uint64_t sectorKey(Location const& location) noexcept {
    return (std::uint64_t{static_cast<std::uint32_t>(location.system.value)} << 16) |
           (std::uint64_t{location.sector.x} << 8) | location.sector.y;
}

std::int64_t totalOf(Resources const& amount) noexcept {
    return saturatingAdd(saturatingAdd(amount.minerals, amount.organics), amount.radioactives);
}

// Taken resource by resource, not as the smaller of two totals: 500/20/0 against 200/100/50 gives
// 200/20/0.
Resources lesserOfEach(Resources const& a, Resources const& b) noexcept {
    return Resources{std::min(a.minerals, b.minerals), std::min(a.organics, b.organics),
                     std::min(a.radioactives, b.radioactives)};
}

// For these types builderRule weighs the room in a colony's cargo and refuses a builder that can't
// hold the whole item; other designs are chosen by candidateBefore, without cargo.
bool carriedAsCargo(VehicleType type) noexcept {
    return type == VehicleType::Fighter || type == VehicleType::Satellite || type == VehicleType::Mine ||
           type == VehicleType::WeaponPlatform;
}

// Colonies by planet id first, then vehicles by id.
bool lowerBuilder(QueueTarget const& a, QueueTarget const& b) noexcept {
    // Two different builders never compare equal here, which is what lets both candidate orders
    // end without a tie.
    if (a.isColony() != b.isColony()) return a.isColony();
    return a.isColony() ? a.planet.value < b.planet.value : a.vehicle.value < b.vehicle.value;
}

// Adds the time until it goes to one of the clock's totals, when there is
// a clock.
class ClockSpan {
public:
    // The clock and both member pointers are only read when the clock is set; without one the
    // steady clock is never asked, so a run that isn't measured pays almost nothing.
    ClockSpan(VehiclePlannerClock* clock, std::chrono::nanoseconds VehiclePlannerClock::*total,
              std::int64_t VehiclePlannerClock::*calls) noexcept
        : clock_(clock), total_(total), calls_(calls),
          start_(clock != nullptr ? std::chrono::steady_clock::now() : std::chrono::steady_clock::time_point{}) {}
    // A copy would add the same stretch of time and count the same call twice when both were
    // destroyed.
    ClockSpan(ClockSpan const&) = delete;
    ClockSpan& operator=(ClockSpan const&) = delete;
    ~ClockSpan() {
        if (clock_ == nullptr) return;
        clock_->*total_ += std::chrono::steady_clock::now() - start_;
        clock_->*calls_ += 1;
    }

private:
    VehiclePlannerClock* clock_;
    std::chrono::nanoseconds VehiclePlannerClock::*total_;
    std::int64_t VehiclePlannerClock::*calls_;
    std::chrono::steady_clock::time_point start_;
};

// cargoUnitCandidateBefore's order by the figures it weighs before the
// production: below 0 when `a` comes first, above 0 when `b` does, 0 on a tie.
int orderBeforeProduction(BuildCandidate const& a, BuildCandidate const& b) noexcept {
    if (a.turns != b.turns) return a.turns < b.turns ? -1 : 1;
    // A later figure counts only when all before it are equal: 2 turns with 10 free cargo comes
    // before 3 turns with 500, but at 2 turns each the one with 500 comes first. Fewer stored
    // units and a higher size rank follow.
    if (a.freeCargo != b.freeCargo) return a.freeCargo > b.freeCargo ? -1 : 1;
    if (a.storedUnits != b.storedUnits) return a.storedUnits < b.storedUnits ? -1 : 1;
    if (a.sizeRank != b.sizeRank) return a.sizeRank > b.sizeRank ? -1 : 1;
    return 0;
}

}  // namespace

// The production is filled in only for colonies tied for the lead. The others keep the default,
// which can't alter the winner, because they already lose on an earlier figure or there was no tie
// to break.
bool cargoUnitCandidateBefore(BuildCandidate const& a, BuildCandidate const& b) noexcept {
    if (int const order = orderBeforeProduction(a, b); order != 0) return order < 0;
    if (a.production != b.production) return a.production > b.production;
    if (totalOf(a.rate) != totalOf(b.rate)) return totalOf(a.rate) > totalOf(b.rate);
    return lowerBuilder(a.builder, b.builder);
}

bool candidateBefore(BuildCandidate const& a, BuildCandidate const& b) noexcept {
    if (a.turns != b.turns) return a.turns < b.turns;
    if (totalOf(a.rate) != totalOf(b.rate)) return totalOf(a.rate) > totalOf(b.rate);
    return lowerBuilder(a.builder, b.builder);
}

// Answers from a memo where it can: colonies on the empire's list keep a short list of designs in
// their own memo, while vehicles and other planets share the buildable_ map. An answer stays for
// the planner's later calls, even after something has been queued at that builder.
bool VehiclePlanner::canBuild(std::int32_t design, QueueTarget const& builder) {
    ColonyMemo* const memo = builder.isColony() ? memoOf(builder.planet) : nullptr;
    if (memo != nullptr) {
        for (auto const& [known, accepted] : memo->buildable) {
            if (known == design) return accepted;
        }
    }
    // The design starts at bit 33 because targetKey uses bits 0 to 32, so a design and a builder
    // can't run into each other.
    std::uint64_t const key = (std::uint64_t{static_cast<std::uint32_t>(design)} << 33) | targetKey(builder);
    if (memo == nullptr) {
        auto const found = buildable_.find(key);
        if (found != buildable_.end()) return found->second;
    }
    // The check is made for a single unit, so one answer serves for any count. Whether the full
    // count fits in the cargo is tested apart, in builderRule.
    QueueItem item;
    item.kind = kQueueItemVehicle;
    item.design = design;
    item.count = 1;
    bool accepted = false;
    {
        // The inner block ends the span right after the check, so the time for storing the answer
        // isn't counted. An empty answer from the rules means that the item is accepted.
        ClockSpan const span(clock_, &VehiclePlannerClock::checkBuild, &VehiclePlannerClock::checkBuilds);
        accepted = rules_.checkBuild(context_.state, context_.empire, builder, item).empty();
    }
    if (memo != nullptr) {
        memo->buildable.emplace_back(design, accepted);
    } else {
        buildable_.emplace(key, accepted);
    }
    return accepted;
}

// Finds a colony's memo by its place in the empire's colony list; null for a planet that isn't on
// it, and callers then work without a memo.
VehiclePlanner::ColonyMemo* VehiclePlanner::memoOf(ObjectId planet) {
    // The empire's colonies are listed by slot, and a colony's slot is its
    // planet's id.
    std::vector<std::uint32_t> const& colonies = own().colonies;
    if (planet.value < 0) return nullptr;
    // The binary search needs the colony list in ascending order; on an unsorted list it could
    // miss a colony.
    auto const at = std::lower_bound(colonies.begin(), colonies.end(), static_cast<std::uint32_t>(planet.value));
    if (at == colonies.end() || *at != static_cast<std::uint32_t>(planet.value)) return nullptr;
    // The memos run parallel to the colony list and get their size once. A later call finds the
    // sizes equal and doesn't resize, so a caller such as cargoFactsOf may hold its memo pointer
    // while freeCargoOf looks up the same one.
    if (colonyMemos_.size() != colonies.size()) colonyMemos_.resize(colonies.size());
    return &colonyMemos_[static_cast<std::size_t>(at - colonies.begin())];
}

// The rate is asked once for each builder and then reused, by the same split as in canBuild: the
// memo for listed colonies, the rates_ map for the rest.
Resources VehiclePlanner::rateOf(QueueTarget const& builder) {
    ColonyMemo* const memo = builder.isColony() ? memoOf(builder.planet) : nullptr;
    if (memo != nullptr && memo->rate) return *memo->rate;
    std::uint64_t const key = targetKey(builder);
    if (memo == nullptr) {
        auto const found = rates_.find(key);
        if (found != rates_.end()) return found->second;
    }
    Resources const rate = rules_.constructionRate(context_.state, context_.empire, builder);
    if (memo != nullptr) {
        memo->rate = rate;
    } else {
        rates_.emplace(key, rate);
    }
    return rate;
}

std::int64_t VehiclePlanner::productionOf(ObjectId planet) {
    ColonyMemo* const memo = memoOf(planet);
    if (memo != nullptr && memo->production) return *memo->production;
    Colony const* const colony = context_.state.findColony(planet);
    // The vehicle index is built at the first yield that needs it and shared by the colonies after
    // it, instead of being built again for each. A planet without a colony produces 0 and builds
    // no index.
    if (colony != nullptr && !vehicleIndex_) vehicleIndex_.emplace(context_.state);
    std::int64_t const value =
        colony == nullptr
            ? 0
            : totalOf(rules_.colonyYield(context_.state, *colony, vehicleIndex_ ? &*vehicleIndex_ : nullptr)
                          .production);
    if (memo != nullptr) memo->production = value;
    return value;
}

std::int64_t VehiclePlanner::freeCargoOf(ObjectId planet) {
    ColonyMemo* const memo = memoOf(planet);
    if (memo != nullptr && memo->freeCargo) return *memo->freeCargo;
    Colony const* const colony = context_.state.findColony(planet);
    // The room isn't held at zero: a capacity of 100 with 130 in use gives -30, which then fails
    // every test for space.
    std::int64_t const room = colony == nullptr ? 0
                                                : saturatingSubtract(rules_.colonyCargoCapacity(context_.state, *colony),
                                                                     rules_.cargoUsed(context_.state, colony->cargo));
    if (memo != nullptr) memo->freeCargo = room;
    return room;
}

// Gathers each builder with its ability to build and its free cargo on the first call, in the
// order builders() gives; later calls return the same list. baseRule relies on that order to
// choose.
std::vector<VehiclePlanner::BuilderFacts> const& VehiclePlanner::builderFacts() {
    if (builderFacts_) return *builderFacts_;
    builderFacts_.emplace();
    for (Builder const& builder : builders(context_, own())) {
        BuilderFacts facts;
        facts.builder = builder;
        facts.capable = context_.builderCanBuild(builder);
        if (builder.target.isColony()) {
            facts.freeCargo = freeCargoOf(builder.target.planet);
        } else if (Vehicle const* const vehicle = context_.state.findVehicle(builder.target.vehicle)) {
            facts.freeCargo = saturatingSubtract(std::int64_t{rules_.cargoCapacity(context_.state, *vehicle)},
                                                 rules_.cargoUsed(context_.state, vehicle->cargo));
        }
        builderFacts_->push_back(facts);
    }
    return *builderFacts_;
}

// Collected once, as ids, so builderRule looks each vehicle up again and passes over one that is
// no longer found.
std::vector<VehicleId> const& VehiclePlanner::yardVehicles() {
    if (yardVehicles_) return *yardVehicles_;
    yardVehicles_.emplace();
    for (std::uint32_t const at : own().vehicles) {
        Vehicle const& vehicle = context_.state.vehicles[at];
        if (vehicle.isAlive() && context_.mayControlVehicle(vehicle, MinisterArea::ShipConstruction) &&
            rules_.hasSpaceYard(context_.state, vehicle))
            yardVehicles_->push_back(vehicle.id);
    }
    return *yardVehicles_;
}

void VehiclePlanner::addCandidate(std::int32_t design, Builder const& builder, std::vector<BuildCandidate>& candidates,
                                  bool cargoUnits) {
    // Comes first so that the rate, the turns and the cargo are worked out only for builders that
    // accept the design.
    if (!canBuild(design, builder.target)) return;
    BuildCandidate made;
    made.builder = builder.target;
    made.rate = rateOf(builder.target);
    // Unlike the rate, the turns are worked out anew each time, because an item queued earlier in
    // the run makes the queue longer.
    made.turns = context_.queueTurns(builder.target, made.rate);
    // Only the choice of a builder of cargo units weighs a colony's cargo
    // and planet; its production, which breaks the last ties, is worked out
    // by bestCandidate for the candidates still tied.
    if (cargoUnits && builder.target.isColony()) {
        CargoFacts const facts = cargoFactsOf(builder.target.planet);
        made.freeCargo = facts.freeCargo;
        made.storedUnits = facts.storedUnits;
        made.sizeRank = facts.sizeRank;
    }
    candidates.push_back(made);
}

VehiclePlanner::CargoFacts VehiclePlanner::cargoFactsOf(ObjectId planet) {
    ColonyMemo* const memo = memoOf(planet);
    if (memo != nullptr && memo->cargoFacts) return *memo->cargoFacts;
    CargoFacts facts;
    if (Colony const* const colony = context_.state.findColony(planet)) {
        facts.freeCargo = freeCargoOf(planet);
        for (UnitStack const& stack : colony->cargo.units) {
            // Stacks with a count of zero or less are passed over, so they can't lower the number
            // of stored units.
            if (stack.count > 0) facts.storedUnits = saturatingAdd(facts.storedUnits, std::int64_t{stack.count});
        }
    }
    if (Object const* const object = context_.state.findObject(planet)) facts.sizeRank = planetSizeRank(rules_, *object);
    if (memo != nullptr) memo->cargoFacts = facts;
    return facts;
}

// Picks one builder, or none from an empty list; the early return matters because the least
// element of an empty list can't be read. The list isn't const because the production is written
// into the tied candidates.
std::optional<BuildCandidate> VehiclePlanner::bestCandidate(std::vector<BuildCandidate>& candidates,
                                                            bool cargoUnits) {
    ClockSpan const span(clock_, &VehiclePlannerClock::candidateChoice, &VehiclePlannerClock::candidateChoices);
    if (candidates.empty()) return std::nullopt;
    if (cargoUnits) {
        // The production decides among those that tie with the first on
        // everything weighed before it, and nowhere else.
        BuildCandidate const lead = *std::min_element(
            candidates.begin(), candidates.end(),
            [](BuildCandidate const& a, BuildCandidate const& b) { return orderBeforeProduction(a, b) < 0; });
        auto const tied = [&](BuildCandidate const& candidate) { return orderBeforeProduction(candidate, lead) == 0; };
        // Colony yields are worked out only when two or more share the lead. With turns of 1, 1
        // and 2 and all else equal, the first two get a production and the third doesn't.
        if (std::count_if(candidates.begin(), candidates.end(), tied) > 1) {
            for (BuildCandidate& candidate : candidates) {
                if (candidate.builder.isColony() && tied(candidate))
                    candidate.production = productionOf(candidate.builder.planet);
            }
        }
    }
    // Every candidate is a different builder, so the order is total and the
    // first of a sort is the least element.
    auto const best = cargoUnits ? std::min_element(candidates.begin(), candidates.end(), cargoUnitCandidateBefore)
                                 : std::min_element(candidates.begin(), candidates.end(), candidateBefore);
    return *best;
}

// Sizes an item of units to what the builder's rate covers at once. At a rate of 2000/1000/500 and
// a unit cost of 300/0/50, minerals allow 6 and radioactives 10, so 6 are queued. Designs that
// aren't units get 1.
std::int32_t VehiclePlanner::itemCount(std::int32_t design, Resources const& rate) {
    DesignInfo const& info = context_.designInfo(design);
    if (!isUnit(info.stats.vehicleType) || info.typeName == kReconSatellite) return 1;
    QueueItem one;
    one.kind = kQueueItemVehicle;
    one.design = design;
    one.count = 1;
    Resources const each = rules_.queueItemCost(context_.state, one);
    std::optional<std::int64_t> fewest;
    auto const affords = [&](std::int64_t have, std::int64_t cost) {
        // A resource the unit doesn't need sets no limit, and the test also keeps the division
        // from a zero cost. If no resource costs anything, fewest stays empty and the count is 1.
        if (cost < 1) return;
        std::int64_t const units = have / cost;
        fewest = fewest ? std::min(*fewest, units) : units;
    };
    affords(rate.minerals, each.minerals);
    affords(rate.organics, each.organics);
    affords(rate.radioactives, each.radioactives);
    if (!fewest) return 1;
    // The queue takes no more than its limit in one item.
    std::int64_t const most = std::min<std::int64_t>(kMostUnitsPerItem, cmd::kMaxQueueItemCount);
    // The lower bound turns a rate too small for even one unit into a count of 1, which then takes
    // several turns to pay.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(*fewest, 1, most));
}

bool VehiclePlanner::queueItem(std::int32_t design, QueueTarget const& builder, std::int32_t count,
                               Resources const& rate) {
    cmd::QueueAdd command;
    command.target = builder;
    command.item.kind = kQueueItemVehicle;
    command.item.design = design;
    command.item.count = count;
    // Copied before the command is moved from, because the cost below still needs the item.
    QueueItem const item = command.item;
    if (!context_.submitCommand(std::move(command))) return false;
    // The budget is charged at most the builder's rate in each resource: an item of 5000 minerals
    // at a rate of 2000 takes 2000. A refused command returns above, leaving budget and counts as
    // they were.
    budget_ = saturatingSubtract(budget_, lesserOfEach(rules_.queueItemCost(context_.state, item), rate));
    countQueued(design, std::max(count, 1));
    return true;
}

// Collects the colonies that may build the design, adds yard vehicles for designs that aren't
// units, and queues at the best one. Units need no space yard at a colony; other designs do.
bool VehiclePlanner::builderRule(std::int32_t design) {
    DesignStats const stats = context_.designInfo(design).stats;
    bool const unit = isUnit(stats.vehicleType);
    bool const cargoUnits = carriedAsCargo(stats.vehicleType);
    std::vector<BuildCandidate> candidates;
    for (std::uint32_t const at : own().colonies) {
        Colony const& colony = *context_.state.colonies[at];
        if (!context_.mayControlColony(colony, MinisterArea::ShipConstruction) ||
            (!unit && !rules_.colonyHasSpaceYard(colony)))
            continue;
        Object const* const planet = context_.state.findObject(colony.planet);
        if (planet == nullptr) continue;
        addCandidate(design, Builder{QueueTarget{colony.planet, VehicleId::none()}, planet->location()}, candidates,
                     cargoUnits);
    }
    if (!unit) {
        for (VehicleId const id : yardVehicles()) {
            Vehicle const* const vehicle = context_.state.findVehicle(id);
            if (vehicle != nullptr)
                addCandidate(design, Builder{QueueTarget{ObjectId::none(), id}, vehicle->location}, candidates,
                             cargoUnits);
        }
    }
    std::optional<BuildCandidate> const best = bestCandidate(candidates, cargoUnits);
    // Only the winner is tested: if it is too slow or, below, short of cargo room, nothing is
    // queued and no second candidate is tried.
    if (!best || best->turns >= kTooSlowTurns) return false;
    std::int32_t const count = itemCount(design, best->rate);
    // The whole item must fit: 40 units of hull size 20 need 800 free cargo, so 799 is refused.
    if (cargoUnits &&
        best->freeCargo < saturatingMultiply(std::int64_t{count}, std::int64_t{stats.hullSize}))
        return false;
    return queueItem(design, best->builder, count, best->rate);
}

std::int64_t VehiclePlanner::basesInSectorOf(ObjectId planet) {
    if (!basesBySector_) {
        basesBySector_.emplace();
        for (std::uint32_t const at : own().vehicles) {
            Vehicle const& vehicle = context_.state.vehicles[at];
            // Each vehicle record with a positive count adds one, whatever the count is. The tally
            // is made on the first call and kept.
            if (vehicle.count <= 0 ||
                context_.designInfo(vehicle.design).stats.vehicleType != VehicleType::Base)
                continue;
            (*basesBySector_)[sectorKey(vehicle.location)] += 1;
        }
    }
    Object const* const where = context_.state.findObject(planet);
    if (where == nullptr) return 0;
    auto const found = basesBySector_->find(sectorKey(where->location()));
    return found != basesBySector_->end() ? found->second : 0;
}

bool VehiclePlanner::baseRule(std::int32_t design) {
    std::vector<BuilderFacts> const& all = builderFacts();
    if (all.empty()) return false;
    // Queued bases are summed over all the empire's builders, and the sum is added to each
    // sector's standing bases below, so one queued base takes up room in every sector.
    std::int64_t queuedBases = 0;
    for (BuilderFacts const& facts : all) {
        ConstructionQueue const* const queue = context_.state.queueOf(facts.builder.target);
        if (queue == nullptr) continue;
        for (QueueItem const& item : queue->items) {
            if (item.kind == kQueueItemVehicle &&
                context_.designInfo(item.design).stats.vehicleType == VehicleType::Base)
                queuedBases = saturatingAdd(queuedBases, std::int64_t{std::max(item.count, 1)});
        }
    }
    // The first capable colony whose sector still has room for a base; when
    // every one is full, any builder.
    std::optional<std::size_t> chosen;
    for (std::size_t i = 0; i < all.size() && !chosen; ++i) {
        if (!all[i].capable || !all[i].builder.target.isColony()) continue;
        if (saturatingAdd(queuedBases, basesInSectorOf(all[i].builder.target.planet)) < kBasesPerSector) chosen = i;
    }
    // The list isn't empty here, so the draw has a range to draw from. It may pick a builder that
    // isn't capable; the tests below then decide.
    if (!chosen) chosen = static_cast<std::size_t>(context_.uniformBelow(all.size()));
    QueueTarget const builder = all[*chosen].builder.target;
    Resources const rate = rateOf(builder);
    if (context_.queueTurns(builder, rate) >= kTooSlowTurns || !canBuild(design, builder)) return false;
    return queueItem(design, builder, 1, rate);
}

}  // namespace vastrel::game::ai
