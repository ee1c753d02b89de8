/*
 * Follows diplomatic messages through delivery: the notices in the logs, the answered marks, and
 * the treaties, stores and colonies that change. A test queues messages with send, propose or
 * accept, calls deliver, and then looks at the state. An offer is delivered in one round and its
 * answer in a later one, since an answer needs a delivered offer to refer to. Delivery may also
 * remove messages, so they are looked up again by id afterwards. PackageDelivery adds a ready-made
 * trade or gift for the tests in which goods change hands.
 */
#include "diplomacy_fixture.h"

#include "game/diplomacy/message_types.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

class MessageDelivery : public testing::DiplomacyFixture {
protected:
    // Clearing the message list does not reset this, so ids stay unique within a test even when it
    // loops over several cases.
    std::int32_t nextId = 1;

    // The message is queued but not yet delivered. The reference is meant for filling in more
    // fields at once, because the next send may move the list and leave it dangling.
    Message& send(EmpireId from, EmpireId to, std::uint8_t type) {
        Message made;
        made.id = nextId++;
        made.from_empire = from;
        made.to_empire = to;
        made.type = type;
        made.sent_turn = state.turn;
        state.messages.push_back(made);
        return state.messages.back();
    }
    // In a treaty with a master, leaving master at none makes the proposer master; naming the
    // receiver makes the receiver master.
    Message& propose(EmpireId from, EmpireId to, Treaty treaty, EmpireId master = EmpireId::none()) {
        Message& made = send(from, to, kMessageProposeTreaty);
        made.treaty = static_cast<std::uint8_t>(treaty);
        made.third_empire = master;
        return made;
    }
    // The id in answers ties the acceptance to one proposal. With -1 it names none, and delivery
    // has to look for a fitting one itself.
    Message& accept(EmpireId from, EmpireId to, Treaty treaty, std::int32_t answers,
                    EmpireId master = EmpireId::none()) {
        Message& made = send(from, to, kMessageAcceptTreaty);
        made.treaty = static_cast<std::uint8_t>(treaty);
        made.third_empire = master;
        made.in_reply_to = answers;
        return made;
    }
    // Null means that delivery removed the message, so a test follows the pointer only where it
    // expects the message to be kept.
    Message* byId(std::int32_t id) {
        for (Message& message : state.messages) {
            if (message.id == id) return &message;
        }
        return nullptr;
    }
    std::uint8_t treatyOf(EmpireId from, EmpireId to) { return relation(from, to).treaty; }
    void deliver() { context->processMessages(std::nullopt, 0); }
};

constexpr auto kNone = static_cast<std::uint8_t>(Treaty::None);

TEST_F(MessageDelivery, TheNoticeQuotesTypeTreatyItemsAndText) {
    Message& proposal = propose(kVoss, kKell, Treaty::TradeAlliance);
    proposal.text = "Let us trade.";
    Message& trade = send(kVoss, kKell, kMessageProposeTrade);
    trade.offer = {resources(10), resources(0, 5)};
    trade.request = {item(4, kAway.value)};
    send(kVoss, kKell, kMessageGeneral);
    deliver();
    ASSERT_EQ(log(kKell).size(), 3u);
    LogEntry const& first = log(kKell)[0];
    EXPECT_EQ(first.title, "Message");
    EXPECT_EQ(first.text,
              "The Voss Union sends us a message: Propose Treaty. Proposed treaty: Trade Alliance.\n\"Let us trade.\"");
    EXPECT_EQ(first.subject, "race:1");
    EXPECT_EQ(first.go_to, kGoToEmpires);
    EXPECT_EQ(first.message, 1);
    std::string const& items = log(kKell)[1].text;
    // Two offered items and one requested item give three line breaks, whatever the wording of the
    // items.
    EXPECT_EQ(std::count(items.begin(), items.end(), '\n'), 3);
    EXPECT_LT(items.find("Offered:"), items.find("Requested:"));
    // Without a text of its own the notice ends after the type, with no empty quotation.
    EXPECT_EQ(log(kKell)[2].text, "The Voss Union sends us a message: General Message.");
    // Proposals await an answer; the rest do not.
    EXPECT_EQ(byId(1)->answered, 0);
    EXPECT_EQ(byId(2)->answered, 0);
    // A message that expects no answer is marked as answered on delivery, so it is not left
    // waiting for one.
    EXPECT_EQ(byId(3)->answered, 1);
    EXPECT_EQ(byId(3)->dated, 20);
}

