/*
 * Drives the end-of-game check on small hand-made states and compares its result with figures
 * worked out by hand. Two plain tests feed numbers straight to the share functions; the others go
 * through a fixture that sets conditions, adds ships and treaties, and runs the check for a given
 * turn. The check reads the options, scores and relations, moves the peace counter, and may mark
 * the last turn, name a winner and write to the logs. The state carries over from one check to the
 * next, so the order of calls matters, and table tests restore a saved copy before each case.
 */
#include "score_fixture.h"

#include "game/numbers/extended.h"
#include "game/score/victory.h"
#include "game/turn/turn_context.h"

#include <functional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

// The share tests compare exactly what the x87 extended format computes:
// the platform's long double serves as the oracle.
TEST(VictoryShares, ScoreShareIsTheExtendedProductOfTheRoundedPercent) {
    struct Case {
        std::int64_t x;
        std::int64_t y;
        std::int32_t percent;
        bool reached;
    };
    // Each row asks whether x is at least y times percent / 100. 299 against 200 at 150 needs 300
    // and fails by one, while 9 against 3 at 301 needs 9.03. A y of zero makes the need zero, so 0
    // passes and -1 fails. Negative scores and percents go through the same product: 5 passes
    // against 100 at -10, which needs only -10.
    Case const cases[] = {
        {300, 200, 150, true},  {299, 200, 150, false}, {0, 0, 150, true},      {1, 0, 0, true},
        {-1, 0, 0, false},      {33, 100, 33, true},    {10, 3, 333, true},     {9, 3, 301, false},
        {-300, -200, 150, true}, {5, 100, -10, true},   {7, 7, 100, true},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << " of " << c.y << " at " << c.percent);
        EXPECT_EQ(scoreShareReached(c.x, c.y, c.percent), c.reached);
    }
    // The largest value is 2^53 + 1, which a double cannot hold but the 64-bit significand of the
    // extended format can, so a version computing in double could round it and differ from the
    // oracle.
    std::int64_t const values[] = {0, 1, 3, 7, 33, 99, 100, 101, 299, 300, 1'000'003, 123'456'789'012, 9'007'199'254'740'993};
    std::int32_t const percents[] = {0, 1, 7, 33, 50, 67, 99, 100, 101, 150, 333, 1000};
    for (std::int64_t const x : values) {
        for (std::int64_t const y : values) {
            for (std::int32_t const p : percents) {
                // The percent is divided first and the rounded share is then multiplied by y.
                // Multiplying before dividing would round at another point and could turn an exact
                // tie the other way.
                long double const share = static_cast<long double>(p) / 100.0L;
                bool const oracle = static_cast<long double>(x) >= static_cast<long double>(y) * share;
                // An ASSERT stops at the first mismatch, since one wrong rounding rule could
                // otherwise report many of the 2,028 combinations.
                ASSERT_EQ(scoreShareReached(x, y, p), oracle) << x << " " << y << " " << p;
            }
        }
    }
}

TEST(VictoryShares, TechShareDividesTheWholeProduct) {
    struct Case {
        std::int32_t levels;
        std::int32_t maximum;
        std::int32_t percent;
        bool reached;
    };
    // The fraction of the needed levels has to count. Half of 3 levels is 1.5, so 1 level fails,
    // although an integer division would cut the need to 1 and let it pass. Likewise 67 percent of
    // 3 is 2.01, which 2 levels miss, and 33 percent is 0.99, which 1 level reaches.
    Case const cases[] = {
        {2, 3, 50, true},   {1, 3, 50, false},  {2, 3, 67, false}, {3, 3, 100, true},
        {0, 0, 50, true},   {1, 3, 33, true},   {1, 3, 34, false},
        // m x p overflows 32 bits and stays whole in 64.
        {2'147'483'647, 2'147'483'647, 100, true}, {2'147'483'646, 2'147'483'647, 100, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.levels << " of " << c.maximum << " at " << c.percent);
        EXPECT_EQ(techShareReached(c.levels, c.maximum, c.percent), c.reached);
    }
}

