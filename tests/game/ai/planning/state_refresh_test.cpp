#include "game/ai/planning/state_refresh.h"
#include "game/codec/state_digest.h"
#include "game/support/sample_states.h"
#include "game/turn/process_turn.h"

#include "../../newgame/sample_new_game.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace vastrel::game::testing {
namespace {

SampleSizes sizesWith(std::int32_t vehicles) {
    SampleSizes sizes;
    sizes.systems = 20;
    sizes.empires = 5;
    sizes.vehicles = vehicles;
    return sizes;
}

// A kept copy brought to another state equals it, whatever the copy held
// before: another game, the same one with a few records changed, more or
// fewer vehicles and colonies, or nothing at all.
TEST(StateRefresh, KeptCopyEqualsTheStateItIsBroughtTo) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    GameState const small = buildTurnSample(*rules, sizesWith(40), 11);
    GameState const large = buildTurnSample(*rules, sizesWith(300), 12);
    GameState changed = large;
    changed.vehicles[3].supply += 5;
    changed.vehicles[7].orders.clear();
    changed.vehicles.back().name = "Renamed";
    // One change in each run of members the refresh compares as bytes, and
    // in each list it compares as records.
    changed.vehicles[5].arrival_serial += 1;
    changed.vehicles[9].queue.on_hold ^= 1;
    changed.vehicles[11].cargo.units.push_back(UnitStack{0, 1});
    changed.vehicles[13].orders.push_back(Order{});
    changed.vehicles[15].location.sector.x ^= 1;
    changed.vehicles[17].queue.items.push_back(QueueItem{});
    changed.vehicles[19].experience_tenths += 1;
    changed.vehicles[21].facing ^= 1;
    if (!changed.vehicles[23].orders.empty()) changed.vehicles[23].orders.back().amount += 1;
    changed.vehicles[25].mod_data.emplace_back("mark", "1");
    for (std::optional<Colony>& colony : changed.colonies) {
        if (!colony) continue;
        colony->facilities.push_back(0);
        break;
    }
    changed.colonies.front().reset();
    changed.empires[1].stored.minerals += 1;
    // Empire records: each member the refresh compares before it copies, in
    // one empire or another.
    changed.empires[0].name += "x";
    changed.empires[0].race.biology = "Other";
    changed.empires[2].knowledge.systems_explored.push_back(1);
    if (!changed.empires[3].knowledge.last_seen.empty()) changed.empires[3].knowledge.last_seen.back() += 1;
    changed.empires[4].relations.front().anger += 1;
    changed.empires[1].waypoints[4].name = "Point";
    changed.empires[2].history.edit().emplace_back();
    changed.empires[3].knowledge.notes.edit().emplace_back("note");
    changed.empires[0].ai_memory.systems_to_defend.push_back(SystemId{2});
    changed.empires[4].interface_settings.cargo_step = 4;
    changed.empires[1].script_notes.emplace_back().text = "noted";
    changed.empires[2].queue_types.emplace_back().name = "Queue";
    changed.turn += 1;

    // Battle records: each differs from the kept one in one member the
    // refresh compares, and the list is a record longer.
    GameState fought = large;
    for (std::int32_t i = 0; i < 6; ++i) {
        BattleRecord battle;
        battle.turn = large.turn;
        battle.location.system = SystemId{i};
        battle.participants = {EmpireId{0}, EmpireId{1}};
        battle.pieces.emplace_back().name = "Piece";
        for (std::int32_t e = 0; e < 100; ++e)
            battle.events.push_back(BattleRecord::Event{1, 1, 0, 1, 3, 4, e, 0, 0, 0, 0});
        battle.summary = {"Summary"};
        fought.battles.push_back(battle);
    }
    GameState refought = fought;
    refought.battles[0].events[50].amount += 1;
    refought.battles[1].turn_empire = 1;
    refought.battles[2].pieces[0].name = "Other";
    refought.battles[3].summary.emplace_back("More");
    refought.battles[4].participants.push_back(EmpireId{2});
    refought.battles[5].ground_combats.emplace_back();
    refought.battles.push_back(fought.battles[0]);

    struct Case {
        char const* name;
        GameState const* kept;
        GameState const* target;
    };
    GameState const empty;
    Case const cases[] = {
        {"empty to large", &empty, &large},        {"small to large", &small, &large},
        {"large to small", &large, &small},        {"large to changed", &large, &changed},
        {"changed to large", &changed, &large},    {"large to empty", &large, &empty},
        {"large to fought", &large, &fought},      {"fought to refought", &fought, &refought},
        {"refought to fought", &refought, &fought},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.name);
        GameState copy = *test.kept;
        ai::refreshCopy(copy, *test.target);
        EXPECT_TRUE(copy == *test.target);
        EXPECT_EQ(copy.vehicles.size(), test.target->vehicles.size());
        EXPECT_EQ(copy.colonies.size(), test.target->colonies.size());
    }
}


