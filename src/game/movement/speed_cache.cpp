/*
 * Makes a vehicle's entry again when the kept one no longer holds. An undamaged vehicle without
 * stacks takes its answer from a table shared by all of its kind, and the rules are asked only for
 * the first of them; any other vehicle is worked out alone. Growing the flat list or the table
 * moves its elements, so references into them do not outlast the next growth.
 */
#include "game/movement/speed_cache.h"

#include "game/movement/movement_queries.h"
#include "game/rules/rules.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace vastrel::game::movement {
// Must mix only fields that sameKind compares, or equal kinds would land apart. The type, speed
// and cap stay out because they are not yet known when a kind is looked up.
std::size_t SpeedCache::kindHash(Entry const& entry) noexcept {
    std::uint64_t h = static_cast<std::uint64_t>(static_cast<std::uint32_t>(entry.design));
    h = h * 0x100000001b3ULL ^ static_cast<std::uint32_t>(entry.owner.value);
    h = h * 0x100000001b3ULL ^ static_cast<std::uint32_t>(entry.immobileUntil);
    h = h * 0x100000001b3ULL ^ static_cast<std::uint32_t>(entry.turn);
    h = h * 0x100000001b3ULL ^ entry.plainDamage;
    h = h * 0x100000001b3ULL ^ (std::uint64_t{entry.status} << 1 | (entry.supplied ? 1U : 0U));
    h ^= h >> 29;
    h *= 0x9e3779b97f4a7c15ULL;
    return static_cast<std::size_t>(h >> 32);
}

SpeedCache::PlainKind& SpeedCache::plainKind(Entry const& entry) {
    // Grows before the search, so an empty place always remains to end the probing: with 32 kinds
    // in 64 places, 2 * 33 exceeds 64 and the table doubles to 128.
    if (2 * (plainKindCount_ + 1) > plainKinds_.size()) {
        std::vector<PlainKind> old = std::move(plainKinds_);
        plainKinds_.assign(old.empty() ? 64 : 2 * old.size(), PlainKind{});
        std::size_t const mask = plainKinds_.size() - 1;
        for (PlainKind const& kind : old) {
            if (!kind.filled) continue;
            std::size_t at = kindHash(kind.answer) & mask;
            while (plainKinds_[at].filled) at = (at + 1) & mask;
            plainKinds_[at] = kind;
        }
    }
    std::size_t const mask = plainKinds_.size() - 1;
    std::size_t at = kindHash(entry) & mask;
    while (plainKinds_[at].filled && !sameKind(plainKinds_[at].answer, entry)) at = (at + 1) & mask;
    // A caller that fills an empty place must also raise plainKindCount_, which the growth test
    // relies on.
    return plainKinds_[at];
}

SpeedCache::Entry& SpeedCache::placeOf(VehicleId id) {
    if (id.value < 0 || id.value >= kFlatVehicleIds) return far_[id];
    auto const i = static_cast<std::size_t>(id.value);
    // Place 99 grows the list to 149 entries, within the limit of kFlatVehicleIds. The new ones
    // are marked kUnfilled and so hold for no vehicle.
    if (i >= flat_.size()) {
        // Ids mostly come one above another: room for half as many again.
        flat_.resize(std::max(i + 1, std::min(i + 1 + i / 2, static_cast<std::size_t>(kFlatVehicleIds))));
        flatCount_ = static_cast<std::uint32_t>(flat_.size());
    }
    return flat_[i];
}

SpeedCache::Entry const& SpeedCache::remade(Rules const& rules, GameState const& state, Vehicle const& vehicle) {
    // The inline look covers only the flat list, so an entry in far_ gets its check here.
    if (vehicle.id.value < 0 || vehicle.id.value >= kFlatVehicleIds) {
        Entry const* const held = far_.find(vehicle.id);
        if (held != nullptr && held->holdsFor(state.turn, vehicle, lists_)) return *held;
    }
    bool const supplied = vehicle.supply > 0;
    Entry& made = placeOf(vehicle.id);
    made.design = vehicle.design;
    made.status = vehicle.status;
    made.supplied = supplied;
    made.owner = vehicle.owner;
    made.immobileUntil = vehicle.immobile_until;
    made.turn = state.turn;
    // The length is stored as plainDamage, so it must stay below the two values reserved as marks.
    if (vehicle.stacks.empty() && allZero(vehicle.component_damage) &&
        vehicle.component_damage.size() < Entry::kUnfilled) {
        made.plainDamage = static_cast<std::uint32_t>(vehicle.component_damage.size());
        PlainKind& kind = plainKind(made);
        if (kind.filled) {
            made.type = kind.answer.type;
            made.speed = kind.answer.speed;
            made.cap = kind.answer.cap;
            return made;
        }
        made.type = rules.vehicleType(state, vehicle);
        made.speed = currentSpeed(rules, state, vehicle);
        made.cap = capOf(made.type, made.speed);
        kind = PlainKind{true, made};
        ++plainKindCount_;
        return made;
    } else {
        made.plainDamage = Entry::kSeparate;
        // Copies, since holdsFor later compares them with the vehicle's lists as they are by then.
        KeptLists& lists = lists_[vehicle.id];
        lists.damage = vehicle.component_damage;
        lists.stacks = vehicle.stacks;
    }
    made.type = rules.vehicleType(state, vehicle);
    made.speed = currentSpeed(rules, state, vehicle);
    made.cap = capOf(made.type, made.speed);
    return made;
}

}  // namespace vastrel::game::movement
