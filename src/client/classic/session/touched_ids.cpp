// One overload per command alternative and no catch-all, so that a command
// added to the variant does not compile until it says what it touches.

#include "client/classic/session/touched_ids.h"

#include "game/model/fleet.h"
#include "game/model/vehicle.h"

#include <variant>

namespace vastrel::client::classic {
namespace {

namespace cmd = game::cmd;

// Visitor that turns one command into ids: the overload for the command's type picks the relevant
// fields and hands them to the private helpers, which append to found_. The empty overloads are
// decisions too, saying that the command notes nothing. The state is only read. The call operators
// can be const although they collect, because they write through a reference.
class Touches {
public:
    Touches(game::GameState const& state, game::EmpireId empire, TouchedIds& found)
        : state_(state), empire_(empire), found_(found) {}

    // A fleet named in the command takes precedence over the fleet the vehicle belongs to. With
    // vehicle 7 in fleet 3, whose members are 7 and 8, and no fleet in the command, the vehicles
    // found are 7, 7, 8: the vehicle itself first, then the whole list.
    void operator()(cmd::SetOrders const& c) const {
        vehicle(c.vehicle);
        if (c.fleet.isSome()) {
            listedMembers(c.fleet);
        } else if (game::Vehicle const* const ordered = state_.findVehicle(c.vehicle)) {
            listedMembers(ordered->fleet);
        }
        object(c.planet);
    }
    void operator()(cmd::CreateFleet const& c) const { vehicles(c.members); }
    // Only the joining vehicle is noted, not the members already in the fleet.
    void operator()(cmd::JoinFleet const& c) const { vehicle(c.vehicle); }
    void operator()(cmd::LeaveFleet const& c) const { vehicle(c.vehicle); }
    // Depends on the state from before the command, while the fleet record still lists its
    // members.
    void operator()(cmd::DisbandFleet const& c) const { listedMembers(c.fleet); }
    void operator()(cmd::SetFleetOptions const&) const {}
    void operator()(cmd::SetVehicleStrategy const&) const {}
    void operator()(cmd::Rename const& c) const {
        vehicle(c.vehicle);
        object(c.planet);
    }
    // Both ids are passed on unchecked, since the helpers drop the one that is none.
    void operator()(cmd::Scrap const& c) const {
        vehicle(c.vehicle);
        object(c.facility_planet);
    }
    void operator()(cmd::Mothball const& c) const { vehicle(c.vehicle); }
    void operator()(cmd::SetMinister const& c) const {
        // An empire-wide setting returns before the ids are looked at, so it notes nothing even if
        // the command also carries a vehicle, fleet or planet.
        if (c.empire_wide) return;
        vehicle(c.vehicle);
        // Unlike the fleet orders above, this takes the present members, so one that the record
        // lists but that is elsewhere is not noted.
        presentMembers(c.fleet);
        object(c.planet);
    }
    void operator()(cmd::QueueAdd const& c) const { queue(c.target); }
    void operator()(cmd::QueueRemove const& c) const { queue(c.target); }
    void operator()(cmd::QueueMove const& c) const { queue(c.target); }
    void operator()(cmd::QueueSetCount const& c) const { queue(c.target); }
    void operator()(cmd::QueueFlags const& c) const { queue(c.target); }
    void operator()(cmd::Retrofit const& c) const { vehicle(c.vehicle); }
    void operator()(cmd::SetColonyType const& c) const { object(c.planet); }
    void operator()(cmd::AbandonPlanet const&) const {}
    // Either end may be a vehicle or a planet. A transfer from vehicle 4 to planet 9 gives
    // vehicles {4} and objects {9}, the two unset ids being skipped.
    void operator()(cmd::TransferCargo const& c) const {
        vehicle(c.from_vehicle);
        vehicle(c.to_vehicle);
        object(c.from_planet);
        object(c.to_planet);
    }
    void operator()(cmd::CreateDesign const&) const {}
    void operator()(cmd::SetDesignObsolete const&) const {}
    void operator()(cmd::DeleteDesign const&) const {}
    void operator()(cmd::SetResearch const&) const {}
    void operator()(cmd::SetIntel const&) const {}
    void operator()(cmd::SendMessage const&) const {}
    void operator()(cmd::AnswerMessage const&) const {}
    void operator()(cmd::SetWaypoint const&) const {}
    void operator()(cmd::SetSystemFlags const&) const {}
    void operator()(cmd::SetSystemNote const&) const {}
    void operator()(cmd::TagMinefield const&) const {}
    void operator()(cmd::SetStrategy const&) const {}
    void operator()(cmd::SetRepairPriorities const&) const {}
    void operator()(cmd::SetDesignTypes const&) const {}
    void operator()(cmd::SetColonyTypes const&) const {}
    void operator()(cmd::SetEmpireOptions const&) const {}
    void operator()(cmd::SetMinisters const&) const {}
    void operator()(cmd::SetEncounterOptions const&) const {}
    void operator()(cmd::EnterSector const&) const {}
    void operator()(cmd::EditDesign const&) const {}
    void operator()(cmd::OpenVehicleReport const&) const {}
    void operator()(cmd::QueueReplaceFacility const& c) const { queue(c.target); }
    void operator()(cmd::DecideWar const&) const {}
    void operator()(cmd::SetInterfaceOptions const&) const {}
    void operator()(cmd::CarryOutDemand const&) const {}
    void operator()(cmd::UseDemandEntry const&) const {}
    void operator()(cmd::JettisonCargo const&) const {}
    void operator()(cmd::CloakColony const& c) const { object(c.planet); }
    void operator()(cmd::Analyze const& c) const { vehicle(c.vehicle); }
    void operator()(cmd::SelfDestruct const& c) const { vehicle(c.vehicle); }
    void operator()(cmd::FireOn const& c) const { vehicle(c.vehicle); }
    void operator()(cmd::SetEmail const&) const {}
    // The tagged list is widened before it is noted. This and CloakVehicles are the only commands
    // for which the empire matters.
    void operator()(cmd::OrderTagged const& c) const { vehicles(state_.withFleetMates(empire_, c.vehicles)); }
    void operator()(cmd::SetFleetLeader const&) const {}
    void operator()(cmd::ModCommand const&) const {}
    // The tagged group and the fleet are added one after the other, so a vehicle in both is listed
    // twice.
    void operator()(cmd::CloakVehicles const& c) const {
        vehicles(state_.withFleetMates(empire_, c.vehicles));
        presentMembers(c.fleet);
    }
    void operator()(cmd::LaunchUnitsNow const&) const {}
    void operator()(cmd::RecoverUnitsNow const&) const {}
    void operator()(cmd::SetQueueTypes const&) const {}

private:
    void vehicle(game::VehicleId id) const {
        // Dropping the none id here lets the overloads pass optional fields without a test of
        // their own.
        if (id.isSome()) found_.vehicles.push_back(id);
    }
    void vehicles(std::vector<game::VehicleId> const& ids) const {
        for (game::VehicleId const id : ids) vehicle(id);
    }
    void object(game::ObjectId id) const {
        if (id.isSome()) found_.objects.push_back(id);
    }
    // The members the fleet record lists, wherever they are.
    void listedMembers(game::FleetId id) const {
        // A null fleet, where the state has no record for the id, adds nothing.
        if (game::Fleet const* const fleet = state_.fleet(id)) vehicles(fleet->members);
    }
    // The living members at the fleet's place.
    void presentMembers(game::FleetId id) const {
        if (game::Fleet const* const fleet = state_.fleet(id)) vehicles(state_.fleetMembers(*fleet));
    }
    // A space yard's queue is its vehicle's; a colony's is its planet's.
    void queue(game::QueueTarget const& target) const {
        // Only the id that fits the kind of target is read; the other is ignored.
        if (target.isColony()) {
            object(target.planet);
        } else {
            vehicle(target.vehicle);
        }
    }

    game::GameState const& state_;
    game::EmpireId empire_;
    // Refers to the caller's result, so a Touches must not outlive it.
    TouchedIds& found_;
};

}  // namespace

// Has to be called before the command is applied, because fleet membership is looked up in the
// given state. The visitor lives only for the visit and fills the local result through its
// reference.
TouchedIds touchedBy(game::GameState const& state, game::EmpireId empire, game::cmd::Command const& command) {
    TouchedIds found;
    std::visit(Touches(state, empire, found), command);
    return found;
}

}  // namespace vastrel::client::classic
