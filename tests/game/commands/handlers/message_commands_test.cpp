/*
 * Drives SendMessage and AnswerMessage through a small three-empire game and checks the messages,
 * ids and relation flags they leave behind. Incoming messages are placed straight into the state
 * by the fixture, then the commands under test append to the same list. Much of the coverage turns
 * on who acts: a human is held to rules that the minister and computer players escape, while
 * checks on malformed fields apply to each of them. Order matters within a test, because a
 * successful send uses up a human's one message to that empire for the turn.
 */
#include "game/commands/dispatch/command_entry.h"
#include "game/diplomacy/message_checks.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"

#include "../../diplomacy/message_builders.h"
#include "empire_command_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace vastrel::game {
namespace {

using testing::EmpireCommandFixture;
using testing::kPartnership;
using testing::kTreatyNone;
using testing::kTreatyWar;
using testing::messageTo;
using testing::resources;
using testing::technology;

// The minister flag defaults to false, so a plain send is judged as the player's own message when
// the empire is human.
cmd::SendMessage send(Message message, bool minister = false) { return cmd::SendMessage{std::move(message), minister}; }

// The command carries an unsigned id, so a negative one wraps: -1 becomes 4294967295, which must
// be refused as an unknown message and not be taken as an index.
cmd::AnswerMessage answer(std::int32_t id, bool accept, bool minister = false) {
    return cmd::AnswerMessage{static_cast<std::uint32_t>(id), accept, "As you wish", minister};
}

struct MessageFixture : EmpireCommandFixture {
    // Starting the ids at 7 keeps them apart from list positions: the first message has id 7 at
    // index 0, so code that mixed up the two would fail.
    MessageFixture() { state.next_message_id = 7; }

