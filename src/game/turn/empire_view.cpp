/*
 * Cuts a full copy of the game down to what one empire knows. empireView notes which colonies to
 * hide while the state is still whole, then passes the copy through the helpers, with a separate
 * copy of the viewer's record deciding what stays. The order matters: hideDesigns and
 * hidePlayerTurn look at the vehicles left in the view, so they must follow keepVehicles. A null
 * viewer stands for an outsider, who owns nothing and has explored nothing.
 */
#include "game/turn/empire_view.h"

#include "game/numbers/random.h"
#include "game/rules/rules.h"
#include "game/turn/seams.h"
#include "game/turn/turn_queries.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::uint8_t kPartnership = static_cast<std::uint8_t>(Treaty::Partnership);

// Knowledge of nothing, sized to the galaxy.
EmpireKnowledge blankKnowledge(Galaxy const& galaxy) {
    // The lists are filled with zeros rather than left empty, so indexing them by system or object
    // stays in range.
    std::size_t const systems = galaxy.systems.size();
    EmpireKnowledge knowledge;
    knowledge.systems_explored.assign(systems, 0);
    knowledge.systems_present.assign(systems, 0);
    knowledge.objects_known.assign(galaxy.objects.size(), 0);
    knowledge.last_seen.assign(systems, 0);
    knowledge.notes = std::vector<std::string>(systems);
    return knowledge;
}

bool explored(Empire const& viewer, SystemId system) { return viewer.knowledge.hasExplored(system); }

bool partnerOf(Empire const* viewer, EmpireId other) {
    if (viewer == nullptr) {
        return false;
    }
    // Relations are indexed by empire id. A negative id such as -1 turns into a huge index, fails
    // the bound check and counts as no partner.
    auto const index = static_cast<std::size_t>(other.value);
    return index < viewer->relations.size() && viewer->relations[index].treaty == kPartnership;
}

// Strips another empire's record down to its public part. A partner's knowledge and tech levels
// survive, and statistics survive for a partner or where showsScoreOf allows it.
void hideEmpire(GameState const& source, GameState& view, Empire& empire, Empire const* viewer) {
    EmpireId const viewerId = viewer != nullptr ? viewer->id : EmpireId::none();
    empire.email.clear();
    empire.stored = Resources{};
    empire.economy = EmpireEconomy{};
    empire.research.queue.clear();
    empire.research.points = 0;
    empire.intelligence.queue.clear();
    empire.intelligence.points = 0;
    empire.turn_log.clear();
    empire.history.clear();
    empire.others_statistics.clear();
    empire.waypoints.fill(Waypoint{});
    empire.home_system = SystemId::none();
    empire.home_sector = Sector{};
    empire.systems_to_avoid.clear();
    empire.tagged_minefields.clear();
    empire.queue_types.clear();
    empire.repair_priorities.clear();
    empire.ai_state = 0;
    empire.turns_in_state = 0;
    empire.script_memory.clear();
    empire.script_player_failures = ScriptPlayerFailures{};
    empire.script_notes.clear();
    bool const partner = partnerOf(viewer, empire.id);
    if (!partner) {
        empire.knowledge = blankKnowledge(view.galaxy);
        // Levels are set to 0 instead of removed, so the list keeps its length.
        std::fill(empire.research.tech_levels.begin(), empire.research.tech_levels.end(), 0);
    }
    // The question is put to the source state, because the view is already partly emptied at this
    // point.
    if (!partner && (viewer == nullptr || !turnSeams().showsScoreOf(source, viewerId, empire.id))) {
        empire.statistics.clear();
    }
    for (std::size_t i = 0; i < empire.relations.size(); ++i) {
        // Only the anger towards the viewer stays: for viewer 2 that is relations[2].anger.
        // Treaties are left visible for all pairs.
        if (viewer == nullptr || static_cast<std::int32_t>(i) != viewerId.value) {
            empire.relations[i].anger = 0;
        }
    }
}