// Three human empires without colonies: a ship adds 1,000 to a score, a
// base 2,990. One tech area, Physics, of three levels.
class Victory : public testing::ScoreFixture {
protected:
    // The tonnages fix the figures the tests count with: 100 tons give 1,000 points and 299 give
    // 2,990. Changing either one shifts the exact boundaries in the cases below, such as 2,990
    // falling ten short of 3,000.
    Victory() {
        useRules([](ruleset::Ruleset& ruleset) {
            ruleset.vehicleSizes[kShipHull].tonnage = 100;
            ruleset.vehicleSizes[kBaseHull].tonnage = 299;
            ruleset.techAreas = {testing::techArea("Physics")};
            ruleset.techAreas[0].maximumLevel = 3;
        });
    }

    // A reference into the current state, fetched anew on each call, so the set-up lambdas edit
    // whatever state is in place when they run.
    VictoryConditions& conditions() { return state.options.victory; }

    // A negative design stands for the fixture's ordinary ship, so only tests that want another
    // hull, such as the base, need to name one.
    void ships(EmpireId owner, int count, std::int32_t design = -1) {
        for (int i = 0; i < count; ++i) ship(owner, design < 0 ? shipDesign : design);
    }

    // Writes only the record that `from` keeps about `to`. The other side's record stays as it
    // was, which lets a test make the two disagree; meetAll() calls this for both directions.
    void relate(EmpireId from, EmpireId to, Treaty treaty, bool contact = true) {
        Relation& relation = empire(from).relations[static_cast<std::size_t>(to.value)];
        relation.treaty = static_cast<std::uint8_t>(treaty);
        relation.contact = contact ? 1 : 0;
    }

    void meetAll(Treaty treaty) {
        for (EmpireId const a : {kUs, kEnemy, kNeighbour}) {
            for (EmpireId const b : {kUs, kEnemy, kNeighbour}) {
                if (a != b) relate(a, b, treaty);
            }
        }
    }

    // Runs the check alone, without the rest of a turn, on a fresh context over the same state.
    // What it changes, such as the peace counter, is there for the next call.
    void check(std::int32_t turn) {
        TurnContext context(*rules, state);
        checkVictory(context, turn);
    }

    // The text of the empire's "Game Over" entries.
    std::vector<std::string> gameOver(EmpireId id) {
        std::vector<std::string> texts;
        // Other entries are passed over, and an empty result means that no end was announced to
        // this empire.
        for (LogEntry const& entry : empire(id).turn_log) {
            if (entry.title == "Game Over") texts.push_back(entry.text);
        }
        return texts;
    }

    static std::string lastTurnText(std::string const& reason) {
        return "This is the last turn: " + reason + ". The Scores window shows the final ranking.";
    }
};

TEST_F(Victory, WithoutConditionsTheGameGoesOnButPeaceIsCounted) {
    ships(kUs, 50);
    meetAll(Treaty::NonAggression);
    // All pairs are at peace, so each of the five checks adds one to the counter, even though no
    // condition asks for peace.
    for (std::int32_t turn = 1; turn <= 5; ++turn) check(turn);
    EXPECT_EQ(state.peaceful_turns, 5);
    EXPECT_EQ(state.last_turn, 0);
    EXPECT_TRUE(state.winner.isNone());

    // One warring pair among the three is enough to drop the counter from 5 to 0; it does not
    // merely stop growing.
    relate(kEnemy, kNeighbour, Treaty::War);
    check(6);
    EXPECT_EQ(state.peaceful_turns, 0);
    EXPECT_TRUE(gameOver(kUs).empty());
}

