// The availability table: one function per kind of selection, each line
// one order.

#include "client/classic/main_window/order_facts.h"

namespace vastrel::client::classic {
namespace {

using enum OrderId;

// Fills the table through chained calls, one pair of order and condition each. It only ever sets
// entries to true: a false condition leaves the entry as it was and cannot withdraw an earlier
// offer. It holds a reference, so the table must outlive it.
class Offer {
public:
    explicit Offer(OrderAvailability& orders) : orders_(orders) {}
    Offer const& operator()(OrderId order, bool available) const {
        if (available) orders_[static_cast<std::size_t>(order)] = true;
        return *this;
    }

private:
    OrderAvailability& orders_;
};

// Ships and bases in service. Without speed, moving, warping, attacking, resupply, repair,
// exploring and patrol all go, while transfers, dropping cargo, renaming and scrapping remain.
void shipOrders(OrderFacts const& f, Offer const& offer) {
    offer(MoveTo, f.canMove)(Warp, f.canMove && f.canWarp)(MoveToWaypoint, f.canMove && f.hasWaypoint);
    offer(Colonize, f.canColonize)(Attack, f.canMove)(FleetTransfer, true);
    offer(Resupply, f.canMove)(Repair, f.canMove)(ClearOrders, f.hasOrders);
    // A cloaked vehicle is not offered its build queue even when it has a space yard; colonies
    // have no such limit.
    offer(BuildQueue, f.hasSpaceYard && !f.cloaked)(CargoTransfer, true)(LaunchRecover, f.turnBased);
    offer(LoadCargo, f.hasCargoSpace)(DropCargo, true)(LaunchRemote, f.hasCargo)(RecoverRemote, f.hasCargoSpace);
    offer(Sentry, !f.lowSupply)(Explore, f.canMove)(Patrol, f.canMove)(RepeatOrders, f.hasOrders);
    offer(Stellar, f.canManipulate)(Rename, true)(Scrap, true)(ViewOrders, f.hasOrders);
    offer(SweepMines, f.canSweepMines)(Jettison, f.hasCargo)(Cloak, f.canCloak)(Decloak, f.canDecloak);
    offer(UseComponent, f.hasEmergency)(Minister, true);
}

// Mothballed vehicles also lose Rename and Minister, which ships in service always have.
void mothballedOrders(OrderFacts const& f, Offer const& offer) {
    offer(ClearOrders, f.hasOrders)(Scrap, true)(ViewOrders, f.hasOrders);
}

// The cargo orders and Sentry carry no condition here, because addFleetFacts gathers neither cargo
// nor supply facts. Testing hasCargo for a fleet would switch the order off for good.
void fleetOrders(OrderFacts const& f, Offer const& offer) {
    offer(MoveTo, f.canMove)(Warp, f.canMove)(MoveToWaypoint, f.canMove && f.hasWaypoint);
    offer(Colonize, f.canColonize)(Attack, f.canMove)(FleetTransfer, true);
    offer(Resupply, f.canMove)(Repair, f.canMove)(ClearOrders, f.hasOrders);
    offer(CargoTransfer, true)(LaunchRecover, f.turnBased);
    offer(LoadCargo, true)(DropCargo, true)(LaunchRemote, true)(RecoverRemote, true);
    offer(Sentry, true)(Explore, f.canMove)(Patrol, f.canMove)(RepeatOrders, f.hasOrders);
    offer(Rename, true)(Scrap, true)(Strategy, true)(ViewOrders, f.hasOrders);
    offer(Cloak, f.canCloak)(Decloak, f.canDecloak)(Minister, true);
}

// No movement orders appear: addColonyFacts never sets canMove.
void colonyOrders(OrderFacts const& f, Offer const& offer) {
    offer(ClearOrders, f.hasOrders)(BuildQueue, true)(CargoTransfer, true)(LaunchRecover, f.turnBased);
    offer(LaunchRemote, f.hasCargo)(RecoverRemote, f.hasCargoSpace)(RepeatOrders, f.hasOrders);
    offer(Rename, true)(Scrap, true)(ViewOrders, f.hasOrders)(ScrapFacilities, f.hasFacilities);
    offer(Jettison, f.hasCargo)(Cloak, f.canCloak)(Decloak, f.canDecloak)(UseFacility, f.hasEmergency);
    offer(AbandonPlanet, true)(ConvertResources, f.canConvert)(Minister, true);
}

// Warp is absent, in step with vehicleFacts, which denies canWarp to fighters. Cargo orders and
// Rename are absent too.
void fighterOrders(OrderFacts const& f, Offer const& offer) {
    offer(MoveTo, f.canMove)(MoveToWaypoint, f.canMove && f.hasWaypoint)(Attack, f.canMove)(FleetTransfer, true);
    offer(Resupply, f.canMove)(Repair, f.canMove)(ClearOrders, f.hasOrders)(Sentry, !f.lowSupply);
    offer(Explore, f.canMove)(Patrol, f.canMove)(RepeatOrders, f.hasOrders)(Scrap, true);
    offer(ViewOrders, f.hasOrders)(Cloak, f.canCloak)(Decloak, f.canDecloak)(Minister, true);
}

// Satellites may cloak but are offered no movement and no attack.
void satelliteOrders(OrderFacts const& f, Offer const& offer) {
    offer(ClearOrders, f.hasOrders)(Scrap, true)(ViewOrders, f.hasOrders);
    offer(Cloak, f.canCloak)(Decloak, f.canDecloak)(Minister, true);
}

void mineOrders(OrderFacts const& f, Offer const& offer) {
    offer(ClearOrders, f.hasOrders)(Scrap, true)(ViewOrders, f.hasOrders)(Minister, true);
}

// Attack does not depend on canMove here, unlike for ships and fighters.
void droneOrders(OrderFacts const& f, Offer const& offer) {
    offer(Attack, true)(Scrap, true)(ViewOrders, f.hasOrders);
    offer(Cloak, f.canCloak)(Decloak, f.canDecloak)(Minister, true);
}

// A drone among the tags leaves Attack and minister control only.
void tagOrders(OrderFacts const& f, Offer const& offer) {
    // ClearOrders follows noDrone alone, since addTagFacts does not look at the tagged vehicles'
    // orders. With one drone among five tagged vehicles, everything but Attack and Minister goes
    // for all five.
    bool const noDrone = !f.anyDrone;
    offer(MoveTo, noDrone)(Warp, noDrone)(MoveToWaypoint, noDrone && f.hasWaypoint)(Attack, true);
    offer(Resupply, noDrone)(Repair, noDrone)(ClearOrders, noDrone)(Explore, noDrone)(Patrol, noDrone);
    offer(Scrap, noDrone)(Cloak, noDrone && f.canCloak)(Decloak, noDrone && f.canDecloak)(Minister, true);
}

}  // namespace

// The table starts with every order off. A closed selection returns it like that, without even the
// replay buttons.
OrderAvailability ordersFromFacts(OrderFacts const& facts) noexcept {
    OrderAvailability orders{};
    if (facts.closed) return orders;
    Offer const offer(orders);
    // Offered whatever is selected, so the replay can be run with nothing selected in a game that
    // is not turn based.
    if (!facts.turnBased) offer(ReplayPlay, true)(ReplayShip, true)(ReplayStep, true)(ReplayRewind, true);
    switch (facts.kind) {
    // For these two kinds, at most the replay orders above are on.
    case OrderSubjectKind::Nothing:
    case OrderSubjectKind::NoOrders: break;
    case OrderSubjectKind::Ship: shipOrders(facts, offer); break;
    case OrderSubjectKind::Mothballed: mothballedOrders(facts, offer); break;
    case OrderSubjectKind::Fleet: fleetOrders(facts, offer); break;
    case OrderSubjectKind::Colony: colonyOrders(facts, offer); break;
    case OrderSubjectKind::Fighters: fighterOrders(facts, offer); break;
    case OrderSubjectKind::Satellites: satelliteOrders(facts, offer); break;
    case OrderSubjectKind::Mines: mineOrders(facts, offer); break;
    case OrderSubjectKind::Drones: droneOrders(facts, offer); break;
    case OrderSubjectKind::Tags: tagOrders(facts, offer); break;
    }
    return orders;
}

}  // namespace vastrel::client::classic
