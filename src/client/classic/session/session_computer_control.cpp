// Handing empires to the computer and back. In a game played elsewhere the
// host learns of the session's own empire only through the turn's orders, so
// the change travels there as the two minister commands that make it.

#include "client/classic/session/classic_session.h"

#include "core/log.h"
#include "game/model/empire.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

std::size_t humansAlive(game::GameState const& state) {
    return static_cast<std::size_t>(std::count_if(state.empires.begin(), state.empires.end(), [](game::Empire const& e) {
        return e.isAlive() && e.isHuman();
    }));
}

}  // namespace

void ClassicSession::setComputerControl(std::vector<std::pair<game::EmpireId, bool>> const& changes) {
    if (callKind != CallKind::None) {
        core::logWarn("Computer control is not changed while a battle waits to be fought");
        return;
    }
    bool const elsewhere = mode == SessionMode::Network || mode == SessionMode::PlayByEmail;
    for (auto const& [changed, computer] : changes) {
        if (!state.setComputerControlWithMinisters(changed, computer)) {
            continue;
        }
        if (!elsewhere || changed != empire) {
            continue;
        }
        game::cmd::SetMinisters ministers;
        ministers.areas = computer ? game::kAllMinisterAreas : 0U;
        ministers.fleets = computer;
        (void)submit(ministers);
        game::cmd::SetMinister wholeEmpire;
        wholeEmpire.empire_wide = true;
        wholeEmpire.on = computer;
        (void)submit(wholeEmpire);
        // The vehicles and colonies already given orders this turn carry
        // their own flags to the host again.
        ministerResend = true;
        ministerSentVehicles.clear();
        ministerSentObjects.clear();
        resendMinisterFlags();
    }
    if (mode == SessionMode::Local && humansAlive(state) > 1) {
        mode = SessionMode::Hotseat;
    }
    empireFlags.resize(state.empires.size(), 0);
    ++changeCounter;
}

}  // namespace vastrel::client::classic
