/*
 * Builds new-game forms in two layers: the defaults depend only on the rules and the seed, and the
 * game id is drawn on top, so resetting a form can reuse the first layer without drawing a new id.
 */
#include "client/classic/new_game/new_game_form.h"

#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "net/random.h"
#include "net/secrets.h"

#include <span>
#include <utility>

namespace vastrel::client::classic {

NewGameForm defaultNewGameForm(game::Rules const& rules, std::uint64_t seed) {
    NewGameForm form;
    form.seed = seed == 0 ? 1 : seed;
    if (!rules.quadrantTypes.empty()) form.options.quadrant_type = rules.quadrantTypes.front().name;
    game::GameOptions const plain;
    // The fallback comes from a default GameOptions, so a data set without the setting keeps the
    // option's own default.
    form.options.max_ships_per_player = game::clampTo32(
        rules.settings.integer("Default Number Of Ships Per Player", plain.max_ships_per_player));
    form.options.max_units_per_player = game::clampTo32(
        rules.settings.integer("Default Number Of Units Per Player", plain.max_units_per_player));
    return form;
}

NewGameForm makeNewGameForm(game::Rules const& rules, std::uint64_t seed) {
    NewGameForm form = defaultNewGameForm(rules, seed);
    form.gameId = net::randomU64();
    return form;
}

void restoreDefaults(game::Rules const& rules, NewGameForm& form) {
    // Seed and game id are taken from the old form before the move below overwrites it; nothing
    // else survives.
    NewGameForm fresh = defaultNewGameForm(rules, form.seed);
    fresh.gameId = form.gameId;
    // The dropped empires may still hold a typed password.
    for (game::EmpireSetup& empire : form.empires) net::wipe(std::span<char>(empire.password));
    form = std::move(fresh);
}

}  // namespace vastrel::client::classic
