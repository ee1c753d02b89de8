#pragma once
// The supply facts of a phase that uses, shares and caps the supply of every
// vehicle of an empire: whether a vehicle's supply is unlimited and how much
// it stores each walk its whole design, and the phase asks both several
// times of every vehicle. Neither reads the supply, the movement or a cloak
// (of the status, only whether the vehicle is mothballed), so each answer
// holds while only those change. The records are told by their place in the
// state's list: the table serves only while nothing adds, removes or
// reorders vehicles or changes a design, a count, stacks or damage, and its
// owner stops asking it before anything may (a rules hook).

#include "game/model/game_state.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::movement {

class SupplyFacts {
public:
    SupplyFacts(Rules const& rules, GameState const& state);

    // Rules::unlimitedSupply and Rules::supplyStorage of the vehicle.
    [[nodiscard]] bool unlimited(Vehicle const& vehicle);
    [[nodiscard]] std::int64_t storage(Vehicle const& vehicle);

private:
    // What is known of each record, as bits: a byte a vehicle, cleared when
    // the table is made, and the storage, written before it is read.
    static constexpr std::uint8_t kUnlimitedKnown = 1;
    static constexpr std::uint8_t kUnlimited = 2;
    static constexpr std::uint8_t kStorageKnown = 4;
    static constexpr std::size_t kApart = static_cast<std::size_t>(-1);

    // The record's place in the list the table was made over, or kApart.
    std::size_t placeOf(Vehicle const& vehicle) const noexcept;

    Rules const& rules_;
    GameState const& state_;
    std::vector<std::uint8_t> known_;          // by place in the state's vehicle list
    std::unique_ptr<std::int64_t[]> storage_;  // by place, where kStorageKnown
};

// Rules::useSupply, Rules::capSupply and Rules::shareFleetSupply, with the
// facts asked of the table.
void useSupply(Rules const& rules, GameState const& state, Vehicle& vehicle, std::int64_t amount, SupplyFacts& facts);
void capSupply(Vehicle& vehicle, SupplyFacts& facts);
void shareFleetSupply(Rules const& rules, GameState& state, std::span<VehicleId const> ids, SupplyFacts& facts);

}  // namespace vastrel::game::movement
