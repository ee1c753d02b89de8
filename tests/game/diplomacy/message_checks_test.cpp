/*
 * Checks whether an empire may send a given diplomatic message and which refusal text it gets; an
 * empty text means that it may. MessageFixture builds a bare state, and the tests plant treaties
 * and already delivered messages in it, because an answer is allowed only when the other empire
 * recently sent something it can answer. How far back "recently" reaches depends on turn order,
 * which the tests of findMessage and of turn order pin down. Nothing is delivered here, but the
 * rule that an acceptance may not swap master and subject is also tried alone, as delivery needs
 * it again.
 */
#include "game/diplomacy/message_checks.h"

#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"

#include "message_builders.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::kPartnership;
using testing::kTreatyNone;
using testing::kTreatyWar;
using testing::messageTo;
using testing::resources;
using testing::technology;

// Living empires in contact with one another on turn 5, played in turn
// order.
struct MessageFixture {
    GameState state;

    explicit MessageFixture(std::size_t empires = 3) {
        state.turn = 5;
        // The first message gets id 7 at index 0, so an id used by mistake as an index into the
        // messages would not go unnoticed.
        state.next_message_id = 7;
        for (std::size_t i = 0; i < empires; ++i) {
            Empire empire;
            empire.id = EmpireId{static_cast<std::int32_t>(i)};
            empire.relations.resize(empires);
            // An empire has a relation entry for itself too, which keeps the list indexed by
            // empire number, but it is not in contact with itself.
            for (std::size_t other = 0; other < empires; ++other) empire.relations[other].contact = other != i;
            state.empires.push_back(empire);
        }
    }

    // What one empire records about another. The opposite direction is a separate entry, so a
    // treaty meant to hold for both sides must be set twice.
    Relation& relation(std::int32_t from, std::int32_t to) {
        return state.empires[static_cast<std::size_t>(from)].relations[static_cast<std::size_t>(to)];
    }

    // A delivered message in the state, dated this turn unless told.
    std::int32_t delivered(std::int32_t from, std::int32_t to, std::uint8_t type, std::int32_t dated) {
        Message message = messageTo(to, type);
        message.id = state.next_message_id++;
        message.from_empire = EmpireId{from};
        message.delivered = 1;
        message.dated = dated;
        state.messages.push_back(message);
        // The id is handed out instead of a reference, because adding another message can move the
        // whole list in memory.
        return message.id;
    }
    std::int32_t delivered(std::int32_t from, std::int32_t to, std::uint8_t type) {
        return delivered(from, to, type, state.turn);
    }
    // The reference holds only until the next message is added. An unknown id throws, so a mistake
    // in a test's set-up stops that test at once.
    Message& messageWithId(std::int32_t id) {
        for (Message& message : state.messages) {
            if (message.id == id) return message;
        }
        throw std::runtime_error("no such message in the test");
    }
};

TEST(DiplomacyRules, FindMessageTakesTheLastDeliveredMessageThatFitsTheRule) {
    MessageFixture f;
    std::int32_t const twoBack = f.delivered(2, 0, kMessageGeneral, 3);
    std::int32_t const lastTurn = f.delivered(2, 0, kMessageGeneral, 4);
    std::int32_t const now = f.delivered(2, 0, kMessageGeneral, 5);
    // Added last but addressed to empire 1, so it must not hide the messages that empire 0
    // received.
    f.delivered(2, 1, kMessageGeneral, 5);
    auto idOf = [&](int rule) {
        // The reader comes first and the sender second: this looks for what empire 0 got from
        // empire 2 as of turn 5. With no match the lambda gives -1, which no planted message has
        // as its id.
        Message const* found = findMessage(f.state, EmpireId{0}, EmpireId{2}, 5, rule);
        return found == nullptr ? -1 : found->id;
    };
    // Rule 0 takes the newest message, dated 5, while rule 2 passes over this turn's and takes the
    // one dated 4.
    EXPECT_EQ(idOf(0), now);
    EXPECT_EQ(idOf(2), lastTurn);
    EXPECT_EQ(idOf(1), twoBack);  // empire 2 comes after 0: the window reaches turn 4
    // An undelivered message is invisible to the search, so rule 0 falls back to the one dated 4.
    f.messageWithId(now).delivered = 0;
    EXPECT_EQ(idOf(0), lastTurn);
    EXPECT_EQ(findMessage(f.state, EmpireId{0}, EmpireId{0}, 5), nullptr);
    // Three empires have the numbers 0 to 2, so 3 is out of range and must give null, not a read
    // past the list.
    EXPECT_EQ(findMessage(f.state, EmpireId{3}, EmpireId{2}, 5), nullptr);
}

