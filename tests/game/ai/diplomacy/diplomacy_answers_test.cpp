// The diplomacy planner's answers to received messages, one type of message
// at a time, with the draws each answer makes predicted on a copy of the
// generator.

#include "../politics_fixture.h"

#include <gtest/gtest.h>

#include <limits>

namespace vastrel::game::testing {
namespace {

// Puts one received message at a time before the diplomacy planner and checks what it leaves
// behind. A test sets relations, scores and rules, stores a message with receive(), then calls
// answered(), which runs the planner on the newest message, keeps its return value in `result` and
// hands back the context. The reply is read from that context in two forms: an AnswerMessage
// command that accepts or refuses, or a message of our own such as a counter-offer, a gift or
// plain words. Where chance matters, a second generator with the same seed repeats the expected
// draws and must end equal to the context's.
constexpr std::uint8_t level(Treaty treaty) { return static_cast<std::uint8_t>(treaty); }

class DiplomacyAnswers : public PoliticsFixture {
protected:
    // Runs before each test body, so a test that needs a colder relation overwrites these fields
    // afterwards. With them in place, a refusal of the neighbour has to come from what the test
    // itself changed.
    DiplomacyAnswers() {
        // The neighbour is a friend we would sign anything with.
        Relation& toward = relation(kUs, kNeighbour);
        toward.turns_since_war = 999;
        toward.memory_counter = 100;
        toward.anger = 0;
    }

    // Answers the newest received message on a fresh context, drawing from
    // `seed` when given.
    ai::AiContext answered(std::optional<std::uint64_t> seed = std::nullopt, bool forMinisters = false) {
        // The seed has to be in the context before the planner runs, since the planner draws from
        // this context's generator. The context is returned so that tests can read both the
        // commands and the generator's final state.
        ai::AiContext c = context(forMinisters);
        if (seed) c.random = Random::fromSeed(*seed);
        ai::DiplomacyPlanner planner(c);
        // Takes whichever message was stored last, so the message under test must be the latest
        // one added to the state.
        result = planner.answerMessage(state.messages.back());
        return c;
    }

    // Gives the text of a lone answer. No answer, or more than one, gives "?", which keeps that
    // case apart from a single answer with empty text.
    static std::string only(std::vector<cmd::AnswerMessage> const& answers) {
        return answers.size() == 1 ? answers[0].text : std::string{"?"};
    }

