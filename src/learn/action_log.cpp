/*
 * Keeps running totals of what one empire has achieved by comparing each state with what was
 * stored at the update before. Captures are found from changed colony owners, and destroyed ships
 * from battle records, whose digests are kept so that a battle still present at a later update is
 * not counted again. takeMark copies the totals, and later differences from that mark tell what
 * has happened since. An owner change that comes and goes between two updates is not seen, so
 * update has to follow the game closely and with the same empire.
 */
#include "learn/action_log.h"

#include "game/codec/fnv1a.h"

#include <algorithm>
#include <array>

namespace vastrel::learn {
namespace {

// Feeds the low byte first, so the digest does not depend on the machine's byte order: 0x0102 in 2
// bytes goes in as 02, 01. At most 8 bytes fit.
void feed(game::Fnv1a64& hash, std::uint64_t value, std::size_t bytes) noexcept {
    std::array<std::uint8_t, 8> little{};
    for (std::size_t i = 0; i < bytes; ++i) little[i] = static_cast<std::uint8_t>(value >> (8 * i));
    hash.update(little.data(), bytes);
}

}  // namespace

// The order and width of the fields are part of the digest: changing either makes battles already
// in a log look new.
std::uint64_t battleDigest(game::BattleRecord const& battle) noexcept {
    game::Fnv1a64 hash;
    feed(hash, static_cast<std::uint32_t>(battle.turn), 4);
    feed(hash, static_cast<std::uint32_t>(battle.location.system.value), 4);
    feed(hash, battle.location.sector.x, 1);
    feed(hash, battle.location.sector.y, 1);
    feed(hash, battle.pieces.size(), 8);
    feed(hash, battle.events.size(), 8);
    for (game::BattleRecord::Event const& event : battle.events) {
        feed(hash, event.kind, 1);
        feed(hash, event.combat_turn, 1);
        // Made unsigned at its own width first, so a piece of -1 goes in as four bytes of 255.
        feed(hash, static_cast<std::uint32_t>(event.piece), 4);
        feed(hash, static_cast<std::uint32_t>(event.target), 4);
    }
    return hash.value();
}

void ActionLog::update(game::GameState const& state, game::EmpireId empire) {
    // New slots start at -1, so a colony that appears in one has no former owner and is not taken
    // for a capture. The list only grows.
    if (colonyOwners.size() < state.colonies.size()) colonyOwners.resize(state.colonies.size(), -1);
    for (std::size_t slot = 0; slot < state.colonies.size(); ++slot) {
        std::optional<game::Colony> const& colony = state.colonies[slot];
        std::int32_t const owner = colony ? colony->owner.value : -1;
        std::int32_t const before = colonyOwners[slot];
        // A change from -1 is a new colony, not a capture. With empire 1, a slot going from a
        // hostile 3 to 1 counts once; at the next update the stored owner is already 1.
        if (initialized && owner == empire.value && before != -1 && before != empire.value &&
            state.hostile(empire, game::EmpireId(before))) {
            ++planetsCaptured;
        }
        // Stored after the comparison and for every owner, so a planet lost and taken again counts
        // again.
        colonyOwners[slot] = owner;
    }
    initialized = true;

    for (game::BattleRecord const& battle : state.battles) {
        if (std::find(battle.participants.begin(), battle.participants.end(), empire) == battle.participants.end()) {
            continue;
        }
        std::uint64_t const digest = battleDigest(battle);
        // One search gives both the test for a known battle and the place that keeps the digests
        // ascending.
        auto const place = std::lower_bound(battleDigests.begin(), battleDigests.end(), digest);
        if (place != battleDigests.end() && *place == digest) continue;
        battleDigests.insert(place, digest);
        // One flag per piece, so a piece named by two Destroyed events counts once.
        std::vector<bool> counted(battle.pieces.size(), false);
        for (game::BattleRecord::Event const& event : battle.events) {
            if (event.kind != game::BattleRecord::EventKind::Destroyed || event.piece < 0) continue;
            auto const index = static_cast<std::size_t>(event.piece);
            if (index >= battle.pieces.size() || counted[index]) continue;
            game::BattleRecord::Piece const& piece = battle.pieces[index];
            // Every owner other than the empire itself passes; treaties are not asked.
            bool const enemyShip = piece.kind == game::BattleRecord::PieceKind::Vehicle && !piece.owner.isNone() &&
                                   piece.owner != empire;
            if (!enemyShip) continue;
            counted[index] = true;
            ++enemyShipsDestroyed;
        }
    }
}

Mark takeMark(game::Rules const& rules, game::GameState const& state, game::EmpireId empire, ActionLog const& log,
              std::uint64_t selectionSerial, std::uint64_t battleOrders) {
    Mark mark;
    mark.turn = static_cast<std::uint32_t>(state.turn);
    mark.commands = log.commands.size();
    // An id that names no empire leaves the tech levels at 0.
    if (game::Empire const* owner = state.findEmpire(empire)) mark.techLevels = rules.totalTechLevels(*owner);
    mark.enemyShipsDestroyed = log.enemyShipsDestroyed;
    mark.planetsCaptured = log.planetsCaptured;
    mark.selectionSerial = selectionSerial;
    mark.battleOrders = battleOrders;
    return mark;
}

}  // namespace vastrel::learn
