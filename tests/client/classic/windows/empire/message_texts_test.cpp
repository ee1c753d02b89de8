// The diplomatic message vocabulary of the windows over a small game of the
// sample data set: built-in texts, answers and counters, speech keys and
// their fallback, the treaty lists and the one-line package items.
#include "client/classic/windows/empire/message_texts.h"

#include "client/sample_game.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/model/empire.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vastrel::client::classic {
namespace {

using game::Treaty;

// A game of one human and one computer empire, for the texts that depend on names, treaties or
// rules. The tests of the plain tables are written with TEST and make no game.
class MessageTexts : public ::testing::Test {
protected:
    // Sets one direction only, what the first empire holds toward the second, and leaves the
    // reverse as it was. Relations are indexed by the other empire's id.
    void setTreaty(game::EmpireId from, game::EmpireId to, Treaty treaty) {
        state().findEmpire(from)->relations[static_cast<std::size_t>(to.value)].treaty =
            static_cast<std::uint8_t>(treaty);
    }
    [[nodiscard]] game::GameState& state() { return session->state; }
    [[nodiscard]] game::Rules const& rules() const { return *session->rules; }

    // The session plays as empire 0, the human one in the list, and us below has to stay the same
    // id.
    std::unique_ptr<ClassicSession> session =
        testing::makeSession(testing::sampleGame({testing::kHuman, testing::kComputer}, true), game::EmpireId{0});
    game::EmpireId const us{0};
    game::EmpireId const them{1};
};

TEST(MessageTextTable, BuiltInTextsFillOnlyTheTreatyTypes) {
    struct Case {
        std::uint8_t type;
        Treaty treaty;
        char const* text;
    };
    // Where the sentence speaks of a treaty, its name is put in. The other types ignore the treaty
    // they are given: Trade Alliance leaves no trace in the declaration of war.
    for (Case const& c : {
             Case{game::kMessageProposeTreaty, Treaty::TradeAlliance,
                  "We propose a Trade Alliance between our empires."},
             Case{game::kMessageAcceptTreaty, Treaty::NonAggression, "We accept the Non-Aggression."},
             Case{game::kMessageCounterTreaty, Treaty::Partnership,
                  "We cannot agree to that, but would accept a Partnership."},
             Case{game::kMessageDeclareWar, Treaty::TradeAlliance, "From this day our empires are at war."},
             Case{game::kMessageGeneral, Treaty::None, "Greetings from our people."},
             Case{game::kMessageRefuseDemand, Treaty::War, "We will not do that."},
             Case{35, Treaty::None, ""},
             Case{255, Treaty::War, ""},
         }) {
        // The type is widened to int because a std::uint8_t would be printed as a character.
        EXPECT_EQ(defaultMessageText(c.type, c.treaty), c.text) << int{c.type};
    }
}

TEST(MessageTextTable, AnswersCountersAndWaiting) {
    using Types = std::vector<std::uint8_t>;
    EXPECT_EQ(replyTypes(game::kMessageTribute), (Types{game::kMessageAcceptGift, game::kMessageRefuseGift}));
    // A tribute is answered with the same two types as a gift. Only the label tells them apart,
    // which is why replyLabel also needs the type of the message being answered.
    EXPECT_EQ(replyLabel(game::kMessageAcceptGift, game::kMessageTribute), "Accept Tribute");
    EXPECT_EQ(replyLabel(game::kMessageRefuseGift, game::kMessageTribute), "Refuse Tribute");
    EXPECT_EQ(replyLabel(game::kMessageAcceptGift, game::kMessageGift), "Accept Gift");
    // A counter offer can be countered in turn, so its own type is among its answers, and
    // counterType gives the same type back for it.
    EXPECT_EQ(replyTypes(game::kMessageCounterTrade),
              (Types{game::kMessageAcceptTrade, game::kMessageRefuseTrade, game::kMessageCounterTrade}));
    EXPECT_EQ(replyTypes(game::kMessageDemandStopAttacks),
              (Types{game::kMessageAcceptDemand, game::kMessageRefuseDemand}));
    // An answer is not answered again, and a number outside the known types, such as 40, has no
    // replies either.
    EXPECT_TRUE(replyTypes(game::kMessageAcceptDemand).empty());
    EXPECT_TRUE(replyTypes(40).empty());

    EXPECT_EQ(counterType(game::kMessageGift), game::kMessageGeneral) << "a gift has no counter";
    EXPECT_EQ(counterType(game::kMessageProposeTreaty), game::kMessageCounterTreaty);
    EXPECT_EQ(counterType(game::kMessageCounterTrade), game::kMessageCounterTrade);

    // Two checks hold the tables together. The waiting types are written out by number, and a type
    // must wait exactly when it has at least one reply, so a type added to one table has to be
    // added to the other.
    for (std::uint8_t type = 0; type < 36; ++type) {
        bool const waits = type == 1 || type == 4 || type == 7 || type == 10 || type == 11 || type == 12 ||
                           (type >= 17 && type <= 32);
        EXPECT_EQ(awaitsAnswer(type), waits) << int{type};
        EXPECT_EQ(awaitsAnswer(type), !replyTypes(type).empty()) << int{type};
    }
    // The first flag says that the message is an answer, the second that it accepts: accepting a
    // demand sets both, refusing a trade only the first.
    EXPECT_EQ(answerFlags(game::kMessageAcceptDemand), (AnswerFlags{true, true}));
    EXPECT_EQ(answerFlags(game::kMessageRefuseTrade), (AnswerFlags{true, false}));
    EXPECT_EQ(answerFlags(game::kMessageCounterTreaty), AnswerFlags{}) << "a counter is a new message";
    EXPECT_EQ(messageFields(game::kMessageRequestAttackEmpire), (MessageFields{.system = true, .thirdEmpire = true}));
    // The whole record is compared, so a field not named here must be false.
    EXPECT_EQ(messageFields(game::kMessageGrantIndependence), MessageFields{.ourPlanet = true});
    EXPECT_EQ(messageFields(99), MessageFields{});

    game::Message tribute;
    tribute.type = game::kMessageTribute;
    EXPECT_EQ(offerKind(&tribute), OfferKind::Tribute);
    // A null message is allowed and offers nothing.
    EXPECT_EQ(offerKind(nullptr), OfferKind::None);
}

TEST(MessageTextTable, TonesTabsAndTreatyLists) {
    EXPECT_EQ(toneName(0), "Pleading");
    EXPECT_EQ(toneName(1), "Neutral");
    EXPECT_EQ(toneName(2), "Demanding");
    // Tones run from 0 to 2. A number on either side of that range reads as Neutral, so a stray
    // value still has a name to show.
    EXPECT_EQ(toneName(7), "Neutral");
    EXPECT_EQ(toneName(-1), "Neutral");
    EXPECT_EQ(packageCategoryName(0), "Systems");
    EXPECT_EQ(packageCategoryName(8), "Comm Channels");
    EXPECT_EQ(packageCategoryName(9), "");

    std::vector<Treaty> const none = packageTreaties(Treaty::None);
    // With no treaty in force nine can be put into a package, War first. With War in force there
    // are eight, beginning at Non-Intercourse, and None is not among them.
    ASSERT_EQ(none.size(), 9U);
    EXPECT_EQ(none.front(), Treaty::War);
    EXPECT_EQ(none.back(), Treaty::Partnership);
    std::vector<Treaty> const war = packageTreaties(Treaty::War);
    ASSERT_EQ(war.size(), 8U);
    EXPECT_EQ(war.front(), Treaty::NonIntercourse);
    for (Treaty const each : war) EXPECT_NE(each, Treaty::None);

    std::vector<Treaty> const proposable = proposableTreaties();
    // War is missing because it is not proposed: it has a message type of its own.
    EXPECT_EQ(proposable, (std::vector<Treaty>{Treaty::NonIntercourse, Treaty::NonAggression, Treaty::Subjugation,
                                               Treaty::Protectorate, Treaty::TradeAlliance,
                                               Treaty::TradeAndResearchAlliance, Treaty::MilitaryAlliance,
                                               Treaty::Partnership}));
}

TEST_F(MessageTexts, SpeechKeys) {
    EXPECT_EQ(speechKey(state(), us, them, game::kMessageProposeTreaty, game::kMessageGeneral), "Send Propose Treaty");
    EXPECT_EQ(speechKey(state(), us, them, game::kMessageGift, game::kMessageGeneral), "Send Give Gift");
    // The key follows the message being answered as well as the answer: the same Accept Gift gives
    // Tribute here and Gift two lines below.
    EXPECT_EQ(speechKey(state(), us, them, game::kMessageAcceptGift, game::kMessageTribute), "Send Accept Tribute");
    EXPECT_EQ(speechKey(state(), us, them, game::kMessageRefuseGift, game::kMessageTribute), "Send Refuse Tribute");
    EXPECT_EQ(speechKey(state(), us, them, game::kMessageAcceptGift, game::kMessageGift), "Send Accept Gift");

    // The key is put together from three sources: the middle words from the demand, Friend or
    // Enemy from our treaty toward the recipient, and YES or NO from the answer.
    setTreaty(us, them, Treaty::NonAggression);
    EXPECT_EQ(speechKey(state(), us, them, game::kMessageAcceptDemand, game::kMessageDemandGift),
              "Response Want a gift Friend YES");
    setTreaty(us, them, Treaty::War);
    EXPECT_EQ(speechKey(state(), us, them, game::kMessageRefuseDemand, game::kMessageDemandGift),
              "Response Want a gift Enemy NO");
    setTreaty(us, them, Treaty::None);
    EXPECT_EQ(speechKey(state(), us, them, game::kMessageAcceptDemand, game::kMessageDemandGift),
              "Response Want a gift Enemy YES")
        << "no treaty is no friendship";
    // The partnership is with empire 1, while the recipient asked about is 77, which this game of
    // two empires does not have. A friendly treaty with somebody else must not make that recipient
    // a friend.
    setTreaty(us, them, Treaty::Partnership);
    EXPECT_EQ(speechKey(state(), us, game::EmpireId{77}, game::kMessageAcceptDemand, game::kMessageDemandGift),
              "Response Want a gift Enemy YES")
        << "an unknown recipient is no friend";
}

TEST_F(MessageTexts, TheRacesSpeechIsFilledFromTheGameAndItsAbsenceGivesTheBuiltInText) {
    game::Message message;
    message.to_empire = them;
    message.type = game::kMessageProposeTreaty;
    message.treaty = static_cast<std::uint8_t>(Treaty::TradeAlliance);
    // Built from the names in the state, so the check does not depend on what the sample data
    // calls its empires.
    std::string const names =
        state().findEmpire(us)->name + " offers " + state().findEmpire(them)->name + " a Trade Alliance.";
    // Callers need not bring the draw into a range first: 0, 5 and the largest 32-bit value all
    // give this sentence.
    for (std::uint32_t const draw : {0U, 5U, 0xffffffffU}) {
        EXPECT_EQ(suggestedMessageText(rules(), state(), us, message, game::kMessageGeneral, draw), names) << draw;
    }
    EXPECT_EQ(suggestedMessageText(rules(), state(), game::EmpireId{-1}, message, game::kMessageGeneral, 0),
              "We propose a Trade Alliance between our empires.")
        << "no speaker, no speech";

    // The race's speech holds no answers to demands.
    message.type = game::kMessageAcceptDemand;
    message.treaty = static_cast<std::uint8_t>(Treaty::None);
    EXPECT_EQ(suggestedMessageText(rules(), state(), us, message, game::kMessageDemandGift, 3),
              "We will do as you ask.");
}

TEST(MessageTextTable, AmountsAreGroupedByThrees) {
    struct Case {
        std::int64_t amount;
        char const* text;
    };
    // The sign must not count as a digit: grouping -100000 by the length of its text would give
    // "-,100,000". INT64_MIN has no positive counterpart, so an amount made positive by plain
    // negation would overflow there.
    for (Case const& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{-2000, "-2,000"},
                          Case{1234567, "1,234,567"}, Case{-100000, "-100,000"},
                          Case{INT64_MIN, "-9,223,372,036,854,775,808"}}) {
        EXPECT_EQ(groupedAmount(c.amount), c.text) << c.amount;
    }
}