TEST_F(Victory, ConditionsAndTheirReasons) {
    struct Case {
        char const* name;
        std::function<void()> setUp;
        std::int32_t turn;
        char const* reason;  // null: the game goes on
    };
    std::vector<Case> const cases = {
        {"score reached exactly",
         [this] {
             // Three ships make exactly 3,000, so the comparison has to accept equality. The next
             // case asks for 3,001 with the same ships and must not end the game.
             conditions().score = true;
             conditions().score_value = 3000;
             ships(kEnemy, 3);
         },
         1, "an empire's score has reached 3000"},
        {"score one short",
         [this] {
             conditions().score = true;
             conditions().score_value = 3001;
             ships(kEnemy, 3);
         },
         1, nullptr},
        {"years on entering their turn",
         [this] {
             // A year is ten turns, so 200 turns read as 20.0 years. The condition holds on turn
             // 200 itself, while the following case shows that turn 199 is too early.
             conditions().years = true;
             conditions().years_turns = 200;
         },
         200, "20.0 years have passed"},
        {"years a turn early",
         [this] {
             conditions().years = true;
             conditions().years_turns = 200;
         },
         199, nullptr},
        {"percent of second: 3,000 against 2,000 at 150",
         [this] {
             // The best score is set against the second best: 3,000 is exactly 150% of 2,000. The
             // other two are tied at 2,000, and their sum plays no part.
             conditions().percent_of_second = true;
             conditions().percent_of_second_value = 150;
             ships(kUs, 2);
             ships(kEnemy, 3);
             ships(kNeighbour, 2);
         },
         1, "an empire has 150% of every other empire's score"},
        {"percent of second: 2,990 against 2,000 at 150",
         [this] {
             // The base gives 2,990 against the enemy's 2,000, which would need 3,000, so the
             // leader is ten points short.
             conditions().percent_of_second = true;
             conditions().percent_of_second_value = 150;
             ships(kUs, 1, baseDesign);
             ships(kEnemy, 2);
             ships(kNeighbour, 1);
         },
         1, nullptr},
        {"percent of second: one living empire",
         [this] {
             // The percentage is left at its preset value, which the reason shows as 300. With
             // both rivals fallen, the last empire meets the condition even with a score of 0.
             conditions().percent_of_second = true;
             empire(kEnemy).alive = 0;
             empire(kNeighbour).alive = 0;
         },
         1, "an empire has 300% of every other empire's score"},
        {"percent of second not met holds back a score reached",
         [this] {
             // Both leaders have 2,000 and would need 3,000. The score of 1,000 and the single
             // turn are both reached, but while this condition is on and unmet, neither of them
             // may end the game.
             conditions().percent_of_second = true;
             conditions().percent_of_second_value = 150;
             conditions().score = true;
             conditions().score_value = 1000;
             conditions().years = true;
             conditions().years_turns = 1;
             ships(kUs, 2);
             ships(kEnemy, 2);
         },
         1, nullptr},
        {"percent of second met comes before the score reached",
         [this] {
             // Here 3,000 against nothing meets the preset 300%, and the score of 1,000 is reached
             // too. Only one reason is announced, and this one takes precedence.
             conditions().percent_of_second = true;
             conditions().score = true;
             conditions().score_value = 1000;
             ships(kUs, 3);
         },
         1, "an empire has 300% of every other empire's score"},
        {"tech percent",
         [this] {
             // Two of three levels pass, as half of three is 1.5. The next case has one level and
             // fails. A single empire reaching the share is enough.
             conditions().tech_percent = true;
             conditions().tech_percent_value = 50;
             empire(kNeighbour).research.tech_levels = {2};
         },
         1, "an empire has researched 50% of its technology"},
        {"tech percent short",
         [this] {
             conditions().tech_percent = true;
             conditions().tech_percent_value = 50;
             empire(kNeighbour).research.tech_levels = {1};
         },
         1, nullptr},
        {"peace of no turns is met at once, even at war",
         [this] {
             // No treaties are made, so the counter stands at 0 after the check, and 0 is at least
             // 0. The condition compares the counter and does not ask for peace by itself.
             conditions().peace = true;
             conditions().peace_turns = 0;
         },
         1, "the quadrant has been at peace for 0.0 years"},
        {"peace of negative turns",
         [this] {
             // A negative target is passed by any counter from 0 up, and the text keeps the sign:
             // -3 turns read as -0.3 years.
             conditions().peace = true;
             conditions().peace_turns = -3;
         },
         1, "the quadrant has been at peace for -0.3 years"},
        {"peace after its turns",
         [this] {
             // The check counts the current turn before it compares, so 14 becomes 15 and meets
             // the target. Starting from 13, as in the next case, it gets to 14 and falls short.
             conditions().peace = true;
             conditions().peace_turns = 15;
             state.peaceful_turns = 14;
             meetAll(Treaty::Partnership);
         },
         1, "the quadrant has been at peace for 1.5 years"},
        {"peace a turn short",
         [this] {
             conditions().peace = true;
             conditions().peace_turns = 15;
             state.peaceful_turns = 13;
             meetAll(Treaty::Partnership);
         },
         1, nullptr},
    };
    // Taken after the fixture is built and before any case runs. Restoring it keeps one case's
    // ships, options and last-turn mark out of the next.
    GameState const pristine = state;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        state = pristine;
        c.setUp();
        check(c.turn);
        // last_turn is a mark and not a turn number: it is 1 in the case that ends on turn 200 as
        // well.
        EXPECT_EQ(state.last_turn, c.reason != nullptr ? 1 : 0);
        std::vector<std::string> const expected =
            c.reason != nullptr ? std::vector<std::string>{lastTurnText(c.reason)} : std::vector<std::string>{};
        EXPECT_EQ(gameOver(kUs), expected);
        if (c.reason != nullptr) {
            // The history holds the bare reason behind its own prefix, without the sentence about
            // the Scores window that the log entry carries.
            EXPECT_EQ(empire(kUs).history.back().text, std::string{"The game ended: "} + c.reason);
        }
    }
}

