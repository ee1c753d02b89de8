// The mods' own random events of a turn continue the turn's event stream:
// the generator they draw from is the one the classic event steps drew from
// first, and the same game gives the same draws and the same turn.

#include "../support/sample_states.h"
#include "game/codec/state_digest.h"
#include "game/events/random_events.h"
#include "game/turn/process_turn.h"
#include "game/turn/seams.h"

#include "turn_fixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace vastrel::game::testing {
namespace {

// The real event steps, with the generator kept as the classic draws left it.
class WatchedEventSeams : public TurnSeams {
public:
    std::optional<EventSeed> seed;
    std::optional<Random> afterClassic;

    void drawRandomEvents(TurnContext& context, std::int32_t turn, EventSeed const& turnSeed) override {
        TurnSeams::drawRandomEvents(context, turn, turnSeed);
        seed = turnSeed;
        afterClassic = eventRandom(context, turnSeed);
    }
};

// Handles no hook; its own events draw two numbers from the turn's stream.
class DrawingHooks : public RulesHooks {
public:
    std::optional<EventSeed> seed;
    std::vector<std::uint64_t> draws;

    bool handles(RulesHook, RulesHookArgs const&) override { return false; }
    void run(TurnContext&, RulesHook, RulesHookArgs const&) override {}
    void deliverRaisedEvents(TurnContext&) override {}
    void raiseEvents(TurnContext& context, EventSeed const& turnSeed) override {
        seed = turnSeed;
        Random& random = eventRandom(context, turnSeed);
        draws.push_back(random.next());
        draws.push_back(random.next());
    }
};

struct Played {
    std::vector<std::uint64_t> draws;
    std::vector<std::uint64_t> expected;
    std::uint64_t digest = 0;
};

Played playOneTurn(bool simultaneous) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    SampleSizes sizes;
    sizes.systems = 8;
    sizes.vehicles = 40;
    GameState state = buildTurnSample(*rules, sizes, 5150);
    state.options.simultaneous = simultaneous;
    state.options.event_frequency = 3;

    WatchedEventSeams seams;
    ScopedTurnSeams const installed(seams);
    Log log;
    DrawingHooks hooks;
    auto const players = hooksOnly(log, hooks);
    TurnResult const result = processTurn(*rules, state, {}, TurnOptions{});
    (void)result;

    Played played;
    played.draws = hooks.draws;
    played.digest = stateDigest(state);
    EXPECT_TRUE(seams.seed.has_value());
    EXPECT_EQ(hooks.seed, seams.seed);
    if (seams.afterClassic && seams.seed) {
        // The classic steps drew from the stream before the mods did.
        Random fresh;
        fresh.s0 = (*seams.seed)[0];
        fresh.s1 = (*seams.seed)[1];
        fresh.s2 = (*seams.seed)[2];
        fresh.s3 = (*seams.seed)[3];
        EXPECT_NE(fresh.next(), Random(*seams.afterClassic).next());
        Random continued = *seams.afterClassic;
        played.expected = {continued.next(), continued.next()};
    }
    return played;
}

TEST(ModEventStream, ModsDrawOnAfterTheClassicEvents) {
    for (bool const simultaneous : {true, false}) {
        SCOPED_TRACE(simultaneous ? "simultaneous" : "turn-based");
        Played const first = playOneTurn(simultaneous);
        ASSERT_EQ(first.draws.size(), 2U);
        EXPECT_EQ(first.draws, first.expected);
        Played const second = playOneTurn(simultaneous);
        EXPECT_EQ(second.draws, first.draws);
        EXPECT_EQ(second.digest, first.digest);
    }
}

}  // namespace
}  // namespace vastrel::game::testing
