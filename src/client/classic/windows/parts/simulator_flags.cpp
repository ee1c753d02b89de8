/*
 * Keeps two process-wide flags in function-local statics and combines the first with the session's
 * pending battle.
 */
#include "client/classic/windows/parts/simulator_flags.h"

#include "client/classic/kit/ui_context.h"
#include "client/classic/session/classic_session.h"
#include "client/classic/session/tactical_handover.h"

namespace vastrel::client::classic {

bool simulatedTacticalBattlePending(UiContext& ui) {
    ClassicSession const* const session = ui.session;
    return session != nullptr && session->tacticalBattle && session->tacticalBattle->kind == kHandoverSimulator &&
           lastStartWasTactical();
}

// Returns the static itself, so callers set the flag by assigning through the reference; it starts
// false.
bool& lastStartWasTactical() {
    static bool tactical = false;
    return tactical;
}

bool& reopenDesignsAfterSimulation() {
    static bool reopen = false;
    return reopen;
}

}  // namespace vastrel::client::classic