    // The planner's return value from the latest answered() call, overwritten by the next one. It
    // is true for a counter-offer or a reply in words as well as for an acceptance, and false when
    // the planner leaves the message alone.
    bool result = false;
};

TEST_F(DiplomacyAnswers, NewsThatAsksNothingIsLeftUnanswered) {
    // None of these types calls for a reply, so the planner must return false and also leave the
    // command list empty.
    for (std::uint8_t const type : {kMessageGeneral, kMessageAcceptDemand, kMessageRefuseDemand, std::uint8_t{35}}) {
        receive(kNeighbour, type);
        ai::AiContext const c = answered();
        EXPECT_FALSE(result);
        EXPECT_TRUE(c.commands.empty());
    }
}

TEST_F(DiplomacyAnswers, AnAcceptableTreatyIsAcceptedInTheRacesWords) {
    speech("Send Accept Treaty", {"We sign the [%ProposedTreatyName]."});
    // receive() returns a reference to the stored message, so fields set through it are what
    // answered() will read.
    receive(kNeighbour, kMessageProposeTreaty).treaty = level(Treaty::TradeAlliance);
    ai::AiContext const c = answered();
    EXPECT_TRUE(result);
    std::vector<cmd::AnswerMessage> const answers = submitted<cmd::AnswerMessage>(c);
    ASSERT_EQ(answers.size(), 1U);
    EXPECT_TRUE(answers[0].accept);
    EXPECT_TRUE(answers[0].minister);
    EXPECT_EQ(answers[0].message, static_cast<std::uint32_t>(state.messages.back().id));
    // The placeholder in the speech line must be replaced by the name of the treaty proposed, here
    // the trade alliance.
    EXPECT_EQ(answers[0].text, "We sign the Trade Alliance.");
}

TEST_F(DiplomacyAnswers, APartnershipIsCounteredOneTimeInFourWithAMilitaryAlliance) {
    // Puts the proposed partnership above the highest treaty we may sign, so it cannot be
    // accepted. The counter-offer then names this highest treaty instead.
    data.politics.highestAllowedTreaty = Treaty::MilitaryAlliance;
    receive(kNeighbour, kMessageProposeTreaty).treaty = level(Treaty::Partnership);
    std::int32_t counters = 0;
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
        Random expected = Random::fromSeed(seed);
        // Draws run from 0 to 99, so 0 to 24 mean a counter-offer: 25 cases in 100. A draw of 24
        // counters and a draw of 25 refuses.
        bool const counter = expected.below(100) < 25;
        ai::AiContext const c = answered(seed);
        EXPECT_TRUE(result);
        // Equal generators show that exactly one draw was made, whether the proposal was countered
        // or refused. An extra draw in the planner would break this even if the reply stayed the
        // same.
        EXPECT_EQ(c.random, expected);
        std::vector<Message> const messages = sent(c);
        if (counter) {
            ++counters;
            ASSERT_EQ(messages.size(), 1U);
            EXPECT_EQ(messages[0].type, kMessageCounterTreaty);
            EXPECT_EQ(messages[0].treaty, level(Treaty::MilitaryAlliance));
            EXPECT_EQ(messages[0].in_reply_to, state.messages.back().id);
            // The counter-offer takes the place of the answer; sending both would reply to the
            // proposal twice.
            EXPECT_TRUE(submitted<cmd::AnswerMessage>(c).empty());
        } else {
            EXPECT_TRUE(messages.empty());
            std::vector<cmd::AnswerMessage> const answers = submitted<cmd::AnswerMessage>(c);
            ASSERT_EQ(answers.size(), 1U);
            EXPECT_FALSE(answers[0].accept);
        }
    }
    // Both outcomes must turn up among the forty seeds, or the loop would have tested one branch
    // alone.
    EXPECT_GT(counters, 0);
    EXPECT_LT(counters, 40);
}

TEST_F(DiplomacyAnswers, AFailedNonAggressionIsNeverCountered) {
    relation(kUs, kNeighbour).turns_since_war = 3;  // too soon for any treaty
    receive(kNeighbour, kMessageProposeTreaty).treaty = level(Treaty::NonAggression);
    // Twenty seeds make a lucky pass unlikely: if a counter-offer still came one time in four, all
    // twenty would miss it with a chance of about 0.3 percent.
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        ai::AiContext const c = answered(seed);
        EXPECT_TRUE(sent(c).empty());
        std::vector<cmd::AnswerMessage> const answers = submitted<cmd::AnswerMessage>(c);
        ASSERT_EQ(answers.size(), 1U);
        EXPECT_FALSE(answers[0].accept);
    }
}

TEST_F(DiplomacyAnswers, ASubjectAnswersNoProposal) {
    // The treaty that binds us is with the enemy, while the proposal comes from the neighbour.
    // Being a subject therefore silences us towards third parties too, without even a refusal.
    setTreaty(kUs, kEnemy, Treaty::Subjugation);
    receive(kNeighbour, kMessageProposeTreaty).treaty = level(Treaty::TradeAlliance);
    ai::AiContext const c = answered();
    EXPECT_FALSE(result);
    EXPECT_TRUE(c.commands.empty());
}

TEST_F(DiplomacyAnswers, ATradeOfAThousandUnitsForAStarChartIsRefusedUnlessNothingIsAsked) {
    MessageItem chart = itemOf(kItemStarChart);
    chart.system = kAway.value;
    // The same exchange is judged twice: at 95 percent a thousand units do not pay for the chart,
    // while at 0 percent no return is required and it passes. Each pass stores a new message, so
    // the planner reads the newest offer.
    for (std::int32_t const percent : {95, 0}) {
        data.politics.acceptTradePercent[0] = percent;
        Message& offer = receive(kNeighbour, kMessageProposeTrade);
        offer.offer = {resources(1000)};
        offer.request = {chart};
        ai::AiContext const c = answered();
        std::vector<cmd::AnswerMessage> const answers = submitted<cmd::AnswerMessage>(c);
        ASSERT_EQ(answers.size(), 1U);
        EXPECT_EQ(answers[0].accept, percent == 0);
        EXPECT_EQ(answers[0].text, percent == 0 ? "The exchange is acceptable." : "The exchange is not acceptable.");
    }
}