TEST(DiplomacyRules, AnyItemsAreThoseThatLeaveTheChoiceOpen) {
    PackageItem item;
    item.kind = kItemResources;
    EXPECT_FALSE(isAnyItem(item));
    item.kind = kItemTreaty;
    EXPECT_FALSE(isAnyItem(item));
    for (std::uint8_t const kind : {kItemTechnology, kItemPlanet, kItemVehicle, kItemStarChart, kItemCommChannel,
                                    kItemSystem}) {
        // A new item names no particular technology, planet or vehicle, and that is what makes it
        // open. Resources and treaties are never open in this sense, even when nothing but their
        // kind is set.
        PackageItem open;
        open.kind = kind;
        EXPECT_TRUE(isAnyItem(open)) << int{kind};
    }
    // Open is marked by a negative number, not by zero: technology 0 is a real choice.
    EXPECT_FALSE(isAnyItem(technology(0)));
    item.kind = 9;
    EXPECT_TRUE(isAnyItem(item));
    // One open item is enough to make the whole list count as open, wherever it stands.
    EXPECT_TRUE(hasAnyItem(std::vector<PackageItem>{resources(1), technology(-1)}));
    EXPECT_FALSE(hasAnyItem(std::vector<PackageItem>{resources(1), technology(2)}));
}