TEST_F(Victory, TheDelayFreezesEverything) {
    conditions().delay = true;
    conditions().delay_turns = 100;
    conditions().years = true;
    conditions().years_turns = 10;
    meetAll(Treaty::NonAggression);
    // Starting from 7 tells a frozen counter apart from one that is reset or moved: turn 99 must
    // leave it at 7 both in peace and, further on, in war.
    state.peaceful_turns = 7;
    check(99);
    EXPECT_EQ(state.peaceful_turns, 7);
    EXPECT_EQ(state.last_turn, 0);
    meetAll(Treaty::War);
    check(99);
    EXPECT_EQ(state.peaceful_turns, 7);

    meetAll(Treaty::NonAggression);
    // The delay ends on turn 100 itself. The counter goes from 7 to 8, and the ten-turn year
    // limit, passed long before, ends the game at once.
    check(100);
    EXPECT_EQ(state.peaceful_turns, 8);
    EXPECT_EQ(state.last_turn, 1);
}

TEST_F(Victory, PeaceNeedsContactFromTheLowerIdAndATreatyOfNonAggressionOrBetter) {
    meetAll(Treaty::NonAggression);
    EXPECT_TRUE(state.quadrantAtPeace());

    // The treaty is still good, but without contact the pair does not count as being at peace.
    relate(kUs, kEnemy, Treaty::NonAggression, false);  // never met
    EXPECT_FALSE(state.quadrantAtPeace());
    check(1);
    EXPECT_EQ(state.peaceful_turns, 0);

    // Only the lower id's side is read.
    meetAll(Treaty::NonAggression);
    // The higher id claims war and no contact, and the answer stays true, because the pair is
    // judged by what kUs records about kEnemy.
    relate(kEnemy, kUs, Treaty::War, false);
    EXPECT_TRUE(state.quadrantAtPeace());

    meetAll(Treaty::Subjugation);
    EXPECT_TRUE(state.quadrantAtPeace());
    // This time the lower id of the pair holds the record, so the missing treaty breaks the peace.
    relate(kEnemy, kNeighbour, Treaty::None);
    EXPECT_FALSE(state.quadrantAtPeace());
    // A fallen empire's wars no longer count.
    empire(kNeighbour).alive = 0;
    EXPECT_TRUE(state.quadrantAtPeace());
    // Nor do relations a damaged record lacks toward a fallen empire.
    empire(kUs).relations.resize(2);
    EXPECT_TRUE(state.quadrantAtPeace());
}