TEST_F(DiplomacyAnswers, AnOpenRequestIsCounteredWithOurChoiceHalfTheTime) {
    // Leaves technology 0 as the one we can give. With a single candidate there is nothing to
    // choose by chance, so the draw below is the only one.
    us().research.tech_levels = {1, 0};
    Message& offer = receive(kNeighbour, kMessageProposeTrade);
    offer.offer = {resources(5'000'000)};
    offer.request = {itemOf(kItemTechnology)};
    // A technology of -1 leaves the choice to us. It has to be filled in before the trade can go
    // back as a counter-offer.
    offer.request[0].tech = -1;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        Random expected = Random::fromSeed(seed);
        // Values 0 to 49 counter, which is 50 of the 100 possible draws; 50 already refuses.
        bool const counter = expected.below(100) <= 49;
        ai::AiContext const c = answered(seed);
        EXPECT_EQ(c.random, expected);
        std::vector<Message> const messages = sent(c);
        if (counter) {
            ASSERT_EQ(messages.size(), 1U);
            EXPECT_EQ(messages[0].type, kMessageCounterTrade);
            ASSERT_EQ(messages[0].offer.size(), 1U);
            EXPECT_EQ(messages[0].offer[0].tech, 0);
            // The sides swap because we are now the sender: our technology becomes the offer, and
            // what they offered becomes our request.
            EXPECT_EQ(messages[0].request, state.messages.back().offer);
        } else {
            EXPECT_TRUE(messages.empty());
            EXPECT_FALSE(only(submitted<cmd::AnswerMessage>(c)).empty());
        }
    }
    // Nothing to fill it with: refused without a draw.
    us().research.tech_levels = {};
    ai::AiContext const c = answered(7);
    EXPECT_EQ(c.random, Random::fromSeed(7));
    ASSERT_EQ(submitted<cmd::AnswerMessage>(c).size(), 1U);
    EXPECT_FALSE(submitted<cmd::AnswerMessage>(c)[0].accept);
}

TEST_F(DiplomacyAnswers, GiftsAndTributesAreTakenUnlessWeAreTooAngry) {
    struct Case {
        std::uint8_t type;
        std::int32_t anger;
        bool accepted;
        std::string text;
    };
    // The gift cases sit on both sides of the limit: anger 85 still accepts and 86 refuses. The
    // tribute cases stay well away from any limit and mainly check that tribute has words of its
    // own.
    Case const cases[] = {
        {kMessageGift, 85, true, "Us thanks you for the gift."},
        {kMessageGift, 86, false, "Us wants nothing from you."},
        {kMessageTribute, 0, true, "Your tribute is noted."},
        {kMessageTribute, 90, false, "Keep your tribute."},
    };
    for (Case const& one : cases) {
        relation(kUs, kNeighbour).anger = one.anger;
        receive(kNeighbour, one.type).offer = {resources(1000)};
        ai::AiContext const c = answered();
        std::vector<cmd::AnswerMessage> const answers = submitted<cmd::AnswerMessage>(c);
        ASSERT_EQ(answers.size(), 1U);
        EXPECT_EQ(answers[0].accept, one.accepted);
        EXPECT_EQ(answers[0].text, one.text);
    }
}

TEST_F(DiplomacyAnswers, AGiftWithAnUnacceptableTreatyIsRefused) {
    // Partnership lies above this limit. Anger is still 0 from the constructor, so a plain gift
    // would be taken and the refusal comes from the treaty inside it.
    data.politics.highestAllowedTreaty = Treaty::TradeAlliance;
    MessageItem treaty = itemOf(kItemTreaty);
    treaty.treaty = level(Treaty::Partnership);
    receive(kNeighbour, kMessageGift).offer = {treaty};
    ai::AiContext const c = answered();
    ASSERT_EQ(submitted<cmd::AnswerMessage>(c).size(), 1U);
    EXPECT_FALSE(submitted<cmd::AnswerMessage>(c)[0].accept);
}