void keepVehicles(GameState& view, Empire const* viewer) {
    std::vector<std::int32_t> seen;
    if (viewer != nullptr) {
        seen = viewer->knowledge.seen_vehicles;
        // Sorted on a local copy, because the binary search below needs order and the viewer's
        // record must not change.
        std::sort(seen.begin(), seen.end());
    }
    EmpireId const viewerId = viewer != nullptr ? viewer->id : EmpireId::none();
    std::erase_if(view.vehicles, [&](Vehicle const& vehicle) {
        if (viewer == nullptr) {
            return true;
        }
        return vehicle.owner != viewerId && !std::binary_search(seen.begin(), seen.end(), vehicle.id.value);
    });
    for (Vehicle& vehicle : view.vehicles) {
        if (vehicle.owner == viewerId) {
            continue;
        }
        vehicle.orders.clear();
        vehicle.repeat_orders = 0;
        // Foreign fleets are removed below, so an id kept here would name a fleet the view doesn't
        // have.
        vehicle.fleet = FleetId::none();
        vehicle.cargo = Cargo{};
        vehicle.queue = ConstructionQueue{};
        vehicle.supply = 0;
        vehicle.movement = 0;
        vehicle.minister = 0;
    }
    std::erase_if(view.fleets, [&](Fleet const& fleet) { return viewer == nullptr || fleet.owner != viewerId; });
}

// Works in two passes: the planets in `hidden` vanish together with their colonies, then the other
// foreign colonies are dropped or reduced.
void hideColonies(GameState& view, Empire const* viewer, std::vector<ObjectId> const& hidden) {
    EmpireId const viewerId = viewer != nullptr ? viewer->id : EmpireId::none();
    for (ObjectId const planet : hidden) {
        // Colony slots are indexed by planet id, so the slot is emptied in place and the others
        // keep their positions.
        view.colonies[static_cast<std::size_t>(planet.value)].reset();
        Object const* const object = view.findObject(planet);
        if (object == nullptr || object->system.value < 0 ||
            static_cast<std::size_t>(object->system.value) >= view.galaxy.systems.size()) {
            continue;
        }
        // Only the system's list loses the planet. Its entry among the galaxy's objects stays, so
        // object ids don't shift.
        std::erase(view.galaxy.systems.edit()[static_cast<std::size_t>(object->system.value)].objects, planet);
    }
    for (std::optional<Colony>& slot : view.colonies) {
        if (!slot || slot->owner == viewerId) {
            continue;
        }
        Object const* const object = view.findObject(slot->planet);
        // A foreign colony in an unexplored system disappears, but its planet stays listed in that
        // system.
        if (viewer == nullptr || object == nullptr || !explored(*viewer, object->system)) {
            slot.reset();
            continue;
        }
        Colony& colony = *slot;
        colony.cargo = Cargo{};
        colony.facilities.clear();
        colony.destroyed_facilities.clear();
        colony.queue = ConstructionQueue{};
        colony.orders.clear();
        colony.minister = 0;
        // An invader still sees the troops landed on the colony; other viewers don't.
        if (colony.invader != viewerId) {
            colony.landed_troops.clear();
        }
    }
}

std::vector<std::int32_t> knownDesigns(GameState const& view, Empire const* viewer) {
    std::vector<std::int32_t> known;
    if (viewer != nullptr) {
        known = viewer->knowledge.seenDesigns();
    }
    for (Vehicle const& vehicle : view.vehicles) {
        if (vehicle.count <= 0) {
            continue;
        }
        // For a vehicle made of stacks, the designs of the stacks count and its own design field
        // is not added.
        if (vehicle.stacks.empty()) {
            known.push_back(vehicle.design);
        }
        for (UnitStack const& stack : vehicle.stacks) {
            known.push_back(stack.design);
        }
    }
    // Duplicates may remain; they don't disturb the binary search in hideDesigns.
    std::sort(known.begin(), known.end());
    return known;
}

void hideDesigns(GameState& view, Empire const* viewer) {
    std::vector<std::int32_t> const known = knownDesigns(view, viewer);
    EmpireId const viewerId = viewer != nullptr ? viewer->id : EmpireId::none();
    for (Design& design : view.designs.edit()) {
        if (viewer != nullptr && design.owner == viewerId) {
            continue;
        }
        // Counts are reset even for a known design, since they would tell how many its owner has.
        // An unknown design keeps its record and id, so references to it still resolve.
        design.resetCounts();
        if (!std::binary_search(known.begin(), known.end(), design.id)) {
            design.name = "Unknown design";
            design.design_type.clear();
            design.entries.clear();
        }
    }
}

bool ownsVehicle(GameState const& view, std::int32_t id, EmpireId viewer) {
    Vehicle const* const vehicle = view.findVehicle(VehicleId{id});
    // A vehicle that keepVehicles removed is not found and so counts as not owned.
    return vehicle != nullptr && vehicle->owner == viewer;
}

