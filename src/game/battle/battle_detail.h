#pragma once
// Small lookups the battle's own files share; not for use outside battle/.

#include "game/battle/piece.h"
#include "game/combat/strategies.h"
#include "game/model/design.h"
#include "game/model/game_state.h"

#include <array>
#include <cstddef>
#include <cstdint>

namespace vastrel::game::combat::detail {

// Null for -1 and numbers beyond the design list.
[[nodiscard]] inline Design const* designAt(GameState const& state, std::int32_t design) noexcept {
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(design)];
}

// Battle::targetBit of a piece, written where loops over every piece ask it.
[[nodiscard]] inline TargetKinds targetBitOf(Piece const& piece) noexcept {
    switch (piece.kind) {
    case PieceKind::Planet: return kTargetPlanets;
    case PieceKind::Seeker: return kTargetSeekers;
    case PieceKind::Obstacle: return 0;
    default: return targetKindOf(piece.vehicleType);
    }
}

// The piece has a point-defense weapon: the battle's list of such pieces
// holds exactly those.
[[nodiscard]] inline bool hasPointDefense(Piece const& piece) noexcept {
    for (WeaponMount const& weapon : piece.weapons)
        if (weapon.component != nullptr && weapon.component->weapon.type == WeaponKind::PointDefense) return true;
    return false;
}

// targetBitOf(piece) & kinds for piece after piece with the same kinds: a
// vehicle's or unit group's share is looked up by its type.
class KindsWithin {
public:
    explicit KindsWithin(TargetKinds kinds) noexcept : kinds_(kinds) {
        for (std::size_t type = 0; type < byType_.size(); ++type)
            byType_[type] = kinds & targetKindOf(static_cast<VehicleType>(type));
    }
    [[nodiscard]] TargetKinds of(Piece const& piece) const noexcept {
        switch (piece.kind) {
        case PieceKind::Planet: return kinds_ & kTargetPlanets;
        case PieceKind::Seeker: return kinds_ & kTargetSeekers;
        case PieceKind::Obstacle: return 0;
        default: {
            auto const type = static_cast<std::size_t>(piece.vehicleType);
            return type < byType_.size() ? byType_[type] : 0;
        }
        }
    }

private:
    TargetKinds kinds_ = 0;
    std::array<TargetKinds, kVehicleTypeCount> byType_{};
};

// hostileEitherWay of one side and owner after owner, asked once per owner:
// a loop over the pieces meets a few owners over and over, mostly in runs
// (seekers and launched units stand among other sides' pieces), and no
// treaty changes within such a loop. Owners with ids beyond the table are
// asked again whenever the owner differs from the last one.
class HostileTo {
public:
    // The side is taken as the last owner asked: no side is hostile to itself.
    HostileTo(GameState const& state, EmpireId side) noexcept : state_(state), side_(side), last_(side) {}
    [[nodiscard]] bool operator()(EmpireId owner) noexcept {
        if (owner == last_) return hostile_;
        last_ = owner;
        auto const slot = static_cast<std::uint32_t>(owner.value);
        if (slot >= known_.size()) return hostile_ = state_.hostileEitherWay(side_, owner);
        std::uint8_t& known = known_[slot];
        if (known == 0) known = state_.hostileEitherWay(side_, owner) ? 2 : 1;
        return hostile_ = known == 2;
    }

private:
    GameState const& state_;
    EmpireId side_;
    std::array<std::uint8_t, 64> known_{};  // by owner id: 0 not asked, 1 not hostile, 2 hostile
    EmpireId last_;
    bool hostile_ = false;
};

}  // namespace vastrel::game::combat::detail
