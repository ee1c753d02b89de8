// The names of the computer player's designs: its race's design-name list
// walked in passes, the first pass plain and the later ones numbered.

#include "core/format.h"
#include "game/ai/data/design_names.h"
#include "game/ai/designs/design_planner.h"
#include "game/numbers/roman_numeral.h"
#include "game/rules/rules.h"

namespace vastrel::game::ai {
namespace {

// Pass 1 is the names as they stand; passes 2 to 15 carry the numerals II to
// XV.
constexpr std::int64_t kNamePasses = 15;

}  // namespace

std::string computerDesignName(Rules const& rules, GameState const& state, Empire const& empire) {
    std::int64_t made = 0;
    for (std::int32_t const id : empire.designs) {
        if (id >= 0 && static_cast<std::size_t>(id) < state.designs.size() &&
            !state.designs[static_cast<std::size_t>(id)].template_name.empty())
            ++made;
    }
    DesignNameList const& names = designNames(rules, empire.race.design_name_file);
    auto const listed = static_cast<std::int64_t>(names.size());
    if (listed > 0) {
        for (std::int64_t pass = 1; pass <= kNamePasses; ++pass) {
            for (std::int64_t i = 0; i < listed; ++i) {
                // The designs made before have used up the places below `made`.
                if (listed * (pass - 1) + i < made) continue;
                std::string const& base = names[static_cast<std::size_t>(i)];
                std::string candidate =
                    pass == 1 ? base : core::format("{} {}", base, romanNumeral(static_cast<std::int32_t>(pass)));
                if (!state.designNameUsed(candidate)) return candidate;
            }
        }
    }
    return core::format("Design {}", made + 1);
}

}  // namespace vastrel::game::ai
