// The lists that state copies share until one writes: a write through a copy
// never reaches the original, and nothing writes one without taking its own.

#include "../support/sample_states.h"
#include "game/codec/game_state_codec.h"
#include "game/codec/state_digest.h"
#include "game/commands/dispatch/apply_command.h"
#include "game/model/shared_list.h"
#include "game/turn/process_turn.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game::testing {
namespace {

// What a writer that forgot `edit()` would write through: none compiles.
template <class L>
concept Appendable = requires(L& list) { list.push_back(typename L::value_type{}); };
template <class L>
concept Resizable = requires(L& list) { list.resize(1); };
template <class L>
concept ElementAssignable = requires(L& list) { list[0] = typename L::value_type{}; };
template <class L>
concept ThroughIterator = requires(L& list) { *list.begin() = typename L::value_type{}; };
template <class L>
concept ThroughBack = requires(L& list) { list.back() = typename L::value_type{}; };
template <class L>
concept Writable = Appendable<L> || Resizable<L> || ElementAssignable<L> || ThroughIterator<L> || ThroughBack<L>;

static_assert(Appendable<std::vector<int>> && Resizable<std::vector<int>> && ElementAssignable<std::vector<int>> &&
              ThroughIterator<std::vector<int>> && ThroughBack<std::vector<int>>);
static_assert(!Writable<SharedList<int>>);
static_assert(!Writable<decltype(Empire::strategies)> && !Writable<decltype(Empire::history)> &&
              !Writable<decltype(Empire::statistics)> && !Writable<decltype(Empire::others_statistics)>);
static_assert(!Writable<decltype(GameState::designs)>);
static_assert(!Writable<decltype(EmpireKnowledge::notes)>);
// Nor does a write to a field of an element a reader gets.
template <class L>
concept CounterWritable = requires(L& list) { list[0].lost = 1; } || requires(L& list) { list.front().lost = 1; } ||
                          requires(L& list) { (*list.begin()).lost = 1; };
static_assert(CounterWritable<std::vector<Design>>);
static_assert(!CounterWritable<decltype(GameState::designs)>);
// The galaxy's lists: neither the lists nor a planet's values or a system's
// object list are written without `edit()`.
static_assert(!Writable<decltype(Galaxy::systems)> && !Writable<decltype(Galaxy::objects)>);
template <class L>
concept ValueWritable = requires(L& list) { list[0].minerals = 1; } || requires(L& list) { list.back().name = ""; } ||
                        requires(L& list) { (*list.begin()).destination = ObjectId{}; };
static_assert(ValueWritable<std::vector<Object>>);
static_assert(!ValueWritable<decltype(Galaxy::objects)>);
template <class L>
concept ObjectsWritable = requires(L& list) { list[0].objects.push_back(ObjectId{}); } ||
                          requires(L& list) { list.front().name = ""; };
static_assert(ObjectsWritable<std::vector<System>>);
static_assert(!ObjectsWritable<decltype(Galaxy::systems)>);

TEST(SharedList, CopiesShareUntilOneWrites) {
    SharedList<int> const original{std::vector<int>{1, 2, 3}};
    SharedList<int> copy = original;
    EXPECT_TRUE(copy.sharesWith(original));
    EXPECT_EQ(copy, original);

    copy.edit().push_back(4);
    EXPECT_FALSE(copy.sharesWith(original));
    EXPECT_EQ(original, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(copy, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_NE(copy, original);

    // A list no other shares is written in place.
    int const* const before = copy.data();
    copy.edit()[0] = 9;
    EXPECT_EQ(copy.data(), before);
    EXPECT_EQ(copy, (std::vector<int>{9, 2, 3, 4}));

    // Emptied, assigned or cleared, a copy leaves the original as it was.
    SharedList<int> other = original;
    other.clear();
    EXPECT_TRUE(other.empty());
    other = std::vector<int>{7};
    EXPECT_EQ(other.size(), 1U);
    SharedList<int> emptied = original;
    emptied.edit().clear();
    EXPECT_TRUE(emptied.empty());
    EXPECT_EQ(original.size(), 3U);

    // Empty lists equal, however they came to be.
    SharedList<int> none;
    EXPECT_EQ(none, emptied);
    EXPECT_TRUE(none.begin() == none.end());
    EXPECT_FALSE(none.sharesWith(SharedList<int>{}));
    none.edit().push_back(5);
    EXPECT_EQ(none.front(), 5);
    EXPECT_EQ(none.back(), 5);
    // Writing one empty list leaves every other empty one empty.
    EXPECT_TRUE(SharedList<int>{}.empty());
    EXPECT_EQ(SharedList<int>{}.size(), 0U);

    // A list moved from, by construction or assignment, reads as empty and
    // takes a list of its own at its next write.
    SharedList<int> moved = std::move(none);
    EXPECT_EQ(moved, (std::vector<int>{5}));
    EXPECT_TRUE(none.empty());  // NOLINT(bugprone-use-after-move): what a moved-from list reads
    EXPECT_TRUE(none.begin() == none.end());
    SharedList<int> assigned{std::vector<int>{8}};
    assigned = std::move(moved);
    EXPECT_EQ(assigned, (std::vector<int>{5}));
    EXPECT_TRUE(moved.empty());  // NOLINT(bugprone-use-after-move)
    moved.edit().push_back(6);
    none.edit().push_back(7);
    EXPECT_EQ(moved, (std::vector<int>{6}));
    EXPECT_EQ(none, (std::vector<int>{7}));
    EXPECT_EQ(assigned, (std::vector<int>{5}));
    EXPECT_TRUE(SharedList<int>{}.empty());
}

class StateCopies : public ::testing::TestWithParam<std::uint64_t> {
protected:
    std::shared_ptr<Rules const> rules = sampleStateRules();

    // A sample game one turn on, so that its statistics are not empty, with
    // history and two strategies for every empire.
    GameState playedSample() const {
        SampleSizes sizes;
        sizes.systems = 16;
        sizes.vehicles = 200;
        GameState state = buildTurnSample(*rules, sizes, GetParam());
        static_cast<void>(processTurn(*rules, state, {}, TurnOptions{}));
        for (Empire& empire : state.empires) {
            state.addHistory(empire.id, EmpireId::none(), "Founded", std::nullopt);
            empire.strategies = {Strategy{"First", {}}, Strategy{"Second", {StrategySetting{"Break Off", "20"}}}};
        }
        return state;
    }

    static std::vector<std::uint8_t> bytesOf(GameState const& state) {
        auto encoded = encodeGameState(state);
        EXPECT_TRUE(encoded.ok());
        return encoded.ok() ? encoded.value() : std::vector<std::uint8_t>{};
    }
};

TEST_P(StateCopies, WritingThroughACopyLeavesTheOriginal) {
    GameState const original = playedSample();
    std::vector<std::uint8_t> const bytes = bytesOf(original);
    std::uint64_t const digest = stateDigest(original);

    GameState copy = original;
    std::size_t shared = 0;
    for (std::size_t e = 0; e < original.empires.size(); ++e) {
        Empire const& from = original.empires[e];
        Empire const& to = copy.empires[e];
        EXPECT_TRUE(to.history.sharesWith(from.history));
        EXPECT_TRUE(to.strategies.sharesWith(from.strategies));
        shared += to.statistics.sharesWith(from.statistics) ? 1 : 0;
        shared += to.others_statistics.sharesWith(from.others_statistics) ? 1 : 0;
        EXPECT_TRUE(to.knowledge.notes.sharesWith(from.knowledge.notes));
    }
    EXPECT_GE(shared, original.empires.size());
    EXPECT_TRUE(copy.designs.sharesWith(original.designs));
    EXPECT_TRUE(copy.galaxy.systems.sharesWith(original.galaxy.systems));
    EXPECT_TRUE(copy.galaxy.objects.sharesWith(original.galaxy.objects));

    // Every writer of the shared lists, through the copy.
    for (Empire const& empire : original.empires) {
        copy.addHistory(empire.id, EmpireId::none(), "Written through the copy", std::nullopt);
        cmd::SetStrategy added;
        added.strategy = Strategy{"Through the copy", {StrategySetting{"Break Off", "50"}}};
        EXPECT_TRUE(applyCommand(*rules, copy, empire.id, added).ok);
        cmd::SetStrategy replaced = added;
        replaced.index = 0;
        replaced.strategy.name = "Replaced";
        EXPECT_TRUE(applyCommand(*rules, copy, empire.id, replaced).ok);
        cmd::SetStrategy removed;
        removed.index = 0;
        removed.remove = true;
        EXPECT_TRUE(applyCommand(*rules, copy, empire.id, removed).ok);
        cmd::SetSystemNote note;
        note.system = copy.galaxy.systems.back().id;
        note.note = "Written through the copy";
        EXPECT_TRUE(applyCommand(*rules, copy, empire.id, note).ok);
        EXPECT_FALSE(copy.findEmpire(empire.id)->knowledge.notes.sharesWith(empire.knowledge.notes));
    }
    // The designs: a new one, a command on one, and the counters.
    for (Empire const& empire : original.empires) {
        if (empire.designs.empty()) continue;
        Design added = original.designs[static_cast<std::size_t>(empire.designs.front())];
        added.name += " Copy";
        static_cast<void>(copy.addDesign(added));
        cmd::SetDesignObsolete obsolete;
        obsolete.design = static_cast<std::uint32_t>(empire.designs.front());
        EXPECT_TRUE(applyCommand(*rules, copy, empire.id, obsolete).ok);
    }
    EXPECT_FALSE(copy.designs.sharesWith(original.designs));
    ASSERT_FALSE(copy.designs.empty());
    ++copy.designs.edit().front().lost;
    Empire& first = copy.empires.front();
    first.statistics.edit().push_back(EmpireStats{});
    first.others_statistics.edit().push_back(OtherEmpireStats{});
    if (!first.history.empty()) first.history.edit().front().text = "Rewritten";
    // The galaxy: a new object listed in its system, a renamed colony and
    // planet values.
    ASSERT_FALSE(copy.galaxy.systems.empty());
    Object comet;
    comet.kind = kObjectComet;
    comet.name = "Through the copy";
    static_cast<void>(copy.addObject(comet, copy.galaxy.systems.front().id));
    EXPECT_FALSE(copy.galaxy.systems.sharesWith(original.galaxy.systems));
    EXPECT_FALSE(copy.galaxy.objects.sharesWith(original.galaxy.objects));
    copy.galaxy.objects.edit().front().minerals += 1;
    for (std::optional<Colony> const& colony : original.colonies) {
        if (!colony) continue;
        cmd::Rename renamed;
        renamed.planet = colony->planet;
        renamed.name = "Renamed through the copy";
        EXPECT_TRUE(applyCommand(*rules, copy, colony->owner, renamed).ok);
        break;
    }
    // And the turn's own writers: statistics, history, and planning on copies
    // of the copy.
    static_cast<void>(processTurn(*rules, copy, {}, TurnOptions{}));

    EXPECT_NE(stateDigest(copy), digest);
    EXPECT_EQ(stateDigest(original), digest);
    EXPECT_EQ(bytesOf(original), bytes);
}

// A turn played on a state that shares its lists with another plays as on a
// state of its own: no writer keeps reading what it wrote before its copy.
TEST_P(StateCopies, ATurnOnASharedCopyPlaysAsOnItsOwn) {
    GameState const original = playedSample();
    auto decoded = decodeGameState(bytesOf(original));
    ASSERT_TRUE(decoded.ok());
    GameState alone = std::move(decoded).value();
    GameState shared = original;
    ASSERT_TRUE(shared.designs.sharesWith(original.designs));
    ASSERT_TRUE(shared.galaxy.objects.sharesWith(original.galaxy.objects));
    ASSERT_TRUE(shared.galaxy.systems.sharesWith(original.galaxy.systems));
    std::vector<GameState> kept;  // each turn starts shared again
    for (int turn = 0; turn < 3; ++turn) {
        static_cast<void>(processTurn(*rules, alone, {}, TurnOptions{}));
        static_cast<void>(processTurn(*rules, shared, {}, TurnOptions{}));
        ASSERT_EQ(stateDigest(shared), stateDigest(alone)) << "turn " << turn;
        kept.push_back(shared);
    }
}

// Nothing the turn keeps (the computer players' spare copy among them) still
// shares the state's lists afterwards: the next turn's writers write in place.
TEST_P(StateCopies, ATurnLeavesNoListShared) {
    GameState state = playedSample();
    static_cast<void>(processTurn(*rules, state, {}, TurnOptions{}));
    ASSERT_FALSE(state.designs.empty());
    std::vector<Design> const designs = state.designs;
    Design const* const before = state.designs.data();
    state.designs.edit().front().lost += 0;
    EXPECT_EQ(state.designs.data(), before);
    EXPECT_EQ(state.designs, designs);
    ASSERT_FALSE(state.galaxy.objects.empty());
    ASSERT_FALSE(state.galaxy.systems.empty());
    Object const* const objects = state.galaxy.objects.data();
    static_cast<void>(state.galaxy.objects.edit());
    EXPECT_EQ(state.galaxy.objects.data(), objects);
    System const* const systems = state.galaxy.systems.data();
    static_cast<void>(state.galaxy.systems.edit());
    EXPECT_EQ(state.galaxy.systems.data(), systems);
    for (Empire& empire : state.empires) {
        if (!empire.history.empty()) {
            HistoryEntry const* const history = empire.history.data();
            static_cast<void>(empire.history.edit());
            EXPECT_EQ(empire.history.data(), history) << empire.name;
        }
        if (!empire.knowledge.notes.empty()) {
            std::string const* const notes = empire.knowledge.notes.data();
            static_cast<void>(empire.knowledge.notes.edit());
            EXPECT_EQ(empire.knowledge.notes.data(), notes) << empire.name;
        }
        if (!empire.statistics.empty()) {
            EmpireStats const* const statistics = empire.statistics.data();
            static_cast<void>(empire.statistics.edit());
            EXPECT_EQ(empire.statistics.data(), statistics) << empire.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, StateCopies, ::testing::Values(1, 2, 3));

}  // namespace
}  // namespace vastrel::game::testing
