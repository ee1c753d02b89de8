#pragma once
// The square and point-defense reach a piece with point defense had when
// the battle's defender blocks were made, with the cells it lets a small
// mover pass worked out once: every step of a seeker or fighter asks it of
// each defender whose block it stands in.

#include "game/battle/piece.h"

#include <algorithm>
#include <cstdint>

namespace vastrel::game::combat {

struct DefenderMark {
    std::int32_t piece = -1;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t size = 0;
    std::int32_t reach = 0;
    // Cells are asked from 0 up to below this, which is far past any map.
    static constexpr std::int32_t kCellBound = 1 << 20;
    // The cells within the furthest a mount looks of the square, and those
    // within reach, by first column and row and the count past them, each
    // cut to one cell before 0 and kCellBound (which keeps every answer for
    // the cells asked); an empty span starts at kCellBound.
    std::int32_t lookX = kCellBound;
    std::int32_t lookWidth = 0;
    std::int32_t lookY = kCellBound;
    std::int32_t lookHeight = 0;
    std::int32_t nearX = kCellBound;
    std::int32_t nearWidth = 0;
    std::int32_t nearY = kCellBound;
    std::int32_t nearHeight = 0;

    [[nodiscard]] static DefenderMark of(std::int32_t index, Piece const& piece) noexcept {
        DefenderMark mark{index, piece.x, piece.y, piece.size, piece.pointDefenseReach};
        spanOf(piece.x, piece.size, kWeaponMountRange, mark.lookX, mark.lookWidth);
        spanOf(piece.y, piece.size, kWeaponMountRange, mark.lookY, mark.lookHeight);
        if (piece.pointDefenseReach >= 0) {
            spanOf(piece.x, piece.size, piece.pointDefenseReach, mark.nearX, mark.nearWidth);
            spanOf(piece.y, piece.size, piece.pointDefenseReach, mark.nearY, mark.nearHeight);
        }
        return mark;
    }

    // Whether a cell (from 0 to below kCellBound each way) lies further off the square than the reach
    // yet within the furthest a mount looks: a mover of one cell there draws
    // none of the piece's point defense.
    [[nodiscard]] bool passesCell(std::int32_t cellX, std::int32_t cellY) const noexcept {
        if (within(cellX, nearX, nearWidth) && within(cellY, nearY, nearHeight)) return false;
        return within(cellX, lookX, lookWidth) && within(cellY, lookY, lookHeight);
    }

    friend bool operator==(DefenderMark const&, DefenderMark const&) = default;

private:
    // The cells from `from` - spread to `from` + size - 1 + spread, cut to
    // one cell before 0 and kCellBound.
    static void spanOf(std::int64_t from, std::int64_t size, std::int64_t spread, std::int32_t& first,
                       std::int32_t& count) noexcept {
        std::int64_t const low = std::clamp<std::int64_t>(from - spread, -1, kCellBound);
        std::int64_t const high = std::clamp<std::int64_t>(from + size - 1 + spread, -1, kCellBound);
        if (high < low) return;
        first = static_cast<std::int32_t>(low);
        count = static_cast<std::int32_t>(high - low);
    }
    [[nodiscard]] static bool within(std::int32_t cell, std::int32_t first, std::int32_t count) noexcept {
        return static_cast<std::uint32_t>(cell - first) <= static_cast<std::uint32_t>(count);
    }
};

}  // namespace vastrel::game::combat