TEST_F(DiplomacyAnswers, TeamMatesAreAgreedWithAndTheOtherTeamRefused) {
    state.options.team_mode = true;
    // In team mode the computer empires stand against the humans. Making this empire human puts
    // the enemy on the other side and leaves the neighbour as our team mate.
    state.empires[1].kind = kEmpireHuman;
    relation(kUs, kNeighbour).turns_since_war = 0;  // no bar for a team mate
    // Well past the anger of 85 at which gifts are still taken, so acceptance here can come only
    // from being on one team.
    relation(kUs, kNeighbour).anger = 100;
    std::uint8_t const types[] = {kMessageProposeTreaty, kMessageProposeTrade, kMessageGift, kMessageTribute};
    for (EmpireId const sender : {kNeighbour, kEnemy}) {
        for (std::uint8_t const type : types) {
            Message& message = receive(sender, type);
            // Treaty, offer and request are filled in for all four types, so one loop body serves
            // them all.
            message.treaty = level(Treaty::Partnership);
            message.offer = {resources(1)};
            MessageItem chart = itemOf(kItemStarChart);
            chart.system = kAway.value;
            message.request = {chart};
            ai::AiContext const c = answered();
            std::vector<cmd::AnswerMessage> const answers = submitted<cmd::AnswerMessage>(c);
            // The type is a byte and would print as a character; the conversion makes a failure
            // show its number.
            ASSERT_EQ(answers.size(), 1U) << int{type};
            EXPECT_EQ(answers[0].accept, sender == kNeighbour) << int{type};
        }
    }
}

TEST_F(DiplomacyAnswers, AGiftDemandedByTheWeakerIsRefusedInWordsOrNotAtAll) {
    speech("Response Friend Want a gift", {"Not from us, [%TargetEmpireName]."});
    // Scores are listed as ours, the enemy's, the neighbour's. The neighbour has 149 against our
    // 100, which is 149 percent and one short of enough.
    scores = {100, 100, 149};  // below the 150 percent a gift needs
    receive(kNeighbour, kMessageDemandGift).request = {resources(1000)};
    ai::AiContext c = answered();
    EXPECT_TRUE(result);
    std::vector<Message> const replies = sent(c);
    ASSERT_EQ(replies.size(), 1U);
    EXPECT_EQ(replies[0].type, kMessageGeneral);
    EXPECT_EQ(replies[0].in_reply_to, state.messages.back().id);
    EXPECT_EQ(replies[0].to_empire, kNeighbour);
    EXPECT_EQ(replies[0].text, "Not from us, Neighbours.");

    // With no words left for this case there is nothing to send, so the same demand now yields no
    // message and a false result.
    silence("Response Friend Want a gift");
    c = answered();
    EXPECT_FALSE(result);
    EXPECT_TRUE(c.commands.empty());
}

TEST_F(DiplomacyAnswers, ASmallAllowanceGivesOnlyTheOpenTechnology) {
    us().research.tech_levels = {1, 0};
    us().stored = Resources{};
    ObjectId const outpost = planet(kAway);
    colony(outpost, kUs);
    scores = {100, 100, 200};  // allowance 5 + 100 × 1 = 105, below the technology's 1,000
    Message& demand = receive(kNeighbour, kMessageDemandGift);
    demand.request = {itemOf(kItemTechnology), itemOf(kItemPlanet)};
    // -1 leaves the choice of technology and of planet to us. We have one of each, so both picks
    // are settled without a draw.
    demand.request[0].tech = -1;
    demand.request[1].planet = -1;
    Random const seed = Random::fromSeed(3);
    ai::AiContext const c = answered(3);
    EXPECT_EQ(c.random, seed);  // one candidate each: nothing drawn
    std::vector<Message> const gifts = sent(c);
    ASSERT_EQ(gifts.size(), 1U);
    EXPECT_EQ(gifts[0].type, kMessageGift);
    // The technology goes through although it is worth more than the whole allowance, but the
    // planet after it is held back.
    ASSERT_EQ(gifts[0].offer.size(), 1U);
    EXPECT_EQ(gifts[0].offer[0].kind, kItemTechnology);
    EXPECT_EQ(gifts[0].offer[0].tech, 0);
    EXPECT_TRUE(gifts[0].request.empty());

    // With a larger allowance the planet follows.
    data.politics.valuePerGreaterScore[0][0] = 20;
    // The neighbour's score is 100 percent above ours, so the allowance becomes 5 + 100 × 20 =
    // 2,005. After the technology's 1,000 there is 1,005 left, and the planet is given too.
    ai::AiContext const generous = answered(3);
    ASSERT_EQ(sent(generous).size(), 1U);
    EXPECT_EQ(sent(generous)[0].offer.size(), 2U);
}

