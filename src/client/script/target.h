#pragma once
// The place an input-script step acts on: a lesson tag, a recorded item, a
// sector of the system view, a system of the galaxy panel or a point of the
// classic screen, the n-th of its kind on screen, moved by an offset in
// layout units. Written "item \"New Game\" #2 offset 4,-2", "tag order:move-to",
// "sector 3,4", "system Sol" or "at 512,384".

#include "client/script/script_words.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace vastrel::client::script {

enum class TargetKind : std::uint8_t { Tag = 0, Item = 1, Sector = 2, System = 3, Point = 4 };

struct Target {
    TargetKind kind = TargetKind::Point;
    // The tag, the item's label, the sector or system query; for a point
    // the point as written.
    std::string text;
    std::uint32_t occurrence = 1;  // from 1
    float x = 0;                   // a point's, in layout units
    float y = 0;
    float offsetX = 0;  // layout units
    float offsetY = 0;

    friend bool operator==(Target const&, Target const&) = default;
};

// The word that names the kind: "tag", "item", "sector", "system", "at".
[[nodiscard]] std::string_view targetKindWord(TargetKind kind) noexcept;

// Reads a target from words[at], leaving `at` after it: the kind, its
// text, then "#N" and "offset DX,DY" in either order. A tag must be one the
// client can show. False, with `error` set, for anything else.
[[nodiscard]] bool readTarget(std::span<Word const> words, std::size_t& at, Target& target, std::string& error);

// The target as a script line writes it; it reads back as the same target.
[[nodiscard]] std::string targetText(Target const& target);

// "X,Y": two finite numbers of at most 100000 in size.
[[nodiscard]] bool readNumberPair(std::string_view text, float& x, float& y) noexcept;

}  // namespace vastrel::client::script