TEST_F(MessageDelivery, AnAcceptedProposalIsMarkedAndEnactedWithTheRightMaster) {
    struct Case {
        char const* name;
        EmpireId proposedMaster;
        EmpireId acceptedMaster;
        bool kellMaster;
    };
    Case const cases[] = {
        {"proposer master", EmpireId::none(), EmpireId::none(), true},
        {"acceptor master", kVoss, kVoss, false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        state.messages.clear();
        // The first case leaves a Subjugation in place. Each side keeps its own record, so both
        // are reset before the second case.
        setTreaty(kKell, kVoss, Treaty::None);
        setTreaty(kVoss, kKell, Treaty::None);
        std::int32_t const proposal = propose(kKell, kVoss, Treaty::Subjugation, c.proposedMaster).id;
        deliver();
        // Delivery alone does not settle a proposal; the mark must come from the acceptance in the
        // next round.
        EXPECT_EQ(byId(proposal)->answered, 0);
        accept(kVoss, kKell, Treaty::Subjugation, proposal, c.acceptedMaster);
        deliver();
        EXPECT_EQ(byId(proposal)->answered, 1);
        EXPECT_EQ(treatyOf(kKell, kVoss), static_cast<std::uint8_t>(Treaty::Subjugation));
        // Exactly one side is dominant. In the first case nobody is named, so the proposer Kell
        // gets 1 and Voss 0; in the second Voss is named and the values change places.
        EXPECT_EQ(relation(kKell, kVoss).dominant, c.kellMaster ? 1 : 0);
        EXPECT_EQ(relation(kVoss, kKell).dominant, c.kellMaster ? 0 : 1);
    }
}

TEST_F(MessageDelivery, AnAcceptanceThatAnswersNoMatchingProposalEnactsNothing) {
    struct Case {
        char const* name;
        Treaty proposed;
        EmpireId proposedMaster;
        Treaty accepted;
        EmpireId acceptedMaster;
        // False sends the acceptance without naming a proposal, so the last case tests the search:
        // it finds the trade alliance, which is not the treaty accepted.
        bool reply;
    };
    Case const cases[] = {
        {"no proposal at all", Treaty::None, EmpireId::none(), Treaty::Partnership, EmpireId::none(), false},
        {"another treaty", Treaty::TradeAlliance, EmpireId::none(), Treaty::Partnership, EmpireId::none(), true},
        {"master flipped", Treaty::Subjugation, EmpireId::none(), Treaty::Subjugation, kVoss, true},
        {"found, other treaty", Treaty::TradeAlliance, EmpireId::none(), Treaty::Partnership, EmpireId::none(),
         false},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.name);
        state.messages.clear();
        clearLogs();
        std::int32_t proposal = -1;
        if (c.proposed != Treaty::None) {
            proposal = propose(kKell, kVoss, c.proposed, c.proposedMaster).id;
            deliver();
            // The proposal's own notice is cleared away, so the titles below come from the
            // acceptance alone.
            clearLogs();
        }
        accept(kVoss, kKell, c.accepted, c.reply ? proposal : -1, c.acceptedMaster);
        deliver();
        EXPECT_EQ(treatyOf(kKell, kVoss), kNone);
        EXPECT_EQ(treatyOf(kVoss, kKell), kNone);
        // Kell receives the acceptance and so gets its notice first, then the outcome. Voss sent
        // it and is told only the outcome.
        EXPECT_EQ(titles(kKell), (std::vector<std::string>{"Message", "No Treaty Made"}));
        EXPECT_EQ(titles(kVoss), std::vector<std::string>{"No Treaty Made"});
    }
}

TEST_F(MessageDelivery, AnAcceptanceOfAProposalMadeToSomeoneElseEnactsNothing) {
    std::int32_t const toTarn = propose(kKell, kTarn, Treaty::Partnership).id;
    deliver();
    // The reply names a real, open proposal, but one addressed to Tarn. It must not serve Voss,
    // and it stays unanswered so that Tarn can still reply.
    accept(kVoss, kKell, Treaty::Partnership, toTarn);
    deliver();
    EXPECT_EQ(treatyOf(kKell, kVoss), kNone);
    EXPECT_EQ(byId(toTarn)->answered, 0);
}