    // A delivered message in the state, dated this turn unless told.
    std::int32_t delivered(std::int32_t from, std::int32_t to, std::uint8_t type, std::int32_t dated) {
        // Bypasses SendMessage on purpose: no relation flag is set and no check runs, so a test
        // can set up incoming messages without using up the sender's turn.
        Message message = messageTo(to, type);
        message.id = state.next_message_id++;
        message.from_empire = EmpireId{from};
        message.delivered = 1;
        message.dated = dated;
        state.messages.push_back(message);
        return message.id;
    }
    std::int32_t delivered(std::int32_t from, std::int32_t to, std::uint8_t type) {
        return delivered(from, to, type, state.turn);
    }
    // Hands back a reference into the state's message list. Finish using it, or copy the id out,
    // before running a command that appends a message.
    Message& messageWithId(std::int32_t id) {
        for (Message& message : state.messages) {
            if (message.id == id) return message;
        }
        // Throwing ends the test at once when a test asks for an id it never created, since there
        // is no message to return a reference to.
        throw std::runtime_error("no such message in the test");
    }
};

// --- SendMessage ---

TEST(SendMessage, TheEngineFillsInWhatItOwns) {
    MessageFixture f;
    Message message = messageTo(1, kMessageGeneral);
    message.text = "Greetings";
    // From here on the sender fills in fields that are not its to set. None of these values may
    // survive: the id, sender, turn and delivery marks are compared below with what the engine
    // assigns.
    message.id = 99;
    message.from_empire = EmpireId{2};
    message.sent_turn = 1;
    message.delivered = 1;
    message.answered = 1;
    message.dated = 3;
    f.expectDone(send(message));

    ASSERT_EQ(f.state.messages.size(), 1U);
    // Built from a fresh messageTo, so delivered, answered and dated are expected at that helper's
    // values. Id 7 is the fixture's next id and 5 is the current turn.
    Message expected = messageTo(1, kMessageGeneral);
    expected.text = "Greetings";
    expected.id = 7;
    expected.from_empire = EmpireId{0};
    expected.sent_turn = 5;
    EXPECT_EQ(f.state.messages.front(), expected);
    EXPECT_EQ(f.state.next_message_id, 8);
    // The mark belongs to the sender's side of the relation only; setting it on the other side too
    // would stop empire 1 from writing back this turn.
    EXPECT_EQ(f.relation(0, 1).message_sent_this_turn, 1);
    EXPECT_EQ(f.relation(1, 0).message_sent_this_turn, 0);
}

TEST(SendMessage, RefusesAMissingRecipientOrOneNeverMet) {
    MessageFixture f;
    // No empire, the sender itself, one past the last empire (they run from 0 to 2), and a
    // negative number that is not the usual -1.
    for (std::int32_t const to : {-1, 0, 3, -9}) {
        SCOPED_TRACE(to);
        f.expectRefused(send(messageTo(to, kMessageGeneral)), "Invalid recipient");
    }
    // Contact is a rule for the minister as well, unlike the one-message limit, so both senders
    // get the same refusal.
    f.relation(0, 2).contact = 0;
    f.expectRefused(send(messageTo(2, kMessageGeneral)), "No contact with that empire");
    f.expectRefused(send(messageTo(2, kMessageGeneral), true), "No contact with that empire");
}

TEST(SendMessage, AHumanSendsOneMessagePerEmpireATurn) {
    MessageFixture f;
    f.expectDone(send(messageTo(1, kMessageGeneral)));
    f.expectRefused(send(messageTo(1, kMessageGeneral)), "Only one message per empire per turn");
    f.expectDone(send(messageTo(2, kMessageGeneral)));
    // The minister and computer players are not held to it.
    f.expectDone(send(messageTo(1, kMessageGeneral), true));
    // Once empire 1 is a computer player it may write to empire 0 twice in one turn. The trailing
    // argument of expectDone is the empire that acts.
    f.empire(1).kind = kEmpireComputer;
    f.expectDone(send(messageTo(0, kMessageGeneral)), 1);
    f.expectDone(send(messageTo(0, kMessageGeneral)), 1);
    // Two human sends, one from the minister and two from the computer player. The refused one
    // must not have been added.
    EXPECT_EQ(f.state.messages.size(), 5U);
}

TEST(SendMessage, AHumansRequestNamesAThirdEmpireItHasMet) {
    MessageFixture f;
    auto request = [](std::int32_t third) {
        Message message = messageTo(1, kMessageRequestAttackEmpire);
        message.third_empire = EmpireId{third};
        return send(message);
    };
    std::string const text = "Choose an empire we have met, other than the recipient";
    // No empire, the sender, the recipient and an empire that does not exist. Only empire 2 is
    // left as a possible answer.
    for (std::int32_t const third : {-1, 0, 1, 3}) {
        SCOPED_TRACE(third);
        f.expectRefused(request(third), text);
    }
    // Each condition is broken alone and then restored, so the final accepted request shows that
    // life and contact were the causes of the two refusals.
    f.empire(2).alive = 0;
    f.expectRefused(request(2), text);
    f.empire(2).alive = 1;
    f.relation(0, 2).contact = 0;
    f.expectRefused(request(2), text);
    f.relation(0, 2).contact = 1;
    f.expectDone(request(2));
}

TEST(SendMessage, AHumansMessageMustPassTheDiplomaticCheck) {
    MessageFixture f;
    Message proposal = messageTo(1, kMessageProposeTreaty);
    // A proposal of no treaty is well formed, since kTreatyNone is a known value, but makes no
    // sense as an offer. That is why the diplomatic check has to refuse it and not the field
    // check.
    proposal.treaty = kTreatyNone;
    f.expectRefused(send(proposal), "Propose a treaty from Non-Intercourse to Partnership");
    // A computer player's or the minister's message is not checked so.
    f.expectDone(send(proposal, true));
    f.empire(2).kind = kEmpireComputer;
    f.expectDone(send(proposal), 2);
}

// The minister mark is the engine's own: a player's message that claims it
// is admitted without it and gets a human's checks.
TEST(SendMessage, APlayersMinisterMarkIsClearedOnEntry) {
    MessageFixture f;
    f.expectDone(send(messageTo(1, kMessageGeneral)));
    // Empire 0 has already written to empire 1, so this message could only pass as the minister's.
    // Admission changes the command in place, and the same object is then applied.
    cmd::Command claimed = send(messageTo(1, kMessageGeneral), true);
    ASSERT_TRUE(admitCommand(claimed, CommandSource::Player).ok);
    f.expectRefused(claimed, "Only one message per empire per turn");

    // With two messages waiting, only the minister could answer the older one. Empire 0 has also
    // used up its message to empire 1 by now, yet the refusal speaks of the newest message, so
    // that check comes before the one-per-turn check.
    std::int32_t const older = f.delivered(1, 0, kMessageGeneral);
    f.delivered(1, 0, kMessageGeneral);
    cmd::Command answering = answer(older, true, true);
    ASSERT_TRUE(admitCommand(answering, CommandSource::Bot).ok);
    f.expectRefused(answering, "Only the newest recent message from that empire can be answered");
}

TEST(SendMessage, AGiftInAGameWithoutGiftsOnlyMeetsADemand) {
    MessageFixture f;
    f.state.options.allow_gifts = false;
    // A computer sender is not held to the human checks, so these refusals show that the gift
    // option binds it too, and repeated sends meet no turn limit.
    f.empire(0).kind = kEmpireComputer;
    Message gift = messageTo(1, kMessageGift);
    gift.offer = {resources(100)};
    f.expectRefused(send(gift), "Gifts are disabled in this game");

    // Three replies that do not excuse a gift: a demand from an empire other than the recipient, a
    // message from the recipient that demands no gift, and an id that matches nothing. Only the
    // tribute demand from empire 1 itself opens the way.
    std::int32_t const fromElsewhere = f.delivered(2, 0, kMessageDemandGift);
    std::int32_t const notADemand = f.delivered(1, 0, kMessageDemandSurrender);
    std::int32_t const demand = f.delivered(1, 0, kMessageDemandTribute);
    for (std::int32_t const reply : {fromElsewhere, notADemand, 99}) {
        gift.in_reply_to = reply;
        f.expectRefused(send(gift), "Gifts are disabled in this game");
    }
    gift.in_reply_to = demand;
    f.expectDone(send(gift));
}

TEST(SendMessage, RefusesFieldsThatNameNothingWhoeverSends) {
    MessageFixture f;
    // Changes one thing in a message that is otherwise fine, so each row of the table fails for
    // the reason its text gives.
    auto general = [](auto change) {
        Message message = messageTo(1, kMessageGeneral);
        change(message);
        return message;
    };
    auto item = [](auto change) {
        PackageItem made = resources(1);
        change(made);
        return made;
    };
    // Technology areas count from zero, so this number is the first index that does not exist;
    // areas - 1 is accepted at the end of the test.
    std::int32_t const areas = static_cast<std::int32_t>(f.rules.techAreas.size());
    struct Case {
        Message message;
        std::string text;
    };
    std::vector<Case> const cases = {
        {general([](Message& m) { m.type = kMessageTypeCount; }), "Unknown message type"},
        {general([](Message& m) { m.tone = 3; }), "Unknown tone"},
        {general([](Message& m) { m.tone = -1; }), "Unknown tone"},
        {general([](Message& m) { m.treaty = kTreatyCount; }), "Unknown treaty"},
        {general([](Message& m) { m.third_empire = EmpireId{3}; }), "The message names an unknown empire"},
        {general([](Message& m) { m.system = 2; }), "The message names an unknown system"},
        {general([](Message& m) { m.planet = 0; }), "The message names an unknown planet"},
        {general([&](Message& m) { m.offer = {technology(areas)}; }), "The package names an unknown technology"},
        {general([&](Message& m) { m.request = {item([](PackageItem& i) { i.planet = 4; })}; }),
         "The package names an unknown planet"},
        {general([&](Message& m) { m.request = {item([](PackageItem& i) { i.system = -3; })}; }),
         "The package names an unknown system"},
        {general([&](Message& m) { m.offer = {item([](PackageItem& i) { i.empire = 3; })}; }),
         "The package names an unknown empire"},
        {general([&](Message& m) { m.offer = {item([](PackageItem& i) { i.treaty = kTreatyCount; })}; }),
         "The package names an unknown treaty"},
        {general([&](Message& m) { m.offer = {item([](PackageItem& i) { i.vehicle = 12345; })}; }),
         "The package names an unknown vehicle"},
        // Delivery would take from the receiver what the sender calls a gift.
        {general([&](Message& m) { m.offer = {item([](PackageItem& i) { i.amount.organics = -1; })}; }),
         "The package holds a negative amount"},
        {general([&](Message& m) {
             // The lowest 64-bit value has no positive counterpart. A check that negated the
             // amount before comparing would overflow here, so the sign has to be tested directly.
             m.request = {item([](PackageItem& i) { i.amount.minerals = std::numeric_limits<std::int64_t>::min(); })};
         }),
         "The package holds a negative amount"},
        // What the saved game would keep without end.
        {general([](Message& m) { m.text = std::string(cmd::kMaxMessageTextBytes + 1, 't'); }),
         "Message text too long"},
        {general([](Message& m) { m.offer.assign(cmd::kMaxPackageItems + 1, resources(1)); }),
         "At most 64 items in a package"},
        {general([](Message& m) { m.request.assign(cmd::kMaxPackageItems + 1, resources(1)); }),
         "At most 64 items in a package"},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(c.text);
        // Sent once as the player and once as the minister: these checks protect the state itself,
        // so the minister's freedom from the diplomatic check does not extend to them.
        f.expectRefused(send(c.message), c.text);
        f.expectRefused(send(c.message, true), c.text);
    }
    // What names something real passes.
    Message real = general([&](Message& m) {
        // The highest valid technology index, and a vehicle of -1, which stands for no vehicle and
        // must not be looked up.
        m.offer = {technology(areas - 1), item([](PackageItem& i) { i.vehicle = -1; })};
        m.system = 1;
        m.third_empire = EmpireId{2};
    });
    // A human send to empire 1, which would be refused under the turn limit if a refused case
    // above had marked the relation.
    f.expectDone(send(real));
}

TEST(SendMessage, StopsWhenTheMessageIdsRunOut) {
    MessageFixture f;
    // Taking this id would leave no valid next one, because adding 1 to 2147483647 overflows a
    // signed 32-bit integer. The send is refused while the counter is at its maximum.
    f.state.next_message_id = std::numeric_limits<std::int32_t>::max();
    f.expectRefused(send(messageTo(1, kMessageGeneral)), "No more messages can be sent in this game");
}

// --- AnswerMessage ---

TEST(AnswerMessage, AcceptingAProposalRepliesWithItsTermsAndMarksIt) {
    MessageFixture f;
    std::int32_t const id = f.delivered(1, 0, kMessageProposeTreaty);
    Message& proposal = f.messageWithId(id);
    proposal.treaty = kPartnership;
    proposal.third_empire = EmpireId{2};
    // The system and tone are set so that the comparison below can show they are not copied into
    // the reply, while treaty, offer, request and third empire are.
    proposal.system = 1;
    proposal.tone = 2;
    proposal.offer = {resources(10)};
    proposal.request = {resources(20)};
    f.expectDone(answer(id, true));

    ASSERT_EQ(f.state.messages.size(), 2U);
    EXPECT_EQ(f.state.messages[0].answered, 1);
    // Starts from an empty message, so whatever the reply should not carry must stay at its
    // default, the system among them. The proposal took id 7, the reply takes 8, and 9 is next.
    Message expected;
    expected.id = 8;
    expected.from_empire = EmpireId{0};
    expected.to_empire = EmpireId{1};
    expected.sent_turn = 5;
    expected.type = kMessageAcceptTreaty;
    expected.tone = 1;
    expected.text = "As you wish";
    expected.treaty = kPartnership;
    expected.offer = {resources(10)};
    expected.request = {resources(20)};
    expected.third_empire = EmpireId{2};
    expected.in_reply_to = id;
    EXPECT_EQ(f.state.messages[1], expected);
    EXPECT_EQ(f.state.next_message_id, 9);
    // A reply counts as this turn's message to that empire, so the human cannot send a separate
    // one afterwards.
    EXPECT_EQ(f.relation(0, 1).message_sent_this_turn, 1);
}

// Replies follow the family of the answered message: treaty, trade, and gift or tribute each have
// their own pair. A general message is answered as a demand is.
TEST(AnswerMessage, TheReplyTypeFollowsTheAnsweredMessage) {
    struct Case {
        std::uint8_t answered;
        bool accept;
        std::uint8_t reply;
    };
    std::vector<Case> const cases = {
        {kMessageProposeTreaty, false, kMessageRefuseTreaty}, {kMessageCounterTreaty, true, kMessageAcceptTreaty},
        {kMessageProposeTrade, true, kMessageAcceptTrade},    {kMessageCounterTrade, false, kMessageRefuseTrade},
        {kMessageGift, true, kMessageAcceptGift},             {kMessageTribute, false, kMessageRefuseGift},
        {kMessageGeneral, true, kMessageAcceptDemand},        {kMessageDemandGift, false, kMessageRefuseDemand},
    };
    for (Case const& c : cases) {
        SCOPED_TRACE(messageTypeName(c.answered));
        MessageFixture f;
        std::int32_t const id = f.delivered(1, 0, c.answered);
        // Set on each answered type, including those that should drop it, so a reply that copied
        // it blindly would be caught.
        f.messageWithId(id).third_empire = EmpireId{2};
        f.expectDone(answer(id, c.accept));
        EXPECT_EQ(f.state.messages.back().type, c.reply);
        // Only a treaty proposal passes its third empire on.
        bool const treaty = c.answered == kMessageProposeTreaty || c.answered == kMessageCounterTreaty;
        EXPECT_EQ(f.state.messages.back().third_empire, treaty ? EmpireId{2} : EmpireId::none());
    }
}

TEST(AnswerMessage, RefusesAMessageThatIsNotOursToAnswer) {
    MessageFixture f;
    std::int32_t const toOther = f.delivered(1, 2, kMessageGeneral);
    std::int32_t const undelivered = f.delivered(1, 0, kMessageGeneral);
    f.messageWithId(undelivered).delivered = 0;
    // A message to another empire, one not yet delivered, an id never issued and a wrapped
    // negative id give the same text. The minister, who is free of other answering rules, is held
    // to this one.
    for (std::int32_t const id : {toOther, undelivered, 99, -1}) {
        SCOPED_TRACE(id);
        f.expectRefused(answer(id, true), "No such message");
        f.expectRefused(answer(id, true, true), "No such message");
    }
}

TEST(AnswerMessage, AReplysTextIsBounded) {
    for (bool const minister : {false, true}) {
        SCOPED_TRACE(minister);
        MessageFixture f;
        std::int32_t const id = f.delivered(1, 0, kMessageGeneral);
        cmd::AnswerMessage longest = answer(id, true, minister);
        longest.text = std::string(cmd::kMaxMessageTextBytes + 1, 't');
        f.expectRefused(longest, "Message text too long");
        // Removing one byte brings the text to exactly the limit. The same message can still be
        // answered, so the refusal did not mark it as answered.
        longest.text.pop_back();
        f.expectDone(longest);
    }
}

TEST(AnswerMessage, AHumanAnswersOnlyTheNewestRecentMessage) {
    MessageFixture f;
    std::int32_t const older = f.delivered(1, 0, kMessageProposeTreaty);
    std::int32_t const newer = f.delivered(1, 0, kMessageGeneral);
    std::string const text = "Only the newest recent message from that empire can be answered";
    f.expectRefused(answer(older, true), text);
    // The minister may answer any message delivered to the empire.
    f.expectDone(answer(older, true, true));
    // Still allowed to the human after the minister's reply to the same empire, so that reply did
    // not use up the human's message for the turn.
    f.expectDone(answer(newer, false));
}

TEST(AnswerMessage, InTurnOrderLastTurnsMessageOfALowerEmpireHasExpired) {
    MessageFixture f;
    // Both messages date from turn 4 and it is turn 5. Empire 1 plays after empire 0, so it has
    // had a turn to answer that message; what empire 2 wrote came after empire 1's turn, so this
    // is its first chance.
    std::int32_t const fromLower = f.delivered(0, 1, kMessageGeneral, 4);
    std::int32_t const fromHigher = f.delivered(2, 1, kMessageGeneral, 4);
    f.expectRefused(answer(fromLower, true), "Only the newest recent message from that empire can be answered", 1);
    f.expectDone(answer(fromHigher, true), 1);

    MessageFixture simultaneous;
    // With simultaneous turns the empires' order plays no part: a message dated 4 can be answered
    // in turn 5 even from a lower empire, while one dated 3 is too old.
    simultaneous.state.options.simultaneous = true;
    std::int32_t const lastTurn = simultaneous.delivered(0, 1, kMessageGeneral, 4);
    simultaneous.expectDone(answer(lastTurn, true), 1);
    std::int32_t const tooOld = simultaneous.delivered(0, 2, kMessageGeneral, 3);
    simultaneous.expectRefused(answer(tooOld, true), "Only the newest recent message from that empire can be answered",
                               2);
}

TEST(AnswerMessage, AHumanWhoHasWrittenThisTurnCannotAnswer) {
    MessageFixture f;
    std::int32_t const id = f.delivered(1, 0, kMessageGeneral);
    // Sets the flag directly, standing in for an earlier send. The unmarked message remains
    // answerable, so changing the empire to a computer player is all it takes for the same answer
    // to pass.
    f.relation(0, 1).message_sent_this_turn = 1;
    f.expectRefused(answer(id, true), "Only one message per empire per turn");
    f.empire(0).kind = kEmpireComputer;
    f.expectDone(answer(id, true));
}

TEST(AnswerMessage, ASubjectCannotAcceptATreaty) {
    MessageFixture f;
    auto const subjugation = static_cast<std::uint8_t>(Treaty::Subjugation);
    // The treaty is recorded on both sides of the relation, and the dominant mark on the side of
    // empire 2 makes empire 0 the subject.
    f.relation(0, 2).treaty = subjugation;
    f.relation(2, 0).treaty = subjugation;
    f.relation(2, 0).dominant = 1;
    std::int32_t const id = f.delivered(1, 0, kMessageCounterTreaty);
    f.expectRefused(answer(id, true), "Subjugated races cannot accept treaties");
    // Being a subject blocks acceptance only. The refused attempt leaves the proposal open, so it
    // can still be turned down.
    f.expectDone(answer(id, false));
    EXPECT_EQ(f.state.messages.back().type, kMessageRefuseTreaty);
}

// --- The message checks seen through SendMessage and AnswerMessage ---

TEST(DiplomacyRules, AHumanCannotTakeTheMastersSideOfferedToTheProposer) {
    MessageFixture f;
    Message& offer = f.messageWithId(f.delivered(1, 0, kMessageProposeTreaty));
    offer.treaty = static_cast<std::uint8_t>(Treaty::Subjugation);
    // Copied now because the commands below append to the message list that the reference points
    // into.
    std::int32_t const offerId = offer.id;
    Message accept = messageTo(1, kMessageAcceptTreaty);
    accept.treaty = static_cast<std::uint8_t>(Treaty::Subjugation);
    // Under subjugation the third empire tells which side is the master. The proposal left it
    // unset, so naming empire 0 here would turn the offer around, and a matching treaty type is
    // not enough.
    accept.third_empire = EmpireId{0};
    f.expectRefused(send(accept), "Accept the treaty that was proposed");
    // Answering copies the proposal's direction.
    f.expectDone(answer(offerId, true));
    EXPECT_EQ(f.state.messages.back().third_empire, EmpireId::none());
}

TEST(DiplomacyRules, AProposalHiddenBehindALaterMessageCannotBeAccepted) {
    MessageFixture f;
    f.messageWithId(f.delivered(1, 0, kMessageProposeTreaty)).treaty = kPartnership;
    Message accept = messageTo(1, kMessageAcceptTreaty);
    accept.treaty = kPartnership;
    // An empty result means the message may be sent. Checking this first shows that the later
    // refusal comes from the newer message and not from the acceptance itself.
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{0}, accept), "");
    f.delivered(1, 0, kMessageGeneral);
    EXPECT_EQ(checkDiplomaticMessage(f.state, EmpireId{0}, accept),
              "There is no recent treaty proposal from that empire to answer");
    f.expectRefused(send(accept), "There is no recent treaty proposal from that empire to answer");
}

}  // namespace
}  // namespace vastrel::game