void hidePlayerTurn(GameState& view, Empire const* viewer) {
    EmpireId const viewerId = viewer != nullptr ? viewer->id : EmpireId::none();
    // The empire whose turn it is keeps the record whole, questions included.
    if (viewer != nullptr && view.player_turn.empire == viewerId) {
        return;
    }
    PlayerTurn& turn = view.player_turn;
    std::erase_if(turn.moved_vehicles,
                  [&](MovedVehicle const& moved) { return !ownsVehicle(view, moved.vehicle, viewerId); });
    std::erase_if(turn.launches, [&](Launch const& launch) {
        // A launcher of 0 or more names a vehicle; a negative one means the launch came from the
        // colony on `planet`.
        if (launch.launcher >= 0) {
            return !ownsVehicle(view, launch.launcher, viewerId);
        }
        Colony const* const colony = view.findColony(ObjectId{launch.planet});
        return colony == nullptr || colony->owner != viewerId;
    });
    turn.questions.clear();
}

bool keptModData(GameState const& view, std::string const& mod) {
    return std::any_of(view.mod_data_fields.begin(), view.mod_data_fields.end(),
                       [&](ModDataField const& field) { return field.name == mod && field.visibility != 0; });
}

void hideModData(GameState& view, Empire const* viewer) {
    // Game-wide mod data is dropped for the viewer too. Of its own empire, colonies and vehicles,
    // the viewer keeps entries whose field has a nonzero visibility.
    view.mod_data.clear();
    EmpireId const viewerId = viewer != nullptr ? viewer->id : EmpireId::none();
    auto const trim = [&](ModData& data, bool own) {
        if (!own) {
            data.clear();
            return;
        }
        std::erase_if(data, [&](auto const& entry) { return !keptModData(view, entry.first); });
    };
    for (Empire& empire : view.empires) {
        trim(empire.mod_data, viewer != nullptr && empire.id == viewerId);
    }
    for (std::optional<Colony>& colony : view.colonies) {
        if (colony) {
            trim(colony->mod_data, viewer != nullptr && colony->owner == viewerId);
        }
    }
    for (Vehicle& vehicle : view.vehicles) {
        trim(vehicle.mod_data, viewer != nullptr && vehicle.owner == viewerId);
    }
}

}  // namespace

GameState empireView(Rules const& rules, GameState const& state, std::int32_t viewerId) {
    GameState view = state;
    view.player_notices = PlayerNotices{};
    Empire const* const sourceViewer =
        viewerId >= 0 ? state.findEmpire(EmpireId{viewerId}) : static_cast<Empire const*>(nullptr);
    // The viewer's own record as the source has it: its knowledge decides
    // what the view keeps, whatever the copy's records become.
    std::optional<Empire> const viewer =
        sourceViewer != nullptr ? std::optional<Empire>(*sourceViewer) : std::nullopt;
    Empire const* const seer = viewer ? &*viewer : nullptr;

    std::vector<ObjectId> hidden;
    if (seer != nullptr) {
        for (std::optional<Colony> const& colony : state.colonies) {
            if (!colony || colony->owner == seer->id) {
                continue;
            }
            Object const* const object = state.findObject(colony->planet);
            // Colonies in unexplored systems needn't be listed, because hideColonies drops them
            // anyway.
            if (object != nullptr && explored(*seer, object->system) &&
                !turnSeams().seesPlanet(rules, state, seer->id, colony->planet)) {
                hidden.push_back(colony->planet);
            }
        }
    }

    for (Empire& empire : view.empires) {
        // Cleared in each record, the viewer's own included.
        empire.password_check.clear();
        if (seer == nullptr || empire.id != seer->id) {
            hideEmpire(state, view, empire, seer);
        }
    }
    keepVehicles(view, seer);
    hideColonies(view, seer, hidden);
    hideDesigns(view, seer);

    EmpireId const own = seer != nullptr ? seer->id : EmpireId::none();
    std::erase_if(view.messages, [&](Message const& message) {
        // A message stays if the viewer sent or received it.
        return seer == nullptr || (message.from_empire != own && message.to_empire != own);
    });
    std::erase_if(view.battles, [&](BattleRecord const& battle) {
        return seer == nullptr ||
               std::find(battle.participants.begin(), battle.participants.end(), own) == battle.participants.end();
    });
    std::erase_if(view.events, [&](PendingEvent const& event) { return seer == nullptr || event.empire != own.value; });
    std::erase_if(view.event_notes, [&](EventNote const& note) { return seer == nullptr || note.empire != own; });
    hidePlayerTurn(view, seer);
    hideModData(view, seer);
    view.starting_points.clear();
    view.left_facilities.clear();
    // The same fixed state in every view, so that none reveals the game's
    // random sequence.
    view.random_state = RandomState::fromSeed(0);
    view.seed = 0;
    return view;
}

}  // namespace vastrel::game
