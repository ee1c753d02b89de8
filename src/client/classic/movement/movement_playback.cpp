/*
 * Plays queued vehicle movement as timed turns, slides and explosions, and keeps each moving
 * vehicle at its old place until its steps have been played. Steps and event markers wait in one
 * queue; advance() runs once per frame, adds moves it finds by comparing places with the last
 * frame, ends what is due, starts what may start and rebuilds the draw lists. registerStep() and
 * applyEnd() form a pair: the first counts a step as pending for its vehicles, the second counts
 * it down and releases the hold. Entries tagged 1 can outlive their last step until flushSettled()
 * is called.
 */
#include "client/classic/movement/movement_playback.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <utility>

namespace vastrel::client::classic {

namespace {

// Added to elapsed times before flooring, so that a time lying exactly on a step boundary but
// computed a hair too small still counts as having reached it.
constexpr double kEpsilon = 1e-9;

[[nodiscard]] std::int32_t roundHalfAway(double value) noexcept {
    return static_cast<std::int32_t>(value < 0 ? -std::floor(-value + 0.5) : std::floor(value + 0.5));
}

// A speed of zero or less falls back to the plain step time, which avoids dividing by zero;
// slideStep() does the same.
[[nodiscard]] double rotationStep(double speed) noexcept {
    return speed > 0 ? kRotationStepSeconds / speed : kRotationStepSeconds;
}

[[nodiscard]] double slideStep(double speed) noexcept {
    return speed > 0 ? kSlideStepSeconds / speed : kSlideStepSeconds;
}

// False for a jump to another system and for a step that stays in its sector: neither has a line
// to slide along, and neither changes the held facing.
[[nodiscard]] bool movesWithinSystem(PlaybackStep const& step) noexcept {
    return step.from.system == step.to.system && !(step.from.sector == step.to.sector);
}

[[nodiscard]] bool holds(std::vector<game::VehicleId> const& ids, game::VehicleId id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

// The first call only sets the starting point. If the time runs backwards nothing is added, but
// counting goes on from the earlier time: calls at 5, 7, 6 and 8 add 0, 2, 0 and 2.
double PlaybackClock::advance(double now) noexcept {
    if (last < 0) last = now;
    if (now != last) {
        total += std::max(now - last, 0.0);
        last = now;
    }
    return total;
}

// Progress counts the turning steps first and the sliding steps after them, so the group stays at
// its origin while it turns. With 9 turning and 40 sliding steps, progress 29 gives t = 20 / 40,
// half way.
MovingGroup::Point MovingGroup::position() const noexcept {
    if (progress <= rotationSteps) return {fromX, fromY};
    float t = 1;
    if (moveSteps > 0) {
        t = static_cast<float>(std::min(moveSteps, progress - rotationSteps)) / static_cast<float>(moveSteps);
    }
    t = std::clamp(t, 0.0f, 1.0f);
    return {fromX + (toX - fromX) * t, fromY + (toY - fromY) * t};
}

void MovementPlayback::enqueueSteps(std::span<game::MovementStep const> steps, bool own, std::uint8_t tag) {
    for (game::MovementStep const& step : steps) {
        PlaybackStep queued;
        queued.vehicles = step.members;
        queued.lead = step.vehicle;
        queued.from = step.origin;
        queued.to = step.destination;
        queued.facing = step.heading;
        queued.other = !own;
        queued.tag = tag;
        // The engine reports destroyed vehicles through its minefield passes.
        queued.destroyed = step.minefield;
        queued.secondRow = step.minefield && step.destroyedByMines > 0;
        // Must come before the move into the queue, which leaves the vehicle list empty.
        registerStep(queued);
        queue_.push_back(std::move(queued));
    }
}

// The marker shares the queue with the steps and has no vehicles, so it needs no registration; its
// position alone says which steps come before it.
void MovementPlayback::enqueueEvent(std::uint64_t number) {
    PlaybackStep marker;
    marker.eventNumber = number;
    marker.isEvent = true;
    queue_.push_back(std::move(marker));
}

// Holds each vehicle where the last frame had it, since the current state may already show it at
// its destination. Two steps for one vehicle make one entry with pending 2, while
// latestDestination_ points to the end of the second. A vehicle the last frame did not know gets
// no entry.
void MovementPlayback::registerStep(PlaybackStep const& step) {
    for (game::VehicleId const id : step.vehicles) {
        auto held = held_.find(id);
        if (held == held_.end()) {
            auto const last = lastAll_.find(id);
            if (last == lastAll_.end()) continue;
            HeldPosition made;
            made.location = last->second.location;
            made.facing = last->second.facing;
            made.seen = lastVisible_.contains(id);
            held = held_.emplace(id, made).first;
        }
        ++held->second.pending;
        // The tag keeps findOtherMoves() from queueing the same journey a second time.
        if (step.tag == 1) held->second.tagged = true;
        latestDestination_[id] = step.to;
    }
}

// Carries the hold forward by one step. With pending 2, the first end moves the held place and
// leaves pending 1; the second brings it to 0 and settles the entry. It must therefore run once
// for each registered step, whether the step was animated or not.
void MovementPlayback::applyEnd(PlaybackStep const& step) {
    for (game::VehicleId const id : step.vehicles) {
        auto const held = held_.find(id);
        if (held == held_.end()) continue;
        HeldPosition& position = held->second;
        position.location = step.to;
        // A jump to another system keeps the facing it had.
        if (movesWithinSystem(step)) position.facing = step.facing;
        --position.pending;
        if (position.pending > 0) continue;
        latestDestination_.erase(id);
        // A tagged entry stays held after its last step until flushSettled() writes its place into
        // the last-frame maps. Steps of others earn this only if they were really animated.
        if (step.tag == 1 && (!step.other || step.started)) {
            position.keep = true;
        } else {
            held_.erase(held);
        }
    }
}

// Leaves the same traces as an animation that ended at t, so that later steps of these vehicles,
// and the next step in one-by-one playback, do not start before it.
void MovementPlayback::endAtOnce(PlaybackStep const& step, double t) {
    applyEnd(step);
    for (game::VehicleId const id : step.vehicles) busyUntil_[id] = t;
    latestEnd_ = std::max(latestEnd_, t);
}

// Turns a step into an explosion, a moving group, or nothing visible. In the last case it ends at
// once, so the pending counts stay right even for steps nobody sees.
void MovementPlayback::startStep(PlaybackStep step, double t, FrameContext const& frame) {
    PlaybackOptions const& options = *frame.options;
    if (step.destroyed) {
        if (!step.other && step.to.system == options.shownSystem) {
            MoveAnimation boom;
            step.started = true;
            boom.explosionAt = step.to;
            boom.secondRow = step.secondRow;
            boom.explosionStart = t;
            boom.isExplosion = true;
            boom.end = t + kExplosionSeconds;
            boom.group.lead = game::VehicleId::none();
            boom.step = std::move(step);
            animations_.push_back(std::move(boom));
        } else {
            endAtOnce(step, t);
        }
        return;
    }

    // Vehicles to draw in the group: visible now, and either own or already visible when their
    // hold was made. The step keeps its full vehicle list, so those left out are still counted
    // down when it ends.
    std::vector<game::VehicleId> shown;
    for (game::VehicleId const id : step.vehicles) {
        PlaybackVehicle const* const vehicle = frame.vehicles->find(id);
        auto const held = held_.find(id);
        if (vehicle == nullptr || held == held_.end()) continue;
        if (!vehicle->visible) continue;
        if (held->second.seen || vehicle->own) shown.push_back(id);
    }
    bool const animated = options.animate && movesWithinSystem(step) && (!step.other || options.animateOthers) &&
                          step.from.system == options.shownSystem && !shown.empty();
    if (!animated) {
        endAtOnce(step, t);
        return;
    }

    // The group turns like its lead, so a lead that is not drawn is replaced by the first vehicle
    // that is. Since shown takes only held vehicles, held_.at(lead) below finds an entry.
    game::VehicleId const lead = holds(shown, step.lead) ? step.lead : shown.front();
    bool const turns = frame.vehicles->find(lead)->turns;
    MovingGroup group;
    group.vehicles = std::move(shown);
    group.lead = lead;
    // The half moves the point from the sector's corner to its centre.
    group.fromX = static_cast<float>(step.from.sector.x) + 0.5f;
    group.fromY = static_cast<float>(step.from.sector.y) + 0.5f;
    group.toX = static_cast<float>(step.to.sector.x) + 0.5f;
    group.toY = static_cast<float>(step.to.sector.y) + 0.5f;
    group.startHeading = turns ? held_.at(lead).facing * 45.0 : 0.0;
    double const target = turns ? step.facing * 45.0 : 0.0;
    // Picks the shorter way round. From facing 7 to 1 the headings are 315 and 45: the difference
    // -270 becomes 90, so the end heading is 405 and the turn takes 18 steps. From 1 to 6 it is
    // 225, which becomes -135, ending at -90. End headings may thus lie outside 0 to 360; a half
    // turn goes the positive way.
    double w = std::fmod(target - group.startHeading, 360.0);
    if (w < 0) w += 360.0;
    double const turn = w > 180.0 ? w - 360.0 : w;
    group.endHeading = group.startHeading + turn;
    group.rotationSteps = roundHalfAway(std::abs(turn) / 5.0);
    std::int32_t const distance = std::max(std::abs(step.to.sector.x - step.from.sector.x),
                                           std::abs(step.to.sector.y - step.from.sector.y));
    // One step per unit of sector size, with a diagonal counted as long as a straight line: size
    // 36 over two sectors gives 72 steps. The minimum of 1 keeps a slide even when the product
    // rounds to 0.
    group.moveSteps = std::max(1, roundHalfAway(static_cast<double>(options.sectorSize) * distance));
    // The delay only pushes back the end of the animation; updateProgress() does not read it, so
    // the group stands at its destination while it runs. With perSquare, a delay of 0.5 over three
    // sectors becomes 1.5.
    group.delay = std::max(options.delay, 0.0) * (step.perSquare ? std::max(distance, 1) : 1);
    group.start = t;
    group.speed = options.speed;

    MoveAnimation move;
    step.started = true;
    move.step = std::move(step);
    move.end = group.delay + t + group.moveSteps * slideStep(options.speed) +
               group.rotationSteps * rotationStep(options.speed);
    move.group = std::move(group);
    animations_.push_back(std::move(move));
}

// Starts what may start now and tells advance() whether anything was taken from the queue and
// whether an event was reached. One by one, a step waits for all animations to end; all at once,
// it waits only for earlier steps that share a vehicle with it.
MovementPlayback::StartResult MovementPlayback::startNext(bool allAtOnce, FrameContext const& frame) {
    if (!allAtOnce) {
        if (!animations_.empty() || queue_.empty()) return {};
        do {
            PlaybackStep next = std::move(queue_.front());
            queue_.pop_front();
            // Starts at the end of the previous step rather than at the time of this frame, so
            // late frames add no pauses: a step that ended at 2.0 but is noticed at 2.1 is
            // followed by one starting at 2.0.
            double const t = std::max(next.queued, latestEnd_);
            if (next.isEvent) {
                reachedEvents_.push_back(next.eventNumber);
                latestEnd_ = t;
                // Stops at the marker, so the steps behind it stay queued until a later call and
                // the event can be handled first.
                return {true, true};
            }
            // May end the step without an animation; the loop then goes on to the next, until one
            // animates, a marker comes up or the queue is empty.
            startStep(std::move(next), t, frame);
        } while (animations_.empty() && !queue_.empty());
        return {true, false};
    }

    // All markers are taken out together, and no step starts in this call, so the events are
    // reported before the steps start.
    if (std::any_of(queue_.begin(), queue_.end(), [](PlaybackStep const& s) { return s.isEvent; })) {
        std::deque<PlaybackStep> steps;
        for (PlaybackStep& element : queue_) {
            if (element.isEvent) {
                reachedEvents_.push_back(element.eventNumber);
            } else {
                steps.push_back(std::move(element));
            }
        }
        queue_ = std::move(steps);
        return {true, true};
    }
    std::set<game::VehicleId> moving;
    for (MoveAnimation const& animation : animations_) {
        moving.insert(animation.step.vehicles.begin(), animation.step.vehicles.end());
    }
    std::deque<PlaybackStep> waiting;
    std::vector<PlaybackStep> starting;
    for (PlaybackStep& element : queue_) {
        bool const waits = std::any_of(element.vehicles.begin(), element.vehicles.end(),
                                       [&](game::VehicleId id) { return moving.contains(id); });
        // The vehicles of a waiting step are added too, to keep each vehicle's steps in order.
        // With steps for {1}, {1, 2} and {2}, the first starts and the third waits although 2 is
        // not moving yet; otherwise it would overtake the second.
        moving.insert(element.vehicles.begin(), element.vehicles.end());
        if (waits) {
            waiting.push_back(std::move(element));
        } else {
            starting.push_back(std::move(element));
        }
    }
    queue_ = std::move(waiting);
    for (PlaybackStep& step : starting) {
        // The latest time at which one of its vehicles became free, but not before the step was
        // queued.
        double t = step.queued;
        for (game::VehicleId const id : step.vehicles) {
            auto const until = busyUntil_.find(id);
            if (until != busyUntil_.end()) t = std::max(t, until->second);
        }
        startStep(std::move(step), t, frame);
    }
    return {!starting.empty(), false};
}

// Makes steps for vehicles whose place changed without a queued step telling of it. It relies on
// the places of the previous frame, so it must run before keepLastPlaces() overwrites them.
void MovementPlayback::findOtherMoves(double now, FrameContext const& frame,
                                      std::span<PlaybackVehicle const> vehicles) {
    PlaybackOptions const& options = *frame.options;
    std::vector<PlaybackStep> found;
    for (PlaybackVehicle const& vehicle : vehicles) {
        // Where an id occurs twice in the span, only the entry the lookup kept is looked at.
        if (!vehicle.visible || frame.vehicles->find(vehicle.id) != &vehicle) continue;
        auto const last = lastVisible_.find(vehicle.id);
        if (last == lastVisible_.end()) continue;
        auto const held = held_.find(vehicle.id);
        if (held != held_.end() && held->second.tagged) continue;
        auto const destination = latestDestination_.find(vehicle.id);
        // Compares with the end of the steps already queued, if there are any; otherwise a vehicle
        // still waiting to be played would get a second step for the same way.
        game::Location const previous =
            destination != latestDestination_.end() ? destination->second : last->second.location;
        if (previous == vehicle.location) continue;
        bool const ownTurn = options.turnBased && vehicle.own;
        if (!options.animateOthers && !ownTurn) continue;
        bool const other = !ownTurn;
        // Vehicles making the same move on the same side share one step and slide as one group,
        // led by the first found.
        auto const same = std::find_if(found.begin(), found.end(), [&](PlaybackStep const& s) {
            return s.from == previous && s.to == vehicle.location && s.other == other;
        });
        if (same != found.end()) {
            same->vehicles.push_back(vehicle.id);
            continue;
        }
        PlaybackStep step;
        step.vehicles.push_back(vehicle.id);
        step.lead = vehicle.id;
        step.from = previous;
        step.to = vehicle.location;
        step.facing = vehicle.turns ? vehicle.facing : 0;
        step.perSquare = true;
        step.other = other;
        step.queued = now;
        found.push_back(std::move(step));
    }
    for (PlaybackStep& step : found) {
        registerStep(step);
        queue_.push_back(std::move(step));
    }
}

void MovementPlayback::endDueAnimations(double now) {
    std::vector<MoveAnimation> running;
    for (MoveAnimation& animation : animations_) {
        if (animation.end > now) {
            running.push_back(std::move(animation));
            continue;
        }
        latestEnd_ = std::max(latestEnd_, animation.end);
        // The planned end, not the current time, so that the following step joins on without a
        // gap.
        for (game::VehicleId const id : animation.step.vehicles) busyUntil_[id] = animation.end;
        // A long frame can jump past the moment of the sound; the boom is then reported here
        // instead of being lost.
        if (animation.isExplosion && !animation.boomDone) booms_.push_back(animation.explosionAt);
        applyEnd(animation.step);
    }
    animations_ = std::move(running);
}

void MovementPlayback::updateProgress(double now) {
    for (MoveAnimation& animation : animations_) {
        if (animation.isExplosion) {
            if (!animation.boomDone && now - animation.explosionStart + kEpsilon >= kExplosionSoundAt) {
                booms_.push_back(animation.explosionAt);
                animation.boomDone = true;
            }
            continue;
        }
        MovingGroup& group = animation.group;
        std::int32_t const rotations = std::max(group.rotationSteps, 0);
        std::int32_t const moves = std::max(group.moveSteps, 0);
        // Each step counts as reached when its time begins, hence the + 1 below. With 2 turning
        // and 4 sliding steps of 0.1 seconds each, 0.05 gives progress 1, 0.25 gives 3, and from
        // 0.5 on it stays at 6.
        double const elapsed = std::max(now - group.start, 0.0) + kEpsilon;
        double const r = rotationStep(group.speed);
        double const m = slideStep(group.speed);
        if (rotations + moves == 0) {
            group.progress = 0;
        } else if (elapsed < r * rotations) {
            group.progress = std::min(static_cast<std::int32_t>(std::floor(elapsed / r)) + 1, rotations);
        } else if (moves > 0) {
            double const sliding = std::floor((elapsed - r * rotations) / m) + 1;
            // The minimum is taken as a double before the cast, so a very long elapsed time cannot
            // overflow the integer.
            group.progress = rotations + static_cast<std::int32_t>(std::min(sliding, static_cast<double>(moves)));
        } else {
            group.progress = rotations + moves;
        }
    }
}

void MovementPlayback::rebuildDrawLists(double now) {
    groups_.clear();
    explosions_.clear();
    for (MoveAnimation const& animation : animations_) {
        if (!animation.isExplosion) {
            groups_.push_back(animation.group);
            continue;
        }
        ExplosionFrame frame;
        frame.location = animation.explosionAt;
        frame.secondRow = animation.secondRow;
        frame.start = animation.explosionStart;
        double const number = std::floor((now - animation.explosionStart) / kExplosionFrameSeconds + kEpsilon);
        // Outside its picture frames an explosion stays in the list, marked as not valid and with
        // frame 0, until its animation ends.
        frame.valid = now >= animation.explosionStart && number >= 0 && number < kExplosionFrames;
        frame.frame = frame.valid ? static_cast<std::uint32_t>(number) : 0;
        explosions_.push_back(frame);
    }
}

// The order matters: queue times are set before anything starts, found moves join the queue before
// the loop, and the places of this frame are stored last, after the comparison with the old ones.
void MovementPlayback::advance(double now, PlaybackOptions const& options,
                               std::span<PlaybackVehicle const> vehicles, bool allAtOnce) {
    byId_.rebuild(vehicles);
    FrameContext const frame{&options, &byId_};

    for (PlaybackStep& element : queue_) {
        if (element.queued < 0) element.queued = now;
    }

    bool const sameSystem = options.shownSystem == lastSystem_;
    // Groups cannot go on when animation is off or another system is shown, so their steps end
    // now. Explosions go on if only the animation was switched off.
    if (!options.animate || !sameSystem) {
        std::vector<MoveAnimation> kept;
        for (MoveAnimation& animation : animations_) {
            if (animation.isExplosion && sameSystem) {
                kept.push_back(std::move(animation));
                continue;
            }
            endAtOnce(animation.step, now);
        }
        animations_ = std::move(kept);
    }

    if (options.animate) findOtherMoves(now, frame, vehicles);

    // Repeats because one frame may cover several short steps. With steps of 0.1 seconds played
    // one by one, a frame 0.35 seconds after the start ends three and begins the fourth at 0.3. It
    // stops when nothing ended or was taken, or at an event.
    while (true) {
        std::size_t const before = animations_.size();
        endDueAnimations(now);
        bool const ended = animations_.size() != before;
        StartResult const started = startNext(allAtOnce, frame);
        if (started.event || !(ended || started.took)) break;
    }

    updateProgress(now);
    if (animations_.empty() && queue_.empty()) busyUntil_.clear();
    rebuildDrawLists(now);

    keepLastPlaces();
    lastSystem_ = options.shownSystem;
}

// The entries point into the caller's span and are good only as long as it lives, which is why
// each advance() starts by rebuilding them.
void MovementPlayback::VehicleLookup::rebuild(std::span<PlaybackVehicle const> vehicles) {
    entries_.clear();
    for (PlaybackVehicle const& vehicle : vehicles) entries_.emplace_back(vehicle.id, &vehicle);
    // The span's order decides between two entries of one id: the first
    // counts, and its address is the lower.
    std::sort(entries_.begin(), entries_.end());
    auto const firsts = std::unique(entries_.begin(), entries_.end(),
                                    [](auto const& a, auto const& b) { return a.first == b.first; });
    entries_.erase(firsts, entries_.end());
}

PlaybackVehicle const* MovementPlayback::VehicleLookup::find(game::VehicleId id) const noexcept {
    auto const at = std::lower_bound(entries_.begin(), entries_.end(), id,
                                     [](auto const& entry, game::VehicleId wanted) { return entry.first < wanted; });
    return at != entries_.end() && at->first == id ? at->second : nullptr;
}

namespace {

// The places made equal to the wanted ones in place, so that a frame whose
// vehicles stand where they stood changes no node of the map.
template <typename Wanted>
void syncPlaces(std::map<game::VehicleId, PlaybackPlace>& places,
                std::span<std::pair<game::VehicleId, PlaybackVehicle const*> const> vehicles, Wanted wanted) {
    // Walks both sequences once, side by side, which requires the vehicles to be sorted by id
    // without duplicates, as VehicleLookup leaves them. With places 1, 2, 4 and wanted 2, 3: 1 is
    // erased, 2 overwritten, 3 inserted before 4, and 4 falls to the final erase.
    auto at = places.begin();
    for (auto const& [id, vehicle] : vehicles) {
        if (!wanted(*vehicle)) continue;
        while (at != places.end() && at->first < id) at = places.erase(at);
        PlaybackPlace const place{vehicle->location, vehicle->turns ? vehicle->facing : 0};
        if (at != places.end() && at->first == id) {
            at->second = place;
            ++at;
        } else {
            places.emplace_hint(at, id, place);
        }
    }
    places.erase(at, places.end());
}

}  // namespace

void MovementPlayback::keepLastPlaces() {
    syncPlaces(lastAll_, byId_.entries(), [](PlaybackVehicle const&) { return true; });
    syncPlaces(lastVisible_, byId_.entries(), [](PlaybackVehicle const& vehicle) { return vehicle.visible; });
}

// Releases the entries applyEnd() kept, writing their played place into the last-frame maps first,
// so the next comparison starts from where the playback left the vehicle.
void MovementPlayback::flushSettled() {
    for (auto it = held_.begin(); it != held_.end();) {
        HeldPosition& position = it->second;
        if (!position.keep) {
            ++it;
            continue;
        }
        position.keep = false;
        // New steps were registered after the entry settled: it stays held for them, and their own
        // end decides about it again.
        if (position.pending != 0) {
            ++it;
            continue;
        }
        Place const place{position.location, position.facing};
        lastAll_[it->first] = place;
        // Only an existing entry is updated; adding one would make a vehicle that was not visible
        // count as seen.
        if (auto const visible = lastVisible_.find(it->first); visible != lastVisible_.end()) {
            visible->second = place;
        }
        it = held_.erase(it);
    }
}

// Ends everything without showing it. The running animations come before the queue, so each
// vehicle finishes at the destination of its last step; markers are still reported, in their
// order.
void MovementPlayback::finishAll() {
    for (MoveAnimation const& animation : animations_) applyEnd(animation.step);
    for (PlaybackStep const& element : queue_) {
        if (element.isEvent) {
            reachedEvents_.push_back(element.eventNumber);
        } else {
            applyEnd(element);
        }
    }
    queue_.clear();
    animations_.clear();
    groups_.clear();
    explosions_.clear();
    // Entries marked to be kept remain for flushSettled().
    std::erase_if(held_, [](auto const& entry) { return !entry.second.keep; });
    latestDestination_.clear();
    busyUntil_.clear();
}

// The place reached by the last ended step: during a slide it is still the origin, and the point
// on the way comes from the group's position(). Empty when the vehicle is not held.
std::optional<game::Location> MovementPlayback::heldLocation(game::VehicleId id) const {
    auto const held = held_.find(id);
    if (held == held_.end()) return std::nullopt;
    return held->second.location;
}

std::optional<std::int32_t> MovementPlayback::heldFacing(game::VehicleId id) const {
    auto const held = held_.find(id);
    if (held == held_.end()) return std::nullopt;
    return held->second.facing;
}

// Points into groups_, which advance() and finishAll() clear, so the result must not be kept
// beyond the next call of either.
MovingGroup const* MovementPlayback::groupOf(game::VehicleId id) const {
    auto const group =
        std::find_if(groups_.begin(), groups_.end(), [id](MovingGroup const& g) { return holds(g.vehicles, id); });
    return group == groups_.end() ? nullptr : &*group;
}

// Hands over the collected events and leaves the list empty, so each is delivered once;
// takeBooms() works the same way.
std::vector<std::uint64_t> MovementPlayback::takeReachedEvents() {
    return std::exchange(reachedEvents_, {});
}

std::vector<game::Location> MovementPlayback::takeBooms() {
    return std::exchange(booms_, {});
}

}  // namespace vastrel::client::classic
