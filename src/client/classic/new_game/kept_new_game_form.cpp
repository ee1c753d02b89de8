/*
 * Keeps one new-game form in a function-local static between visits to the setup screen, with the
 * mods' change count beside it to tell whether it still applies.
 */
#include "client/classic/new_game/kept_new_game_form.h"

#include "client/classic/session/session_mods_counter.h"
#include "net/secrets.h"

#include <span>

namespace vastrel::client::classic {

KeptNewGameForm& keptNewGameForm() {
    static KeptNewGameForm kept;
    return kept;
}

void keepNewGameForm(NewGameForm const& form) {
    // Wipes the old form's passwords before they are overwritten. `form` must not refer to the
    // kept form, which this call destroys.
    dropKeptNewGameForm();
    KeptNewGameForm& kept = keptNewGameForm();
    kept.form = form;
    kept.generation = sessionModsCounter();
}

void dropKeptNewGameForm() {
    KeptNewGameForm& kept = keptNewGameForm();
    if (!kept.form) return;
    // A typed password may still wait in an empire of the dropped form.
    for (game::EmpireSetup& empire : kept.form->empires) net::wipe(std::span<char>(empire.password));
    kept.form.reset();
}

NewGameForm startingNewGameForm(game::Rules const& rules, std::uint64_t seed) {
    KeptNewGameForm const& kept = keptNewGameForm();
    // Hands out a copy, so edits reach the record only through keepNewGameForm.
    if (kept.form && kept.generation == sessionModsCounter()) return *kept.form;
    return makeNewGameForm(rules, seed);
}

}  // namespace vastrel::client::classic