TEST_F(DiplomacyAnswers, AHugeAllowanceSaturates) {
    data.politics.valueBase[1][0] = std::numeric_limits<std::int32_t>::max();
    data.politics.valuePerGreaterScore[1][0] = std::numeric_limits<std::int32_t>::max();
    // Our score of 1 against the largest 64-bit value makes the percentage, and its product with
    // the rate, far too big for the type. The sum must stop at the maximum; a wrapped negative
    // allowance would hold items back.
    scores = {1, 100, std::numeric_limits<std::int64_t>::max()};
    // The three requests add up to 1,000 + 2,000 + 2,000 = 5,000, exactly what we have stored, so
    // the stock does not cut the tribute short.
    us().stored = Resources{5000, 0, 0};
    receive(kNeighbour, kMessageDemandTribute).request = {resources(1000), resources(2000), resources(2000)};
    ai::AiContext const c = answered();
    std::vector<Message> const tributes = sent(c);
    ASSERT_EQ(tributes.size(), 1U);
    EXPECT_EQ(tributes[0].type, kMessageTribute);
    EXPECT_EQ(tributes[0].offer.size(), 3U);
}

TEST_F(DiplomacyAnswers, TeamMatesSurrenderToEachOther) {
    state.options.team_mode = true;
    // No empire has been made human here, so the enemy counts as a team mate and its demand is
    // met.
    receive(kEnemy, kMessageDemandSurrender);
    ai::AiContext c = answered();
    std::vector<Message> messages = sent(c);
    ASSERT_EQ(messages.size(), 1U);
    EXPECT_EQ(messages[0].type, kMessageSurrender);
    EXPECT_EQ(messages[0].in_reply_to, state.messages.back().id);

    // The game option outranks the team rule: the same demand from the same team mate now gets no
    // reply at all.
    state.options.allow_surrender = false;
    c = answered();
    EXPECT_FALSE(result);
    EXPECT_TRUE(c.commands.empty());
}

