#pragma once
// The current speed and type of each vehicle, kept for one movement run.
// Working out a speed means gathering the abilities of the whole design, and
// the day loop asks for every vehicle's speed every day. An entry remembers
// everything the speed depends on that a movement run can change (design,
// status, owner, supply running out, damage, unit stacks, immobility) and is
// worked out again when any of it differs, so no caller has to say when a
// speed may have changed.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/queries/vehicle_queries.h"
#include "game/movement/vehicle_tables.h"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::game::movement {

class SpeedCache {
    struct KeptLists {
        ComponentDamage damage;
        UnitStacks stacks;
    };

    // Every day asks it of every vehicle, mostly of lists all zeros: the
    // values are or-ed whole, a loop the compiler makes wide, rather than
    // left at the first one set.
    [[nodiscard]] static bool allZero(ComponentDamage const& values) noexcept {
        std::int32_t any = 0;
        for (std::int32_t const value : values) any |= value;
        return any == 0;
    }

public:
    // currentSpeed of the vehicle.
    [[nodiscard]] std::int32_t speed(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
        return entry(rules, state, vehicle).speed;
    }
    // Rules::vehicleType of the vehicle.
    [[nodiscard]] VehicleType type(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
        return entry(rules, state, vehicle).type;
    }
    // Both at once.
    [[nodiscard]] std::pair<VehicleType, std::int32_t> typeAndSpeed(Rules const& rules, GameState const& state,
                                                                    Vehicle const& vehicle) {
        Entry const& found = entry(rules, state, vehicle);
        return {found.type, found.speed};
    }
    // The most movement points the day's cap leaves the vehicle: its speed,
    // above none, for a ship or a base, and no cap (the largest number) for
    // any other type. Kept with the speed, since the day's pass asks it of
    // every moving vehicle.
    [[nodiscard]] std::int32_t movementCap(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
        return entry(rules, state, vehicle).cap;
    }
    // The same for a pass over many vehicles that reads the state's turn,
    // `now`, once: no speed worked out changes the turn.
    [[nodiscard]] std::int32_t movementCapOnTurn(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                                 std::int32_t now) {
        return entryOnTurn(rules, state, vehicle, now).cap;
    }
    [[nodiscard]] static constexpr std::int32_t capOf(VehicleType type, std::int32_t speed) noexcept {
        return isShipOrBase(type) ? std::max(0, speed) : std::numeric_limits<std::int32_t>::max();
    }

private:
    // What the speed was worked out from, but for the two lists, and the
    // answers: small, since the day's pass reads one for every vehicle.
    struct Entry {
        // As the vehicle has them, side by side: both are compared at once,
        // and so are the immobility and the status.
        EmpireId owner;
        std::int32_t design = -1;
        std::int32_t immobileUntil = 0;
        std::uint8_t status = 0;
        bool supplied = false;
        VehicleType type = VehicleType::Ship;
        std::int32_t turn = 0;
        std::int32_t speed = 0;
        // The damage list's length when it held only zeros and there were
        // no stacks; kSeparate when the lists were kept beside the entries,
        // and kUnfilled in a place of the flat list not made yet, which so
        // holds for no vehicle without a test of its own.
        std::uint32_t plainDamage = kUnfilled;
        // capOf the type and the speed; it brings the entry to 32 bytes, so
        // that an entry's place is worked out with a shift.
        std::int32_t cap = 0;

        static constexpr std::uint32_t kSeparate = 0xffffffffU;
        static constexpr std::uint32_t kUnfilled = 0xfffffffeU;

        // The single fields first, then the lists: an undamaged vehicle
        // without stacks (as most are) has its lists checked without a look
        // at kept copies.
        // `now` is the state's turn.
        [[nodiscard]] bool holdsFor(std::int32_t now, Vehicle const& vehicle, VehicleMap<KeptLists>& kept) const {
            if (!(ownerAndDesign(*this) == ownerAndDesign(vehicle) && sameImmobilityAndStatus(*this, vehicle) &&
                  supplied == (vehicle.supply > 0) && turn == now)) {
                return false;
            }
            // The common case, an empty damage list and no stacks, held by
            // an entry made so: the three lengths or-ed, one test for all.
            if ((plainDamage | vehicle.stacks.size() | vehicle.component_damage.size()) == 0) return true;
            if (plainDamage == 0) return false;
            if (plainDamage == kUnfilled) return false;
            if (plainDamage != kSeparate) {
                return vehicle.stacks.empty() && vehicle.component_damage.size() == plainDamage &&
                       allZero(vehicle.component_damage);
            }
            KeptLists const* const lists = kept.find(vehicle.id);
            return lists != nullptr && lists->damage == vehicle.component_damage && lists->stacks == vehicle.stacks;
        }
    };