TEST_F(MessageTexts, PackageItemLines) {
    // The three amounts stand for minerals, organics and radioactives, in that order.
    auto resources = [](std::int64_t m, std::int64_t o, std::int64_t r) {
        game::PackageItem item;
        item.kind = game::kItemResources;
        item.amount = {m, o, r};
        return item;
    };
    // An amount of zero is left out, but a negative one is shown: the 0 organics vanish and the
    // -2,000 radioactives stay. Only when all three are zero does the line say "No resources".
    EXPECT_EQ(packageItemText(rules(), state(), resources(1234567, 0, -2000)),
              "1,234,567 Minerals, -2,000 Radioactives");
    EXPECT_EQ(packageItemText(rules(), state(), resources(999, 0, 0)), "999 Minerals");
    EXPECT_EQ(packageItemText(rules(), state(), resources(1000, 0, 0)), "1,000 Minerals");
    EXPECT_EQ(packageItemText(rules(), state(), resources(0, 0, 0)), "No resources");
    EXPECT_EQ(packageItemText(rules(), state(), resources(0, 5, 0)), "5 Organics");

    game::PackageItem item;
    item.kind = game::kItemPlanet;
    EXPECT_EQ(packageItemText(rules(), state(), item), "Any planet");
    // A planet number beyond the list reads like no choice at all. A vehicle is treated
    // differently further down: an unknown id there says that the vehicle is gone.
    item.planet = 1'000'000;
    EXPECT_EQ(packageItemText(rules(), state(), item), "Any planet");
    item.planet = 0;
    EXPECT_EQ(packageItemText(rules(), state(), item), "Planet: " + state().galaxy.objects[0].name);

    // The item is replaced as a whole, so the planet chosen above does not carry over into the
    // next kind.
    item = {};
    item.kind = game::kItemVehicle;
    EXPECT_EQ(packageItemText(rules(), state(), item), "Any vehicle");
    item.vehicle = 1'000'000;
    EXPECT_EQ(packageItemText(rules(), state(), item), "Vehicle (no longer exists)");
    ASSERT_FALSE(state().vehicles.empty());
    game::Vehicle const& ship = state().vehicles.front();
    item.vehicle = ship.id.value;
    // rfind from position 0 can match only at the very start, so this tests the beginning of the
    // line and leaves open what stands in the brackets.
    EXPECT_EQ(packageItemText(rules(), state(), item).rfind("Vehicle: " + ship.name + " (", 0), 0U);

    item = {};
    item.kind = game::kItemTechnology;
    EXPECT_EQ(packageItemText(rules(), state(), item), "Any technology");
    item.tech = 0;
    EXPECT_EQ(packageItemText(rules(), state(), item), "Technology: " + rules().techAreas[0].name);

    item = {};
    item.kind = game::kItemStarChart;
    EXPECT_EQ(packageItemText(rules(), state(), item), "Any star chart");
    item.system = 0;
    EXPECT_EQ(packageItemText(rules(), state(), item), "Star chart: " + state().galaxy.systems[0].name);
    // Star chart and system claim share the system field, so changing the kind alone changes the
    // wording.
    item.kind = game::kItemSystem;
    EXPECT_EQ(packageItemText(rules(), state(), item), "System claim: " + state().galaxy.systems[0].name);
    // A negative number means that nothing is chosen, while 0 above was a real choice, the first
    // system.
    item.system = -1;
    EXPECT_EQ(packageItemText(rules(), state(), item), "Any system claim");

    item = {};
    item.kind = game::kItemCommChannel;
    EXPECT_EQ(packageItemText(rules(), state(), item), "Any comm channel");
    item.empire = 1;
    EXPECT_EQ(packageItemText(rules(), state(), item), "Comm channel: " + state().empires[1].name);

    item = {};
    item.kind = game::kItemTreaty;
    item.treaty = static_cast<std::uint8_t>(Treaty::MilitaryAlliance);
    EXPECT_EQ(packageItemText(rules(), state(), item), "Treaty: Military Alliance");
    // A kind without a wording of its own gives a question mark; the treaty still in the item
    // plays no part.
    item.kind = 8;
    EXPECT_EQ(packageItemText(rules(), state(), item), "?");
}

}  // namespace
}  // namespace vastrel::client::classic