TEST_F(DiplomacyAnswers, AHumanEmpiresMinisterNeverSurrenders) {
    us().kind = kEmpireHuman;
    us().minister_areas = kAllMinisterAreas;
    // Everything leans towards giving in: a hopeless score, and below a rule that accepts from
    // enemies at 0 percent. The refusal must therefore come from the empire being human, with or
    // without teams.
    scores = {1, 100'000, 100};
    for (bool const team : {false, true}) {
        state.options.team_mode = team;
        data.politics.messages[kMessageDemandSurrender].willAcceptFromEnemy = true;
        data.politics.messages[kMessageDemandSurrender].scorePercentToAccept = 0;
        receive(kEnemy, kMessageDemandSurrender);
        // Builds the context for ministers, which is how the planner acts on behalf of a human
        // empire.
        ai::AiContext const c = answered(std::nullopt, true);
        std::vector<Message> const messages = sent(c);
        ASSERT_EQ(messages.size(), 1U);
        EXPECT_EQ(messages[0].type, kMessageGeneral);
        EXPECT_EQ(messages[0].text, "Us will never surrender.");
    }
}

TEST_F(DiplomacyAnswers, AcceptedRemovalsAreCarriedOutHalfTheTime) {
    // The neighbour's 140 against our 100 is enough for this demand to be accepted on every seed;
    // chance decides only what follows.
    scores = {100, 100, 140};
    Message& demand = receive(kNeighbour, kMessageDemandRemoveShips);
    demand.system = kHome.value;
    std::int32_t carried = 0;
    for (std::uint64_t seed = 1; seed <= 24; ++seed) {
        Random expected = Random::fromSeed(seed);
        // The draw comes after the acceptance and settles whether we act on it: 0 to 49 carry the
        // demand out, 50 to 99 leave it at the promise.
        bool const carry = expected.below(100) <= 49;
        ai::AiContext const c = answered(seed);
        EXPECT_TRUE(result);
        EXPECT_EQ(c.random, expected);
        std::vector<cmd::AnswerMessage> const answers = submitted<cmd::AnswerMessage>(c);
        ASSERT_EQ(answers.size(), 1U);
        EXPECT_TRUE(answers[0].accept);
        EXPECT_EQ(answers[0].text, "Us will do as you ask.");
        EXPECT_EQ(submitted<cmd::CarryOutDemand>(c).size(), carry ? 1U : 0U);
        if (carry) {
            ++carried;
            // Carrying the demand out also records the named system as one our ships should leave.
            EXPECT_EQ(c.state.empires[0].ai_memory.systems_to_leave, std::vector<std::int32_t>{kHome.value});
        }
    }
    EXPECT_GT(carried, 0);
    EXPECT_LT(carried, 24);
}

TEST_F(DiplomacyAnswers, ARefusedDemandDrawsNothing) {
    scores = {100, 100, 139};
    receive(kNeighbour, kMessageDemandRemoveColonies).system = kHome.value;
    ai::AiContext const c = answered(5);
    // An untouched generator shows that the draw for carrying out belongs to accepted demands.
    // Drawing before the decision would shift all later random results.
    EXPECT_EQ(c.random, Random::fromSeed(5));
    ASSERT_EQ(submitted<cmd::AnswerMessage>(c).size(), 1U);
    EXPECT_FALSE(submitted<cmd::AnswerMessage>(c)[0].accept);
    EXPECT_TRUE(submitted<cmd::CarryOutDemand>(c).empty());
}

TEST_F(DiplomacyAnswers, AnAcceptedTributeIsAnsweredWithTheTributeWords) {
    speech("Response Friend Accept Gift", {"gift"});
    speech("Response Friend Accept Tribute", {"tribute"});
    speech("Response Friend Refuse Tribute", {"no tribute"});
    for (std::uint8_t const ours : {kMessageGift, kMessageTribute}) {
        // Gifts and tributes are accepted and refused with the same two message types, so the type
        // of the reply cannot tell which of them it was about.
        for (std::uint8_t const theirs : {kMessageAcceptGift, kMessageRefuseGift}) {
            // Our own earlier message is built by hand and stored first, because the planner has
            // to find it through in_reply_to to choose between gift and tribute words.
            Message mine;
            mine.id = state.next_message_id++;
            mine.from_empire = kUs;
            mine.to_empire = kNeighbour;
            mine.type = ours;
            mine.delivered = 1;
            state.messages.push_back(mine);
            receive(kNeighbour, theirs).in_reply_to = mine.id;
            ai::AiContext const c = answered();
            std::vector<Message> const replies = sent(c);
            ASSERT_EQ(replies.size(), 1U);
            // The refused gift has no speech set in this test, so its expected text is the wording
            // that was already in place.
            std::string const expected = ours == kMessageGift
                                             ? (theirs == kMessageAcceptGift ? "gift" : "Us is disappointed.")
                                             : (theirs == kMessageAcceptGift ? "tribute" : "no tribute");
            EXPECT_EQ(replies[0].text, expected);
        }
    }
}

TEST_F(DiplomacyAnswers, NewsIsAnsweredAsFriendOrEnemy) {
    receive(kEnemy, kMessageDeclareWar);
    ai::AiContext c = answered();
    ASSERT_EQ(sent(c).size(), 1U);
    EXPECT_EQ(sent(c)[0].text, "Us accepts your challenge.");
    // Stored after the declaration of war, so it is now the newest message. The neighbour counts
    // as a friend, hence regret where the enemy got defiance.
    receive(kNeighbour, kMessageBreakTreaty);
    c = answered();
    ASSERT_EQ(sent(c).size(), 1U);
    EXPECT_EQ(sent(c)[0].text, "Us had hoped for better.");
}

}  // namespace
}  // namespace vastrel::game::testing
