/*
 * Keeps the run's choices in one function-local static and resets the computer player half and the
 * mod options half independently, each only when its own stamp differs from the counter passed in.
 */
#include "client/classic/new_game/quick_start_choices.h"

namespace vastrel::client::classic {

QuickStartChoices& quickStartChoices() {
    static QuickStartChoices choices;
    return choices;
}

void settleComputerPlayerChoice(QuickStartChoices& choices, std::uint64_t counter) {
    if (choices.computerPlayerStamp == counter) return;
    choices.computerPlayer = game::ComputerPlayer{};
    choices.seeEverything = false;
    choices.computerPlayerStamp = counter;
}

void settleModOptionsChoice(QuickStartChoices& choices, std::uint64_t counter) {
    if (choices.modOptionsStamp == counter) return;
    choices.modOptions = game::GameOptions{};
    choices.modOptionsStamp = counter;
}

}  // namespace vastrel::client::classic