TEST_F(Victory, TheWinnerIsTheBestOrdinaryEmpireTheLowerIdAtATie) {
    conditions().years = true;
    conditions().years_turns = 1;
    // With 9,000 points this empire leads by far, which shows that a neutral one is left out of
    // the choice. The other two tie at 2,000, and the lower id wins.
    empire(kUs).kind = kEmpireNeutral;
    ships(kUs, 9);  // neutral: never the winner
    ships(kEnemy, 2);
    ships(kNeighbour, 2);
    check(1);
    EXPECT_EQ(state.winner, kEnemy);

    // With only neutral empires left the game still ends, without a winner.
    state.last_turn = 0;
    empire(kUs).kind = kEmpireHuman;
    // The kind is human again, so this flag alone has to rule the empire out. The winner named by
    // the first check must be replaced by none.
    empire(kUs).neutral = 1;
    empire(kEnemy).alive = 0;
    empire(kNeighbour).alive = 0;
    check(1);
    EXPECT_EQ(state.last_turn, 1);
    EXPECT_TRUE(state.winner.isNone());
}

TEST_F(Victory, EveryEmpireIsToldTheFallenToo) {
    conditions().years = true;
    conditions().years_turns = 1;
    // The fallen empire must still get its log entry and its history line, just like the living
    // ones.
    empire(kEnemy).alive = 0;
    check(1);
    for (EmpireId const id : {kUs, kEnemy, kNeighbour}) {
        SCOPED_TRACE(id.value);
        ASSERT_EQ(empire(id).turn_log.size(), 1U);
        LogEntry const& entry = empire(id).turn_log[0];
        EXPECT_EQ(entry.title, "Game Over");
        EXPECT_EQ(entry.text, lastTurnText("0.1 years have passed"));
        EXPECT_EQ(entry.category, static_cast<std::uint8_t>(LogCategory::Miscellaneous));
        EXPECT_EQ(entry.go_to, kGoToNone);
        EXPECT_FALSE(entry.location.has_value());
        EXPECT_TRUE(entry.subject.empty());
        ASSERT_EQ(empire(id).history.size(), 1U);
        EXPECT_TRUE(empire(id).history[0].other_empire.isNone());
        EXPECT_EQ(empire(id).history[0].text, "The game ended: 0.1 years have passed");
    }
    // Both living empires have a score of 0, so the tie goes to the lower id.
    EXPECT_EQ(state.winner, kUs);
}

TEST_F(Victory, ALastTurnOnlyCountsPeaceAndAFinishedGameNothing) {
    conditions().years = true;
    conditions().years_turns = 1;
    meetAll(Treaty::NonAggression);
    check(1);
    ASSERT_EQ(state.last_turn, 1);
    check(2);  // a second announcement would be wrong
    EXPECT_EQ(gameOver(kUs).size(), 1U);
    EXPECT_EQ(state.peaceful_turns, 2);

    state.game_over = 1;
    // The whole state is compared, so a finished game may not even move its peace counter, which a
    // mere last turn still does.
    GameState const before = state;
    check(3);
    EXPECT_EQ(state, before);

    // Over without a last turn (a rules mod ended it): still nothing.
    state.last_turn = 0;
    conditions().score = true;
    // A target of 0 is met by every empire here, so only the game-over mark can hold the ending
    // back once last_turn is cleared.
    conditions().score_value = 0;
    GameState const ended = state;
    check(4);
    EXPECT_EQ(state, ended);
}

TEST_F(Victory, NoLivingEmpireEndsNothing) {
    conditions().years = true;
    conditions().years_turns = 1;
    for (EmpireId const id : {kUs, kEnemy, kNeighbour}) empire(id).alive = 0;
    // The year limit is reached, yet without a living empire no last turn is marked.
    check(1);
    EXPECT_EQ(state.last_turn, 0);
    EXPECT_EQ(state.peaceful_turns, 1);  // no pair to break the peace
}

