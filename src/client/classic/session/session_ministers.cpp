// The minister flags of a game played elsewhere. The host learns of a change
// of the empire's computer control through the turn's orders only, and its
// copy of a vehicle or colony given orders this turn would keep the flag it
// had; so every one of them sends its present flag once more.

#include "client/classic/session/classic_session.h"

#include "game/model/colony.h"
#include "game/model/vehicle.h"

#include <algorithm>

namespace vastrel::client::classic {
namespace {

template <typename Id>
bool listed(std::vector<Id> const& ids, Id id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

template <typename Id>
void addOnce(std::vector<Id>& ids, std::vector<Id> const& more) {
    for (Id const id : more) {
        if (!listed(ids, id)) ids.push_back(id);
    }
}

}  // namespace

void ClassicSession::noteTouched(std::vector<game::VehicleId> const& vehicles,
                                 std::vector<game::ObjectId> const& objects) {
    if (isLocalGame()) {
        return;
    }
    addOnce(touchedVehicles, vehicles);
    addOnce(touchedObjects, objects);
    resendMinisterFlags();
}

void ClassicSession::resendMinisterFlags() {
    if (!ministerResend || isLocalGame() || resendingMinisters_) {
        return;
    }
    // Each command below goes through the whole of submit again, which
    // notes what it touched and would walk the lists anew from inside this
    // walk, once per id, as deep as the lists are long. The walk below goes
    // on to the lists' current ends instead, by index: they grow under it.
    resendingMinisters_ = true;
    struct WalkEnds {
        bool& walking;
        ~WalkEnds() { walking = false; }
    } const walkEnds{resendingMinisters_};
    for (std::size_t i = 0; i < touchedVehicles.size(); ++i) {
        game::VehicleId const id = touchedVehicles[i];
        game::Vehicle const* const vehicle = state.findVehicle(id);
        if (vehicle == nullptr || vehicle->owner != empire || listed(ministerSentVehicles, id)) {
            continue;
        }
        game::cmd::SetMinister flag;
        flag.vehicle = id;
        flag.on = vehicle->minister != 0;
        // Entered before it is sent, so the nested submission ends.
        ministerSentVehicles.push_back(id);
        (void)submit(flag);
    }
    for (std::size_t i = 0; i < touchedObjects.size(); ++i) {
        game::ObjectId const id = touchedObjects[i];
        game::Colony const* const colony = state.findColony(id);
        if (colony == nullptr || colony->owner != empire || listed(ministerSentObjects, id)) {
            continue;
        }
        game::cmd::SetMinister flag;
        flag.planet = id;
        flag.on = colony->minister != 0;
        ministerSentObjects.push_back(id);
        (void)submit(flag);
    }
}

}  // namespace vastrel::client::classic
