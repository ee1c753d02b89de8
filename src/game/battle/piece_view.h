#pragma once
// What windows and script players see of a battle's pieces: a flat,
// self-contained copy of each piece in piece order. A first cut with the
// fields the tactical battle's own tests read; the piece views' issue
// completes the record and its weapons (Battle::buildViews, piece_views.cpp).

#include "game/model/ids.h"

#include <cstdint>
#include <string>

namespace vastrel::game::combat {

struct PieceView {
    std::uint8_t kind = 0;  // a PieceKind
    std::int32_t owner = -1;
    std::int32_t start_owner = -1;
    std::int32_t vehicle = -1;
    std::int32_t planet = -1;
    std::string name;
    std::int32_t x = 0;  // "position"
    std::int32_t y = 0;
    std::int32_t size = 1;
    bool alive = true;
    std::int32_t shields = 0;
    std::int32_t movement = 0;

    friend bool operator==(PieceView const&, PieceView const&) = default;
};

}  // namespace vastrel::game::combat
