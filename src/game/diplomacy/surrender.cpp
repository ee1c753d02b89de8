// A surrender hands the loser's whole empire to the winner at once, and
// everyone who knows either side hears of it; the look for new contacts
// that follows a surrender (and starts a new game) lives here too.

#include "core/format.h"
#include "game/diplomacy/event_texts.h"
#include "game/names/subject_keys.h"
#include "game/numbers/saturating.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int32_t kPolitics = static_cast<std::int32_t>(LogCategory::Politics);

// False also for an id that names no empire, so surrender needs no separate check for that.
bool isLiving(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr && empire->isAlive();
}

Design const* designOf(GameState const& state, std::int32_t id) noexcept {
    // The sign is tested before the cast, which would turn a negative id into a huge index. A
    // design's id is its place in the list.
    if (id < 0 || static_cast<std::size_t>(id) >= state.designs.size()) return nullptr;
    return &state.designs[static_cast<std::size_t>(id)];
}

void handOverColoniesAndVehicles(Rules const& rules, GameState& state, EmpireId loser, EmpireId winner) {
    for (std::size_t slot = 0; slot < state.colonies.size(); ++slot) {
        std::optional<Colony> const& colony = state.colonies[slot];
        if (colony && colony->owner == loser) {
            // A colony's slot number is also the id of the object it stands on, so the slot is all
            // transferColony needs.
            rules.transferColony(state, ObjectId{static_cast<std::int32_t>(slot)}, winner);
        }
    }
    // The ids are gathered first, so that no iterator into state.vehicles is held while
    // transferVehicle works on the state.
    std::vector<VehicleId> vehicles;
    for (Vehicle const& vehicle : state.vehicles) {
        if (vehicle.owner == loser) vehicles.push_back(vehicle.id);
    }
    for (VehicleId const id : vehicles) state.transferVehicle(id, winner);
}

// Both empires must exist, as the lookups are not checked. With 500 minerals and -200 organics in
// store, the winner gains 500 and 0, and the loser is left with nothing of either.
void takeStores(GameState& state, EmpireId loser, EmpireId winner) {
    Resources& from = state.findEmpire(loser)->stored;
    Resources& to = state.findEmpire(winner)->stored;
    // A debt is not inherited; it is simply written off.
    Resources const gained{std::max<std::int64_t>(from.minerals, 0), std::max<std::int64_t>(from.organics, 0),
                           std::max<std::int64_t>(from.radioactives, 0)};
    // Must come before the loser's store is emptied only in sense, not in effect: `gained` is
    // already a copy of its own.
    to = cappedAdd(to, gained);
    from = Resources{};
}

// Marks the loser's own designs as seen, then those the loser had seen of others. The winner's own
// designs are passed over in both loops.
void learnLosersDesigns(Rules const& rules, GameState& state, EmpireId loser, EmpireId winner) {
    Empire const& from = *state.findEmpire(loser);
    EmpireKnowledge& knowledge = state.findEmpire(winner)->knowledge;
    for (std::int32_t const id : from.designs) {
        Design const* const design = designOf(state, id);
        if (design != nullptr && design->owner != winner) knowledge.markDesignSeen(id, state.turn);
    }
    for (std::int32_t const id : from.knowledge.seenDesigns()) {
        Design const* const design = designOf(state, id);
        if (design == nullptr || design->owner == winner) continue;
        Empire const* const owner = state.findEmpire(design->owner);
        // The test is made against the design's owner, not the loser or the winner: a design its
        // owner cannot build is not passed on.
        if (owner == nullptr || !rules.canBuildDesign(*owner, *design)) continue;
        knowledge.markDesignSeen(id, state.turn);
    }
}

}  // namespace

void TurnContext::surrender(EmpireId loser, EmpireId winner) {
    // Nothing has changed when this returns. The helpers below look up both empires without a
    // check and rely on this test, also on the two being different.
    if (!isLiving(*state, loser) || !isLiving(*state, winner) || loser == winner || !state->options.allow_surrender) {
        return;
    }
    handOverColoniesAndVehicles(*rules, *state, loser, winner);
    takeStores(*state, loser, winner);
    learnLosersDesigns(*rules, *state, loser, winner);
    // The winner rises by at most one level in an area, however far the loser is ahead: at 2
    // against 5 it reaches 3.
    for (std::size_t i = 0; i < rules->techAreas.size(); ++i) {
        auto const area = static_cast<std::uint32_t>(i);
        // Both empires are looked up anew for each area, so no reference is kept across
        // raiseTechLevel.
        Empire const& from = *state->findEmpire(loser);
        Empire const& to = *state->findEmpire(winner);
        std::int32_t const ours = to.research.level(area);
        if (ours >= from.research.level(area)) continue;
        // The area must be open to both sides, while its requirements are tested for the loser
        // alone.
        if (!rules->isAreaOpen(*state, from, area) || !rules->isAreaOpen(*state, to, area)) continue;
        if (!rules->meetsRequirements(from, rules->techAreas[i].requirements)) continue;
        raiseTechLevel(winner, area, ours + 1, "surrender");
    }
    std::string const loserTitle = empireTitle(*state->findEmpire(loser));
    std::string const winnerTitle = empireTitle(*state->findEmpire(winner));
    std::string const text = core::format("The {} has surrendered to the {}.", loserTitle, winnerTitle);
    std::string const record = core::format("The {} surrendered to the {}", loserTitle, winnerTitle);
    for (Empire const& empire : state->empires) {
        EmpireId const id = empire.id;
        bool const party = id == loser || id == winner;
        // The two parties are told whether or not they still count as alive. A third empire must
        // be living and, by its own records, in contact with either of them.
        if (!party && !(empire.isAlive() && (state->inContact(id, loser) || state->inContact(id, winner)))) continue;
        // A third empire gets the loser as the subject of its message and history; the loser gets
        // the winner.
        EmpireId const other = id == loser ? winner : loser;
        LogEntry* const entry = postMessage(id, kPolitics, "Surrender", text, std::nullopt, raceSubject(other));
        // postMessage may give back no entry, but the history below is written either way.
        if (entry != nullptr) entry->go_to = kGoToEmpires;
        state->addHistory(id, other, record, std::nullopt);
    }
    // Comes last, when colonies and vehicles already belong to the winner, so contacts are judged
    // by the new ownership.
    checkAllContacts();
}

// A system's id is its place in the galaxy's list, so counting through the list visits each one.
void TurnContext::checkAllContacts() {
    for (std::size_t i = 0; i < state->galaxy.systems.size(); ++i) {
        checkContacts(SystemId{static_cast<std::int32_t>(i)}, EmpireId::none());
    }
}

}  // namespace vastrel::game