TEST_F(MessageDelivery, RefusalsCountersAndAcceptedDemandsMarkOnlyTheirOwnKind) {
    std::int32_t const treaty = propose(kKell, kVoss, Treaty::Partnership).id;
    std::int32_t const demand = send(kKell, kVoss, kMessageDemandTribute).id;
    deliver();
    // A refusal of a trade that points at a treaty proposal: the id fits but the kind does not, so
    // the proposal stays open.
    send(kVoss, kKell, kMessageRefuseTrade).in_reply_to = treaty;
    send(kVoss, kKell, kMessageAcceptDemand).in_reply_to = demand;
    deliver();
    EXPECT_EQ(byId(treaty)->answered, 0);
    EXPECT_EQ(byId(demand)->answered, 1);
    // A counter-proposal closes the proposal it answers, although no treaty has been made yet.
    send(kVoss, kKell, kMessageCounterTreaty).in_reply_to = treaty;
    deliver();
    EXPECT_EQ(byId(treaty)->answered, 1);
}

TEST_F(MessageDelivery, BreakTreatyAndDeclareWar) {
    setTreaty(kKell, kVoss, Treaty::Partnership);
    setTreaty(kVoss, kKell, Treaty::Partnership);
    send(kKell, kVoss, kMessageBreakTreaty);
    deliver();
    // Kell broke the treaty, yet it is the record of Voss that is read here: the change must reach
    // both directions.
    EXPECT_EQ(treatyOf(kVoss, kKell), kNone);
    clearLogs();
    send(kKell, kVoss, kMessageDeclareWar);
    deliver();
    EXPECT_EQ(treatyOf(kVoss, kKell), static_cast<std::uint8_t>(Treaty::War));
    // The sender has no notice of its own message, only the treaty change and then the
    // declaration.
    EXPECT_EQ(titles(kKell), (std::vector<std::string>{"New Treaty", "War Declared"}));
}

TEST_F(MessageDelivery, APlantedDeclarationDoesNotTellTheNominalSender) {
    std::int32_t const id = send(kKell, kVoss, kMessageDeclareWar).id;
    // The last argument marks the message as planted. Sent in the usual way, the same declaration
    // would also give Kell a "War Declared" entry.
    context->deliverMessageNow(id, 20, 0, true);
    EXPECT_EQ(treatyOf(kVoss, kKell), static_cast<std::uint8_t>(Treaty::War));
    // The treaty change itself is announced to both; the declaration is not.
    EXPECT_EQ(titles(kKell), std::vector<std::string>{"New Treaty"});
    EXPECT_EQ(titles(kVoss), (std::vector<std::string>{"Message", "New Treaty", "War Declared"}));
    EXPECT_EQ(byId(id)->delivered, 1);
}

TEST_F(MessageDelivery, AFailedImmediateDeliveryRemovesTheMessage) {
    // A message to oneself cannot be delivered, which makes this a simple way to force the
    // failure.
    std::int32_t const id = send(kKell, kKell, kMessageGeneral).id;
    send(kKell, kVoss, kMessageGeneral);
    context->deliverMessageNow(id, 20, 0, false);
    ASSERT_EQ(state.messages.size(), 1u);
    EXPECT_EQ(state.messages[0].to_empire, kVoss);
    // Immediate delivery handles just the message it was given; the other one still waits for the
    // normal round.
    EXPECT_EQ(state.messages[0].delivered, 0);
}

TEST_F(MessageDelivery, ADeadSendersMessageIsRemovedWithoutNotice) {
    send(kVoss, kKell, kMessageGeneral);
    empire(kVoss).alive = 0;
    deliver();
    // Both halves matter: the receiver hears nothing, and the message is dropped instead of being
    // tried again each turn.
    EXPECT_TRUE(log(kKell).empty());
    EXPECT_TRUE(state.messages.empty());
}

TEST_F(MessageDelivery, ADeliveredMessageIsKeptTenTurnsAfterItWasSent) {
    state.turn = 5;
    send(kVoss, kKell, kMessageGeneral);
    // Old messages are removed during delivery, so it runs on each turn. Sent on turn 5, the
    // message is still there on turn 15, ten turns later, and goes on turn 16.
    for (std::int32_t turn = 5; turn <= 15; ++turn) {
        state.turn = turn;
        deliver();
    }
    EXPECT_EQ(state.messages.size(), 1u);
    state.turn = 16;
    deliver();
    EXPECT_TRUE(state.messages.empty());
}

TEST_F(MessageDelivery, SurrenderOnlyWhereTheGameAllowsIt) {
    empire(kVoss).stored.minerals = 90;
    state.options.allow_surrender = 0;
    send(kVoss, kKell, kMessageSurrender);
    deliver();
    // The notice still arrives when surrender is not allowed; it just has no effect on the stores.
    EXPECT_EQ(titles(kKell), std::vector<std::string>{"Message"});
    EXPECT_EQ(empire(kKell).stored.minerals, 0);
    state.options.allow_surrender = 1;
    // The first surrender is already delivered and does not take effect later, so a new one has to
    // be sent after the option is changed.
    send(kVoss, kKell, kMessageSurrender);
    deliver();
    EXPECT_EQ(empire(kKell).stored.minerals, 90);
}