// Records said to stand since a refresh are left as they are only by the
// next refresh of that copy from that source: the copy below breaks the
// promise on purpose (a changed vehicle, colony and battle), so that what
// each refresh compared shows. A refresh between, another source, a copy
// whose lists were made again, or no promise at all, and the refresh
// compares as ever.
TEST(StateRefresh, StandingRecordsAreLeftOnlyByTheNextRefreshOfTheSameCopy) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    GameState source = buildTurnSample(*rules, sizesWith(40), 21);
    source.battles.emplace_back().turn = source.turn;
    GameState const other = source;
    enum class Between { Nothing, Refresh, OtherSource, NewLists, NoPromise };
    struct Case {
        char const* name;
        Between between;
        bool left;
    };
    Case const cases[] = {
        {"the next refresh", Between::Nothing, true},
        {"a refresh between", Between::Refresh, false},
        {"another source", Between::OtherSource, false},
        {"the copy's lists made again", Between::NewLists, false},
        {"no promise", Between::NoPromise, false},
    };
    for (Case const& test : cases) {
        SCOPED_TRACE(test.name);
        GameState copy;
        ai::refreshCopy(copy, source);
        std::uint64_t const stamp = ai::refreshStamp();
        EXPECT_EQ(ai::onlyRefreshSince(stamp - 1), stamp);
        copy.vehicles[2].supply += 7;
        for (std::optional<Colony>& colony : copy.colonies)
            if (colony) colony->anger += 1;
        copy.battles[0].turn += 1;
        if (test.between != Between::NoPromise) ai::recordsStandSince(stamp);
        GameState scratch;
        if (test.between == Between::Refresh) ai::refreshCopy(scratch, source);
        if (test.between == Between::NewLists) copy.vehicles = std::vector<Vehicle>(copy.vehicles);
        ai::refreshCopy(copy, test.between == Between::OtherSource ? other : source);
        EXPECT_EQ(copy.vehicles[2].supply != source.vehicles[2].supply, test.left);
        EXPECT_EQ(copy.colonies != source.colonies, test.left);
        EXPECT_EQ(copy.battles[0].turn != source.battles[0].turn, test.left);
        // The records alone were promised, not the empires.
        EXPECT_TRUE(copy.empires == source.empires);
        // A promise serves one refresh.
        ai::refreshCopy(copy, source);
        EXPECT_TRUE(copy == source);
    }
    // Checked, the broken promise is told, and the copy mended all the same.
    GameState copy;
    ai::refreshCopy(copy, source);
    copy.vehicles[2].supply += 7;
    ai::checkStandingRecords(true);
    ai::recordsStandSince(ai::refreshStamp());
    ai::refreshCopy(copy, source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(ai::standingChecks().left, 1U);
    EXPECT_EQ(ai::standingChecks().missed, 1U);
    // A withdrawn promise leaves nothing standing.
    ai::recordsStandSince(ai::refreshStamp());
    ai::recordsStandSince(0);
    copy.vehicles[2].supply += 7;
    ai::refreshCopy(copy, source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(ai::standingChecks().left, 1U);
    ai::checkStandingRecords(false);
}

// Empire records said to stand with the records are left as they are, but
// for the two empires named, while the shared lists a spare copy let go of
// are taken over all the same; checked, the broken promise is told.
TEST(StateRefresh, StandingEmpiresAreLeftButForTheTwoNamed) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    GameState source = buildTurnSample(*rules, sizesWith(40), 22);
    ASSERT_GE(source.empires.size(), 4U);
    source.empires[3].history.edit().emplace_back();
    auto const promise = [](std::uint64_t stamp, bool empires) {
        ai::recordsStandSince(stamp);
        if (empires) ai::empiresStandBut(EmpireId{1}, EmpireId{2});
    };
    GameState copy;
    ai::refreshCopy(copy, source);
    auto const breakCopy = [&copy] {
        for (std::size_t i = 0; i < 4; ++i) copy.empires[i].stored.minerals += 1;
        copy.empires[3].history.clear();
    };
    breakCopy();
    promise(ai::refreshStamp(), true);
    ai::refreshCopy(copy, source);
    EXPECT_NE(copy.empires[0].stored.minerals, source.empires[0].stored.minerals);
    EXPECT_EQ(copy.empires[1].stored.minerals, source.empires[1].stored.minerals);
    EXPECT_EQ(copy.empires[2].stored.minerals, source.empires[2].stored.minerals);
    EXPECT_NE(copy.empires[3].stored.minerals, source.empires[3].stored.minerals);
    EXPECT_TRUE(copy.empires[3].history == source.empires[3].history);
    // Without a promise of the records, none for the empires either.
    ai::refreshCopy(copy, source);
    breakCopy();
    promise(0, true);
    ai::refreshCopy(copy, source);
    EXPECT_TRUE(copy.empires == source.empires);
    // Checked, the broken promise is told, and the copy mended all the same.
    ai::checkStandingRecords(true);
    breakCopy();
    promise(ai::refreshStamp(), true);
    ai::refreshCopy(copy, source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(ai::standingChecks().left, 1U);
    EXPECT_EQ(ai::standingChecks().missed, 1U);
    // Kept, it is not.
    promise(ai::refreshStamp(), true);
    ai::refreshCopy(copy, source);
    EXPECT_EQ(ai::standingChecks().left, 2U);
    EXPECT_EQ(ai::standingChecks().missed, 1U);
    ai::checkStandingRecords(false);
}

// Records said to stand but for one empire's are compared only where that
// empire owns them, on either side, or where the lists no longer hold the
// same vehicle at the same place: the copy below breaks the promise on
// purpose in a vehicle and a colony of another empire, in a battle and in a
// message, which stay as they were, while the named empire's records, the
// vehicles the source added and those behind a removed one are brought.
// Checked, the broken promise is told.
TEST(StateRefresh, RecordsOfOneEmpireAreComparedAloneWhenTheRestStand) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    GameState source = buildTurnSample(*rules, sizesWith(40), 23);
    source.battles.emplace_back().turn = source.turn;
    source.messages.emplace_back().id = 1;
    EmpireId const named{1};
    std::vector<std::size_t> own;
    std::vector<std::size_t> others;
    for (std::size_t i = 1; i < source.vehicles.size(); ++i)
        (source.vehicles[i].owner == named ? own : others).push_back(i);
    std::vector<std::size_t> ownColonies;
    std::vector<std::size_t> otherColonies;
    for (std::size_t i = 0; i < source.colonies.size(); ++i)
        if (source.colonies[i]) (source.colonies[i]->owner == named ? ownColonies : otherColonies).push_back(i);
    ASSERT_FALSE(own.empty());
    ASSERT_GE(others.size(), 2U);
    ASSERT_FALSE(ownColonies.empty());
    ASSERT_FALSE(otherColonies.empty());
    std::size_t const handed = others[0];
    std::size_t const broken = others[1];
    std::size_t const brokenColony = otherColonies[0];
    enum class Change { None, Added, Removed, Handed };
    for (Change const change : {Change::None, Change::Added, Change::Removed, Change::Handed}) {
        SCOPED_TRACE(static_cast<int>(change));
        GameState state = source;
        GameState copy;
        ai::refreshCopy(copy, state);
        std::uint64_t const stamp = ai::refreshStamp();
        // The source's own writes: the named empire's records, and the list
        // grown, shortened at its front or a vehicle handed to the named
        // empire.
        state.vehicles[own[0]].supply += 3;
        state.colonies[ownColonies[0]]->anger += 1;
        if (change == Change::Added) state.vehicles.push_back(state.vehicles[handed]);
        if (change == Change::Handed) state.vehicles[handed].owner = named;
        if (change == Change::Removed) state.vehicles.erase(state.vehicles.begin());
        // The broken promise.
        copy.vehicles[broken].supply += 7;
        copy.colonies[brokenColony]->anger += 1;
        copy.battles[0].turn += 1;
        copy.messages[0].id += 1;
        ai::recordsStandButOwnedBy(stamp, named);
        ai::refreshCopy(copy, state);
        // Behind a removed vehicle none stands where it stood: all compared.
        bool const left = change != Change::Removed;
        ASSERT_EQ(copy.vehicles.size(), state.vehicles.size());
        for (std::size_t i = 0; i < state.vehicles.size(); ++i)
            EXPECT_EQ(copy.vehicles[i] == state.vehicles[i], !left || i != broken) << i;
        for (std::size_t i = 0; i < state.colonies.size(); ++i)
            EXPECT_EQ(copy.colonies[i] == state.colonies[i], i != brokenColony) << i;
        EXPECT_NE(copy.battles[0].turn, state.battles[0].turn);
        EXPECT_NE(copy.messages[0].id, state.messages[0].id);
        EXPECT_TRUE(copy.empires == state.empires);
        // A promise serves one refresh.
        ai::refreshCopy(copy, state);
        EXPECT_TRUE(copy == state);
    }
    // Without a promise, or for the refresh after another, all is compared.
    GameState copy;
    ai::refreshCopy(copy, source);
    std::uint64_t const stamp = ai::refreshStamp();
    copy.vehicles[broken].supply += 7;
    GameState scratch;
    ai::recordsStandButOwnedBy(stamp, named);
    ai::refreshCopy(scratch, source);
    ai::refreshCopy(copy, source);
    EXPECT_TRUE(copy == source);
    copy.vehicles[broken].supply += 7;
    ai::recordsStandButOwnedBy(0, named);
    ai::refreshCopy(copy, source);
    EXPECT_TRUE(copy == source);
    // Checked, the broken promise is told, and the copy mended all the same.
    ai::checkStandingRecords(true);
    copy.colonies[brokenColony]->anger += 1;
    ai::recordsStandButOwnedBy(ai::refreshStamp(), named);
    ai::refreshCopy(copy, source);
    EXPECT_TRUE(copy == source);
    EXPECT_EQ(ai::standingChecks().left, 1U);
    EXPECT_EQ(ai::standingChecks().owned, 1U);
    EXPECT_EQ(ai::standingChecks().missed, 1U);
    // Kept, it is not.
    ai::recordsStandButOwnedBy(ai::refreshStamp(), named);
    ai::refreshCopy(copy, source);
    EXPECT_EQ(ai::standingChecks().owned, 2U);
    EXPECT_EQ(ai::standingChecks().missed, 1U);
    ai::checkStandingRecords(false);
}

