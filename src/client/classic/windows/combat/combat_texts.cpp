// The combat log's lines and the names they use.

#include "client/classic/windows/combat/combat_scene.h"

#include "core/format.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using Kind = BattleRecord::EventKind;

bool validPiece(CombatScene const& scene, std::int32_t piece) {
    return piece >= 0 && static_cast<std::size_t>(piece) < scene.record.pieces.size();
}

std::string_view plural(std::int32_t amount) { return amount == 1 ? "" : "s"; }

// The owner the playback holds for the piece now, which can differ from the one in the record's
// piece list. -1 for an index outside the states; combatEmpireName turns that into "Unknown".
std::int32_t currentOwner(CombatScene const& scene, std::int32_t piece) {
    auto const& states = scene.playback.states();
    if (piece < 0 || static_cast<std::size_t>(piece) >= states.size()) return -1;
    return states[static_cast<std::size_t>(piece)].owner;
}

}  // namespace

std::string combatEmpireName(CombatScene const& scene, std::int32_t empire) {
    game::Empire const* const found = empire < 0 ? nullptr : scene.state.findEmpire(game::EmpireId{empire});
    return found == nullptr ? std::string("Unknown") : found->name;
}

std::string combatRaceSet(CombatScene const& scene, std::int32_t empire) {
    game::Empire const* const found = empire < 0 ? nullptr : scene.state.findEmpire(game::EmpireId{empire});
    return found == nullptr ? std::string() : found->race.style;
}

// The sign is tested before the cast, since -1 as an unsigned number would be a huge index.
std::string weaponName(game::Rules const* rules, std::int32_t component) {
    game::Component const* const found =
        rules == nullptr || component < 0 ? nullptr : rules->component(static_cast<std::uint32_t>(component));
    return found == nullptr ? std::string("a weapon") : found->name;
}

// The first name that is not empty wins: the piece's own, its design's, its planet's. Without one
// the piece is numbered from 1, so piece 0 reads "Piece 1". "?" means that the record has no such
// piece.
std::string combatantName(CombatScene const& scene, int piece) {
    if (!validPiece(scene, piece)) return "?";
    BattleRecord::Piece const& combatant = scene.record.pieces[static_cast<std::size_t>(piece)];
    if (!combatant.name.empty()) return combatant.name;
    if (combatant.design >= 0 && static_cast<std::size_t>(combatant.design) < scene.state.designs.size()) {
        std::string const& design = scene.state.designs[static_cast<std::size_t>(combatant.design)].name;
        if (!design.empty()) return design;
    }
    if (combatant.planet.value >= 0) {
        if (game::Object const* const object = scene.state.findObject(combatant.planet);
            object != nullptr && !object->name.empty()) {
            return object->name;
        }
    }
    return core::format("Piece {}", piece + 1);
}

// The empire is added as soon as a piece of another owner bears the same name: two pieces "Scout"
// of empires 1 and 2 each get their empire's name in brackets, while two of one empire both stay
// "Scout". Owners are those of the record, so a capture does not change a label in the middle of
// the log.
std::string combatantLabel(CombatScene const& scene, int piece) {
    if (!validPiece(scene, piece)) return "?";
    std::string name = combatantName(scene, piece);
    std::int32_t const owner = scene.record.pieces[static_cast<std::size_t>(piece)].owner.value;
    for (std::size_t other = 0; other < scene.record.pieces.size(); ++other) {
        if (scene.record.pieces[other].owner.value == owner) continue;
        if (combatantName(scene, static_cast<int>(other)) == name)
            return core::format("{} ({})", name, combatEmpireName(scene, owner));
    }
    return name;
}

std::string combatEventText(CombatScene const& scene, BattleRecord::Event const& event) {
    auto const label = [&scene](std::int32_t piece) { return combatantLabel(scene, piece); };
    switch (event.kind) {
    case Kind::Move:
        return core::format("{} moves to {}, {}", label(event.piece), event.x, event.y);
    case Kind::Fire:
        return core::format("{} fires {} at {}", label(event.piece), weaponName(scene.rules, event.component),
                            label(event.target));
    case Kind::Hit:
        return core::format("{} is hit for {} damage", label(event.target), event.amount);
    case Kind::Miss:
        return core::format("The shot at {} misses", label(event.target));
    case Kind::Destroyed:
        return core::format("{} is destroyed", label(event.piece));
    case Kind::Captured:
        // Here `piece` is the one taken and `target` the one that took it. The captor is named
        // only when it is a real piece other than the one taken.
        if (validPiece(scene, event.target) && event.target != event.piece) {
            return core::format("{} is captured by {}", label(event.piece),
                                combatEmpireName(scene, currentOwner(scene, event.target)));
        }
        return core::format("{} is captured", label(event.piece));
    case Kind::Launch:
        // The unit launched is `piece` and its carrier `target`, so the carrier opens the
        // sentence; Recover uses the two fields the same way.
        return core::format("{} launches {}", label(event.target), label(event.piece));
    case Kind::CloseOn:
        return core::format("{} closes on {}", label(event.piece), label(event.target));
    case Kind::LoseUnits:
        return core::format("{} loses {} unit{}", label(event.piece), event.amount, plural(event.amount));
    case Kind::Board:
        // For Board the amount is an outcome and no count: 2 the target blows itself up, 1 it is
        // taken, any other value the boarding fails.
        if (event.amount == 2)
            return core::format("{} blows itself up as {} boards it", label(event.target), label(event.piece));
        if (event.amount == 1) return core::format("{} boards and takes {}", label(event.piece), label(event.target));
        return core::format("{} fails to board {}", label(event.piece), label(event.target));
    case Kind::Recover:
        return core::format("{} takes {} unit{} of {} back aboard", label(event.target), event.amount,
                            plural(event.amount), label(event.piece));
    default:
        return {};
    }
}

}  // namespace vastrel::client::classic
