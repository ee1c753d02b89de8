#pragma once
// Whether a ship's step passes a piece by with its point defense: the
// bounds of the mover's square worked out once per walk, as the walk asks
// it of every piece of a kind the mover aims at.

#include "game/battle/piece.h"

#include <cstdint>

namespace vastrel::game::combat {

// Passed by: further off than the point defense reaches, yet within the
// furthest a mount looks, as gapDistance would find it.
class PassedBy {
public:
    PassedBy(Piece const& mover, std::int32_t reach) noexcept
        : everything_(reach >= kWeaponMountRange), near_(reach >= 0) {
        std::int64_t const x = mover.x;
        std::int64_t const y = mover.y;
        std::int64_t const size = mover.size;
        std::int64_t const r = reach;
        // Within reach: no more than reach cells between the squares, row
        // and column.
        nearX0_ = x + 1 - r;
        nearX1_ = x + size - 1 + r;
        nearY0_ = y + 1 - r;
        nearY1_ = y + size - 1 + r;
        // Beyond the furthest a mount looks, in row or column.
        farX0_ = x - (kWeaponMountRange - 1);
        farX1_ = x + size + (kWeaponMountRange - 1);
        farY0_ = y - (kWeaponMountRange - 1);
        farY1_ = y + size + (kWeaponMountRange - 1);
    }

    [[nodiscard]] bool operator()(Piece const& other) const noexcept {
        if (everything_) return false;
        if (near_ && near(other)) return false;
        std::int64_t const x0 = other.x;
        std::int64_t const y0 = other.y;
        std::int64_t const x1 = x0 + other.size;
        std::int64_t const y1 = y0 + other.size;
        return x0 <= farX1_ && x1 >= farX0_ && y0 <= farY1_ && y1 >= farY0_;
    }

    // Within reach of a mover with a reach of 0 or more. For a mover wholly
    // on the map with a reach below kWeaponMountRange, and a piece whose
    // corner is on the map (the map being no wider than a mount looks),
    // this alone answers: passed by just when not near.
    [[nodiscard]] bool near(Piece const& other) const noexcept {
        std::int64_t const x0 = other.x;
        std::int64_t const y0 = other.y;
        std::int64_t const x1 = x0 + other.size;
        std::int64_t const y1 = y0 + other.size;
        return x0 <= nearX1_ && x1 >= nearX0_ && y0 <= nearY1_ && y1 >= nearY0_;
    }

private:
    bool everything_;
    bool near_;
    std::int64_t nearX0_ = 0;
    std::int64_t nearX1_ = 0;
    std::int64_t nearY0_ = 0;
    std::int64_t nearY1_ = 0;
    std::int64_t farX0_ = 0;
    std::int64_t farX1_ = 0;
    std::int64_t farY0_ = 0;
    std::int64_t farY1_ = 0;
};

}  // namespace vastrel::game::combat