// The simultaneous turn promises that the records stand between the runs
// of the computer players whose copies took the commands the state took,
// and the empire records but those of the empires whose steps came between,
// and between two economy runs all but the last one's empire's vehicles and
// colonies:
// over seeded sample games every refresh it spared is checked against the
// records compared as ever, and the games come out as played without the
// promises kept (checking copies what a broken one would miss).
TEST(StateRefresh, TheTurnsPromisesHoldOverSeededGames) {
    std::shared_ptr<Rules const> const rules = sampleStateRules();
    std::uint64_t owned = 0;
    for (std::uint64_t const seed : {31U, 32U, 33U}) {
        SCOPED_TRACE(seed);
        SampleSizes sizes = sizesWith(200);
        sizes.colonyPercent = 50;
        GameState start = buildTurnSample(*rules, sizes, seed);
        start.options.simultaneous = true;
        auto const play = [&](bool check) {
            GameState state = start;
            ai::checkStandingRecords(check);
            std::vector<std::uint64_t> digests;
            for (int turn = 0; turn < 6 && state.game_over == 0; ++turn) {
                static_cast<void>(processTurn(*rules, state, {}, TurnOptions{}));
                digests.push_back(stateDigest(state));
            }
            return digests;
        };
        std::vector<std::uint64_t> const kept = play(false);
        std::vector<std::uint64_t> const checked = play(true);
        ai::StandingChecks const checks = ai::standingChecks();
        ai::checkStandingRecords(false);
        EXPECT_GT(checks.left, 0U);
        EXPECT_EQ(checks.missed, 0U);
        EXPECT_EQ(kept, checked);
        owned += checks.owned;
    }
    EXPECT_GT(owned, 0U);
}

// The same over a new game as the setup makes it by default, of computer
// empires alone, played on until their intelligence operations run between
// the economy runs of the ends of their turns.
TEST(StateRefresh, TheTurnsPromisesHoldOverADefaultGame) {
    GameSetup setup;
    setup.seed = 20240611;
    setup.options.systems = 60;
    setup.options.simultaneous = true;
    for (int i = 0; i < 8; ++i) setup.empires.emplace_back().kind = kEmpireComputer;
    Rules const& rules = sampleInstallation();
    GameState state = madeGame(setup);
    ai::checkStandingRecords(true);
    for (int turn = 0; turn < 150 && state.game_over == 0; ++turn)
        static_cast<void>(processTurn(rules, state, {}, TurnOptions{}));
    ai::StandingChecks const checks = ai::standingChecks();
    ai::checkStandingRecords(false);
    EXPECT_GT(checks.owned, 0U);
    EXPECT_EQ(checks.missed, 0U);
}

}  // namespace
}  // namespace vastrel::game::testing
