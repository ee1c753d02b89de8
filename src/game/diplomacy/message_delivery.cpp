// Delivery of diplomatic messages: the recipient's notice, the answered
// marks, what declarations, acceptances, surrender and independence do, and
// the dropping of spent messages.
//
// An acceptance only ever acts on a proposal its recipient really made to
// its sender: messages of computer players and planted ones are not checked
// when written, and a treaty or a package must never be forced on an empire.

#include "core/format.h"
#include "game/diplomacy/event_texts.h"
#include "game/diplomacy/message_checks.h"
#include "game/diplomacy/message_types.h"
#include "game/diplomacy/package_items.h"
#include "game/names/subject_keys.h"
#include "game/rules/rules.h"
#include "game/turn/turn_context.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <tuple>
#include <vector>

namespace vastrel::game {
namespace {

constexpr std::int32_t kPolitics = static_cast<std::int32_t>(LogCategory::Politics);
// Counted in turns from the turn a message was sent; processMessages applies it to delivered
// messages.
constexpr std::int32_t kMessageLifetime = 10;

// An id that names no empire counts as not living, so one test covers both unknown and fallen
// empires.
bool isLiving(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr && empire->isAlive();
}

std::string titleOf(GameState const& state, EmpireId id) {
    Empire const* const empire = state.findEmpire(id);
    return empire != nullptr ? empireTitle(*empire) : std::string{"an unknown empire"};
}

// The demand types are consecutive numbers; a new demand type has to fall inside this range to be
// answerable.
bool isDemand(std::uint8_t type) noexcept { return type >= kMessageDemandGift && type <= kMessageDemandStopAttacks; }

// These types stay open after delivery until a reply marks them; deliverMessage marks every other
// type answered at once. A counter both closes the message it replies to and waits for an answer
// of its own.
bool awaitsAnswer(std::uint8_t type) noexcept {
    switch (type) {
        case kMessageProposeTreaty:
        case kMessageCounterTreaty:
        case kMessageProposeTrade:
        case kMessageCounterTrade:
        case kMessageGift:
        case kMessageTribute: return true;
        default: return isDemand(type);
    }
}

bool isOneOf(std::uint8_t type, std::initializer_list<std::uint8_t> types) noexcept {
    return std::find(types.begin(), types.end(), type) != types.end();
}

// The list is in ascending id order.
Message* messageWithId(GameState& state, std::int32_t id) {
    // A negative id is how a message says that it replies to nothing in particular.
    if (id < 0) return nullptr;
    auto const found = std::lower_bound(state.messages.begin(), state.messages.end(), id,
                                        [](Message const& message, std::int32_t wanted) { return message.id < wanted; });
    // The search stops at the first id not below the wanted one, which may be a different message:
    // among ids 3 and 7, looking for 5 lands on 7 and must give null.
    return found != state.messages.end() && found->id == id ? &*found : nullptr;
}

// The message `answer` answers, when it is a delivered one of the types
// `fits` allows that the answer's recipient sent to its sender.
template <typename Fits>
Message* answeredMessageIf(GameState& state, Message const& answer, Fits fits) {
    // The pointer returned refers into the message list, so it must not be kept across anything
    // that adds or removes messages.
    Message* const answered = messageWithId(state, answer.in_reply_to);
    if (answered == nullptr || answered->from_empire != answer.to_empire ||
        answered->to_empire != answer.from_empire || answered->delivered == 0 || !fits(answered->type)) {
        return nullptr;
    }
    return answered;
}

Message* answeredMessage(GameState& state, Message const& answer, std::initializer_list<std::uint8_t> types) {
    return answeredMessageIf(state, answer, [types](std::uint8_t type) { return isOneOf(type, types); });
}

void markAnswered(GameState& state, Message const& answer, std::initializer_list<std::uint8_t> types) {
    // Works through in_reply_to alone. An acceptance without a reply id marks nothing here, even
    // if acceptTreaty then finds its proposal by turn.
    if (Message* const answered = answeredMessage(state, answer, types)) answered->answered = 1;
}

std::string noticeText(GameState const& state, Rules const& rules, Message const& message) {
    std::string text = core::format("The {} sends us a message: {}.", titleOf(state, message.from_empire),
                                    messageTypeName(message.type));
    // Only proposals and counterproposals spell out the treaty; for an acceptance, refusal or
    // break the type name has to do.
    if (message.type == kMessageProposeTreaty || message.type == kMessageCounterTreaty) {
        text += core::format(" Proposed treaty: {}.", treatyName(static_cast<Treaty>(message.treaty)));
    }
    for (PackageItem const& item : message.offer) {
        text += "\nOffered: " + packageItemText(state, rules.techAreas, item);
    }
    for (PackageItem const& item : message.request) {
        text += "\nRequested: " + packageItemText(state, rules.techAreas, item);
    }
    if (!message.text.empty()) text += "\n\"" + message.text + "\"";
    return text;
}

void postToBoth(TurnContext& context, EmpireId first, EmpireId second, std::string const& title,
                std::string const& firstText, std::string const& secondText) {
    // The second tuple swaps the two empires, so each side's entry has the other side as its
    // subject.
    for (auto const& [to, other, text] :
         {std::tuple{first, second, &firstText}, std::tuple{second, first, &secondText}}) {
        LogEntry* const entry = context.postMessage(to, kPolitics, title, *text, std::nullopt, raceSubject(other));
        // postMessage can return null, in which case there is no entry to link to the empires
        // window.
        if (entry != nullptr) entry->go_to = kGoToEmpires;
    }
}

// Enacts the accepted treaty only when it is the one proposed, with the
// same master; otherwise both sides learn that nothing was agreed.
void acceptTreaty(TurnContext& context, Message const& acceptance, std::int32_t dated, std::int32_t rule) {
    GameState& state = *context.state;
    EmpireId const acceptor = acceptance.from_empire;
    EmpireId const proposer = acceptance.to_empire;
    Message const* proposal = nullptr;
    // A reply id picks out the exact proposal, however old it is. Without one, the latest message
    // in the turn window is used, and if that is not a proposal nothing is accepted, even when an
    // older proposal lies behind it.
    if (acceptance.in_reply_to >= 0) {
        proposal = answeredMessage(state, acceptance, {kMessageProposeTreaty, kMessageCounterTreaty});
    } else {
        proposal = findMessage(state, acceptor, proposer, dated, rule);
        if (proposal != nullptr && !isOneOf(proposal->type, {kMessageProposeTreaty, kMessageCounterTreaty})) {
            proposal = nullptr;
        }
    }
    auto const treaty = static_cast<Treaty>(acceptance.treaty);
    // The acceptance carries its own treaty and third empire, so both are compared with the
    // proposal before anything is enacted.
    if (proposal != nullptr && proposal->treaty == acceptance.treaty &&
        keepsProposedMaster(*proposal, acceptance, acceptor)) {
        // The flag is true when the proposer is to be master. If empire 1 proposes and empire 4
        // accepts with 4 as third empire, it is false and 4 becomes the master.
        context.enactTreaty(proposer, acceptor, treaty, acceptance.third_empire != acceptor, TreatyReport::Silent);
        return;
    }
    std::string const name{treatyName(treaty)};
    postToBoth(context, proposer, acceptor, "No Treaty Made",
               core::format("The {} accepted a treaty of {} that we never proposed in that form; no treaty was made.",
                            titleOf(state, acceptor), name),
               core::format("Our acceptance of a treaty of {} answers no such proposal of the {}; no treaty was made.",
                            name, titleOf(state, proposer)));
}

// Carries out the offer the acceptance accepts, once: a second acceptance of
// the same offer moves nothing, and an acceptance that finds nothing says so.
void acceptPackage(TurnContext& context, std::size_t index, Message const& acceptance, std::int32_t dated,
                   std::int32_t rule, std::initializer_list<std::uint8_t> proposals) {
    GameState& state = *context.state;
    EmpireId const acceptor = acceptance.from_empire;
    EmpireId const proposer = acceptance.to_empire;
    std::string const label =
        acceptance.type == kMessageAcceptTrade ? std::string{"Trade"} : std::string{messageTypeName(kMessageGift)};
    // Both empires read the same words, so the texts passed in must make sense from either side.
    auto const cancel = [&](std::string const& text) {
        postToBoth(context, proposer, acceptor, label + " Cancelled", text, text);
    };
    Message const* const found = findMessage(state, acceptor, proposer, dated, rule);
    // The search gives the latest message of any type, so a later message of another kind from the
    // proposer leaves no open offer.
    if (found == nullptr || !isOneOf(found->type, proposals)) {
        cancel("No open offer was found for this acceptance; nothing was exchanged.");
        return;
    }
    // Taken by value, so that the offer does not depend on the message list staying in place while
    // carryOutPackage works on the context.
    Message const proposal = *found;
    // The scan stops before `index` because the acceptance being delivered is already marked
    // delivered and may name the same offer; counting it would cancel every such acceptance.
    for (std::size_t i = 0; i < index && i < state.messages.size(); ++i) {
        Message const& earlier = state.messages[i];
        if (earlier.delivered != 0 && earlier.in_reply_to == proposal.id &&
            isOneOf(earlier.type, {kMessageAcceptTrade, kMessageAcceptGift})) {
            cancel("This offer was already accepted and carried out; nothing more was exchanged.");
            return;
        }
    }
    // Records which offer was accepted when the acceptance did not say. The scan above depends on
    // this link to recognise a second acceptance later. It is written to the stored message
    // because `acceptance` is only deliverMessage's copy, and before the package is carried out,
    // while `index` still holds.
    if (index < state.messages.size() && state.messages[index].in_reply_to < 0) {
        state.messages[index].in_reply_to = proposal.id;
    }
    context.carryOutPackage(proposal);
}

void grantIndependence(TurnContext& context, Message const& message) {
    GameState& state = *context.state;
    // The planet's object id doubles as the position in the colony list, so it is checked against
    // both ends before it is used as an index.
    if (message.planet < 0 || static_cast<std::size_t>(message.planet) >= state.colonies.size()) return;
    std::optional<Colony>& colony = state.colonies[static_cast<std::size_t>(message.planet)];
    Object const* const planet = state.findObject(ObjectId{message.planet});
    // Only a colony the sender still owns can be released. Otherwise the grant ends here without a
    // log entry or a history entry.
    if (!colony || colony->owner != message.from_empire || planet == nullptr) return;
    std::string const name = planet->name;
    Location const where{planet->system, planet->sector};
    // The colony is removed, not handed over: the recipient gets an empty planet that it may
    // settle, not a new colony.
    colony.reset();
    std::string const senderTitle = titleOf(state, message.from_empire);
    std::string const recipientTitle = titleOf(state, message.to_empire);
    context.postMessage(message.from_empire, kPolitics, "Independence Granted",
                        core::format("We have withdrawn from {} so that the {} may settle it.", name, recipientTitle),
                        where, "GiftGiven");
    context.postMessage(message.to_empire, kPolitics, "Independence Granted",
                        core::format("The {} has abandoned {} for us to settle.", senderTitle, name), where,
                        "GiftReceived");
    state.addHistory(message.from_empire, message.to_empire,
                     core::format("Granted {} its independence for the {}", name, recipientTitle), where);
    state.addHistory(message.to_empire, message.from_empire,
                     core::format("The {} granted {} its independence", senderTitle, name), where);
}

// What a message's delivery hands the rules hooks.
RulesHookArgs messageSentArgs(Message const& message) {
    // deliveryMayAct asks about the hook with these same arguments, so the question and the later
    // run describe the message alike.
    RulesHookArgs args;
    args.empire = message.from_empire;
    args.other_empire = message.to_empire;
    args.message = message.id;
    return args;
}

}  // namespace

void TurnContext::postMessageNotice(Message const& message, std::string text) {
    LogEntry* const entry = postMessage(message.to_empire, kPolitics, "Message", std::move(text), std::nullopt,
                                        raceSubject(message.from_empire));
    if (entry == nullptr) return;
    entry->go_to = kGoToEmpires;
    // Ties the log entry to the message itself, so that the entry can lead back to what it
    // announces.
    entry->message = message.id;
}

// False means that nothing was acted on: the index was out of range, an empire was not living, or
// sender and recipient were the same. An acceptance that ends in a cancellation still returns
// true. Callers remove the messages that fail.
bool TurnContext::deliverMessage(std::size_t index, std::int32_t turn, std::int32_t rule, bool planted) {
    if (index >= state->messages.size()) return false;
    {
        Message& stored = state->messages[index];
        // Set before any other step, since findMessage and answeredMessageIf consider only
        // delivered messages, and findMessage judges them by the dated turn. The block ends the
        // reference's life before the actions below can change the list.
        stored.delivered = 1;
        stored.dated = turn;
        if (!isLiving(*state, stored.from_empire) || !isLiving(*state, stored.to_empire) ||
            stored.from_empire == stored.to_empire) {
            return false;
        }
        if (!awaitsAnswer(stored.type)) stored.answered = 1;
    }
    // A copy, because acceptances, surrenders and hooks below may change the message list and
    // would leave a reference dangling.
    Message const message = state->messages[index];
    EmpireId const sender = message.from_empire;
    EmpireId const recipient = message.to_empire;
    // Composed before the switch, so titles and items are described as they stood when the message
    // arrived, even if the notice is posted later.
    std::string notice = noticeText(*state, *rules, message);
    // For accepted trades and gifts the notice follows acceptPackage, so any cancellation entry is
    // posted ahead of it.
    bool const noticeAfter = message.type == kMessageAcceptTrade || message.type == kMessageAcceptGift;
    if (!noticeAfter) postMessageNotice(message, notice);

    // A type acted on here is one that actsOnDelivery names.
    switch (message.type) {
        case kMessageAcceptTreaty:
            // Marking needs only the types and the two empires to fit; whether the terms match is
            // settled separately in acceptTreaty.
            markAnswered(*state, message, {kMessageProposeTreaty, kMessageCounterTreaty});
            acceptTreaty(*this, message, turn, rule);
            break;
        case kMessageRefuseTreaty:
        // A counterproposal closes the proposal it answers and stays open itself.
        case kMessageCounterTreaty:
            markAnswered(*state, message, {kMessageProposeTreaty, kMessageCounterTreaty});
            break;
        case kMessageBreakTreaty: setTreaty(sender, recipient, Treaty::None, false, TreatyReport::Announce); break;
        // The one place where `planted` matters during delivery: it is passed on negated with the
        // declaration.
        case kMessageDeclareWar: declareWar(sender, recipient, !planted); break;
        case kMessageAcceptTrade:
            markAnswered(*state, message, {kMessageProposeTrade, kMessageCounterTrade});
            acceptPackage(*this, index, message, turn, rule, {kMessageProposeTrade, kMessageCounterTrade});
            break;
        case kMessageRefuseTrade:
        case kMessageCounterTrade:
            markAnswered(*state, message, {kMessageProposeTrade, kMessageCounterTrade});
            break;
        case kMessageAcceptGift:
            markAnswered(*state, message, {kMessageGift, kMessageTribute});
            acceptPackage(*this, index, message, turn, rule, {kMessageGift, kMessageTribute});
            break;
        case kMessageRefuseGift: markAnswered(*state, message, {kMessageGift, kMessageTribute}); break;
        case kMessageSurrender:
            // The option is tested again because messages of computer players do not pass
            // checkDiplomaticMessage when they are written.
            if (state->options.allow_surrender) surrender(sender, recipient);
            break;
        case kMessageGrantIndependence: grantIndependence(*this, message); break;
        case kMessageAcceptDemand:
            // Accepting a demand of any kind only closes it; nothing changes hands at this point.
            if (Message* const answered = answeredMessageIf(*state, message, isDemand)) answered->answered = 1;
            break;
        default: break;
    }

    if (noticeAfter) postMessageNotice(message, std::move(notice));
    // Runs last, so a hook sees the state after the message has taken effect. Failed deliveries
    // have returned long before and never reach it.
    if (rulesHooks != nullptr) runRulesHook(RulesHook::MessageSent, messageSentArgs(message));
    return true;
}

// Looks ahead without changing anything. It does not test whether the two empires are living, so
// it can say yes for a message that delivery will then drop.
bool TurnContext::deliveryMayAct() const {
    return std::ranges::any_of(state->messages, [this](Message const& message) {
        return message.delivered == 0 &&
               (actsOnDelivery(message.type) || rulesHookWanted(RulesHook::MessageSent, messageSentArgs(message)));
    });
}

void TurnContext::deliverMessageNow(std::int32_t id, std::int32_t turn, std::int32_t rule, bool planted) {
    // Requiring an undelivered message makes a second call with the same id do nothing, so its
    // effects cannot happen twice.
    auto const found = std::find_if(state->messages.begin(), state->messages.end(),
                                    [id](Message const& message) { return message.id == id && message.delivered == 0; });
    if (found == state->messages.end()) return;
    auto const index = static_cast<std::size_t>(found - state->messages.begin());
    if (!deliverMessage(index, turn, rule, planted)) {
        // No later pass collects this failure, so the message is removed here, by its id.
        std::erase_if(state->messages, [id](Message const& message) { return message.id == id; });
    }
}

void TurnContext::processMessages(std::optional<std::int32_t> turn, std::int32_t rule) {
    std::int32_t const dated = turn.value_or(state->turn);
    // Fixed before the loop, so messages appended during delivery wait for a later call. The
    // second bound in the loop covers a list that became shorter.
    std::size_t const count = state->messages.size();
    std::vector<std::int32_t> failed;
    for (std::size_t i = 0; i < count && i < state->messages.size(); ++i) {
        if (state->messages[i].delivered != 0) continue;
        // A false result comes from the early tests, before any action could shift the list, so
        // `i` still names the same message. Ids are collected instead of erasing here, which would
        // move the messages not yet visited.
        if (!deliverMessage(i, dated, rule, false)) failed.push_back(state->messages[i].id);
    }
    std::int64_t const now = state->turn;
    std::erase_if(state->messages, [&](Message const& message) {
        // Needed besides the living test below: a message an empire sent to itself fails although
        // its sender is alive.
        if (std::find(failed.begin(), failed.end(), message.id) != failed.end()) return true;
        // This also clears older, already delivered messages once either empire has fallen.
        if (!isLiving(*state, message.from_empire) || !isLiving(*state, message.to_empire)) return true;
        // A message sent on turn 5 is kept through turn 15, since 5 + 10 is not below 15, and goes
        // on turn 16. The sum is widened so that a very large turn number cannot overflow.
        return message.delivered != 0 && static_cast<std::int64_t>(message.sent_turn) + kMessageLifetime < now;
    });
}

}  // namespace vastrel::game