// The query the Victory Conditions window reads, checked against the turn
// itself: whatever it marks, the turn ends exactly when it says so.
TEST_F(Victory, TheStandingMarksWhatEndsTheTurn) {
    using Marks = std::vector<EmpireId>;
    struct Case {
        char const* name;
        std::function<void()> setUp;
        std::int32_t turn;
        // The three lists name the empires that meet each condition by itself. An empire can be
        // listed while `ends` is false, because the delay or an unmet percent of second holds the
        // ending back.
        Marks score;
        Marks percentOfSecond;
        Marks tech;
        bool years;
        bool peace;
        bool ends;
    };
    auto const percentOn = [this](std::int32_t value) {
        conditions().percent_of_second = true;
        conditions().percent_of_second_value = value;
    };
    std::vector<Case> const cases = {
        {"nothing on", [this] { ships(kUs, 5); }, 1, {}, {}, {}, false, false, false},
        {"score reached by one",
         [this] {
             conditions().score = true;
             conditions().score_value = 3000;
             ships(kEnemy, 3);
             ships(kUs, 2);
         },
         1, {kEnemy}, {}, {}, false, false, true},
        {"score one short",
         [this] {
             conditions().score = true;
             conditions().score_value = 3001;
             ships(kEnemy, 3);
         },
         1, {}, {}, {}, false, false, false},
        {"years reached",
         [this] {
             conditions().years = true;
             conditions().years_turns = 20;
         },
         20, {}, {}, {}, true, false, true},
        {"years a turn early",
         [this] {
             conditions().years = true;
             conditions().years_turns = 20;
         },
         19, {}, {}, {}, false, false, false},
        {"percent of second met",
         [this, percentOn] {
             percentOn(150);
             ships(kUs, 3);
             ships(kEnemy, 2);
             ships(kNeighbour, 2);
         },
         1, {}, {kUs}, {}, false, false, true},
        {"percent of second short",
         [this, percentOn] {
             percentOn(150);
             ships(kUs, 2);
             ships(kEnemy, 2);
         },
         1, {}, {}, {}, false, false, false},
        {"tech reached",
         [this] {
             conditions().tech_percent = true;
             conditions().tech_percent_value = 50;
             empire(kNeighbour).research.tech_levels = {2};
         },
         1, {}, {}, {kNeighbour}, false, false, true},
        {"peace reached as the turn counts it",
         [this] {
             conditions().peace = true;
             conditions().peace_turns = 15;
             // The check raises 14 to 15 before the standing is taken, so the standing sees the
             // target reached.
             state.peaceful_turns = 14;
             meetAll(Treaty::Partnership);
         },
         1, {}, {}, {}, false, true, true},
        {"peace broken",
         [this] {
             conditions().peace = true;
             conditions().peace_turns = 15;
             // No treaties are made here, so the check drops the counter from 14 to 0 and the
             // peace mark stays off.
             state.peaceful_turns = 14;
         },
         1, {}, {}, {}, false, false, false},
        {"no victory before holds a met score back",
         [this] {
             // Turn 9 lies before the delay of 10. All three empires meet a score of 0 and are
             // marked, but the turn does not end.
             conditions().delay = true;
             conditions().delay_turns = 10;
             conditions().score = true;
             conditions().score_value = 0;
         },
         9, {kUs, kEnemy, kNeighbour}, {}, {}, false, false, false},
        {"percent of second on holds a met score back",
         [this, percentOn] {
             percentOn(150);
             conditions().score = true;
             conditions().score_value = 1000;
             ships(kUs, 2);
             ships(kEnemy, 2);
         },
         1, {kUs, kEnemy}, {}, {}, false, false, false},
        {"percent of second on holds passed years back",
         [this, percentOn] {
             percentOn(150);
             conditions().years = true;
             conditions().years_turns = 1;
             ships(kUs, 2);
             ships(kEnemy, 2);
         },
         1, {}, {}, {}, true, false, false},
        {"percent of second on lets tech end the turn",
         [this, percentOn] {
             // The leader has 3,000 against 2,400, which is 125% and short of 150. That holds back
             // score and years, as the cases above show, but not tech, so the enemy's two levels
             // end the turn.
             percentOn(150);
             conditions().tech_percent = true;
             conditions().tech_percent_value = 50;
             empire(kEnemy).research.tech_levels = {2};
             ships(kUs, 3);  // 3,000 against the enemy's 2,400
             ships(kEnemy, 2);
         },
         1, {}, {}, {kEnemy}, false, false, true},
        {"percent of second on with a score and a leader",
         [this, percentOn] {
             percentOn(150);
             conditions().score = true;
             conditions().score_value = 3000;
             ships(kNeighbour, 3);
         },
         1, {kNeighbour}, {kNeighbour}, {}, false, false, true},
    };
    // Takes a pointer to the member to test, so one helper serves all three marks. The ids come
    // out in the order of the standing's list, and the expected lists must follow it.
    auto const marked = [](VictoryStanding const& standing, bool EmpireStanding::*met) {
        Marks ids;
        for (EmpireStanding const& each : standing.empires) {
            if (each.*met) ids.push_back(each.empire);
        }
        return ids;
    };
    GameState const pristine = state;
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        state = pristine;
        c.setUp();
        check(c.turn);
        // The turn moved the peace counter first; last_turn is not read.
        VictoryStanding const standing = victoryStanding(*rules, state, c.turn);
        EXPECT_EQ(marked(standing, &EmpireStanding::score_met), c.score);
        EXPECT_EQ(marked(standing, &EmpireStanding::percent_of_second_met), c.percentOfSecond);
        EXPECT_EQ(marked(standing, &EmpireStanding::tech_met), c.tech);
        EXPECT_EQ(standing.years_met, c.years);
        EXPECT_EQ(standing.peace_met, c.peace);
        EXPECT_EQ(standing.ends(state), c.ends);
        // Ties the query to the turn: the end that `ends` reports must match the mark the check
        // left in the same state.
        EXPECT_EQ(state.last_turn, c.ends ? 1 : 0);
    }
}

