// The anger update: what moves a computer player's anger toward each empire
// it has met, the window that makes each piece of news count once, and the
// bounds it keeps.

#include "game/ai/diplomacy/anger_update.h"
#include "game/ai/data/race_ai_cache.h"

#include "../fake_game_files.h"
#include "../turn_start_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace vastrel::game::testing {
namespace {

// These values serve both as the type of a message and as the index into the receive weights.
constexpr std::uint8_t kTribute = 12;
constexpr std::uint8_t kGift = 11;
constexpr std::uint8_t kAcceptGift = 13;
constexpr std::uint8_t kDeclareWar = 6;
constexpr std::uint8_t kGeneral = 0;

// The expected numbers in the tests come from these weights. calm() repeats the regular decrease
// of 2 and the minimum of 10 as plain numbers, so the two have to change together.
std::string const kWeights =
    "Regular Decrease := -2\n"
    "Minimum Anger := 10\n"
    "Combat Attacking Stalemate := 6\n"
    "Combat Defending Lost := 12\n"
    "Intelligence Against Us := 4\n"
    "Per No Treaty Ship := 1\n"
    "Per Enemy Ship := 2\n"
    "Receive Accept Tribute := -7\n";

// The relation under test is ours toward kEnemy, which starts at anger 50 and in contact. With no
// news, update() takes it to 48.
class AngerUpdate : public TurnStartFixture {
protected:
    AngerUpdate() { useWeights("anger-update-weights", kWeights); }

    // The race's Anger section, in game files of their own.
    void useWeights(std::string const& identity, std::string const& weights, std::string const& settings = {}) {
        // Calling this again replaces the rules and sets the anger back to 50 and the turn to 5. A
        // test that wants other weights therefore calls it before its own setup, and adds kWeights
        // itself if it still needs them.
        auto files = std::make_shared<ai::testing::FakeGameFiles>(identity);
        files->add("Pictures/Races/Tester/Tester_AI_Anger.txt", "*BEGIN*\n" + weights + "*END*\n");
        if (!settings.empty()) {
            files->add("Pictures/Races/Tester/Tester_AI_Settings.txt", "*BEGIN*\n" + settings + "*END*\n");
        }
        useRules([&](ruleset::Ruleset& r) { r.gameFiles = files; });
        // The race name has to match the folder in the file paths above. All empires get it, so
        // the enemy's anger follows the same weights.
        for (Empire& empire : state.empires) empire.race.name = "Tester";
        // The log entries of the spy and planet test name this empire in their text, which is how
        // the blame reaches it.
        state.empires[1].name = "Varn";
        relation(kUs, kEnemy).contact = 1;
        relation(kUs, kEnemy).anger = 50;
        state.turn = 5;
        state.options.simultaneous = true;
    }

    // As a simultaneous turn start does it.
    void update() {
        // The window is taken before the messages are marked as seen. The other way round, the
        // mark would already lie beyond the new messages and none would count.
        context().updateAngerOf(kUs, simultaneousAngerWindow(state, kUs));
        state.markMessagesSeen(kUs);
    }

    std::int32_t angerToward(EmpireId other) { return relation(kUs, other).anger; }

    ai::AngerRules const& weights() { return ai::raceAiDataFor(*rules, us()).anger; }

    // The reference points into the vector and may dangle after the next message is added, so use
    // it at once, as the tests do. The defaults make a delivered message of the current turn.
    Message& message(std::int32_t id, EmpireId from, EmpireId to, std::uint8_t type) {
        Message made;
        made.id = id;
        made.from_empire = from;
        made.to_empire = to;
        made.type = type;
        made.sent_turn = state.turn;
        made.dated = state.turn;
        made.delivered = 1;
        state.messages.push_back(made);
        // The next id stays above the ids in use, so that marking messages as seen covers them
        // even when they are added in falling order.
        state.next_message_id = std::max(state.next_message_id, id + 1);
        return state.messages.back();
    }

    BattleRecord& battle(std::int32_t turn, EmpireId attacker) {
        BattleRecord made;
        made.turn = turn;
        made.turn_empire = attacker.value;
        made.participants = {kUs, kEnemy};
        state.battles.push_back(made);
        return state.battles.back();
    }

