// Whole battles on the sample data set, fought from fixed seeds, against
// digests of their encoded records taken from an earlier build. Work that
// only makes the battle faster must leave every draw, order and record as it
// was; any change of behaviour shows here as a changed digest.

#include "game/battle/battle.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/state_compare.h"
#include "game/model/game_state.h"
#include "game/rules/rules.h"
#include "game/support/proving_ground.h"
#include "game/support/sample_states.h"
#include "game/turn/turn_context.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace vastrel::game::battletest {
namespace {

struct FrozenCase {
    std::int32_t warships;
    std::int32_t carriers;
    std::int32_t fightersEach;
    std::uint64_t seed;
    std::uint64_t digest;  // FNV-1a of the encoded record
};

// Uneven sides on odd seeds, so that one side can win before the limit.
GameState frozenState(Rules const& rules, FrozenCase const& fleet) {
    std::int32_t const second = fleet.seed % 2 == 1 ? fleet.warships / 2 : fleet.warships;
    return testing::provingGroundState(rules, {{fleet.warships, second}, fleet.carriers, fleet.fightersEach});
}

struct Fnv1a {
    std::uint64_t hash = 14695981039346656037ULL;

    void add(std::uint8_t byte) noexcept {
        hash ^= byte;
        hash *= 1099511628211ULL;
    }
    void add(std::int64_t value) noexcept {
        for (int shift = 0; shift < 64; shift += 8) add(static_cast<std::uint8_t>(static_cast<std::uint64_t>(value) >> shift));
    }
};

class FrozenBattleTest : public ::testing::TestWithParam<FrozenCase> {};

TEST_P(FrozenBattleTest, RecordMatchesItsFrozenDigest) {
    FrozenCase const& fleet = GetParam();
    std::shared_ptr<Rules const> const rules = testing::sampleStateRules();
    GameState state = frozenState(*rules, fleet);
    TurnContext turn(*rules, state);
    Random random = Random::fromSeed(fleet.seed);
    combat::Battle battle(turn, testing::kProvingField, random);
    ASSERT_TRUE(battle.setUp());
    battle.run(false);
    GameState holder;
    holder.battles = {battle.record};
    // Written in the format the digests were frozen in, so that only the
    // battle's behaviour, not a later format, can change them.
    std::vector<std::uint8_t> const bytes = test::stateContainerAt(holder, 11);
    Fnv1a digest;
    for (std::uint8_t const byte : bytes) digest.add(byte);
    // Where every piece ended, and how many draws each random made: the
    // record alone does not show a move or a miss that left no event.
    for (combat::Piece const& piece : battle.pieces) {
        for (std::int64_t const value : {std::int64_t{piece.x}, std::int64_t{piece.y}, std::int64_t{piece.alive},
                                         std::int64_t{piece.count}, piece.carriedDamage, std::int64_t{piece.shields}})
            digest.add(value);
        for (std::int32_t const damage : piece.vehicle.component_damage) digest.add(std::int64_t{damage});
    }
    digest.add(static_cast<std::int64_t>(random.next()));
    for (auto& [side, dice] : battle.sideRandom) digest.add(static_cast<std::int64_t>(dice.next()));
    EXPECT_EQ(digest.hash, fleet.digest) << "rounds " << battle.round << ", events " << battle.record.events.size();
}

INSTANTIATE_TEST_SUITE_P(SeededFleets, FrozenBattleTest,
                         ::testing::Values(FrozenCase{6, 2, 4, 1, 11997417075552543246ULL},
                                           FrozenCase{6, 2, 4, 2, 14849859800256109580ULL},
                                           FrozenCase{10, 3, 8, 3, 8227131438515084078ULL},
                                           FrozenCase{10, 3, 8, 4, 7619334087700379490ULL},
                                           FrozenCase{20, 6, 10, 5, 2072631873469574979ULL},
                                           FrozenCase{40, 10, 12, 99, 460134083935604115ULL}));

}  // namespace
}  // namespace vastrel::game::battletest
