// The forces tally: counting, the groups kept from a reset, and the lines.

#include "client/classic/windows/combat/combat_forces.h"

#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/turn/piece_view.h"

#include <algorithm>
#include <limits>

namespace vastrel::client::classic {
namespace {

using PieceKind = game::BattleRecord::PieceKind;

// Both counts skip this owner before the owner is cast to unsigned. Cast, -1 would become
// 4294967295 and form a group of its own after the real owners.
constexpr std::int32_t kNoOwner = -1;

// The hull of a design, when both are in the tables.
std::optional<std::int32_t> hullOf(game::Rules const& rules, game::GameState const& state, std::int32_t design) {
    // A design index from a piece or a record may lie outside the table, so it is checked before
    // the lookup. The piece or stack is then left out of the tally.
    if (design < 0 || static_cast<std::size_t>(design) >= state.designs.size()) return std::nullopt;
    std::int32_t const hull = state.designs[static_cast<std::size_t>(design)].hull;
    if (hull < 0 || static_cast<std::size_t>(hull) >= rules.vehicleSizes.size()) return std::nullopt;
    return hull;
}

// The piece's own name comes first, then the name of its object in the state, then a plain word.
// buildRows finds a kept planet again by this text, so the planet must give the same text at each
// count.
std::string planetName(game::GameState const& state, std::string const& own, std::int32_t object) {
    if (!own.empty()) return own;
    if (object >= 0) {
        if (game::Object const* const found = state.findObject(game::ObjectId{object})) return found->name;
    }
    return "Planet";
}

// Sums are kept in 64 bits and cut to the 32-bit range for the lines: 3000000000 becomes
// 2147483647, and anything below 0 becomes 0.
std::int32_t clampedCount(std::int64_t count) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(count, 0, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

// With the groups gone, an update makes no rows until one of the resets sets them again.
void CombatForces::clear() {
    groups_.clear();
    rows_.clear();
    setUp_ = false;
}

// Tallies the live pieces by owner and hull. Seekers and obstacles match no branch and add
// nothing.
CombatForces::Counts CombatForces::countPieces(game::Rules const& rules, game::GameState const& state,
                                               std::span<game::combat::PieceView const> pieces) {
    Counts counts;
    for (game::combat::PieceView const& piece : pieces) {
        // A dead piece drops out of the count here, which is how it comes to show as lost against
        // the number the group remembers.
        if (!piece.alive || piece.owner == kNoOwner) continue;
        auto const owner = static_cast<std::uint32_t>(piece.owner);
        if (piece.kind == PieceKind::Vehicle) {
            if (std::optional<std::int32_t> const hull = hullOf(rules, state, piece.design))
                counts.hulls[{owner, static_cast<std::uint32_t>(*hull)}] += 1;
        } else if (piece.kind == PieceKind::UnitGroup) {
            // Stacks of one group can have different designs, so each is looked up and added under
            // its own hull.
            for (game::UnitStack const& stack : piece.stacks) {
                std::optional<std::int32_t> const hull = hullOf(rules, state, stack.design);
                // An empty stack makes no entry, so a reset does not remember a hull for it.
                if (hull && stack.count > 0) counts.hulls[{owner, static_cast<std::uint32_t>(*hull)}] += stack.count;
            }
        } else if (piece.kind == PieceKind::Planet) {
            counts.planets[owner].push_back(planetName(state, piece.name, piece.planet));
        }
    }
    return counts;
}

// Piece i of the record goes with state i: kind, design and name come from the record, while
// owner, number and presence come from the state at this moment.
CombatForces::Counts CombatForces::countPlayback(game::Rules const& rules, game::GameState const& state,
                                                 game::BattleRecord const& record,
                                                 std::span<CombatPlayback::PieceState const> states) {
    Counts counts;
    // Where the two lists differ in length, the entries without a partner are left out.
    std::size_t const count = std::min(record.pieces.size(), states.size());
    for (std::size_t i = 0; i < count; ++i) {
        CombatPlayback::PieceState const& now = states[i];
        // A captured piece counts for its captor: the state's owner.
        if (!now.visible || now.gone || now.unowned || now.owner == kNoOwner) continue;
        game::BattleRecord::Piece const& combatant = record.pieces[i];
        auto const owner = static_cast<std::uint32_t>(now.owner);
        if (combatant.kind == PieceKind::Vehicle || combatant.kind == PieceKind::UnitGroup) {
            std::optional<std::int32_t> const hull = hullOf(rules, state, combatant.design);
            if (!hull) continue;
            // A ship adds one, whatever its state's count says. A group adds its present number
            // under the single design of the record, so a count of 12 adds 12.
            std::int64_t const added = combatant.kind == PieceKind::Vehicle ? 1 : std::max(now.count, 0);
            counts.hulls[{owner, static_cast<std::uint32_t>(*hull)}] += added;
        } else if (combatant.kind == PieceKind::Planet) {
            counts.planets[owner].push_back(planetName(state, combatant.name, combatant.planet.value));
        }
    }
    return counts;
}

// Fixes which owners, hulls and planets have lines until the next reset. An owner with planets and
// no ships gets a group too, and an empty count still marks the tally as set up.
void CombatForces::setGroups(Counts const& counts) {
    std::map<std::uint32_t, Group> byOwner;
    auto groupOf = [&byOwner](std::uint32_t owner) -> Group& {
        Group& group = byOwner[owner];
        group.owner = static_cast<std::int32_t>(owner);
        return group;
    };
    // The map is sorted by owner, then hull, which gives the ascending order each group's hulls
    // need. Keys (1,2), (1,5), (3,0) give owner 1 the hulls 2 and 5, and owner 3 the hull 0.
    for (auto const& [key, count] : counts.hulls)
        groupOf(key.first).hulls.emplace_back(static_cast<std::int32_t>(key.second), clampedCount(count));
    for (auto const& [owner, names] : counts.planets) {
        Group& group = groupOf(owner);
        // An owner's planets past the fifth are dropped here and get no line later, even if one of
        // the five is lost.
        std::size_t const kept = std::min(names.size(), kPlanetsKept);
        group.planets.assign(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(kept));
    }
    groups_.clear();
    for (auto& [owner, group] : byOwner) groups_.push_back(std::move(group));
    setUp_ = true;
}

// Walks the remembered groups and looks each hull and planet up in the new count. An owner or hull
// first seen after the reset therefore gets no line. It also raises the numbers in groups_, so it
// is more than a formatter.
void CombatForces::buildRows(game::Rules const& rules, Counts const& counts) {
    rows_.clear();
    for (Group& group : groups_) {
        Row row;
        row.owner = group.owner;
        auto const owner = static_cast<std::uint32_t>(group.owner);
        for (auto& [hull, stored] : group.hulls) {
            auto const found = counts.hulls.find({owner, static_cast<std::uint32_t>(hull)});
            std::int32_t const current = found == counts.hulls.end() ? 0 : clampedCount(found->second);
            // Units launched during the battle raise the count kept.
            stored = std::max(stored, current);
            std::string name = static_cast<std::size_t>(hull) < rules.vehicleSizes.size()
                                   ? rules.vehicleSizes[static_cast<std::size_t>(hull)].name
                                   : std::string();
            row.lines.push_back(Line{std::move(name), current, stored - current});
        }
        auto const present = counts.planets.find(owner);
        for (std::string const& planet : group.planets) {
            // The search is among this owner's planets alone, so a planet that has changed hands
            // reads as 0 here and 1 lost to its former owner.
            bool const here = present != counts.planets.end() &&
                              std::find(present->second.begin(), present->second.end(), planet) != present->second.end();
            row.lines.push_back(Line{planet, here ? 1 : 0, here ? 0 : 1});
        }
        rows_.push_back(std::move(row));
    }
}

// One count serves both steps, so the hull lines start with nothing lost.
void CombatForces::resetFromPieces(game::Rules const& rules, game::GameState const& state,
                                   std::span<game::combat::PieceView const> pieces) {
    Counts const counts = countPieces(rules, state, pieces);
    setGroups(counts);
    buildRows(rules, counts);
}

void CombatForces::updateFromPieces(game::Rules const& rules, game::GameState const& state,
                                    std::span<game::combat::PieceView const> pieces) {
    buildRows(rules, countPieces(rules, state, pieces));
}

void CombatForces::resetFromPlayback(game::Rules const& rules, game::GameState const& state,
                                     game::BattleRecord const& record,
                                     std::span<CombatPlayback::PieceState const> states) {
    Counts const counts = countPlayback(rules, state, record, states);
    setGroups(counts);
    buildRows(rules, counts);
}

// The stored numbers do not fall, so states from an earlier moment of the recording are still
// measured against the highest count since the reset.
void CombatForces::updateFromPlayback(game::Rules const& rules, game::GameState const& state,
                                      game::BattleRecord const& record,
                                      std::span<CombatPlayback::PieceState const> states) {
    buildRows(rules, countPlayback(rules, state, record, states));
}

}  // namespace vastrel::client::classic
