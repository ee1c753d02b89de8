#pragma once
// Which racial traits a race may hold together. A trait names the traits it
// needs ("Required Trait {}") and those it cannot be combined with
// ("Restricted Trait {}") exactly as spelled; a name is the data set's trait
// of that exact text (the later of two), and a name that is none is ignored.
// A restriction works from either side, and removing a trait takes with it
// every trait that needed it, directly or through a chain.

#include "game/model/race.h"

#include <cstdint>
#include <optional>
#include <string>

namespace vastrel::game {
class Rules;
}

namespace vastrel::client::classic {

[[nodiscard]] bool hasTrait(game::Race const& race, std::int32_t trait);

// Nothing when the race may hold the trait (also when it does already);
// else why not: "Unknown trait" for an index outside the data set, "Requires
// {}" naming a required trait the race lacks, "Cannot be combined with {}"
// naming the restricted trait it holds, or the held trait that restricts
// this one.
[[nodiscard]] std::optional<std::string> checkTraitAddition(game::Rules const& rules, game::Race const& race,
                                                            std::int32_t trait);

// Appends the trait when checkTraitAddition allows it; true when the race
// holds it afterwards. A refused race is left as it was.
bool addTrait(game::Rules const& rules, game::Race& race, std::int32_t trait);

// Removes every occurrence of the trait, then, one at a time from the first,
// each trait that requires a trait the race no longer holds.
void removeTrait(game::Rules const& rules, game::Race& race, std::int32_t trait);

}  // namespace vastrel::client::classic