TEST_F(Victory, TheStandingsFigures) {
    ships(kUs, 3);
    ships(kEnemy, 2);
    empire(kEnemy).research.tech_levels = {2};
    empire(kNeighbour).alive = 0;
    VictoryStanding standing = victoryStanding(*rules, state, 1);
    ASSERT_EQ(standing.empires.size(), 2U);
    // A fallen empire has no entry at all, so find() gives null and callers have to test for it.
    EXPECT_EQ(standing.find(kNeighbour), nullptr);
    EmpireStanding const& us = *standing.find(kUs);
    EXPECT_EQ(us.score, 3000);
    EXPECT_TRUE(us.hasOther);
    EXPECT_EQ(us.bestOther, 2400);  // the two tech levels count 400
    // 3,000 / 2,400 is 125%, and seen from the enemy's side 2,400 / 3,000 is 80%.
    EXPECT_EQ(us.percentOfBestOther, 125);
    EmpireStanding const& enemy = *standing.find(kEnemy);
    EXPECT_EQ(enemy.percentOfBestOther, 80);
    EXPECT_EQ(enemy.levels, 2);
    EXPECT_EQ(enemy.maximum, 3);

    // Alone with a positive score: 999; alone without one: 0.
    empire(kEnemy).alive = 0;
    // The references taken above are not used past this point, as the assignment replaces the
    // standing they were read from.
    standing = victoryStanding(*rules, state, 1);
    ASSERT_EQ(standing.empires.size(), 1U);
    EXPECT_FALSE(standing.empires[0].hasOther);
    EXPECT_EQ(standing.empires[0].percentOfBestOther, 999);
    empire(kUs).alive = 0;
    empire(kNeighbour).alive = 1;
    standing = victoryStanding(*rules, state, 1);
    ASSERT_EQ(standing.empires.size(), 1U);
    EXPECT_EQ(standing.empires[0].score, 0);
    EXPECT_EQ(standing.empires[0].percentOfBestOther, 0);
}

}  // namespace
}  // namespace vastrel::game