    // The owner and the design as one number, read in one load.
    template <typename Record>
    [[nodiscard]] static std::uint64_t ownerAndDesign(Record const& record) noexcept {
        static_assert(offsetof(Record, design) == offsetof(Record, owner) + sizeof(std::int32_t));
        static_assert(sizeof(EmpireId) == sizeof(std::int32_t) && sizeof(record.design) == sizeof(std::int32_t));
        std::uint64_t both;
        std::memcpy(&both, reinterpret_cast<unsigned char const*>(&record) + offsetof(Record, owner), sizeof both);
        return both;
    }

    // The immobility and the status of both, in one load each: the eight
    // bytes from the immobility on, of which the three after the status
    // (whatever each record keeps there) are shifted out.
    template <typename Kept, typename Record>
    [[nodiscard]] static bool sameImmobilityAndStatus(Kept const& kept, Record const& record) noexcept {
        static_assert(offsetof(Kept, status) == offsetof(Kept, immobileUntil) + sizeof(std::int32_t));
        static_assert(offsetof(Record, status) == offsetof(Record, immobile_until) + sizeof(std::int32_t));
        static_assert(sizeof(kept.immobileUntil) == 4 && sizeof(record.immobile_until) == 4);
        static_assert(sizeof(kept.status) == 1 && sizeof(record.status) == 1);
        static_assert(offsetof(Kept, immobileUntil) + 8 <= sizeof(Kept));
        static_assert(offsetof(Record, immobile_until) + 8 <= sizeof(Record));
        static_assert(std::endian::native == std::endian::little);
        // The shift's own test of what it leaves is the comparison: no mask
        // is made in a register at every look.
        constexpr int kOthers = 24;
        std::uint64_t a;
        std::uint64_t b;
        std::memcpy(&a, reinterpret_cast<unsigned char const*>(&kept) + offsetof(Kept, immobileUntil), sizeof a);
        std::memcpy(&b, reinterpret_cast<unsigned char const*>(&record) + offsetof(Record, immobile_until), sizeof b);
        return ((a ^ b) << kOthers) == 0;
    }

    // Asked for every vehicle every day, and most often still holding: inline,
    // so that the common case costs no call of its own.
    // The flat list's length is kept beside it, so that the look costs one
    // comparison; a negative id wraps past the length.
    [[gnu::always_inline]] Entry const& entry(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
        return entryOnTurn(rules, state, vehicle, state.turn);
    }
    // `now` is the state's turn, which a pass over many vehicles reads once.
    [[gnu::always_inline]] Entry const& entryOnTurn(Rules const& rules, GameState const& state, Vehicle const& vehicle,
                                                    std::int32_t now) {
        auto const place = static_cast<std::uint32_t>(vehicle.id.value);
        if (place < flatCount_) [[likely]] {
            Entry const& held = flat_.data()[place];
            if (held.holdsFor(now, vehicle, lists_)) [[likely]] return held;
        }
        return remade(rules, state, vehicle);
    }
    Entry const& remade(Rules const& rules, GameState const& state, Vehicle const& vehicle);
    // The vehicle's entry, made empty when it has none.
    Entry& placeOf(VehicleId id);

    // An undamaged vehicle without stacks has the speed and type of any
    // other with the same fields of the entry: a run's first day works them
    // out once for each such kind of vehicle (a fleet's members, an
    // empire's many ships of one design), not once for each vehicle.
    [[nodiscard]] static bool sameKind(Entry const& a, Entry const& b) noexcept {
        return a.design == b.design && a.owner == b.owner && a.immobileUntil == b.immobileUntil &&
               a.turn == b.turn && a.plainDamage == b.plainDamage && a.status == b.status &&
               a.supplied == b.supplied;
    }
    struct PlainKind {
        bool filled = false;
        Entry answer;
    };
    [[nodiscard]] static std::size_t kindHash(Entry const& entry) noexcept;
    // The kind's answer, or a new empty place for it.
    [[nodiscard]] PlainKind& plainKind(Entry const& entry);

    // By id, for ids below kFlatVehicleIds; others in far_.
    std::vector<Entry> flat_;
    static_assert(sizeof(Entry) == 32);
    std::uint32_t flatCount_ = 0;
    VehicleMap<Entry> far_;
    // Open addressing, a power of two in size, never more than half full.
    std::vector<PlainKind> plainKinds_;
    std::size_t plainKindCount_ = 0;
    VehicleMap<KeptLists> lists_;  // of the entries made with damage or stacks
};

}  // namespace vastrel::game::movement
