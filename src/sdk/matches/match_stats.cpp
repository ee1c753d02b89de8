/*
 * Builds each empire's record of a match from two directions. seatResults makes the empty records;
 * for each turn, aliveFlags notes who lives beforehand and recordTurn then appends a sample taken
 * from the game afterwards, with the battles battleOutcomes finds. Between those steps, request
 * events come in through the callable that countRequests returns. Both paths write into the same
 * list of records, but into different fields of it.
 */
#include "sdk/matches/match_stats.h"

#include "game/model/economy.h"
#include "game/rules/rules.h"

#include "core/format.h"

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace vastrel::sdk {
namespace {

constexpr std::uint8_t kSeekerPiece = 3;
constexpr std::uint8_t kObstaclePiece = 4;

// One piece is enough, and it counts for the empire in `survivor`. A battle without pieces, or
// with only the two excluded kinds left, has nobody standing.
bool stands(game::BattleRecord const& battle, game::EmpireId side) {
    return std::any_of(battle.pieces.begin(), battle.pieces.end(), [&](game::BattleRecord::Piece const& piece) {
        return piece.kind != kSeekerPiece && piece.kind != kObstaclePiece && piece.survivor == side;
    });
}

// The statistics are signed and the sample's fields are not: a bare cast would turn -1 into
// 4294967295, so negatives become 0.
std::uint32_t count32(std::int32_t value) { return value < 0 ? 0U : static_cast<std::uint32_t>(value); }

// Per empire: the turn its player's time is summed for, and the sum.
using TurnTimes = std::vector<std::pair<std::int32_t, std::int64_t>>;

// Caps at INT64_MAX, since a larger value could turn negative in the cast, shrinking a sum and
// losing every comparison for a maximum.
std::int64_t signed64(std::uint64_t value) {
    return value > static_cast<std::uint64_t>(INT64_MAX) ? INT64_MAX : static_cast<std::int64_t>(value);
}

// The function object behind countRequests; the shared table lets every
// copy a std::function makes add to the same turn sums.
struct Counts {
    std::vector<SeatResult>* seats = nullptr;
    RequestCallback wrapped;
    std::shared_ptr<TurnTimes> turnTimes;

    void operator()(RequestEvent const& event) const {
        // count indexes `seats` without a check of its own, so an empire id past the list has to
        // be stopped here.
        if (event.empire < seats->size() && static_cast<std::uint8_t>(event.kind) <= 3) count(event);
        // Runs after the counting, so `wrapped` finds the record already updated, and the event
        // stays counted even if `wrapped` throws.
        if (wrapped) wrapped(event);
    }

    void count(RequestEvent const& event) const {
        SeatResult& seat = (*seats)[event.empire];
        switch (event.kind) {
            case RequestEvent::Kind::Answered: answered(seat, event); break;
            case RequestEvent::Kind::Replayed: ++seat.replayed; break;
            case RequestEvent::Kind::Skipped: ++seat.fallbacks; break;
            case RequestEvent::Kind::Failed:
                // A failure raises both counters, so fallbacks minus failures gives the number of
                // skipped requests.
                ++seat.failures;
                ++seat.fallbacks;
                // Past the limit a failure is still counted and only its text is dropped, which
                // bounds the list in a long match.
                if (seat.errors.size() < kKeptFailureTexts)
                    seat.errors.push_back(core::format("turn {}: {}", event.turn, event.error));
                break;
        }
    }

    void answered(SeatResult& seat, RequestEvent const& event) const {
        std::int64_t const duration = signed64(event.nanoseconds);
        ++seat.requests;
        seat.playerTime += duration;
        // The table starts empty and is sized at the first answer. A fresh pair {0, 0} adds
        // nothing, even when that answer belongs to turn 0.
        if (turnTimes->size() < seats->size()) turnTimes->resize(seats->size(), {0, 0});
        auto& [turn, spent] = (*turnTimes)[event.empire];
        // Answers of 5 and 7 in turn 3 and of 4 in turn 4 make `spent` 5, 12, then 4, while
        // turnTimeMax stays at 12. `turn` may be updated only after this comparison.
        spent = turn == event.turn ? spent + duration : duration;
        turn = event.turn;
        seat.turnTimeMax = std::max(seat.turnTimeMax, spent);
        std::int64_t& budgetMax = event.planning ? seat.planningBudgetMax : seat.callBudgetMax;
        budgetMax = std::max(budgetMax, signed64(event.bytecodes));
    }
};

}  // namespace

// Judges each participant against all the others, with no regard to alliances. If only A of A, B
// and C stands, A wins and the others lose; if A and B stand, both draw and C loses; if nobody
// stands, all three draw.
std::vector<BattleTally> battleOutcomes(game::GameState const& game, std::uint32_t turn) {
    std::map<std::int32_t, BattleTally> tallies;
    for (game::BattleRecord const& battle : game.battles) {
        // The sign is tested before the cast, or a record of turn -1 would match turn 4294967295.
        if (battle.turn < 0 || static_cast<std::uint32_t>(battle.turn) != turn) continue;
        for (game::EmpireId const participant : battle.participants) {
            if (participant.isNone()) continue;
            bool const standing = stands(battle, participant);
            bool const otherStanding =
                std::any_of(battle.participants.begin(), battle.participants.end(), [&](game::EmpireId other) {
                    // An empire listed twice must not count as its own rival, which would turn its
                    // victory into a draw.
                    return !other.isNone() && other != participant && stands(battle, other);
                });
            auto [entry, fresh] = tallies.try_emplace(participant.value);
            if (fresh) entry->second.empire = static_cast<std::uint32_t>(participant.value);
            if (standing && !otherStanding) {
                ++entry->second.won;
            } else if (!standing && otherStanding) {
                ++entry->second.lost;
            } else {
                ++entry->second.drawn;
            }
        }
    }
    std::vector<BattleTally> outcomes;
    outcomes.reserve(tallies.size());
    for (auto const& [empire, tally] : tallies) outcomes.push_back(tally);
    return outcomes;
}

std::vector<SeatResult> seatResults(game::GameState const& game) {
    std::vector<SeatResult> seats(game.empires.size());
    for (std::size_t i = 0; i < game.empires.size(); ++i) {
        seats[i].empire = static_cast<std::uint32_t>(i);
        seats[i].name = game.empires[i].name;
        seats[i].race = game.empires[i].race.name;
    }
    return seats;
}

std::vector<std::uint8_t> aliveFlags(game::GameState const& game) {
    std::vector<std::uint8_t> alive(game.empires.size());
    for (std::size_t i = 0; i < game.empires.size(); ++i) alive[i] = game.empires[i].isAlive() ? 1 : 0;
    return alive;
}

// Call once per turn, after it was played: a second call would append another sample and add the
// same battles again.
void recordTurn(game::Rules const& rules, game::GameState const& game, std::uint32_t before,
                std::span<std::uint8_t const> wasAlive, std::vector<SeatResult>& seats) {
    std::vector<BattleTally> const battles = battleOutcomes(game, before);
    std::vector<std::uint32_t> colonies(seats.size(), 0);
    for (std::optional<game::Colony> const& colony : game.colonies) {
        if (!colony || colony->owner.isNone()) continue;
        auto const owner = static_cast<std::size_t>(colony->owner.value);
        // A negative owner has become a huge index through the cast, so this one test drops it
        // along with ids past the list.
        if (owner < colonies.size()) ++colonies[owner];
    }
    for (std::size_t index = 0; index < seats.size(); ++index) {
        SeatResult& seat = seats[index];
        game::EmpireId const id{static_cast<std::int32_t>(seat.empire)};
        game::Empire const* const empire = game.findEmpire(id);
        TurnSample sample;
        sample.turn = before;
        sample.alive = empire != nullptr && empire->isAlive();
        sample.colonies = seat.empire < colonies.size() ? colonies[seat.empire] : 0;
        // An empire that is missing or dead is never put to the rules; its statistics keep their
        // zeros.
        if (sample.alive) {
            game::EmpireStatistics const stats = rules.empireStatistics(game, id);
            sample.score = stats.score;
            sample.systems = count32(stats.systems);
            sample.planets = count32(stats.planets);
            sample.population = stats.population;
            sample.ships = count32(stats.ships);
            sample.bases = count32(stats.bases);
            sample.units = count32(stats.units);
            sample.techLevels = count32(stats.tech_levels);
            sample.research = stats.research;
        }
        auto const tally = std::find_if(battles.begin(), battles.end(),
                                        [&](BattleTally const& entry) { return entry.empire == seat.empire; });
        // An empire without a battle this turn has no tally, and its three counts stay 0.
        if (tally != battles.end()) {
            sample.battlesWon = tally->won;
            sample.battlesLost = tally->lost;
            sample.battlesDrawn = tally->drawn;
        }
        seat.battlesWon += sample.battlesWon;
        seat.battlesLost += sample.battlesLost;
        seat.battlesDrawn += sample.battlesDrawn;
        // Needs alive before and dead after, so an empire long dead is not marked again. Flags
        // missing from a short `wasAlive` count as not alive.
        if (index < wasAlive.size() && wasAlive[index] != 0 && !sample.alive) seat.eliminated = before;
        seat.series.push_back(sample);
    }
}

// Each call makes its own table of turn sums, so only copies of one callback share them, not
// callbacks from separate calls.
RequestCallback countRequests(std::vector<SeatResult>* seats, RequestCallback wrapped) {
    return Counts{seats, std::move(wrapped), std::make_shared<TurnTimes>()};
}

}  // namespace vastrel::sdk
