#pragma once
// The modifier lines of the planet and vehicle reports (the abilities of the
// planet or hull, the owner's racial and cultural traits, the population and
// mood modifiers) and the two percent forms they are written with. The
// figures are the rules' own; the texts are only put together here.

#include "game/model/game_state.h"
#include "game/model/ids.h"
#include "game/model/vehicle.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// Always signed: "+10%", "-5%", "+0%".
[[nodiscard]] std::string percentText(std::int64_t percent);
// "+10%" from 0 up; " -20%" below, a blank before the minus sign.
[[nodiscard]] std::string signedPercentText(std::int64_t percent);

// The descriptions of those of the traits that touch a planet (`planet`) or
// a ship, in the traits' order; ids that name no trait are passed over.
void racialTraitTexts(game::Rules const& rules, std::span<std::int32_t const> traits, bool planet,
                      std::vector<std::string>& lines);

// Nothing for -1 or an object the state lacks; the owner's traits only
// with `traits`, and all but the object's abilities only for a colony of
// the empire.
[[nodiscard]] std::vector<std::string> planetModifierTexts(game::Rules const& rules, game::GameState const& state,
                                                           std::int32_t object, game::EmpireId empire, bool traits);
[[nodiscard]] std::vector<std::string> vehicleModifierTexts(game::Rules const& rules, game::GameState const& state,
                                                            game::Vehicle const& vehicle, bool traits);

}  // namespace vastrel::client::classic
