#pragma once
// The head of an empire's column in the tables with one column per empire
// (Treaty Grid, Scores, Victory Conditions): the small race emblem over the
// first three characters of the name, both centred, in the empire's colour,
// the whole name as a tooltip.

#include "game/model/ids.h"

#include <cstddef>
#include <string_view>

namespace vastrel::client::classic {

class UiContext;

// The first `count` characters of UTF-8 text (a lead byte with its
// continuation bytes each); the whole text when it has no more.
[[nodiscard]] std::string_view leadingCharacters(std::string_view text, std::size_t count) noexcept;

// Into the current table cell of a head row `height` points high; the cell
// is recorded as a UI item under the three characters.
void empireColumnHead(UiContext& ui, game::EmpireId empire, float height);

}  // namespace vastrel::client::classic