TEST_F(MessageDelivery, GrantIndependenceGivesUpTheSendersColonyOnly) {
    ObjectId const world = planet(kAway, Sector{4, 5});
    object(world).name = "Vega II";
    colony(world, kVoss);
    ObjectId const other = planet(kAway);
    colony(other, kTarn);
    Message& foreign = send(kVoss, kKell, 16);
    // The planet named belongs to Tarn, not to the sender, so the message is delivered as a mere
    // notice and the colony stays.
    foreign.planet = other.value;
    deliver();
    EXPECT_TRUE(state.findColony(other) != nullptr);
    EXPECT_EQ(titles(kKell), std::vector<std::string>{"Message"});

    clearLogs();
    Message& grant = send(kVoss, kKell, 16);
    grant.planet = world.value;
    deliver();
    // The colony is dissolved and not handed over: Kell gets an empty planet that it may settle.
    EXPECT_EQ(state.findColony(world), nullptr);
    EXPECT_EQ(titles(kKell), (std::vector<std::string>{"Message", "Independence Granted"}));
    EXPECT_EQ(log(kKell)[1].text, "The Voss Union has abandoned Vega II for us to settle.");
    EXPECT_EQ(log(kKell)[1].subject, "GiftReceived");
    ASSERT_EQ(log(kVoss).size(), 1u);
    EXPECT_EQ(log(kVoss)[0].text, "We have withdrawn from Vega II so that the Kell Dominion may settle it.");
    // The entry points to the planet's own sector, 4, 5, which is why the planet was placed there
    // explicitly.
    EXPECT_EQ(log(kVoss)[0].location, (Location{kAway, Sector{4, 5}}));
    EXPECT_EQ(empire(kVoss).history.back().text, "Granted Vega II its independence for the Kell Dominion");
    EXPECT_EQ(empire(kKell).history.back().text, "The Voss Union granted Vega II its independence");
}

class PackageDelivery : public MessageDelivery {
protected:
    // Kell offers Voss 100 minerals; Voss's acceptances follow.
    std::int32_t offer(std::uint8_t type) {
        // Stores are set anew on each call, so a loop can compare with fixed sums: 1000 less the
        // 100 offered leaves 900.
        empire(kKell).stored.minerals = 1000;
        Message& made = send(kKell, kVoss, type);
        made.offer = {resources(100)};
        // A gift asks for nothing in return. A trade asks for 10 organics, which Voss can pay from
        // the 1000 it is given below.
        if (type != kMessageGift) made.request = {resources(0, 10)};
        empire(kVoss).stored.organics = 1000;
        deliver();
        clearLogs();
        return made.id;
    }
};

// The computer players read their situation once for the turn start and
// the orders planning where delivery between the two acts on nothing: every
// type actsOnDelivery leaves out changes, delivered in answer to each kind
// of offer, nothing but the messages and the logs.
TEST_F(PackageDelivery, OnlyTheTypesThatActOnDeliveryChangeMoreThanMessagesAndLogs) {
    ObjectId const world = planet(kAway);
    colony(world, kVoss);
    // Takes the empires by value, so the logs are stripped from a copy and the state itself is
    // untouched.
    auto const withoutLogs = [](std::vector<Empire> empires) {
        for (Empire& each : empires) {
            each.turn_log.clear();
            each.history.clear();
        }
        return empires;
    };
    for (int type = 0; type < kMessageTypeCount; ++type) {
        auto const kind = static_cast<std::uint8_t>(type);
        for (std::uint8_t const answered : {kMessageProposeTrade, kMessageGift, kMessageProposeTreaty}) {
            SCOPED_TRACE(std::to_string(type) + " answering " + std::to_string(answered));
            state.messages.clear();
            // A standing treaty gives a type that changes treaties something to change, so an
            // effect could not pass unseen.
            setTreaty(kKell, kVoss, Treaty::Partnership);
            setTreaty(kVoss, kKell, Treaty::Partnership);
            std::int32_t const answers =
                answered == kMessageProposeTreaty ? propose(kKell, kVoss, Treaty::Subjugation).id : offer(answered);
            // A treaty proposal is only queued so far, unlike the other offers. It must be out of
            // the way before the next message is sent.
            deliver();
            Message& sent = send(kVoss, kKell, kind);
            sent.in_reply_to = answers;
            // Treaty, planet and offer are filled in for each type alike, so a type that did act
            // would have something to act on.
            sent.treaty = static_cast<std::uint8_t>(Treaty::Subjugation);
            sent.planet = world.value;
            sent.offer = {resources(100)};
            // Only this one message is waiting, so the forecast for the whole queue must equal the
            // answer for its type.
            EXPECT_EQ(context->deliveryMayAct(), actsOnDelivery(kind));
            // Types that do act are tested for the forecast alone. Their message stays undelivered
            // and is thrown away when the next round clears the list.
            if (actsOnDelivery(kind)) continue;
            std::vector<Empire> const empires = withoutLogs(state.empires);
            std::vector<std::optional<Colony>> const colonies = state.colonies;
            std::vector<Vehicle> const vehicles = state.vehicles;
            deliver();
            // With nothing left waiting, no further delivery can act.
            EXPECT_FALSE(context->deliveryMayAct());
            EXPECT_TRUE(withoutLogs(state.empires) == empires);
            EXPECT_TRUE(state.colonies == colonies);
            EXPECT_TRUE(state.vehicles == vehicles);
        }
    }
}

