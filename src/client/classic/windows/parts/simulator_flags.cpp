#include "client/classic/windows/parts/simulator_flags.h"

namespace vastrel::client::classic {

bool simulatedTacticalBattlePending(UiContext&) { return simulatedBattleWaiting(); }

bool& simulatedBattleWaiting() {
    static bool waiting = false;
    return waiting;
}

bool& reopenDesignsAfterSimulation() {
    static bool reopen = false;
    return reopen;
}

}  // namespace vastrel::client::classic