TEST(DiplomacyRules, CheckDiplomaticMessageByType) {
    // One message from empire 0 to empire 1, with what empire 1 last sent and the expected text.
    // The fields from proposed onwards have defaults, so a row that is not about masters can end
    // at its text.
    struct Case {
        std::string name;
        std::uint8_t type;
        std::uint8_t treaty = kTreatyNone;
        std::vector<PackageItem> offer;
        std::vector<PackageItem> request;
        // Left empty, nothing was received from empire 1, and any kind of answer must be refused.
        std::optional<std::uint8_t> answers;  // the latest message from the recipient
        std::string text;
        std::uint8_t proposed = kPartnership;  // the treaty of the latest message
        EmpireId proposalThird = EmpireId::none();  // its third empire
        EmpireId third = EmpireId::none();          // the message's own
    };
    constexpr auto subjugation = static_cast<std::uint8_t>(Treaty::Subjugation);
    constexpr auto protectorate = static_cast<std::uint8_t>(Treaty::Protectorate);
    EmpireId const us{0};
    EmpireId const none;
    PackageItem const anyTech = technology(-1);
    std::uint8_t const allied = kPartnership;
    std::string const proposable = "Propose a treaty from Non-Intercourse to Partnership";
    // For the master rows, take the proposal of a Subjugation that names no third empire: its
    // sender, empire 1, would be master. If our acceptance names us, empire 0, we would be master
    // instead, so it is refused. In the refused Protectorate row the proposal names us and the
    // acceptance names no one, which swaps the roles the other way. Naming empire 2 swaps nothing,
    // as only the acceptor's own number makes it master, and a Partnership has no master to swap.
    std::vector<Case> const cases = {
        {"proposal of None", kMessageProposeTreaty, kTreatyNone, {}, {}, {}, proposable},
        {"proposal of War", kMessageProposeTreaty, kTreatyWar, {}, {}, {}, proposable},
        {"proposal of 10", kMessageProposeTreaty, 10, {}, {}, {}, proposable},
        {"proposal", kMessageProposeTreaty, allied, {}, {}, {}, ""},
        {"counter without proposal", kMessageCounterTreaty, allied, {}, {}, kMessageGeneral,
         "There is no recent treaty proposal from that empire to answer"},
        {"counter", kMessageCounterTreaty, allied, {}, {}, kMessageProposeTreaty, ""},
        {"accept after a general message", kMessageAcceptTreaty, allied, {}, {}, kMessageGeneral,
         "There is no recent treaty proposal from that empire to answer"},
        {"accept another treaty", kMessageAcceptTreaty, 3, {}, {}, kMessageProposeTreaty,
         "Accept the treaty that was proposed"},
        {"accept", kMessageAcceptTreaty, allied, {}, {}, kMessageCounterTreaty, ""},
        // Naming the acceptor as third empire makes it master: an acceptance
        // may not turn round the offer it accepts.
        {"accept a Subjugation as its master", kMessageAcceptTreaty, subjugation, {}, {}, kMessageProposeTreaty,
         "Accept the treaty that was proposed", subjugation, none, us},
        {"accept a Protectorate as its subject", kMessageAcceptTreaty, protectorate, {}, {}, kMessageCounterTreaty,
         "Accept the treaty that was proposed", protectorate, us, none},
        {"accept a Subjugation as its subject", kMessageAcceptTreaty, subjugation, {}, {}, kMessageProposeTreaty, "",
         subjugation, none, none},
        {"accept a Protectorate as its master", kMessageAcceptTreaty, protectorate, {}, {}, kMessageProposeTreaty, "",
         protectorate, us, us},
        {"accept a Subjugation naming another empire", kMessageAcceptTreaty, subjugation, {}, {},
         kMessageProposeTreaty, "", subjugation, none, EmpireId{2}},
        {"accept a Partnership naming itself", kMessageAcceptTreaty, allied, {}, {}, kMessageProposeTreaty, "",
         allied, none, us},
        {"accept a Partnership named for us", kMessageAcceptTreaty, allied, {}, {}, kMessageProposeTreaty, "",
         allied, us, none},
        {"refuse treaty", kMessageRefuseTreaty, allied, {}, {}, std::nullopt,
         "There is no recent treaty proposal from that empire to answer"},
        {"break nothing", kMessageBreakTreaty, allied, {}, {}, {}, "There is no treaty to break"},
        {"trade one-sided", kMessageProposeTrade, allied, {resources(1)}, {}, {}, "A trade needs items on both sides"},
        {"trade offering Any", kMessageProposeTrade, allied, {anyTech}, {resources(1)}, {},
         "A trade offer cannot contain unspecified \"Any\" items"},
        {"trade asking Any", kMessageProposeTrade, allied, {resources(1)}, {anyTech}, {}, ""},
        {"accept trade", kMessageAcceptTrade, allied, {}, {}, kMessageGift,
         "There is no recent trade offer from that empire to answer"},
        {"refuse trade", kMessageRefuseTrade, allied, {}, {}, kMessageCounterTrade, ""},
        {"counter trade without offer", kMessageCounterTrade, allied, {resources(1)}, {resources(1)}, std::nullopt,
         "There is no recent trade offer from that empire to answer"},
        {"counter trade one-sided", kMessageCounterTrade, allied, {}, {resources(1)}, kMessageProposeTrade,
         "A trade needs items on both sides"},
        {"empty gift", kMessageGift, allied, {}, {}, {}, "The package is empty"},
        {"gift of Any", kMessageTribute, allied, {anyTech}, {}, {},
         "A package we give cannot contain unspecified \"Any\" items"},
        {"accept gift", kMessageAcceptGift, allied, {}, {}, kMessageProposeTrade,
         "There is no recent gift or tribute from that empire to answer"},
        {"refuse tribute", kMessageRefuseGift, allied, {}, {}, kMessageTribute, ""},
        {"demand nothing", kMessageDemandTribute, allied, {}, {}, {}, "The package is empty"},
        {"accept no demand", kMessageAcceptDemand, allied, {}, {}, kMessageGift,
         "There is no recent demand or request from that empire to answer"},
        {"refuse a request", kMessageRefuseDemand, allied, {}, {}, kMessageRequestAttackEmpire, ""},
        {"general", kMessageGeneral, allied, {}, {}, {}, ""},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row gets a new state, so a message planted for one row cannot serve as the proposal
        // that another row answers.
        MessageFixture f;
        // Whatever it is, the latest message speaks of a treaty.
        if (c.answers) {
            Message& latest = f.messageWithId(f.delivered(1, 0, *c.answers));
            latest.treaty = c.proposed;
            latest.third_empire = c.proposalThird;
        }
        // The type under test goes from 0 to 1, the opposite way to the planted message, since it
        // is meant as the answer to it.
        Message message = messageTo(1, c.type);
        message.treaty = c.treaty;
        message.third_empire = c.third;
        message.offer = c.offer;
        message.request = c.request;
        EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{0}, message), c.text);
    }
}

