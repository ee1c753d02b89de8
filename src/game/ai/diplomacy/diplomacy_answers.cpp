// The diplomacy planner's answers to a received message, by its type:
// treaty and trade proposals (with counters), gifts and tributes, demanded
// gifts and surrender, the other demands and requests, and the replies in
// words to news that asks for no decision.

#include "game/ai/diplomacy/diplomacy_planner.h"

#include "core/format.h"
#include "game/ai/data/ai_vocabulary.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/numbers/saturating.h"

#include <algorithm>
#include <string>

namespace vastrel::game::ai {
namespace {

// Fills the treaty argument of standard messages that propose none.
constexpr std::uint8_t kNoTreaty = static_cast<std::uint8_t>(Treaty::None);

bool hasTreatyItem(std::vector<MessageItem> const& items) {
    return std::any_of(items.begin(), items.end(), [](MessageItem const& item) { return item.kind == kItemTreaty; });
}

// One level below the proposal, never below Non-Aggression.
std::uint8_t counterLevel(std::uint8_t proposed) noexcept {
    // A proposal of 7 is countered with 6, one of 5 with 4, and one above 10 with 9. Below 5 the
    // counter is always 3, so for a proposal of 3 or less it is not a step down.
    std::uint8_t const bounded = proposed < 5 ? std::uint8_t{4} : std::min<std::uint8_t>(proposed, 10);
    return static_cast<std::uint8_t>(bounded - 1);
}

Message replyTemplate(Message const& received) {
    Message reply;
    // Only the link to the received message is set; what is sent reaches sendStandardMessage
    // through its other arguments.
    reply.in_reply_to = received.id;
    return reply;
}

}  // namespace

// The message is taken by value, so the references the handlers hold stay good even if sending a
// reply makes the message list grow. False means that no answer was given here.
bool DiplomacyPlanner::answerMessage(Message received) {
    switch (received.type) {
        case kMessageGeneral:
        case kMessageAcceptDemand:
        case kMessageRefuseDemand: return false;
        case kMessageProposeTreaty:
        case kMessageCounterTreaty: return answerTreatyProposal(received);
        case kMessageProposeTrade:
        case kMessageCounterTrade: return answerTradeProposal(received);
        case kMessageGift:
        case kMessageTribute: return answerGift(received);
        case kMessageDemandGift:
        case kMessageDemandTribute: return answerDemandedGift(received);
        case kMessageDemandSurrender: return answerDemandedSurrender(received);
        case kMessageAcceptTreaty:
        case kMessageRefuseTreaty:
        case kMessageBreakTreaty:
        case kMessageDeclareWar:
        case kMessageAcceptTrade:
        case kMessageRefuseTrade:
        case kMessageAcceptGift:
        case kMessageRefuseGift:
        case kMessageSurrender:
        case kMessageGrantIndependence: return answerWithResponse(received);
        default:
            // Rests on the demand types being numbered without a break between these two. A new
            // type given a number inside the range would be answered as a demand too.
            if (received.type >= kMessageDemandRemoveShips && received.type <= kMessageDemandStopAttacks)
                return answerOtherDemand(received);
            return false;
    }
}

bool DiplomacyPlanner::answerWithResponse(Message const& received) {
    std::string name{messageTypeName(received.type)};
    bool const aboutPackage = received.type == kMessageAcceptGift || received.type == kMessageRefuseGift;
    if (aboutPackage) {
        // Accepting or refusing has one type for gifts and tributes, so the message answered
        // decides the wording. If it cannot be found, the type's own name is kept.
        Message const* const answered = findMessageById(received.in_reply_to);
        if (answered != nullptr && answered->type == kMessageTribute)
            name = received.type == kMessageAcceptGift ? "Accept Tribute" : "Refuse Tribute";
    }
    return replyWithText(received, responseKey(received.from_empire, name));
}

bool DiplomacyPlanner::answerTreatyProposal(Message const& received) {
    // A subject empire leaves the proposal without a reply; it does not refuse it.
    if (isSubject()) return false;
    EmpireId const other = received.from_empire;
    if (acceptsTreaty(other, received.treaty)) return answer(received, true, "Send Accept Treaty");
    std::uint8_t const counter = counterLevel(received.treaty);
    bool const acceptable = acceptsTreaty(other, counter);
    // A refused proposal gets a second chance one level lower, and that counter must pass the same
    // acceptsTreaty test, so we never offer what we would turn down. The roll is made even when
    // the counter is unacceptable; swapping the operands would change how many rolls are made.
    if (d100() < 25 && acceptable) {
        return sendStandardMessage(other, kMessageCounterTreaty, counter, EmpireId::none(), -1, {}, {},
                                   replyTemplate(received));
    }
    return answer(received, false, "Send Refuse Treaty");
}

bool DiplomacyPlanner::answerTradeProposal(Message const& received) {
    EmpireId const other = received.from_empire;
    // Comes before the team rule, so a subject refuses treaty items even in a trade with its own
    // team.
    if (isSubject() && (hasTreatyItem(received.offer) || hasTreatyItem(received.request)))
        return answer(received, false, "Send Refuse Trade");
    // In team mode the side alone decides, and the values of the goods are not looked at.
    if (teamMode()) {
        bool const ours = onOurTeam(other);
        return answer(received, ours, ours ? "Send Accept Trade" : "Send Refuse Trade");
    }
    std::int64_t const percent = politics_.acceptTradePercent[isFriend(other) ? 0 : 1];
    // A request without open-ended items can be judged as it stands. Otherwise those items are
    // first made concrete below, and since the list then differs from what was asked, agreement
    // goes out as a counter-proposal and not as an acceptance.
    if (!hasAnyItem(received.request)) {
        bool const acceptable = tradeAcceptable(received.request, received.offer, other, percent);
        return answer(received, acceptable, acceptable ? "Send Accept Trade" : "Send Refuse Trade");
    }
    std::vector<MessageItem> concrete;
    concrete.reserve(received.request.size());
    for (MessageItem const& item : received.request) {
        if (!isAnyItem(item)) {
            concrete.push_back(item);
            continue;
        }
        std::optional<MessageItem> chosen = concreteItem(item, other);
        // One open-ended item that cannot be filled refuses the whole trade, unlike a demanded
        // gift, where it is only left out.
        if (!chosen) return answer(received, false, "Send Refuse Trade");
        concrete.push_back(*chosen);
    }
    // The roll comes first, so a trade with open-ended items may be refused even when its values
    // are acceptable.
    if (d100() <= 49 && tradeAcceptable(concrete, received.offer, other, percent)) {
        return sendStandardMessage(other, kMessageCounterTrade, kNoTreaty, EmpireId::none(), -1, std::move(concrete),
                                   received.offer, replyTemplate(received));
    }
    return answer(received, false, "Send Refuse Trade");
}

bool DiplomacyPlanner::answerGift(Message const& received) {
    EmpireId const other = received.from_empire;
    bool const tribute = received.type == kMessageTribute;
    // The order of the tests decides: a subject refuses treaty items before teams are considered,
    // and in team mode neither anger nor the treaties offered matter. Otherwise the anger limit,
    // separate for gifts and tributes, comes before the treaties, each of which must be
    // acceptable. An offer without treaty items passes that last test.
    auto const decide = [&]() {
        if (isSubject() && hasTreatyItem(received.offer)) return false;
        if (teamMode()) return onOurTeam(other);
        if (angerToward(other) > politics_.maxAngerToAccept[tribute ? 1 : 0]) return false;
        return std::none_of(received.offer.begin(), received.offer.end(), [&](MessageItem const& item) {
            return item.kind == kItemTreaty && !acceptsTreaty(other, item.treaty);
        });
    };
    bool const accepted = decide();
    std::string_view const key = tribute ? (accepted ? "Send Accept Tribute" : "Send Refuse Tribute")
                                         : (accepted ? "Send Accept Gift" : "Send Refuse Gift");
    return answer(received, accepted, key);
}

std::int64_t DiplomacyPlanner::giftAllowance(bool tribute, EmpireId other, std::int64_t relative) const {
    std::size_t const kind = tribute ? 1 : 0;
    std::size_t const side = isFriend(other) ? 0 : 1;
    std::int64_t const base = politics_.valueBase[kind][side];
    // At 100 percent or less the base stands alone, so a weaker empire does not lower it. With a
    // base of 500 and 10 per percent, 130 gives 500 + 30 × 10 = 800.
    if (relative <= 100) return base;
    // "valueBase plus r times valuePerPercent minus 100" reads both as
    // base + r × per - 100 and as base + (r - 100) × per; the two agree for
    // the built-in 1 per percent, and the key "Per Percentage Greater Score"
    // names the second: the value grows with each percent our score is
    // exceeded by.
    std::int64_t const greater = saturatingSubtract(relative, 100);
    return saturatingAdd(base, saturatingMultiply(greater, politics_.valuePerGreaterScore[kind][side]));
}

bool DiplomacyPlanner::answerDemandedGift(Message const& received) {
    EmpireId const other = received.from_empire;
    bool const tribute = received.type == kMessageDemandTribute;
    std::string_view const name = messageTypeName(received.type);
    // Every refusal goes through here as a reply in words, so the demand is answered whichever
    // test fails.
    auto const refuse = [&]() { return replyWithText(received, responseKey(other, name)); };
    std::int64_t const relative = relativeScore(other);
    if (teamMode()) {
        if (!onOurTeam(other)) return refuse();
    } else {
        std::size_t const side = isFriend(other) ? 0 : 1;
        // Outside team mode the score, the sender and our anger must all pass. The anger limit
        // depends on the kind of demand and on whether the sender is a friend.
        if (relative < messageRules(received.type).scorePercentToAccept || !willAcceptFrom(received.type, other) ||
            angerToward(other) > politics_.maxAnger[tribute ? 1 : 0][side])
            return refuse();
    }
    std::int64_t const allowance = giftAllowance(tribute, other, relative);
    // Without this an allowance of 0 would end the loop below at once with an empty gift.
    if (received.request.empty() || allowance <= 0) return refuse();
    std::int64_t value = 0;
    std::vector<MessageItem> gift;
    for (MessageItem const& asked : received.request) {
        // Tested before an item is added, so the last one may go past the allowance: with 100
        // allowed and three items worth 60 each that we can give, two are given for 120 and the
        // third is left out.
        if (value >= allowance) break;
        std::optional<MessageItem> item = asked;
        if (isAnyItem(asked)) item = concreteItem(asked, other);
        if (!item) continue;
        if (context_.canGive(*item, other))
            value = saturatingAdd(value, context_.itemValue(*item, context_.empire, other));
        gift.push_back(*item);
    }
    if (gift.empty()) return refuse();
    // Refusing after a failed send is possible although the gift list has been moved away, since
    // the refusal needs only the received message.
    if (sendStandardMessage(other, tribute ? kMessageTribute : kMessageGift, kNoTreaty, EmpireId::none(), -1,
                            std::move(gift), {}, replyTemplate(received)))
        return true;
    return refuse();
}

bool DiplomacyPlanner::answerDemandedSurrender(Message const& received) {
    // With surrender switched off in the game's options the demand gets no reply at all, not even
    // a refusal.
    if (!context_.state.options.allow_surrender) return false;
    EmpireId const other = received.from_empire;
    auto const surrenders = [&]() {
        // A minister never hands a human player's empire over.
        if (us().isHuman()) return false;
        // In team mode a computer player yields to any other computer player and to no human,
        // whatever the scores.
        if (teamMode()) return !isHuman(other);
        return relativeScore(other) >= messageRules(received.type).scorePercentToAccept &&
               willAcceptFrom(received.type, other);
    };
    if (surrenders()) {
        return sendStandardMessage(other, kMessageSurrender, kNoTreaty, EmpireId::none(), -1, {}, {},
                                   replyTemplate(received));
    }
    return replyWithText(received, responseKey(other, messageTypeName(received.type)));
}

bool DiplomacyPlanner::answerOtherDemand(Message const& received) {
    EmpireId const other = received.from_empire;
    bool const yes = teamMode() ? onOurTeam(other)
                                : relativeScore(other) >= messageRules(received.type).scorePercentToAccept &&
                                      willAcceptFrom(received.type, other);
    // Only half of the demands we agree to are carried out.
    if (yes && d100() <= 49)
        static_cast<void>(context_.submitCommand(cmd::CarryOutDemand{static_cast<std::uint32_t>(received.id)}));
    // The reply follows from `yes` alone: the sender is told yes even when the roll left the
    // demand undone, and the result of the command is not looked at.
    std::string const key =
        core::format("Response {} {} {}", sideWord(other), yes ? "YES" : "NO", messageTypeName(received.type));
    return answer(received, yes, key);
}

}  // namespace vastrel::game::ai
