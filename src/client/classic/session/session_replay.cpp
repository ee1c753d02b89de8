// The material of the movement replay: the steps reported while a call ran,
// merged with the events and messages of its result in the order the engine
// produced them, and the session empire's vehicles that vanished on the way.
//
// A call stopped at a battle question runs again from its start and reports
// its first steps, events and messages once more; the counters of what is
// already in the replay skip them then.

#include "client/classic/session/classic_session.h"

#include "game/model/empire.h"

#include <algorithm>
#include <unordered_map>

namespace vastrel::client::classic {
namespace {

// Drops the oldest entries beyond `limit`.
template <typename T>
void keepNewest(std::vector<T>& list, std::size_t limit) {
    if (list.size() > limit) {
        list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(limit));
    }
}

}  // namespace

void ClassicSession::addReplaySteps(game::TurnResult const& result, bool afterLiveFlow, bool stoppedAtQuestion) {
    // Events and messages only mean something to the player in the own turn
    // of a turn-based game; steps always.
    bool const ownTurn = canGiveOrders();
    std::vector<game::MovementStep> const& events = result.movementSteps;
    std::vector<game::ReplayNote> const& notes = result.replayNotes;
    std::uint64_t e = replayEventsTaken;
    std::uint64_t m = replayMessagesTaken;
    auto const add = [&](ReplayEntry entry) {
        entry.stoppedAtQuestion = stoppedAtQuestion;
        replay.push_back(std::move(entry));
    };
    // A message goes before the first event that did not come before it.
    auto const mergeUpTo = [&](std::uint64_t eventLimit, std::uint64_t messageLimit) {
        eventLimit = std::min<std::uint64_t>(eventLimit, events.size());
        messageLimit = std::min<std::uint64_t>(messageLimit, notes.size());
        while (e < eventLimit || m < messageLimit) {
            if (m < messageLimit && (e >= eventLimit || e >= notes[m].steps)) {
                game::ReplayNote const& note = notes[m++];
                if (ownTurn && note.empire == empire) {
                    ReplayEntry entry;
                    entry.message = note;
                    add(std::move(entry));
                }
            } else {
                game::MovementStep const& event = events[e++];
                if (ownTurn && event.empire == empire) {
                    ReplayEntry entry;
                    entry.event = event;
                    entry.afterLiveFlow = afterLiveFlow;
                    entry.own = true;
                    add(std::move(entry));
                }
            }
        }
    };
    for (std::size_t k = replayStepsTaken; k < callSteps.size(); ++k) {
        game::MovementStep& step = callSteps[k];
        // The engine lists each step among the result's events as it reports
        // it, and its notes so far.
        mergeUpTo(k + 1, step.liveNotices);
        ReplayEntry entry;
        entry.own = ownTurn && step.empire == empire;
        entry.step = std::move(step);
        add(std::move(entry));
    }
    mergeUpTo(events.size(), notes.size());
    if (stoppedAtQuestion) {
        replayStepsTaken = callSteps.size();
        replayEventsTaken = e;
        replayMessagesTaken = m;
    } else {
        replayStepsTaken = 0;
        replayEventsTaken = 0;
        replayMessagesTaken = 0;
    }
    callSteps.clear();
    keepNewest(replay, kMaxReplayEntries);
}

void ClassicSession::snapshotVehicles(game::GameState const& before) {
    vehicleSnapshot.clear();
    for (game::Vehicle const& vehicle : before.vehicles) {
        game::Empire const* const owner = before.findEmpire(vehicle.owner);
        if (vehicle.count > 0 && owner != nullptr && owner->isHuman()) {
            vehicleSnapshot.push_back(vehicle);
        }
    }
}

void ClassicSession::noteLostVehicles(std::vector<game::MovementStep> const& steps) {
    struct LastPlace {
        game::Location location;
        std::int32_t heading = 0;
    };
    std::unordered_map<game::VehicleId, LastPlace> last;
    for (game::MovementStep const& step : steps) {
        // A minefield pass moves nobody.
        if (step.minefield) continue;
        for (game::VehicleId const id : step.members) {
            last[id] = LastPlace{step.destination, step.heading};
        }
    }
    for (game::Vehicle const& vehicle : vehicleSnapshot) {
        if (vehicle.owner != empire) continue;
        auto const place = last.find(vehicle.id);
        if (place == last.end()) continue;
        game::Vehicle const* const now = state.findVehicle(vehicle.id);
        if (now != nullptr && now->count > 0) continue;
        game::Vehicle& lost = lostVehicles.emplace_back(vehicle);
        lost.location = place->second.location;
        lost.facing = static_cast<std::uint8_t>(place->second.heading);
    }
    vehicleSnapshot.clear();
    keepNewest(lostVehicles, kMaxLostVehicles);
}

}  // namespace vastrel::client::classic
