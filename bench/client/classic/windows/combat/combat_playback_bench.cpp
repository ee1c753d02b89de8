// The combat playback over a recorded battle of 20,000 events: made and
// sought from the start to the end, as a window does when it opens a battle
// or jumps to its end (goal: under 20 ms), and back from the end to the
// middle, which plays the events again from the start; and one per-frame
// tick while a move plays (goal: under 0.1 ms).

#include "client/classic/windows/combat/combat_playback.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <utility>

namespace vastrel::client::classic {
namespace {

using game::BattleRecord;
using Kind = BattleRecord::EventKind;

constexpr int kPieces = 40;
constexpr int kTurns = 100;
constexpr int kEventsPerTurn = 200;

BattleRecord::Event made(std::uint8_t kind, int turn, int actor, int target, int x, int y, int amount) {
    BattleRecord::Event event;
    event.kind = kind;
    event.combat_turn = static_cast<std::uint8_t>(turn);
    event.piece = actor;
    event.target = target;
    event.x = static_cast<std::int16_t>(x);
    event.y = static_cast<std::int16_t>(y);
    event.amount = amount;
    event.value1 = static_cast<std::uint8_t>(amount % 2);
    return event;
}

// Two fleets of 20 on a map of 40 by 40: every turn each piece moves, fires,
// is answered with a hit or a miss and now and then loses units.
std::shared_ptr<BattleRecord const> bigBattle() {
    auto record = std::make_shared<BattleRecord>();
    for (int i = 0; i < kPieces; ++i) {
        BattleRecord::Piece piece;
        piece.kind = i % 10 == 9 ? BattleRecord::PieceKind::UnitGroup : BattleRecord::PieceKind::Vehicle;
        piece.owner = game::EmpireId{i % 2};
        piece.x = static_cast<std::int16_t>(i % 2 == 0 ? 2 : 37);
        piece.y = static_cast<std::int16_t>(i);
        piece.count = 20;
        record->pieces.push_back(std::move(piece));
    }
    for (int turn = 1; turn <= kTurns; ++turn) {
        for (int e = 0; e < kEventsPerTurn; ++e) {
            int const actor = e % kPieces;
            int const target = (actor + 1 + e / kPieces) % kPieces;
            switch (e / kPieces) {
            case 0:
                record->events.push_back(
                    made(Kind::Move, turn, actor, actor, (actor * 7 + turn) % 40, (actor + turn) % 40, 0));
                break;
            case 1:
                record->events.push_back(made(Kind::Fire, turn, actor, target, 0, 0, 0));
                break;
            case 2:
                record->events.push_back(made(e % 3 == 0 ? Kind::Miss : Kind::Hit, turn, actor, target, 0, 0, 7));
                break;
            case 3:
                record->events.push_back(made(Kind::LoseUnits, turn, target, target, 0, 0, 0));
                break;
            default:
                record->events.push_back(made(Kind::CloseOn, turn, actor, target, (actor * 3) % 40, turn % 40, 0));
                break;
            }
        }
    }
    return record;
}

void BM_BuildAndSeekToTheEnd(benchmark::State& state) {
    std::shared_ptr<BattleRecord const> const record = bigBattle();
    for (auto _ : state) {
        CombatPlayback playback(record);
        playback.seek(record->events.size());
        benchmark::DoNotOptimize(playback.states().data());
    }
    state.counters["events"] = static_cast<double>(record->events.size());
}
BENCHMARK(BM_BuildAndSeekToTheEnd)->Unit(benchmark::kMillisecond);

void BM_SeekBackToTheMiddle(benchmark::State& state) {
    std::shared_ptr<BattleRecord const> const record = bigBattle();
    CombatPlayback playback(record);
    for (auto _ : state) {
        playback.seek(record->events.size());
        playback.seek(record->events.size() / 2);
        benchmark::DoNotOptimize(playback.states().data());
    }
}
BENCHMARK(BM_SeekBackToTheMiddle)->Unit(benchmark::kMillisecond);

void BM_FrameTick(benchmark::State& state) {
    std::shared_ptr<BattleRecord const> const record = bigBattle();
    CombatPlayback playback(record);
    playback.play();
    for (auto _ : state) {
        playback.tick(0.016F);
        if (!playback.playing()) playback.play();
        benchmark::DoNotOptimize(playback.frameIndex());
    }
}
BENCHMARK(BM_FrameTick)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace vastrel::client::classic
