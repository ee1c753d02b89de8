#pragma once
// The vehicles of each system, for the safe-step check that every step
// toward a destination makes and the day's battle check of the sectors
// movers entered: they then look at the vehicles of one system rather than
// at every vehicle of the game. The lists are made from the state when first
// asked and kept through a movement run while it can tell what changes them:
// a vehicle that enters another system is told with `moved`, new vehicles
// are found by their ids (given one after another), and destroyed or removed
// ones are passed over when looked at. Whatever else may move or make
// vehicles (battles, rules scripts, players asked, orders other than Move To,
// Seek and Join Fleet, the end of a day) makes the run forget the lists, to
// be made again.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/location.h"

#include <cstdint>
#include <vector>

namespace vastrel::game::movement {

class VehiclePlaces {
public:
    // Whether some vehicle at the location passes the test: the answer a
    // look at every vehicle of the state gives, for a test without side
    // effects.
    template <typename Test>
    [[nodiscard]] bool anyAt(GameState const& state, Location const& at, Test test) {
        return anyWhere(state, at.system, [&](Vehicle const& vehicle) { return vehicle.location == at && test(vehicle); });
    }
    // The same for some vehicle anywhere in the system.
    template <typename Test>
    [[nodiscard]] bool anyIn(GameState const& state, SystemId system, Test test) {
        return anyWhere(state, system,
                        [&](Vehicle const& vehicle) { return vehicle.location.system == system && test(vehicle); });
    }

    // Many questions follow before the lists would be forgotten: they are
    // made at the first.
    void expectQuestions() noexcept { askedSinceForgotten_ = true; }

    // The vehicle now stands in another system.
    void moved(VehicleId id, SystemId to);
    // Anything may have changed: the lists are made again when next asked.
    void forget() noexcept {
        built_ = false;
        askedSinceForgotten_ = false;
    }

    // The order of one dispatch of the actor step: the lists are forgotten
    // at its end unless the dispatch said that all it did was a Move To, a
    // Seek or a Join Fleet whose moves were told (`keptThisDispatch`).
    [[nodiscard]] std::uint64_t beginDispatch() noexcept { return ++dispatch_; }
    void keptThisDispatch() noexcept { kept_ = dispatch_; }
    void endDispatch(std::uint64_t dispatch) noexcept {
        if (kept_ != dispatch) forget();
    }

private:
    // Some vehicle passes a test that only vehicles of the system pass.
    template <typename Test>
    [[nodiscard]] bool anyWhere(GameState const& state, SystemId where, Test test) {
        auto const system = static_cast<std::size_t>(where.value);
        // The lists cost a look at every vehicle to make, as much as one
        // answer without them: they are made only for a second question
        // before they would be forgotten again.
        bool const firstQuestion = !built_ && !askedSinceForgotten_;
        askedSinceForgotten_ = true;
        if (firstQuestion || where.value < 0 || system >= state.galaxy.systems.size()) {
            for (Vehicle const& vehicle : state.vehicles) {
                if (test(vehicle)) return true;
            }
            return false;
        }
        bringUpToDate(state);
        for (VehicleId const id : bySystem_[system]) {
            Vehicle const* const vehicle = state.findVehicle(id);
            if (vehicle != nullptr && test(*vehicle)) return true;
        }
        return false;
    }

    void bringUpToDate(GameState const& state);

    bool built_ = false;
    bool askedSinceForgotten_ = false;
    std::int32_t nextId_ = 0;  // the state's next vehicle id when last brought up to date
    std::vector<std::vector<VehicleId>> bySystem_;
    std::uint64_t dispatch_ = 0;
    std::uint64_t kept_ = 0;
};

}  // namespace vastrel::game::movement