TEST(DiplomacyRules, DeliveryAsksTheDirectionAgain) {
    Message proposal;
    proposal.treaty = static_cast<std::uint8_t>(Treaty::Protectorate);
    proposal.third_empire = EmpireId{4};
    Message acceptance = proposal;
    // The last argument is the acceptor. Both messages name empire 4, so it is master in both and
    // the direction is kept.
    EXPECT_TRUE(keepsProposedMaster(proposal, acceptance, EmpireId{4}));
    acceptance.third_empire = EmpireId::none();
    // With no one named the proposer would become master, though the proposal gave that place to
    // empire 4.
    EXPECT_FALSE(keepsProposedMaster(proposal, acceptance, EmpireId{4}));
    // An alliance between equals has no master, so the third empires may still differ, 4 against
    // none, without harm.
    proposal.treaty = acceptance.treaty = static_cast<std::uint8_t>(Treaty::MilitaryAlliance);
    EXPECT_TRUE(keepsProposedMaster(proposal, acceptance, EmpireId{4}));
}

TEST(DiplomacyRules, CheckDiplomaticMessageByStanding) {
    MessageFixture f;
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{0}, messageTo(0, kMessageGeneral)), "Invalid recipient");
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{0}, messageTo(-1, kMessageGeneral)), "Invalid recipient");

    // Only the sender's own record says war, and that is enough for the refusal.
    f.relation(0, 1).treaty = kTreatyWar;
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{0}, messageTo(1, kMessageDeclareWar)), "We are already at war");
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{0}, messageTo(2, kMessageDeclareWar)), "");
    f.relation(0, 2).treaty = static_cast<std::uint8_t>(Treaty::NonAggression);
    // The same message type fails with "There is no treaty to break" while no treaty stands; a
    // Non-Aggression treaty is enough to allow it.
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{0}, messageTo(2, kMessageBreakTreaty)), "");

    // The option stops both directions, offering one's own surrender and demanding another's.
    f.state.options.allow_surrender = false;
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{0}, messageTo(1, kMessageSurrender)),
              "Surrender is not allowed in this game");
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{0}, messageTo(1, kMessageDemandSurrender)),
              "Surrender is not allowed in this game");

    // A subject is refused before the treaty is looked at.
    auto const subjugation = static_cast<std::uint8_t>(Treaty::Subjugation);
    f.relation(0, 2).treaty = subjugation;
    f.relation(2, 0).treaty = subjugation;
    // Dominance is recorded with the master: empire 2 is marked dominant over 0, which makes 0 the
    // subject. The messages below go to empire 1, so a subject may not make treaties with
    // outsiders either.
    f.relation(2, 0).dominant = 1;
    Message proposal = messageTo(1, kMessageProposeTreaty);
    // A proposal of None would be refused for its treaty as well, so the text that comes back
    // shows which check runs first.
    proposal.treaty = kTreatyNone;
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{0}, proposal), "Subjugated races cannot propose treaties");
    // With a proposal there to be answered, a missing one cannot be the reason for the refusal.
    f.delivered(1, 0, kMessageProposeTreaty);
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{0}, messageTo(1, kMessageAcceptTreaty)),
              "Subjugated races cannot accept treaties");
}

TEST(DiplomacyRules, InTurnOrderOnlyAHigherEmpiresProposalLastsIntoTheNextTurn) {
    MessageFixture f(6);
    // Both proposals date from turn 4 while the state is at turn 5, so the two empires differ only
    // in their place in the turn order.
    f.messageWithId(f.delivered(5, 2, kMessageProposeTreaty, 4)).treaty = kPartnership;
    f.messageWithId(f.delivered(2, 5, kMessageProposeTreaty, 4)).treaty = kPartnership;
    Message accept = messageTo(5, kMessageAcceptTreaty);
    accept.treaty = kPartnership;
    // Empire 5 plays after empire 2, so 2 has had no turn since the proposal was made and may
    // still answer it.
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{2}, accept), "");
    accept.to_empire = EmpireId{2};
    // Empire 5 could already have answered on turn 4, after 2 had played, so for it the proposal
    // has run out.
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{5}, accept),
              "There is no recent treaty proposal from that empire to answer");
    // When all play at once no one has had an earlier chance, and last turn's proposal is open to
    // both sides.
    f.state.options.simultaneous = true;
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{5}, accept), "");
}

}  // namespace
}  // namespace vastrel::game
