#pragma once
// The supply facts of a phase that uses, shares and caps the supply of every
// vehicle of an empire: whether a vehicle's supply is unlimited and how much
// it stores each walk its whole design, and the phase asks both several
// times of every vehicle. Neither reads the supply, the movement or a cloak
// (of the status, only whether the vehicle is mothballed), so each answer
// holds while only those change. A vehicle of one unit, undamaged and with
// no further stacks answers as its design does, mothballed or not: those
// are kept by design, apart for an empty damage list and for one of a zero
// for each of the design's entries (as a vehicle is made), since an entry
// without structure works while it has no damage entry and not with one of
// 0. Any other is told by its place in the state's list.
// The table serves only while nothing adds, removes or reorders vehicles or
// changes a design, a count, stacks or damage, and its owner stops asking
// it before anything may (a rules hook).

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
    // What is known of each entry, as bits: a byte an entry, cleared when
    // the table is made, and the storage, written before it is read. The
    // entries are the records' places in the list, then four for each
    // design (with an empty damage list or one of zeros, each in use and
    // mothballed).
    static constexpr std::uint8_t kUnlimitedKnown = 1;
    static constexpr std::uint8_t kUnlimited = 2;
    static constexpr std::uint8_t kStorageKnown = 4;
    static constexpr std::size_t kApart = static_cast<std::size_t>(-1);

    // The vehicle's entry, or kApart for a record outside the list the
    // table was made over.
    std::size_t entryOf(Vehicle const& vehicle) const noexcept;

    Rules const& rules_;
    GameState const& state_;
    std::size_t places_;                       // the length of the list the table was made over
    std::size_t designs_;                      // and the number of designs then
    std::vector<std::uint8_t> known_;          // by entry
    std::unique_ptr<std::int64_t[]> storage_;  // by entry, where kStorageKnown
};

// Rules::useSupply, Rules::capSupply and Rules::shareFleetSupply, with the
// facts asked of the table.
void useSupply(Rules const& rules, GameState const& state, Vehicle& vehicle, std::int64_t amount, SupplyFacts& facts);
void capSupply(Vehicle& vehicle, SupplyFacts& facts);
void shareFleetSupply(Rules const& rules, GameState& state, std::span<VehicleId const> ids, SupplyFacts& facts);

}  // namespace vastrel::game::movement
