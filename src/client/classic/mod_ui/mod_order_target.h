#pragma once
// What the order of a mod panel's button is given to, worked out from the
// panel's subject and the order's applies-to text, and the lookup of one
// offered mod order by its mod and name.

#include "client/classic/mod_ui/mod_order_types.h"
#include "client/classic/mod_ui/mod_values.h"
#include "game/model/ids.h"

#include <optional>
#include <span>
#include <string_view>

namespace vastrel::game {
struct GameState;
}

namespace vastrel::client::classic {

// "fleet", "colony" (of a "colony" or an "object" subject) and "vehicle"
// take a subject of their kind; "empire" the subject's owner when that is
// another empire than `current`; "self" any subject. None for the rest.
[[nodiscard]] std::optional<ModOrderTarget> modOrderTarget(game::GameState const& state, game::EmpireId current,
                                                           std::string_view appliesTo, ModSubject const& subject);

// The first choice of that mod and order, byte for byte; null for none.
[[nodiscard]] ModOrderChoice const* findModOrderChoice(std::span<ModOrderChoice const> choices,
                                                       std::string_view modId, std::string_view order);

}  // namespace vastrel::client::classic