    // The anger the update leaves from `a` with nothing but the regular
    // decrease, the change `v` and the minimum.
    static std::int32_t calm(std::int32_t a, std::int32_t v = 0) {
        // The bounds apply at each step and the minimum comes last. calm(50, 12) is 62, then 60;
        // calm(50, -7) is 43, then 41.
        std::int32_t const changed = std::clamp(a + v, 0, 100);
        return std::max(std::clamp(changed - 2, 0, 100), 10);
    }
};

// The old value is brought into range before the decrease: 250 becomes 100 and then 98, while -40
// becomes 0 and is then raised to the minimum of 10.
TEST_F(AngerUpdate, StaysWithinTheMinimumAndAHundred) {
    relation(kUs, kEnemy).anger = 250;
    update();
    EXPECT_EQ(angerToward(kEnemy), 98);
    relation(kUs, kEnemy).anger = -40;
    update();
    EXPECT_EQ(angerToward(kEnemy), 10);
}

TEST_F(AngerUpdate, TheDeadAndTheNeverMet) {
    relation(kUs, kNeighbour).anger = 77;  // never met
    update();
    EXPECT_EQ(angerToward(kNeighbour), 77);
    state.empires[2].alive = 0;
    update();
    EXPECT_EQ(angerToward(kNeighbour), 0);
    // A dead empire's own angers stay as they are.
    relation(kNeighbour, kUs).anger = 33;
    context().updateAngerOf(kNeighbour, simultaneousAngerWindow(state, kNeighbour));
    EXPECT_EQ(relation(kNeighbour, kUs).anger, 33);
}

// Message 1 is dated before the current turn and message 2 is undelivered, so 3 is the lowest id
// that qualifies. The general message 4 adds nothing, although it comes first in the list.
TEST_F(AngerUpdate, OnlyTheLowestMessageIdCounts) {
    message(4, kEnemy, kUs, kGeneral);
    message(3, kEnemy, kUs, kDeclareWar);
    message(2, kEnemy, kUs, kDeclareWar).delivered = 0;
    message(1, kEnemy, kUs, kDeclareWar).dated = 4;  // an older one
    update();
    EXPECT_EQ(angerToward(kEnemy), calm(50, weights().receive[kDeclareWar]));
    // The mark now holds the next id: the same messages are old news.
    relation(kUs, kEnemy).anger = 50;
    update();
    EXPECT_EQ(angerToward(kEnemy), calm(50));
}

// The reply's own type is the same in both halves. What it answers, found through in_reply_to,
// decides between the tribute weight of -7 and the plain weight for an accepted gift.
TEST_F(AngerUpdate, AnAcceptedTributeWeighsAsOne) {
    message(1, kUs, kEnemy, kTribute);
    message(2, kEnemy, kUs, kAcceptGift).in_reply_to = 1;
    update();
    EXPECT_EQ(angerToward(kEnemy), calm(50, -7));

    state.messages[0].type = kGift;
    relation(kUs, kEnemy).anger = 50;
    // Setting the mark back makes the same reply news again; otherwise the second half would see
    // no message.
    us().last_player_turn.next_message_id = 0;
    update();
    EXPECT_EQ(angerToward(kEnemy), calm(50, weights().receive[kAcceptGift]));
}

// The two battles of turn 4 give 2 * 6 = 12. Battles are picked by turn and the turn does not
// change, so they are still news at the second update, and the treaty alone keeps them out.
TEST_F(AngerUpdate, BattlesCountOnlyWithoutATreaty) {
    battle(4, kUs);
    battle(4, kUs);
    battle(5, kUs);  // this turn's: not news yet
    update();
    EXPECT_EQ(angerToward(kEnemy), calm(50, 12));  // two attacking stalemates

    setTreaty(kUs, kEnemy, Treaty::NonAggression);
    relation(kUs, kEnemy).anger = 50;
    update();
    EXPECT_EQ(angerToward(kEnemy), calm(50));
}

// Three times the largest 32-bit value does not fit into 32 bits, so the sum must be limited or
// kept wider on the way; the result has to end at 100.
TEST_F(AngerUpdate, AHugeRaceWeightCannotTurnAngerNegative) {
    useWeights("anger-update-huge", "Combat Attacking Stalemate := 2147483647\nRegular Decrease := 0\n");
    for (int i = 0; i < 3; ++i) battle(4, kUs);
    update();
    EXPECT_EQ(angerToward(kEnemy), 100);
}

TEST_F(AngerUpdate, ReportsOfSpiesAndDestroyedPlanets) {
    state.turn = 5;
    LogEntry spied;
    spied.turn = 4;
    spied.category = 2;
    spied.title = "Sabotage";
    spied.text = "A lab burned. Evidence points to the Varn.";
    us().turn_log.edit().push_back(spied);
    update();
    EXPECT_EQ(angerToward(kEnemy), calm(50, 4));

    LogEntry lost;
    lost.turn = 4;
    lost.category = 3;
    lost.title = "Planet Destroyed: Ember";
    lost.text = "Ember was destroyed by a ship of the Varn.";
    // Assigning the log drops the sabotage entry, so the 24 comes from the lost planet alone:
    // twice the 12 of "Combat Defending Lost".
    us().turn_log = {lost};
    relation(kUs, kEnemy).anger = 50;
    update();
    EXPECT_EQ(angerToward(kEnemy), calm(50, 24));
}

// Team mode shifts anger by 20 either way before the decrease: 50 + 20 - 2 = 68 toward the human,
// 50 - 20 - 2 = 28 toward the other computer.
TEST_F(AngerUpdate, TeamModeSetsHumansAgainstComputers) {
    state.options.team_mode = true;
    state.empires[1].kind = kEmpireHuman;
    relation(kUs, kNeighbour).contact = 1;
    relation(kUs, kNeighbour).anger = 50;
    update();
    EXPECT_EQ(angerToward(kEnemy), 68);
    EXPECT_EQ(angerToward(kNeighbour), 28);
}

// While the count runs, an update takes off 20 and then the regular 2: 50 becomes 28, and 28 would
// become 6 but is held at 10. Three updates use the count up.
TEST_F(AngerUpdate, AcceptedStopRequestsCountDown) {
    relation(kUs, kEnemy).stop_hostilities_count = 3;
    update();
    EXPECT_EQ(angerToward(kEnemy), 28);
    update();
    EXPECT_EQ(angerToward(kEnemy), 10);
    update();
    EXPECT_EQ(angerToward(kEnemy), 10);
    EXPECT_EQ(relation(kUs, kEnemy).stop_hostilities_count, 0);
}

TEST_F(AngerUpdate, ALowComputerOverlooksTheSameShips) {
    planners.territory = std::vector<SystemId>{kHome};
    std::int32_t const hull = design(kShipHull);
    for (int i = 0; i < 60; ++i) {
        Vehicle const& ship = vehicle(kEnemy, hull, Location{kHome, Sector{1, 1}});
        us().knowledge.seen_vehicles.push_back(ship.id.value);
    }
    us().ai_difficulty = 0;
    std::int32_t noticed = 0;
    for (std::int32_t const id : us().knowledge.seen_vehicles) {
        // The key must be formed as the anger update forms it, or this count would differ from the
        // ships the update notices.
        if (state.computerNotices(kUs, (std::uint64_t{1} << 40) + static_cast<std::uint64_t>(id))) ++noticed;
    }
    EXPECT_LT(noticed, 60);
    EXPECT_GT(noticed, 40);
    relation(kUs, kEnemy).anger = 20;
    update();
    // One point per noticed ship and the decrease of 2 turn 20 into 18 + noticed. The second
    // update must give the same number, so which ships are overlooked depends on fixed values and
    // not on a fresh draw.
    EXPECT_EQ(angerToward(kEnemy), 18 + noticed);
    relation(kUs, kEnemy).anger = 20;
    update();
    EXPECT_EQ(angerToward(kEnemy), 18 + noticed);

    us().ai_difficulty = 1;
    relation(kUs, kEnemy).anger = 20;
    update();
    // At difficulty 1 no ship is overlooked: 20 + 60 - 2 = 78.
    EXPECT_EQ(angerToward(kEnemy), 78);

    setTreaty(kUs, kEnemy, Treaty::NonAggression);
    relation(kUs, kEnemy).anger = 20;
    update();
    EXPECT_EQ(angerToward(kEnemy), 18);
}

// Even the regular decrease is left out, so the anger stays at exactly 50 instead of 48.
TEST_F(AngerUpdate, AHumanWithoutPoliticsKeepsItsAnger) {
    us().kind = kEmpireHuman;
    us().minister_areas = 0;
    update();
    EXPECT_EQ(angerToward(kEnemy), 50);
}

TEST_F(AngerUpdate, ColoniesInsideAndNearTheTerritoryAreAttackLocations) {
    useWeights("anger-update-locations", kWeights + "Per Attack Location := 1\n",
               "Get Angry Over Enemy Colonizable Planets := true\n"
               "Percentage of Enemy Planets to consider as Attack Locations for Anger := 100\n");
    systems(5);  // a chain 0 - 1 - 2 - 3 - 4
    for (std::int32_t i = 0; i + 1 < 5; ++i) link(i, i + 1);
    planners.territory = std::vector<SystemId>{kHome};
    state.empires[1].claimed_systems = {SystemId{4}};
    colony(planet(kHome), kEnemy);            // inside our territory: 3
    colony(planet(SystemId{2}), kEnemy);      // two jumps from its claims: 10
    colony(planet(SystemId{2}), kEnemy);      // the same system again: nothing
    colony(planet(SystemId{1}), kEnemy);      // three jumps away: nothing
    update();
    EXPECT_EQ(angerToward(kEnemy), calm(50) + 13);

    // At war with an empire of more than a quarter of its score, it no
    // longer looks at the colonies near others' claims.
    setTreaty(kUs, kNeighbour, Treaty::War);
    colony(planet(SystemId{3}), kNeighbour, {}, 5000);
    ai::AngerContext const context = ai::makeAngerContext(*rules, state, simultaneousAngerWindow(state, kUs));
    // The rule for a war applies only above a quarter of our score, so the test stops here if the
    // neighbour's colony is too small to reach that.
    ASSERT_GT(context.scores[2], context.scores[0] / 4);
    relation(kUs, kEnemy).anger = 50;
    update();
    // The 10 for the colony near the claims is gone, and the 3 for the one inside our territory
    // remains.
    EXPECT_EQ(angerToward(kEnemy), calm(50) + 3);
}

TEST_F(AngerUpdate, TheMegaEvilEmpireIsEachViewersOwn) {
    useWeights("anger-update-mega", kWeights + "Mega Evil Empire := 9\n");
    update();
    EXPECT_EQ(angerToward(kEnemy), calm(50));  // below the threshold score

    // Every score the same and the rule at its loosest: each viewer's Mega
    // Evil Empire is the lowest id but its own.
    auto const files = rules->gameFiles;
    useRules([&](ruleset::Ruleset& r) {
        // The new rules need the game files handed over again, since the race's weights are read
        // from them.
        r.gameFiles = files;
        r.settings.set("AI Mega Evil Empire Threshold Score Thousands", "0");
        r.settings.set("AI Computer Mega Evil Empire Score Percent", "100");
    });
    relation(kUs, kEnemy).anger = 50;
    update();
    EXPECT_EQ(angerToward(kEnemy), calm(50) + 9);
    // The enemy must have met both others, because an empire never met is skipped and its anger
    // would prove nothing.
    for (EmpireId const other : {kUs, kNeighbour}) {
        relation(kEnemy, other).contact = 1;
        relation(kEnemy, other).anger = 50;
    }
    context().updateAngerOf(kEnemy, simultaneousAngerWindow(state, kEnemy));
    EXPECT_EQ(relation(kEnemy, kUs).anger, calm(50) + 9);
    EXPECT_EQ(relation(kEnemy, kNeighbour).anger, calm(50));
}

// Here the race has neither the setting nor a weight for attack locations, so a colony inside our
// territory changes nothing.
TEST_F(AngerUpdate, EnemyColoniesCountOnlyWhenTheRaceSaysSo) {
    planners.territory = std::vector<SystemId>{kHome};
    colony(planet(kHome), kEnemy);
    update();
    EXPECT_EQ(angerToward(kEnemy), calm(50));
}

// --- Windows. ---

TEST_F(AngerUpdate, TheTurnBasedWindowReadsARecentMark) {
    state.options.simultaneous = false;
    LastPlayerTurn mark;
    mark.set = 1;
    mark.turn = 4;
    mark.battles = 2;
    mark.next_message_id = 9;
    ai::AngerWindow window = ai::turnBasedAngerWindow(state, mark);
    EXPECT_EQ(window.turn, 4);
    EXPECT_EQ(window.battlesSeen, 2);
    EXPECT_EQ(window.firstMessageId, 9);
    EXPECT_TRUE(window.byTurn && window.laterTurns && !window.byDate);

    // With two battles of turn 4 already seen, the third is news. The one of turn 5 counts because
    // later turns are included, and the one of turn 3 is too old.
    for (std::int32_t const turn : {4, 4, 4, 5, 3}) battle(turn, kEnemy);
    ai::AngerContext const context = ai::makeAngerContext(*rules, state, window);
    EXPECT_EQ(context.battleIsNews, (std::vector<std::uint8_t>{0, 0, 1, 1, 0}));

    mark.turn = 3;  // older than the previous turn: start over
    window = ai::turnBasedAngerWindow(state, mark);
    EXPECT_EQ(window.turn, 4);
    EXPECT_EQ(window.battlesSeen, 0);
    EXPECT_EQ(window.firstMessageId, 0);
}

// The window reaches back to turn 4 for events but takes messages dated from turn 5 on. At turn 0
// there is no previous turn, so byTurn is off, and an empire id of -1 gives a first message id of
// 0.
TEST_F(AngerUpdate, TheSimultaneousWindow) {
    us().last_player_turn.next_message_id = 6;
    ai::AngerWindow window = simultaneousAngerWindow(state, kUs);
    EXPECT_EQ(window.turn, 4);
    EXPECT_TRUE(window.byTurn && window.byDate && !window.laterTurns);
    EXPECT_EQ(window.firstDate, 5);
    EXPECT_EQ(window.firstMessageId, 6);
    state.turn = 0;
    window = simultaneousAngerWindow(state, kUs);
    EXPECT_FALSE(window.byTurn);
    EXPECT_EQ(simultaneousAngerWindow(state, EmpireId{-1}).firstMessageId, 0);
    state.next_message_id = 12;
    state.markMessagesSeen(kUs);
    EXPECT_EQ(us().last_player_turn.next_message_id, 12);
}

}  // namespace
}  // namespace vastrel::game::testing