TEST_F(PackageDelivery, TheAcceptGiftNoticeFollowsTheTransferEntries) {
    std::int32_t const gift = offer(kMessageGift);
    send(kVoss, kKell, kMessageAcceptGift).in_reply_to = gift;
    deliver();
    // The goods move before the notice is written, so Kell reads of the transfer first and of the
    // acceptance after it.
    EXPECT_EQ(titles(kKell), (std::vector<std::string>{"Resources Transfered", "Message"}));
    EXPECT_EQ(empire(kVoss).stored.minerals, 100);
    EXPECT_EQ(byId(gift)->answered, 1);
}

TEST_F(PackageDelivery, ASecondAcceptanceOfOneOfferMovesNothing) {
    for (std::uint8_t const type : {kMessageGift, kMessageProposeTrade}) {
        SCOPED_TRACE(static_cast<int>(type));
        state.messages.clear();
        // Voss starts with no minerals, so exactly 100 afterwards proves a single transfer; a
        // second one would give 200.
        empire(kVoss).stored = Resources{};
        std::uint8_t const acceptance = type == kMessageGift ? kMessageAcceptGift : kMessageAcceptTrade;
        std::int32_t const proposal = offer(type);
        // An answer naming the offer and a plain acceptance naming none.
        send(kVoss, kKell, acceptance).in_reply_to = proposal;
        // Both acceptances are handled in the same round, so the first must mark the offer as
        // answered before the second looks for one.
        std::int32_t const second = send(kVoss, kKell, acceptance).id;
        deliver();
        EXPECT_EQ(empire(kVoss).stored.minerals, 100);
        EXPECT_EQ(empire(kKell).stored.minerals, 900);
        std::string const cancelled = type == kMessageGift ? "Gift Cancelled" : "Trade Cancelled";
        ASSERT_FALSE(log(kVoss).empty());
        EXPECT_EQ(log(kVoss).back().title, cancelled);
        EXPECT_EQ(log(kVoss).back().text, "This offer was already accepted and carried out; nothing more was exchanged.");
        // The late acceptance is not tied to the offer it failed to claim; it still names no
        // message.
        EXPECT_EQ(byId(second)->in_reply_to, -1);

        // A plain acceptance first is now tied to the offer it carried out.
        state.messages.clear();
        empire(kVoss).stored = Resources{};
        std::int32_t const again = offer(type);
        std::int32_t const plain = send(kVoss, kKell, acceptance).id;
        send(kVoss, kKell, acceptance);
        deliver();
        // The acceptance named nothing when sent. Delivery wrote in the offer that it found, so
        // the record shows which one was carried out.
        EXPECT_EQ(byId(plain)->in_reply_to, again);
        EXPECT_EQ(empire(kVoss).stored.minerals, 100);
    }
}

TEST_F(PackageDelivery, AnAcceptanceThatFindsNoOfferSaysNothingWasExchanged) {
    send(kVoss, kKell, kMessageAcceptTrade);
    deliver();
    // The outcome comes before the notice here, the reverse of a failed treaty acceptance, because
    // packages are handled before the notice is written.
    EXPECT_EQ(titles(kKell), (std::vector<std::string>{"Trade Cancelled", "Message"}));
    EXPECT_EQ(log(kKell)[0].text, "No open offer was found for this acceptance; nothing was exchanged.");
    EXPECT_EQ(titles(kVoss), std::vector<std::string>{"Trade Cancelled"});
}

}  // namespace
}  // namespace vastrel::game
