#pragma once
// The atmospheres a race may breathe and the planet types it may call home,
// as the data set's planets and race presets name them, and the picture of
// such a home planet. The Empire Setup dialog offers the two lists, and a new
// empire's race takes its atmosphere and surface from them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

// The atmospheres of the data set's planets, then of its race presets, each
// once under the data set's name rule in the spelling met first ("None"
// counts), with "None", "Methane", "Oxygen", "Hydrogen" and "Carbon Dioxide"
// first where the data set has them; "Oxygen" alone when it names none.
[[nodiscard]] std::vector<std::string> atmosphereChoices(game::Rules const& rules);

// The same for planet types, "None" never offered, "Rock", "Ice" and
// "Gas Giant" first; those three when the data set names none.
[[nodiscard]] std::vector<std::string> planetTypeChoices(game::Rules const& rules);

// The picture number of the data set's first Large or Medium planet of that
// type and atmosphere, else of its first planet of them at any size; none
// when it has no such planet (or gives it a negative number).
[[nodiscard]] std::optional<std::uint32_t> homePlanetPicture(game::Rules const& rules, std::string_view planetType,
                                                             std::string_view atmosphere);

}  // namespace vastrel::client::classic
